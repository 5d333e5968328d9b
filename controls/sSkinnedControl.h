#pragma once

#include "controls/sCommonData.h"
#include "controls/sFade.h"
#include "controls/sSkinBroadcast.h"
#include "render/BitmapImage.h"
#include "render/QtColor.h"
#include "render/sSkinText.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

// How the disabled look is made from the normal one, as a set of bits.
enum TsDisabledKindFlag : std::uint8_t { dkBlended = 1, dkGrayed = 2 };
using TsDisabledKind = std::uint8_t;

// The mouse occasions a control may fade on (AllowsAnimation's numbering).
enum TsAnimOccasion : int { AnimEnter = 0, AnimLeave = 1, AnimDown = 2, AnimUp = 3 };

// A dotted focus rectangle drawn dot by dot: black dots every third pixel
// along r's edges, each with a white dot one pixel up and left of it.
void PaintFocusDots(TBitmap& bitmap, const TRect& r);

// The disabled look: grey with dkGrayed, then with dkBlended 0.6 of the
// parent's background over 0.4 of the cache, or half-way towards the
// parent's colour when it offers no bitmap.
void PaintDisabledLook(TBitmap& cache, TsDisabledKind kind, const QWidget* control);

// Where rect of the control lies in the parent's background bitmap.
TRect ParentArea(const BackgroundRef& parent, const QWidget* control, const TRect& rect);

// Fills the cache with what the parent shows beneath the control: its
// background bitmap at the control's place, else its colour.
void PaintParentBackground(TBitmap& cache, const QWidget* control);

// Answers a background or colour question for a plain widget that only
// frames skinned parts (it has no look of its own): the question goes on to
// from, and a bitmap answer is moved by the widget's place in it. False for
// other sub-commands.
bool PassBackgroundThrough(SkinCommandEvent& command, QWidget* widget, QWidget* from);

// How a glyph is turned: not, upside down, or left to right.
enum TFlip { flNone, flRows, flColumns };
void FlipBitmap(TBitmap& bitmap, TFlip flip);

// One state frame of a glyph into rect: centred when it fits, else
// stretched to it; turned as flip says (over what lies beneath it, which
// stays as it was).
void PaintFittedGlyph(TBitmap& cache, const TRect& rect, const TsMaskData& glyph, int state, bool enabled, TFlip flip);

// Draws an image of ours onto the widget at (x, y).
void ShowBitmap(QWidget* widget, const TBitmap& image, int x = 0, int y = 0);

// A control's text as the 8-bit bytes the text painter writes.
std::string CaptionBytes(const QString& text);

// A text canvas over the cache with the control's font.
TsTextCanvas CanvasOf(TBitmap& cache, const QWidget* control);

// The text's size in the control's font: on one line, or wrapped at words
// within widthLimit.
QSize MeasureCaption(const QWidget* control, const QString& text, bool wordWrap, int widthLimit);

// r grown by d on every side.
inline TRect InflatedRect(const TRect& r, int d)
{
    return TRect{r.Left - d, r.Top - d, r.Right + d, r.Bottom + d};
}

// Where a control lies in its parent's background (0, 0 for a window).
TPoint PositionInParent(const QWidget* control);

// The window region a control keeps when its border picture has transparent
// corners: applied at paint time; when the control shrank, the parent is asked
// to repaint the strips where its old right and bottom edges were.
class TsWindowRegion
{
public:
    void Prepare(const QRegion& region) { pending_ = region; hasPending_ = true; }
    void Apply(QWidget* control);
    void Drop(QWidget* control);
    bool HasPending() const { return hasPending_; }

private:
    QRegion pending_;
    bool hasPending_ = false;
    QRect lastBounds_;
};

// The common pattern of a skinned control on its Qt widget: the skin data,
// the cache rebuilt only when dirty and copied in paintEvent, fading on the
// mouse occasions, the disabled look, the skin commands; without an active
// skin the Qt widget paints itself.
template <class Base>
class TsSkinnedControl : public Base
{
public:
    template <class... Args>
    explicit TsSkinnedControl(int kind, Args&&... args) : Base(std::forward<Args>(args)...), SkinData(this, true)
    {
        SkinData.ControlKind = kind;
    }
    ~TsSkinnedControl() override { StopFade(FadeTimer); }

    bool Skinned() const { return SkinData.IsSkinned(); }
    // The look index: 0 normal, 1 hot, 2 pressed.
    virtual int StateIndex() const { return SkinData.IsHot() ? 1 : 0; }

    // Paints the cache now in the current state (also sub-command 23).
    void RebuildCache()
    {
        SkinData.PrepareCache();
        cachedState_ = StateIndex();
        if (!SkinData.CacheBitmap->Empty())
            PaintCache(*SkinData.CacheBitmap);
        SkinData.BackgroundDirty = false;
        screen_ = QImage();
    }

    TsCommonData SkinData;
    QPointer<TsFadeTimer> FadeTimer;
    TovAnimatEvents AnimatEvents = aeGlobalDef;
    TsDisabledKind DisabledKind = dkBlended;
    bool ShowFocus = true;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    // While set, paints show the cache as it is: the Qt widget changes its
    // state before the fade from the old look starts.
    bool HoldCache = false;

protected:
    // Paints the whole control into the cache, which has the control's size.
    virtual void PaintCache(TBitmap& cache) = 0;
    // The control's own sub-commands; true when handled completely.
    virtual bool HandleOwnCommand(SkinCommandEvent&) { return false; }
    // After the cache was copied (the window region, graphic children).
    virtual void AfterPaint() {}

