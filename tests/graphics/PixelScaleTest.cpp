/*
 * Checks ScalePiece, which scales a rectangle of one bitmap into a rectangle of another with a
 * nearest or a smooth filter. Small hand-worked cases pin down edge columns, same-size copies and
 * alpha weighting. A reference scaler (SmoothChannel and NearestChannel) recomputes every target
 * byte in 64-bit integers for random 24-bit and 32-bit sources. Each byte of the target is then
 * compared, both inside the rectangle and in the fuchsia border around it. The last test gives
 * pieces that lie outside their bitmaps, are empty, or differ in format, and each must leave the
 * target as it was.
 */
#include "graphics/PixelScale.h"

#include "support/PixelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace {

// Collects the row left to right, so a whole row compares in one EXPECT_EQ.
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
        // One extra column on each side and an extra row above, all fuchsia, show any write
        // outside the target rectangle.
        TBitmap target = Solid(c.width + 2, 2, clFuchsia);
        // The piece is source columns 0 (black) and 1 (white) of row 0, drawn into target row 1
        // from column 1. Smooth to 4: target centres fall at source positions clamped 0, 64/256,
        // 192/256 and clamped 1, giving black, 64, 191 and white.
        ScalePiece(source, {0, 0, 2, 1}, target, {1, 1, c.width + 1, 2}, c.filter);
        // The expected row is the case's pixels with one fuchsia pixel on each side.
        std::vector<TColor> expected{clFuchsia};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        expected.push_back(clFuchsia);
        EXPECT_EQ(RowOf(target, 1), expected) << int(c.filter) << " " << c.width;
        // The row above the rectangle stays fuchsia.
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
    // At x = 1 the source position is 64/256, so alpha is 255 * 192 / 256, which truncates to 191
    // (0xBF). The colour stays pure red because the transparent pixel adds no weight. At x = 3
    // only the transparent pixel counts, so the colour comes out 0.
    ScalePiece(source, {0, 0, 2, 1}, target, {0, 0, 4, 1}, TScaleFilter::Smooth);
    EXPECT_EQ(RowOf(target, 0), (std::vector<TColor>{0xFF0000FF, 0xBF0000FF, 0x400000FF, 0x00000000}));
}

