/*
 * Cross-fades a control from the pixels it showed before a change to the image it paints after it.
 * PrepareAnimation keeps the old picture (a screen grab, or the control's own painting on Wayland)
 * and lays a TOutputWindow showing it over the control. AnimateControl then paints the new image,
 * blends one frame per weight from AnimationWeights, shows each through ShowOnOutput with waits
 * between, and releases everything with FreeAnimation. All steps share one process-wide
 * TAnimationState, so a Prepare made before the change is what keeps the pre-change picture for
 * the later Animate. LockForms, installed as the manager's form-lock hook, freezes forms' updates
 * before a skin change and animates them afterwards.
 */
#include "controls/form/sWindowAnimation.h"

#include "controls/core/ScreenBounds.h"
#include "controls/core/SkinCommands.h"
#include "controls/form/sSkinProvider.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "graphics/BitmapLimits.h"
#include "platform/WindowSystem.h"
#include "render/BitmapImage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// The process-wide state of the one animation that can run.
struct TAnimationState
{
    // The picture faded from; HasOldImage tells whether it is current for Prepared, so repeated
    // PrepareAnimation calls keep the first capture.
    TBitmap OldImage;
    bool HasOldImage = false;
    // QPointer fields become null by themselves when their object is deleted, which is what lets
    // the plain delete calls below be repeated without a dangling pointer.
    QPointer<TOutputWindow> Output;
    QPointer<QWidget> Prepared; // the control the old image and the output window belong to
    bool Running = false;
    // Points at the bitmap on CapturedControl's stack only while PaintControlTree runs, and is
    // null at all other times.
    TBitmap* Capture = nullptr;
    QPointer<QObject> Magnifier;
};

TAnimationState& State()
{
    static TAnimationState state;
    return state;
}

// Blends one colour byte; weight 255 is almost all old, 0 is all new. The unsigned wrap of oldByte
// - newByte cancels out: weight 128, old 0, new 255 gives (128 * (0 - 255) + 65280) mod 2^32 =
// 32640, and 32640 >> 8 = 127.
std::uint8_t FadeByte(unsigned weight, unsigned oldByte, unsigned newByte)
{
    return std::uint8_t((weight * (oldByte - newByte) + newByte * 256u) >> 8);
}

// Nothing (an empty bitmap) for a size no bitmap may have.
TBitmap ToBitmap24(const QImage& image, int width, int height)
{
    // Sizes below 1 become 1, so a zero-width rect still gets a one-pixel bitmap.
    width = std::max(width, 1), height = std::max(height, 1);
    if (!BitmapFits(width, height, std::uint64_t(TBitmap::RowBytes(width, TPixelFormat::pf24bit)) * std::uint64_t(height)))
        return TBitmap();
    TBitmap bitmap(width, height);
    QImage view = BitmapImage(bitmap);
    QPainter painter(&view);
    // Black first, so any part the grabbed image does not cover (off every screen, or a failed
    // grab) is black.
    painter.fillRect(view.rect(), Qt::black);
    if (!image.isNull())
        painter.drawImage(0, 0, image);
    return bitmap;
}

QRect ScreenRectOf(const QWidget* control)
{
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}


// Weight -1 marks the final, unblended copy of the new image for the FrameShown hook.
void ShowOnOutput(const TBitmap& shown, int weight)
{
    TAnimationState& state = State();
    if (state.Output)
        state.Output->ShowFrame(shown);
    if (AnimationHooks().FrameShown)
        AnimationHooks().FrameShown(shown, weight);
    if (state.Magnifier)
        SendSkinCommand(state.Magnifier, SkinCmdRefresh, 0);
}

void Wait(int milliseconds)
{
    if (AnimationHooks().Wait)
        AnimationHooks().Wait(milliseconds);
    else
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void FreeAnimation()
{
    TAnimationState& state = State();
    // Deleting a null QPointer is a no-op, so this also works when no output window was made.
    delete state.Output;
    state.OldImage = TBitmap();
    state.HasOldImage = false;
    state.Capture = nullptr;
    state.Running = false;
    state.Prepared = nullptr;
}

bool FormSkinsFrame(QWidget* form)
{
    const TsSkinProvider* provider = TsSkinProvider::Of(form);
    return provider && provider->SkinsFrame();
}

// The forms a skin change of manager cross-fades.
QList<QPointer<QWidget>> AnimatedForms(TsSkinManager& manager)
{
    QList<QPointer<QWidget>> forms;
    for (const QPointer<QObject>& object : TsSkinManager::SkinnedForms()) {
        auto* form = qobject_cast<QWidget*>(object.data());
        const TsSkinProvider* provider = TsSkinProvider::Of(form);
        // Only visible, not minimized top-level forms of this very manager are cross-faded; child
        // forms are painted by their own top-level form.
        if (form && provider && form->isVisible() && !form->isMinimized() && !form->parentWidget()
            && provider->SkinData.ActiveManager() == &manager)
            forms.append(form);
    }
    return forms;
}

void LockForms(TsSkinManager& manager, bool lock)
{
    // Non-default managers and calls made during a running animation leave the forms alone, so no
    // lock is taken that would not be released by a matching unlock.
    if (!manager.IsDefault() || AnimationInProgress())
        return;
    const TovWindowAnimation& entry = manager.AnimEffects.SkinChanging;
    for (const QPointer<QWidget>& form : AnimatedForms(manager)) {
        if (lock) {
            form->setUpdatesEnabled(false);
            continue;
        }
        form->setUpdatesEnabled(true);
        // A form whose provider does not report SkinsFrame gets time 0, which yields no weights
        // and so just shows the new image and drops the output window.
        if (entry.Active)
            AnimateControl(form, FormSkinsFrame(form) ? entry.Time : 0);
        // The form is tested again because it is a QPointer and may have been destroyed while its
        // animation ran.
        if (form)
            form->update();
    }
}

} // namespace

