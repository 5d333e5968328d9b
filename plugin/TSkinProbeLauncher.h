#pragma once

#include "plugin/TSkinProbe.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QShortcut;
class QWidget;
class TsSkinManager;

// Opens the inspector: at start when VESPIRA_INSPECT=1, and by the key the
// settings name (inspect=, none unless asked for: a key a program uses
// itself would stop working). Before it is opened the inspector costs a
// shortcut per window at most, and nothing without a key.
class TSkinProbeLauncher : public QObject
{
public:
    explicit TSkinProbeLauncher(const TsSkinManager& manager);
    ~TSkinProbeLauncher() override;

    // The inspect= setting: a key sequence, "1", "true", "on" or "yes" for
    // Ctrl+Shift+I; empty, "0", "false", "off", "no" or unreadable for none.
    void SetKey(const std::string& setting);
    // A window the program shows: it gets the key.
    void NoticeWindow(QWidget* window);
    // Opens the inspector once the program runs when VESPIRA_INSPECT=1.
    void OpenFromEnvironment();
    // Opens the inspector, or brings it to the front.
    TSkinProbe* Open();
    TSkinProbe* Inspector() const { return inspector_; }

    // The key an inspect= setting names (empty for none).
    static QKeySequence KeyOfSetting(const std::string& setting);

private:
    void RemoveShortcuts();

    const TsSkinManager& manager_;
    QKeySequence key_;
    std::vector<QPointer<QShortcut>> shortcuts_;
    QPointer<TSkinProbe> inspector_;
};
