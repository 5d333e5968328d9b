/*
 * Tests the mask painters on pictures painted into the in-memory master. PaintBorderMask draws
 * nine-slice frames, FillWithTexture and FillWithMaskedTexture draw textures, PaintGlyphMask draws
 * glyphs, and PaintMaskOnBitmap with CollectMaskRegion handles button frames and their regions;
 * the bitmap helpers beneath them are tested too. A masked picture keeps its image over a mask
 * band of equal height, where black mask pixels show the image, and clFuchsia marks key pixels.
 * Each test traces the expected pixels by hand, so the worked numbers show which rounding, tiling
 * and clipping rules the painters keep.
 */
#include "render/sMaskPaint.h"

#include "RenderFixtures.h"
#include "render/sBitmapCopy.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// TColor holds red in its low byte, so Red is 0x0000FF and Blue is 0xFF0000. Paper is a target
// colour distinct from all three.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Paper = 0xF0F0F0;

using MaskPaint = SkinInMemory;

TEST_F(MaskPaint, NarrowRectangleTakesHalfTheExcessFromEachBandAndTheOddPixelFromTheRight)
{
    paint({0, 0, 8, 20}, Red);
    paint({8, 0, 12, 20}, Green);
    paint({12, 0, 20, 20}, Blue);
    const int border = addMask({0, 0, 20, 20}, 1, 0, 0, 8, 2, 8, 2);
    TBitmap target = Solid(9, 20, Paper);
    // Side bands of 8 + 8 exceed the 9-pixel width, so no middle column remains and green never
    // appears in the row.
    PaintBorderMask(target, {0, 0, 9, 20}, false, false, 0, mask(border), NoBackground);
    // e = (16 - 9) div 2 = 3: bands of 5 and 5, then 4 on the right because 9 is odd.
    EXPECT_EQ(Row(target, 10), (std::vector<TColor>{Red, Red, Red, Red, Red, Blue, Blue, Blue, Blue}));
}

TEST_F(MaskPaint, EdgesAreTiledAndTheLastPieceIsCutFromTheTopOfTheSource)
{
    // The column profile is: rows 0-1 form the top band, rows 2-3 the middle tile, and rows 4-5
    // the bottom band.
    const TColor k1 = 0x111111, x = 0x222222, y = 0x333333, k2 = 0x444444;
    paint({0, 0, 6, 2}, k1);
    paint({0, 2, 6, 3}, x);
    paint({0, 3, 6, 4}, y);
    paint({0, 4, 6, 6}, k2);
    const int border = addMask({0, 0, 6, 6}, 1, 0, 0, 2, 2, 2, 2);
    TBitmap target = Solid(4, 9, Paper);
    // 9 rows leave 5 middle rows for a 2-row tile: x y x y, then a cut tile that keeps only its
    // first row, x. Width 4 holds just the two side bands, so columns 0 and 3 match.
    PaintBorderMask(target, {0, 0, 4, 9}, false, false, 0, mask(border), NoBackground);
    EXPECT_EQ(Column(target, 0), (std::vector<TColor>{k1, k1, x, y, x, y, x, k2, k2}));
    EXPECT_EQ(Column(target, 3), Column(target, 0));
}

TEST_F(MaskPaint, EdgesOfAnyWidthRepeatEveryPixelOfTheirTile)
{
    // Side bands from one pixel to wider than 32 bytes, each pixel of the
    // picture distinct; 19 middle rows over a tile of 4 end on a cut tile.
    for (int band : {1, 2, 3, 5, 6, 10, 11, 12}) {
        SCOPED_TRACE(testing::Message() << "band " << band);
        // The picture's middle is 2 columns wide and the target adds 3 more, so 5 middle columns
        // are tiled by a 2-wide piece.
        const int pictureWidth = 2 * band + 2;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < pictureWidth; ++x)
                SetPixel(master(), x, y, RGBColor(std::uint8_t(x * 9), std::uint8_t(y * 30), std::uint8_t(band)));
        const int border = addMask({0, 0, pictureWidth, 8}, 1, 0, 0, band, 2, band, 2);
        const int width = pictureWidth + 3;
        TBitmap target = Solid(width, 23, Paper);
        PaintBorderMask(target, {0, 0, width, 23}, false, false, 0, mask(border), NoBackground);
        for (int y = 2; y < 21; ++y)
            for (int x = 0; x < band; ++x) {
                // Target rows from row 2 repeat picture rows 2 to 5. For example, row 20 gives 2 +
                // (20 - 2) % 4 = 4.
                const int from = 2 + (y - 2) % 4;
                ASSERT_EQ(Pixel(target, x, y), Pixel(master(), x, from)) << x << "," << y;
                ASSERT_EQ(Pixel(target, width - band + x, y), Pixel(master(), pictureWidth - band + x, from))
                    << x << "," << y;
            }
        for (int y = 0; y < 2; ++y) // the top band: a tile 2 wide over 5 columns ends cut
            for (int x = band; x < width - band; ++x)
                ASSERT_EQ(Pixel(target, x, y), Pixel(master(), band + (x - band) % 2, y)) << x << "," << y;
        // The centre isn't filled because the caller passes false, so the first and last middle
        // columns stay Paper.
        EXPECT_EQ(Pixel(target, band, 10), Paper);
        EXPECT_EQ(Pixel(target, width - band - 1, 10), Paper);
    }
}

