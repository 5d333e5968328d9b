// The main window's commands that make whole skins: closing a skin (with its
// version stamp and automatic pack), "Make new skin", "Save as packed..." and
// "Extract packed skin".

#include "editor/MainForm.h"
#include "engine/sVersion.h"

#include "dialogs/ovSelectSkin.h"
#include "editor/pages/TGlobalDataPages.h"
#include "platform/FileNames.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "skinfiles/sSkinSources.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

namespace {

// A name typed for a new skin must name one folder right inside the folder of
// skin sources, so that nothing is written anywhere else.
bool isPlainFolderName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool holdsOptionsFile(const QString& folder) { return !FindFileNoCase(FileNameBytes(folder), "Options.dat").empty(); }

bool warnIfFailed(const TResult<>& result)
{
    if (!result)
        AppDialogs().Warning(FileNameText(result.Error()));
    return result.Ok();
}

// Packs a skin folder into the archive; false (and said) when it failed.
bool packFolder(const QString& folder, const QString& archive)
{
    return warnIfFailed(PackFolder(FileNameBytes(folder + QLatin1Char('/')), FileNameBytes(archive)));
}

} // namespace

std::optional<double> TMainForm::AutosetVersion() const
{
    if (!globalPages_->CommonVersionCheck->isChecked())
        return std::nullopt;
    return globalPages_->EditVersion->value();
}

void TMainForm::CloseSkin()
{
    if (!CurrentSkinName.isEmpty() && document_.IsOpen()) {
        if (const std::optional<double> version = AutosetVersion()) {
            document_.Ini()->WriteFloat("GLOBALINFO", "VERSION", *version);
            document_.Save();
        }
        if (CheckAutoPack->isChecked())
            PackSkinFolder(AutoPackFileName());
    }
    document_.Close();
}

QString TMainForm::AutoPackFileName()
{
    if (DirectoryOutput->text().isEmpty()) {
        TPathDialog ask = DirectoryOutputDialog;
        ask.Caption = QStringLiteral("Please define a directory for automatic output of packed skins :");
        if (ask.Execute()) {
            DirectoryOutputDialog.Path = ask.Path;
            DirectoryOutput->setText(ask.Path);
        }
    }
    const QString output = DirectoryOutput->text();
    if (output != SkinsPath && QFileInfo(output).isDir())
        return output + QLatin1Char('/') + CurrentSkinName + QStringLiteral(".vpk");
    return SkinsPath + QLatin1Char('/') + CurrentSkinName + QStringLiteral("_packed.vpk");
}

void TMainForm::PackSkinFolder(const QString& archive) { packFolder(SkinFolder(), archive); }

void TMainForm::MakeNewSkin()
{
    document_.NewSkinMaking = true;
    const bool made = CreateNewSkin();
    document_.NewSkinMaking = false;
    if (!made)
        return;
    ScanSkins();
    for (QAction* item : SkinMenuItems())
        item->setChecked(SkinNameOf(item) == CurrentSkinName);
    PublishSkin();
}

// Asks for the name of a new skin until it names a folder that is not a skin
// yet; false when the user cancels.
bool TMainForm::AskNewSkinName(QString& name) const
{
    QString prompt = QStringLiteral("Please enter name of new skin :");
    while (AppDialogs().InputQuery(QStringLiteral("Name of skin"), prompt, name)) {
        if (!isPlainFolderName(name)) {
            AppDialogs().Warning(QStringLiteral("'") + name
                                 + QStringLiteral("' cannot name a skin folder: a skin name is not empty, not \".\" or "
                                                  "\"..\", and holds no \"/\" or \"\\\"."));
        } else if (!holdsOptionsFile(SkinsPath + QLatin1Char('/') + name)) {
            return true;
        } else {
            prompt = QStringLiteral("Please enter other name for skin ('") + name + QStringLiteral("' is exists already) :");
        }
    }
    return false;
}

// The folder and options file of a new skin, which is then
// open; false when the user cancelled or something could not be written.
bool TMainForm::CreateNewSkin()
{
    QString name;
    if (!AskNewSkinName(name))
        return false;
    const QString folder = SkinsPath + QLatin1Char('/') + name;
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        AppDialogs().Warning(QStringLiteral("Cannot create the folder ") + folder + QLatin1Char('.'));
        return false;
    }
    // No master bitmap yet: the designer chooses one (BMP or PNG) on the global
    // page, and no blank picture nobody uses goes into the packed skin.
    CurrentSkinName = name;
    OpenSkin();
    // Made for this engine: nothing to upgrade when it opens.
    document_.Put(QStringLiteral("GLOBALINFO"), QStringLiteral("VERSION"), QLatin1String(SkinEngineVersion));
    for (int row = 0; row < ListBoxMissedSections->count(); ++row)
        document_.Put(ListBoxMissedSections->item(row)->text(), QStringLiteral("BORDERSMASK"), QStringLiteral("N/A"));
    if (!document_.Save())
        return false;
    OpenSkin();
    return true;
}

void TMainForm::SaveAsPacked()
{
    if (!document_.IsOpen())
        return;
    SaveDialog1.InitialDir = SkinsPath;
    SaveDialog1.FileName = CurrentSkinName + QStringLiteral(".vpk");
    const std::optional<QString> archive = AppDialogs().SaveFile(SaveDialog1);
    if (!archive)
        return;
    // The archive must hold the skin as it is edited now.
    if (document_.Save() && packFolder(SkinFolder(), *archive))
        statusBar()->showMessage(QStringLiteral("Saved \"") + CurrentSkinName + QStringLiteral("\" as ") + *archive);
}

void TMainForm::ExtractPackedSkins()
{
    QString skin;
    QString folder = SkinsPath;
    if (!SelectSkin(skin, folder, skPackedOnly))
        return;
    const QString packed = folder + QLatin1Char('/') + skin;
    const QString unpacked = packed + QStringLiteral(" unpacked");
    if (!warnIfFailed(UnpackToFolder(FileNameBytes(packed + QStringLiteral(".vpk")), FileNameBytes(unpacked))))
        return;
    // The new folder is one of the unpacked skins from now on.
    ScanSkins();
    statusBar()->showMessage(QStringLiteral("Extracted \"") + skin + QStringLiteral("\" into ") + unpacked);
}
