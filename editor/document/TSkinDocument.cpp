/*
 * Holds a skin's INI text in memory behind a Qt-string interface, with Latin-1 conversion, and
 * keeps an undo history of whole-document snapshots. Stage and Delete write, guarded by CanWrite,
 * and name the pending step. Save calls RecordStep, which compares the current text with
 * savedText_ and pushes a TSkinEditStep holding both texts onto the QUndoStack. Undo and redo call
 * Restore, which puts a text back, writes the file and calls OnRestored. TEditStep objects nest
 * through openSteps_, and only the outermost one, when it closes, records a single step for
 * everything done inside it.
 */
#include "editor/document/TSkinDocument.h"

#include "editor/document/Latin1Text.h"
#include "editor/document/SkinUpgrade.h"
#include "graphics/TBitmap.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <QUndoStack>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace {

const QString globalInfo = QStringLiteral("GLOBALINFO");
// A step's name shows a value only this long.
constexpr qsizetype stepValueLength = 24;

// One step of the history: the document's text before and after it.
class TSkinEditStep : public QUndoCommand
{
public:
    TSkinEditStep(TSkinDocument& document, std::string before, std::string after, const QString& name)
        : QUndoCommand(name), document_(document), before_(std::move(before)), after_(std::move(after))
    {
    }

    void undo() override { document_.Restore(before_); }
    void redo() override
    {
        // Pushing the step that was just saved must not write it again.
        if (std::exchange(done_, false))
            return;
        document_.Restore(after_);
    }

private:
    TSkinDocument& document_;
    std::string before_;
    std::string after_;
    bool done_ = true;
};

} // namespace

TSkinDocument::TSkinDocument() : history_(std::make_unique<QUndoStack>()) {}

TSkinDocument::~TSkinDocument() = default;

void TSkinDocument::Open(const std::string& fileName)
{
    ini_ = std::make_unique<TMemIniFile>(fileName);
    // History and baseline belong to the file: clearing them keeps undo from restoring another
    // skin's text, and the loaded text becomes what the first Save compares against.
    history_->clear();
    savedText_ = ini_->Text();
    stepName_.clear();
}

void TSkinDocument::Close()
{
    ini_.reset();
    history_->clear();
    savedText_.clear();
}

QString TSkinDocument::FileName() const { return ini_ ? FileNameText(ini_->FileName()) : QString(); }

QString TSkinDocument::Read(const QString& section, const QString& key, const QString& def) const
{
    if (!ini_)
        return QString();
    return Latin1(ReadInheritedString(*ini_, Latin1(section), Latin1(key), Latin1(def)));
}

int TSkinDocument::ReadInteger(const QString& section, const QString& key, int def) const
{
    if (!ini_)
        return -1;
    return ReadInheritedInteger(*ini_, Latin1(section), Latin1(key), def);
}

QString TSkinDocument::ReadOwn(const QString& section, const QString& key, const QString& def) const
{
    return ini_ ? Latin1(ini_->ReadString(Latin1(section), Latin1(key), Latin1(def))) : def;
}

int TSkinDocument::ReadOwnInteger(const QString& section, const QString& key, int def) const
{
    return ini_ ? ini_->ReadInteger(Latin1(section), Latin1(key), def) : def;
}

bool TSkinDocument::ValueExists(const QString& section, const QString& key) const
{
    return ini_ && ini_->ValueExists(Latin1(section), Latin1(key));
}

bool TSkinDocument::SectionExists(const QString& section) const { return ini_ && ini_->SectionExists(Latin1(section)); }

QStringList TSkinDocument::Sections() const
{
    QStringList names;
    if (ini_) {
        for (const std::string& name : ini_->ReadSections())
            names.append(Latin1(name));
    }
    return names;
}

QStringList TSkinDocument::SectionsByName() const
{
    std::vector<std::string> names = ini_ ? ini_->ReadSections() : std::vector<std::string>();
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
    QStringList sorted;
    for (const std::string& name : names)
        sorted.append(Latin1(name));
    return sorted;
}

TSkinDocument::Entries TSkinDocument::SectionValues(const QString& section) const
{
    Entries entries;
    if (ini_) {
        for (const auto& [key, value] : ini_->ReadSectionValues(Latin1(section)))
            entries.append({Latin1(key), Latin1(value)});
    }
    return entries;
}

// Matches PARENTCLASS without regard to case and leaves out the section itself; only each
// section's own value is read, so a parent inherited from another section does not count.
QStringList TSkinDocument::Inheritors(const QString& section) const
{
    QStringList names;
    for (const QString& name : Sections()) {
        const QString parent = ReadOwn(name, QStringLiteral("PARENTCLASS"), QString());
        if (name.compare(section, Qt::CaseInsensitive) != 0 && parent.compare(section, Qt::CaseInsensitive) == 0)
            names.append(name);
    }
    return names;
}

QStringList TSkinDocument::ReadList(const QString& section) const
{
    QStringList lines;
    if (ini_) {
        for (const std::string& line : ini_->ReadStringList(Latin1(section), ""))
            lines.append(Latin1(line));
    }
    return lines;
}

bool TSkinDocument::CanWrite(const QString& section) const
{
    if (!ini_ || PageLoading || Destroying || section.isEmpty())
        return false;
    // An edit must not bring back a section that was just deleted.
    return section == globalInfo || SectionExists(section);
}