// A masked frame over a patterned target, whole and sticking out of it: each
// target pixel takes its picture pixel (corners as they are, edges and centre
// tiled from their start) blended through the mask pixel below it, and key
// pixels leave the target alone. In the second pass most mask rows are all
// zeros (opaque, the usual case inside a frame), one of them but for a single
// byte at the end of its tile.
TEST_F(MaskPaint, MaskedTilesBlendEveryPixelThroughItsMaskAndSkipKeyPixels)
{
    constexpr int W = 7, H = 6, Band = 2;
    // Picture coordinate of a frame coordinate along one side of length n.
    auto along = [](int v, int n, int frame) {
        const int middle = frame - 2 * Band;
        return v < Band ? v : v >= n - Band ? frame - (n - v) : Band + (v - Band) % middle;
    };
    for (bool opaqueRows : {false, true})
    for (TRect rect : {TRect{0, 0, 29, 11}, TRect{-3, -2, 26, 9}}) {
        SCOPED_TRACE(testing::Message() << "frame at " << rect.Left << "," << rect.Top << (opaqueRows ? ", opaque rows" : ""));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                SetPixel(master(), x, y, RGBColor(std::uint8_t(x * 30 + y), std::uint8_t(y * 40 + x), 77));
                // In the opaque pass every mask row is black except row 1 and one pixel of row 4
                // at x = 4, the last middle column before the right band.
                const bool opaque = opaqueRows && y != 1 && !(y == 4 && x == W - Band - 1);
                SetPixel(master(), x, y + H,
                         opaque ? clBlack
                                : RGBColor(std::uint8_t(x * 50 + y * 20), std::uint8_t(x * 13 + y * 70),
                                           std::uint8_t(255 - x * 20)));
            }
        for (TPoint key : {TPoint{3, 0}, TPoint{2, 3}, TPoint{0, 3}, TPoint{6, 5}})
            SetPixel(master(), key.X, key.Y, clFuchsia);
        // The mask spans 2 * H rows: picture rows 0-5 above their mask rows 6-11. Each pass
        // appends a fresh mask record.
        const int border = addMask({0, 0, W, 2 * H}, 1, 1, bfFillCenter, Band, Band, Band, Band);
        TBitmap target(29, 11);
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                SetPixel(target, x, y, RGBColor(std::uint8_t(x * 19), std::uint8_t(y * 23), std::uint8_t((x + y) * 7)));
        TBitmap expected = target;
        // The second rect starts at (-3, -2), so its off-target part is skipped here and must be
        // clipped by the painter. Positions are still counted from the rect's own origin.
        for (int y = std::max(rect.Top, 0); y < rect.Bottom; ++y)
            for (int x = std::max(rect.Left, 0); x < rect.Right; ++x) {
                const int sx = along(x - rect.Left, rect.Width(), W), sy = along(y - rect.Top, rect.Height(), H);
                const TColor picture = Pixel(master(), sx, sy), weight = Pixel(master(), sx, sy + H);
                // Key pixels leave the target's pattern as it was.
                if (picture == clFuchsia)
                    continue;
                const TColor under = Pixel(target, x, y);
                SetPixel(expected, x, y,
                         RGBColor(MaskBlend(GetRValue(under), GetRValue(picture), GetRValue(weight)),
                                  MaskBlend(GetGValue(under), GetGValue(picture), GetGValue(weight)),
                                  MaskBlend(GetBValue(under), GetBValue(picture), GetBValue(weight))));
            }
        PaintBorderMask(target, rect, true, false, 0, mask(border), NoBackground);
        for (int y = 0; y < target.Height(); ++y)
            ASSERT_EQ(Row(target, y), Row(expected, y)) << "row " << y;
    }
}

TEST_F(MaskPaint, StateBeyondTheLastFrameDrawsTheLastFrameAndActiveOnlySkipsStateZero)
{
    paint({0, 20, 4, 24}, Red);
    paint({4, 20, 8, 24}, Green);
    paint({8, 20, 12, 24}, Blue);
    // Three 4 x 4 frames side by side: red, green and blue.
    const int plain = addMask({0, 20, 12, 24}, 3, 0, bfFillCenter, 1, 1, 1, 1);
    const int activeOnly = addMask({0, 20, 12, 24}, 3, 0, bfFillCenter | bfActiveOnly, 1, 1, 1, 1);
    // State 5 exceeds the 3 frames and is expected to show blue. bfActiveOnly at state 0 draws
    // nothing, so Paper stays.
    struct Case { int picture; int state; TColor expected; } cases[] = {
        {plain, 0, Red}, {plain, 1, Green}, {plain, 5, Blue}, {activeOnly, 0, Paper}, {activeOnly, 1, Green}};
    for (const Case& c : cases) {
        TBitmap target = Solid(4, 4, Paper);
        PaintBorderMask(target, {0, 0, 4, 4}, true, false, c.state, mask(c.picture), NoBackground);
        EXPECT_EQ(Picture(target, c.expected), std::vector<std::string>(4, "####")) << c.picture << " " << c.state;
    }
}

