/*
 * Finds the widgets of a form whose class the skin manager lists as third party, gives each an
 * adapter chosen by its category, and recolours plain labels while keeping what it changed.
 * WalkControls descends the form's widget tree, sending listed controls to AddControl and labels
 * to SkinLabel. AddControl keeps one TovAdapterItem per widget, holding its own common data and
 * the adapter that Hook creates. RemoveDead and Clear free items, and Clear also restores the
 * labels. When the form is destroyed, AbandonAll makes each adapter let go and forgets the labels.
 */
#include "controls/adapters/ovCtrlAdapter.h"

#include "controls/core/SkinCommands.h"
#include "controls/core/ControlKinds.h"
#include "controls/adapters/ovEditWnd.h"
#include "controls/adapters/ovButtonWnd.h"
#include "controls/adapters/ovCheckBoxWnd.h"
#include "controls/adapters/ovGroupBoxWnd.h"
#include "controls/adapters/ovPanelWnd.h"
#include "controls/adapters/ovScrollBarWnd.h"
#include "controls/adapters/ovSizerWnd.h"
#include "controls/adapters/ovSliderWnd.h"
#include "controls/adapters/ovStatusBarWnd.h"
#include "controls/adapters/ovTabWnd.h"
#include "controls/adapters/ovToolBarWnd.h"
#include "controls/adapters/ovThirdParty.h"
#include "graphics/sGraphUtils.h"
#include "render/sSkinText.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QScrollBar>
#include <QSlider>
#include <QLabel>
#include <QMdiArea>
#include <QSizeGrip>

#include <algorithm>

namespace {

// A walk is running somewhere: walks do not nest through skin messages.
bool walking = false;

// Adapted non-containers keep their inner widgets (a spin box's edit, a
// combo box's edit) out of further adoption.
bool IsContainerCategory(int category)
{
    return category == tpGroupBox || category == tpPanel || category == tpPageControl || category == tpToolBar
        || category == tpStatusBar;
}

// A scroll bar of its own, not one that a scroll area shows for itself
// (those are skinned through the area's adapter).
bool IsStandAloneBar(const QScrollBar& bar)
{
    const QWidget* container = bar.parentWidget();
    // A bar whose parent sits inside a scroll area is taken as that area's own bar.
    return !(container && qobject_cast<const QAbstractScrollArea*>(container->parentWidget()));
}

int TagOf(const QWidget* control)
{
    const QVariant tag = control->property("Tag");
    // A widget without the property counts as tag 0.
    return tag.isValid() ? tag.toInt() : 0;
}

// The adapter of a category, and whether the common data takes the section first.
TovAdapterPtr<TovMainWnd> AdapterForCategory(int category, QWidget* control, TsSkinManager* manager,
                                             TsCommonData& data)
{
    // The first parameter only carries the adapter type; callers pass a null pointer of it. When
    // setsSection is false the common data keeps the section AddControl gave it.
    auto make = [&](auto* tag, const char* section, bool setsSection) -> TovAdapterPtr<TovMainWnd> {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (setsSection)
            data.SetSkinSection(section);
        return TovMainWnd::Create<T>(control, false, section, manager, &data);
    };
    // Roles that Qt gives one widget class whatever the list says.
    if (qobject_cast<QMdiArea*>(control))
        return make(static_cast<TovMDIWnd*>(nullptr), "CHECKBOX", true);
    if (qobject_cast<QSizeGrip*>(control))
        return make(static_cast<TovSizerWnd*>(nullptr), "CHECKBOX", true);
    if (qobject_cast<QAbstractSpinBox*>(control))
        return make(static_cast<TovSpinWnd*>(nullptr), "EDIT", false);
    if (qobject_cast<QSlider*>(control))
        return make(static_cast<TovSliderWnd*>(nullptr), "TRACKBAR", true);
    // Scroll bars that belong to a scroll area get no adapter here, whatever their category.
    if (auto* bar = qobject_cast<QScrollBar*>(control))
        return IsStandAloneBar(*bar) ? make(static_cast<TovScrollBarWnd*>(nullptr), "EDIT", false) : nullptr;
    // The remaining widgets go by their category from the lists; categories not named get no
    // adapter.
    switch (category) {
    case tpEdit: return make(static_cast<TovEditWnd*>(nullptr), "EDIT", false);
    case tpButton: return make(static_cast<TovBtnWnd*>(nullptr), "BUTTON", true);
    case tpBitBtn: return make(static_cast<TovBitBtnWnd*>(nullptr), "BUTTON", true);
    case tpCheckBox: return make(static_cast<TovCheckBoxWnd*>(nullptr), "CHECKBOX", true);
    case tpComboBox:
    case tpWWEdit: return make(static_cast<TovComboBoxWnd*>(nullptr), "EDIT", false);
    case tpGrid:
    case tpGridEh:
    case tpListView: return make(static_cast<TovEditWnd*>(nullptr), "EDIT", false);
    case tpGroupBox: return make(static_cast<TovGroupBoxWnd*>(nullptr), "GROUPBOX", true);
    case tpPanel: return make(static_cast<TovPanelWnd*>(nullptr), "PANEL", true);
    case tpTreeView:
    case tpVirtualTree: return make(static_cast<TovTreeViewWnd*>(nullptr), "EDIT", false);
    case tpPageControl: return make(static_cast<TovPageControlWnd*>(nullptr), "PAGECONTROL", true);
    case tpTabControl: return make(static_cast<TovTabControlWnd*>(nullptr), "PAGECONTROL", true);
    case tpToolBar: return make(static_cast<TovToolBarVCLWnd*>(nullptr), "TOOLBAR", true);
    case tpStatusBar: return make(static_cast<TovStatusBarWnd*>(nullptr), "STATUSBAR", true);
    default: return nullptr;
    }
}

} // namespace

