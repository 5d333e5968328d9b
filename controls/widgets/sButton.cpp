/*
 * Paints a skinned push button into a cache bitmap and keeps its window region and pressed look in
 * step with mouse and keyboard input. StateIndex picks 0 (normal), 1 (hot or default) or 2
 * (pressed), and PaintCache uses that state for the background, border mask, caption offset and
 * text colour. fullRepaint_ is set on press, release, resize and skin change. When it is set,
 * PaintCache prepares region_ from the border mask and AfterPaint applies it and clears the flag.
 * A click released while the fade timer still runs forces the pressed look, and flashTimer_ ends
 * it through FinishPressedFlash.
 */
#include "controls/widgets/sButton.h"

#include "controls/core/ControlKinds.h"
#include "controls/core/ovGlowEffect.h"
#include "render/sMaskPaint.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The caption centred in rect, hot in states 1 and 2.
void PaintButtonCaption(TBitmap& cache, const QAbstractButton* control, const TsCommonData& skin, const TRect& rect,
                        bool wordWrap, int state)
{
    const QString caption = control->text();
    // With no caption there is nothing to draw, so no canvas is made.
    if (caption.isEmpty())
        return;
    TsTextCanvas canvas = CanvasOf(cache, control);
    const int format = Qt::AlignCenter | Qt::TextExpandTabs | (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    // Both the hot state and the pressed state (state > 0) get the hot text colour.
    WriteSkinText(canvas, CaptionBytes(caption), true, state > 0, skin.SectionIndex, skin.CustomFont(),
                  skin.ActiveManager(), format, rect);
}

} // namespace

TsButton::TsButton(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::Button), parent)
{
    Init();
}

TsButton::TsButton(const QString& text, QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::Button), text, parent)
{
    Init();
}

void TsButton::Init()
{
    // Single-shot, so each quick click ends its flash exactly once.
    flashTimer_.setSingleShot(true);
    flashTimer_.setInterval(PressedFlashMs);
    connect(&flashTimer_, &QTimer::timeout, this, &TsButton::FinishPressedFlash);
    FinishConstruction();
}

int TsButton::StateIndex() const
{
    // A keyboard press counts as pressed without the mouse over the button, because mousePressed_
    // stays false. A mouse press shows pressed only while the pointer is over the button. If the
    // mouse was pressed and the pointer moved off, none of the three hold, so the state falls to 1
    // or 0.
    const bool pushed = isDown() || forcedPressed_;
    if (down_ || (pushed && (underMouse() || !mousePressed_ || forcedPressed_)))
        return 2;
    // The default button looks hot even when the mouse is elsewhere.
    if (isDefault() || SkinData.IsHot())
        return 1;
    return 0;
}

void TsButton::SetDown(bool value)
{
    // Setting the same value skips the invalidation and repaint.
    if (value == down_)
        return;
    down_ = value;
    SkinData.Invalidate();
}

void TsButton::SetWordWrap(bool value)
{
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    SkinData.Invalidate();
}

TRect TsButton::CaptionRect(int state) const
{
    const QString caption = text();
    // A non-empty caption is measured against two pixels less than the width.
    const QSize size = MeasureCaption(this, caption, wordWrap_, caption.isEmpty() ? width() : width() - 2);
    // Example: width 75, height 23, caption 40 x 15 gives dx 17 and dy 4. The rect is {16, 4, 60,
    // 19}, and in state 2 it becomes {17, 5, 61, 20}.
    const int dx = (width() - size.width()) / 2, dy = (height() - size.height()) / 2;
    TRect r{dx - 1, dy, width() - dx + 2, height() - dy};
    if (state == 2)
        r = TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    return r;
}

