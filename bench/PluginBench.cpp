#include "BenchSupport.h"
#include "PeerProcess.h"
#include "PrivateWeston.h"
#include "peers/WidgetWindow.h"

#include "engine/StyleSettings.h"
#include "plugin/TStyleSession.h"
#include "plugin/TVespiraStyle.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Settings in a folder of their own, so the user's never count.
struct ScratchConfig
{
    ScratchConfig()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        qunsetenv("VESPIRA_SKIN");
        QDir(folder.path()).mkpath(QStringLiteral("vespira"));
    }
    void WriteSkin(const char* skin) const
    {
        (void)WriteStyleSkin(QFile::encodeName(folder.path() + QStringLiteral("/vespira/style.ini")).toStdString(),
                             skin, "");
    }
    // The light skin at a hue, written as a new file renamed into place.
    void WriteHue(int hue) const
    {
        const QString target = folder.path() + QStringLiteral("/vespira/style.ini");
        QFile file(target + QStringLiteral(".new"));
        if (file.open(QIODevice::WriteOnly))
            file.write("[General]\nskin=Vespira Light\nhue=" + QByteArray::number(hue) + "\n");
        file.close();
        std::rename(QFile::encodeName(target + QStringLiteral(".new")).constData(), QFile::encodeName(target).constData());
    }
    QTemporaryDir folder;
};

// Only the style's own start: the session with its skin, no window.
void VespiraSessionStart(benchmark::State& state)
{
    ScratchConfig config;
    for (auto _ : state) {
        QApplication::setStyle(new TVespiraStyle);
        state.PauseTiming();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// A full repaint of the shown window: after a live switch of the skin (the
// settings file read, the other built-in skin loaded and announced), beside
// a plain repaint in the Fusion style.
void LiveSwitchRepaint(benchmark::State& state)
{
    ScratchConfig config;
    config.WriteSkin("Vespira Light");
    QApplication::setStyle(new TVespiraStyle);
    auto window = WidgetWindow();
    window->show();
    benchmark::DoNotOptimize(window->grab());
    bool dark = false;
    for (auto _ : state) {
        state.PauseTiming();
        dark = !dark;
        config.WriteSkin(dark ? "Vespira Dark" : "Vespira Light");
        state.ResumeTiming();
        TVespiraStyle::RunningSession()->Reconsider();
        benchmark::DoNotOptimize(window->grab());
    }
    state.counters["skinned"] = TVespiraStyle::RunningSession()->SkinShown();
    window.reset();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void FusionRepaint(benchmark::State& state)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto window = WidgetWindow();
    window->show();
    for (auto _ : state)
        benchmark::DoNotOptimize(window->grab());
}

std::int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When the live switch peer next finished a paint after the moment since
// (steady clock nanoseconds); -1 when it painted nothing within two seconds.
std::int64_t PeerPaintAfter(QProcess& peer, std::int64_t since)
{
    for (;;) {
        while (!peer.canReadLine())
            if (!peer.waitForReadyRead(2000))
                return -1;
        const QByteArray line = peer.readLine().trimmed();
        if (line.startsWith("painted ") && line.mid(8).toLongLong() > since)
            return line.mid(8).toLongLong();
    }
}

// A live switch as a user sees it: from style.ini written (a new file
// renamed into place, as "vespira style set" writes it) to the 40-widget
// window of another running program repainted in the other built-in skin
// (argument 0) or in the same skin at another hue (1). It takes in the file
// watch, reading the settings, loading and announcing the skin, and the
// repaint.
void LiveSwitchInAnotherProgram(benchmark::State& state)
{
    ScratchConfig config;
    config.WriteSkin("Vespira Light");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VESPIRA_PLUGIN_DIR));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false"));
    QProcess peer;
    peer.setProcessEnvironment(environment);
    peer.start(QStringLiteral(LIVE_SWITCH_PEER_PATH), {QStringLiteral("-style"), QStringLiteral("vespira")});
    if (PeerPaintAfter(peer, 0) < 0) {
        state.SkipWithError("the peer program did not paint");
        return;
    }
    bool dark = false;
    for (auto _ : state) {
        // Whatever the last switch still paints (a fade) is over first.
        while (peer.waitForReadyRead(300))
            peer.readAll();
        dark = !dark;
        const std::int64_t written = SteadyNanoseconds();
        if (state.range(0) == 0)
            config.WriteSkin(dark ? "Vespira Dark" : "Vespira Light");
        else
            config.WriteHue(dark ? 120 : 0);
        const std::int64_t painted = PeerPaintAfter(peer, written);
        if (painted < 0) {
            state.SkipWithError("the peer program did not repaint after the switch");
            break;
        }
        state.SetIterationTime(double(painted - written) / 1e9);
    }
    peer.closeWriteChannel();
    if (!peer.waitForFinished(5000))
        peer.kill();
}

