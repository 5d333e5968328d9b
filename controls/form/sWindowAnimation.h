#pragma once

#include "graphics/TBitmap.h"

#include <QImage>
#include <QWidget>

#include <functional>

class TsSkinManager;

// Whole-window changes (a form shown, a page switched, a new skin) are shown
// as a cross-fade from what was on the screen to the window's new image,
// through an output window laid over the window. One animation runs at a
// time; its frames are made synchronously with fixed waits between them.

// The window the frames are shown in: frameless, click-through, never focused.
class TOutputWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TOutputWindow(QWidget* parent, bool topLevel);
    // Shows the bitmap at once.
    void ShowFrame(const TBitmap& frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};

// The wait between two frames.
inline constexpr int AnimationFrameWait = 8;

// Where the frames go besides the screen, and how the waits are made: tests
// collect the frames and wait no real time. Weight is the old picture's
// weight of the frame, -1 for the final copy of the new image.
struct TsAnimationHooks
{
    std::function<void(const TBitmap& shown, int weight)> FrameShown;
    std::function<void(int milliseconds)> Wait;
};
TsAnimationHooks& AnimationHooks();

// True from the start of an animation until its last frame was shown.
bool AnimationInProgress();
// The image the control tree is painted into while a new image is made, else nullptr.
TBitmap* CaptureContext();
// The screen magnifier, refreshed (sub-command 3) after every frame; nullptr: none.
void SetMagnifierWindow(QObject* window);
// A 24-bit copy of the screen's pixels in rect (global coordinates); black
// where no screen shows; empty when rect is larger than a bitmap may be.
TBitmap GrabScreen(const QRect& rect);

// Captures the screen under the control and lays the output window over it.
// A control larger than the screens it is on is not animated (here or below).
void PrepareAnimation(QWidget* control);
// Paints the control's new image, cross-fades to it in time milliseconds
// (frames every 8 ms) and takes the output window away. Does nothing while
// another animation runs. A control destroyed meanwhile ends it early.
void AnimateControl(QWidget* control, int time);
// A prepared change did not happen (a refused page change): the output
// window goes, the old image stays for the next animation.
void CancelAnimation();
// Paints the control and its visible children into the bitmap (24-bit,
// resized to the control).
void PaintControlTree(TBitmap& bitmap, QWidget* control);
// frame (32-bit, the size of both) = the old image over the new by weight:
// each blue, green and red byte is (weight * (o - n) + n * 256) >> 8, low
// byte kept; the fourth byte is left. Nothing when the two differ in size.
void CrossFadeFrame(TBitmap& frame, const TBitmap& oldImage, const TBitmap& newImage, int weight);

// The weights of the frames of an animation of time milliseconds.
std::vector<int> AnimationWeights(int time);

// Cross-fades page changes of a page control as the manager's PageChange says:
// call BeforePageChange before the change and AfterPageChange after it (or
// CancelAnimation when the change was refused).
void BeforePageChange(QWidget* pageControl, TsSkinManager* manager);
void AfterPageChange(QWidget* pageControl, TsSkinManager* manager);

// Makes skin changes of the managers cross-fade the registered forms.
void InstallSkinChangeAnimation();
