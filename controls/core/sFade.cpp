/*
 * Cross-fades a control from its previous picture to its newly painted cache. TsFadeTimer ticks
 * every FadeInterval, and each tick blends StartImage with the cache (MakeFrame) at a weight that
 * falls from the old picture to the new one. The control is offered each frame; when it declines,
 * the timer shows it through one synchronous repaint. TsAnimTimer does the same for speed buttons,
 * painting each frame through PaintFadeFrame. ApplyStateChange either begins a fade or stops any
 * fade and repaints. BeginFade takes the start image before it tells the control to prepare its
 * cache, and only then starts the timer.
 */
#include "controls/core/sFade.h"

#include "controls/core/SkinCommands.h"
#include "controls/core/sCommonData.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "graphics/ovFastAccess.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace {

// The control a timer works for, while it and its skin data can be used.
QWidget* LiveControl(const QPointer<QWidget>& control, const TsCommonData* target)
{
    // No control is returned when the widget has gone, when there is no skin data to read, or
    // while the application shuts down. Callers then end the tick without touching either.
    if (!control || !target || QCoreApplication::closingDown())
        return nullptr;
    return control;
}

// The start image blended with the new look: the old image keeps the
// step's weight.
bool MakeFrame(TBitmap& frame, const TBitmap& startImage, const TsCommonData& target, int step, int steps)
{
    const TBitmap* cache = target.CacheImage();
    TBitmap whole; // with the control's own corners, where it shows a shared picture
    // A control that shows a shared picture differs from it in its own corners, so the blend
    // target is the whole picture with those corners laid in. The copy lives in whole until the
    // blend is done.
    if (!target.OwnCorners().empty()) {
        whole = target.WholePicture();
        cache = &whole;
    }
    // A size or format mismatch, such as a control resized during the fade or a picture that is
    // not 24-bit, makes no frame. The tick still advances its step.
    if (!cache || startImage.PixelFormat() != TPixelFormat::pf24bit || cache->Width() != startImage.Width()
        || cache->Height() != startImage.Height() || cache->PixelFormat() != TPixelFormat::pf24bit)
        return false;
    CrossFadeInto(frame, startImage, *cache, std::uint8_t(TsFadeTimer::FrameWeight(step, steps)));
    return true;
}

} // namespace

TsFadeTimer::TsFadeTimer(QWidget* control) : QTimer(control), control_(control)
{
    setTimerType(Qt::PreciseTimer);
    setInterval(FadeInterval);
    connect(this, &QTimer::timeout, this, &TsFadeTimer::Tick);
}

int TsFadeTimer::FrameWeight(int step, int steps)
{
    // For example, with steps 10, step 0 gives 255 (the old picture alone) and step 1 gives 255 -
    // 25 = 230. Step 5 gives 255 - 128 = 127, and step 10 gives -1, clamped to 0, so the last step
    // shows the new look alone.
    return std::clamp(255 - step * 256 / steps, 0, 255);
}

void TsFadeTimer::Tick()
{
    QWidget* control = LiveControl(control_, Target);
    if (!control) {
        // The control or its data is gone, so the timer is marked idle and no frame is made.
        Direction = 0;
        return;
    }
    if (Step > Steps || Step < 0) {
        // A step past the last one, or a negative step, ends the fade through the control's own
        // handling of SkinCmdStopFading. No frame is made.
        SendSkinCommand(control, SkinCmdStopFading, 0);
        return;
    }
    // An idle timer, or one with zero steps, does nothing and leaves Step where it is.
    if ((Direction != 1 && Direction != 2) || Steps == 0)
        return;
    if (!control->isEnabled()) {
        stop();
        // Steps 0 makes any later tick return at the check above, and the repaint shows the cache
        // as it is.
        Steps = 0;
        control->update();
        return;
    }
    if (MakeFrame(frame_, StartImage, *Target, Step, Steps)
        && !OfferFadeFrame(control, frame_)) {
        // Shown by the control's next paint, which happens now.
        Target->ShowFrame(&frame_);
        // The fade frame is set only for the length of this synchronous repaint, and it is cleared
        // before any later paint can show it.
        control->repaint();
        Target->ShowFrame(nullptr);
    }
    // The step advances even when no frame could be made, so a fade with mismatched pictures still
    // runs out.
    ++Step;
}

TsAnimTimer::TsAnimTimer(QWidget* control) : QTimer(control), control_(control)
{
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, &TsAnimTimer::Tick);
}

void TsAnimTimer::Prepare(TsCommonData& target)
{
    Target = &target;
    setInterval(FadeInterval);
    const TsGeneralData* section = target.Section();
    // A control with no section gets zero steps, and then Tick makes no frames. Step is not reset
    // here.
    Steps = section ? section->FadingIterations : 0;
}