TEST_F(MaskPaint, CentreNeedsBothTheCallerAndTheFillCentreFlag)
{
    paint({0, 20, 4, 24}, Red);
    const int withFlag = addMask({0, 20, 4, 24}, 1, 0, bfFillCenter, 1, 1, 1, 1);
    const int withoutFlag = addMask({0, 20, 4, 24}, 1, 0, 0, 1, 1, 1, 1);
    TBitmap target = Solid(4, 4, Paper);
    // Each call lacks one of the two conditions, so the 2 x 2 centre stays Paper while the 1-pixel
    // red ring is drawn twice.
    PaintBorderMask(target, {0, 0, 4, 4}, false, false, 0, mask(withFlag), NoBackground);
    PaintBorderMask(target, {0, 0, 4, 4}, true, false, 0, mask(withoutFlag), NoBackground);
    EXPECT_EQ(Picture(target, Paper), (std::vector<std::string>{"....", ".##.", ".##.", "...."}));
}

TEST_F(MaskPaint, StretchedEdgesAndCentreCoverTheWholeRectangle)
{
    paint({0, 0, 6, 6}, Red);
    paint({2, 2, 4, 4}, Green);
    // Stretching 6 x 6 to 12 x 10 with bands of 2 scales the green centre to cover x 2-9 and y
    // 2-7, while corners and edges stay red.
    const int border = addMask({0, 0, 6, 6}, 1, 0, bfStretch | bfFillCenter, 2, 2, 2, 2);
    TBitmap target = Solid(12, 10, Paper);
    PaintBorderMask(target, {0, 0, 12, 10}, true, false, 0, mask(border), NoBackground);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(Pixel(target, x, y), x >= 2 && x < 10 && y >= 2 && y < 8 ? Green : Red) << x << "," << y;
}

// A masked picture: the image band over its mask band, 4 x 4 frames, bands 2.
class MaskedCorner : public MaskPaint
{
protected:
    MaskedCorner()
    {
        // Image rows are 30-33 and mask rows 34-37. The key pixel at (0, 30) sits over a white
        // mask pixel.
        paint({0, 30, 4, 34}, 0x102030);
        paint({0, 34, 4, 38}, clBlack); // mask 0: the image shows
        SetPixel(master(), 0, 30, clFuchsia);
        SetPixel(master(), 0, 34, clWhite); // mask 255 under the key pixel
        picture = addMask({0, 30, 4, 38}, 1, 1, 0, 2, 2, 2, 2);
        // Parent pixel (3, 2) is where target (0, 0) lands with the offset (3, 2) used below.
        parent = Solid(10, 10, clBlack);
        SetPixel(parent, 3, 2, 0xABCDEF);
    }
    int picture = -1;
    TBitmap parent;
};

TEST_F(MaskedCorner, TransparentPixelShowsWhatTheBackgroundAndCornerModeSay)
{
    struct Case { bool ready; bool cornerMode; TColor expected; } cases[] = {
        {true, true, 0xABCDEF},    // the parent's pixel at (0 + 3, 0 + 2)
        {true, false, 0x555455},   // blended through its mask like any pixel: (85 * 255 + s) div 256
        {false, true, 0x00AA00},   // the fill colour
        {false, false, 0x555555},  // the target's own pixel
    };
    for (const Case& c : cases) {
        TBitmap target = Solid(4, 4, 0x555555);
        const BackgroundRef background = c.ready ? MakeBackgroundRef(&parent, 3, 2) : FillColorOnly(0x00AA00);
        PaintBorderMask(target, {0, 0, 4, 4}, false, c.cornerMode, 0, mask(picture), background);
        EXPECT_EQ(Pixel(target, 0, 0), c.expected) << c.ready << c.cornerMode;
        // Pixel (1, 0) is no key pixel and its mask is black, so the image shows unchanged in
        // every case.
        EXPECT_EQ(Pixel(target, 1, 0), 0x102030u);
    }
}

TEST_F(MaskPaint, KeyColourCornerOverNonReadyBackgroundTakesTheFillColourEvenWithoutCornerMode)
{
    paint({0, 0, 4, 4}, Red);
    SetPixel(master(), 0, 0, clFuchsia);
    // A keyed picture (mask type 0) whose only key pixel is its top-left.
    const int border = addMask({0, 0, 4, 4}, 1, 0, 0, 2, 2, 2, 2);
    for (bool cornerMode : {false, true}) {
        TBitmap target = Solid(4, 4, Paper);
        PaintBorderMask(target, {0, 0, 4, 4}, false, cornerMode, 0, mask(border), FillColorOnly(Green));
        EXPECT_EQ(Pixel(target, 0, 0), Green);
        EXPECT_EQ(Pixel(target, 1, 0), Red);
    }
    TBitmap target = Solid(4, 4, Paper);
    // The target itself serves as a ready background at offset 0, 0.
    PaintBorderMask(target, {0, 0, 4, 4}, false, false, 0, mask(border), MakeBackgroundRef(&target, 0, 0));
    EXPECT_EQ(Pixel(target, 0, 0), Paper) << "over a ready background the key pixel is left";
}