bool TSkinDocument::Stage(const QString& section, const QString& key, const QString& value)
{
    if (!CanWrite(section))
        return false;
    ini_->WriteString(Latin1(section), Latin1(key), Latin1(value));
    // Example: a 30-character value is named by its first 24 characters plus "...", while a
    // 24-character one is shown whole.
    const QString shown = value.size() > stepValueLength ? value.left(stepValueLength) + QStringLiteral("...") : value;
    NameStep(section + QLatin1Char(' ') + key + QLatin1Char(' ') + shown);
    return true;
}

bool TSkinDocument::StageInteger(const QString& section, const QString& key, int value)
{
    return Stage(section, key, QString::number(value));
}

bool TSkinDocument::Write(const QString& section, const QString& key, const QString& value)
{
    if (!Stage(section, key, value))
        return false;
    Changed();
    return true;
}

bool TSkinDocument::WriteInteger(const QString& section, const QString& key, int value)
{
    return Write(section, key, QString::number(value));
}

bool TSkinDocument::Delete(const QString& section, const QString& key)
{
    if (!CanWrite(section))
        return false;
    ini_->DeleteKey(Latin1(section), Latin1(key));
    NameStep(section + QLatin1Char(' ') + key + QStringLiteral(" reset"));
    Changed();
    return true;
}

void TSkinDocument::Changed()
{
    if (SkinOpening || Destroying || PageLoading || CurrentSection.isEmpty() || !OnChanged)
        return;
    if (Dragging && Dragging())
        return;
    OnChanged();
}

void TSkinDocument::Put(const QString& section, const QString& key, const QString& value)
{
    if (ini_)
        ini_->WriteString(Latin1(section), Latin1(key), Latin1(value));
}

void TSkinDocument::Remove(const QString& section, const QString& key)
{
    if (ini_)
        ini_->DeleteKey(Latin1(section), Latin1(key));
}

void TSkinDocument::EraseSection(const QString& section)
{
    if (ini_)
        ini_->EraseSection(Latin1(section));
}

void TSkinDocument::CopySection(const QString& from, const QString& to)
{
    if (!ini_)
        return;
    for (const auto& [key, value] : ini_->ReadSectionValues(Latin1(from)))
        ini_->WriteString(Latin1(to), key, value);
}

bool TSkinDocument::Save()
{
    if (!ini_)
        return false;
    // The step is kept even when the file cannot be written: the document
    // holds the edit, and the next save writes it.
    RecordStep();
    const TResult<> saved = ini_->UpdateFile();
    if (!saved)
        WarnNotWritten(FileName(), saved);
    return saved.Ok();
}

void TSkinDocument::Upgrade(double version)
{
    Version = version;
    // A text put back by undo stays as it was, older version and all.
    if (!ini_ || NewSkinMaking || restoring_)
        return;
    // Inside this step, the Saves called back by UpgradeSkinDocument write the file but record
    // nothing, since openSteps_ is above zero. A single step named "Upgrade skin" is recorded when
    // step goes out of scope.
    const TEditStep step(*this, QStringLiteral("Upgrade skin"));
    Version = UpgradeSkinDocument(*ini_, ReadSkinVersion(*ini_), [this] { Save(); });
}

void TSkinDocument::NameStep(const QString& name)
{
    // Only the outermost name survives: inside a TEditStep, the Stage and Delete calls of its
    // writes do not rename the step.
    if (openSteps_ == 0)
        stepName_ = name;
}

void TSkinDocument::RecordStep()
{
    // Nothing is recorded while Restore runs or a TEditStep is open, and an unchanged text, such
    // as a Save with no edits, pushes nothing.
    if (restoring_ || openSteps_ > 0)
        return;
    std::string text = ini_->Text();
    if (text == savedText_)
        return;
    const QString name = stepName_.isEmpty() ? QStringLiteral("Edit") : stepName_;
    stepName_.clear();
    // The old baseline becomes the step's before text, and the current text becomes the baseline
    // for the next step.
    history_->push(new TSkinEditStep(*this, std::exchange(savedText_, text), text, name));
}

void TSkinDocument::Restore(const std::string& text)
{
    if (!ini_)
        return;
    // restoring_ keeps RecordStep and Upgrade from acting while the text is put back and
    // OnRestored runs.
    restoring_ = true;
    ini_->SetText(text);
    // The next edit is compared with what undo or redo left, not with the text before it.
    savedText_ = text;
    stepName_.clear();
    // The restored text is written at once; a failure only warns, and the document keeps the
    // restored text.
    if (const TResult<> saved = ini_->UpdateFile(); !saved)
        WarnNotWritten(FileName(), saved);
    if (OnRestored)
        OnRestored();
    restoring_ = false;
}

// NameStep runs before the count rises, so an outer TEditStep names the step and inner ones are
// ignored.
TEditStep::TEditStep(TSkinDocument& document, const QString& name) : document_(document)
{
    document_.NameStep(name);
    ++document_.openSteps_;
}

TEditStep::~TEditStep()
{
    // Only the outermost TEditStep records, and only while a document is open, so one that
    // outlives Close records nothing.
    if (--document_.openSteps_ == 0 && document_.ini_)
        document_.RecordStep();
}

void WarnNotWritten(const QString& fileName, const TResult<>& failure)
{
    AppDialogs().Warning(QStringLiteral("Could not write ") + fileName + QStringLiteral("; the file was left as it was.\n")
                         + FileNameText(failure.Error()));
}
