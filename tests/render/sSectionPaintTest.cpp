/*
 * Checks how a skin section's background is painted onto a bitmap: its colour, a gradient share
 * tinted towards that colour, textures and background images, transparency over a parent bitmap or
 * a colour-only parent, corner glyphs, borders and the hot-state values. Each test sets fields on
 * the fixture's BUTTON section and paints through one of the entry points onto a Paper-filled
 * target. It then compares the pixels with values worked out separately from the same arithmetic.
 * Regions painted into the master with paint() and registered with addMask() supply pictures,
 * masks and borders. The last two tests cover the queries that tell whether a look hides what lies
 * beneath it and by what step it repeats.
 */
#include "render/sSectionPaint.h"

#include "RenderFixtures.h"
#include "graphics/sGradient.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Own is the section's colour; Paper fills each target beforehand, so any pixel still Paper was
// left unpainted.
constexpr TColor Own = RGBColor(200, 100, 0), Paper = 0xF0F0F0, Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

// A parent whose every pixel tells where it is.
TBitmap PositionParent(int width, int height)
{
    // Each pixel gets (x * 10, y * 10, x * y + 7) truncated to bytes, e.g. (2, 3) holds RGB(20,
    // 30, 13), so a wrong offset shows up as a wrong colour.
    TBitmap parent(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(parent, x, y, RGBColor(std::uint8_t(x * 10), std::uint8_t(y * 10), std::uint8_t(x * y + 7)));
    return parent;
}

// Mixes percent of the pixel with the rest of the colour, rounded to nearest: pixel 250, colour
// 200 at 60 percent gives 0.6 * 250 + 0.4 * 200 = 230.
std::uint8_t TintChannel(std::uint8_t pixel, std::uint8_t colour, int percent)
{
    const double k = percent / 100.0;
    return std::uint8_t(std::nearbyint(k * pixel + (1 - k) * colour));
}

class SectionPaint : public SkinInMemory
{
protected:
    // Registers the BUTTON section with colour Own; every test reads and changes it through this
    // index.
    SectionPaint() { button = addSection("BUTTON", Own); }

    // Paints the section over the whole of a fresh Paper target, with P as the item's position and
    // state 0 unless a hot state is asked for.
    TBitmap item(int width, int height, const BackgroundRef& background, TPoint P = {0, 0}, int state = 0)
    {
        TBitmap target = Solid(width, height, Paper);
        PaintSectionItem(button, "BUTTON", background, -1, -1, &skin, target, P, {0, 0, width, height}, state, true);
        return target;
    }

    int button = -1;
};

TEST_F(SectionPaint, FullTransparencyShowsTheParentAtTheOffsetRectangle)
{
    // Both values are set so the test also shows the gradient share has no effect once the parent
    // shows through completely.
    section(button).Transparency = 100;
    section(button).GradientPercent = 100; // ignored at 100 percent transparency
    TBitmap parent = PositionParent(20, 20);
    // The parent pixel seen is background offset plus position: (1 + 3, 1 + 2), so target (0, 0)
    // shows parent (4, 3).
    const TBitmap target = item(6, 4, MakeBackgroundRef(&parent, 1, 1), {3, 2});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(Pixel(target, x, y), Pixel(parent, x + 4, y + 3)) << x << "," << y;
}

TEST_F(SectionPaint, FortyPercentTransparencyBlendsParentAndOwnColour)
{
    section(button).Transparency = 40;
    TBitmap parent = PositionParent(20, 20);
    const TBitmap target = item(6, 4, MakeBackgroundRef(&parent, 1, 1), {3, 2});
    // The weights 102 and 153 are 40 and 60 percent of 255, with 127 for rounding; parent 0 and
    // own 200 give (0 + 30600 + 127) / 256 = 120.
    auto blend = [](unsigned parentByte, unsigned ownByte) {
        return std::uint8_t((parentByte * 102 + ownByte * 153 + 127) / 256);
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const TColor p = Pixel(parent, x + 4, y + 3);
            ASSERT_EQ(Pixel(target, x, y), RGBColor(blend(GetRValue(p), 200), blend(GetGValue(p), 100),
                                                    blend(GetBValue(p), 0)))
                << x << "," << y;
        }
}

// The same composition, step by step: the parent's block, then the gradient blended in.
TBitmap ParentThenGradient(const TBitmap& parent, TPoint offset, int width, int height, const TsGradArray& steps)
{
    // Builds the expected picture independently: the parent's block copied in, then a separately
    // painted gradient blended with the weight 102 that 40 percent transparency uses.
    TBitmap expected = Solid(width, height, Paper);
    CopyBitmapRect(expected, {0, 0, width, height}, parent, {offset.X, offset.Y, offset.X + width, offset.Y + height});
    TBitmap gradient(width, height);
    PaintGradient(gradient, {0, 0, width, height}, steps);
    BlendBitmapRect(expected, gradient, 102, {0, 0}, {0, 0, width, height});
    return expected;
}

TEST_F(SectionPaint, TransparentGradientEqualsParentCopyThenBlendOfTheGradient)
{
    section(button).Transparency = 40;
    section(button).GradientPercent = 100;
    const TsGradArray& steps = section(button).GradientArray = {
        {RGBColor(0, 20, 250), RGBColor(250, 200, 0), 60, 0, 0}, {RGBColor(250, 200, 0), RGBColor(10, 10, 10), 40, 0, 0}};
    // Narrow and wide (whole blocks of the row kernel and a rest); the parent's
    // block whole inside its bitmap, cut at its right edge, and the target itself.
    for (int width : {2, 7, 63, 64, 65, 75, 128, 129, 400}) {
        // The parent is only five pixels wider than the target, so the offset at X = width runs
        // past its right edge for every width above 5.
        TBitmap parent = PositionParent(width + 5, 12);
        for (const TPoint offset : {TPoint{1, 1}, TPoint{width, 2}}) {
            const TBitmap expected = ParentThenGradient(parent, offset, width, 9, steps);
            const TBitmap target = item(width, 9, MakeBackgroundRef(&parent, offset.X, offset.Y));
            for (int y = 0; y < 9; ++y)
                ASSERT_EQ(Row(target, y), Row(expected, y)) << width << " at " << offset.X << ", row " << y;
        }
        // Here the bitmap being painted is also its own background, so reading the parent and
        // writing the result touch the same pixels.
        TBitmap itself = PositionParent(width, 9);
        const TBitmap expected = ParentThenGradient(itself, {0, 0}, width, 9, steps);
        PaintSectionItem(button, "BUTTON", MakeBackgroundRef(&itself, 0, 0), -1, -1, &skin, itself, {0, 0},
                         {0, 0, width, 9}, 0, true);
        for (int y = 0; y < 9; ++y)
            ASSERT_EQ(Row(itself, y), Row(expected, y)) << width << " itself, row " << y;
    }
}

TEST_F(SectionPaint, OnePixelWideTransparentSectionShowsOnlyItsParent)
{
    section(button).Transparency = 40;
    TBitmap parent = PositionParent(5, 5);
    // A single column still gets the parent's pixels at offset (2, 1), not a blend with Own.
    const TBitmap target = item(1, 3, MakeBackgroundRef(&parent, 2, 1));
    EXPECT_EQ(Column(target, 0), (std::vector<TColor>{Pixel(parent, 2, 1), Pixel(parent, 2, 2), Pixel(parent, 2, 3)}));
}

TEST_F(SectionPaint, PlainSectionShowsItsColourOrTheColourOnlyParents)
{
    // Each case paints over a parent that offers only a fill colour; the expected colour must
    // cover every pixel.
    struct Case { int transparency; BackgroundRef background; TColor expected; } cases[] = {
        {0, FillColorOnly(Green), Own},
        {40, FillColorOnly(Green), 0x00FE00}, // (255 * 102 + 255 * 153 + 127) div 256 = 254
        {100, FillColorOnly(Green), Green},
        {40, FillColorOnly(clFuchsia), clFuchsia}, // no parent information at all
    };
    for (const Case& c : cases) {
        section(button).Transparency = c.transparency;
        // Picture marks '#' where a pixel equals the given colour and '.' elsewhere, so "###" rows
        // mean a uniform result.
        EXPECT_EQ(Picture(item(3, 2, c.background), c.expected), std::vector<std::string>(2, "###"))
            << c.transparency;
    }
}

TEST_F(SectionPaint, GradientShareIsTintedTowardsTheColour)
{
    // The gradient takes 60 percent and Own the other 40 percent of each pixel, as TintChannel
    // computes.
    section(button).GradientPercent = 60;
    section(button).GradientArray = {{RGBColor(0, 0, 0), RGBColor(250, 250, 250), 100, 0, 0}};
    const TBitmap target = item(3, 6, NoBackground);
    TBitmap gradient(3, 6);
    // The gradient is painted on its own at the same size so the expected colour of each row can
    // be derived from it.
    PaintGradient(gradient, {0, 0, 3, 6}, section(button).GradientArray);
    for (int y = 0; y < 6; ++y) {
        const TColor g = Pixel(gradient, 0, y);
        // Every pixel in a row must match, so the gradient here varies only from row to row.
        EXPECT_EQ(Row(target, y), std::vector<TColor>(3, RGBColor(TintChannel(GetRValue(g), 200, 60),
                                                                  TintChannel(GetGValue(g), 100, 60),
                                                                  TintChannel(GetBValue(g), 0, 60))))
            << y;
    }
}

TEST_F(SectionPaint, TintStaysInsideTheRectangle)
{
    section(button).GradientPercent = 50;
    section(button).GradientArray = {{clBlack, clBlack, 100, 0, 0}};
    TBitmap target = Solid(3, 3, Paper);
    // The rectangle covers only the top-left 2 x 2 of a 3 x 3 target; the last row and column must
    // stay Paper.
    PaintSectionItem(button, "BUTTON", NoBackground, -1, -1, &skin, target, {0, 0}, {0, 0, 2, 2}, 0, true);
    EXPECT_EQ(Picture(target, Paper), (std::vector<std::string>{"..#", "..#", "###"}));
    // Black tinted by half towards Own (200, 100, 0) gives (100, 50, 0).
    EXPECT_EQ(Pixel(target, 0, 0), RGBColor(100, 50, 0));
}

TEST_F(SectionPaint, EmptyGradientPaintsTheColour)
{
    section(button).GradientPercent = 100;
    // With no gradient steps, a full gradient share still leaves the plain colour.
    EXPECT_EQ(Picture(item(3, 3, NoBackground), Own), std::vector<std::string>(3, "###"));
}

TEST_F(SectionPaint, StretchHorzTopTextureLeavesTheRestInTheSectionColour)
{
    // An 8-row blue strip is stretched across the top, so row 7 is its last blue row and row 8 the
    // first in Own.
    paint({20, 0, 30, 8}, Blue);
    addMask({20, 0, 30, 8}, 1, 0, ftStretchHorzTop, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    section(button).ImagePercent = 100;
    const TBitmap target = item(20, 12, NoBackground);
    EXPECT_EQ(Row(target, 7), std::vector<TColor>(20, Blue));
    EXPECT_EQ(Row(target, 8), std::vector<TColor>(20, Own));
}

TEST_F(SectionPaint, LargeBackgroundImageIsTiledWhenNoPictureIsNamed)
{
    // A pattern image attached to the section by name, with no mask picture, acts as the
    // background image.
    TsPatternData& pattern = skin.PatternArray.emplace_back();
    pattern.Img = std::make_unique<TBitmap>(Solid(2, 2, Green));
    SetPixel(*pattern.Img, 0, 0, Red);
    pattern.SectionName = "BUTTON";
    pattern.PropertyName = "PATTERN";
    section(button).ImagePercent = 100;
    // The 2 x 2 image, red only at its top-left, tiles from the corner: red at even columns of
    // even rows.
    EXPECT_EQ(Picture(item(5, 3, NoBackground), Red), (std::vector<std::string>{"#.#.#", ".....", "#.#.#"}));
}

// A texture with its own alpha (a PNG picture) lies over the section's
// colour, each pixel blended as its alpha says: whether it is tiled from its
// own bitmap or from a 32-bit master, and when it is stretched.
TEST_F(SectionPaint, AlphaTextureBlendsOverTheColour)
{
    // Shade carries an alpha of 0x40 in its top byte; Clear has none, so where it lies Own shows
    // unchanged.
    constexpr TColor Shade = RGBColor(224, 96, 80) | 0x40000000u, Clear = RGBColor(9, 9, 9);
    const TColor blended = RGBColor(AlphaBlend(200, 224, 0x40), AlphaBlend(100, 96, 0x40), AlphaBlend(0, 80, 0x40));
    TBitmap tile(2, 1, TPixelFormat::pf32bit);
    SetPixel(tile, 0, 0, Shade);
    SetPixel(tile, 1, 0, Clear);
    section(button).ImagePercent = 100;

    const int own = addMask({0, 0, 2, 1}, 1, 0, ftTiled, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    // The mask's own 32-bit bitmap replaces its master region, which paint() never filled here.
    skin.MaskArray[std::size_t(own)].Bmp = std::make_unique<TBitmap>(tile);
    const std::vector<TColor> alternating{blended, Own, blended, Own, blended};
    // Row 1 repeats row 0 because the tile is one pixel tall.
    EXPECT_EQ(Row(item(5, 2, NoBackground), 1), alternating) << "its own bitmap, tiled";

    skin.MaskArray.clear();
    // Now the picture comes from a 32-bit master instead: all Shade except (1, 0), which gives the
    // same alternating row.
    skin.MasterBitmap = std::make_unique<TBitmap>(Solid(8, 8, Shade, TPixelFormat::pf32bit));
    SetPixel(master(), 1, 0, Clear);
    addMask({0, 0, 2, 1}, 1, 0, ftTiled, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    EXPECT_EQ(Row(item(5, 2, NoBackground), 1), alternating) << "a piece of a 32-bit master, tiled";

    skin.MaskArray.clear();
    // The region {2, 2, 4, 4} of the master holds only Shade, so stretching it gives the blended
    // colour everywhere.
    addMask({2, 2, 4, 4}, 1, 0, ftStretched, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    const TBitmap stretched = item(7, 5, NoBackground);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(Row(stretched, y), std::vector<TColor>(7, blended)) << "stretched, row " << y;
}

TEST_F(SectionPaint, TextureKeepsItsShareOfTheGradient)
{
    // A 2 x 2 grey-200 tile shares the pixel half and half with a flat grey-10 gradient.
    paint({20, 0, 22, 2}, Gray(200));
    addMask({20, 0, 22, 2}, 1, 0, ftTiled, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    section(button).ImagePercent = 50;
    section(button).GradientPercent = 50;
    section(button).GradientArray = {{Gray(10), Gray(10), 100, 0, 0}};
    // weight 50 * 255 div 100 = 127: (200 * 127 + 10 * 128 + 127) div 256
    EXPECT_EQ(Picture(item(3, 3, NoBackground), Gray(104)), std::vector<std::string>(3, "###"));
}

TEST_F(SectionPaint, HotStateTakesTheHotValues)
{
    section(button).HotColor = Green;
    section(button).HotTransparency = 100;
    // States 1 and 3 both read the hot fields: full hot transparency shows the parent's Red, then
    // zero shows HotColor Green.
    EXPECT_EQ(Picture(item(2, 2, FillColorOnly(Red), {0, 0}, 1), Red), std::vector<std::string>(2, "##"));
    section(button).HotTransparency = 0;
    EXPECT_EQ(Picture(item(2, 2, FillColorOnly(Red), {0, 0}, 3), Green), std::vector<std::string>(2, "##"));
}

TEST_F(SectionPaint, CustomColourIgnoresTextureGradientAndTransparency)
{
    paint({20, 0, 22, 2}, Blue);
    addMask({20, 0, 22, 2}, 1, 0, ftTiled, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    section(button).ImagePercent = 50;
    section(button).GradientPercent = 50;
    section(button).Transparency = 40;
    TBitmap parent = PositionParent(8, 8);
    TBitmap target = Solid(4, 4, Paper);
    // Green passed as the custom colour fills the whole rectangle; later calls pass clFuchsia
    // there and get the section's own look instead.
    PaintSectionBackground(button, "BUTTON", MakeBackgroundRef(&parent, 0, 0), Green, -1, -1, &skin, target, {0, 0},
                           {0, 0, 4, 4}, 0);
    EXPECT_EQ(Picture(target, Green), std::vector<std::string>(4, "####"));
}

TEST_F(SectionPaint, CornersSitAtTheCornersOfAnOffsetRectangle)
{
    paint({40, 0, 42, 2}, Red);
    paint({42, 0, 44, 2}, Green);
    paint({44, 0, 46, 2}, Blue);
    paint({46, 0, 48, 2}, clBlack);
    // Each corner glyph is a distinct 2 x 2 colour, so each corner of the rectangle can be told
    // apart.
    section(button).ImgTopLeft = addMask({40, 0, 42, 2}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph);
    section(button).ImgTopRight = addMask({42, 0, 44, 2}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph);
    section(button).ImgBtmLeft = addMask({44, 0, 46, 2}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph);
    section(button).ImgBtmRight = addMask({46, 0, 48, 2}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph);
    TBitmap target = Solid(40, 40, Paper);
    // The rectangle starts at (10, 5), so the glyphs must land at its corners rather than at the
    // target's.
    PaintSectionItem(button, "BUTTON", NoBackground, -1, -1, &skin, target, {0, 0}, {10, 5, 30, 25}, 0, true);
    EXPECT_EQ(Pixel(target, 10, 5), Red);
    EXPECT_EQ(Pixel(target, 11, 6), Red);
    EXPECT_EQ(Pixel(target, 28, 5), Green);
    EXPECT_EQ(Pixel(target, 29, 6), Green);
    EXPECT_EQ(Pixel(target, 10, 23), Blue);
    // The bottom-right glyph covers (28..29, 23..24) of the rectangle {10, 5, 30, 25}.
    EXPECT_EQ(Pixel(target, 29, 24), clBlack);
    EXPECT_EQ(Pixel(target, 12, 7), Own);
    EXPECT_EQ(Pixel(target, 9, 5), Paper);
    EXPECT_EQ(Pixel(target, 30, 25), Paper);
}

TEST_F(SectionPaint, ActiveOnlyBorderIsDrawnInHotStatesOnly)
{
    paint({0, 0, 6, 6}, Red);
    // A 6 x 6 red border with 2-pixel margins, flagged to be drawn only in a hot state.
    section(button).BorderIndex = addMask({0, 0, 6, 6}, 1, 0, bfActiveOnly, 2, 2, 2, 2);
    EXPECT_EQ(Pixel(item(8, 8, NoBackground), 0, 0), Own);
    EXPECT_EQ(Pixel(item(8, 8, NoBackground, {0, 0}, 1), 0, 0), Red);
    TBitmap target = Solid(8, 8, Paper);
    // Painting the border by its index directly must follow the same state rule as painting the
    // whole item.
    PaintItemByIndex(button, section(button).BorderIndex, -1, &skin, target, {0, 0}, {0, 0, 8, 8}, 0, true,
                     NoBackground, "BUTTON", -1);
    EXPECT_EQ(Pixel(target, 0, 0), Own);
    PaintItemByIndex(button, section(button).BorderIndex, -1, &skin, target, {0, 0}, {0, 0, 8, 8}, 1, true,
                     NoBackground, "BUTTON", -1);
    EXPECT_EQ(Pixel(target, 0, 0), Red);
}

TEST_F(SectionPaint, BorderCornersRestoreTheParentShiftedByThePosition)
{
    paint({0, 0, 6, 6}, Red);
    // The border's top-left pixel is clFuchsia, and the test expects the parent to show there
    // instead.
    SetPixel(master(), 0, 0, clFuchsia);
    section(button).BorderIndex = addMask({0, 0, 6, 6}, 1, 0, 0, 2, 2, 2, 2);
    TBitmap parent = PositionParent(20, 20);
    const TBitmap target = item(8, 8, MakeBackgroundRef(&parent, 1, 2), {3, 4});
    // Background offset plus position picks parent (1 + 3, 2 + 4).
    EXPECT_EQ(Pixel(target, 0, 0), Pixel(parent, 4, 6));
}

TEST_F(SectionPaint, NothingIsPaintedOutsideTheTargetOrWithoutASection)
{
    TBitmap target = Solid(4, 4, Paper);
    // Rectangles sticking out left, right, top or bottom, one of zero width, and one with its
    // edges reversed.
    const TRect outside[] = {{-1, 0, 2, 2}, {0, 0, 5, 2}, {2, 2, 2, 3}, {3, 3, 1, 1}, {0, -3, 4, 4}, {0, 0, 4, 9}};
    // A plain colour's rows are laid down unclipped, so every entry point must refuse these.
    for (const TRect& r : outside) {
        PaintSectionItem(button, "BUTTON", NoBackground, -1, -1, &skin, target, {0, 0}, r, 0, true);
        PaintSectionBackground(button, "BUTTON", NoBackground, clFuchsia, -1, -1, &skin, target, {0, 0}, r, 0);
        PaintSectionBackgroundWithTexture(button, "BUTTON", NoBackground, -1, &skin, target, {0, 0}, r, 0);
    }
    // Section index 7 with the name NONE must paint nothing either.
    PaintSectionItem(7, "NONE", NoBackground, -1, -1, &skin, target, {0, 0}, {0, 0, 4, 4}, 0, true);
    EXPECT_EQ(Picture(target, Paper), std::vector<std::string>(4, "####"));
}

TEST_F(SectionPaint, ExplicitTextureIndicesAndTheAdapterVariant)
{
    paint({20, 0, 22, 2}, Blue);
    paint({22, 0, 24, 2}, Green);
    const int normal = addMask({20, 0, 22, 2}, 1, 0, ftTiled, 0, 0, 0, 0, itisaTexture);
    const int hot = addMask({22, 0, 24, 2}, 1, 0, ftTiled, 0, 0, 0, 0, itisaTexture);
    section(button).ImagePercent = section(button).HotImagePercent = 100;
    TBitmap target = Solid(3, 3, Paper);
    // In state 1 the hot texture index is used, so the target turns green rather than blue.
    PaintItemByIndex(button, -1, normal, &skin, target, {0, 0}, {0, 0, 3, 3}, 1, true, NoBackground, "BUTTON", hot);
    EXPECT_EQ(Picture(target, Green), std::vector<std::string>(3, "###"));
    // Over a colour-only parent only the main variant blends its own look into the parent's colour.
    section(button).Transparency = 40;
    // The texture-only variant ignores the 40 percent transparency over a colour-only parent and
    // shows pure blue.
    PaintSectionBackgroundWithTexture(button, "BUTTON", FillColorOnly(Red), normal, &skin, target, {0, 0},
                                      {0, 0, 3, 3}, 0);
    EXPECT_EQ(Picture(target, Blue), std::vector<std::string>(3, "###"));
    // For red over blue: red is (255 * 102 + 127) / 256 = 102 and blue is (255 * 153 + 127) / 256
    // = 152.
    PaintSectionBackground(button, "BUTTON", FillColorOnly(Red), clFuchsia, normal, hot, &skin, target, {0, 0},
                           {0, 0, 3, 3}, 0);
    // (parent * 102 + own * 153 + 127) div 256 per channel
    EXPECT_EQ(Picture(target, RGBColor(102, 0, 152)), std::vector<std::string>(3, "###"));
}

TEST_F(SectionPaint, MaskedDiscreteTextureIsLaidOverTheFinishedBackgroundInStateZero)
{
    // Two green rows of picture above two black mask rows in the master, used as a masked texture.
    paint({0, 50, 2, 52}, Green);
    paint({0, 52, 2, 54}, clBlack);
    addMask({0, 50, 2, 54}, 1, 1, ftDiscreteTiled, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    const TBitmap normal = item(4, 4, FillColorOnly(Red));
    // In state 0 the masked picture covers the whole finished background in green.
    EXPECT_EQ(Picture(normal, Green), std::vector<std::string>(4, "####"));
    const TBitmap hot = item(4, 4, FillColorOnly(Red), {0, 0}, 1);
    // The hot state has no texture, so only Own appears.
    EXPECT_EQ(Picture(hot, Own), std::vector<std::string>(4, "####"));
}

TEST_F(SectionPaint, SectionToDCPaintsOnlyTheRectangle)
{
    TBitmap dc = Solid(5, 4, Paper);
    PaintSectionToDC(button, "BUTTON", NoBackground, &skin, dc, {0, 0}, {1, 1, 3, 3}, 0, true);
    // Only the 2 x 2 block at (1, 1) takes the section colour.
    EXPECT_EQ(Picture(dc, Own), (std::vector<std::string>{".....", ".##..", ".##..", "....."}));
    // This rectangle would cover (0, 0), yet that pixel must stay Paper because the rectangle
    // sticks out to the left.
    PaintSectionToDC(button, "BUTTON", NoBackground, &skin, dc, {0, 0}, {-1, 0, 3, 3}, 0, true);
    EXPECT_EQ(Pixel(dc, 0, 0), Paper);
}

TEST_F(SectionPaint, SectionByNameFallsBackAndUsesTheDeviceAsBackground)
{
    section(button).Transparency = 100;
    TBitmap dc = PositionParent(10, 10);
    TBitmap target = Solid(3, 3, Paper);
    // SPEEDBUTTON is not found, so the second name is used and its index returned; the device
    // bitmap serves as the parent from the rectangle's corner.
    EXPECT_EQ(PaintSectionByName(target, "SPEEDBUTTON", "BUTTON", &dc, Red, {2, 3, 5, 6}, &skin, 0), button);
    EXPECT_EQ(Pixel(target, 0, 0), Pixel(dc, 2, 3));
    EXPECT_EQ(Pixel(target, 2, 2), Pixel(dc, 4, 5));
    // With no device bitmap, the fill colour Red shows through the fully transparent section.
    EXPECT_EQ(PaintSectionByName(target, "BUTTON", "", nullptr, Red, {0, 0, 3, 3}, &skin, 0), button);
    EXPECT_EQ(Picture(target, Red), std::vector<std::string>(3, "###"));
    TBitmap untouched = Solid(3, 3, Paper);
    // When neither name matches, -1 comes back and the target is untouched.
    EXPECT_EQ(PaintSectionByName(untouched, "NONE", "NOTHING", nullptr, Red, {0, 0, 3, 3}, &skin, 0), -1);
    EXPECT_EQ(Picture(untouched, Paper), std::vector<std::string>(3, "###"));
}

// The section painted over what the target already holds, as a title over its
// frame: an opaque look leaves nothing of it, a see-through one does.
TEST_F(SectionPaint, OpaqueLookHidesWhateverTheTargetHeld)
{
    // Each look sets fields on the section, gives the height to paint, and states whether
    // SectionLookIsOpaque should report it as hiding the target.
    struct Look
    {
        const char* name;
        void (*set)(TsGeneralData&);
        int rows;
        bool opaque;
    };
    const Look looks[] = {
        {"plain colour", [](TsGeneralData&) {}, 3, true},
        {"vertical gradient",
         [](TsGeneralData& s) {
             s.GradientPercent = s.HotGradientPercent = 60;
             s.GradientArray = s.HotGradientArray = {{Red, Blue, 50, 0, 0}, {Blue, Green, 50, 0, 0}};
         },
         2, true},
        {"vertical gradient one row tall",
         [](TsGeneralData& s) {
             s.GradientPercent = s.HotGradientPercent = 100;
             s.GradientArray = s.HotGradientArray = {{Red, Blue, 100, 0, 0}};
         },
         1, false},
        {"see-through", [](TsGeneralData& s) { s.Transparency = 40; }, 3, false},
        {"see-through when active", [](TsGeneralData& s) { s.HotTransparency = 40; }, 3, false},
        {"masked texture", [](TsGeneralData& s) { s.ImagePercent = s.HotImagePercent = 100; }, 3, false},
    };
    // A 2 x 2 picture whose grey mask rows lie below it: half of it shows what is beneath.
    paint({20, 0, 22, 2}, Red);
    // Grey mask rows under the red picture make it partly see-through.
    paint({20, 2, 22, 4}, Gray(128));
    addMask({20, 0, 22, 4}, 1, 1, ftTiled, 0, 0, 0, 0, itisaTexture, "BUTTON", "PATTERN");
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        // The section is saved so each look starts from the plain colour and leaves no fields
        // behind for the next.
        const TsGeneralData plain = section(button);
        look.set(section(button));
        EXPECT_EQ(SectionLookIsOpaque(skin, button, look.rows), look.opaque);
        bool hides = true;
        // Both states are tried, so a look that becomes see-through only when active does not
        // count as hiding.
        for (const int state : {0, 1}) {
            // The same look is painted over two different targets, each its own background; an
            // opaque look must give identical rows over both.
            TBitmap over[2] = {PositionParent(5, look.rows), Solid(5, look.rows, Paper)};
            for (TBitmap& target : over)
                PaintSectionItem(button, "BUTTON", MakeBackgroundRef(&target, 0, 0), -1, -1, &skin, target, {0, 0},
                                 {0, 0, 5, look.rows}, state, true);
            for (int y = 0; y < look.rows; ++y)
                hides = hides && Row(over[0], y) == Row(over[1], y);
        }
        EXPECT_EQ(hides, look.opaque);
        section(button) = plain;
    }
    // A missing section or zero rows never counts as opaque.
    EXPECT_FALSE(SectionLookIsOpaque(skin, -1, 3)) << "no section";
    EXPECT_FALSE(SectionLookIsOpaque(skin, button, 0)) << "nothing to cover";
}

TEST_F(SectionPaint, ALookRepeatsFromTheCornerByItsStepWhateverTheRectangle)
{
    enum TTexture { NoTexture, Picture, MaskedPicture, BackgroundImage };
    const std::optional<TPoint> none;
    // Each look gives its texture source, fill mode, image share, gradient and transparency, and
    // the repeat step expected, or none when the look does not repeat.
    const struct
    {
        const char* name;
        TTexture texture;
        int fill, share, gradient, transparency;
        std::optional<TPoint> repeat;
    } looks[] = {
        {"plain colour", NoTexture, ftTiled, 0, 0, 0, TPoint{1, 1}},
        {"tiled picture", Picture, ftTiled, 100, 0, 0, TPoint{3, 2}},
        {"tiled picture tinted by half", Picture, ftTiled, 50, 0, 0, TPoint{3, 2}},
        {"masked tiles", MaskedPicture, ftTiled, 100, 0, 0, TPoint{3, 2}},
        {"background image", BackgroundImage, ftTiled, 100, 0, 0, TPoint{2, 3}},
        {"stretched picture", Picture, ftStretched, 100, 0, 0, none},
        {"tiles along the top only", Picture, ftTiledHorzTop, 100, 0, 0, none},
        {"masked tiles cut short at the end", MaskedPicture, ftDiscreteTiled, 100, 0, 0, none},
        {"vertical gradient", NoTexture, ftTiled, 0, 100, 0, none},
        {"see-through", NoTexture, ftTiled, 0, 0, 40, none},
    };
    // Two colours over the key colour, and grey mask rows below them for the masked picture.
    paint({20, 0, 23, 2}, Red);
    // A 3 x 2 red picture with one green pixel, and grey mask rows below it for the masked case.
    paint({21, 0, 22, 1}, Green);
    paint({20, 2, 23, 4}, Gray(128));
    TsPatternData& pattern = skin.PatternArray.emplace_back();
    pattern.Img = std::make_unique<TBitmap>(Solid(2, 3, Green));
    SetPixel(*pattern.Img, 1, 2, Red);
    // Kept so each look starts from the plain section.
    const TsGeneralData plain = section(button);
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        section(button) = plain;
        TsGeneralData& s = section(button);
        // The section's own indices, as a loaded skin resolves them.
        const std::size_t masks = skin.MaskArray.size();
        s.PatternIndex = s.HotPatternIndex = -1;
        if (look.texture == Picture || look.texture == MaskedPicture) {
            const bool masked = look.texture == MaskedPicture;
            s.PatternIndex = s.HotPatternIndex =
                addMask({20, 0, 23, masked ? 4 : 2}, 1, masked ? 1 : 0, look.fill, 0, 0, 0, 0, itisaTexture);
        }
        // Index 0 is expected to be the 2 x 3 pattern added above, which is why its look repeats
        // by {2, 3}.
        s.BackgroundIndex = s.HotBackgroundIndex = look.texture == BackgroundImage ? 0 : -1;
        // -1 for both texture arguments makes the painter use the section's own indices set above.
        const int texture = -1;
        s.ImagePercent = s.HotImagePercent = look.share;
        s.GradientPercent = s.HotGradientPercent = look.gradient;
        s.GradientArray = s.HotGradientArray = {{Red, Blue, 100, 0, 0}};
        s.Transparency = s.HotTransparency = look.transparency;
        for (const int state : {0, 1}) {
            const std::optional<TPoint> repeat =
                SectionLookRepeat(button, "BUTTON", clFuchsia, texture, texture, &skin, state);
            ASSERT_EQ(repeat, look.repeat) << "state " << state;
            if (!repeat)
                continue;
            // Over black, as a window image is cleared under masked pictures: a large rectangle from the
            // corner, and a small one some steps further in.
            BackgroundRef background;
            background.FillColor = Paper;
            // Both targets start black, and the parent offers only the Paper fill colour.
            TBitmap whole = Solid(17, 13, 0), part = Solid(17, 13, 0);
            PaintSectionBackground(button, "BUTTON", background, clFuchsia, texture, texture, &skin, whole, {0, 0},
                                   {0, 0, 17, 13}, state);
            // A 5 x 4 rectangle starting two steps across and three steps down, e.g. {6, 6, 11,
            // 10} for a {3, 2} step.
            const TRect inner{2 * repeat->X, 3 * repeat->Y, 2 * repeat->X + 5, 3 * repeat->Y + 4};
            PaintSectionBackground(button, "BUTTON", background, clFuchsia, texture, texture, &skin, part, {0, 0},
                                   inner, state);
            // The small rectangle must match the large one on every pixel it covers, so painting
            // from any step-aligned corner gives the same look.
            for (int y = inner.Top; y < inner.Bottom; ++y)
                EXPECT_EQ(Row(part, y, inner.Left, inner.Right), Row(whole, y, inner.Left, inner.Right))
                    << "state " << state << ", row " << y;
        }
        // Drops this look's masks so the next look's indices and the mask count start as before.
        skin.MaskArray.erase(skin.MaskArray.begin() + std::ptrdiff_t(masks), skin.MaskArray.end());
    }
    EXPECT_EQ(SectionLookRepeat(-1, "BUTTON", clFuchsia, -1, -1, &skin, 0), none) << "no section";
}

} // namespace
