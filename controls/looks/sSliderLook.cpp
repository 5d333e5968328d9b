/*
 * Lays out and paints a slider in the skin: background, channel, ticks with optional selection
 * marks, then the thumb. Layout works in the slider's own pixels along and across its orientation,
 * and Place swaps the two axes for vertical sliders, so one set of arithmetic serves both.
 * PositionOf maps a value to the thumb-centre pixel used by the thumb and every tick alike, so
 * ticks line up with the thumb. Skin pictures are looked up by name through SkinMask; each part
 * has a plain fallback drawn with etched lines or the skin's button section when the picture is
 * missing.
 */
#include "controls/looks/sSliderLook.h"

#include "controls/looks/sControlLook.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <QStyle>

#include <algorithm>

namespace {

// The system's button-shadow colour, the dark half of an etched line.
constexpr TColor ButtonShadowColor = 0xFF000010;

// A 2-pixel etched line: the button-shadow colour, then white beside it.
void PaintEtchedLine(TBitmap& cache, const TRect& dark, bool vertical)
{
    // With vertical set, the light line goes to the right of the dark one, otherwise below it:
    // dark {5, 0, 6, 20} vertical gives light {6, 0, 7, 20}.
    FillRectColor(cache, dark, ColorToRGB(ButtonShadowColor));
    // The light line beside the dark one, as wide.
    const TRect light = vertical ? TRect{dark.Right, dark.Top, dark.Right + dark.Width(), dark.Bottom}
                                 : TRect{dark.Left, dark.Bottom, dark.Right, dark.Bottom + dark.Height()};
    FillRectColor(cache, light, clWhite);
}

} // namespace

TsSliderLook::TsSliderLook(const QSlider& slider, const TsCommonData& data, bool skinned, int thumbLength,
                           int selStart, int selEnd)
    : slider_(slider), data_(data), skinned_(skinned), thumbLength_(thumbLength), selStart_(selStart),
      selEnd_(selEnd)
{
}

int TsSliderLook::SkinMask(const char* prop) const
{
    // -1 is the "no picture" result for unskinned sliders and for names the skin lacks, and every
    // caller tests for below 0.
    if (!skinned_)
        return -1;
    const TsSkinManager* skin = data_.ActiveManager();
    const int index = skin->MaskIndexOf(data_.SectionIndex, data_.SkinSection(), prop);
    return skin->IsValidMask(index) ? index : -1;
}

int TsSliderLook::ThumbGlyph() const
{
    return SkinMask(Horizontal() ? "SLIDERMASK" : "SLIDERVMASK");
}

int TsSliderLook::ThumbAlong() const
{
    const int glyph = ThumbGlyph();
    // Without a thumb picture the thumb is half its across-length plus one: a thumbLength of 20
    // gives 11.
    if (glyph < 0)
        return thumbLength_ / 2 + 1;
    const TsMaskData& mask = data_.ActiveManager()->MaskArray[std::size_t(glyph)];
    return Horizontal() ? StateWidth(mask) : StateHeight(mask);
}

TRect TsSliderLook::Place(int along0, int along1, int across0, int across1) const
{
    return Horizontal() ? TRect{along0, across0, along1, across1} : TRect{across0, along0, across1, along1};
}

int TsSliderLook::FittedThumbAlong() const
{
    const int length = Horizontal() ? slider_.width() : slider_.height();
    // The thumb never grows beyond the track between the end margins, and stays at least 1 pixel
    // long.
    return std::min(ThumbAlong(), std::max(length - 2 * EndMargin, 1));
}

int TsSliderLook::PositionOf(int value) const
{
    const int length = Horizontal() ? slider_.width() : slider_.height();
    const int thumb = FittedThumbAlong();
    // Vertical sliders are upside down unless inverted, so their minimum maps to the bottom end of
    // the track.
    const bool upsideDown = Horizontal() ? slider_.invertedAppearance() : !slider_.invertedAppearance();
    // The span is the track less the thumb, so the thumb stays inside the margins at both ends;
    // adding thumb / 2 returns its centre, not its start.
    const int span = std::max(length - 2 * EndMargin - thumb, 0);
    return EndMargin + QStyle::sliderPositionFromValue(slider_.minimum(), slider_.maximum(), value, span, upsideDown) + thumb / 2;
}