TBitmap GrabScreen(const QRect& rect)
{
    // The screen under the rect's centre is used, with the primary screen as fallback; the rect is
    // moved into that screen's own coordinates for grabWindow.
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QImage grabbed;
    if (screen) {
        const QRect local = rect.translated(-screen->geometry().topLeft());
        grabbed = screen->grabWindow(0, local.x(), local.y(), rect.width(), rect.height()).toImage();
    }
    return ToBitmap24(grabbed, rect.width(), rect.height());
}

TOutputWindow::TOutputWindow(QWidget* parent, bool topLevel)
    : QWidget(parent, topLevel ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                                     | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint
                               : Qt::Widget)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TOutputWindow::ShowFrame(const TBitmap& frame)
{
    // repaint, not update, so the frame is on screen before the next Wait in AnimateControl.
    frame_ = OpaqueCopy(frame); // one pass, without Qt's thread pool
    repaint();
}

void TOutputWindow::paintEvent(QPaintEvent*)
{
    if (!frame_.isNull())
        QPainter(this).drawImage(0, 0, frame_);
}

TsAnimationHooks& AnimationHooks()
{
    static TsAnimationHooks hooks;
    return hooks;
}

bool AnimationInProgress()
{
    return State().Running;
}

TBitmap* CaptureContext()
{
    return State().Capture;
}

void SetMagnifierWindow(QObject* window)
{
    State().Magnifier = window;
}

void CrossFadeFrame(TBitmap& frame, const TBitmap& oldImage, const TBitmap& newImage, int weight)
{
    const int w = newImage.Width(), h = newImage.Height();
    // Blends nothing unless all three bitmaps share one size; the frame then keeps whatever it
    // held.
    if (oldImage.Width() != w || oldImage.Height() != h || frame.Width() != w || frame.Height() != h)
        return;
    // Each bitmap is stepped by its own pixel size, so 24-bit old and new images blend into the
    // 32-bit frame; only bytes 0 to 2 are written.
    const int oldStep = oldImage.BytesPerPixel(), newStep = newImage.BytesPerPixel(), frameStep = frame.BytesPerPixel();
    const unsigned f = unsigned(weight);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* o = oldImage.ScanLine(y);
        const std::uint8_t* n = newImage.ScanLine(y);
        std::uint8_t* d = frame.ScanLine(y);
        for (int x = 0; x < w; ++x, o += oldStep, n += newStep, d += frameStep)
            for (int c = 0; c < 3; ++c)
                d[c] = FadeByte(f, o[c], n[c]);
    }
}

std::vector<int> AnimationWeights(int time)
{
    std::vector<int> weights;
    // One frame per AnimationFrameWait, plus the first one at full old weight. Time 40 gives n =
    // 5, step 51 and weights 255, 204, 153, 102, 51, 0; time 20 gives 255, 128, 1; a time below 8
    // gives none.
    const int n = time / AnimationFrameWait;
    if (n <= 0)
        return weights;
    const int step = 255 / n;
    for (int i = 0, w = 255; i <= n; ++i, w -= step)
        weights.push_back(std::max(0, w));
    return weights;
}