TEST_F(MaskPaint, MaskedFrameWithoutMiddleRowsDrawsNoSideTiles)
{
    paint({0, 40, 6, 44}, Red);
    paint({0, 44, 6, 48}, clBlack);
    // The picture is 4 rows high with bands of 2, so it has no middle rows. The target's 6 middle
    // rows stay Paper even though both the flag and the caller ask for the centre.
    const int border = addMask({0, 40, 6, 48}, 1, 1, bfFillCenter, 2, 2, 2, 2);
    TBitmap target = Solid(6, 10, Paper);
    PaintBorderMask(target, {0, 0, 6, 10}, true, true, 0, mask(border), NoBackground);
    EXPECT_EQ(Picture(target, Red), (std::vector<std::string>{"######", "######", "......", "......", "......",
                                                               "......", "......", "......", "######", "######"}));
}

TEST_F(MaskPaint, TooSmallRectangleOrNoManagerDrawsNothing)
{
    paint({0, 0, 6, 6}, Red);
    const int border = addMask({0, 0, 6, 6}, 1, 0, bfFillCenter, 2, 2, 2, 2);
    TBitmap target = Solid(6, 6, Paper);
    // A 1-pixel-wide rect is narrower than the left and right bands together, so nothing is drawn.
    // A null Manager then also draws nothing.
    PaintBorderMask(target, {0, 0, 1, 6}, true, false, 0, mask(border), NoBackground);
    skin.MaskArray[std::size_t(border)].Manager = nullptr;
    PaintBorderMask(target, {0, 0, 6, 6}, true, false, 0, mask(border), NoBackground);
    EXPECT_EQ(Picture(target, Paper), std::vector<std::string>(6, "######"));
}

TEST(StretchCopy, EnlargesByLinearInterpolationAndShrinksByAveraging)
{
    TBitmap source(4, 1);
    const std::uint8_t values[4] = {0, 100, 200, 40};
    for (int x = 0; x < 4; ++x)
        SetPixel(source, x, 0, Gray(values[x]));
    TBitmap wide(4, 1);
    // 2 source pixels (0, 100) enlarged to 4 give 0, 25, 75, 100. 4 pixels (0, 100, 200, 40)
    // shrunk to 2 average in pairs to 50 and 120.
    StretchCopy(wide, {0, 0, 4, 1}, source, {0, 0, 2, 1});
    TBitmap narrow(2, 1);
    StretchCopy(narrow, {0, 0, 2, 1}, source, {0, 0, 4, 1});
    EXPECT_EQ(Row(wide, 0), (std::vector<TColor>{Gray(0), Gray(25), Gray(75), Gray(100)}));
    EXPECT_EQ(Row(narrow, 0), (std::vector<TColor>{Gray(50), Gray(120)}));
}

TEST(FlipBitmap, TurnsRowsOrColumnsInPlaceForBothPixelSizes)
{
    for (const TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        TBitmap bitmap(3, 3, format);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                SetPixel(bitmap, x, y, RGBColor(std::uint8_t(x), std::uint8_t(y), 7));
        TBitmap rows = bitmap, columns = bitmap;
        FlipRows(rows);
        FlipColumns(columns);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(Pixel(rows, x, y), Pixel(bitmap, x, 2 - y)) << x << "," << y;
                EXPECT_EQ(Pixel(columns, x, y), Pixel(bitmap, 2 - x, y)) << x << "," << y;
            }
    }
}

TEST(RotatedQuarter, TurnsClockwiseAndBack)
{
    // 3 x 2: a b c / d e f.
    TBitmap source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(source, x, y, Gray(std::uint8_t(10 * (3 * y + x))));
    const TBitmap clockwise = RotatedQuarter(source, true);
    ASSERT_EQ(clockwise.Width(), 2);
    ASSERT_EQ(clockwise.Height(), 3);
    // Clockwise: d a / e b / f c.
    EXPECT_EQ(Row(clockwise, 0), (std::vector<TColor>{Gray(30), Gray(0)}));
    EXPECT_EQ(Row(clockwise, 2), (std::vector<TColor>{Gray(50), Gray(20)}));
    // Anticlockwise: c f / b e / a d.
    const TBitmap anticlockwise = RotatedQuarter(source, false);
    EXPECT_EQ(Row(anticlockwise, 0), (std::vector<TColor>{Gray(20), Gray(50)}));
    EXPECT_EQ(Row(anticlockwise, 2), (std::vector<TColor>{Gray(0), Gray(30)}));
    // Turning back anticlockwise restores every row of the source.
    const TBitmap back = RotatedQuarter(clockwise, false);
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(Row(back, y), Row(source, y));
}

