/*
 * Checks how the glyph buttons lay out and paint: the placement of a glyph plus caption, the bit
 * button's cache with keyed two-frame glyphs, blending, greying and alpha glyphs, the speed
 * button's styles and its icon at device pixels, and the colour select's swatch and dialog. The
 * GlyphButtons fixture adds speed-button and divider sections to the family skin. Each test builds
 * a control on the fixture's form and changes its look or state. It then calls RebuildCache before
 * reading pixels of SkinData.CacheBitmap, so a look change is seen only after that rebuild.
 */
#include "FamilyFixtures.h"

#include "controls/widgets/sBitBtn.h"
#include "controls/widgets/sColorSelect.h"
#include "controls/widgets/sSpeedButton.h"
#include "support/ScriptedDialogs.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Adds two sections. SPEEDBUTTON has a 90 grey face and a 91 grey hot colour, so hot and normal
// differ by one unit. DIVIDER's border picture is the 2 x 4 patch painted in (7, 8, 9) at (20, 30)
// and registered as a border mask of that section.
class GlyphButtons : public FamilySkin
{
protected:
    GlyphButtons()
    {
        speed = addSection("SPEEDBUTTON", RGBColor(90, 90, 90));
        section(speed).HotColor = RGBColor(91, 91, 91);
        divider = addSection("DIVIDER", RGBColor(1, 200, 1));
        paint(TRect{20, 30, 22, 34}, RGBColor(7, 8, 9));
        addMask(TRect{20, 30, 22, 34}, 1, 0, 0, 1, 1, 1, 1, itisaBorder, "DIVIDER", "BORDERSMASK");
    }

    // Section indices returned by addSection; -1 only before the constructor body runs.
    int speed = -1, divider = -1;
};

TEST(GlyphLayout, BlockPlacedByLayoutAlignmentAndMargin)
{
    struct Case
    {
        TButtonLayout layout;
        TAlignment alignment;
        int margin, state;
        TsGlyphPlacement expected;
    };
    // Client 100 x 40, glyph 10 x 8, caption 30 x 12, spacing 4.
    const Case cases[] = {
        {blGlyphLeft, taCenter, -1, 0, {{28, 16, 38, 24}, {42, 14, 72, 26}}},
        {blGlyphLeft, taCenter, -1, 2, {{29, 17, 39, 25}, {43, 15, 73, 27}}},
        {blGlyphRight, taCenter, -1, 0, {{62, 16, 72, 24}, {28, 14, 58, 26}}},
        {blGlyphTop, taCenter, -1, 0, {{45, 8, 55, 16}, {35, 20, 65, 32}}},
        {blGlyphBottom, taCenter, -1, 0, {{45, 24, 55, 32}, {35, 8, 65, 20}}},
        {blGlyphLeft, taLeftJustify, 2, 0, {{5, 16, 15, 24}, {19, 14, 49, 26}}},
        {blGlyphLeft, taRightJustify, 2, 0, {{51, 16, 61, 24}, {65, 14, 95, 26}}},
        {blGlyphLeft, taLeftJustify, -1, 0, {{0, 16, 10, 24}, {14, 14, 44, 26}}},
    };
    // Tracing the rows: the centred left layout puts the 10 + 4 + 30 = 44 wide block at (100 - 44)
    // / 2 = 28, so the glyph spans 28..38 and the caption starts at 42. Tops are (40 - 8) / 2 = 16
    // and (40 - 12) / 2 = 14. The top layout stacks 8 + 4 + 12 = 24 rows from (40 - 24) / 2 = 8.
    // State 2 moves both boxes one right and one down. Margin 2 leaves 5 pixels to the near edge
    // on either side; margin -1 puts the block flush at 0.
    for (const Case& c : cases) {
        TsGlyphLook look;
        look.Layout = c.layout;
        look.Alignment = c.alignment;
        look.Margin = c.margin;
        const TsGlyphPlacement placed = PlaceGlyphAndCaption(look, QSize(10, 8), QSize(30, 12), TRect{0, 0, 100, 40}, c.state);
        EXPECT_EQ(placed.Glyph, c.expected.Glyph) << c.layout << " " << c.alignment << " " << c.margin;
        EXPECT_EQ(placed.Caption, c.expected.Caption) << c.layout << " " << c.alignment << " " << c.margin;
    }
    // A reflected glyph with no caption sits 2 rows above the centred top of 16.
    TsGlyphLook reflected;
    reflected.Reflected = true;
    EXPECT_EQ(PlaceGlyphAndCaption(reflected, QSize(12, 8), QSize(), TRect{0, 0, 100, 40}, 0).Glyph.Top, 16 - 2);
}

