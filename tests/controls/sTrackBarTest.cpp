/*
 * Tests the skinned track bar's layout and painting against a fixture skin with channel, thumb and
 * tick pictures. It also checks that a plain QSlider, once adopted by the control adapter, paints
 * the same pixels and takes back its former look when released. TrackBarSkin paints the pictures,
 * registers them as masks and builds a 49 x 35 bar over the range 0 to 4. Cache rebuilds the bar's
 * bitmap so each pixel check sees the state just set. Drop renames a mask so lookups by name miss
 * it, which exercises the fallbacks. PlainSlider adopts its own window's slider with
 * TovCtrlAdapter.
 */
#include "FamilyFixtures.h"

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/adapters/ovSliderWnd.h"
#include "controls/adapters/ovSliderStyle.h"
#include "controls/adapters/ovThirdParty.h"
#include "controls/widgets/sTrackBar.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A track bar skin: a plain section, a 3 x 3 channel picture, a 5 x 7 thumb
// (a top row of its own colour, a key-colour pixel at row 1, column 0) in
// three state frames, and a 1 x 4 tick glyph.
class TrackBarSkin : public FamilySkin
{
protected:
    // Each colour is distinct, so a pixel tells which picture or fallback drew it.
    static constexpr TColor BarColor = RGBColor(50, 60, 70);
    static constexpr TColor ChannelColor = RGBColor(10, 20, 30);
    static constexpr TColor ThumbTop = RGBColor(250, 250, 0);
    // One body colour per state frame: normal, hot after Enter, and pressed while the slider is
    // down.
    static constexpr TColor ThumbBody[3] = {RGBColor(0, 90, 0), RGBColor(0, 120, 0), RGBColor(0, 150, 0)};
    static constexpr TColor TickColor = RGBColor(200, 100, 0);

    TrackBarSkin()
    {
        trackBar = addSection("TRACKBAR", BarColor);
        paint(TRect{0, 24, 3, 27}, ChannelColor);
        channel = addMask(TRect{0, 24, 3, 27}, 1, 0, 0, 1, 1, 1, 1, itisaBorder, "TRACKBAR", "SLIDERCHANNEL");
        for (int state = 0; state < 3; ++state) {
            // The three state frames lie side by side, 5 pixels wide each; the thumb mask at x 0
            // to 15 registers all three.
            const int left = 5 * state;
            paint(TRect{left, 28, left + 5, 35}, ThumbBody[state]);
            paint(TRect{left, 28, left + 5, 29}, ThumbTop);
            // Key-colour pixel at row 1, column 0 of each frame; the tests expect the bar's colour
            // to show through there.
            paint(TRect{left, 29, left + 1, 30}, clFuchsia);
        }
        thumb = addMask(TRect{0, 28, 15, 35}, 3, 0, 0, 0, 0, 0, 0, itisaGlyph, "TRACKBAR", "SLIDERMASK");
        paint(TRect{16, 24, 17, 28}, TickColor);
        tick = addMask(TRect{16, 24, 17, 28}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "TRACKBAR", "TICKHORZ");
        form.resize(80, 60);
        bar = new TsTrackBar(&form);
        bar->setRange(0, 4);
        // Along: 2 + 5 + 40 + 2, so the thumb's centre stands at 4 + 10 * value.
        bar->setGeometry(0, 0, 49, 35);
    }

    const TBitmap& Cache()
    {
        bar->RebuildCache();
        return *bar->SkinData.CacheBitmap;
    }

    // Takes a picture out of the skin (it is no longer found by its name).
    void Drop(int maskIndex) { skin.MaskArray[std::size_t(maskIndex)].PropertyName = "DROPPED"; }

    // Indexes returned when the skin's section and masks were added, kept for Drop and for
    // renaming.
    int trackBar = -1, channel = -1, thumb = -1, tick = -1;
    TsTrackBar* bar = nullptr;
};

