/*
 * Creates, updates and destroys a caption label for a control. SetActive builds the label in the
 * control's parent from the stored caption, font and enabled and visible state, and deletes it
 * when deactivated or when the binder is destroyed. Each layout setter calls Place, which sizes
 * the label and moves it to the left of the control or above it.
 */
#include "controls/widgets/sBoundLabel.h"

#include "controls/widgets/sLabel.h"

#include <QWidget>

#include <algorithm>

TsBoundLabel::TsBoundLabel(QWidget* owner) : owner_(owner)
{
}

TsBoundLabel::~TsBoundLabel()
{
    SetActive(false);
}

void TsBoundLabel::SetActive(bool value)
{
    if (value == Active())
        return;
    if (!value) {
        // Deleting through the QPointer clears label_, so Active reads false afterwards.
        delete label_.data();
        return;
    }
    if (!owner_)
        return;
    // Every new label starts with the skin colour on.
    useSkinColor_ = true;
    label_ = new TsEditLabel(owner_->parentWidget());
    label_->setObjectName(owner_->objectName() + "Label");
    // An empty caption shows the control's object name instead.
    label_->setText(caption_.isEmpty() ? owner_->objectName() : caption_);
    label_->setBuddy(owner_);
    label_->setFont(font_);
    label_->adjustSize();
    label_->setEnabled(owner_->isEnabled());
    label_->setVisible(owner_->isVisibleTo(owner_->parentWidget()));
    Place();
}

void TsBoundLabel::SetCaption(const QString& value)
{
    caption_ = value;
    if (label_)
        label_->setText(caption_.isEmpty() && owner_ ? owner_->objectName() : caption_);
    Place();
}

void TsBoundLabel::SetIndent(int value)
{
    indent_ = value;
    Place();
}

void TsBoundLabel::SetLayout(TsCaptionLayout value)
{
    layout_ = value;
    Place();
}

void TsBoundLabel::SetMaxWidth(int value)
{
    maxWidth_ = value;
    Place();
}

QFont TsBoundLabel::Font() const
{
    return label_ ? label_->font() : font_;
}

void TsBoundLabel::SetFont(const QFont& value)
{
    font_ = value;
    if (label_)
        label_->setFont(value);
}

// The setting belongs to the label: without one it reads true and is not kept.
bool TsBoundLabel::UseSkinColor() const
{
    return !label_ || useSkinColor_;
}

void TsBoundLabel::SetUseSkinColor(bool value)
{
    if (!label_)
        return;
    useSkinColor_ = value;
    static_cast<TsEditLabel*>(label_.data())->SetUseSkinColor(value);
}

void TsBoundLabel::Place()
{
    if (!label_ || !owner_)
        return;
    QLabel& L = *label_;
    const QRect O = owner_->geometry();
    if (maxWidth_ != 0) {
        L.setWordWrap(true);
        // With MaxWidth the label wraps at that width and is at least as tall as the control.
        L.resize(maxWidth_, std::max(L.height(), O.height()));
    } else {
        L.setWordWrap(false);
        L.adjustSize();
    }
    // Indexed by layout: left layout right-aligns its text, and the top layouts align left, centre
    // and right.
    static constexpr Qt::Alignment alignment[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    L.setAlignment(alignment[layout_] | Qt::AlignVCenter);
    int left = O.left();
    // For the left layout the label ends indent + 4 pixels before the control, e.g. control at x
    // 100, label 50 wide, indent 0 gives x 46.
    if (layout_ == sclLeft)
        left = O.left() - L.width() - indent_ - 4;
    else if (layout_ == sclTopCenter)
        left = O.left() + (O.width() - L.width()) / 2;
    else if (layout_ == sclTopRight)
        left = O.left() + O.width() - L.width();
    // The left layout centres the label vertically, one pixel higher; the top layouts put its
    // bottom indent pixels above the control.
    const int top = layout_ == sclLeft ? O.top() + (O.height() - L.height()) / 2 - 1 : O.top() - L.height() - indent_;
    L.move(left, top);
}