TEST_F(MaskPaint, FillTypesReturnTheRestBesideTheirBand)
{
    paint({20, 0, 30, 8}, Blue);
    // Each case gives the rect FillWithTexture should leave, the last row its band covers and the
    // first row it doesn't, with -1 to skip a check. Horizontal bands take the tile's 8 rows and
    // vertical ones its 10 columns. Type 8, which matches none of the listed ones, leaves the rect
    // as it was and paints nothing.
    struct Case { int type; TRect rest; int coveredRow; int uncoveredRow; } cases[] = {
        {ftStretchHorzTop, {0, 8, 100, 50}, 7, 8},
        {ftTiledHorzTop, {0, 8, 100, 50}, 7, 8},
        {ftTiledHorzBottom, {0, 0, 100, 42}, 42, 41},
        {ftStretched, FullyCovered, 49, -1},
        {ftTiled, FullyCovered, 49, -1},
        {ftDiscreteTiled, FullyCovered, 47, 48}, // rows of tiles start while y < 50 - 8: the last at 40
        {ftStretchVertLeft, {10, 0, 100, 50}, -1, -1},
        {ftTiledVertLeft, {10, 0, 100, 50}, -1, -1},
        {ftTiledVertRight, {0, 0, 90, 50}, -1, -1},
        {8, {0, 0, 100, 50}, -1, 0},
    };
    const int tile = addMask({20, 0, 30, 8}, 1, 0, 0, 0, 0, 0, 0, itisaTexture);
    for (const Case& c : cases) {
        TBitmap target = Solid(100, 50, Paper);
        TRect rect{0, 0, 100, 50};
        // The rect is both input and output: the fill narrows it to what remains uncovered.
        FillWithTexture(target, rect, nullptr, c.type, mask(tile));
        EXPECT_EQ(rect, c.rest) << c.type;
        if (c.coveredRow >= 0)
            EXPECT_EQ(Row(target, c.coveredRow), std::vector<TColor>(100, Blue)) << c.type;
        if (c.uncoveredRow >= 0)
            EXPECT_EQ(Row(target, c.uncoveredRow), std::vector<TColor>(100, Paper)) << c.type;
    }
}

TEST_F(MaskPaint, SideBandsStayInsideTheirColumns)
{
    paint({20, 0, 30, 8}, Blue);
    const int tile = addMask({20, 0, 30, 8}, 1, 0, 0, 0, 0, 0, 0, itisaTexture);
    TBitmap target = Solid(30, 20, Paper);
    TRect rect{0, 0, 30, 20};
    // A right vertical band covers only columns 20-29. Tiled 8 rows at a time, a cut tile still
    // reaches row 19.
    FillWithTexture(target, rect, nullptr, ftTiledVertRight, mask(tile));
    std::vector<TColor> expected(20, Paper);
    expected.insert(expected.end(), 10, Blue);
    EXPECT_EQ(Row(target, 19), expected);
}

TEST_F(MaskPaint, GivenGraphicIsTiledWhateverTheFillType)
{
    TBitmap graphic = Solid(3, 2, Green);
    SetPixel(graphic, 0, 0, Red);
    const int tile = addMask({20, 0, 30, 8}, 1, 0, ftStretchHorzTop, 0, 0, 0, 0, itisaTexture);
    TBitmap target = Solid(7, 3, Paper);
    TRect rect{0, 0, 7, 3};
    // Given a graphic, its 3 x 2 image tiles from the rect's origin whatever the type. The red
    // pixel repeats at x 0, 3, 6 on rows 0 and 2, and the whole rect counts as covered.
    FillWithTexture(target, rect, &graphic, ftStretchHorzTop, mask(tile));
    EXPECT_EQ(rect, FullyCovered);
    EXPECT_EQ(Picture(target, Red), (std::vector<std::string>{"#..#..#", ".......", "#..#..#"}));
}

// A masked texture of two 2 x 2 frames whose first pixel is transparent.
class MaskedTexture : public MaskPaint
{
protected:
    MaskedTexture()
    {
        paint({0, 50, 4, 52}, Green);
        paint({0, 52, 4, 54}, clBlack);
        SetPixel(master(), 0, 50, clFuchsia);
        // Frame 0 occupies x 0-1 and frame 1 x 2-3; only frame 0 has the key pixel. The mask's
        // StretchMode carries the fill type here.
        texture = addMask({0, 50, 4, 54}, 2, 1, ftDiscreteTiled, 0, 0, 0, 0, itisaTexture);
    }
    int texture = -1;
};