TEST_F(TrackBarSkin, LayoutFollowsTheGlyphsAndTickMarks)
{
    EXPECT_EQ(bar->SkinData.SkinSection(), "TRACKBAR");
    // The thumb's extent along the bar is the width of one glyph frame, 5.
    EXPECT_EQ(bar->ThumbAlong(), 5);
    for (int value = 0; value <= 4; ++value)
        EXPECT_EQ(bar->PositionOf(value), 4 + 10 * value);
    // Ticks below: 23 + 6 pixels centred in 35, the ticks 2 below the thumb.
    const TsTrackBarLayout layout = bar->Layout();
    // The thumb (23), a 2-pixel gap and the 4-row ticks take 29 rows; (35 - 29) / 2 = 3 puts the
    // thumb at 3 to 26 and the ticks at 28 to 32.
    EXPECT_EQ(layout.Thumb.Top, 3);
    EXPECT_EQ(layout.Thumb.Bottom, 26);
    EXPECT_EQ(layout.TicksAfter.Top, 28);
    EXPECT_EQ(layout.TicksAfter.Bottom, 32);
    EXPECT_EQ(layout.TicksBefore.Height(), 0);
    // The 3-row channel centred in the thumb's rows: 3 + (23 - 3) / 2 = 13.
    EXPECT_EQ(layout.ChannelPicture.Top, 13) << "3 pixels centred across the thumb";
}

// With the tick glyph, each tick is a TickColor column with the bar colour beside it; without it,
// a two-pixel etched line, shadow and then white.
TEST_F(TrackBarSkin, TicksAreTheGlyphOrEtchedTwoPixelLines)
{
    // The shadow colour of etched lines, as ColorToRGB resolves it.
    const TColor shadow = ColorToRGB(0xFF000010);
    for (const bool withGlyph : {true, false}) {
        if (!withGlyph)
            Drop(tick);
        const TBitmap& cache = Cache();
        for (int value = 0; value <= 4; ++value) {
            const int x = 4 + 10 * value;
            for (int y = 28; y < 32; ++y) {
                EXPECT_EQ(Pixel(cache, x, y), withGlyph ? TickColor : shadow) << withGlyph << " " << x << "," << y;
                EXPECT_EQ(Pixel(cache, x + 1, y), withGlyph ? BarColor : clWhite) << withGlyph << " " << x << "," << y;
            }
            // The rows just outside the tick band stay the bar's colour.
            EXPECT_EQ(Pixel(cache, x, 27), BarColor);
            EXPECT_EQ(Pixel(cache, x, 32), BarColor);
        }
    }
}

TEST_F(TrackBarSkin, SelectionEndsGetWedgesInTheGeneralColour)
{
    bar->SetSelection(1, 3);
    const TBitmap& cache = Cache();
    const TColor general = skin.GlobalColor();
    // SelStart at 14 narrows to the left, SelEnd at 34 to the right, from the thumb's side.
    for (int k = 0; k < 4; ++k)
        for (int y = 28; y < 32; ++y) {
            // The wedge narrows away from the thumb: at k = 0 rows 28 to 31 are filled, and at k =
            // 3 only row 28.
            const bool inside = y < 32 - k;
            EXPECT_EQ(Pixel(cache, 14 - k, y) == general, inside) << k << "," << y;
            EXPECT_EQ(Pixel(cache, 34 + k, y) == general, inside) << k << "," << y;
        }
    // Value 2 at x 24 is no selection end, so it keeps its tick glyph.
    EXPECT_EQ(Pixel(cache, 24, 28), TickColor) << "other positions keep their ticks";
}

TEST_F(TrackBarSkin, ThumbIsFlippedForTopLeftTicks)
{
    // At value 2 the centre is 24, and half of the 5-wide thumb puts its left edge at 22.
    bar->setValue(2);
    for (const bool flipped : {false, true}) {
        bar->SetTickMarks(flipped ? tmTopLeft : tmBottomRight);
        const TRect thumbRect = bar->Layout().Thumb;
        // The 7-row glyph is centred within the thumb rectangle's height.
        const int top = thumbRect.Top + (thumbRect.Height() - 7) / 2;
        const TBitmap& cache = Cache();
        EXPECT_EQ(thumbRect.Left, 22);
        for (int row = 0; row < 7; ++row) {
            // For top-left ticks the glyph is mirrored top to bottom, so row 0 shows glyph row 6.
            const int glyphRow = flipped ? 6 - row : row;
            const TColor glyph = glyphRow == 0 ? ThumbTop : ThumbBody[0];
            // The key-colour pixel shows what lies beneath, unturned.
            const TColor first = glyphRow == 1 ? BarColor : glyph;
            EXPECT_EQ(Pixel(cache, 22, top + row), first) << flipped << " row " << row;
            EXPECT_EQ(Pixel(cache, 24, top + row), glyph) << flipped << " row " << row;
        }
    }
}

