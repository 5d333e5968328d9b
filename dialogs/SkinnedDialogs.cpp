/*
 * Replaces the folder and colour choices of QtDialogs with the skinned dialogs, each run modally
 * over the active window, and installs one shared instance as the program's dialogs service.
 */
#include "dialogs/SkinnedDialogs.h"

#include "dialogs/sColorDialog.h"
#include "dialogs/sFolderDialog.h"

#include <QApplication>

std::optional<QString> SkinnedDialogs::SelectFolder(const QString& caption, const QString& startFolder)
{
    TsFolderDialogForm dialog(QApplication::activeWindow());
    dialog.SetCaption(caption);
    dialog.SetFolder(startFolder);
    // A cancelled dialog and an accepted one that names no existing folder both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.Folder().isEmpty())
        return std::nullopt;
    return dialog.Folder();
}

std::optional<std::uint32_t> SkinnedDialogs::SelectColor(std::uint32_t initial)
{
    TsColorDialogForm dialog(QApplication::activeWindow());
    dialog.SetStartColor(TColor(initial));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Color();
}

void InstallSkinnedDialogs()
{
    // Static, so the object handed to InstallDialogs lives until the program ends.
    static SkinnedDialogs service;
    InstallDialogs(&service);
}