// Every pixel and channel of the smooth scale is the four source pixels
// around the target pixel's centre weighted in 1/65536 (colour by alpha at
// 32 bits), and of the nearest scale the source pixel nearest its centre;
// the scaler's two passes and copied rows must not change a byte of that.
std::uint8_t SmoothChannel(const TBitmap& source, const TRect& from, const TRect& to, int x, int y, int c)
{
    // Maps target index i to a source position in 1/256 pixel. The target pixel's centre is scaled
    // to the source, then half a source pixel (128) is taken off so source centres fall on whole
    // positions. The result is clamped to the first and last pixel.
    const auto span = [](int i, int sourceSize, int targetSize) {
        const std::int64_t at = std::clamp<std::int64_t>(
            (std::int64_t(2 * i + 1) * sourceSize * 256) / (std::int64_t(2) * targetSize) - 128, 0,
            std::int64_t(sourceSize - 1) * 256);
        // Returns the left pixel, the right pixel capped at the last one, and the fraction toward
        // the right. Source 2, target 4, i = 1: 3 * 2 * 256 / 8 - 128 = 64, giving {0, 1, 64}.
        return std::array<int, 3>{int(at >> 8), std::min(int(at >> 8) + 1, sourceSize - 1), int(at & 255)};
    };
    const auto [x0, x1, wx] = span(x, from.Width(), to.Width());
    const auto [y0, y1, wy] = span(y, from.Height(), to.Height());
    const int bpp = source.BytesPerPixel();
    // sx and sy count from the piece's top-left corner, not the bitmap's.
    const auto at = [&](int sx, int sy) { return source.ScanLine(from.Top + sy) + (from.Left + sx) * bpp; };
    const std::uint8_t* p[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
    // Bilinear weights in 1/65536; the four always add up to 65536.
    const std::int64_t w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    std::int64_t sum = 0, alpha = 0;
    for (int k = 0; k < 4; ++k) {
        // A 24-bit pixel counts as alpha 1, so its colour is weighted only by position.
        const std::int64_t a = bpp == 4 ? p[k][3] : 1;
        alpha += a * w[k];
        // The alpha channel (c == 3) sums alpha times weight; a colour channel sums colour times
        // alpha times weight.
        sum += (c == 3 ? 1 : std::int64_t(p[k][c])) * a * w[k];
    }
    // Divides by 65536, rounding to nearest.
    if (bpp == 3 || c == 3)
        return std::uint8_t((sum + 32768) >> 16);
    // Colour is divided by the total alpha weight, rounded and capped at 255; if all four pixels
    // are transparent the result is 0.
    return alpha ? std::uint8_t(std::min<std::int64_t>((sum + alpha / 2) / alpha, 255)) : 0;
}

std::uint8_t NearestChannel(const TBitmap& source, const TRect& from, const TRect& to, int x, int y, int c)
{
    // Takes the source pixel under the target pixel's centre, rounding down. From 9 to 23: x = 22
    // gives 45 * 9 / 46 = 8, the last column.
    const int sx = int((std::int64_t(2 * x + 1) * from.Width()) / (2 * std::int64_t(to.Width())));
    const int sy = int((std::int64_t(2 * y + 1) * from.Height()) / (2 * std::int64_t(to.Height())));
    return source.ScanLine(from.Top + sy)[(from.Left + sx) * source.BytesPerPixel() + c];
}

TEST(PixelScale, EveryTargetByteIsTheBlendOfItsSourcePixels)
{
    const struct
    {
        TPixelFormat format;
        TScaleFilter filter;
        TRect from, to;
    } cases[] = {
        {TPixelFormat::pf24bit, TScaleFilter::Smooth, {1, 2, 8, 7}, {0, 0, 14, 10}},   // twice
        {TPixelFormat::pf24bit, TScaleFilter::Smooth, {0, 0, 9, 9}, {3, 1, 17, 15}},   // one and a half
        {TPixelFormat::pf24bit, TScaleFilter::Smooth, {2, 1, 9, 9}, {0, 0, 4, 3}},     // smaller
        {TPixelFormat::pf32bit, TScaleFilter::Smooth, {1, 2, 8, 7}, {0, 0, 14, 10}},
        {TPixelFormat::pf32bit, TScaleFilter::Smooth, {0, 0, 9, 9}, {2, 2, 13, 20}},   // 1.25 across, 2 down
        {TPixelFormat::pf32bit, TScaleFilter::Smooth, {0, 0, 1, 9}, {0, 0, 3, 5}},     // one column
        {TPixelFormat::pf24bit, TScaleFilter::Nearest, {1, 2, 8, 7}, {0, 0, 14, 10}},
        {TPixelFormat::pf24bit, TScaleFilter::Nearest, {0, 0, 9, 9}, {1, 3, 12, 20}},
        {TPixelFormat::pf32bit, TScaleFilter::Nearest, {0, 0, 9, 9}, {0, 0, 23, 5}},
    };
    // A fixed seed makes every run draw the same source bytes.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        TBitmap source(10, 10, c.format);
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width() * source.BytesPerPixel(); ++x)
                source.ScanLine(y)[x] = std::uint8_t(random());
        // Fully transparent and fully opaque pixels, where the alpha weighting matters most.
        if (c.format == TPixelFormat::pf32bit)
            for (int y = 0; y < source.Height(); ++y)
                source.ScanLine(y)[(y % 3) * 4 + 3] = y % 2 ? 0 : 255;
        // One pixel wider and taller than the rectangle's far edges, so the border past it is
        // checked too.
        TBitmap target = Solid(c.to.Right + 1, c.to.Bottom + 1, clFuchsia, c.format);
        ScalePiece(source, c.from, target, c.to, c.filter);
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                for (int channel = 0; channel < target.BytesPerPixel(); ++channel) {
                    const bool inside = x >= c.to.Left && x < c.to.Right && y >= c.to.Top && y < c.to.Bottom;
                    const int tx = x - c.to.Left, ty = y - c.to.Top;
                    // Outside the rectangle the byte must still be fuchsia as stored in this
                    // format, read from a 1 x 1 bitmap of it. Inside, the reference works in
                    // coordinates relative to the rectangle.
                    const std::uint8_t expected =
                        !inside ? Solid(1, 1, clFuchsia, c.format).ScanLine(0)[channel]
                        : c.filter == TScaleFilter::Smooth ? SmoothChannel(source, c.from, c.to, tx, ty, channel)
                                                           : NearestChannel(source, c.from, c.to, tx, ty, channel);
                    ASSERT_EQ(target.ScanLine(y)[x * target.BytesPerPixel() + channel], expected)
                        << int(c.filter) << " " << int(c.format) << " case to " << c.to.Right << "x" << c.to.Bottom
                        << " at " << x << "," << y << " channel " << channel;
                }
    }
}

TEST(PixelScale, PiecesOutsideTheirBitmapsOrOfAnotherFormatDrawNothing)
{
    // Each case is one way the call must refuse to draw: a piece starting left of the source, a
    // piece past its right edge, a target rectangle past the target, a zero-width piece, a
    // zero-height target, and a 32-bit source into a target made with Solid's default format.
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
        // Every byte must match a freshly made white bitmap.
        EXPECT_EQ(BitmapBytes(target), BitmapBytes(Solid(4, 4, clWhite)));
    }
}

} // namespace
