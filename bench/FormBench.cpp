#include "BenchSupport.h"

#include "controls/sSkinProvider.h"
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

// The skinned form's whole window image (frame, title, menu band, client)
// composed again as after a resize, in the built-in light skin.
void SkinnedFormImage(benchmark::State& state)
{
    TsSkinManager manager;
    manager.SetInternalSkins(BuiltInSkins());
    manager.SetSkinName("Vespira Light (internal)");
    auto window = MainWindow(state, nullptr);
    TsSkinProvider provider(window.get());
    window->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        provider.RepaintNonClient();
        benchmark::DoNotOptimize(provider.WindowImage().ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same with a new title each time: the title band, its buttons and the
// caption are composed again instead of coming from the last composition.
void SkinnedFormImageNewTitle(benchmark::State& state)
{
    TsSkinManager manager;
    manager.SetInternalSkins(BuiltInSkins());
    manager.SetSkinName("Vespira Light (internal)");
    auto window = MainWindow(state, nullptr);
    TsSkinProvider provider(window.get());
    window->show();
    QCoreApplication::processEvents();
    const QString titles[2] = {QStringLiteral("Vespira editor"), QStringLiteral("Vespira editor *")};
    int turn = 0;
    for (auto _ : state) {
        window->setWindowTitle(titles[turn ^= 1]);
        provider.RepaintNonClient();
        benchmark::DoNotOptimize(provider.WindowImage().ScanLine(0));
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

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({640, 400})->Args({1280, 800})->Args({2560, 1600});
}

} // namespace

BENCHMARK(SkinnedFormImage)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedFormImageNewTitle)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionMainWindow)->Apply(Sizes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
