/*
 * Chooses and creates adapters for the child widgets of standard dialogs and walks the dialog's
 * widget tree to adopt them. AdapterForDialogChild tests a child against a fixed order of Qt
 * classes, so a subclass matches the first base it derives from; labels, buttons and item views go
 * through helpers that pick a finer adapter. AdoptDialogChildren recurses into children that hold
 * controls of their own, gathers every adapter it makes into one list and reports a refused dialog
 * through its result. The label adapters set the skin's text colours, and the transparent panel
 * fills its cache from the parent's background.
 */
#include "controls/adapters/ovDialogChildren.h"

#include "controls/core/SkinCommands.h"
#include "controls/adapters/ovEditWnd.h"
#include "controls/adapters/ovButtonWnd.h"
#include "controls/adapters/ovCheckBoxWnd.h"
#include "controls/adapters/ovGaugeWnd.h"
#include "controls/adapters/ovGroupBoxWnd.h"
#include "controls/adapters/ovSizerWnd.h"
#include "controls/adapters/ovTabWnd.h"
#include "render/sControlPaint.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// The tab widget size that the system's own property sheets are built with.
constexpr QSize RefusedTabWidgetSize{470, 349};

template <class T>
TovAdapterPtr<TovMainWnd> MakeAdapter(QWidget* child, const char* section, TsSkinManager* manager)
{
    // Dialog children are made with no common data passed in.
    return TovMainWnd::Create<T>(child, false, section, manager, nullptr);
}

// Labels that take the focus or wear a frame of their own draw themselves.
bool IsPlainLabel(const QLabel& label)
{
    return !(label.focusPolicy() & Qt::TabFocus) && label.frameShape() == QFrame::NoFrame;
}

TovAdapterPtr<TovMainWnd> LabelAdapter(QLabel* label, TsSkinManager* manager)
{
    if (!IsPlainLabel(*label))
        return nullptr;
    // A picture wins over text; text with an anchor tag gets the link adapter, any other label the
    // static one.
    if (!label->pixmap().isNull())
        return MakeAdapter<TovIconWnd>(label, "CHECKBOX", manager);
    // Case-insensitive, so "<A " matches too.
    if (label->text().contains(QLatin1String("<a "), Qt::CaseInsensitive))
        return MakeAdapter<TovLinkWnd>(label, "CHECKBOX", manager);
    return MakeAdapter<TovStaticWnd>(label, "CHECKBOX", manager);
}

TovAdapterPtr<TovMainWnd> ButtonAdapter(QAbstractButton* button, TsSkinManager* manager)
{
    // Check boxes and radio buttons are tested before the icon, so one with an icon still gets the
    // check-box adapter.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
        return MakeAdapter<TovCheckBoxWnd>(button, "CHECKBOX", manager);
    // Tool buttons (a file dialog's back, up and view buttons) often show
    // nothing but their icon.
    if (!button->icon().isNull() || qobject_cast<QToolButton*>(button))
        return MakeAdapter<TovBitBtnWnd>(button, "BUTTON", manager);
    return MakeAdapter<TovBtnWnd>(button, "BUTTON", manager);
}

TovAdapterPtr<TovMainWnd> ViewAdapter(QWidget* view, TsSkinManager* manager)
{
    // Tree views get their own adapter; other item views (lists, tables) get the edit one.
    if (qobject_cast<QTreeView*>(view))
        return MakeAdapter<TovTreeViewWnd>(view, "EDIT", manager);
    return MakeAdapter<TovEditWnd>(view, "EDIT", manager);
}

bool IsExactly(const QWidget& widget, const QMetaObject& meta)
{
    // Compares meta-objects exactly, so a subclass of QWidget or QFrame does not match.
    return widget.metaObject() == &meta;
}

// Containers whose children are adopted too; other adapted widgets keep
// their inner widgets (an edit's viewport, a combo box's list) to themselves.
bool HoldsDialogControls(QWidget* widget)
{
    TovMainWnd* adapter = AdapterOf(widget);
    // A widget without an adapter is walked too, so plain widgets in between do not hide their
    // children.
    return !adapter || dynamic_cast<TovTransPanelWnd*>(adapter) || dynamic_cast<TovDlgPanelWnd*>(adapter)
        || dynamic_cast<TovGroupBoxWnd*>(adapter) || dynamic_cast<TovPageWnd*>(adapter)
        || dynamic_cast<TovPageControlWnd*>(adapter);
}

} // namespace

// ---- labels

void TovStaticWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    if (const TsSkinManager* skin = CommonData->ActiveManager())
        SetWindowColor(QPalette::WindowText, skin->GlobalFontColor());
}