void TovAdapterItem::Hook(QWidget* control, TsSkinManager* manager)
{
    // A control that has a parent and already answers as skinned is passed by.
    if (!control || (control->parentWidget() && AnswersSkinned(control)))
        return;
    // Without a manager the category is -1, so only MDI areas and size grips can still be adapted.
    const int category = manager ? ThirdPartyCategoryOf(*manager, *control) : -1;
    if (category < 0 && !qobject_cast<QMdiArea*>(control) && !qobject_cast<QSizeGrip*>(control))
        return;
    // Adapter stays null when no adapter fits; AddControl then drops the item.
    Adapter = AdapterForCategory(category, control, manager, *CommonData);
}

TovCtrlAdapter::TovCtrlAdapter(QWidget* form, TsSkinManager* manager) : form_(form), manager_(manager)
{
    // A form being deleted is half gone while it says so: giving its controls
    // their own look back then (new scroll bars, palettes) would reach into
    // it, so the adapters only let go.
    if (form)
        formGone_ = QObject::connect(form, &QObject::destroyed, form, [this] { AbandonAll(); });
}

TovCtrlAdapter::~TovCtrlAdapter()
{
    // Disconnecting first keeps AbandonAll from running on this object after it is gone; Clear
    // then frees every item.
    QObject::disconnect(formGone_);
    Clear();
}

void TovCtrlAdapter::AbandonAll()
{
    for (TovAdapterItem& item : items_)
        if (item.Adapter)
            item.Adapter->Abandon();
    // Forgetting the labels means Clear later gives them nothing back.
    labels_.clear();
}

TsSkinManager* TovCtrlAdapter::Manager() const
{
    // manager_ is a QPointer, so a manager that has been deleted also falls back to the default
    // one.
    return manager_ ? manager_.data() : TsSkinManager::DefaultManager();
}

bool TovCtrlAdapter::AllowedByHandler(QWidget* control, std::string& section) const
{
    // Adding is allowed unless the handler clears the flag; with no handler every control passes.
    bool canBeAdded = true;
    if (OnSkinItem)
        OnSkinItem(control, canBeAdded, section);
    return canBeAdded;
}

bool TovCtrlAdapter::IsThirdParty(QWidget* control) const
{
    // The NoSkinTag tag overrides every list.
    if (!control || TagOf(control) == NoSkinTag)
        return false;
    const bool label = qobject_cast<QLabel*>(control);
    const TsSkinManager* manager = Manager();
    // The category is a cached look-up, asking the widget an event: unlisted widgets are never asked.
    if (!label && (!manager || ThirdPartyCategoryOf(*manager, *control) < 0))
        return false;
    if (AnswersSkinned(control))
        return false;
    // Labels go through the handler with the section "CHECKBOX"; a section the handler returns is
    // not used here. Listed non-labels are asked later, in AddControl.
    std::string section = "CHECKBOX";
    return !label || AllowedByHandler(control, section);
}