    // Runs the Qt widget's handling of a mouse press or release without
    // painting its new look, so that a fade starts from the old one. False
    // when the control was deleted meanwhile (clicked() may close a form).
    template <class Handler>
    bool WithHeldCache(Handler&& handler)
    {
        const QPointer<QObject> alive(this);
        HoldCache = Skinned();
        handler();
        if (!alive)
            return false;
        HoldCache = false;
        return true;
    }

    bool IsSkinnedLeftClick(const QMouseEvent* event) const
    {
        return event->button() == Qt::LeftButton && Skinned() && this->isEnabled();
    }

    // True while the control is held down from code: presses start no fade.
    virtual bool HeldDown() const { return false; }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (WithHeldCache([&] { Base::mousePressEvent(event); }) && IsSkinnedLeftClick(event) && !HeldDown())
            ChangeState(AnimDown, true);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (WithHeldCache([&] { Base::mouseReleaseEvent(event); }) && IsSkinnedLeftClick(event))
            ChangeState(AnimUp, true);
    }

    // Call at the end of the most derived constructor: the section follows from the kind.
    void FinishConstruction()
    {
        SkinData.Loaded();
        FollowSkinState();
    }

    // A skinned control covers all its pixels from its cache: nothing
    // beneath it is painted first (no erasing).
    void FollowSkinState() { this->setAttribute(Qt::WA_OpaquePaintEvent, Skinned()); }

    // The state changed by a mouse occasion: fades or repaints.
    void ChangeState(int occasion, bool pressed)
    {
        const bool allow = AllowsAnimation(occasion, AnimatEvents, SkinData.ActiveManager());
        ApplyStateChange(FadeTimer, SkinData, pressed, occasion == AnimLeave || occasion == AnimUp ? 2 : 1, allow);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == SkinCommandEvent::EventType()) {
            auto& command = *static_cast<SkinCommandEvent*>(event);
            if (!HandleCommonCommand(command) && !HandleOwnCommand(command))
                SkinData.HandleMessage(event);
            return true;
        }
        SkinData.HandleMessage(event);
        switch (event->type()) {
        case QEvent::Enter:
            if (OnMouseEnter)
                OnMouseEnter();
            if (Skinned() && this->isEnabled())
                ChangeState(AnimEnter, false);
            break;
        case QEvent::Leave:
            if (OnMouseLeave)
                OnMouseLeave();
            if (Skinned() && this->isEnabled())
                ChangeState(AnimLeave, false);
            break;
        case QEvent::EnabledChange:
            StopFade(FadeTimer);
            SkinData.PaintSuspended = false;
            SkinData.Invalidate();
            break;
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::Resize:
            SkinData.Invalidate();
            break;
        case QEvent::FocusOut:
            StopFade(FadeTimer);
            SkinData.Invalidate();
            break;
        case QEvent::FocusIn:
            if (!FadeTimer)
                SkinData.Invalidate();
            break;
        default:
            break;
        }
        return Base::event(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (!Skinned()) {
            Base::paintEvent(event);
            return;
        }
        if (SkinData.SkipsPaint(this))
            return;
        EnsureCache();
        if (SkinData.ShownFrame)
            ShowBitmap(this, *SkinData.ShownFrame);
        else if (const QImage& screen = ScreenCopy(); !screen.isNull())
            QPainter(this).drawImage(0, 0, screen);
        AfterPaint();
        SkinData.ReleaseWaitingChildren(this);
    }

    // The cache in the screen's pixel format, converted once per rebuild so
    // that a steady repaint is a plain copy.
    const QImage& ScreenCopy()
    {
        const TBitmap* cache = SkinData.CacheBitmap.get();
        if (screen_.isNull() && cache && !cache->Empty())
            screen_ = BitmapImage(*cache).convertToFormat(QImage::Format_RGB32);
        return screen_;
    }

    // Frees the cache and its screen copy (controls that keep none).
    void DropCache()
    {
        if (SkinData.CacheBitmap)
            *SkinData.CacheBitmap = TBitmap();
        screen_ = QImage();
    }

    // Rebuilds the cache when it is out of date, unless a fade or a held
    // cache decides what shows.
    void EnsureCache()
    {
        const bool fading = FadeTimer && FadeTimer->isActive();
        if (!fading && !SkinData.ShownFrame && !HoldCache
            && (SkinData.BackgroundDirty || cachedState_ != StateIndex() || CacheMissized()))
            RebuildCache();
    }

private:
    bool CacheMissized() const
    {
        const TBitmap* cache = SkinData.CacheBitmap.get();
        return !cache || cache->Width() != this->width() || cache->Height() != this->height();
    }

    bool HandleCommonCommand(SkinCommandEvent& command)
    {
        switch (command.SubCommand) {
        case SkinCmdPrepareCache:
            RebuildCache();
            return true;
        case SkinCmdStopFading:
            StopFade(FadeTimer);
            this->update();
            PassToChildren(command);
            return true;
        case SkinCmdSetSkin:
        case SkinCmdRemoveSkin:
        case SkinCmdRefresh:
            StopFade(FadeTimer);
            SkinData.HandleMessage(&command);
            SkinData.BackgroundDirty = true;
            SkinData.PaintSuspended = false;
            FollowSkinState();
            SkinChanged();
            this->update();
            PassToChildren(command);
            return true;
        default:
            return false;
        }
    }

protected:
    // The manager's broadcast stops at a skinned control: it hands the
    // command on to what it holds, so controls inside containers follow skin
    // changes made after they were created.
    void PassToChildren(SkinCommandEvent& command) { BroadcastSkinCommand(this, command); }

    // After a skin was set, refreshed or removed.
    virtual void SkinChanged() {}

    int cachedState_ = -1;

private:
    QImage screen_;
};