TEST_F(MaskedTexture, DiscreteTilesShowTheBackgroundInKeyPixelsAndUncoveredStrips)
{
    TBitmap parent = Solid(8, 8, Red);
    TBitmap target = Solid(5, 5, Paper);
    TRect rect{0, 0, 5, 5};
    // The parent is all red, read at offset (1, 1). Discrete 2 x 2 tiles start only at 0 and 2,
    // leaving column 4 and row 4 uncovered. Those strips show the background, as does each tile's
    // key pixel.
    FillWithMaskedTexture(target, rect, MakeBackgroundRef(&parent, 1, 1), ftDiscreteTiled, mask(texture));
    EXPECT_EQ(rect, FullyCovered);
    EXPECT_EQ(Picture(target, Red), (std::vector<std::string>{"#.#.#", "....#", "#.#.#", "....#", "#####"}));
}

TEST_F(MaskedTexture, WithoutABackgroundKeyPixelsTakeTheFillColourUnlessThatIsTheKey)
{
    for (TColor fill : {Blue, clFuchsia}) {
        TBitmap target = Solid(3, 3, Paper);
        TRect rect{0, 0, 3, 3};
        FillWithMaskedTexture(target, rect, FillColorOnly(fill), ftTiled, mask(texture));
        // A fill colour equal to the key isn't painted, so those pixels keep Paper.
        const TColor shown = fill == clFuchsia ? Paper : fill;
        EXPECT_EQ(Picture(target, shown), (std::vector<std::string>{"#.#", "...", "#.#"})) << fill;
        EXPECT_EQ(Pixel(target, 1, 1), Green);
    }
    TBitmap target = Solid(3, 3, Paper);
    TRect rect{0, 0, 3, 3};
    // A stretched fill with no background draws nothing and leaves the rect untouched.
    FillWithMaskedTexture(target, rect, NoBackground, ftStretched, mask(texture));
    EXPECT_EQ(rect, (TRect{0, 0, 3, 3}));
    EXPECT_EQ(Picture(target, Paper), std::vector<std::string>(3, "###"));
}

TEST(CopyBlendedPiece, BlendsThroughTheLowerHalfOrTheAlphaChannel)
{
    TBitmap source24 = Solid(1, 2, Gray(200));
    SetPixel(source24, 0, 1, Gray(100));
    TBitmap source32 = Solid(1, 1, Gray(200) | 100u << 24, TPixelFormat::pf32bit);
    TBitmap target = Solid(2, 1, Gray(50));
    CopyBlendedPiece({0, 0, 1, 1}, {0, 0, 1, 1}, target, false, NoBackground, source24);
    CopyBlendedPiece({1, 0, 2, 1}, {0, 0, 1, 1}, target, false, NoBackground, source32);
    // (50 * 100 + 200 * 156) div 256, and 200 at alpha 100 over 50 rounded: (200 * 100 + 50 * 155) / 255
    EXPECT_EQ(Row(target, 0), (std::vector<TColor>{Gray(141), Gray(109)}));
}

TEST(CopyBlendedPiece, KeyPixelsOverAReadyBackgroundAreRestoredOrLeft)
{
    TBitmap source = Solid(1, 2, clFuchsia);
    SetPixel(source, 0, 1, clBlack);
    TBitmap parent = Solid(4, 4, Green);
    for (bool restore : {false, true}) {
        TBitmap target = Solid(2, 2, Paper);
        // With restore, the key pixel takes the parent's green at the offset; without it, Paper is
        // left.
        CopyBlendedPiece({1, 1, 2, 2}, {0, 0, 1, 1}, target, restore, MakeBackgroundRef(&parent, 2, 2), source);
        EXPECT_EQ(Pixel(target, 1, 1), restore ? Green : Paper);
    }
    TBitmap target = Solid(1, 1, Paper);
    // With no background the key pixel is blended through its black mask, so the fuchsia shows in
    // full.
    CopyBlendedPiece({0, 0, 1, 1}, {0, 0, 1, 1}, target, true, NoBackground, source);
    EXPECT_EQ(Pixel(target, 0, 0), clFuchsia) << "without a background every pixel is blended";
}

TEST(CopyKeyedPiece, SourceRectangleIncludesItsRightAndBottomEdges)
{
    TBitmap source = Solid(3, 3, Red);
    SetPixel(source, 1, 1, clFuchsia);
    TBitmap target = Solid(3, 3, Paper);
    // The source rect {0, 0, 1, 1} covers 2 x 2 pixels, copied to (1, 1). Three land red, and the
    // key at source (1, 1) leaves target (2, 2) Paper.
    CopyKeyedPiece(target, source, 1, 1, false, MakeBackgroundRef(&target, 0, 0), clFuchsia, {0, 0, 1, 1});
    EXPECT_EQ(Picture(target, Red), (std::vector<std::string>{"...", ".##", ".#."}));
}

TEST(CopyKeyedPiece, ThirtyTwoBitKeyNeedsAZeroAlpha)
{
    TBitmap source(2, 1, TPixelFormat::pf32bit);
    SetPixel(source, 0, 0, clFuchsia);             // $FF, $00, $FF, $00: key
    SetPixel(source, 1, 0, clFuchsia | 0xFF000000); // opaque fuchsia: copied
    TBitmap target = Solid(2, 1, Green | 0x80000000, TPixelFormat::pf32bit);
    // The inclusive rect {0, 0, 1, 0} covers both pixels of the row.
    CopyKeyedPiece(target, source, 0, 0, false, MakeBackgroundRef(&target, 0, 0), clFuchsia, {0, 0, 1, 0});
    EXPECT_EQ(Row(target, 0), (std::vector<TColor>{Green | 0x80000000, clFuchsia | 0xFF000000}));
}

