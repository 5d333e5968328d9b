#include "BenchSupport.h"

#include "controls/form/sSkinProvider.h"
#include "engine/sBuiltInSkins.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// A main window with a menu bar and a status bar at the benchmark's size.
std::unique_ptr<QMainWindow> MainWindow(benchmark::State& state, QStyle* style)
{
    auto window = std::make_unique<QMainWindow>();
    if (style)
        window->setStyle(style);
    for (const char* title : {"File", "Edit", "View", "Help"})
        window->menuBar()->addMenu(title);
    window->statusBar()->showMessage("Ready");
    window->setWindowTitle("Vespira editor");
    window->resize(int(state.range(0)), int(state.range(1)));
    return window;
}

// A main window wearing the built-in light skin, shown.
struct SkinnedWindow
{
    explicit SkinnedWindow(benchmark::State& state) : window(MainWindow(state, nullptr))
    {
        manager.SetInternalSkins(BuiltInSkins());
        manager.SetSkinName("Vespira Light (internal)");
        provider = std::make_unique<TsSkinProvider>(window.get());
        window->show();
        QCoreApplication::processEvents();
    }

    TsSkinManager manager;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<TsSkinProvider> provider;
};

// The skinned form's whole window image (frame, title, menu band, client)
// composed again as after a resize, in the built-in light skin.
void SkinnedFormImage(benchmark::State& state)
{
    SkinnedWindow skinned(state);
    for (auto _ : state) {
        skinned.provider->RepaintNonClient();
        benchmark::DoNotOptimize(skinned.provider->WindowImage().ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations());
}

// The whole window image composed after a real change of size (one pixel
// narrower every other time): frame, client, title, menu band.
void SkinnedFormImageResized(benchmark::State& state)
{
    SkinnedWindow skinned(state);
    const int width = int(state.range(0)), height = int(state.range(1));
    int step = 0;
    for (auto _ : state) {
        skinned.window->resize(width - (++step & 1), height);
        skinned.provider->RepaintNonClient();
        benchmark::DoNotOptimize(skinned.provider->WindowImage().ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations());
    // The share of the image the next resize leaves in place (0: it paints the whole image).
    skinned.window->resize(width - (++step & 1), height);
    const TRect kept = skinned.provider->KeptClientArea();
    state.counters["KeptClientShare"] = double(kept.Width()) * kept.Height() / (double(width) * height);
}

// The same with a new title each time: the title band, its buttons and the
// caption are composed again instead of coming from the last composition.
void SkinnedFormImageNewTitle(benchmark::State& state)
{
    SkinnedWindow skinned(state);
    int edits = 0; // a title never seen before each time
    for (auto _ : state) {
        skinned.window->setWindowTitle(QStringLiteral("Vespira editor, edit %1").arg(++edits));
        skinned.provider->RepaintNonClient();
        benchmark::DoNotOptimize(skinned.provider->WindowImage().ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations());
}

// Fusion painting the same window into an image.
void FusionMainWindow(benchmark::State& state)
{
    static std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    auto window = MainWindow(state, fusion.get());
    window->show();
    QCoreApplication::processEvents();
    QImage image(window->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        window->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations());
}

// Fusion painting the whole window after the same real change of size as the
// skinned form's (one pixel narrower every other time); the layout follows
// the resize at once, and the image keeps the full size.
void FusionMainWindowResized(benchmark::State& state)
{
    static std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    auto window = MainWindow(state, fusion.get());
    window->show();
    QCoreApplication::processEvents();
    const int width = int(state.range(0)), height = int(state.range(1));
    QImage image(width, height, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        window->resize(width - (++step & 1), height);
        window->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.SetItemsProcessed(state.iterations());
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({640, 400})->Args({1280, 800})->Args({2560, 1600});
}

} // namespace

BENCHMARK(SkinnedFormImage)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedFormImageResized)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedFormImageNewTitle)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionMainWindow)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionMainWindowResized)->Apply(Sizes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
