/*
 * Builds the pieces of the skinned spin edits. The first is a speed button that repeats its click
 * while held and paints an arrow glyph. The second is a pair of such buttons that splits its area
 * between them. Helper functions hide Qt's own arrows and frame while skinned, place the line edit
 * and the button pair inside the frame bands, and paint the box's cache. TsDecimalSpinEdit shows
 * two decimals and takes its separator from either the system locale or the C locale.
 */
#include "controls/widgets/edits/sSpinEdit.h"

#include "controls/adapters/ovAdapterStyle.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/adapters/ovMainWnd.h"

#include <QLocale>
#include <QMouseEvent>

TsTimerSpeedButton::TsTimerSpeedButton(QWidget* parent, TsArrowKind arrow) : TsSpeedButton(parent), Arrow(arrow)
{
    SkinData.SetSkinSection("SPEEDBUTTON_SMALL");
    connect(&repeatTimer_, &QTimer::timeout, this, &TsTimerSpeedButton::RepeatTick);
}

void TsTimerSpeedButton::RepeatTick()
{
    // The first tick comes after FirstRepeatMs, and each later one after NextRepeatMs, because the
    // interval is switched at every tick.
    repeatTimer_.setInterval(NextRepeatMs);
    if (held_)
        emit clicked();
}

void TsTimerSpeedButton::mousePressEvent(QMouseEvent* event)
{
    TsSpeedButton::mousePressEvent(event);
    // Only a left press on an enabled button counts as holding.
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    held_ = true;
    // Without AutoRepeat the timer never starts, so only the button's ordinary click happens.
    if (AutoRepeat)
        repeatTimer_.start(FirstRepeatMs);
}

void TsTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        held_ = false;
        repeatTimer_.stop();
    }
    TsSpeedButton::mouseReleaseEvent(event);
}

int TsTimerSpeedButton::ArrowGlyph() const
{
    const TsSkinManager* skin = SkinData.ActiveManager();
    // A "GLYPHMASK" in the button's own section wins; otherwise the skin's standard scroll-button
    // glyph for Arrow is used. An active manager is needed because it is dereferenced here.
    const int own = skin->MaskIndexOf(SkinData.SectionIndex, SkinData.SkinSection(), "GLYPHMASK");
    if (skin->IsValidMask(own))
        return own;
    const TsStdIndexes& s = skin->StdIndexes;
    switch (Arrow) {
    case akUp:
        return s.ScrollBtnTopGlyph;
    case akDown:
        return s.ScrollBtnBottomGlyph;
    case akLeft:
        return s.ScrollBtnLeftGlyph;
    case akRight:
        return s.ScrollBtnRightGlyph;
    default:
        return -1;
    }
}

void TsTimerSpeedButton::PaintCache(TBitmap& cache)
{
    TsSpeedButton::PaintCache(cache);
    const int state = StateIndex();
    // In state 2 the glyph and the focus dots move one pixel right and down.
    const int shift = state == 2 ? 1 : 0;
    PaintCentredGlyph(cache, TRect{shift, shift, width() + shift, height() + shift}, ArrowGlyph(), state,
                      isEnabled() ? 1 : 0, *SkinData.ActiveManager());
    if (DrawFocusRect)
        PaintFocusDots(cache, TRect{3 + shift, 3 + shift, width() - 4 + shift, height() - 4 + shift});
}

TsSpinButton::TsSpinButton(QWidget* parent) : QWidget(parent), up_(this, akUp), down_(this, akDown)
{
    connect(&up_, &QAbstractButton::clicked, this, &TsSpinButton::UpClick);
    connect(&down_, &QAbstractButton::clicked, this, &TsSpinButton::DownClick);
    PlaceButtons();
}

void TsSpinButton::SetOrientation(Qt::Orientation value)
{
    orientation_ = value;
    const bool vertical = value == Qt::Vertical;
    // Horizontally, up becomes the right arrow and down the left; Invalidate makes both buttons
    // repaint with their new glyph.
    up_.Arrow = vertical ? akUp : akRight;
    down_.Arrow = vertical ? akDown : akLeft;
    up_.SkinData.Invalidate();
    down_.SkinData.Invalidate();
    PlaceButtons();
}

