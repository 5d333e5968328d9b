// A plain Qt Widgets program that links nothing of ours, for the live switch
// benchmark: it shows the benchmarks' 40-widget window in whatever style Qt's
// own options give it (-style vespira) and keeps running. Each time the
// window has been painted it writes "painted NS", NS being the steady clock's
// nanoseconds when the last widget of that paint was painted, so a second
// process can tell how long after its change the window showed it. It ends
// when its input ends.
//
//   LiveSwitchPeer [Qt options...]

#include "WidgetWindow.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <chrono>
#include <cstdio>

#include <unistd.h>

namespace {

// Notes every paint of a widget; once the paint is through (queued), says
// when its last widget was painted.
class PaintClock : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            last_ = std::chrono::steady_clock::now();
            if (!queued_) {
                queued_ = true;
                QMetaObject::invokeMethod(this, &PaintClock::Report, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Report()
    {
        queued_ = false;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(last_.time_since_epoch()).count();
        std::printf("painted %lld\n", static_cast<long long>(ns));
        std::fflush(stdout);
    }

    std::chrono::steady_clock::time_point last_;
    bool queued_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto window = WidgetWindow();
    PaintClock clock;
    app.installEventFilter(&clock);
    window->show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char bytes[256];
        if (::read(STDIN_FILENO, bytes, sizeof bytes) <= 0)
            app.quit();
    });
    return app.exec();
}
