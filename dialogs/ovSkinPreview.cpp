/*
 * Builds a sample form whose controls all wear the skin of the widget's own PreviewManager: an
 * edit with a bound label, a group box of two check boxes on a lowered panel, two buttons on a
 * panel and a status bar. The manager starts inactive with window animations off, and ShowSkin and
 * HideSkin switch it on with a skin name or off again, so the sample restyles without touching the
 * skin the program wears.
 */
#include "dialogs/ovSkinPreview.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/sCheckBox.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/sGroupBox.h"
#include "controls/widgets/sPanel.h"
#include "controls/widgets/sStatusBar.h"
#include "skinfiles/sStoreUtils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The size the sample form opens at.
constexpr int previewWidth = 308;
constexpr int previewHeight = 196;

// Ties the control to the manager and the skin section it is drawn from, and returns it so it can
// be built inline.
template <typename Control>
Control* Wearing(Control* control, TsSkinManager& manager, const char* section)
{
    control->SkinData.SetSkinManager(&manager);
    control->SkinData.SetSkinSection(section);
    return control;
}

// Clears the Active flag of the four window animations the manager keeps.
void SwitchAnimationsOff(TovAnimEffects& effects)
{
    for (TovWindowAnimation* animation : {&effects.DialogShow, &effects.FormShow, &effects.PageChange, &effects.SkinChanging})
        animation->Active = false;
}

} // namespace

TFormSkinPreview::TFormSkinPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormSkinPreview"));
    setWindowTitle(QStringLiteral("Skin preview"));
    // The manager is set up between BeginLoading and Loaded; the select window replaces this
    // folder before listing skins.
    PreviewManager.BeginLoading();
    PreviewManager.SetActive(false);
    PreviewManager.SetSkinDirectory("c:\\Skins");
    SwitchAnimationsOff(PreviewManager.AnimEffects);
    PreviewManager.Loaded();

    // The frame of the preview: a panel in the form's section.
    auto* form = Wearing(new TsPanel, PreviewManager, "FORM");
    form->setObjectName(QStringLiteral("PreviewForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(form);

    Edit = Wearing(new TsEdit, PreviewManager, "EDIT");
    Edit->setText(QStringLiteral("Text"));
    // The bound label is given its caption and switched on; the spacing in the edit row leaves
    // room for it.
    Edit->BoundLabel.SetCaption(QStringLiteral("Label"));
    Edit->BoundLabel.SetActive(true);

    auto* lowered = Wearing(new TsPanel, PreviewManager, "PANEL_LOW");
    auto* group = Wearing(new TsGroupBox(QStringLiteral("GroupBox")), PreviewManager, "GROUPBOX");
    CheckBox1 = Wearing(new TsCheckBox(QStringLiteral("CheckBox 1")), PreviewManager, "CHECKBOX");
    CheckBox2 = Wearing(new TsCheckBox(QStringLiteral("CheckBox 2")), PreviewManager, "CHECKBOX");
    auto* checks = new QVBoxLayout(group);
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    (new QVBoxLayout(lowered))->addWidget(group);

    auto* buttonPanel = Wearing(new TsPanel, PreviewManager, "PANEL");
    auto* buttons = new QVBoxLayout(buttonPanel);
    // Two identical skinned buttons that differ only in caption.
    for (const char* caption : {"Button 1", "Button 2"})
        buttons->addWidget(Wearing(new TsButton(QString::fromLatin1(caption)), PreviewManager, "BUTTON"));
    buttons->addStretch(1);

    auto* status = Wearing(new TsStatusBar, PreviewManager, "STATUSBAR");
    status->setSizeGripEnabled(false);

    auto* rows = new QVBoxLayout(form);
    auto* editRow = new QHBoxLayout;
    editRow->addSpacing(40); // room for the bound label at the edit's left
    editRow->addWidget(Edit);
    rows->addLayout(editRow);
    auto* panels = new QHBoxLayout;
    panels->addWidget(lowered, 3);
    panels->addWidget(buttonPanel, 2);
    rows->addLayout(panels, 1);
    rows->addWidget(status);
    // The status bar fills the last row and the two panels share the row above it 3 to 2.
    resize(previewWidth, previewHeight);
}

// PreviewManager is a member, destroyed after this body but before the QWidget base deletes its
// children, so the direct children, and with them every sample control, are deleted here first.
TFormSkinPreview::~TFormSkinPreview()
{
    // The controls go before their manager does.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

bool TFormSkinPreview::ShowSkin(const std::string& name)
{
    // Starting from no skin, a skin that does not load leaves none behind
    // rather than the one clicked before.
    HideSkin();
    // The name is looked up in the manager's current folder, which the select window sets.
    PreviewManager.SetSkinName(name);
    // Only skin load and conversion errors are caught here; any other exception passes on to the
    // caller.
    try {
        PreviewManager.SetActive(true);
    } catch (const ESkinLoadError&) {
        HideSkin();
    } catch (const EConvertError&) {
        HideSkin();
    }
    // A skin counts as shown only when the manager is active and holds at least one section; in
    // every other case the controls are left unskinned and the result is false.
    const bool shown = PreviewManager.Active() && !PreviewManager.SectionArray.empty();
    if (!shown)
        HideSkin();
    return shown;
}

void TFormSkinPreview::HideSkin() { PreviewManager.SetActive(false); }
