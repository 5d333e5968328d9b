#pragma once

#include "controls/core/DevicePaint.h"
#include "controls/core/sCommonData.h"
#include "controls/core/sFade.h"
#include "controls/core/sSkinBroadcast.h"
#include "controls/looks/sControlLook.h"
#include "render/BitmapImage.h"
#include "render/QtColor.h"
#include "render/sSkinText.h"

#include <QEvent>
#include <QFocusEvent>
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
#include <utility>

// The mouse occasions a control may fade on (AllowsAnimation's numbering).
enum TsAnimOccasion : int { AnimEnter = 0, AnimLeave = 1, AnimDown = 2, AnimUp = 3 };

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
        SkinData.SetControlKind(kind);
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
            PaintOwnCache(SkinData, [this] { PaintCache(*SkinData.CacheBitmap); });
        SkinData.CachePainted();
        screen_ = QImage();
        ForgetDevicePicture();
    }

    // The picture at the screen's device pixels, painted with the cache;
    // null where the cache is shown enlarged instead.
    const TBitmap* DevicePicture()
    {
        const double ratio = this->devicePixelRatioF();
        if (ratio == 1.0 || !PaintsOnCanvas())
            return nullptr;
        EnsureCache();
        if (deviceRatio_ != ratio) {
            deviceRatio_ = ratio;
            deviceScreen_ = QImage();
            const TPoint at = PositionInParent(this);
            if (!PaintDevicePicture(devicePicture_, SkinData, ParentBackgroundOf(this), QPoint(at.X, at.Y),
                                    this->size(), ratio, [this](const TControlCanvas& canvas) { PaintPicture(canvas); }))
                devicePicture_ = TBitmap();
        }
        return devicePicture_.Empty() ? nullptr : &devicePicture_;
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
    // A control that paints its picture on a canvas shows one painted at the
    // screen's device pixels, not its cache enlarged.
    virtual bool PaintsOnCanvas() const { return false; }
    virtual void PaintPicture(const TControlCanvas&) {}
    // The 1x canvas over the cache.
    TControlCanvas CacheCanvas(TBitmap& cache)
    {
        return TControlCanvas{cache, SkinData, ParentBackgroundOf(this), PositionInParent(this)};
    }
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

    // The state changed by a mouse occasion: fades or repaints. A click that
    // gave the control focus marked the cache for a rebuild just before its
    // press arrived, but the cache still shows the look before the click: the
    // press fades from it all the same.
    void ChangeState(int occasion, bool pressed)
    {
        if (std::exchange(pressAfterClickFocus_, false) && occasion == AnimDown)
            SkinData.CachePainted();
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
        if (event->type() == QEvent::Leave && std::exchange(leftWhileHeld_, false))
            return Base::event(event); // it left already, while a button was held
        TrackClickFocus(event);
        SkinData.HandleMessage(event);
        switch (event->type()) {
        case QEvent::Enter:
            leftWhileHeld_ = false;
            PointerCrossed(true);
            break;
        case QEvent::Leave:
            PointerCrossed(false);
            break;
        case QEvent::EnabledChange:
            StopFade(FadeTimer);
            SkinData.SuspendPaint(false);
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
        if (event->type() != QEvent::MouseMove)
            return Base::event(event);
        const QPointer<QObject> alive(this);
        const bool handled = Base::event(event);
        if (alive)
            FollowHeldPointer(*static_cast<QMouseEvent*>(event));
        return handled;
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
        if (SkinData.ShownFrame())
            ShowBitmap(this, *SkinData.ShownFrame());
        else if (const QImage& device = DeviceScreenCopy(); !device.isNull())
            QPainter(this).drawImage(0, 0, device);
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

    // The device picture in the screen's pixel format, at its ratio; null
    // where there is none.
    const QImage& DeviceScreenCopy()
    {
        const TBitmap* picture = DevicePicture();
        if (!picture)
            deviceScreen_ = QImage();
        else if (deviceScreen_.isNull()) {
            deviceScreen_ = BitmapImage(*picture).convertToFormat(QImage::Format_RGB32);
            deviceScreen_.setDevicePixelRatio(deviceRatio_);
        }
        return deviceScreen_;
    }

    // Frees the cache and its screen copies (controls that keep none).
    void DropCache()
    {
        if (SkinData.CacheBitmap)
            *SkinData.CacheBitmap = TBitmap();
        screen_ = QImage();
        ForgetDevicePicture();
    }

    // Rebuilds the cache when it is out of date, unless a fade or a held
    // cache decides what shows.
    void EnsureCache()
    {
        const bool fading = FadeTimer && FadeTimer->isActive();
        if (!fading && !SkinData.ShownFrame() && !HoldCache
            && (SkinData.BackgroundDirty() || cachedState_ != StateIndex() || CacheMissized()))
            RebuildCache();
    }

private:
    // The pointer entered or left: the events fire, and the look fades to
    // the new state.
    void PointerCrossed(bool entered)
    {
        if (const std::function<void()>& handler = entered ? OnMouseEnter : OnMouseLeave)
            handler();
        if (Skinned() && this->isEnabled())
            ChangeState(entered ? AnimEnter : AnimLeave, false);
    }

    // Qt sends no Enter or Leave while a mouse button is held: the pointer is
    // followed here, so that dragging off and back changes the look as
    // crossing the edge does.
    void FollowHeldPointer(const QMouseEvent& move)
    {
        if (move.buttons() == Qt::NoButton)
            return;
        const bool outside = !this->rect().contains(move.position().toPoint());
        if (outside == leftWhileHeld_)
            return;
        leftWhileHeld_ = outside;
        QEvent crossing(outside ? QEvent::Leave : QEvent::Enter);
        SkinData.HandleMessage(&crossing);
        PointerCrossed(!outside);
    }

    // Qt gives focus before it delivers the press that asked for it; a cache
    // that was up to date until then still shows what the press fades from.
    void TrackClickFocus(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            clickFocused_ = static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                            && !SkinData.BackgroundDirty();
            break;
        case QEvent::FocusOut:
            clickFocused_ = false;
            break;
        case QEvent::MouseButtonPress:
            pressAfterClickFocus_ = std::exchange(clickFocused_, false);
            break;
        default:
            break;
        }
    }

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
        case SkinCmdGetStateIndex:
            Answer(command, StateIndex() + 1);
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
            SkinData.Invalidate(TRepaint::Leave);
            SkinData.SuspendPaint(false);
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
    void ForgetDevicePicture()
    {
        devicePicture_ = TBitmap();
        deviceScreen_ = QImage();
        deviceRatio_ = 0;
    }

    QImage screen_;
    TBitmap devicePicture_;
    QImage deviceScreen_;
    double deviceRatio_ = 0; // what devicePicture_ was painted for
    bool leftWhileHeld_ = false;       // dragged off with a button held
    bool clickFocused_ = false;        // focus came from a click whose press is still to come
    bool pressAfterClickFocus_ = false; // that press is being handled
};