TEST_F(TrackBarSkin, ThumbStateFollowsPressAndHot)
{
    bar->setValue(1);
    const TRect thumbRect = bar->Layout().Thumb;
    // Row 3 of the glyph lies below the top row and the key pixel; x 14 is the thumb's centre at
    // value 1.
    const int y = thumbRect.Top + (thumbRect.Height() - 7) / 2 + 3;
    EXPECT_EQ(Pixel(Cache(), 14, y), ThumbBody[0]);
    Enter(*bar);
    EXPECT_EQ(Pixel(Cache(), 14, y), ThumbBody[1]);
    bar->setSliderDown(true);
    EXPECT_EQ(Pixel(Cache(), 14, y), ThumbBody[2]);
}

TEST_F(TrackBarSkin, GlyphTooBigForTheThumbIsStretched)
{
    // A thumb 4 high is shorter than the 7-row glyph, so the glyph is squeezed to fit rather than
    // cropped.
    bar->ThumbLength = 4;
    const TRect thumbRect = bar->Layout().Thumb;
    EXPECT_EQ(thumbRect.Height(), 4);
    const TBitmap& cache = Cache();
    EXPECT_EQ(Pixel(cache, thumbRect.Left + 2, thumbRect.Bottom - 1), ThumbBody[0]);
    EXPECT_NE(Pixel(cache, thumbRect.Left + 2, thumbRect.Top), BarColor);
}

TEST_F(TrackBarSkin, MissingPicturesFallBack)
{
    Drop(channel);
    Drop(thumb);
    bar->SkinData.UpdateIndexes();
    EXPECT_EQ(bar->ThumbAlong(), 12) << "half the thumb length";
    const TsTrackBarLayout layout = bar->Layout();
    const TBitmap& cache = Cache();
    // The channel becomes an etched line, the thumb a button of the skin.
    EXPECT_EQ(Pixel(cache, 40, layout.ChannelPicture.Top), ColorToRGB(0xFF000010));
    EXPECT_EQ(Pixel(cache, 40, layout.ChannelPicture.Top + 1), clWhite);
    // With the thumb picture gone, the thumb is drawn as a skin button in its normal state colour.
    EXPECT_EQ(Pixel(cache, layout.Thumb.Left + 1, layout.Thumb.Top), StateColor[0]);

    // A skin without the section at all leaves the bar to Qt.
    section(trackBar).SectionName = "NOTRACKBAR";
    bar->SkinData.UpdateIndexes();
    EXPECT_FALSE(bar->Skinned());
    form.show();
    EXPECT_FALSE(bar->grab().isNull());
}

TEST_F(TrackBarSkin, KeyboardWheelAndDragStillMoveIt)
{
    int userChanges = 0;
    // Counts only changes the user makes, not values set from code.
    bar->OnUserChange = [&] { ++userChanges; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(userChanges, 1);
    // A delta of +120 is one notch upwards; only the direction of the change is checked.
    QWheelEvent wheel(QPointF(10, 10), bar->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    EXPECT_GT(bar->value(), 1);
    EXPECT_EQ(userChanges, 2);
    bar->setValue(0);
    EXPECT_EQ(userChanges, 2) << "a change from code is no user change";

    // The thumb is where the skin draws it: dragging it there moves the value.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->PositionOf(0), 14));
    EXPECT_TRUE(bar->isSliderDown());
    QTest::mouseMove(bar, QPoint(bar->PositionOf(3), 14));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->PositionOf(3), 14));
    EXPECT_EQ(bar->value(), 3);
}

