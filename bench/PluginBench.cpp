#include "BenchSupport.h"

#include "engine/StyleSettings.h"
#include "plugin/TStyleSession.h"
#include "plugin/TVespiraStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// A window of 40 ordinary widgets, as a form of a plain Qt program has them.
std::unique_ptr<QWidget> FortyWidgetWindow()
{
    auto window = std::make_unique<QWidget>();
    auto* grid = new QGridLayout(window.get());
    for (int i = 0; i < 40; ++i) {
        QWidget* widget = nullptr;
        switch (i % 10) {
        case 0: widget = new QPushButton(QStringLiteral("Button %1").arg(i)); break;
        case 1: widget = new QCheckBox(QStringLiteral("Check %1").arg(i)); break;
        case 2: widget = new QLineEdit(QStringLiteral("Edit %1").arg(i)); break;
        case 3: {
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
            widget = combo;
            break;
        }
        case 4: widget = new QSpinBox; break;
        case 5: {
            auto* list = new QListWidget;
            for (int item = 0; item < 20; ++item)
                list->addItem(QStringLiteral("Item %1").arg(item));
            widget = list;
            break;
        }
        case 6: {
            auto* tree = new QTreeWidget;
            for (int item = 0; item < 10; ++item)
                new QTreeWidgetItem(tree, {QStringLiteral("Node %1").arg(item)});
            widget = tree;
            break;
        }
        case 7: widget = new QTableWidget(5, 3); break;
        case 8: {
            auto* tabs = new QTabWidget;
            tabs->addTab(new QWidget, QStringLiteral("First"));
            tabs->addTab(new QWidget, QStringLiteral("Second"));
            widget = tabs;
            break;
        }
        default: {
            auto* group = new QGroupBox(QStringLiteral("Group %1").arg(i));
            (new QVBoxLayout(group))->addWidget(new QRadioButton(QStringLiteral("Radio")));
            widget = group;
            break;
        }
        }
        grid->addWidget(widget, i / 5, i % 5);
    }
    window->resize(900, 700);
    return window;
}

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

} // namespace

BENCHMARK(FusionStartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(VespiraStartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(VespiraSessionStart)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveSwitchRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
