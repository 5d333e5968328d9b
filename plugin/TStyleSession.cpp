#include "plugin/TStyleSession.h"

#include "controls/core/SkinCommands.h"
#include "controls/adapters/ovMainWnd.h"
#include "controls/adapters/ovScrollWnd.h"
#include "controls/form/ovProvider.h"
#include "controls/adapters/ovThirdParty.h"
#include "controls/Setup.h"
#include "controls/form/sSkinProvider.h"
#include "controls/core/sSystemColors.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sSkinCommand.h"
#include "platform/WindowSystem.h"
#include "render/sSkinPalette.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

QString FileText(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

// The plain widgets a program builds its windows from, by the category the
// adapters skin them in.
void ListPluginAdaptedClasses(TsSkinManager& manager)
{
    ListStandardAdaptedClasses(manager);
    TsThirdPartyList lists = manager.ThirdParty();
    lists.Lists[tpToolBar] = "TToolBar";
    lists.Lists[tpStatusBar] = "TStatusBar";
    manager.SetThirdParty(lists);
}

// The files the skin a settings value names is made of: every file of a
// skin folder (its options file and its pictures), or the packed file.
QStringList SkinFilesOf(const std::string& skin)
{
    const QFileInfo path(QDir::cleanPath(FileText(skin)));
    if (!path.isDir())
        return path.isFile() ? QStringList{path.absoluteFilePath()} : QStringList();
    QStringList files;
    for (const QFileInfo& file : QDir(path.absoluteFilePath()).entryInfoList(QDir::Files | QDir::Hidden))
        files.append(file.absoluteFilePath());
    return files;
}

// Whether two settings show the controls alike, whatever their title bars.
bool SameLook(const TStyleSettings& a, const TStyleSettings& b)
{
    return a.Skin == b.Skin && a.Hue == b.Hue && a.Saturation == b.Saturation;
}

// The colours the program took from the application's palette follow it to
// the next: on its widgets, and in what adapters keep as the program's own
// (the widgets wearing the adapters' colours take the look again).
void FollowInWidgets(const QPalette& before, const QPalette& after)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        TovMainWnd* adapter = AdapterOf(widget);
        if (adapter)
            adapter->FollowApplicationPalette(before, after);
        if (!widget->testAttribute(Qt::WA_SetPalette) || (adapter && adapter->WearsSkinColors()))
            continue;
        QPalette own = widget->palette();
        if (FollowPaletteChange(own, before, after))
            widget->setPalette(own);
    }
}

} // namespace

TStyleSession::TStyleSession()
{
    manager_.SetInternalSkins(BuiltInSkins());
    ListPluginAdaptedClasses(manager_);
    InstallSkinBroadcast();
    InstallSystemColors();
    // The program's widgets are its own: it may hold their scroll bars.
    SetScrollBarsReplaced(false);
    SetAdapterStyleInApplicationStyle(true);
    // Notices go to standard error, one line for a skin that cannot be shown.
    TsSkinManager::SetMessageHandler([this](const std::string& text) { notes_.push_back(text); });

    walk_.setSingleShot(true);
    walk_.setInterval(0);
    connect(&walk_, &QTimer::timeout, this, &TStyleSession::WalkNoticedWindows);
    connect(&settingsWatch_, &TFileWatch::Changed, this, &TStyleSession::Reconsider);
    connect(&skinWatch_, &TFileWatch::Changed, this, &TStyleSession::ReloadSkin);
    manager_.OnLoaded = [this](TsSkinManager*) { TakeSkinPalette(); };
    settingsWatch_.Watch({FileText(StyleIniPath())});
    programPalette_ = QGuiApplication::palette();
}

void TStyleSession::Start()
{
    applicationName_ = QCoreApplication::applicationName();
    Show(CurrentStyleSettings(applicationName_.toStdString()));
    inspection_.OpenFromEnvironment();
}

TStyleSession::~TStyleSession()
{
    RemoveDialogSkinning();
    TsSkinManager::SetMessageHandler({});
    manager_.SetActive(false);
    SetScrollBarsReplaced(true);
    SetAdapterStyleInApplicationStyle(false);
}

bool TStyleSession::SkinShown() const
{
    return manager_.Active() && manager_.SkinData.Active;
}

void TStyleSession::Reconsider()
{
    applicationName_ = QCoreApplication::applicationName();
    const TStyleSettings settings = CurrentStyleSettings(applicationName_.toStdString());
    if (settings == shown_ && !failed_)
        return;
    if (failed_ || settings.Skin != shown_.Skin) {
        Show(settings);
        return;
    }
    const bool recoloured = !SameLook(settings, shown_);
    shown_ = settings;
    inspection_.SetKey(settings.InspectKey);
    // Title bars (or the inspector's key) alone leave the controls' pictures be.
    if (recoloured)
        Recolour();
    SetAdoptedWindowFrames(SkinnedTitleBars(settings.TitleBars, OnWayland()));
}

void TStyleSession::Recolour()
{
    // The same skin in other colours: loaded once more, and the windows keep
    // their skinning, only repainted.
    try {
        manager_.SetColouring(shown_.Hue, shown_.Saturation);
    } catch (const std::exception& error) {
        Say("vespira style: skin \"" + shown_.Skin + "\" cannot be shown in these colours (" + error.what()
            + "); keeping it as it was\n");
    }
}

