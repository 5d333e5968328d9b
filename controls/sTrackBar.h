#pragma once

#include "controls/sSkinnedControl.h"

#include <QSlider>

#include <functional>

// Which sides of the channel carry ticks; mapped onto the slider's tick position.
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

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

private:
    bool Horizontal() const { return slider_.orientation() == Qt::Horizontal; }
    // The thumb's size along the bar, at most the bar's inner length.
    int FittedThumbAlong() const;
    // A rectangle given along and across the bar, in the bar's pixels.
    TRect Place(int along0, int along1, int across0, int across1) const;
    int SkinMask(const char* prop) const;
    int ThumbGlyph() const;
    void PaintChannel(TBitmap& cache, const TsTrackBarLayout& layout, int state) const;
    void PaintTicks(TBitmap& cache, const TRect& band, bool before) const;
    void PaintTick(TBitmap& cache, const TRect& band, int at, int glyph) const;
    void PaintSelectionMark(TBitmap& cache, const TRect& band, int at, bool start, bool before) const;
    void PaintThumb(TBitmap& cache, const TRect& thumb, int state) const;

    const QSlider& slider_;
    const TsCommonData& data_;
    bool skinned_;
    int thumbLength_;
    int selStart_;
    int selEnd_;
};

// The style a skinned slider wears: the application's, with the handle and
// the groove where its look draws them, so that presses, drags and hovering
// hit what shows. One instance serves every slider.
QStyle* SkinnedSliderStyle();

// The skinned track bar: the section's background, the "SLIDERCHANNEL"
// picture, the ticks ("TICKHORZ" / "TICKVERT" glyphs, else etched lines),
// the SelStart / SelEnd triangles and the "SLIDERMASK" / "SLIDERVMASK"
// thumb, flipped for tmTopLeft. The slider's mouse, keyboard and wheel
// handling stays Qt's; while skinned, its style places handle and groove
// where the skin draws them.
class TsTrackBar : public TsSkinnedControl<QSlider>
{
    Q_OBJECT

public:
    static constexpr int EndMargin = TsSliderLook::EndMargin;
    static constexpr int TickLength = TsSliderLook::TickLength;
    static constexpr int TickGap = TsSliderLook::TickGap;

    explicit TsTrackBar(QWidget* parent = nullptr);
    TsTrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    TTickMark TickMarks() const;
    void SetTickMarks(TTickMark value);
    int SelStart() const { return selStart_; }
    int SelEnd() const { return selEnd_; }
    void SetSelection(int start, int end);

    // The thumb's size along the bar: its glyph's, else half the thumb length.
    int ThumbAlong() const;
    TsTrackBarLayout Layout() const;
    // The pixel along the bar where the thumb's centre stands at value.
    int PositionOf(int value) const;

    TsSliderLook Look() const;

    int ThumbLength = TsSliderLook::DefaultThumbLength;
    std::function<void()> OnUserChange;
    std::function<void(TBitmap&)> OnSkinPaint;

protected:
    void PaintCache(TBitmap& cache) override;
    void SkinChanged() override;
    void sliderChange(SliderChange change) override;

private:
    void Init();
    int selStart_ = 0;
    int selEnd_ = 0;
    bool userAction_ = false;
};
