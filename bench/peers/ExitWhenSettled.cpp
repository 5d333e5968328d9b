// Preloaded into a Qt program we did not write (LD_PRELOAD), ends it the
// first time its event loop has nothing left to do while one of its windows
// is on screen: the start-up of a program, from its start to settled, with
// nothing of its teardown. It ends with _exit, so a tool measuring the process
// (callgrind) still writes its figures.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include <unistd.h>

namespace {

bool AnyWindowExposed()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) { return window->isExposed(); });
}

void WatchEventLoop()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        if (AnyWindowExposed())
            _exit(0);
    });
}

// Runs inside the application's constructor, before the program's own code;
// the application is whole only once its event loop turns.
void WatchOnceStarted()
{
    QTimer::singleShot(0, WatchEventLoop);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchOnceStarted)