void TovCtrlAdapter::WalkControls(QWidget* container)
{
    TsSkinManager* manager = Manager();
    if (!container)
        container = form_;
    // The walking flag stops a walk from starting while another runs. Nothing is adopted unless
    // the manager's rules include srThirdParty.
    if (walking || !container || !manager || !(manager->SkinningRules() & srThirdParty))
        return;
    walking = true;
    // Items whose adapters have uninstalled are freed before new ones are added.
    RemoveDead();
    // Each child is held through a QPointer, since adopting one widget may delete another.
    for (const QPointer<QWidget>& child : GuardedChildWidgets(container)) {
        if (!child)
            continue;
        if (IsThirdParty(child)) {
            if (auto* label = qobject_cast<QLabel*>(child.data()))
                SkinLabel(label);
            else
                AddControl(child, "EDIT");
        }
        // Checked again: adopting this child may have deleted it.
        if (!child)
            continue;
        const int category = ThirdPartyCategoryOf(*manager, *child);
        // Listed controls keep their inner widgets to themselves; containers,
        // also those adopted by a listed container (the pages of a tab
        // widget), hold controls of their own.
        if (!AdapterOf(child) || category < 0 || IsContainerCategory(category)) {
            // The flag is cleared around the recursive call, which would otherwise return at once,
            // and set again after it.
            walking = false;
            WalkControls(child);
            walking = true;
        }
    }
    walking = false;
}

void TovCtrlAdapter::SkinLabel(QLabel* label)
{
    const TsSkinManager* skin = Manager();
    if (!skin || !skin->SkinData.Active)
        return;
    if (std::none_of(labels_.begin(), labels_.end(), [&](const TSavedLabel& saved) { return saved.Label == label; })) {
        // The label's palette and fill are saved the first time only, so skinning it again still
        // restores its own look; a label without a palette of its own saves a default QPalette.
        TSavedLabel saved{label, {}, {}};
        saved.Palette.Keep(label->testAttribute(Qt::WA_SetPalette) ? label->palette() : QPalette());
        saved.AutoFill.Keep(label->autoFillBackground());
        labels_.push_back(std::move(saved));
    }
    // Without its own fill the label shows the parent's skinned background.
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    const TColor text = ColorToRGB(skin->GlobalFontColor());
    palette.setColor(QPalette::WindowText, ToQColor(text));
    // Disabled as skinned labels show it.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(DisabledTextColor(text, skin->GlobalColor())));
    label->setPalette(palette);
}

void TovCtrlAdapter::AddControl(QWidget* control, const std::string& section)
{
    // Controls without a parent, with the NoSkinTag tag, or answering as skinned are never
    // adopted.
    if (!control || TagOf(control) == NoSkinTag || !control->parentWidget() || AnswersSkinned(control))
        return;
    std::string chosen = section;
    if (!AllowedByHandler(control, chosen))
        return;
    auto found = std::find_if(items_.begin(), items_.end(), [&](const TovAdapterItem& item) {
        return item.Control == control;
    });
    // An item with a live adapter is left as it is; one whose adapter uninstalled is hooked again.
    if (found != items_.end() && found->Adapter && !found->Adapter->Uninstalled)
        return;
    if (found == items_.end()) {
        TovAdapterItem item;
        item.Control = control;
        // Each item owns its common data, marked as an adapted control and tied to the manager
        // passed in, which may be none.
        item.CommonData = std::make_unique<TsCommonData>(control, true);
        item.CommonData->SetControlKind(KindCode(TControlKind::AdaptedControl));
        item.CommonData->SetSkinManager(manager_);
        items_.push_back(std::move(item));
        found = items_.end() - 1;
    }
    // The old adapter is released before the section changes and a new one is hooked.
    found->Adapter.reset();
    found->CommonData->SetSkinSection(chosen);
    found->Hook(control, Manager());
    // With no adapter for the widget the item is removed, so items_ keeps hooked controls only.
    if (!found->Adapter)
        items_.erase(found);
}

void TovCtrlAdapter::RemoveDead()
{
    std::erase_if(items_, [](const TovAdapterItem& item) { return !item.Adapter || item.Adapter->Uninstalled; });
}

void TovCtrlAdapter::Clear()
{
    // A call made while clearing returns at once.
    if (clearing_)
        return;
    clearing_ = true;
    // Popped from the end one by one, so items are freed last first.
    while (!items_.empty())
        items_.pop_back();
    for (TSavedLabel& saved : labels_) {
        // Labels deleted meanwhile are passed by; GiveBack hands the kept value to the setter.
        if (!saved.Label)
            continue;
        saved.Palette.GiveBack([&](const QPalette& palette) { saved.Label->setPalette(palette); });
        saved.AutoFill.GiveBack([&](bool fill) { saved.Label->setAutoFillBackground(fill); });
    }
    labels_.clear();
    clearing_ = false;
}