void TStyleSession::ReloadSkin()
{
    // Tried before it replaces the skin shown: an edit half done, or wrong,
    // must not take the program's skin away.
    const TResult<TStyleSkinPlace> place = PlaceOfStyleSkin(shown_.Skin, manager_.InternalSkins());
    if (place) {
        ShowPlace(place.Value());
        return;
    }
    // Read while its writer may still be busy: said only if it still fails
    // once the writes have paused.
    if (!skinWatch_.Settled()) {
        skinWatch_.TellAgainWhenQuiet();
        return;
    }
    if (failed_)
        ShowBaseStyle(place.Error());
    else
        Say("vespira style: skin \"" + shown_.Skin + "\" was changed and cannot be shown (" + place.Error()
            + "); keeping it as it was\n");
}

void TStyleSession::Show(const TStyleSettings& settings)
{
    shown_ = settings;
    inspection_.SetKey(settings.InspectKey);
    const TResult<TStyleSkinPlace> place = PlaceOfStyleSkin(settings.Skin, manager_.InternalSkins());
    if (place)
        ShowPlace(place.Value());
    else
        ShowBaseStyle(place.Error());
}

void TStyleSession::ShowPlace(const TStyleSkinPlace& place)
{
    notes_.clear();
    if (const std::optional<std::string> problem = LoadSkin(place)) {
        ShowBaseStyle(*problem);
        return;
    }
    failed_ = false;
    skinWatch_.Watch(place.Directory.empty() ? QStringList() : SkinFilesOf(shown_.Skin));
    if (manager_.LoadNotes().empty())
        said_.clear();
    else
        Say("vespira style: skin \"" + shown_.Skin + "\" shown with " + std::to_string(manager_.LoadNotes().size())
            + " value(s) brought into range or image(s) left out, the first: " + manager_.LoadNotes().front() + "\n");
    SetAdoptedWindowFrames(SkinnedTitleBars(shown_.TitleBars, OnWayland()));
    AdoptTopLevelWindows();
}

std::optional<std::string> TStyleSession::LoadSkin(const TStyleSkinPlace& place)
{
    try {
        // An inactive manager only stores these, and loads once when made active.
        if (!place.Directory.empty())
            manager_.SetSkinDirectory(place.Directory);
        manager_.SetSkinName(place.Name, shown_.Hue, shown_.Saturation);
        manager_.SetActive(true);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    if (!SkinShown())
        return notes_.empty() ? std::string("the skin could not be loaded") : notes_.front();
    return std::nullopt;
}

void TStyleSession::ShowBaseStyle(const std::string& problem)
{
    failed_ = true;
    // A skin folder is still watched: mended, it is shown.
    skinWatch_.Watch(BuiltInSkinNamed(manager_.InternalSkins(), shown_.Skin).empty() ? SkinFilesOf(shown_.Skin)
                                                                                     : QStringList());
    manager_.SetActive(false);
    palette_.reset();
    RenewApplicationPalette();
    // Looked at again (the program named itself, the settings file was
    // touched), a skin that fails the same way is not said twice.
    Say("vespira style: cannot show skin \"" + shown_.Skin + "\" (" + problem + "); using the default style\n");
}

void TStyleSession::Say(const std::string& line)
{
    if (line == said_)
        return;
    said_ = line;
    std::fputs(line.c_str(), stderr);
}

void TStyleSession::TakeSkinPalette()
{
    palette_ = SkinPalette(manager_, programPalette_);
    RenewApplicationPalette();
}

void TStyleSession::RenewApplicationPalette()
{
    // Qt asks the style for the application's palette only when the style or
    // the theme changes; set again with just the program's own roles, the
    // palette takes the rest from the style afresh.
    const QPalette before = QGuiApplication::palette();
    QPalette own;
    CopyColorsSetIn(own, before);
    QApplication::setPalette(own);
    FollowInWidgets(before, QGuiApplication::palette());
}

void TStyleSession::NoticeWidget(QWidget* widget)
{
    if (!widget)
        return;
    if (QCoreApplication::applicationName() != applicationName_) {
        // Programs name themselves after the style was made: their own section counts from then.
        Reconsider();
        return;
    }
    if (widget->isWindow())
        inspection_.NoticeWindow(widget);
    if (widget->isWindow() || !SkinShown())
        return;
    QWidget* window = widget->window();
    if (!TsSkinProvider::Of(window) || AdapterOf(widget) || ThirdPartyCategoryOf(manager_, *widget) < 0)
        return;
    if (std::find(windowsToWalk_.begin(), windowsToWalk_.end(), window) == windowsToWalk_.end())
        windowsToWalk_.push_back(window);
    walk_.start();
}

void TStyleSession::WalkNoticedWindows()
{
    const auto windows = std::move(windowsToWalk_);
    windowsToWalk_.clear();
    for (const QPointer<QWidget>& window : windows)
        if (window && SkinShown())
            SendManagerCommand(window, SkinCmdRefresh, &manager_);
}
