#include "graphics/PixelScale.h"

#include "support/PixelFixtures.h"

#include <gtest/gtest.h>

namespace {

std::vector<TColor> RowOf(const TBitmap& bitmap, int y)
{
    std::vector<TColor> row;
    for (int x = 0; x < bitmap.Width(); ++x)
        row.push_back(Pixel(bitmap, x, y));
    return row;
}

TEST(PixelScale, NearestRepeatsAndSmoothInterpolatesWithinThePiece)
{
    TBitmap source = Solid(3, 1, clWhite);
    SetPixel(source, 0, 0, clBlack);
    SetPixel(source, 2, 0, clFuchsia); // outside the piece: never reached
    const struct
    {
        TScaleFilter filter;
        int width;
        std::vector<TColor> expected;
    } cases[] = {
        {TScaleFilter::Nearest, 4, {clBlack, clBlack, clWhite, clWhite}},
        {TScaleFilter::Nearest, 3, {clBlack, clWhite, clWhite}},
        {TScaleFilter::Smooth, 4, {clBlack, Gray(64), Gray(191), clWhite}},
        {TScaleFilter::Smooth, 2, {clBlack, clWhite}}, // same size: a copy
        {TScaleFilter::Smooth, 1, {Gray(128)}},
    };
    for (const auto& c : cases) {
        TBitmap target = Solid(c.width + 2, 2, clFuchsia);
        ScalePiece(source, {0, 0, 2, 1}, target, {1, 1, c.width + 1, 2}, c.filter);
        std::vector<TColor> expected{clFuchsia};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back(clFuchsia);
        EXPECT_EQ(RowOf(target, 1), expected) << int(c.filter) << " " << c.width;
        EXPECT_EQ(RowOf(target, 0), std::vector<TColor>(std::size_t(c.width + 2), clFuchsia));
    }
}

// A transparent pixel's colour does not bleed into its opaque neighbour.
TEST(PixelScale, SmoothWeighsColoursByTheirAlpha)
{
    TBitmap source(2, 1, TPixelFormat::pf32bit);
    SetPixel(source, 0, 0, 0xFF0000FF); // opaque red
    SetPixel(source, 1, 0, 0x00FFFFFF); // transparent white
    TBitmap target(4, 1, TPixelFormat::pf32bit);
    ScalePiece(source, {0, 0, 2, 1}, target, {0, 0, 4, 1}, TScaleFilter::Smooth);
    EXPECT_EQ(RowOf(target, 0), (std::vector<TColor>{0xFF0000FF, 0xBF0000FF, 0x400000FF, 0x00000000}));
}

TEST(PixelScale, PiecesOutsideTheirBitmapsOrOfAnotherFormatDrawNothing)
{
    const TBitmap source = Solid(4, 4, clBlack);
    const TBitmap other = Solid(4, 4, clBlack, TPixelFormat::pf32bit);
    const struct
    {
        const TBitmap* from;
        TRect piece, to;
    } cases[] = {
        {&source, {-1, 0, 2, 2}, {0, 0, 4, 4}},
        {&source, {0, 0, 5, 2}, {0, 0, 4, 4}},
        {&source, {0, 0, 2, 2}, {2, 2, 9, 4}},
        {&source, {0, 0, 0, 2}, {0, 0, 4, 4}},
        {&source, {0, 0, 2, 2}, {0, 0, 4, 0}},
        {&other, {0, 0, 2, 2}, {0, 0, 4, 4}},
    };
    for (const auto& c : cases) {
        TBitmap target = Solid(4, 4, clWhite);
        ScalePiece(*c.from, c.piece, target, c.to, TScaleFilter::Smooth);
        EXPECT_EQ(BitmapBytes(target), BitmapBytes(Solid(4, 4, clWhite)));
    }
}

} // namespace
