// Qt Designer's start-up, from its start to settled (its event loop idle with
// a window on screen, its New Form dialog switched off), counted in
// instructions by callgrind on the offscreen platform: with -style vespira
// (the built plugin) beside -style fusion.
// Instruction counts do not depend on the machine's load, so one run of each
// is enough. Skipped, with a message, when valgrind or Designer is missing.

#include "BenchSupport.h"
#include "PeerProcess.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// The instructions callgrind counted, from its log; 0 when it counted none.
double CollectedInstructions(const QString& logFile)
{
    QFile log(logFile);
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Collected : (\\d+)")).match(QString::fromUtf8(log.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

// Designer opens its New Form dialog from a timer after its start. Whether
// that timer fires before the event loop first idles depends on the wall
// time the start took, so on the machine's load, and under callgrind it
// decided the count either way (about 50 M instructions). Switched off in
// Designer's settings, the start is the same in every run.
void WriteDesignerSettings(const QTemporaryDir& scratch)
{
    QDir(scratch.path()).mkpath(QStringLiteral("QtProject"));
    QFile settings(scratch.filePath(QStringLiteral("QtProject/Designer.conf")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[newFormDialog]\nShowOnStartup=false\n");
}

// Designer started in style under callgrind, ended once settled; its
// instructions, or 0 when it did not start and settle.
double DesignerInstructions(const std::string& valgrind, const std::string& designer, const char* style)
{
    QTemporaryDir scratch;
    WriteDesignerSettings(scratch);
    const std::string log = QFile::encodeName(scratch.filePath(QStringLiteral("callgrind.log"))).toStdString();
    const std::vector<std::string> environment = EnvironmentWith(
        {"QT_QPA_PLATFORM=offscreen", "QT_PLUGIN_PATH=" VESPIRA_PLUGIN_DIR, "LD_PRELOAD=" EXIT_WHEN_SETTLED_PATH,
         "QT_LOGGING_RULES=*.warning=false", "XDG_CONFIG_HOME=" + QFile::encodeName(scratch.path()).toStdString()});
    const TPeerRun run = RunPeer({valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null", "--log-file=" + log,
                                  designer, "-style", style},
                                 environment);
    return run.Succeeded ? CollectedInstructions(QFile::decodeName(log.c_str())) : 0;
}

void DesignerStartUpInstructions(benchmark::State& state)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    const QString designer = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/designer");
    if (valgrind.isEmpty() || !QFile::exists(designer)) {
        state.SkipWithError(valgrind.isEmpty() ? "valgrind is not installed" : "Qt Designer is not installed");
        return;
    }
    qunsetenv("VESPIRA_SKIN"); // the user's skin never counts
    double vespira = 0, fusion = 0;
    for (auto _ : state) {
        vespira = DesignerInstructions(QFile::encodeName(valgrind).toStdString(),
                                       QFile::encodeName(designer).toStdString(), "vespira");
        fusion = DesignerInstructions(QFile::encodeName(valgrind).toStdString(),
                                      QFile::encodeName(designer).toStdString(), "fusion");
    }
    if (vespira == 0 || fusion == 0) {
        state.SkipWithError("Qt Designer did not start and settle under callgrind");
        return;
    }
    state.counters["vespira_M"] = vespira / 1e6;
    state.counters["fusion_M"] = fusion / 1e6;
    state.counters["ratio"] = vespira / fusion;
}

} // namespace

BENCHMARK(DesignerStartUpInstructions)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
