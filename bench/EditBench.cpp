// Typing 100 characters into a visible skinned edit and paging through a
// 1,000-item skinned list box (each step repainted through
// QWidget::repaint()), in the built-in light skin on a skinned form, beside
// the same on a plain QLineEdit and QListWidget with Fusion in the same run.

#include "BenchSupport.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/edits/sOrvaListBox.h"
#include "controls/widgets/sPanel.h"
#include "controls/Setup.h"
#include "engine/sBuiltInSkins.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

TsSkinManager& LightSkin()
{
    static TsSkinManager manager;
    static const bool loaded = [] {
        InstallSkinBroadcast();
        manager.BeginLoading();
        manager.SetSkinDirectory("/nonexistent/");
        manager.SetInternalSkins(BuiltInSkins());
        manager.SetSkinName("Vespira Light (internal)");
        manager.AnimEffects.Buttons.Events = 0;
        manager.Loaded();
        return true;
    }();
    (void)loaded;
    return manager;
}

QStyle* Fusion()
{
    static std::unique_ptr<QStyle> style(QStyleFactory::create("Fusion"));
    return style.get();
}

// A shown form (skinned or plain) holding one control of type T.
template <class T>
struct Scene
{
    explicit Scene(bool skinned, QSize size)
    {
        LightSkin();
        form.SkinData.SetSkinSection(skinned ? "FORM" : "NO SUCH SECTION");
        control = new T(&form);
        if (!skinned)
            control->setStyle(Fusion());
        form.resize(size.width() + 20, size.height() + 20);
        control->setGeometry(10, 10, size.width(), size.height());
        form.show();
        QApplication::processEvents();
        control->repaint();
    }

    TsPanel form;
    T* control = nullptr;
};

template <class Edit>
void Typing(benchmark::State& state, bool skinned)
{
    Scene<Edit> scene(skinned, QSize(300, 22));
    for (auto _ : state) {
        scene.control->clear();
        for (int i = 0; i < 100; ++i) {
            const QString letter(QChar('a' + i % 26));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + i % 26, Qt::NoModifier, letter);
            QApplication::sendEvent(scene.control, &press);
            scene.control->repaint();
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

void SkinnedEditTyping(benchmark::State& state)
{
    Typing<TsEdit>(state, true);
}

void FusionEditTyping(benchmark::State& state)
{
    Typing<QLineEdit>(state, false);
}

// One page down per step through all 1,000 items, then back to the top.
template <class List>
void Paging(benchmark::State& state, bool skinned)
{
    Scene<List> scene(skinned, QSize(160, 300));
    for (int i = 0; i < 1000; ++i)
        scene.control->addItem(QStringLiteral("Item %1").arg(i));
    std::int64_t pages = 0;
    for (auto _ : state) {
        scene.control->setCurrentRow(0);
        while (scene.control->currentRow() < 999) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(scene.control, &press);
            scene.control->viewport()->repaint();
            ++pages;
        }
    }
    state.SetItemsProcessed(pages);
}

void SkinnedListPaging(benchmark::State& state)
{
    Paging<TsListBox>(state, true);
}

void FusionListPaging(benchmark::State& state)
{
    Paging<QListWidget>(state, false);
}

} // namespace

BENCHMARK(SkinnedEditTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionEditTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedListPaging)->Unit(benchmark::kMillisecond);
BENCHMARK(FusionListPaging)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
