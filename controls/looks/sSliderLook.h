#pragma once

#include "controls/core/DevicePaint.h"
#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <QSlider>

#include <optional>

// Where a track bar's parts lie, in the bar's pixels.
struct TsTrackBarLayout
{
    TRect Channel;        // the thumb's whole travel
    TRect ChannelPicture; // the channel as drawn, centred across the thumb
    TRect Thumb;
    TRect TicksBefore; // above (left of) the thumb across; empty without ticks there
    TRect TicksAfter;  // below (right of) the thumb across
};

class TsCommonData;

// The skinned look of a slider: where its parts lie and how they are
// painted, from the "TRACKBAR" section of the data's skin. The track bar and
// the adapter of a plain slider both wear it.
class TsSliderLook
{
public:
    static constexpr int EndMargin = 2;
    static constexpr int TickLength = 4;
    static constexpr int TickGap = 2;
    static constexpr int DefaultThumbLength = 23;

    // skinned false: no skin pictures, the etched lines and plain sizes.
    TsSliderLook(const QSlider& slider, const TsCommonData& data, bool skinned, int thumbLength, int selStart = 0,
                 int selEnd = 0);

    // The thumb's size along the bar: its glyph's, else half the thumb length.
    int ThumbAlong() const;
    TsTrackBarLayout Layout() const;
    // The pixel along the bar where the thumb's centre stands at value.
    int PositionOf(int value) const;
    // The section in state over the parent's background (the slider at P
    // in it), then the channel, the ticks and the thumb.
    void Paint(TBitmap& cache, TPoint P, int state) const;
    // The same on a canvas (at the screen's device pixels with the skin's device copy).
    void Paint(const TControlCanvas& canvas, int state) const;

private:
    bool Horizontal() const { return slider_.orientation() == Qt::Horizontal; }
    // The thumb's size along the bar, at most the bar's inner length.
    int FittedThumbAlong() const;
    // A rectangle given along and across the bar, in the bar's pixels.
    TRect Place(int along0, int along1, int across0, int across1) const;
    int SkinMask(const char* prop) const;
    int ThumbGlyph() const;
    void PaintChannel(const TControlCanvas& canvas, const TsTrackBarLayout& layout, int state) const;
    void PaintTicks(const TControlCanvas& canvas, const TRect& band, bool before) const;
    void PaintTick(const TControlCanvas& canvas, const TRect& band, int at, int glyph) const;
    void PaintSelectionMark(const TControlCanvas& canvas, const TRect& band, int at, bool start, bool before) const;
    void PaintThumb(const TControlCanvas& canvas, const TRect& thumb, int state) const;

    const QSlider& slider_;
    const TsCommonData& data_;
    bool skinned_;
    int thumbLength_;
    int selStart_;
    int selEnd_;
};

// A widget that decides its own slider look (a skinned track bar): the
// slider style asks it first, then the adapter of a plain slider.
class TsSliderLookOwner
{
public:
    // The look while skinned, none otherwise.
    virtual std::optional<TsSliderLook> SkinnedSliderLook() const = 0;
    virtual int SliderThumbLength() const = 0;

protected:
    ~TsSliderLookOwner() = default;
};
