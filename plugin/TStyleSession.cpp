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
#include "render/sSkinPalette.h"

#include <QApplication>
#include <QCoreApplication>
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

} // namespace

TStyleSession::TStyleSession()
{
    manager_.SetInternalSkins(BuiltInSkins());
    ListPluginAdaptedClasses(manager_);
    InstallSkinBroadcast();
    InstallSystemColors();
    // The program's widgets are its own: it may hold their scroll bars.
    SetScrollBarsReplaced(false);
    // Notices go to standard error, one line for a skin that cannot be shown.
    TsSkinManager::SetMessageHandler([this](const std::string& text) { notes_.push_back(text); });

    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &TStyleSession::Reconsider);
    walk_.setSingleShot(true);
    walk_.setInterval(0);
    connect(&walk_, &QTimer::timeout, this, &TStyleSession::WalkNoticedWindows);
    auto changed = [this] {
        WatchSettingsFile(); // a file renamed over the old one is a new file to watch
        settle_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    WatchSettingsFile();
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
    Show(settings);
}

void TStyleSession::Show(const TStyleSettings& settings)
{
    shown_ = settings;
    inspection_.SetKey(settings.InspectKey);
    notes_.clear();
    const std::optional<std::string> problem = LoadSkin(settings);
    failed_ = problem.has_value();
    if (failed_) {
        ShowBaseStyle(*problem);
        RenewApplicationPalette();
        return;
    }
    if (manager_.LoadNotes().empty())
        said_.clear();
    else
        Say("vespira style: skin \"" + shown_.Skin + "\" shown with " + std::to_string(manager_.LoadNotes().size())
            + " value(s) brought into range or image(s) left out, the first: " + manager_.LoadNotes().front() + "\n");
    palette_ = SkinPalette(manager_, programPalette_);
    RenewApplicationPalette();
    SetAdoptedWindowFrames(settings.TitleBars);
    AdoptTopLevelWindows();
}

std::optional<std::string> TStyleSession::LoadSkin(const TStyleSettings& settings)
{
    TResult<TStyleSkinPlace> place = PlaceOfStyleSkin(settings.Skin, manager_.InternalSkins());
    if (!place)
        return place.Error();
    try {
        // An inactive manager only stores these, and loads once when made active.
        if (!place.Value().Directory.empty())
            manager_.SetSkinDirectory(place.Value().Directory);
        manager_.SetHueOffset(settings.Hue);
        manager_.SetSaturation(settings.Saturation);
        manager_.SetSkinName(place.Value().Name);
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
    manager_.SetActive(false);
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

void TStyleSession::RenewApplicationPalette()
{
    // Qt asks the style for the application's palette only when the style or
    // the theme changes; set again with just the program's own roles, the
    // palette takes the rest from the style afresh.
    QPalette own;
    CopyColorsSetIn(own, QGuiApplication::palette());
    QApplication::setPalette(own);
}

void TStyleSession::WatchSettingsFile()
{
    // The file, its folder (for writers that rename a new file over it) and,
    // while the folder does not exist, the folder above it.
    const QFileInfo file(FileText(StyleIniPath()));
    const QString folder = file.absolutePath();
    QStringList wanted{file.absoluteFilePath(), folder};
    if (!QFileInfo::exists(folder))
        wanted.append(QFileInfo(folder).absolutePath());
    for (const QString& path : wanted)
        if (QFileInfo::exists(path) && !watcher_.files().contains(path) && !watcher_.directories().contains(path))
            watcher_.addPath(path);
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