// The environment the peer starts in: this program's own (the offscreen
// platform, the scratch settings) with Qt's plugin path at the built plugin.
// Qt's own warnings about the headless platform are left out; the plugin's
// line about a skin it cannot show is not a Qt warning and still shows.
// Further settings replace those of this program.
std::vector<std::string> PeerEnvironment(std::vector<std::string> settings = {})
{
    settings.insert(settings.end(), {"QT_PLUGIN_PATH=" VESPIRA_PLUGIN_DIR, "QT_LOGGING_RULES=default.warning=false"});
    return EnvironmentWith(settings);
}

// What the peer prints goes to output, or nowhere, never to this program's
// own output.
TPeerRun RunStartUpPeer(const char* style, const std::vector<std::string>& environment, int widgets = 40,
                        std::string* output = nullptr)
{
    std::string unread;
    return RunPeer({START_UP_PEER_PATH, style, std::to_string(widgets), "-style", style}, environment, {},
                   output ? output : &unread);
}

// The processor time the start-up peer printed, in milliseconds; 0 when it
// printed none.
double FirstPaintCpuMs(const std::string& output)
{
    const std::size_t at = output.find("cpu_us ");
    return at == std::string::npos ? 0 : std::atof(output.c_str() + at + 7) / 1000.0;
}