TEST_F(GlyphButtons, KeyedGlyphFramesBlendAndGrey)
{
    TsBitBtn bit(&form);
    bit.resize(21, 11);
    EXPECT_EQ(bit.SkinData.SkinSection(), "BUTTON");
    // Two frames 3 x 3 (the glyph is 7 wide: the odd column is never drawn),
    // key colour in the bottom-left pixel.
    bit.Look.Glyph = Solid(7, 3, RGBColor(250, 0, 0));
    // The right frame is blue, so the frame that was drawn shows by colour; the white pixels at
    // (0, 2) and (3, 2) are each frame's bottom-left key pixel.
    FillRectColor(bit.Look.Glyph, TRect{3, 0, 7, 3}, RGBColor(0, 0, 250));
    FillRectColor(bit.Look.Glyph, TRect{0, 2, 1, 3}, clWhite);
    FillRectColor(bit.Look.Glyph, TRect{3, 2, 4, 3}, clWhite);
    bit.Look.NumGlyphs = 2;
    // 7 / 2 = 3 columns per frame; the seventh column belongs to neither.
    EXPECT_EQ(GlyphSizeOf(bit.Look), QSize(3, 3));
    bit.RebuildCache();
    const TBitmap& cache = *bit.SkinData.CacheBitmap;
    // The frame is 3 x 3 in a 21 x 11 button, so the glyph sits at ((21 - 3) / 2, (11 - 3) / 2) =
    // (9, 4). (10, 5) is its middle and (9, 6) its key pixel, which keeps the 40 grey face.
    EXPECT_EQ(Pixel(cache, 10, 5), RGBColor(250, 0, 0)) << "glyph centred";
    EXPECT_EQ(Pixel(cache, 9, 6), RGBColor(40, 40, 40)) << "key pixel left out";

    bit.Look.Blend = 40;
    bit.RebuildCache();
    // With Blend 40, red is 0.6 * 250 + 0.4 * 40 = 166 and the other channels are 0.4 * 40 = 16.
    EXPECT_EQ(Pixel(cache, 10, 5), RGBColor(166, 16, 16)) << "0.6 glyph + 0.4 background";
    // The hot state paints the glyph unblended; Leave puts the button back to normal before the
    // disabled check.
    Enter(bit);
    bit.RebuildCache();
    EXPECT_EQ(Pixel(cache, 10, 5), RGBColor(250, 0, 0)) << "hot: plain";
    Leave(bit);

    bit.Look.Blend = 0;
    bit.DisabledKind = 0;
    bit.Look.DisabledGlyphKind = dgGrayed;
    // DisabledKind 0 leaves the face as it is, so only the glyph changes: it switches to the
    // second (blue) frame, greyed to 250 / 3 = 83 on every channel.
    bit.setEnabled(false);
    bit.RebuildCache();
    EXPECT_EQ(Pixel(cache, 10, 5), Gray(250 / 3)) << "the disabled frame (blue), greyed";
}

TEST_F(GlyphButtons, AlphaGlyphAndBorderOverTheGlyph)
{
    TsBitBtn bit(&form);
    bit.resize(20, 12);
    // An opaque 32-bit glyph as large as the button, so it covers the border row at y = 0.
    bit.Look.Glyph = Solid(20, 12, RGBColor(9, 9, 9) | 0xFF000000u, TPixelFormat::pf32bit);
    bit.RebuildCache();
    EXPECT_EQ(Pixel(*bit.SkinData.CacheBitmap, 5, 0), RGBColor(9, 9, 9)) << "drawn over the border";
    // With DrawOverBorder false the border is painted after the glyph, so (5, 0) shows the state-0
    // border colour again.
    bit.Look.DrawOverBorder = false;
    bit.RebuildCache();
    EXPECT_EQ(Pixel(*bit.SkinData.CacheBitmap, 5, 0), StateColor[0]) << "the border last";
    int painted = 0;
    // Counts the calls to show that OnPaint runs once per RebuildCache.
    bit.Look.OnPaint = [&](TBitmap&) { ++painted; };
    bit.RebuildCache();
    EXPECT_EQ(painted, 1);
}

