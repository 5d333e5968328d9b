/*
 * Gives each top-level program window a QShortcut for the configured key, and opens a single
 * inspector when one fires or when the environment asks. Each shortcut carries a fixed object
 * name, so a window never gets a second one. The shortcuts are held by QPointer, so one deleted
 * with its window reads as null. Changing the key deletes them all and gives every current
 * top-level window the new one. The inspector deletes itself on close, and the QPointer holding it
 * then lets Open make a new one.
 */
#include "plugin/TSkinProbeLauncher.h"

#include "plugin/TSkinProbe.h"

#include <QApplication>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace {

const QString shortcutName = QStringLiteral("VespiraInspectShortcut");

// The window shown first that is the program's own.
QWidget* FirstProgramWindow()
{
    // The active window comes first; otherwise the first visible plain window or dialog, in the
    // order Qt lists top-level widgets.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog))
            return top;
    return nullptr;
}

} // namespace

TSkinProbeLauncher::TSkinProbeLauncher(const TsSkinManager& manager) : manager_(manager) {}

TSkinProbeLauncher::~TSkinProbeLauncher()
{
    RemoveShortcuts();
    delete inspector_;
}

QKeySequence TSkinProbeLauncher::KeyOfSetting(const std::string& setting)
{
    const QString text = QString::fromStdString(setting).trimmed();
    for (const char* no : {"0", "false", "off", "no"})
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return {};
    for (const char* yes : {"1", "true", "on", "yes"})
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
    // "yes" or "ON" give Ctrl+Shift+I; empty or unreadable text, or text whose first key is
    // unknown, gives none.
    return key.isEmpty() || key[0].key() == Qt::Key_unknown ? QKeySequence() : key;
}

void TSkinProbeLauncher::SetKey(const std::string& setting)
{
    const QKeySequence key = KeyOfSetting(setting);
    if (key == key_)
        return;
    RemoveShortcuts();
    key_ = key;
    for (QWidget* window : QApplication::topLevelWidgets())
        NoticeWindow(window);
}

void TSkinProbeLauncher::NoticeWindow(QWidget* window)
{
    if (key_.isEmpty() || !window || !window->isWindow() || window == inspector_
        || window->findChild<QShortcut*>(shortcutName, Qt::FindDirectChildrenOnly))
        return;
    auto* shortcut = new QShortcut(key_, window);
    shortcut->setObjectName(shortcutName);
    connect(shortcut, &QShortcut::activated, this, [this] { Open(); });
    shortcuts_.emplace_back(shortcut);
}

void TSkinProbeLauncher::RemoveShortcuts()
{
    for (const QPointer<QShortcut>& shortcut : shortcuts_)
        delete shortcut;
    shortcuts_.clear();
}

void TSkinProbeLauncher::OpenFromEnvironment()
{
    if (qEnvironmentVariable("VESPIRA_INSPECT") == QStringLiteral("1"))
        QTimer::singleShot(0, this, [this] { Open(); });
}

TSkinProbe* TSkinProbeLauncher::Open()
{
    if (inspector_) {
        inspector_->raise();
        inspector_->activateWindow();
        return inspector_;
    }
    // Found before the inspector exists, so the inspector itself is never taken as the program's
    // window.
    QWidget* window = FirstProgramWindow();
    inspector_ = new TSkinProbe(manager_);
    inspector_->show();
    if (window)
        inspector_->Select(window);
    return inspector_;
}