// Start-up to first paint as a user's program has it, in a fresh process per
// run: the plain peer program with -style vespira and with -style fusion,
// each reporting the processor time from its start (Qt's libraries loaded,
// the style chosen, for ours the plugin loaded and its skin unpacked, the
// 40-widget window built and shown) to the end of the window's first paint,
// its teardown left out. A process of its own each time, so the skin is
// loaded once per run as in any program, and nothing one run loaded or
// cached helps the next. The two alternate, each going first every other time.
void StartUpToFirstPaint(benchmark::State& state)
{
    ScratchConfig config;
    const std::vector<std::string> environment = PeerEnvironment();
    double fusionMs = 0, vespiraMs = 0;
    bool vespiraFirst = false;
    for (auto _ : state) {
        vespiraFirst = !vespiraFirst;
        double vespira = 0, fusion = 0;
        for (const bool ours : {vespiraFirst, !vespiraFirst}) {
            std::string output;
            const TPeerRun run = RunStartUpPeer(ours ? "vespira" : "fusion", environment, 40, &output);
            (ours ? vespira : fusion) = run.Succeeded ? FirstPaintCpuMs(output) : 0;
        }
        if (vespira <= 0 || fusion <= 0) {
            state.SkipWithError("the peer program did not start in its style, paint and say what it took");
            break;
        }
        vespiraMs += vespira;
        fusionMs += fusion;
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["fusion_cpu_ms"] = benchmark::Counter(fusionMs, perRun);
    state.counters["vespira_cpu_ms"] = benchmark::Counter(vespiraMs, perRun);
    state.counters["cpu_ratio"] = fusionMs > 0 ? vespiraMs / fusionMs : 0;
}

// The plain peer program's whole run, from its start to its exit right after
// the first paint of the 40-widget window, with -style vespira (the first
// built-in skin) and with -style fusion in the given environment. The two
// alternate, each going first every other time, so a busy machine weighs on
// both alike. Qt's own fixed start-up costs are in both figures, which makes
// the ratio milder than the first-paint one. Beside the averages, the ratio
// of each style's fastest run: waiting for a processor another program holds
// only ever adds to a run, and it weighs more on a program that never sleeps
// than on one whose painting threads take turns.
void CompareWholeRuns(benchmark::State& state, const std::vector<std::string>& environment)
{
    TPeerRun fusion, vespira;
    double fusionFastest = 0, vespiraFastest = 0;
    const auto fastest = [](double& soFar, double wall) { soFar = soFar > 0 ? std::min(soFar, wall) : wall; };
    bool vespiraFirst = false;
    for (auto _ : state) {
        vespiraFirst = !vespiraFirst;
        TPeerRun v, f;
        if (vespiraFirst) {
            v = RunStartUpPeer("vespira", environment);
            f = RunStartUpPeer("fusion", environment);
        } else {
            f = RunStartUpPeer("fusion", environment);
            v = RunStartUpPeer("vespira", environment);
        }
        if (!v.Succeeded || !f.Succeeded) {
            state.SkipWithError("the peer program did not start in its style and paint");
            break;
        }
        fusion.WallMs += f.WallMs;
        fusion.CpuMs += f.CpuMs;
        vespira.WallMs += v.WallMs;
        vespira.CpuMs += v.CpuMs;
        fastest(fusionFastest, f.WallMs);
        fastest(vespiraFastest, v.WallMs);
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["fusion_wall_ms"] = benchmark::Counter(fusion.WallMs, perRun);
    state.counters["vespira_wall_ms"] = benchmark::Counter(vespira.WallMs, perRun);
    state.counters["fusion_cpu_ms"] = benchmark::Counter(fusion.CpuMs, perRun);
    state.counters["vespira_cpu_ms"] = benchmark::Counter(vespira.CpuMs, perRun);
    state.counters["wall_ratio"] = fusion.WallMs > 0 ? vespira.WallMs / fusion.WallMs : 0;
    state.counters["cpu_ratio"] = fusion.CpuMs > 0 ? vespira.CpuMs / fusion.CpuMs : 0;
    state.counters["fastest_wall_ratio"] = fusionFastest > 0 ? vespiraFastest / fusionFastest : 0;
}

// Start-up as a user sees it, on the headless platform.
void PeerProgramStartUp(benchmark::State& state)
{
    ScratchConfig config;
    CompareWholeRuns(state, PeerEnvironment());
}

// The same as a client of a private headless weston: the window's surfaces,
// their configuration and the round trips to the compositor count too.
// Skipped, with a message, without weston or Qt's Wayland platform.
void PeerProgramStartUpOnWayland(benchmark::State& state)
{
    ScratchConfig config;
    const TPrivateWeston weston;
    if (!weston.Running()) {
        state.SkipWithError(weston.Why().c_str());
        return;
    }
    CompareWholeRuns(state, PeerEnvironment(weston.ClientSettings()));
}

// Peak resident memory of the plain peer program showing a window of 200
// widgets, with -style vespira and with -style fusion, alternating as above.
// Each figure is the smallest of the runs: memory only grows with noise.
void PeerProgramPeakMemory(benchmark::State& state)
{
    ScratchConfig config;
    const std::vector<std::string> environment = PeerEnvironment();
    long fusionKb = 0, vespiraKb = 0;
    bool vespiraFirst = false;
    auto smallest = [](long& kept, long now) { kept = kept == 0 ? now : std::min(kept, now); };
    for (auto _ : state) {
        vespiraFirst = !vespiraFirst;
        const TPeerRun first = RunStartUpPeer(vespiraFirst ? "vespira" : "fusion", environment, 200);
        const TPeerRun second = RunStartUpPeer(vespiraFirst ? "fusion" : "vespira", environment, 200);
        if (!first.Succeeded || !second.Succeeded) {
            state.SkipWithError("the peer program did not start in its style and paint");
            break;
        }
        smallest(vespiraFirst ? vespiraKb : fusionKb, first.PeakKb);
        smallest(vespiraFirst ? fusionKb : vespiraKb, second.PeakKb);
    }
    state.counters["fusion_peak_mb"] = double(fusionKb) / 1024.0;
    state.counters["vespira_peak_mb"] = double(vespiraKb) / 1024.0;
    state.counters["extra_mb"] = double(vespiraKb - fusionKb) / 1024.0;
}

} // namespace

BENCHMARK(StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(16);
BENCHMARK(VespiraSessionStart)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveSwitchRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveSwitchInAnotherProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(PeerProgramStartUp)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(PeerProgramStartUpOnWayland)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(PeerProgramPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
