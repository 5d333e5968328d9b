/*
 * Two benchmarks scroll the same memo through one shared routine, differing only in whether a skin
 * adapter is attached, so any gap between them is the adapter's cost. Each builds its own window,
 * skin manager and text before timing starts. The result is reported in milliseconds, and main
 * runs both with the shared QApplication set-up.
 */
#include "BenchSupport.h"

#include "controls/adapters/ovEditWnd.h"
#include "engine/sBuiltInSkins.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// A memo of 10,000 lines scrolled by 100 wheel steps (down, then back up on
// the next run), each step painted at once: adapted in the built-in light
// skin with skinned bars, or plain in the Fusion style.
void WheelScroll(benchmark::State& state, bool skinned)
{
    // The Fusion style is static, so it outlives the form and memo that point at it and is created
    // only once for both benchmarks.
    static std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    TsSkinManager manager;
    manager.SetInternalSkins(BuiltInSkins());
    manager.SetSkinName("Vespira Light (internal)");
    QWidget form;
    form.setStyle(fusion.get());
    form.resize(340, 240);
    auto* memo = new QPlainTextEdit(&form);
    memo->setStyle(fusion.get());
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("Line %1 of the memo that the wheel scrolls through\n").arg(i);
    memo->setPlainText(text);
    memo->setGeometry(10, 10, 300, 200);
    TovAdapterPtr<TovEditWnd> adapter;
    // Without this step no adapter is made, and the memo keeps Fusion's plain painting.
    if (skinned)
        adapter = TovMainWnd::Create<TovEditWnd>(memo, false, "EDIT", &manager, nullptr);
    form.show();
    // Lets the show and layout events be handled before timing, so the first measured step does
    // not pay for them.
    QCoreApplication::processEvents();
    // One wheel notch is 120 in Qt's angle delta, and a negative y scrolls down. The sign flips
    // after every iteration, so runs alternate between going down and coming back up.
    int direction = -120;
    for (auto _ : state) {
        for (int step = 0; step < 100; ++step) {
            QWheelEvent wheel(QPointF(50, 50), memo->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                              QPoint(0, direction), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(memo->viewport(), &wheel);
            memo->repaint();
        }
        direction = -direction;
    }
    // Shows where the memo ended. A run that starts at the top and has an even number of
    // iterations should end at 0.
    state.counters["value"] = memo->verticalScrollBar()->value();
    // Each iteration counts 100 items, one per wheel step.
    state.SetItemsProcessed(state.iterations() * 100);
}

void AdaptedWheelScroll(benchmark::State& state)
{
    WheelScroll(state, true);
}

void FusionWheelScroll(benchmark::State& state)
{
    WheelScroll(state, false);
}

} // namespace

BENCHMARK(AdaptedWheelScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionWheelScroll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
