#pragma once

#include "engine/StyleSettings.h"
#include "engine/sSkinManager.h"
#include "platform/TFileWatch.h"
#include "plugin/TSkinProbeLauncher.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

class QWidget;

// Everything the style plugin runs in one program: the default skin manager
// holding the skin the settings choose, the skin broadcast, the menu and
// dialog skinning (top-level windows adopted with their plain controls), a
// watch on the settings file that switches the skin while the program runs,
// and a watch on the files of a skin folder or packed skin shown, which loads
// the skin again when a designer edits it. A skin that cannot be shown leaves
// the program in the base style and says why in one line on standard error;
// an edit that cannot be shown keeps the skin as it was and says so once.
// Destroying the session gives every window its plain look back.
class TStyleSession : public QObject
{
    Q_OBJECT

public:
    TStyleSession();
    ~TStyleSession() override;

    // Shows what the settings say; called once the session is the running one.
    void Start();

    // Reads the settings again and shows what they say, when that differs
    // from what is shown (or the last skin could not be shown).
    void Reconsider();
    // A widget polished in the application's style: a control added to an
    // adopted window after it was shown gets adopted too.
    void NoticeWidget(QWidget* widget);

    // Opens the inspector (VESPIRA_INSPECT=1 or the inspect= key).
    TSkinProbeLauncher& Inspection() { return inspection_; }

    // A skin is shown (not the base style).
    bool SkinShown() const;
    // The palette the shown skin implies, made once per skin (or colours)
    // loaded, before the windows hear of it; none while the base style shows.
    const std::optional<QPalette>& Palette() const { return palette_; }

    // Loads the skin shown again from its files, which were edited.
    void ReloadSkin();

private:
    void Show(const TStyleSettings& settings);
    void ShowPlace(const TStyleSkinPlace& place);
    // Shows the skin shown in the hue and saturation of the settings shown.
    void Recolour();
    // Loads the skin at place into the manager with the colours of the
    // settings shown; an error line, or none when the skin is shown.
    std::optional<std::string> LoadSkin(const TStyleSkinPlace& place);
    void ShowBaseStyle(const std::string& problem);
    // Writes line to standard error unless it is the last one written.
    void Say(const std::string& line);
    // The palette of the skin just loaded made the application's.
    void TakeSkinPalette();
    // The application's palette taken again from the style, keeping the
    // roles the program set itself; the colours the program took from the
    // palette before follow it.
    void RenewApplicationPalette();
    void WalkNoticedWindows();

    TsSkinManager manager_;
    TStyleSettings shown_; // shown, or tried last
    QPalette programPalette_; // the program's own, before any skin
    std::optional<QPalette> palette_;
    bool failed_ = false;
    std::string said_; // the last line on standard error, until a skin is shown cleanly
    QString applicationName_;
    std::vector<std::string> notes_;
    TFileWatch settingsWatch_;
    TFileWatch skinWatch_;
    QTimer walk_;
    std::vector<QPointer<QWidget>> windowsToWalk_;
    TSkinProbeLauncher inspection_{manager_};
};