TEST_F(MaskPaint, DisabledGlyphsAreLighterOrHalfTransparent)
{
    SetPixel(master(), 40, 0, Gray(200));
    SetPixel(master(), 40, 1, Gray(100));
    SetPixel(master(), 41, 0, Gray(200));
    const int masked = addMask({40, 0, 41, 2}, 1, 1, 0, 0, 0, 0, 0, itisaGlyph);
    const int keyed = addMask({41, 0, 42, 1}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph);
    // Mode 1 gives the ordinary result; mode 0 gives the lighter or half-transparent one traced in
    // each case.
    struct Case { int glyph; int mode; std::uint8_t expected; } cases[] = {
        {masked, 1, 141}, // (50 * 100 + 200 * 156) div 256
        {masked, 0, 82},  // mask raised by 100: (50 * 200 + 200 * 56) div 256
        {keyed, 1, 200},
        {keyed, 0, 125}, // round(200 - 0.5 * (200 - 50))
    };
    for (const Case& c : cases) {
        TBitmap target = Solid(2, 2, Gray(50));
        PaintGlyphMask(target, {1, 1}, 0, NoBackground, mask(c.glyph), c.mode);
        EXPECT_EQ(Pixel(target, 1, 1), Gray(c.expected)) << c.glyph << " " << c.mode;
        EXPECT_EQ(Pixel(target, 0, 0), Gray(50));
    }
}

TEST_F(MaskPaint, GlyphWithItsOwnBitmapBlendsThroughTheRowsBelow)
{
    // The own bitmap is 2 x 2 with two frames, so each frame is one column: its image row over its
    // mask row.
    const int glyph = addMask({0, 0, 2, 2}, 2, 1, 0, 0, 0, 0, 0, itisaGlyph);
    skin.MaskArray[std::size_t(glyph)].Bmp = std::make_unique<TBitmap>(Solid(2, 2, clFuchsia));
    TBitmap& own = *skin.MaskArray[std::size_t(glyph)].Bmp;
    SetPixel(own, 1, 0, Gray(200));
    SetPixel(own, 1, 1, Gray(100));
    TBitmap target = Solid(2, 1, Gray(50));
    PaintGlyphMask(target, {0, 0}, 1, NoBackground, mask(glyph), 1);
    PaintGlyphMask(target, {1, 0}, 0, NoBackground, mask(glyph), 1); // frame 0 is transparent
    EXPECT_EQ(Row(target, 0), (std::vector<TColor>{Gray(141), Gray(50)}));
}

TEST_F(MaskPaint, GlyphAtANegativePointLosesItsLeftAndTopPart)
{
    paint({0, 0, 3, 3}, Red);
    paint({2, 0, 3, 3}, Green);
    paint({0, 2, 3, 3}, Blue);
    const int glyph = addMask({0, 0, 3, 3}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph);
    TBitmap target = Solid(3, 3, Paper);
    // At (-2, -2) only picture pixel (2, 2) reaches the target, landing at (0, 0). That pixel was
    // painted blue last, over the red fill and green column.
    PaintGlyphMask(target, {-2, -2}, 0, NoBackground, mask(glyph), 1);
    EXPECT_EQ(Pixel(target, 0, 0), Blue);
    EXPECT_EQ(Pixel(target, 1, 0), Paper);
}

TEST_F(MaskPaint, ButtonFrameCutsTransparentCornerRunsOutOfTheRegion)
{
    paint({0, 0, 6, 6}, Red);
    SetPixel(master(), 0, 0, clFuchsia);
    SetPixel(master(), 1, 0, clFuchsia);
    SetPixel(master(), 5, 0, clFuchsia);
    const int border = addMask({0, 0, 6, 6}, 1, 0, bfFillCenter, 2, 2, 2, 2);
    TBitmap target = Solid(10, 8, Paper);
    QRegion region(0, 0, 10, 8);
    // Key runs in the frame's top corners are cut from the region. Picture pixels (0, 0) and (1,
    // 0) become target x 0-1 of row 0, and picture pixel (5, 0) maps to target column 9.
    PaintMaskOnBitmap(target, &region, 0, mask(border), true);
    EXPECT_EQ(Picture(target, Red)[0], "..#######.");
    EXPECT_EQ(Picture(target, Red)[7], "##########");
    EXPECT_EQ(region, QRegion(0, 0, 10, 8).subtracted(QRegion(0, 0, 2, 1)).subtracted(QRegion(9, 0, 1, 1)));
    PaintMaskOnBitmap(target, nullptr, 0, mask(border), true); // no region: painting only
}

