#pragma once

#include "controls/looks/sSliderLook.h"
#include "controls/widgets/sSkinnedControl.h"

#include <QSlider>

#include <functional>

// Which sides of the channel carry ticks; mapped onto the slider's tick position.
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// The skinned track bar: the section's background, the "SLIDERCHANNEL"
// picture, the ticks ("TICKHORZ" / "TICKVERT" glyphs, else etched lines),
// the SelStart / SelEnd triangles and the "SLIDERMASK" / "SLIDERVMASK"
// thumb, flipped for tmTopLeft. The slider's mouse, keyboard and wheel
// handling stays Qt's; while skinned, its style places handle and groove
// where the skin draws them.
class TsTrackBar : public TsSkinnedControl<QSlider>, public TsSliderLookOwner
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
    std::optional<TsSliderLook> SkinnedSliderLook() const override;
    int SliderThumbLength() const override { return ThumbLength; }

    int ThumbLength = TsSliderLook::DefaultThumbLength;
    std::function<void()> OnUserChange;
    std::function<void(TBitmap&)> OnSkinPaint;

protected:
    void PaintCache(TBitmap& cache) override;
    bool PaintsOnCanvas() const override;
    void PaintPicture(const TControlCanvas& canvas) override;
    void SkinChanged() override;
    void sliderChange(SliderChange change) override;

private:
    void Init();
    int selStart_ = 0;
    int selEnd_ = 0;
    bool userAction_ = false;
};
