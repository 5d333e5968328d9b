/*
 * Puts a QSlider behind the skinned-control base so the skin paints it while Qt keeps handling
 * mouse, keys and wheel. Look() builds a fresh TsSliderLook from the widget, SkinData, Skinned(),
 * ThumbLength and the selection on every call, and the geometry queries and painting all go
 * through it. Every change to the value, the pressed state, the tick side or the selection
 * invalidates SkinData so the cached picture is redrawn. A flag set on actionTriggered and read in
 * sliderChange tells value changes made by the user apart from those made in code, and only the
 * former reach OnUserChange.
 */
#include "controls/widgets/sTrackBar.h"

#include "controls/adapters/ovSliderStyle.h"
#include "controls/core/ControlKinds.h"

// Both constructors finish in Init; this one makes a horizontal bar.
TsTrackBar::TsTrackBar(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::TrackBar), Qt::Horizontal, parent)
{
    Init();
}

TsTrackBar::TsTrackBar(Qt::Orientation orientation, QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::TrackBar), orientation, parent)
{
    Init();
}

void TsTrackBar::Init()
{
    // Focus dots stay off unless the owner sets ShowFocus later.
    ShowFocus = false;
    setTickPosition(QSlider::TicksBelow);
    // A user's action sets the value right after announcing it; an action
    // that changed nothing drops its mark once its event is handled.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] {
        userAction_ = true;
        QMetaObject::invokeMethod(this, [this] { userAction_ = false; }, Qt::QueuedConnection);
    });
    // The position moves without a value change while dragging untracked.
    connect(this, &QAbstractSlider::sliderMoved, this, [this] { SkinData.Invalidate(); });
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { SkinData.Invalidate(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { SkinData.Invalidate(); });
    // SkinChanged runs once here so the widget's style already matches whether it starts skinned.
    FinishConstruction();
    SkinChanged();
}

TTickMark TsTrackBar::TickMarks() const
{
    switch (tickPosition()) {
    case QSlider::TicksAbove:
        return tmTopLeft;
    case QSlider::TicksBothSides:
        return tmBoth;
    // NoTicks falls here too, so it reads back as tmBottomRight, and SetTickMarks then turns it
    // into TicksBelow.
    default:
        return tmBottomRight;
    }
}

void TsTrackBar::SetTickMarks(TTickMark value)
{
    // Indexed by the enum's order: tmBottomRight (0) gives TicksBelow, tmTopLeft (1) TicksAbove,
    // tmBoth (2) TicksBothSides.
    static constexpr QSlider::TickPosition positions[] = {QSlider::TicksBelow, QSlider::TicksAbove,
                                                          QSlider::TicksBothSides};
    setTickPosition(positions[value]);
    SkinData.Invalidate();
}

void TsTrackBar::SetSelection(int start, int end)
{
    selStart_ = start;
    selEnd_ = end;
    SkinData.Invalidate();
}

TsSliderLook TsTrackBar::Look() const
{
    // A new look is built on each call, so ThumbAlong, Layout and PositionOf each construct their
    // own from the current state.
    return TsSliderLook(*this, SkinData, Skinned(), ThumbLength, selStart_, selEnd_);
}

std::optional<TsSliderLook> TsTrackBar::SkinnedSliderLook() const
{
    // Empty while the control is not skinned.
    return Skinned() ? std::optional<TsSliderLook>(Look()) : std::nullopt;
}

int TsTrackBar::ThumbAlong() const
{
    return Look().ThumbAlong();
}

TsTrackBarLayout TsTrackBar::Layout() const
{
    return Look().Layout();
}

int TsTrackBar::PositionOf(int value) const
{
    return Look().PositionOf(value);
}

void TsTrackBar::PaintCache(TBitmap& cache)
{
    // The skin's picture goes into the cache first; OnSkinPaint then draws over it.
    PaintPicture(CacheCanvas(cache));
    if (OnSkinPaint)
        OnSkinPaint(cache);
}

bool TsTrackBar::PaintsOnCanvas() const
{
    // The program's own painting is made for the 1x picture.
    return !OnSkinPaint;
}

void TsTrackBar::PaintPicture(const TControlCanvas& canvas)
{
    Look().Paint(canvas, StateIndex());
    if (ShowFocus && hasFocus())
        PaintFocusDots(canvas.Bitmap, canvas.Place(TRect{0, 0, width() - 1, height() - 1}));
    // The disabled overlay comes last so it also covers the look and any focus dots.
    if (!isEnabled())
        PaintDisabledLook(canvas, DisabledKind, this);
}

void TsTrackBar::SkinChanged()
{
    // Unskinned, the widget gets no style of its own.
    setStyle(Skinned() ? SkinnedSliderStyle() : nullptr);
}

void TsTrackBar::sliderChange(SliderChange change)
{
    // The base runs first so Qt has applied the change before the cache is dropped. Only a value
    // change that follows a user action fires OnUserChange, and clearing the flag first keeps a
    // second change in the same event from firing it again.
    QSlider::sliderChange(change);
    SkinData.Invalidate();
    if (change != SliderValueChange || !userAction_)
        return;
    userAction_ = false;
    if (OnUserChange)
        OnUserChange();
}