void TsButton::PaintCache(TBitmap& cache)
{
    const int state = StateIndex();
    const TRect whole{0, 0, width(), height()};
    PaintControlBackground(SkinData, ParentBackgroundOf(this), state, cache, PositionInParent(this), whole);
    // The region starts as the whole widget and is handed to the mask painter only on a full
    // repaint, so it is prepared only then.
    QRegion region(rect());
    const TsSkinManager* skin = SkinData.ActiveManager();
    if (skin->IsValidMask(SkinData.BorderMaskIndex))
        PaintMaskOnBitmap(cache, fullRepaint_ ? &region : nullptr, state,
                          skin->MaskArray[std::size_t(SkinData.BorderMaskIndex)], true);
    // region_ is applied to the widget later, in AfterPaint.
    if (fullRepaint_)
        region_.Prepare(region);
    const TRect caption = CaptionRect(state);
    PaintButtonCaption(cache, this, SkinData, caption, wordWrap_, state);
    // Focus dots surround the caption rect grown by FocusMargin, and only for a focused, enabled
    // button with a caption, when both ShowFocus flags allow it.
    if (isEnabled() && hasFocus() && !text().isEmpty() && ShowFocus && SkinData.Section()->ShowFocus)
        PaintFocusDots(cache, InflatedRect(caption, FocusMargin));
    // The disabled look goes last, over background, caption and focus.
    if (!isEnabled())
        PaintDisabledLook(cache, DisabledKind, this);
}

void TsButton::AfterPaint()
{
    // Ordinary repaints leave the window region alone; clearing the flag keeps later paints from
    // rebuilding it.
    if (!fullRepaint_)
        return;
    fullRepaint_ = false;
    region_.Apply(this);
}

void TsButton::SkinChanged()
{
    // Skin changes may alter the border mask, so the region is rebuilt on the next paint;
    // unskinned, it is dropped.
    fullRepaint_ = true;
    if (!Skinned())
        region_.Drop(this);
}

bool TsButton::HandleOwnCommand(SkinCommandEvent& command)
{
    switch (command.SubCommand) {
    case SkinCmdShowFadeFrame:
        return false; // the fade timer shows the frame through paintEvent
    case SkinCmdParentUpdated:
        // A paint suspended while the parent was busy is resumed here and queued as an update.
        if (Skinned() && SkinData.PaintSuspended()) {
            SkinData.SuspendPaint(false);
            update(); // the parent is still in its paint
        }
        return false; // the common data makes up a paint skipped while the parent was busy
    default:
        return false;
    }
}

void TsButton::mousePressEvent(QMouseEvent* event)
{
    // The base press runs inside WithHeldCache. Nothing more is done if that returns false or the
    // press is not a skinned left click.
    if (!WithHeldCache([&] { QPushButton::mousePressEvent(event); }) || !IsSkinnedLeftClick(event))
        return;
    mousePressed_ = true;
    // A button held down by SetDown already shows state 2, so no down animation is started.
    if (down_)
        return;
    fullRepaint_ = true;
    SkinData.SuspendPaint(false);
    ChangeState(AnimDown, true);
}

void TsButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before mousePressed_ is cleared, because the release must be matched to this button's
    // own press.
    const bool ours = IsSkinnedLeftClick(event) && mousePressed_;
    mousePressed_ = false;
    if (ours && FadeTimer && FadeTimer->isActive()) {
        // A click quicker than the fade still shows the pressed look.
        StopFade(FadeTimer);
        // forcedPressed_ keeps StateIndex at 2 after the base release clears isDown.
        forcedPressed_ = true;
        SkinData.Invalidate(TRepaint::Leave);
        // repaint, not update, so the pressed look is drawn before the base release runs.
        repaint();
    }
    if (!WithHeldCache([&] { QPushButton::mouseReleaseEvent(event); }) || !ours)
        return;
    // A forced press stays visible for PressedFlashMs (30 ms) before the fade back; otherwise the
    // fade back starts at once.
    if (forcedPressed_)
        flashTimer_.start();
    else
        FinishPressedFlash();
}

void TsButton::FinishPressedFlash()
{
    // Stopping the timer also covers the direct call from the release path.
    flashTimer_.stop();
    forcedPressed_ = false;
    SkinData.SuspendPaint(false);
    fullRepaint_ = true;
    ChangeState(AnimUp, true);
}

void TsButton::keyPressEvent(QKeyEvent* event)
{
    // A skinned Space press cancels any running fade and the button's own glow before the base
    // class handles the key.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && Skinned()) {
        StopFade(FadeTimer);
        SkinData.HideOwnGlow();
    }
    TsSkinnedControl::keyPressEvent(event);
}

void TsButton::resizeEvent(QResizeEvent* event)
{
    // The region is built from the widget's rect, so a new size needs a full repaint.
    fullRepaint_ = true;
    HideAllGlows();
    TsSkinnedControl::resizeEvent(event);
}
