// A plain Qt Widgets program that links nothing of ours, for the start-up
// and memory benchmarks: it builds the benchmarks' window of COUNT widgets (40
// when not given) in whatever style Qt's own options give it (-style vespira),
// shows it, and ends right after the window's first paint. Then it prints
// "cpu_us N" on its standard output, N being the processor time it took from
// its start (loading its libraries included) to that paint, which leaves its
// teardown out. It ends with 3 when Qt did not give it the style named first,
// so a style that failed to load is never timed as a start-up.
//
//   StartUpPeer STYLE [COUNT] -style STYLE [Qt options...]

#include "WidgetWindow.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>

#include <cstdio>
#include <ctime>

namespace {

long long ProcessCpuMicroseconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return (long long)time.tv_sec * 1000000 + time.tv_nsec / 1000;
}

// Quits once the window has painted: queued, so the rest of that paint
// (children and the flush to the screen) completes first.
class QuitAfterFirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    std::printf("cpu_us %lld\n", ProcessCpuMicroseconds());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2)
        return 2;
    if (QApplication::style()->name().compare(arguments[1], Qt::CaseInsensitive) != 0)
        return 3;
    const int count = arguments.size() > 2 ? arguments[2].toInt() : 0;
    const auto window = WidgetWindow(count > 0 ? count : 40);
    QuitAfterFirstPaint quit;
    window->installEventFilter(&quit);
    window->show();
    return app.exec();
}