TsTrackBarLayout TsSliderLook::Layout() const
{
    const int length = Horizontal() ? slider_.width() : slider_.height(), thickness = Horizontal() ? slider_.height() : slider_.width();
    const int along = FittedThumbAlong();
    const int across = std::min(thumbLength_, thickness);
    const QSlider::TickPosition ticks = slider_.tickPosition();
    const bool before = ticks == QSlider::TicksAbove || ticks == QSlider::TicksBothSides;
    const bool after = ticks == QSlider::TicksBelow || ticks == QSlider::TicksBothSides;
    const int band = TickLength + TickGap;
    const int content = across + (before ? band : 0) + (after ? band : 0);
    // The thumb band plus the tick bands present is centred across the slider, and a0 is where the
    // thumb band starts after a tick band before it.
    const int a0 = std::max(0, (thickness - content) / 2) + (before ? band : 0);

    const int channelMask = SkinMask("SLIDERCHANNEL");
    int channel = 2; // the etched line drawn without a channel picture
    if (channelMask >= 0) {
        const TsMaskData& mask = data_.ActiveManager()->MaskArray[std::size_t(channelMask)];
        channel = Horizontal() ? MaskFrameHeight(mask) : MaskFrameWidth(mask);
    }
    // The channel picture (2 pixels for the etched line) is centred within the thumb's band.
    const int c0 = a0 + (across - channel) / 2;
    // sliderPosition is used so the thumb follows the mouse while it is being dragged.
    const int thumbStart = PositionOf(slider_.sliderPosition()) - along / 2;

    TsTrackBarLayout layout;
    layout.Channel = Place(EndMargin, length - EndMargin, a0, a0 + across);
    layout.ChannelPicture = Place(EndMargin, length - EndMargin, c0, c0 + channel);
    layout.Thumb = Place(thumbStart, thumbStart + along, a0, a0 + across);
    // Each tick band sits TickGap away from the thumb band, its ticks on the far side of the gap.
    if (before)
        layout.TicksBefore = Place(EndMargin, length - EndMargin, a0 - band, a0 - TickGap);
    if (after)
        layout.TicksAfter = Place(EndMargin, length - EndMargin, a0 + across + TickGap, a0 + across + band);
    return layout;
}

void TsSliderLook::Paint(TBitmap& cache, TPoint P, int state) const
{
    Paint(TControlCanvas{cache, data_, ParentBackgroundOf(&slider_), P}, state);
}

void TsSliderLook::Paint(const TControlCanvas& canvas, int state) const
{
    PaintControlItem(canvas.Skin, canvas.Beneath, true, true, canvas.Bitmap, canvas.Origin,
                     canvas.Place(TRect{0, 0, slider_.width(), slider_.height()}), state);
    const TsTrackBarLayout layout = Layout();
    // Painted in this order so the thumb, last, covers the channel; a pressed thumb is drawn in
    // state 2 whatever the slider's state.
    PaintChannel(canvas, layout, state);
    PaintTicks(canvas, layout.TicksBefore, true);
    PaintTicks(canvas, layout.TicksAfter, false);
    PaintThumb(canvas, layout.Thumb, slider_.isSliderDown() ? 2 : state);
}

void TsSliderLook::PaintChannel(const TControlCanvas& canvas, const TsTrackBarLayout& layout, int state) const
{
    const int mask = SkinMask("SLIDERCHANNEL");
    if (mask >= 0)
        PaintBorderMask(canvas.Bitmap, canvas.Place(layout.ChannelPicture), true, false, state,
                        canvas.Pictures().MaskArray[std::size_t(mask)], NoBackground);
    else {
        const TRect& r = layout.ChannelPicture;
        // Without a channel picture a 1-pixel dark line at the channel's top (or left) is drawn,
        // and PaintEtchedLine adds the light line below (or right).
        const TRect dark = Horizontal() ? TRect{r.Left, r.Top, r.Right, r.Top + 1}
                                        : TRect{r.Left, r.Top, r.Left + 1, r.Bottom};
        PaintEtchedLine(canvas.Bitmap, canvas.Place(dark), !Horizontal());
    }
}

void TsSliderLook::PaintTicks(const TControlCanvas& canvas, const TRect& band, bool before) const
{
    if (band.Width() <= 0 || band.Height() <= 0)
        return;
    const int glyph = SkinMask(Horizontal() ? "TICKHORZ" : "TICKVERT");
    const bool selection = selEnd_ > selStart_;
    // Steps by the tick interval, else the single step, and never by less than 1 so the loop
    // always advances.
    const int step = std::max(slider_.tickInterval() > 0 ? slider_.tickInterval() : slider_.singleStep(), 1);
    // The counter is long long, so adding step near the int maximum cannot overflow.
    for (long long value = slider_.minimum(); value <= slider_.maximum(); value += step) {
        // The last position always has its tick, whatever the interval.
        const int v = value + step > slider_.maximum() ? slider_.maximum() : int(value);
        // Ticks at the selection's ends are left out; the selection marks are drawn there instead.
        if (!selection || (v != selStart_ && v != selEnd_))
            PaintTick(canvas, band, PositionOf(v), glyph);
        if (v == slider_.maximum())
            break;
    }
    if (selection) {
        PaintSelectionMark(canvas, band, PositionOf(selStart_), true, before);
        PaintSelectionMark(canvas, band, PositionOf(selEnd_), false, before);
    }
}

