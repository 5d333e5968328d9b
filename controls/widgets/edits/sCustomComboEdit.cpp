/*
 * Gives an edit a button at its right. Clicks on that button, and any key press matching ClickKey,
 * go to the virtual ButtonClick, which by default calls OnButtonClick. PlaceButton runs again
 * whenever the size, ShowButton or ButtonWidth changes, so the button's geometry and the text's
 * right margin stay in step.
 */
#include "controls/widgets/edits/sCustomComboEdit.h"

#include "controls/core/ControlKinds.h"
#include "controls/adapters/ovScrollBar.h"

#include <QKeyEvent>

TsEditButton::TsEditButton(QWidget* parent) : TsSpeedButton(parent)
{
    AnimatEvents = aeMouseEnter | aeMouseLeave;
    SkinData.SetSkinSection("SPEEDBUTTON_SMALL");
    setCursor(Qt::ArrowCursor);
}

// Only this public constructor finishes construction; the kind-taking one leaves that to the most
// derived class, so subclasses can set themselves up first.
TsCustomComboEdit::TsCustomComboEdit(QWidget* parent) : TsCustomComboEdit(parent, KindCode(TControlKind::ComboEdit))
{
    FinishEditConstruction();
}

TsCustomComboEdit::TsCustomComboEdit(QWidget* parent, int kind)
    : TsMaskEdit(parent, kind), button_(new TsEditButton(this)), buttonWidth_(DefaultArrowLength())
{
    button_->setText(QStringLiteral("..."));
    // Goes through the virtual ButtonClick so subclasses that override it, such as the numeric
    // edit, receive the click.
    connect(button_, &QToolButton::clicked, this, [this] { ButtonClick(); });
    resize(121, 21);
    PlaceButton();
}

void TsCustomComboEdit::SetShowButton(bool value)
{
    showButton_ = value;
    PlaceButton();
}

void TsCustomComboEdit::SetDirectInput(bool value)
{
    directInput_ = value;
    setReadOnly(!value);
}

void TsCustomComboEdit::SetGlyphMode(const TsGlyphMode& value)
{
    glyphMode_ = value;
    button_->Look.Blend = value.Blend;
    button_->Look.Grayed = value.Grayed;
    button_->SkinData.Invalidate();
}

void TsCustomComboEdit::SetButtonWidth(int value)
{
    buttonWidth_ = std::max(value, 0);
    PlaceButton();
}

void TsCustomComboEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick();
}

void TsCustomComboEdit::resizeEvent(QResizeEvent* event)
{
    TsMaskEdit::resizeEvent(event);
    PlaceButton();
}

void TsCustomComboEdit::keyPressEvent(QKeyEvent* event)
{
    // The whole key combination must equal ClickKey; a matching press is consumed and never
    // reaches the line edit.
    if (QKeySequence(event->keyCombination()) == ClickKey) {
        ButtonClick();
        return;
    }
    TsMaskEdit::keyPressEvent(event);
}

// The button fills the height inside the frame bands at the right; the text
// stops before it.
void TsCustomComboEdit::PlaceButton()
{
    const int width = showButton_ ? buttonWidth_ : 0;
    const int band = EditBorderWidth;
    button_->setVisible(width > 0);
    // Example: in the default 121x21 control with a button of width w, the button spans x from
    // 119-w to 119 and y from 2 for 17 pixels; a width of 0 hides it and leaves no text margin.
    button_->setGeometry(this->width() - band - width, band, width, std::max(height() - 2 * band, 0));
    setTextMargins(0, 0, width, 0);
}
