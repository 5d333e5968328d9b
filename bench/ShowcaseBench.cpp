// The preview program's answer to a published edit: reload the skin from its
// folder and repaint the whole window on the page showing, beside the peers
// of repainting the same window without reloading (every cache rebuilt, and
// the steady state) and of Qt's own style painting it with the skin removed.
// Also the window's start-up: building its pages and loading its skin.

#include "BenchSupport.h"
#include "controls/Setup.h"
#include "dialogs/PreviewLink.h"
#include "platform/TRegistry.h"
#include "showcase/TShowcaseForm.h"
#include "skinfiles/sSkinSources.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The published skin: the light sample the build puts beside the programs.
struct Published
{
    Published()
    {
        InstallSkinBroadcast();
        TRegistry::SetFileName(folder.filePath(QStringLiteral("registry.ini")));
        (void)TRegistry::WriteStrings(PreviewRegistryKey,
                                      {{QStringLiteral("SourcesPath"), QString::fromStdString(ProgramFolder()) + "Skins"},
                                       {QStringLiteral("SkinName"), QStringLiteral("Vespira Light")}});
    }
    QTemporaryDir folder;
};

// The window shown on page state.range(0).
struct Window
{
    explicit Window(const benchmark::State& state) : form(true)
    {
        form.Pages()->setCurrentIndex(int(state.range(0)));
        form.show();
        QApplication::processEvents();
        form.repaint();
    }
    TShowcaseForm form;
};

void Prepare()
{
    static Published published;
}

void ReloadAndRepaint(benchmark::State& state)
{
    Prepare();
    Window window(state);
    for (auto _ : state) {
        window.form.ReloadSkin();
        window.form.repaint();
    }
    if (window.form.CurrentSkin().Name != "Vespira Light")
        state.SkipWithError("the published skin was not shown");
}

void RebuildAndRepaint(benchmark::State& state)
{
    Prepare();
    Window window(state);
    for (auto _ : state) {
        window.form.SkinManager().RepaintAllWindows();
        window.form.repaint();
    }
}

void SteadyRepaint(benchmark::State& state)
{
    Prepare();
    Window window(state);
    for (auto _ : state)
        window.form.repaint();
}

void QtStyleRepaint(benchmark::State& state)
{
    Prepare();
    Window window(state);
    window.form.SkinManager().SetActive(false);
    for (auto _ : state)
        window.form.repaint();
}

void StartUp(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        Window window(state);
        benchmark::DoNotOptimize(window.form.CurrentSkin());
    }
}

} // namespace

// Pages: 0 buttons, 2 containers, 4 long lists and texts.
BENCHMARK(ReloadAndRepaint)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildAndRepaint)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(SteadyRepaint)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(QtStyleRepaint)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp)->Arg(0)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
