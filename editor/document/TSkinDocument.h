#pragma once

#include "graphics/TResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QUndoStack;
class TBitmap;
class TMemIniFile;

// The skin being edited: its options document, the section the pages show,
// the guards that keep filling the pages from writing, and the master bitmap
// the image tools select from. Pages read and write the skin only through it,
// in QString terms (skin text is 8-bit and kept byte for byte); an edit that
// goes in says the skin changed, and the owner publishes it.
class TSkinDocument
{
public:
    using Entries = QList<QPair<QString, QString>>;

    TSkinDocument();
    ~TSkinDocument();
    // The steps of its history refer to it: it stays where it was made.
    TSkinDocument(const TSkinDocument&) = delete;
    TSkinDocument& operator=(const TSkinDocument&) = delete;

    // Reads the options file, named in file-system bytes (a missing file is
    // an empty document).
    void Open(const std::string& fileName);
    void Close();
    bool IsOpen() const { return bool(ini_); }
    QString FileName() const;
    // The INI document itself for work on the whole skin (upgrades, version
    // stamps, lists of glow images); null while no skin is open.
    TMemIniFile* Ini() const { return ini_.get(); }

    // Values with PARENTCLASS inheritance; "" and -1 while no skin is open.
    QString Read(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // The section's own values, without inheritance.
    QString ReadOwn(const QString& section, const QString& key, const QString& def) const;
    int ReadOwnInteger(const QString& section, const QString& key, int def) const;
    bool ValueExists(const QString& section, const QString& key) const;
    bool SectionExists(const QString& section) const;
    // Section names in file order.
    QStringList Sections() const;
    // The same ordered by name as the sections list shows them: ASCII
    // letters without case, names that compare equal in file order.
    QStringList SectionsByName() const;
    Entries SectionValues(const QString& section) const;
    // The sections whose own PARENTCLASS names the section, in file order.
    QStringList Inheritors(const QString& section) const;
    // The lines of a section's unnamed string list (Count, Item0 ...).
    QStringList ReadList(const QString& section) const;

    // Whether edits may go into the section now: a skin is open, no page is
    // being filled, the window is not torn down, and the section exists
    // ("GLOBALINFO" always may).
    bool CanWrite(const QString& section) const;
    // An edit: goes in only when CanWrite, and then says the skin changed.
    // Each gives whether the edit went in.
    bool Write(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool Delete(const QString& section, const QString& key);
    // An edit that is not complete yet (a drag goes on, more keys follow):
    // goes in when CanWrite without saying so; Changed follows later.
    bool Stage(const QString& section, const QString& key, const QString& value);
    bool StageInteger(const QString& section, const QString& key, int value);
    // Says the skin changed, unless it is opening, being torn down, a page is
    // being filled, no section is current, or a drag goes on (its release
    // says so then: nothing that publishing opens may meet a drag halfway).
    void Changed();
    // Publishes the changed skin; set by the owner.
    std::function<void()> OnChanged;
    // Whether the user is dragging a control of the skin now; set by the owner.
    std::function<bool()> Dragging;

    // Operations on whole sections and lists of keys (the sections list, the
    // direct editing, glow image lists): they are not guarded, and the caller
    // saves or says the skin changed when it is done.
    void Put(const QString& section, const QString& key, const QString& value);
    void Remove(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    void CopySection(const QString& from, const QString& to);

    // Writes the document to its file; a failure is reported and gives false.
    // What changed since the last save becomes one step of the history.
    bool Save();
    // Brings a skin written for an older engine up to date (not while a new
    // skin is being made); Version becomes the version it has afterwards, or
    // the given one when nothing was upgraded.
    void Upgrade(double version);

    // The edits of the open skin, one step for each save that changed the
    // text; cleared when a skin opens. Undo and redo put the text of the step
    // back, write it and call OnRestored.
    QUndoStack& History() const { return *history_; }
    std::function<void()> OnRestored;
    // Puts a whole text back as the document (undo, redo), saving it; not a
    // step of its own.
    void Restore(const std::string& text);
    bool Restoring() const { return restoring_; }

    QString CurrentSection;
    bool PageLoading = false;   // controls are being filled: their events write nothing
    bool SkinOpening = false;   // a skin is being opened: edits are not published
    bool NewSkinMaking = false; // "Make new skin" runs: publication neither writes nor notifies
    bool Destroying = false;
    double Version = 0; // the skin's format version, after its upgrade
    std::unique_ptr<TBitmap> MasterBitmap;

private:
    friend class TEditStep;
    void RecordStep();
    void NameStep(const QString& name);

    std::unique_ptr<TMemIniFile> ini_;
    std::unique_ptr<QUndoStack> history_;
    std::string savedText_; // the text the last step ended with
    QString stepName_;
    int openSteps_ = 0;
    bool restoring_ = false;
};

// Makes everything saved while it lives one step of the document's history,
// with the given name ("Delete FORM").
class TEditStep
{
public:
    TEditStep(TSkinDocument& document, const QString& name);
    ~TEditStep();
    TEditStep(const TEditStep&) = delete;
    TEditStep& operator=(const TEditStep&) = delete;

private:
    TSkinDocument& document_;
};

// Tells the user a file could not be written and was left as it was, and why.
void WarnNotWritten(const QString& fileName, const TResult<>& failure);
