/*
 * Paints and colours the edit family. PaintEditCache builds the cached image of frame bands and
 * text area that TsEditControl shows beneath the Qt widget's own drawing. TakeStateColors copies
 * the state's colours into the palette so that Qt's text matches that image. WearSkinnedStyle
 * swaps in the shared adapter style while the control is skinned and restores the control's own
 * style afterwards, keeping the saved style in a dynamic property between the two calls.
 */
#include "controls/widgets/edits/sEdit.h"

#include "controls/core/ControlKinds.h"
#include "controls/adapters/ovAdapterStyle.h"
#include "graphics/sGraphUtils.h"
#include "render/sSkinText.h"

#include <QApplication>
#include <QPalette>

namespace {


// The style a control had before it wore the shared one.
const char* const SavedStyleProperty = "vespiraSavedStyle";

// The section's colours of the state; without a section the control's own
// colour behind black text.
TsEditColors StateColors(const TsCommonData& skin, int state)
{
    const TsGeneralData* section = skin.Section();
    return section ? EditColorsOf(*section, state) : TsEditColors{skin.OwnerColor(), clBlack};
}

} // namespace

void PaintEditCache(TBitmap& cache, TsCommonData& skin, const QWidget* control, int state, int bandWidth,
                    TsDisabledKind disabledKind)
{
    const TRect whole{0, 0, cache.Width(), cache.Height()};
    // The whole item is painted first and the text area filled over it afterwards, so only the
    // frame bands keep the section's look.
    PaintControlItem(skin, ParentBackgroundOf(control), true, true, cache, PositionInParent(control), whole, state);
    const TRect client{bandWidth, bandWidth, whole.Right - bandWidth, whole.Bottom - bandWidth};
    // A control too small for its bands gets no fill; for example, a height of 4 with bandWidth 2
    // leaves a client height of 0.
    if (client.Width() > 0 && client.Height() > 0)
        FillRectColor(cache, client, skin.CustomColor ? skin.OwnerColor() : StateColors(skin, state).Base);
    if (!control->isEnabled())
        PaintDisabledLook(cache, disabledKind, control);
}

bool TakeStateColors(QWidget* control, const TsCommonData& skin, int state)
{
    QPalette palette = control->palette();
    const TsSkinManager* manager = skin.ActiveManager();
    const bool skinned = skin.IsSkinned() && manager;
    const QPalette standard = QApplication::palette(control);
    const TsEditColors colors = StateColors(skin, state);
    if (!skin.CustomColor)
        palette.setColor(QPalette::Base, skinned ? ToQColor(colors.Base) : standard.color(QPalette::Base));
    if (!skin.CustomFont()) {
        const TColor font = ColorToRGB(colors.Text);
        // Tree branch arrows and header texts are drawn in the window text colour.
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
            palette.setColor(role, skinned ? ToQColor(font) : standard.color(role));
        // Disabled text as skinned captions show it.
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         skinned ? ToQColor(DisabledTextColor(font, manager->GlobalColor()))
                                 : standard.color(QPalette::Disabled, QPalette::Text));
    }
    // Comparing first skips setPalette, and the palette change it causes, when nothing differs;
    // the result tells the caller whether anything changed.
    if (palette == control->palette())
        return false;
    control->setPalette(palette);
    return true;
}

void WearSkinnedStyle(QWidget* control, bool skinned)
{
    // Returning when the control already wears what is asked keeps a second call from overwriting
    // the saved style with the shared one.
    const bool wearing = control->style() == SharedAdapterStyle();
    if (skinned == wearing)
        return;
    if (skinned) {
        // Only a style set explicitly on the control is saved. An inherited one is stored as null,
        // so the later setStyle(nullptr) returns the control to the inherited style.
        QStyle* own = control->testAttribute(Qt::WA_SetStyle) ? control->style() : nullptr;
        control->setProperty(SavedStyleProperty, QVariant::fromValue(static_cast<QObject*>(own)));
        control->setStyle(SharedAdapterStyle());
    } else {
        control->setStyle(qobject_cast<QStyle*>(control->property(SavedStyleProperty).value<QObject*>()));
    }
}

TsEdit::TsEdit(QWidget* parent) : TsEdit(parent, KindCode(TControlKind::Edit), nullptr)
{
    FinishEditConstruction();
}

TsEdit::TsEdit(QWidget* parent, int kind, const char* section) : TsEditControl(kind, section, parent)
{
}
