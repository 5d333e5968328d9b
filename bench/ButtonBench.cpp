// A visible skinned push button repainted through QWidget::repaint(), in
// its steady state (the cache is only copied) and after invalidation (the
// cache is rebuilt), beside a Fusion QPushButton of the same size in the
// same window repainted the same way (with Fusion's pixmap cache, and with
// it disabled so that every repaint draws).

#include "BenchSupport.h"
#include "controls/widgets/sButton.h"

#include <QPixmapCache>
#include <QWidget>

namespace {

ButtonSkin& Skin()
{
    static ButtonSkin skin;
    return skin;
}

// A window with both buttons of state.range(0) x state.range(1), shown.
struct Window
{
    explicit Window(const benchmark::State& state) : skinned(&form), fusion(&form)
    {
        Skin();
        static std::unique_ptr<QStyle> style(QStyleFactory::create("Fusion"));
        const int width = int(state.range(0)), height = int(state.range(1));
        form.resize(2 * width + 30, height + 20);
        skinned.setGeometry(10, 10, width, height);
        fusion.setStyle(style.get());
        fusion.setGeometry(width + 20, 10, width, height);
        form.show();
        QApplication::processEvents();
        skinned.repaint();
        fusion.repaint();
    }

    QWidget form;
    TsButton skinned;
    QPushButton fusion;
};

void SkinnedSteady(benchmark::State& state)
{
    Window window(state);
    for (auto _ : state)
        window.skinned.repaint();
    state.SetItemsProcessed(state.iterations());
}

void SkinnedRebuild(benchmark::State& state)
{
    Window window(state);
    for (auto _ : state) {
        window.skinned.SkinData.Invalidate(TRepaint::Leave);
        window.skinned.repaint();
    }
    state.SetItemsProcessed(state.iterations());
}

void FusionRepaint(benchmark::State& state, bool cached)
{
    Window window(state);
    const int cacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    if (!cached)
        QPixmapCache::setCacheLimit(0);
    for (auto _ : state)
        window.fusion.repaint();
    QPixmapCache::setCacheLimit(cacheLimit);
    state.SetItemsProcessed(state.iterations());
}

void FusionSteady(benchmark::State& state)
{
    FusionRepaint(state, true);
}

void FusionUncached(benchmark::State& state)
{
    FusionRepaint(state, false);
}

} // namespace

BENCHMARK(SkinnedSteady)->Args({100, 30})->Args({400, 300});
BENCHMARK(FusionSteady)->Args({100, 30})->Args({400, 300});
BENCHMARK(SkinnedRebuild)->Args({100, 30})->Args({400, 300});
BENCHMARK(FusionUncached)->Args({100, 30})->Args({400, 300});

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
