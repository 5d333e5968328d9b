/*
 * Wraps an in-memory INI skin file behind a Qt-string interface, converting every key and value to
 * and from Latin-1 bytes and doing nothing, or giving a default, while no file is open. Read and
 * ReadInteger go through ReadInheritedString and ReadInheritedInteger, while the Own reads look
 * only at the named section. Write and Delete pass through CanWrite and then call Changed, which
 * calls OnChanged only outside opening, loading, destruction and dragging and while a section is
 * current. Put, Remove, EraseSection and CopySection skip both, and Save puts the buffered text
 * into the file.
 */
#include "editor/TSkinDocument.h"

#include "editor/Latin1Text.h"
#include "editor/SkinUpgrade.h"
#include "graphics/TBitmap.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The one section CanWrite accepts even when SectionExists reports it absent, so a GLOBALINFO
// value can still be written into a skin without that section.
const QString globalInfo = QStringLiteral("GLOBALINFO");

} // namespace

TSkinDocument::TSkinDocument() = default;

TSkinDocument::~TSkinDocument() = default;

TSkinDocument::TSkinDocument(TSkinDocument&&) noexcept = default;

TSkinDocument& TSkinDocument::operator=(TSkinDocument&&) noexcept = default;

void TSkinDocument::Open(const std::string& fileName) { ini_ = std::make_unique<TMemIniFile>(fileName); }

void TSkinDocument::Close() { ini_.reset(); }

QString TSkinDocument::FileName() const { return ini_ ? FileNameText(ini_->FileName()) : QString(); }

QString TSkinDocument::Read(const QString& section, const QString& key, const QString& def) const
{
    if (!ini_)
        return QString();
    return Latin1(ReadInheritedString(*ini_, Latin1(section), Latin1(key), Latin1(def)));
}

int TSkinDocument::ReadInteger(const QString& section, const QString& key, int def) const
{
    // With no document open this gives -1 rather than def, unlike ReadOwnInteger, which falls back
    // to def.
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
    // The comparison ignores case, and stable_sort keeps names that compare equal, such as "Edit"
    // and "EDIT", in their file order.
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

QStringList TSkinDocument::ReadList(const QString& section) const
{
    QStringList lines;
    if (ini_) {
        for (const std::string& line : ini_->ReadStringList(Latin1(section), ""))
            lines.append(Latin1(line));
    }
    return lines;
}

// Example: with a document open and no page loading, CanWrite("GLOBALINFO") is true even when the
// file has no such section, while CanWrite("BUTTON") is true only when BUTTON already exists.
bool TSkinDocument::CanWrite(const QString& section) const
{
    if (!ini_ || PageLoading || Destroying || section.isEmpty())
        return false;
    // An edit must not bring back a section that was just deleted.
    return section == globalInfo || SectionExists(section);
}

// Writes into memory without calling Changed, so several values can be staged before one notice;
// when CanWrite refuses, nothing is written and false is returned.
bool TSkinDocument::Stage(const QString& section, const QString& key, const QString& value)
{
    if (!CanWrite(section))
        return false;
    ini_->WriteString(Latin1(section), Latin1(key), Latin1(value));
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
    Changed();
    return true;
}

void TSkinDocument::Changed()
{
    if (SkinOpening || Destroying || PageLoading || CurrentSection.isEmpty() || !OnChanged)
        return;
    // Dragging is an optional predicate; while it returns true, changes raise no notice.
    if (Dragging && Dragging())
        return;
    OnChanged();
}

// Skips CanWrite and Changed, so it can create a missing section and still writes while a page
// loads or the document is being destroyed.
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
    // Copies key by key, overwriting keys that to shares with from and keeping keys of to that
    // from lacks; the bytes need no conversion because both sides are std::string.
    for (const auto& [key, value] : ini_->ReadSectionValues(Latin1(from)))
        ini_->WriteString(Latin1(to), key, value);
}

bool TSkinDocument::Save() const
{
    if (!ini_)
        return false;
    const TResult<> saved = ini_->UpdateFile();
    if (!saved)
        WarnNotWritten(FileName(), saved);
    return saved.Ok();
}

void TSkinDocument::Upgrade(double version)
{
    // Version takes the passed value first, so it keeps that value when no document is open or a
    // new skin is being made.
    Version = version;
    if (ini_ && !NewSkinMaking)
        Version = UpgradeSkinDocument(*ini_, ReadSkinVersion(*ini_), [this] { Save(); });
}

void WarnNotWritten(const QString& fileName, const TResult<>& failure)
{
    AppDialogs().Warning(QStringLiteral("Could not write ") + fileName + QStringLiteral("; the file was left as it was.\n")
                         + FileNameText(failure.Error()));
}
