// The preview link as a person sees it, with the real preview program as a
// second process: from the editor's publish (the skin's files rewritten, the
// registry values written, the reload request posted) to the program having
// repainted its whole window in the new look; and the program's start-up to
// its first paint. Beside them, the peers in this process: the same window's
// reload + repaint and start-up without the process hop, and the editor's own
// start-up to its first paint.

#include "BenchSupport.h"
#include "controls/Setup.h"
#include "dialogs/PreviewLink.h"
#include "editor/MainForm.h"
#include "platform/TRegistry.h"
#include "platform/WindowPost.h"
#include "showcase/TShowcaseForm.h"
#include "skinfiles/sSkinSources.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

const QString skinName = QStringLiteral("Vespira Light");

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A program folder of its own (settings, registry, sockets) holding a copy of
// the light sample skin, published as the editor publishes it.
struct Workspace
{
    Workspace()
    {
        InstallSkinBroadcast();
        const QString config = root.filePath(QStringLiteral("config"));
        const QString sockets = root.filePath(QStringLiteral("sockets"));
        QDir(root.path()).mkpath(QStringLiteral("program/Skins/") + skinName);
        QDir().mkpath(config);
        QDir().mkpath(sockets);
        qputenv("VESPIRA_PROGRAM_DIR", QFile::encodeName(root.filePath(QStringLiteral("program/"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sockets));
        TRegistry::SetFileName(config + QStringLiteral("/vespira/registry.ini"));
        const QDir shipped(QString::fromStdString(SkinsFolder()) + skinName);
        for (const QString& file : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(file), SkinFolder() + u'/' + file);
        options = ReadAll(SkinFolder() + QStringLiteral("/Options.dat"));
        (void)TRegistry::WriteStrings(PreviewRegistryKey, {{QStringLiteral("SourcesPath"), SkinsPath()},
                                                           {QStringLiteral("SkinName"), skinName}});
    }

    // The folder the build puts the sample skins in, beside the programs.
    static std::string SkinsFolder()
    {
        static const std::string folder = ProgramFolder() + "Skins/"; // read before the override
        return folder;
    }
    QString SkinsPath() const { return root.filePath(QStringLiteral("program/Skins")); }
    QString SkinFolder() const { return SkinsPath() + u'/' + skinName; }

    // An edit of the BUTTON colour, written as the editor's publish writes the
    // skin; then, when asked, the reload request to the preview program.
    void PublishEdit(int serial, bool request = true) const
    {
        QByteArray edited = options;
        const qsizetype section = edited.indexOf("[BUTTON]");
        const qsizetype key = edited.indexOf("\nCOLOR=", section);
        const qsizetype end = edited.indexOf('\r', key);
        if (section >= 0 && key >= 0 && end > key)
            edited.replace(key + 7, end - key - 7, QByteArray::number(0x204060 + serial % 64));
        WriteAll(SkinFolder() + QStringLiteral("/Options.dat"), edited);
        (void)TRegistry::WriteStrings(PreviewRegistryKey, {{QStringLiteral("SourcesPath"), SkinsPath()},
                                                           {QStringLiteral("SkinName"), skinName}});
        if (request)
            (void)PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewReloadRequest, 0);
    }

    QTemporaryDir root;
    QByteArray options;
};

Workspace& Shared()
{
    (void)Workspace::SkinsFolder();
    static Workspace workspace;
    return workspace;
}

// The preview program started as the editor starts it, watched through its state file.
class ShowcaseProcess
{
public:
    explicit ShowcaseProcess(const Workspace& workspace) : stateFile_(workspace.root.filePath(QStringLiteral("state")))
    {
        QFile::remove(stateFile_);
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/VespiraShowcase"),
                       {QStringLiteral("/edit"), QStringLiteral("--state"), stateFile_});
    }
    ~ShowcaseProcess()
    {
        (void)PostWindowMessage(PreviewCaption(), PreviewMessage, PreviewCloseRequest, 0);
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
    }

    // Waits until the program has shown count skins; false after 10 s.
    bool WaitForShown(int count) const
    {
        const QByteArray wanted = "shown=" + QByteArray::number(count) + "\n";
        QElapsedTimer timer;
        timer.start();
        while (!ReadAll(stateFile_).endsWith(wanted)) {
            if (timer.elapsed() > 10000)
                return false;
            QThread::usleep(200);
        }
        return true;
    }

private:
    QString stateFile_;
    QProcess process_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration is one published edit; the median of the edits is reported
// as "median_ms" beside the mean.
void PublishToShowcaseRepaint(benchmark::State& state)
{
    Workspace& workspace = Shared();
    ShowcaseProcess showcase(workspace);
    if (!showcase.WaitForShown(1)) {
        state.SkipWithError("the preview program did not start");
        return;
    }
    int shown = 1;
    std::vector<double> times;
    std::vector<double> publishing; // the editor's part: files, registry, request
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        workspace.PublishEdit(shown);
        publishing.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (!showcase.WaitForShown(++shown)) {
            state.SkipWithError("the preview program did not repaint");
            return;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = Median(times) * 1e3;
    state.counters["publish_median_ms"] = Median(publishing) * 1e3;
}

void ShowcaseProcessStartUp(benchmark::State& state)
{
    Workspace& workspace = Shared();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        ShowcaseProcess showcase(workspace);
        if (!showcase.WaitForShown(1)) {
            state.SkipWithError("the preview program did not start");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9); // closing it is not part of the start
    }
}

// Peer: the same edit written, reloaded and repainted in this process: no
// request, no second process.
void InProcessReloadAndRepaint(benchmark::State& state)
{
    Workspace& workspace = Shared();
    TShowcaseForm form(true);
    form.show();
    QApplication::processEvents();
    int serial = 0;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        workspace.PublishEdit(++serial, false);
        form.ReloadSkin();
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = Median(times) * 1e3;
}

// Peer: the showcase window's start-up to its first paint in this process.
void InProcessShowcaseStartUp(benchmark::State& state)
{
    Shared();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TShowcaseForm form(true);
        form.show();
        form.repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QApplication::processEvents();
    }
}

// The editor's main window in its own skin, from construction to its first paint.
void EditorStartUp(benchmark::State& state)
{
    Workspace& workspace = Shared();
    WriteAll(workspace.root.filePath(QStringLiteral("program/VespiraStudio.ini")),
             "[Options]\r\nSkinsPath=" + QFile::encodeName(workspace.SkinsPath()) + "\r\n");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TMainForm editor;
        editor.show();
        editor.repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QApplication::processEvents();
        editor.close();
    }
}

} // namespace

BENCHMARK(PublishToShowcaseRepaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(InProcessReloadAndRepaint)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ShowcaseProcessStartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(InProcessShowcaseStartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EditorStartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