void TsSpinButton::SetButtonSections(const std::string& up, const std::string& down)
{
    up_.SkinData.SetSkinSection(up);
    down_.SkinData.SetSkinSection(down);
}

bool TsSpinButton::event(QEvent* event)
{
    // Skin command events that PassBackgroundThrough handles are consumed; every other event goes
    // on to QWidget.
    if (event->type() == SkinCommandEvent::EventType()
        && PassBackgroundThrough(*static_cast<SkinCommandEvent*>(event), this, parentWidget()))
        return true;
    return QWidget::event(event);
}

void TsSpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceButtons();
}

void TsSpinButton::PlaceButtons()
{
    if (orientation_ == Qt::Vertical) {
        // Vertically, up takes the top half and down the rest; for example, a height of 15 gives 7
        // and 8 pixels.
        const int half = height() / 2;
        up_.setGeometry(0, 0, width(), half);
        down_.setGeometry(0, half, width(), height() - half);
    } else {
        // Horizontally, down sits on the left and up on the right.
        const int half = width() / 2;
        down_.setGeometry(0, 0, half, height());
        up_.setGeometry(half, 0, width() - half, height());
    }
}

namespace SpinEditParts {

void Init(QLineEdit& edit, TsSpinButton& buttons)
{
    // The button pair starts hidden; FollowSkin shows it only while the box is skinned.
    buttons.hide();
    edit.setAutoFillBackground(false);
}

void FollowSkin(QAbstractSpinBox& box, QLineEdit& edit, TsSpinButton& buttons, const TsControlSkin& skin, bool skinned)
{
    // While skinned, Qt's arrows and frame give way to the button pair and the cache. When
    // unskinned they come back, and Place leaves the geometry alone.
    box.setButtonSymbols(skinned ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    box.setFrame(!skinned);
    edit.setStyle(skinned ? SharedAdapterStyle() : nullptr);
    buttons.setVisible(skinned);
    Place(box, edit, buttons, skin, skinned);
}

void Place(QAbstractSpinBox& box, QLineEdit& edit, TsSpinButton& buttons, const TsControlSkin& skin, bool skinned)
{
    if (!skinned)
        return;
    // Example: a 100x22 box with bands of 2 on every side and a ButtonWidth of 15 gives an inner
    // height of 18 and a right edge of 98. The buttons then sit at x 83, and the edit runs from x
    // 3 for 80 pixels.
    const TRect bands = BorderBands(skin, 2);
    const int inner = std::max(box.height() - bands.Top - bands.Bottom, 0);
    const int right = box.width() - bands.Right;
    buttons.setGeometry(std::max(right - ButtonWidth, 0), bands.Top, ButtonWidth, inner);
    edit.setGeometry(bands.Left + 1, bands.Top, std::max(right - ButtonWidth - bands.Left - 1, 0), inner);
}

void PaintCache(TBitmap& cache, QAbstractSpinBox& box, const TsCommonData& skin, int state, TsDisabledKind kind)
{
    // The colours are taken while painting, so the palette follows the same state the cache is
    // painted for.
    TakeStateColors(&box, skin, state);
    const TRect whole{0, 0, box.width(), box.height()};
    PaintControlItemFromParent(skin, &box, true, true, cache, PositionInParent(&box), whole, state);
    if (!box.isEnabled())
        PaintDisabledLook(cache, kind, &box);
}

} // namespace SpinEditParts

TsDecimalSpinEdit::TsDecimalSpinEdit(QWidget* parent) : TsBaseSpinEdit(parent)
{
    setDecimals(2);
    // Starts on the system locale, so the decimal separator follows the user's settings.
    SetUseSystemDecSeparator(true);
}

void TsDecimalSpinEdit::SetUseSystemDecSeparator(bool value)
{
    useSystemDecSeparator_ = value;
    // The C locale always writes "." as the decimal separator.
    setLocale(value ? QLocale::system() : QLocale::c());
}