TEST_F(GlyphButtons, SpeedButtonKinds)
{
    TsSpeedButton button(&form);
    button.setGeometry(0, 0, 40, 10);
    // A speed button takes the fixture's SPEEDBUTTON section and does not take focus.
    EXPECT_EQ(button.SkinData.SkinSection(), "SPEEDBUTTON");
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    button.RebuildCache();
    EXPECT_EQ(Pixel(*button.SkinData.CacheBitmap, 20, 5), RGBColor(90, 90, 90));

    button.SetButtonStyle(tbsSeparator);
    button.RebuildCache();
    EXPECT_EQ(Pixel(*button.SkinData.CacheBitmap, 20, 5), FormColor) << "only the parent's background";

    button.SetButtonStyle(tbsDivider);
    button.RebuildCache();
    // The divider picture is 2 wide and centred at (40 - 2) / 2 = 19. Of x = 18..22, only 19 and
    // 20 show (7, 8, 9); the rest show the form colour.
    EXPECT_EQ(Row(*button.SkinData.CacheBitmap, 5, 18, 23),
              (std::vector<TColor>{FormColor, RGBColor(7, 8, 9), RGBColor(7, 8, 9), FormColor, FormColor})) << "centred: (40 - 2) div 2";

    button.SetButtonStyle(tbsCheck);
    EXPECT_TRUE(button.isCheckable());
    button.setChecked(true);
    // A checked tbsCheck button reports the pressed state index 2.
    EXPECT_EQ(button.StateIndex(), 2);

    button.setChecked(false);
    // Once a menu is set, the drop-down part has its own state: 0 normally and 2 while Down is
    // set.
    button.SetButtonStyle(tbsDropDown);
    QMenu menu;
    button.SetDropdownMenu(&menu);
    EXPECT_EQ(button.DropDownState(), 0);
    button.Down = true;
    EXPECT_EQ(button.DropDownState(), 2);
    button.Down = false;
    Enter(button);
    button.RebuildCache();
    // x = 30 is in the drop-down part; when entered it takes the section's hot colour 91.
    EXPECT_EQ(Pixel(*button.SkinData.CacheBitmap, 30, 5), RGBColor(91, 91, 91)) << "the drop-down part, hot";
}

// The icon is painted over the skinned face at the screen's density: its
// checker of single device pixels shows exactly at any scale (the ctest
// entry controls.speed_button_icon_at_2x runs this at twice the density),
// which a face painted at one pixel per point and enlarged could never hold.
TEST_F(GlyphButtons, SpeedButtonIconAtDevicePixels)
{
    // Green where x + y is odd and red where it is even, so any resampling or one-pixel shift
    // fails the match.
    const auto checker = [](int x, int y) { return (x + y) % 2 ? 0xFF00C000u : 0xFFC00000u; };
    QIcon icon;
    // One pixmap per density, each 8 points square with one checker cell per device pixel.
    for (int scale : {1, 2}) {
        QImage cells(8 * scale, 8 * scale, QImage::Format_ARGB32);
        for (int y = 0; y < cells.height(); ++y)
            for (int x = 0; x < cells.width(); ++x)
                cells.setPixel(x, y, checker(x, y));
        QPixmap pixmap = QPixmap::fromImage(cells);
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    TsSpeedButton button(&form);
    button.setGeometry(0, 0, 40, 10);
    button.setIcon(icon);
    button.setIconSize(QSize(8, 8));
    button.Look.IconRoom = QSize(8, 8);
    const QImage shown = button.grab().toImage();
    // grab() returns device pixels, so every coordinate below is scaled by the screen's ratio.
    const int scale = int(button.devicePixelRatio());
    ASSERT_EQ(shown.width(), 40 * scale);
    // Centred: (40 - 8) / 2 = 16, (10 - 8) / 2 = 1.
    for (int y = scale; y < 9 * scale; ++y)
        for (int x = 16 * scale; x < 24 * scale; ++x)
            ASSERT_EQ(shown.pixel(x, y), checker(x - 16 * scale, y - scale)) << x << "," << y;
    // (10, 5) is left of the icon, on the SPEEDBUTTON face.
    EXPECT_EQ(shown.pixel(10 * scale, 5 * scale), qRgb(90, 90, 90)) << "the face around it";
}

TEST_F(GlyphButtons, ColorSelectSwatchAndDialog)
{
    // Answers the colour dialog from the test's script and records each request it receives.
    ScriptedDialogs dialogs;
    TsColorSelect select(&form);
    select.resize(30, 20);
    select.SetColorValue(RGBColor(10, 120, 30));
    const TBitmap& glyph = select.Look.Glyph;
    // The swatch glyph is 15 wide. Its top and bottom rows have fuchsia end pixels (shown as # by
    // Picture against clFuchsia), and inside it holds the value's colour.
    EXPECT_EQ(glyph.Width(), 15);
    EXPECT_EQ(Picture(glyph, clFuchsia).front(), "#.............#");
    EXPECT_EQ(Picture(glyph, clFuchsia).back(), "#.............#");
    EXPECT_EQ(Pixel(glyph, 1, 0), RGBColor(10, 120, 30));

    int changes = 0;
    select.OnChange = [&] { ++changes; };
    // The next dialog answers (1, 2, 3). A click opens it with the current value, stores the
    // answer and fires OnChange once.
    dialogs.chooseColor(RGBColor(1, 2, 3));
    form.show();
    QTest::mouseClick(&select, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::SelectColor).size(), 1u);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::SelectColor).front().color, RGBColor(10, 120, 30));
    EXPECT_EQ(select.ColorValue(), RGBColor(1, 2, 3));
    EXPECT_EQ(changes, 1);

    // A cancelled dialog leaves the value unchanged and fires no change.
    dialogs.cancel(ScriptedDialogs::Kind::SelectColor);
    QTest::mouseClick(&select, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(select.ColorValue(), RGBColor(1, 2, 3));
    EXPECT_EQ(changes, 1);
}

} // namespace