// A plain slider in a window of the form's colour, in the bar's state,
// adopted as a program's plain widgets are.
class PlainSlider : public TrackBarSkin
{
protected:
    PlainSlider()
    {
        SetColor(window, FormColor);
        window.resize(80, 60);
        plain = new QSlider(Qt::Horizontal, &window);
        plain->setRange(0, 4);
        plain->setTickPosition(QSlider::TicksBelow);
        plain->setGeometry(0, 0, 49, 35);
        plain->setFocusPolicy(Qt::NoFocus); // a focused slider shows hot, the bar beside it does not
        window.show();
        // Taken before the skin is active, for comparison once the adapter lets go.
        fusionLook = plain->grab().toImage();
        skin.SkinData.Active = true;
        // Registers the standard adapted classes, so the walk adopts the window's slider.
        ListStandardAdaptedClasses(skin);
        walker.WalkControls();
        QCoreApplication::processEvents(); // the first paint puts the skin's style on
        Leave(*plain);                       // the offscreen cursor may rest on it
    }

    QWidget window;
    QSlider* plain = nullptr;
    QImage fusionLook;
    // Held by the fixture so a test can call Clear to release the slider.
    TovCtrlAdapter walker{&window, &skin};
};

TEST_F(PlainSlider, WearsTheTrackBarsPixels)
{
    // An adopted slider gets a TovSliderWnd adapter.
    ASSERT_TRUE(dynamic_cast<TovSliderWnd*>(AdapterOf(plain)));
    for (const QSlider::TickPosition ticks : {QSlider::TicksBelow, QSlider::TicksAbove, QSlider::NoTicks})
        for (const int value : {0, 3}) {
            bar->setTickPosition(ticks);
            plain->setTickPosition(ticks);
            bar->setValue(value);
            plain->setValue(value);
            const TBitmap& expected = Cache();
            const QImage shot = plain->grab().toImage();
            // Every pixel of the slider's grab must match the bar's cache, for each tick position
            // and value; ASSERT stops at the first mismatch.
            for (int y = 0; y < expected.Height(); ++y)
                for (int x = 0; x < expected.Width(); ++x)
                    ASSERT_EQ(TColorOf(shot.pixelColor(x, y)), Pixel(expected, x, y))
                        << "ticks " << ticks << ", value " << value << " at " << x << "," << y;
        }
}

TEST_F(PlainSlider, QtsOwnHandlingHitsTheThumbWhereItIsDrawn)
{
    // Adoption swaps the slider's style, so Qt's own hit testing uses the skinned geometry.
    EXPECT_EQ(plain->style(), SkinnedSliderStyle());
    QTest::mousePress(plain, Qt::LeftButton, {}, QPoint(bar->PositionOf(0), 14));
    EXPECT_TRUE(plain->isSliderDown());
    QTest::mouseMove(plain, QPoint(bar->PositionOf(3), 14));
    QTest::mouseRelease(plain, Qt::LeftButton, {}, QPoint(bar->PositionOf(3), 14));
    EXPECT_EQ(plain->value(), 3);
}

TEST_F(PlainSlider, GivesTheLookBackWhenReleased)
{
    EXPECT_NE(plain->grab().toImage(), fusionLook);
    // Clear restores the application style, and the slider's pixels match its earlier look
    // exactly.
    walker.Clear();
    EXPECT_EQ(plain->style(), QApplication::style());
    EXPECT_EQ(plain->grab().toImage(), fusionLook);
}

TEST_F(TrackBarSkin, VerticalBarUsesTheVerticalPictures)
{
    auto* vertical = new TsTrackBar(Qt::Vertical, &form);
    vertical->setGeometry(0, 0, 35, 49);
    vertical->setRange(0, 4);
    // Without SLIDERVMASK, the vertical bar falls back as the horizontal one did without its thumb
    // picture.
    EXPECT_EQ(vertical->ThumbAlong(), 12) << "no SLIDERVMASK in this skin";
    skin.MaskArray[std::size_t(thumb)].PropertyName = "SLIDERVMASK";
    // Renamed as SLIDERVMASK, the glyph's 7 rows become the thumb's extent along the vertical bar.
    EXPECT_EQ(vertical->ThumbAlong(), 7);
    const TsTrackBarLayout layout = vertical->Layout();
    EXPECT_EQ(layout.Thumb.Width(), 23);
    EXPECT_EQ(layout.Thumb.Height(), 7);
    EXPECT_EQ(layout.ChannelPicture.Width(), 3);
}

} // namespace
