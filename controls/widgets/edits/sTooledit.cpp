/*
 * Checks the edit's path text, then runs a dialog between two optional callbacks. ButtonClick
 * rejects an invalid name, lets OnBeforeDialog change the name or cancel, calls the subclass's
 * AskName, and lets OnAfterDialog change or refuse the pick. Only then does it write the text and
 * run the base click. The file edit opens an open or save dialog and records new picks in
 * HistoryList; the directory edit opens a folder dialog and can append to a list of folders.
 */
#include "controls/widgets/edits/sTooledit.h"

#include "controls/core/ControlKinds.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

namespace {

constexpr int MaxPathLength = 255;

} // namespace

bool IsInvalidFileName(const QString& name)
{
    // Any character below 32 or any of the six listed characters rejects the whole name; an empty
    // name passes.
    for (const QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("<>\"|*?").contains(c))
            return true;
    return false;
}

TsFileDirEdit::TsFileDirEdit(QWidget* parent, int kind) : TsCustomComboEdit(parent, kind)
{
    setMaxLength(MaxPathLength);
}

// An invalid name is reported and no dialog opens.
void TsFileDirEdit::ButtonClick()
{
    QString name = text();
    if (IsInvalidFileName(name)) {
        AppDialogs().Error(QStringLiteral("Invalid file name"));
        return;
    }
    // action starts true, so with no callback the dialog runs; either callback can clear it to
    // stop the chain.
    bool action = true;
    if (OnBeforeDialog)
        OnBeforeDialog(name, action);
    if (!action)
        return;
    std::optional<QString> chosen = AskName(name);
    if (!chosen)
        return;
    if (OnAfterDialog)
        OnAfterDialog(*chosen, action);
    if (!action)
        return;
    setText(*chosen);
    TsCustomComboEdit::ButtonClick();
}

TsFilenameEdit::TsFilenameEdit(QWidget* parent) : TsFileDirEdit(parent, KindCode(TControlKind::FilenameEdit))
{
    FinishEditConstruction();
}

std::optional<QString> TsFilenameEdit::AskName(const QString& start)
{
    FileDialogOptions options;
    options.Filter = Filter;
    options.DefaultExt = DefaultExt;
    options.FileName = start;
    // With no InitialDir, the start name's folder is used, e.g. "C:/a/b.txt" gives "C:/a"; with an
    // empty start InitialDir is kept as it is.
    options.InitialDir = InitialDir.isEmpty() && !start.isEmpty() ? QFileInfo(start).path() : InitialDir;
    const bool save = DialogKind == dkSave || DialogKind == dkSavePicture;
    options.OverwritePrompt = save;
    options.FileMustExist = !save;
    std::optional<QString> chosen = save ? AppDialogs().SaveFile(options) : AppDialogs().OpenFile(options);
    // A new pick goes to the front of the list; a name already in the list keeps its place.
    if (chosen && !HistoryList.contains(*chosen))
        HistoryList.prepend(*chosen);
    return chosen;
}

TsDirectoryEdit::TsDirectoryEdit(QWidget* parent) : TsFileDirEdit(parent, KindCode(TControlKind::DirectoryEdit))
{
    FinishEditConstruction();
}

std::optional<QString> TsDirectoryEdit::AskName(const QString& start)
{
    const QString folder = start.isEmpty() ? InitialDir : start;
    std::optional<QString> chosen = AppDialogs().SelectFolder(QStringLiteral("Select directory"), folder);
    // With MultipleDirs the pick is joined to the current text with ";", e.g. "C:/a" and "D:/b"
    // give "C:/a;D:/b"; an empty start returns the pick alone.
    if (chosen && MultipleDirs && !start.isEmpty())
        return start + ";" + *chosen;
    return chosen;
}