void PaintControlTree(TBitmap& bitmap, QWidget* control)
{
    if (!control || !control->isVisible())
        return;
    // The bitmap is remade as a 24-bit one of the control's size whenever it differs in size or
    // format.
    if (bitmap.Width() != control->width() || bitmap.Height() != control->height()
        || bitmap.PixelFormat() != TPixelFormat::pf24bit)
        bitmap = TBitmap(std::max(control->width(), 1), std::max(control->height(), 1));
    QImage view = BitmapImage(bitmap);
    QPainter painter(&view);
    painter.setClipRect(QRect(0, 0, control->width(), control->height()));
    control->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

// Three pictures of the control's size are made: none for a control larger
// than the screens it is on, or than a bitmap may be. On Wayland no window
// is animated: its fade would need a window of its own at its place.
bool Animatable(const QWidget* control)
{
    const QSize size = control->size();
    // The frame is 32-bit, so the fit check uses 32-bit rows even though the captures are 24-bit.
    return !(OnWayland() && control->isWindow()) && WithinScreen(size, control) == size &&
           BitmapFits(size.width(), size.height(),
                      std::uint64_t(TBitmap::RowBytes(size.width(), TPixelFormat::pf32bit)) * std::uint64_t(size.height()));
}

namespace {

// The control as it paints itself now, its children included.
TBitmap CapturedControl(QWidget* control)
{
    TAnimationState& state = State();
    TBitmap image(std::max(control->width(), 1), std::max(control->height(), 1));
    state.Capture = &image;
    PaintControlTree(image, control);
    state.Capture = nullptr;
    return image;
}

} // namespace

void PrepareAnimation(QWidget* control)
{
    TAnimationState& state = State();
    if (!control || state.Running || !Animatable(control))
        return;
    // Switching to another control throws away its output window and old picture, so a capture is
    // never faded into a control of a different size or place.
    if (state.Prepared != control) { // prepared for another control that never animated
        delete state.Output;
        state.HasOldImage = false;
        state.Prepared = control;
    }
    const QRect onScreen = ScreenRectOf(control);
    if (!state.HasOldImage) {
        // A Wayland client cannot read the screen; its control still shows what it painted.
        state.OldImage = OnWayland() ? CapturedControl(control) : GrabScreen(onScreen);
        state.HasOldImage = true;
    }
    // A second Prepare for the same control keeps the existing output window, as CancelAnimation
    // leaves the old image for the next call.
    if (state.Output)
        return;
    // A child control gets a child output window at its geometry, raised above its siblings; a
    // window gets a top-level tool window at its screen rect with its mask.
    QWidget* parent = control->isWindow() ? nullptr : control->parentWidget();
    state.Output = new TOutputWindow(parent ? parent : control, !parent);
    if (parent) {
        state.Output->setGeometry(control->geometry());
        state.Output->raise();
    } else {
        state.Output->setGeometry(onScreen);
        if (!control->mask().isEmpty())
            state.Output->setMask(control->mask());
    }
    state.Output->ShowFrame(state.OldImage);
    state.Output->show();
}

void CancelAnimation()
{
    TAnimationState& state = State();
    // Nothing is removed while frames are being shown, since AnimateControl still uses the window.
    if (state.Running)
        return;
    delete state.Output;
}

void AnimateControl(QWidget* control, int time)
{
    TAnimationState& state = State();
    if (!control || state.Running)
        return;
    if (!Animatable(control)) {
        FreeAnimation();
        control->update();
        return;
    }
    // The QPointer turns null if the control is destroyed while frames are shown, which ends the
    // loop and skips the final show and update.
    const QPointer<QWidget> alive(control);
    // Prepares here as well, so a call without an earlier PrepareAnimation fades from what is on
    // the screen now.
    PrepareAnimation(control);
    // Set before capturing, so controls asked for AnimationInProgress while painting their new
    // image see the animation as running.
    state.Running = true;
    TBitmap newImage = CapturedControl(control);
    TBitmap frame(newImage.Width(), newImage.Height(), TPixelFormat::pf32bit);
    // A skinned form's region may have changed with its new look, so the output window takes the
    // new region as its mask.
    if (TsSkinProvider* provider = FormSkinOf(control);
        provider && state.Output) {
        provider->UpdateWindowRegion();
        if (!provider->WindowRegion().isEmpty())
            state.Output->setMask(provider->WindowRegion());
    }
    if (state.Output)
        state.Output->raise();
    if (state.OldImage.Width() != newImage.Width() || state.OldImage.Height() != newImage.Height())
        state.OldImage = newImage; // a control resized since it was captured fades from nothing
    const std::vector<int> weights = AnimationWeights(time);
    for (std::size_t i = 0; i < weights.size() && alive; ++i) {
        CrossFadeFrame(frame, state.OldImage, newImage, weights[i]);
        ShowOnOutput(frame, weights[i]);
        // No wait follows the last blended frame; the final copy of the new image comes at once.
        if (i + 1 < weights.size() && alive)
            Wait(AnimationFrameWait);
    }
    if (alive)
        ShowOnOutput(newImage, -1);
    // Cleared before update so the control's own repaint is not treated as part of the animation;
    // FreeAnimation then drops the output window and old picture.
    state.Running = false;
    if (alive)
        control->update();
    FreeAnimation();
}

void BeforePageChange(QWidget* pageControl, TsSkinManager* manager)
{
    if (manager && manager->AnimEffects.PageChange.Active)
        PrepareAnimation(pageControl);
}

void AfterPageChange(QWidget* pageControl, TsSkinManager* manager)
{
    if (manager && manager->AnimEffects.PageChange.Active)
        AnimateControl(pageControl, manager->AnimEffects.PageChange.Time);
}

void InstallSkinChangeAnimation()
{
    TsSkinManager::SetFormLockHook(LockForms);
}