TEST_F(MaskPaint, ButtonFrameBlendsMaskedPicturesThroughTheLowerHalf)
{
    paint({0, 0, 3, 3}, Gray(200));
    paint({0, 3, 3, 6}, Gray(100));
    const int border = addMask({0, 0, 3, 6}, 1, 1, bfFillCenter | bfStretch, 1, 1, 1, 1);
    TBitmap target = Solid(5, 5, Gray(50));
    // Image 200 over mask 100 on grey 50 gives 141 at every pixel, the stretched centre included.
    PaintMaskOnBitmap(target, nullptr, 0, mask(border), true);
    EXPECT_EQ(Picture(target, Gray(141)), std::vector<std::string>(5, "#####"));
}

TEST_F(MaskPaint, RegionRunsOfTheTopAndBottomBands)
{
    paint({0, 0, 6, 6}, Red);
    SetPixel(master(), 0, 0, clFuchsia);
    SetPixel(master(), 1, 0, clFuchsia);
    SetPixel(master(), 5, 1, clFuchsia);
    SetPixel(master(), 0, 5, clFuchsia);
    const int border = addMask({0, 0, 6, 6}, 1, 0, 0, 2, 2, 2, 2);
    std::vector<TRect> rects;
    // Going by the expected rects, 30 is the width, false selects the top band and 5 is its top y.
    // Row 0's key run at x 0-1 becomes {0, 5, 2, 6}, and picture (5, 1) in the right corner maps
    // to x 29 one row down.
    CollectMaskRegion(rects, 30, mask(border), false, 5);
    EXPECT_EQ(rects, (std::vector<TRect>{{0, 5, 2, 6}, {29, 6, 30, 7}}));
    rects.clear();
    // With true the bottom band, picture rows 4-5, is scanned from y 20. Key pixel (0, 5) lies in
    // its second row, giving {0, 21, 1, 22}.
    CollectMaskRegion(rects, 30, mask(border), true, 20);
    EXPECT_EQ(rects, (std::vector<TRect>{{0, 21, 1, 22}}));
}

} // namespace

namespace {

// A 12 x 12 picture with its own alpha: a 4-pixel ring of black at 25 %
// (a shadow), an opaque (224,96,80) middle and one red pixel at 50 %.
TBitmap AlphaPicture()
{
    // Alpha 64 of 255 makes the 25 % black ring. The opaque middle spans pixels 4-7 in both
    // directions.
    TBitmap picture = Solid(12, 12, 64u << 24, TPixelFormat::pf32bit);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            SetPixel(picture, x, y, RGBColor(224, 96, 80) | 255u << 24);
    SetPixel(picture, 5, 5, Red | 128u << 24);
    return picture;
}

} // namespace

// Every path that paints a picture with its own alpha onto a 24-bit bitmap
// blends it as its alpha says, whatever mask type the skin declares.
TEST_F(MaskPaint, PicturesWithTheirOwnAlphaAreBlendedExactlyOnEveryPath)
{
    const struct
    {
        const char* name;
        std::function<void(TBitmap&, const TsMaskData&)> paint;
        // The stretch value is ORed into the mask flags; only the stretched button case sets it.
        int stretch = 0;
    } cases[] = {
        {"frame", [](TBitmap& t, const TsMaskData& m) { PaintBorderMask(t, {0, 0, 12, 12}, true, true, 0, m, MakeBackgroundRef(&t, 0, 0)); }},
        {"frame without a background", [](TBitmap& t, const TsMaskData& m) { PaintBorderMask(t, {0, 0, 12, 12}, true, false, 0, m, NoBackground); }},
        {"button", [](TBitmap& t, const TsMaskData& m) { PaintMaskOnBitmap(t, nullptr, 0, m, true); }},
        {"stretched button", [](TBitmap& t, const TsMaskData& m) { PaintMaskOnBitmap(t, nullptr, 0, m, true); }, bfStretch},
        {"glyph", [](TBitmap& t, const TsMaskData& m) { PaintGlyphMask(t, {0, 0}, 0, NoBackground, m, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With mask type 0 and bands of 4, the ring is exactly the frame's bands and the opaque
        // square its centre.
        const int index = addMask({0, 0, 12, 12}, 1, 0, bfFillCenter | c.stretch, 4, 4, 4, 4);
        skin.MaskArray[std::size_t(index)].Bmp = std::make_shared<TBitmap>(AlphaPicture());
        TBitmap target = Solid(12, 12, clWhite);
        c.paint(target, mask(index));
        EXPECT_EQ(Pixel(target, 0, 0), Gray(191)) << "255 at 25 % black";
        EXPECT_EQ(Pixel(target, 11, 6), Gray(191));
        EXPECT_EQ(Pixel(target, 4, 4), RGBColor(224, 96, 80));
        // Red at alpha 128 over white keeps 255 in red and gives 255 * 127 / 255 = 127 in green
        // and blue.
        EXPECT_EQ(Pixel(target, 5, 5), RGBColor(255, 127, 127));
    }
}