void TsAnimTimer::Tick()
{
    QWidget* control = LiveControl(control_, Target);
    if (!control)
        return;
    if (Step < 0 || Step > Steps) {
        SendSkinCommand(control, SkinCmdStopFading, 0);
        return;
    }
    // Busy keeps a tick that comes while a frame is being painted from starting a second paint.
    if (!Busy && Steps != 0 && MakeFrame(FrameImage, StartImage, *Target, Step, Steps)) {
        Busy = true;
        SendSkinCommand(control, SkinCmdSetSuspended, 0, 0);
        PaintFadeFrame(control, FrameImage);
        Busy = false;
    }
    ++Step;
}

bool AllowsAnimation(int event, TovAnimatEvents controlEvents, TsSkinManager* manager)
{
    if (event < 0 || event > 3)
        return false;
    // Events 0 to 3 become the bits 1, 2, 4 and 8, which are aeMouseEnter to aeMouseUp. For
    // example, event 2 (down) tests bit 4, aeMouseDown.
    const std::uint8_t bit = std::uint8_t(1u << event); // the same order in both sets
    if (controlEvents & bit)
        return true;
    // When the control's own bit is clear, the manager's set decides, but only with aeGlobalDef.
    if (!(controlEvents & aeGlobalDef))
        return false;
    const TsSkinManager* skin = manager ? manager : TsSkinManager::DefaultManager();
    return skin && (skin->AnimEffects.Buttons.Events & bit);
}

void ApplyStateChange(QPointer<TsFadeTimer>& timer, TsCommonData& data, bool pressed, int direction, bool allowFade)
{
    if (!data.IsSkinned())
        return;
    // A fade needs a clean, non-empty cache, because that cache is the old look the fade starts
    // from. It is also skipped while a skin loads or is applied.
    const bool fade = allowFade && !TsSkinManager::SkinLoading() && !TsSkinManager::SkinApplying()
        && data.Section()->FadingEnabled && data.CacheImage() && !data.CacheImage()->Empty() && !data.BackgroundDirty();
    // Leave: the fade's SkinCmdPrepareCache or the explicit repaint below shows the new look.
    data.Invalidate(TRepaint::Leave);
    if (fade) {
        BeginFade(timer, data, pressed, direction);
    } else {
        StopFade(timer);
        if (QWidget* control = data.OwnerControl())
            control->repaint();
    }
    // A pressed control only hides its glow (hideOnly).
    data.ShowGlow(pressed, nullptr);
}

void BeginFade(QPointer<TsFadeTimer>& timer, TsCommonData& data, bool pressed, int direction)
{
    const TsGeneralData* section = data.Section();
    QWidget* control = data.OwnerControl();
    if (!section || !section->FadingEnabled || !control || !data.CacheImage())
        return;
    if (!timer) {
        timer = new TsFadeTimer(control);
        timer->stop();
        timer->Step = 1;
    } else if (timer->Direction != 0) {
        // A fade already under way starts from its last step. For example, with FadingIterations
        // 10 and a timer running in direction 1, Step becomes 10 and Steps becomes 10. Since 10 >=
        // 10, Step is reset to 1, so a new fade runs over all ten steps from the present picture.
        timer->Step = section->FadingIterations;
    }
    timer->Target = &data;
    // Taken before the control prepares its new cache, so the start image is still the old look
    // with its own corners.
    timer->StartImage = data.WholePicture();
    timer->setInterval(FadeInterval);
    timer->Steps = section->FadingIterations;
    if (timer->Direction == 1)
        timer->Steps = timer->Step;
    else if (timer->Direction == 2)
        timer->Steps = section->FadingIterations - timer->Step;
    if (pressed)
        timer->Steps /= 2;
    if (timer->Step >= timer->Steps || timer->Step < 1)
        timer->Step = 1;
    // The cache is prepared before the timer starts, so the first tick already blends with the new
    // look.
    SendSkinCommand(control, SkinCmdPrepareCache, 0);
    if (!timer) // the control stopped the fade while repainting
        return;
    timer->Direction = std::uint8_t(direction);
    // Direction 0 leaves the timer prepared but stopped.
    if (direction != 0)
        timer->start();
}

void StopFade(QPointer<TsFadeTimer>& timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->Direction = 0;
    // Without a target, a timeout already queued for this timer returns at LiveControl instead of
    // reading the data.
    timer->Target = nullptr;
    // The timer may be inside its own tick: freed once that has returned.
    timer->deleteLater();
    // The caller's reference is cleared now. The QPointer would otherwise hold the timer until
    // deleteLater runs.
    timer = nullptr;
}
