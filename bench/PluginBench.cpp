#include "BenchSupport.h"
#include "peers/FortyWidgetWindow.h"

#include "engine/StyleSettings.h"
#include "plugin/TStyleSession.h"
#include "plugin/TVespiraStyle.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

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
    QTemporaryDir folder;
};

// From choosing the style (the plugin starts its session and loads its skin
// there) to the first paint of a 40-widget window.
void StartUpToFirstPaint(benchmark::State& state, bool vespira)
{
    ScratchConfig config;
    for (auto _ : state) {
        if (vespira)
            QApplication::setStyle(new TVespiraStyle);
        else
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        auto window = FortyWidgetWindow();
        window->show();
        benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        window.reset();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void VespiraStartUp(benchmark::State& state)
{
    StartUpToFirstPaint(state, true);
}

void FusionStartUp(benchmark::State& state)
{
    StartUpToFirstPaint(state, false);
}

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
    auto window = FortyWidgetWindow();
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
    auto window = FortyWidgetWindow();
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
// window of another running program repainted in the other built-in skin.
// It takes in the file watch, reading the settings, loading and announcing
// the skin, and the repaint.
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
        config.WriteSkin(dark ? "Vespira Dark" : "Vespira Light");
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

// One start of the plain peer program: wall time from the start to its exit,
// and the processor time it used (user and system).
struct TPeerRun
{
    double WallMs = 0;
    double CpuMs = 0;
    bool Succeeded = false;
};

// The environment the peer starts in: this program's own (the offscreen
// platform, the scratch settings) with Qt's plugin path at the built plugin.
// Qt's own warnings about the headless platform are left out; the plugin's
// line about a skin it cannot show is not a Qt warning and still shows.
std::vector<std::string> PeerEnvironment()
{
    const std::string replaced[] = {"QT_PLUGIN_PATH=" VESPIRA_PLUGIN_DIR, "QT_LOGGING_RULES=default.warning=false"};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::none_of(std::begin(replaced), std::end(replaced), [entry](const std::string& setting) {
                return std::strncmp(*entry, setting.c_str(), setting.find('=') + 1) == 0;
            }))
            environment.emplace_back(*entry);
    environment.insert(environment.end(), std::begin(replaced), std::end(replaced));
    return environment;
}

std::vector<char*> CStrings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

TPeerRun RunStartUpPeer(const char* style, std::vector<std::string>& environment)
{
    std::vector<std::string> arguments{START_UP_PEER_PATH, style, "-style", style};
    std::vector<char*> argv = CStrings(arguments), envp = CStrings(environment);
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, START_UP_PEER_PATH, nullptr, nullptr, argv.data(), envp.data()) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return {};
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - started;
    auto ms = [](const timeval& time) { return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0; };
    return {wall.count(), ms(usage.ru_utime) + ms(usage.ru_stime), WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// Start-up as a user sees it: a plain Qt program, linked to nothing of ours,
// started with -style vespira (the first built-in skin) and with -style
// fusion, from its start to its exit right after the first paint of the
// 40-widget window. The two alternate, each going first every other time, so
// a busy machine weighs on both alike. Qt's own fixed start-up costs are in
// both figures, which makes the ratio milder than the in-process one.
void PeerProgramStartUp(benchmark::State& state)
{
    ScratchConfig config;
    std::vector<std::string> environment = PeerEnvironment();
    TPeerRun fusion, vespira;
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
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["fusion_wall_ms"] = benchmark::Counter(fusion.WallMs, perRun);
    state.counters["vespira_wall_ms"] = benchmark::Counter(vespira.WallMs, perRun);
    state.counters["fusion_cpu_ms"] = benchmark::Counter(fusion.CpuMs, perRun);
    state.counters["vespira_cpu_ms"] = benchmark::Counter(vespira.CpuMs, perRun);
    state.counters["wall_ratio"] = fusion.WallMs > 0 ? vespira.WallMs / fusion.WallMs : 0;
    state.counters["cpu_ratio"] = fusion.CpuMs > 0 ? vespira.CpuMs / fusion.CpuMs : 0;
}

} // namespace

BENCHMARK(FusionStartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(VespiraStartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(VespiraSessionStart)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveSwitchRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveSwitchInAnotherProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(PeerProgramStartUp)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
