#include "BenchSupport.h"
#include "PeerProcess.h"

#include "controls/Setup.h"
#include "controls/form/sSkinProvider.h"
#include "engine/sBuiltInSkins.h"

#include <QFile>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include <cstdlib>
#include <unistd.h>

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

// The skinned window with a grid of push buttons, shown.
struct SkinnedButtonsWindow : SkinnedWindow
{
    explicit SkinnedButtonsWindow(benchmark::State& state) : SkinnedWindow(state)
    {
        auto* client = new QWidget;
        auto* grid = new QGridLayout(client);
        for (int i = 0; i < 12; ++i)
            grid->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i)), i / 4, i % 4);
        window->setCentralWidget(client);
        QCoreApplication::processEvents();
    }
};

// The skinned window with a grid of push buttons shown again as after a
// change: its image composed and every widget painted, at the screen's ratio.
// Timed in processor time of the whole program: what Qt hands to its thread
// pool counts too.
void SkinnedWindowRepaint(benchmark::State& state)
{
    SkinnedButtonsWindow skinned(state);
    for (auto _ : state) {
        skinned.provider->RepaintNonClient();
        skinned.window->repaint();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["Ratio"] = skinned.window->devicePixelRatioF();
}

// The same window switched live to the other built-in skin and shown, at
// the screen's ratio.
void SkinnedWindowLiveSwitch(benchmark::State& state)
{
    InstallSkinBroadcast();
    SkinnedButtonsWindow skinned(state);
    skinned.manager.AnimEffects.SkinChanging.Active = false; // the change shows at once
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        skinned.manager.SetSkinName(dark ? "Vespira Dark (internal)" : "Vespira Light (internal)");
        skinned.window->repaint();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["Ratio"] = skinned.window->devicePixelRatioF();
    state.counters["Switched"] = skinned.provider->Skinned();
}

// The processor time of one run of the named benchmark at a size in this
// program started again with the given screen scale; 0 when it could not be read.
double MsAtScale(const std::string& name, const std::string& size, const char* scale)
{
    const std::string out = "/tmp/vespira-formbench-" + std::to_string(getpid()) + ".csv";
    // Its own table would land in the middle of this one: only the file is read.
    const std::string command = "exec '" + QCoreApplication::applicationFilePath().toStdString() +
                                "' --benchmark_filter='^" + name + "/" + size +
                                "/' --benchmark_out_format=csv --benchmark_out=" + out + " >/dev/null";
    const TPeerRun run = RunPeer({"/bin/sh", "-c", command}, EnvironmentWith({std::string("QT_SCALE_FACTOR=") + scale}),
                                 "/dev/null");
    QFile file(QString::fromStdString(out));
    double ms = 0;
    if (run.Succeeded && file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("\"" + QByteArray::fromStdString(name) + "/")) // name, iterations, real time, cpu time, unit
                ms = line.split(',').value(3).toDouble();
    file.remove();
    return ms;
}

// The named benchmark at twice the screen density against the same at 1x,
// each in a program of its own: four times the pixels may take at most
// twice the time.
void AtTwiceTheDensity(benchmark::State& state, const std::string& name)
{
    const std::string size = std::to_string(state.range(0)) + "/" + std::to_string(state.range(1));
    double single = 0, twice = 0;
    for (auto _ : state) {
        single = MsAtScale(name, size, "1");
        twice = MsAtScale(name, size, "2");
    }
    state.counters["At1xMs"] = single;
    state.counters["At2xMs"] = twice;
    state.counters["Ratio2x"] = single > 0 ? twice / single : 0;
}

void SkinnedWindowRepaintAt2x(benchmark::State& state)
{
    AtTwiceTheDensity(state, "SkinnedWindowRepaint");
}

void SkinnedWindowLiveSwitchAt2x(benchmark::State& state)
{
    AtTwiceTheDensity(state, "SkinnedWindowLiveSwitch");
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
BENCHMARK(SkinnedWindowRepaint)->Apply(Sizes)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedWindowRepaintAt2x)->Args({640, 400})->Args({1280, 800})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedWindowLiveSwitch)->Args({640, 400})->Args({1280, 800})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedWindowLiveSwitchAt2x)->Args({640, 400})->Args({1280, 800})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedFormImageResized)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedFormImageNewTitle)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionMainWindow)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionMainWindowResized)->Apply(Sizes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
