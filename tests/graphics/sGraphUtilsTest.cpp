/*
 * Checks the bitmap helpers: the factories, colour arithmetic, rectangle and frame fills, tints,
 * blends, keyed copies, the ClipCopy clipping rule and RepeatingRowsAround. Most cases build small
 * solid or numbered 24-bit bitmaps with the PixelFixtures helpers, run one operation, and read
 * pixels back or compare a Picture that marks each row with '#' and '.'. Several operations are
 * shown to do nothing when the formats or sizes of their bitmaps differ. The system colour look-up
 * is global state, which the SystemColors fixture installs before each of its tests and removes
 * after it.
 */
#include "graphics/sGraphUtils.h"

#include "graphics/BackgroundRef.h"
#include "support/PixelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

TEST(sGraphUtils, FactoriesMakeZeroedBitmapsOfTheAskedFormat)
{
    const TBitmap b24 = NewBitmap24(3, 2);
    const TBitmap b32 = NewBitmap32(3, 2);
    // NewBitmapLike takes both size and format from its argument.
    const TBitmap like = NewBitmapLike(b32);
    EXPECT_EQ(b24.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(b32.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(like.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(like.Width(), 3);
    EXPECT_EQ(like.Height(), 2);
    // Zeroed means black: the last pixel of the fresh 24-bit bitmap reads 0.
    EXPECT_EQ(Pixel(b24, 2, 1), 0u);
    EXPECT_TRUE(NewBitmap24(0, 0).Empty());
}

TEST(sGraphUtils, TransparentColorAndBackgroundReferences)
{
    EXPECT_EQ(TransparentColor, clFuchsia);
    EXPECT_EQ(NoBackground.Bmp, nullptr);
    // NoBackground marks its position with -99 on both axes and holds no bitmap. MakeBackgroundRef
    // keeps any position it is given, negative ones included, and fills with the transparent
    // colour.
    EXPECT_EQ(NoBackground.X, -99);
    EXPECT_EQ(NoBackground.Y, -99);
    EXPECT_EQ(NoBackground.FillColor, 0u);
    EXPECT_FALSE(NoBackground.Ready);
    TBitmap parent(4, 4);
    const BackgroundRef ref = MakeBackgroundRef(&parent, -3, 7);
    EXPECT_EQ(ref.Bmp, &parent);
    EXPECT_EQ(ref.X, -3);
    EXPECT_EQ(ref.Y, 7);
    EXPECT_EQ(ref.FillColor, clFuchsia);
    EXPECT_TRUE(ref.Ready);
}

TEST(sGraphUtils, MaskBlendLetsMaskZeroShowTheImageAndRoundsDown)
{
    struct Case { unsigned destination; unsigned image; unsigned mask; unsigned result; };
    const Case cases[] = {
        {255, 0, 255, 254}, {200, 100, 0, 100}, {100, 200, 128, 150}, {0, 255, 255, 0}, {255, 255, 255, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskBlend(c.destination, c.image, c.mask), c.result)
            << c.destination << " " << c.image << " " << c.mask;
}

// The 16-bit form equals the weighted sum d * m + i * (256 - m), shifted, for every byte triple.
TEST(sGraphUtils, MaskBlendIsTheMaskWeightedSumForEveryByteTriple)
{
    // All 256^3 combinations are checked, about 16.8 million calls, and ASSERT ends the test at
    // the first mismatch.
    for (unsigned m = 0; m < 256; ++m)
        for (unsigned d = 0; d < 256; ++d)
            for (unsigned i = 0; i < 256; ++i)
                ASSERT_EQ(MaskBlend(d, i, m), (d * m + i * (256 - m)) >> 8) << d << " " << i << " " << m;
}

TEST(sGraphUtils, MixColorRoundsHalvesToEvenAndKeepsTheFirstTopByte)
{
    struct Case { TColor c1; TColor c2; double k; TColor result; };
    // The first colour is weighted by k and the second by 1 - k: in the first case green and blue
    // are 0*0.4 + 255*0.6 = 153, which is 0x99. The top byte comes from c1 whatever k is, and k
    // outside 0..1 clamps each channel to 0..255.
    const Case cases[] = {
        {0x0000FF, 0xFFFFFF, 0.4, 0x9999FF},             // disabled text: 153 from 0.6 of 255
        {RGBColor(1, 3, 5), 0, 0.5, RGBColor(0, 2, 2)},  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2
        {0x12FFFFFF, 0x00000000, 1.0, 0x12FFFFFF},
        {0x00000000, 0x34FFFFFF, 0.0, 0x00FFFFFF},
        {0xFFFFFF, 0, 2.0, 0xFFFFFF},                    // saturates, no wrap-around
        {0xFFFFFF, 0, -1.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixColor(c.c1, c.c2, c.k), c.result) << std::hex << c.c1 << " " << c.c2 << " " << c.k;
}

TEST(sGraphUtils, AverageColorWeighsTheSecondColourSlightlyMore)
{
    // Swapping white and black changes the result from 126 to 128, so the arguments are not
    // symmetric; 10 and 20 meet at 15, while 0 and 1 give 0.
    EXPECT_EQ(AverageColor(0xFFFFFF, 0), Gray(126));
    EXPECT_EQ(AverageColor(0, 0xFFFFFF), Gray(128));
    EXPECT_EQ(AverageColor(RGBColor(200, 10, 0), RGBColor(200, 20, 1)), RGBColor(200, 15, 0));
}

// Installs a look-up that maps 0xFF00000F to RGB 1,2,3 and every other colour to 0xFF123456. It
// removes the look-up after each test, so later tests see none.
class SystemColors : public testing::Test
{
protected:
    void SetUp() override
    {
        SetSystemColorLookup([](TColor c) { return c == 0xFF00000F ? RGBColor(1, 2, 3) : TColor(0xFF123456); });
    }
    void TearDown() override { SetSystemColorLookup(nullptr); }
};

TEST_F(SystemColors, FillsConvertSystemColoursThroughTheInstalledLookUp)
{
    EXPECT_EQ(ColorToRGB(0xFF00000F), RGBColor(1, 2, 3));
    EXPECT_EQ(ColorToRGB(0xFF000005), 0x123456u); // the top byte never survives
    // A colour with a zero top byte comes back unchanged, where the look-up would have given
    // 0x123456.
    EXPECT_EQ(ColorToRGB(0x00ABCDEF), 0x00ABCDEFu);
    TBitmap bitmap(2, 2);
    // FillRectColor converts through the same look-up before it fills.
    FillRectColor(bitmap, TRect{0, 0, 2, 2}, 0xFF00000F);
    EXPECT_EQ(Pixel(bitmap, 1, 1), RGBColor(1, 2, 3));
}

TEST(sGraphUtils, SystemColoursAreBlackUntilALookUpIsInstalled)
{
    // Depends on no look-up being installed, which the fixture's TearDown restores.
    EXPECT_EQ(ColorToRGB(0xFF00000F), clBlack);
}

TEST(sGraphUtils, FillRectColorFillsTheClippedRectangleWithExclusiveEdges)
{
    TBitmap b24(4, 3);
    // Edges are exclusive and the rectangle is clipped: columns -1..2 become 0..2, and rows 1..8
    // become rows 1 and 2 of the 3-row bitmap.
    FillRectColor(b24, TRect{-1, 1, 3, 9}, 0x0A0B0C);
    EXPECT_EQ(Picture(b24, 0x0A0B0C), (std::vector<std::string>{"....", "###.", "###."}));
    TBitmap b32 = Solid(2, 2, 0xFFFFFFFF, TPixelFormat::pf32bit);
    FillRectColor(b32, TRect{1, 0, 2, 1}, 0x0A0B0C);
    EXPECT_EQ(Pixel(b32, 1, 0), 0x000A0B0Cu); // a brush leaves alpha 0
    EXPECT_EQ(Pixel(b32, 0, 0), 0xFFFFFFFFu);
}

TEST(sGraphUtils, FillFrameColorPaintsTheFourBands)
{
    TBitmap bitmap(7, 7);
    // The four widths act as left 1, top 2, right 2 and bottom 1, as the picture shows: column 1,
    // rows 1 and 2, columns 5 and 6, and row 6 of the rectangle 1..7.
    FillFrameColor(bitmap, TRect{1, 1, 7, 7}, clWhite, 1, 2, 2, 1);
    EXPECT_EQ(Picture(bitmap, clWhite), (std::vector<std::string>{
                                            ".......",
                                            ".######",
                                            ".######",
                                            ".#...##",
                                            ".#...##",
                                            ".#...##",
                                            ".######",
                                        }));
}

TEST(sGraphUtils, CopyFrameBandsCopiesOnlyTheBorder)
{
    TBitmap destination(6, 5);
    const TBitmap source = Solid(6, 5, clWhite);
    // A band of width 1 around the rectangle 0..5; column 5 lies outside the rectangle and stays
    // black.
    CopyFrameBands(destination, source, TRect{0, 0, 5, 5}, 1);
    EXPECT_EQ(Picture(destination, clWhite), (std::vector<std::string>{
                                                 "#####.",
                                                 "#...#.",
                                                 "#...#.",
                                                 "#...#.",
                                                 "#####.",
                                             }));
    TBitmap other(6, 5, TPixelFormat::pf32bit);
    // With a 32-bit destination and a 24-bit source, nothing is copied.
    CopyFrameBands(other, source, TRect{0, 0, 5, 5}, 1);
    EXPECT_EQ(Pixel(other, 0, 0), 0u);
}

TEST(sGraphUtils, TintRectKeepsPercentOfThePixelAndIncludesTheRightAndBottomEdges)
{
    struct Case { int percent; std::uint8_t pixel; std::uint8_t color; std::uint8_t result; };
    // 50 percent of 3 towards 0 is 1.5 and gives 2, while 50 percent of 1 is 0.5 and gives 0, so
    // halves go to even. 40 percent of 255 is 102, and 60 percent of 100 plus 40 percent of 200 is
    // 140.
    const Case cases[] = {
        {100, 77, 200, 77}, {0, 77, 200, 200}, {50, 1, 0, 0}, {50, 3, 0, 2}, {40, 255, 0, 102}, {60, 100, 200, 140},
    };
    for (const Case& c : cases) {
        TBitmap bitmap = Solid(3, 3, Gray(c.pixel));
        TintRect(bitmap, TRect{0, 0, 2, 2}, c.percent, Gray(c.color));
        // Pixel (2,2) lies outside the half-open rectangle 0..2 yet is tinted, so TintRect
        // includes the right and bottom edges.
        EXPECT_EQ(Pixel(bitmap, 2, 2), Gray(c.result)) << c.percent << "% of " << int(c.pixel);
    }
    TBitmap bitmap(20, 20);
    TintRect(bitmap, TRect{0, 0, 10, 10}, 0, clWhite);
    int changed = 0;
    for (const std::string& row : Picture(bitmap, clWhite))
        changed += int(std::count(row.begin(), row.end(), '#'));
    // The rectangle 0..10 with both edges included covers 11 by 11 pixels.
    EXPECT_EQ(changed, 11 * 11);
    EXPECT_EQ(Pixel(bitmap, 10, 10), clWhite);
    EXPECT_EQ(Pixel(bitmap, 11, 10), 0u);
}

TEST(sGraphUtils, TintRectClipsToTheBitmapAndSkipsAnInvertedRectangle)
{
    TBitmap bitmap(4, 3);
    // Right and bottom are clipped to the last column and row, and the negative top to row 0.
    TintRect(bitmap, TRect{2, -5, 40, 40}, 0, clWhite);
    EXPECT_EQ(Picture(bitmap, clWhite), (std::vector<std::string>{"..##", "..##", "..##"}));
    TBitmap untouched(4, 3);
    // Top 2 lies below bottom 1, an inverted rectangle, and the bitmap is left untouched.
    TintRect(untouched, TRect{0, 2, 3, 1}, 0, clWhite);
    EXPECT_EQ(Picture(untouched, clWhite), (std::vector<std::string>{"....", "....", "...."}));
}

// A source whose pixel (x, y) is Gray(16 * y + x + 1), so that the copied
// place shows where it came from.
static TBitmap NumberedSource(int width, int height)
{
    // Values stay distinct and fit in a byte while 16 * y + x + 1 <= 255; the sizes used here are
    // at most 4 by 4.
    TBitmap source(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(source, x, y, Gray(std::uint8_t(16 * y + x + 1)));
    return source;
}

static std::uint8_t SourceNumber(int x, int y)
{
    return std::uint8_t(16 * y + x + 1);
}

TEST(sGraphUtils, BlendBitmapRectClipsBothSides)
{
    struct Placed { int dx; int dy; int sx; int sy; };
    struct Case { const char* what; TPoint point; TRect sourceRect; int placed; std::vector<Placed> checks; };
    // Weight 0 copies the source outright, so a non-white pixel marks each placed one. With the
    // negative point, the source's first column and first two rows fall off, leaving source row 2,
    // columns 1 and 2, at destination row 0.
    const Case cases[] = {
        {"inside", {1, 1}, {0, 0, 2, 2}, 4, {{1, 1, 0, 0}, {2, 2, 1, 1}}},
        {"negative point shifts the source", {-1, -2}, {0, 0, 3, 3}, 2, {{0, 0, 1, 2}, {1, 0, 2, 2}}},
        {"negative source shifts the point", {1, 1}, {-1, 0, 2, 2}, 4, {{2, 1, 0, 0}, {3, 2, 1, 1}}},
        {"limited to the destination", {3, 3}, {0, 0, 4, 4}, 1, {{3, 3, 0, 0}}},
        {"limited to the source", {0, 0}, {2, 2, 9, 9}, 4, {{0, 0, 2, 2}, {1, 1, 3, 3}}},
        {"nothing left", {4, 0}, {0, 0, 4, 4}, 0, {}},
    };
    const TBitmap source = NumberedSource(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap destination = Solid(4, 4, clWhite);
        BlendBitmapRect(destination, source, 0, c.point, c.sourceRect);
        int placed = 0;
        for (const std::string& row : Picture(destination, clWhite))
            placed += int(std::count(row.begin(), row.end(), '.'));
        EXPECT_EQ(placed, c.placed);
        for (const Placed& p : c.checks)
            EXPECT_EQ(Pixel(destination, p.dx, p.dy), Gray(SourceNumber(p.sx, p.sy)));
    }
}

TEST(sGraphUtils, BlendBitmapRectUsesTheLowByteOfTheWeight)
{
    struct Case { int weight; std::uint8_t result; };
    // Weight 0x1FF acts as 255 and 0x100 as 0; weight 255 gives (200*255 + 127) div 256 = 199
    // rather than 200.
    for (const Case c : {Case{0, 100}, Case{255, 199}, Case{0x1FF, 199}, Case{0x100, 100}, Case{102, 139}}) {
        TBitmap destination = Solid(3, 3, Gray(200));
        BlendBitmapRect(destination, Solid(3, 3, Gray(100)), c.weight, TPoint{0, 0}, TRect{0, 0, 3, 3});
        EXPECT_EQ(Pixel(destination, 2, 2), Gray(c.result)) << "weight " << c.weight;
    }
}

// Thin bitmaps and thin rectangles blend like any other: every pixel of the
// rectangle, and nothing beside it.
TEST(sGraphUtils, BlendBitmapRectBlendsSinglePixelRowsAndColumns)
{
    struct Case { const char* what; int width; int height; TPoint point; TRect sourceRect; TRect blended; };
    const Case cases[] = {
        {"1x1 bitmaps", 1, 1, {0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {"1xN bitmaps", 1, 4, {0, 0}, {0, 0, 1, 4}, {0, 0, 1, 4}},
        {"Nx1 bitmaps", 4, 1, {0, 0}, {0, 0, 4, 1}, {0, 0, 4, 1}},
        {"1x1 rectangle", 4, 4, {2, 1}, {0, 0, 1, 1}, {2, 1, 3, 2}},
        {"1xN rectangle", 4, 4, {3, 0}, {0, 0, 1, 4}, {3, 0, 4, 4}},
        {"Nx1 rectangle", 4, 4, {0, 3}, {0, 0, 4, 1}, {0, 3, 4, 4}},
        {"1x1 left after clipping", 4, 4, {-3, -3}, {0, 0, 4, 4}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap destination = Solid(c.width, c.height, Gray(200));
        // Source and destination are the same size in every case, so clipping comes only from the
        // point and the source rectangle.
        BlendBitmapRect(destination, Solid(c.width, c.height, Gray(100)), 102, c.point, c.sourceRect);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= c.blended.Left && x < c.blended.Right && y >= c.blended.Top
                                    && y < c.blended.Bottom;
                // (200 * 102 + 100 * 153 + 127) div 256 = 139
                EXPECT_EQ(Pixel(destination, x, y), Gray(inside ? 139 : 200)) << x << "," << y;
            }
    }
}

TEST(sGraphUtils, CrossFadeBitmapsNeedsEqualSizes)
{
    TBitmap destination = Solid(3, 2, Gray(200));
    // Equal sizes blend, 200 and 100 at 128 giving 150; the 3x3 source then leaves the 3x2
    // destination unchanged.
    CrossFadeBitmaps(destination, Solid(3, 2, Gray(100)), 128);
    EXPECT_EQ(Pixel(destination, 2, 1), Gray(150));
    CrossFadeBitmaps(destination, Solid(3, 3, Gray(0)), 0);
    EXPECT_EQ(Pixel(destination, 2, 1), Gray(150));
}

TEST(sGraphUtils, BlendBitmapKeyedMovesFromTheSourceTowardsTheDestination)
{
    struct Case { double k; std::uint8_t source; std::uint8_t destination; std::uint8_t result; };
    // k 0 keeps the source and k 1 takes the destination; 0.4 of the way from 200 towards 100
    // gives 160, and the halves 1.5 and 0.5 become 2 and 0.
    const Case cases[] = {
        {0.5, 100, 200, 150}, {0.5, 1, 0, 0}, {0.5, 3, 0, 2}, {0.4, 200, 100, 160}, {0.0, 9, 200, 9}, {1.0, 9, 200, 200},
    };
    for (const Case& c : cases) {
        TBitmap destination = Solid(2, 2, Gray(c.destination));
        BlendBitmapKeyed(destination, 0, 0, clFuchsia, c.k, TRect{0, 0, 2, 2}, Solid(2, 2, Gray(c.source)));
        EXPECT_EQ(Pixel(destination, 1, 1), Gray(c.result)) << c.k << " " << int(c.source);
    }
}

TEST(sGraphUtils, BlendBitmapKeyedWithoutAKeyBlendsEveryPixel)
{
    TBitmap destination = Solid(2, 2, clBlack);
    // With 0xFFFFFFFF as the key, even the fuchsia source pixels are copied.
    BlendBitmapKeyed(destination, 0, 0, 0xFFFFFFFF, 0.0, TRect{0, 0, 2, 2}, Solid(2, 2, clFuchsia));
    EXPECT_EQ(Pixel(destination, 0, 0), clFuchsia);
}

TEST(sGraphUtils, BlendBitmapKeyedClipsLikeTheOtherCopies)
{
    TBitmap destination = Solid(3, 3, clWhite);
    // Drawing at (-1, 2) drops source column 0 and every source row after row 0, so destination
    // row 2 takes source row 0, columns 1 and 2.
    BlendBitmapKeyed(destination, -1, 2, clFuchsia, 0.0, TRect{0, 0, 3, 3}, NumberedSource(3, 3));
    EXPECT_EQ(Picture(destination, clWhite), (std::vector<std::string>{"###", "###", "..#"}));
    EXPECT_EQ(Pixel(destination, 0, 2), Gray(SourceNumber(1, 0)));
}

// Every copy that takes a key colour, called with TransparentColor.
static const std::vector<std::pair<const char*, std::function<void(TBitmap&, const TBitmap&)>>> keyedCopies = {
    {"BlendBitmapKeyed k 0",
     [](TBitmap& d, const TBitmap& s) { BlendBitmapKeyed(d, 0, 0, TransparentColor, 0.0, TRect{0, 0, 3, 3}, s); }},
    {"BlendBitmapKeyed k 0.5",
     [](TBitmap& d, const TBitmap& s) { BlendBitmapKeyed(d, 0, 0, TransparentColor, 0.5, TRect{0, 0, 3, 3}, s); }},
    {"CopyKeyedBitmap", [](TBitmap& d, const TBitmap& s) { CopyKeyedBitmap(d, s, 0, 0, TransparentColor); }},
};

TEST(sGraphUtils, TransparentPixelsNeverReachATarget)
{
    // Only the centre pixel is the key; the changed corner proves each copy did write the rest.
    TBitmap source = Solid(3, 3, Gray(40));
    SetPixel(source, 1, 1, clFuchsia);
    for (const auto& [name, copy] : keyedCopies) {
        SCOPED_TRACE(name);
        TBitmap destination = Solid(3, 3, Gray(90));
        copy(destination, source);
        EXPECT_EQ(Pixel(destination, 1, 1), Gray(90));
        EXPECT_NE(Pixel(destination, 0, 0), Gray(90));
    }
}

TEST(sGraphUtils, TintBitmapMovesEveryPixelButTheKeyTowardsTheColour)
{
    TBitmap bitmap = Solid(2, 2, RGBColor(100, 3, 255));
    SetPixel(bitmap, 1, 0, clFuchsia);
    // The key pixel at (1,0) is left as it is while the other pixels move half way.
    TintBitmap(bitmap, RGBColor(200, 0, 0), clFuchsia, 0.5);
    EXPECT_EQ(Pixel(bitmap, 0, 0), RGBColor(150, 2, 128)); // 1.5 -> 2, 127.5 -> 128
    EXPECT_EQ(Pixel(bitmap, 1, 0), clFuchsia);
}

TEST(sGraphUtils, ApplyColorByMaskBlendsEachChannelWithItsMaskChannel)
{
    TBitmap bitmap = Solid(2, 2, RGBColor(255, 255, 100));
    const TBitmap mask = Solid(2, 2, RGBColor(255, 0, 153));
    // Each channel equals MaskBlend(pixel, colour, mask) on that channel, so a mask of 0 gives the
    // colour and a mask of 255 keeps the pixel less one level.
    ApplyColorByMask(bitmap, mask, RGBColor(0, 40, 200));
    // red keeps 254 of 255, green becomes the colour, blue (200*256 - 100*153) div 256
    EXPECT_EQ(Pixel(bitmap, 1, 1), RGBColor(254, 40, 140));
    TBitmap other = Solid(3, 2, clWhite);
    // A 3x2 bitmap with the 2x2 mask is left unchanged.
    ApplyColorByMask(other, mask, clBlack);
    EXPECT_EQ(Pixel(other, 0, 0), clWhite);
}

TEST(sGraphUtils, MakeGrayAveragesTheChannelsAndMakeGrayExceptSparesTheKey)
{
    TBitmap bitmap = Solid(2, 1, RGBColor(31, 20, 10));
    SetPixel(bitmap, 1, 0, clFuchsia);
    TBitmap all = bitmap;
    MakeGrayExcept(bitmap, clFuchsia);
    MakeGray(all);
    // (31 + 20 + 10) / 3 = 20.33 becomes 20, and the unspared fuchsia in `all` becomes (255 + 0 +
    // 255) / 3 = 170.
    EXPECT_EQ(Pixel(bitmap, 0, 0), Gray(20));
    EXPECT_EQ(Pixel(bitmap, 1, 0), clFuchsia);
    EXPECT_EQ(Pixel(all, 1, 0), Gray(170));
}

TEST(sGraphUtils, CopyKeyedBitmapSkipsWhatFallsOutsideTheDestination)
{
    TBitmap destination = Solid(3, 3, clWhite);
    // Drawing at (2, -1) drops source row 0 above the top and source column 1 past the right edge,
    // leaving a single pixel.
    CopyKeyedBitmap(destination, NumberedSource(2, 2), 2, -1, clFuchsia);
    EXPECT_EQ(Picture(destination, clWhite), (std::vector<std::string>{"##.", "###", "###"}));
    EXPECT_EQ(Pixel(destination, 2, 0), Gray(SourceNumber(0, 1)));
}

TEST(sGraphUtils, TwentyFourBitOperationsLeaveOtherFormatsAlone)
{
    const std::vector<std::pair<const char*, std::function<void(TBitmap&)>>> operations = {
        {"TintRect", [](TBitmap& b) { TintRect(b, TRect{0, 0, 2, 2}, 0, clBlack); }},
        {"TintBitmap", [](TBitmap& b) { TintBitmap(b, clBlack, clFuchsia, 0.0); }},
        {"MakeGray", [](TBitmap& b) { MakeGray(b); }},
        {"CopyKeyedBitmap", [](TBitmap& b) { CopyKeyedBitmap(b, Solid(2, 2, clBlack), 0, 0, clFuchsia); }},
        {"CrossFadeBitmaps", [](TBitmap& b) { CrossFadeBitmaps(b, Solid(2, 2, clBlack), 0); }},
    };
    for (const auto& [name, operation] : operations) {
        // The pixel, with alpha 0x80, must come back unchanged from each operation, alpha
        // included.
        TBitmap bitmap = Solid(2, 2, 0x80102030, TPixelFormat::pf32bit);
        operation(bitmap);
        EXPECT_EQ(Pixel(bitmap, 1, 1), 0x80102030u) << name;
    }
}

// Every copy clipping works out: the source pixels [L, R) moved by at - L
// that lie inside both bitmaps, computed where nothing overflows.
TEST(sGraphUtils, ClipCopyKeepsExactlyThePixelsInsideBothBitmapsWhateverTheEdges)
{
    // The edges include the int extremes, where at - first would overflow in int; the reference
    // below works in long long.
    const std::vector<int> edges{INT_MIN, INT_MIN + 1, -65536, -7, -1, 0, 1, 3, 6, 65536, INT_MAX - 1, INT_MAX};
    const std::vector<int> rows{INT_MIN, -2, 0, 2, 5, INT_MAX};
    const TBitmap source = NewBitmap24(7, 5), destination = NewBitmap24(6, 4);
    struct TAxis { long long First, Last, To; };
    // Reference for one axis: the kept start is the latest of the source start, 0, and the point
    // that lands on destination 0. The end is the earliest of the source end, the source size, and
    // the destination size minus the offset. At 1, first -1, last 2, with sizes 7 and 6, this
    // gives offset 2, kept 0..2, landing at 2.
    auto axis = [](long long at, long long first, long long last, long long sourceSize, long long targetSize) {
        const long long offset = at - first;
        const long long kept = std::max({first, 0LL, -offset});
        return TAxis{kept, std::min({last, sourceSize, targetSize - offset}), kept + offset};
    };
    // 12 * 12 * 12 * 6 * 6 * 6 = 373,248 combinations in all.
    for (int x : edges)
        for (int left : edges)
            for (int right : edges)
                for (int y : rows)
                    for (int top : rows)
                        for (int bottom : rows) {
                            TPoint at{x, y};
                            TRect from{left, top, right, bottom};
                            const TAxis h = axis(x, left, right, 7, 6), v = axis(y, top, bottom, 5, 4);
                            const bool kept = h.Last > h.First && v.Last > v.First;
                            // ClipCopy returns whether any pixel survives, and when one does it
                            // rewrites `at` and `from`, which the asserts below read.
                            ASSERT_EQ(ClipCopy(at, from, source, destination), kept)
                                << x << " " << y << " " << left << " " << top << " " << right << " " << bottom;
                            if (kept) {
                                ASSERT_EQ(from, (TRect{int(h.First), int(v.First), int(h.Last), int(v.Last)}));
                                ASSERT_EQ(at, (TPoint{int(h.To), int(v.To)}));
                            }
                        }
}

// Rows given as letters, one colour per letter (a '*' row has a different
// first pixel in each row, as a grip or a gradient would).
TBitmap RowsOfLetters(const std::string& rows, int width = 5)
{
    // Red comes from the letter's character code, or from the row number on a '*' row, and green
    // and blue are 9. Row numbers stay below the letter codes, so '*' rows match neither the
    // letters nor each other.
    TBitmap bitmap = NewBitmap24(width, int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y) {
        const bool unique = rows[std::size_t(y)] == '*';
        FillRectColor(bitmap, TRect{0, y, width, y + 1}, RGBColor(std::uint8_t(unique ? y : rows[std::size_t(y)]), 9, 9));
    }
    return bitmap;
}

TEST(sGraphUtils, RepeatingRowsAroundFindTheShortestWholePeriod)
{
    struct Case
    {
        const char* name;
        std::string rows;
        TRect area;
        int maxPeriod;
        TRect rect;
        int period;
    };
    const TRect all{0, 0, 5, 12};
    // An empty TRect with period 0 means nothing repeats. In "abacabac" period 2 fails on b
    // against c, so 4 is the shortest whole period. The found Rect is trimmed to the rows that
    // tile, as the ends-in and starts-in cases show.
    const std::vector<Case> cases = {
        {"one colour", "aaaaaaaaaaaa", all, 8, all, 1},
        {"three rows tiled", "abcabcabcabc", all, 8, all, 3},
        {"ends in other rows", "abcabcabca**", all, 8, TRect{0, 0, 5, 10}, 3},
        {"starts in other rows", "**cabcabcabc", all, 8, TRect{0, 2, 5, 12}, 3},
        {"rows alike by chance are no period", "abacabacabac", all, 8, all, 4},
        {"no row repeats", "************", all, 8, TRect{}, 0},
        {"period longer than allowed", "abcabcabcabc", all, 2, TRect{}, 0},
        {"only the area's columns count", "abcabcabcabc", TRect{1, 0, 4, 12}, 8, TRect{1, 0, 4, 12}, 3},
        {"area clipped to the bitmap", "aaaaaaaaaaaa", TRect{-3, -3, 9, 40}, 8, all, 1},
        {"area of one row", "aaaaaaaaaaaa", TRect{0, 4, 5, 5}, 8, TRect{}, 0},
        {"empty area", "aaaaaaaaaaaa", TRect{3, 3, 3, 9}, 8, TRect{}, 0},
    };
    for (const Case& c : cases) {
        const TRepeatingRows found = RepeatingRowsAround(RowsOfLetters(c.rows), c.area, c.maxPeriod);
        EXPECT_EQ(found.Rect, c.rect) << c.name;
        EXPECT_EQ(found.Period, c.period) << c.name;
    }
    // Columns outside the area may differ from row to row.
    TBitmap striped = RowsOfLetters("abababababab");
    for (int y = 0; y < striped.Height(); ++y)
        FillRectColor(striped, TRect{0, y, 1, y + 1}, RGBColor(std::uint8_t(y), 0, 0));
    // Column 0 changes on every row: inside columns 1 to 4 the period is 2, but across the whole
    // width no row repeats.
    EXPECT_EQ(RepeatingRowsAround(striped, TRect{1, 0, 5, 12}, 8).Period, 2);
    EXPECT_EQ(RepeatingRowsAround(striped, all, 8).Period, 0);
}