void TsSliderLook::PaintTick(const TControlCanvas& canvas, const TRect& band, int at, int glyph) const
{
    if (glyph < 0) {
        // Every tick equally wide: whole device pixels from the tick's first one.
        const TRect across = canvas.Place(band);
        // The tick starts at the device pixel for its position and is max(1, Ratio) pixels wide,
        // so scaled canvases keep equal tick widths.
        const int from = DevicePixels(at, canvas.Ratio), width = std::max(1, int(canvas.Ratio));
        PaintEtchedLine(canvas.Bitmap,
                        Horizontal() ? TRect{from, across.Top, from + width, across.Bottom}
                                     : TRect{across.Left, from, across.Right, from + width},
                        Horizontal());
        return;
    }
    // Centred on the tick's place in the canvas's pixels, at the picture's size there.
    const TsMaskData& mask = canvas.Pictures().MaskArray[std::size_t(glyph)];
    const int w = StateWidth(mask), h = StateHeight(mask);
    const TRect place = canvas.Place(band);
    const int middle = DevicePixels(at, canvas.Ratio);
    // The picture is centred on the position along the slider and centred in the band across it.
    const TPoint point = Horizontal() ? TPoint{middle - w / 2, place.Top + (place.Height() - h) / 2}
                                      : TPoint{place.Left + (place.Width() - w) / 2, middle - h / 2};
    PaintGlyphMask(canvas.Bitmap, point, 0, MakeBackgroundRef(&canvas.Bitmap, 0, 0), mask, slider_.isEnabled() ? 1 : 0);
}

// A small wedge in the skin's general colour: its upright edge at the
// position, its base along the thumb's side of the band, narrowing outwards
// from the selection (to the left of SelStart, to the right of SelEnd).
void TsSliderLook::PaintSelectionMark(const TControlCanvas& canvas, const TRect& band, int at, bool start,
                                      bool before) const
{
    const TColor color = data_.ActiveManager()->GlobalColor();
    const int across0 = Horizontal() ? band.Top : band.Left, across1 = Horizontal() ? band.Bottom : band.Right;
    const int depth = across1 - across0;
    // Line k lies k pixels outside the position and is depth - k long, so the wedge is full height
    // at the position and ends one pixel long.
    for (int k = 0; k < depth; ++k) {
        const int a = start ? at - k : at + k;
        const int reach = depth - k;
        // Before the channel the lines are anchored at the band's far edge (next to the thumb
        // band); after it at the band's near edge.
        const TRect line = before ? Place(a, a + 1, across1 - reach, across1)
                                  : Place(a, a + 1, across0, across0 + reach);
        FillRectColor(canvas.Bitmap, canvas.Place(line), color);
    }
}

void TsSliderLook::PaintThumb(const TControlCanvas& canvas, const TRect& thumb, int state) const
{
    const int glyph = ThumbGlyph();
    TsSkinManager* skin = &canvas.Pictures();
    const TRect place = canvas.Place(thumb);
    if (glyph >= 0) {
        // Only with ticks above alone is the thumb picture turned, upside down for horizontal
        // sliders and left to right for vertical ones.
        const TFlip flip = slider_.tickPosition() != QSlider::TicksAbove ? flNone : Horizontal() ? flRows : flColumns;
        PaintFittedGlyph(canvas.Bitmap, place, skin->MaskArray[std::size_t(glyph)], state, slider_.isEnabled(), flip);
        return;
    }
    // Without a thumb picture the thumb is a button of the skin.
    if (place.Width() <= 0 || place.Height() <= 0)
        return;
    TBitmap image = NewBitmap24(place.Width(), place.Height());
    // The button section is painted into a separate image and copied into the thumb's place only
    // when PaintSectionByName does not return a negative value.
    if (PaintSectionByName(image, "BUTTON", "BUTTON", &canvas.Bitmap, clFuchsia, place, skin, state) >= 0)
        CopyBitmapRect(canvas.Bitmap, place, image, TRect{0, 0, place.Width(), place.Height()});
}