void TovLinkWnd::ApplySkinLook()
{
    TovStaticWnd::ApplySkinLook();
    if (const TsSkinManager* skin = CommonData->ActiveManager())
        SetWindowColor(QPalette::Link, skin->GlobalFontColor());
}

// ---- containers

bool TovDlgPanelWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, false);
}

void TovTransPanelWnd::PaintCache()
{
    // Repaints only when the background is marked dirty and the widget still exists.
    if (!CommonData->BackgroundDirty() || !Window())
        return;
    TBitmap& cache = PrepareAdapterCache();
    // The parent's background at this widget's offset becomes the whole cache.
    FillFromParentBackground(cache, ParentBackgroundOf(Window()), TPoint{OffsetInParent.x(), OffsetInParent.y()});
    CommonData->CachePainted();
}

bool TovTransPanelWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, false);
}

const char* ToolBarSectionOf(const QWidget& toolBar)
{
    auto* bar = qobject_cast<const QToolBar*>(&toolBar);
    return bar && bar->isMovable() ? "BAR" : "CHECKBOX";
}

// ---- the table

TovAdapterPtr<TovMainWnd> AdapterForDialogChild(QWidget* child, TsSkinManager* manager, bool& refused)
{
    // The first matching test decides, so the generic containers come last.
    if (auto* label = qobject_cast<QLabel*>(child))
        return LabelAdapter(label, manager);
    if (qobject_cast<QGroupBox*>(child))
        return MakeAdapter<TovGroupBoxWnd>(child, "GROUPBOX", manager);
    if (auto* button = qobject_cast<QAbstractButton*>(child))
        return ButtonAdapter(button, manager);
    if (qobject_cast<QComboBox*>(child))
        return MakeAdapter<TovComboBoxWnd>(child, "COMBOBOX", manager);
    if (qobject_cast<QAbstractSpinBox*>(child))
        return MakeAdapter<TovSpinWnd>(child, "EDIT", manager);
    if (qobject_cast<QSizeGrip*>(child))
        return MakeAdapter<TovSizerWnd>(child, "CHECKBOX", manager);
    if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
        // Once set, refused stays true; a tab widget of that size is still adapted.
        refused = refused || tabs->size() == RefusedTabWidgetSize;
        return MakeAdapter<TovPageControlWnd>(child, "PAGECONTROL", manager);
    }
    if (qobject_cast<QTabBar*>(child))
        return MakeAdapter<TovTabControlWnd>(child, "PAGECONTROL", manager);
    if (qobject_cast<QAbstractItemView*>(child))
        return ViewAdapter(child, manager);
    if (qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child))
        return MakeAdapter<TovEditWnd>(child, "EDIT", manager);
    if (qobject_cast<QProgressBar*>(child))
        return MakeAdapter<TovGaugeWnd>(child, "GAUGE", manager);
    if (qobject_cast<QToolBar*>(child))
        return MakeAdapter<TovToolBarWnd>(child, ToolBarSectionOf(*child), manager);
    // Dialogs, button boxes and bare QWidget containers pass only the parent's background through.
    if (qobject_cast<QDialog*>(child) || qobject_cast<QDialogButtonBox*>(child) || IsExactly(*child, QWidget::staticMetaObject))
        return MakeAdapter<TovTransPanelWnd>(child, "CHECKBOX", manager);
    if (IsExactly(*child, QFrame::staticMetaObject))
        return MakeAdapter<TovDlgPanelWnd>(child, static_cast<QFrame*>(child)->frameShape() == QFrame::NoFrame
                                                      ? "CHECKBOX" : "GROUPBOX", manager);
    return nullptr;
}

bool AdoptDialogChildren(QWidget* dialog, TsSkinManager* manager, std::vector<TovAdapterPtr<TovMainWnd>>& adapters)
{
    bool refused = false;
    for (const QPointer<QWidget>& child : GuardedChildWidgets(dialog)) {
        // Adapting a widget may let others go (a combo box's inner edit).
        if (!child)
            continue;
        // Children that already answer as skinned get no adapter but are still walked below.
        if (!AnswersSkinned(child)) {
            if (TovAdapterPtr<TovMainWnd> adapter = AdapterForDialogChild(child, manager, refused)) {
                adapter->InDialog = true;
                adapters.push_back(std::move(adapter));
            }
        }
        // Checked again because adapting may have deleted this child. A refusal anywhere below
        // makes the whole walk return false, while the adapters already made stay in the list.
        if (child && HoldsDialogControls(child) && !AdoptDialogChildren(child, manager, adapters))
            refused = true;
    }
    return !refused;
}
