/*
 * Tests the pixel accessors TovFast24 and TovFast32, the region blender TovFastSum24 with its
 * per-byte formula BlendByWeight, and CrossFadeInto. The accessor tests cover which sizes and
 * formats bind, what a failed bind leaves behind, and how a colour value maps onto the bytes of a
 * row. The blend tests work out each expected byte as (d * weight + s * (255 - weight) + 127) /
 * 256 in full integers and compare every byte of every row. Blending must leave row padding
 * untouched, while cross-fading must zero it. Bitmaps are built and read through the Solid, Gray,
 * Pixel, SetPixel and Picture fixtures.
 */
#include "graphics/ovFastAccess.h"

#include "support/PixelFixtures.h"

#include <gtest/gtest.h>

TEST(TovFast, BindingNeedsTwoRowsTwoColumnsAndTheRightFormat)
{
    // Each accessor binds only its own format and only when both sides are at least 2. So 5 x 1, 1
    // x 5, 0 x 0 and 1 x 1 fail, and 2 x 2 succeeds.
    struct Case { int width; int height; TPixelFormat format; bool binds24; bool binds32; };
    const Case cases[] = {
        {5, 1, TPixelFormat::pf24bit, false, false}, {1, 5, TPixelFormat::pf24bit, false, false},
        {0, 0, TPixelFormat::pf24bit, false, false}, {2, 2, TPixelFormat::pf24bit, true, false},
        {2, 2, TPixelFormat::pf32bit, false, true},  {1, 1, TPixelFormat::pf32bit, false, false},
        {7, 3, TPixelFormat::pf32bit, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        TBitmap bitmap(c.width, c.height, c.format);
        TovFast24 fast24;
        TovFast32 fast32;
        EXPECT_EQ(fast24.BindBitmap(&bitmap), c.binds24);
        EXPECT_EQ(fast32.BindBitmap(&bitmap), c.binds32);
        // A failed bind leaves Width at 0; a successful one takes the bitmap's width.
        EXPECT_EQ(fast24.Width, c.binds24 ? c.width : 0);
        EXPECT_EQ(fast32.Width, c.binds32 ? c.width : 0);
    }
    TovFast24 fast24;
    EXPECT_FALSE(fast24.BindBitmap(nullptr));
}

TEST(TovFast, AFailedBindLeavesTheAccessorUnbound)
{
    TBitmap good(3, 3);
    TBitmap flat(3, 1);
    TovFast24 fast;
    ASSERT_TRUE(fast.BindBitmap(&good));
    // Binding the flat bitmap fails after a good bind, and the checks below require the earlier
    // binding to be dropped, not kept.
    EXPECT_FALSE(fast.BindBitmap(&flat));
    EXPECT_EQ(fast.Bitmap, nullptr);
    EXPECT_EQ(fast.Width, 0);
    EXPECT_EQ(fast.Height, 0);
}

TEST(TovFast, Fast24ReadsBlueGreenRedBytesAsAColour)
{
    TBitmap bitmap(3, 2);
    // At 3 bytes a pixel, byte 6 of row 1 is the first byte of pixel 2.
    bitmap.ScanLine(1)[6] = 0x33; // blue of (2, 1)
    bitmap.ScanLine(1)[7] = 0x22;
    bitmap.ScanLine(1)[8] = 0x11;
    TovFast24 fast;
    ASSERT_TRUE(fast.BindBitmap(&bitmap));
    EXPECT_EQ(fast.Stride, 12); // 9 bytes padded to 12
    // ReadPixel puts the first byte in the highest position, so memory bytes 33, 22, 11 read back
    // as 0x332211.
    EXPECT_EQ(fast.ReadPixel(2, 1), 0x332211u);
    EXPECT_EQ(fast.ReadPixel(1, 1), 0u);
}

TEST(TovFast, Fast32WritesAlphaFromTheTopByteAndReadsRedThere)
{
    TBitmap bitmap(2, 2, TPixelFormat::pf32bit);
    TovFast32 fast;
    ASSERT_TRUE(fast.BindBitmap(&bitmap));
    // The low three bytes of the value go to memory in reverse order, ending with 0x11, and the
    // top byte 0x80 becomes the fourth byte.
    fast.WritePixel(1, 1, 0x80332211);
    const std::uint8_t* p = bitmap.ScanLine(1) + 4;
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);
    EXPECT_EQ(p[3], 0x80);
    // ReadPixel puts the third byte, 0x11, in the top position instead of the alpha, so the value
    // read back differs from the one written.
    EXPECT_EQ(fast.ReadPixel(1, 1), 0x11332211u);
}

TEST(TovFastSum24, BlendRegionRoundsWithTheWeightFormula)
{
    // Weight 255 keeps mostly the destination and weight 0 mostly the source. Even equal inputs
    // lose one: 255 * 255 + 127 = 65152, which divided by 256 gives 254.
    struct Case { int weight; std::uint8_t destination; std::uint8_t source; std::uint8_t result; };
    const Case cases[] = {
        {0, 200, 100, 100},   // (0 + 100 * 255 + 127) div 256
        {255, 200, 100, 199}, // (200 * 255 + 127) div 256
        {128, 200, 100, 150}, {255, 255, 255, 254}, {0, 0, 255, 254}, {1, 255, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight);
        // 2 x 2 is the smallest size that binds, and both opposite corners are checked so the
        // whole region must be blended.
        TBitmap destination = Solid(2, 2, Gray(c.destination));
        const TBitmap source = Solid(2, 2, Gray(c.source));
        TovFastSum24 sum;
        ASSERT_TRUE(sum.BindPair(&source, &destination));
        sum.Weight = std::uint8_t(c.weight);
        sum.BlendRegion();
        EXPECT_EQ(Pixel(destination, 1, 1), Gray(c.result));
        EXPECT_EQ(Pixel(destination, 0, 0), Gray(c.result));
    }
}

// For each selected weight, including 0, 127, 128 and 255, every pair of destination and source
// bytes is tried, so BlendByWeight must match the integer formula everywhere.
TEST(TovFastSum24, SixteenBitBlendEqualsTheFormulaInFullIntegers)
{
    for (const unsigned weight : {0u, 1u, 2u, 101u, 127u, 128u, 254u, 255u})
        for (unsigned d = 0; d < 256; ++d)
            for (unsigned s = 0; s < 256; ++s)
                ASSERT_EQ(BlendByWeight(std::uint8_t(d), std::uint8_t(s), std::uint8_t(weight)),
                          (d * weight + s * (255 - weight) + 127) / 256)
                    << d << " " << s << " " << weight;
}

TEST(TovFastSum24, EveryByteOfTheRowsIsBlendedAndRowPaddingIsLeft)
{
    // 4 pixels fill their 12-byte rows exactly; 5 pixels leave one byte of padding.
    for (const int width : {4, 5}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        TBitmap destination(width, 3);
        TBitmap source(width, 3);
        // Padding bytes get values too, so the check can see whether blending touched them.
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < destination.Stride(); ++i) {
                destination.ScanLine(y)[i] = std::uint8_t(i * 37 + y * 11);
                source.ScanLine(y)[i] = std::uint8_t(i * 53 + y * 7 + 100);
            }
        const TBitmap before = destination;
        TovFastSum24 sum;
        ASSERT_TRUE(sum.BindPair(&source, &destination));
        sum.Weight = 77;
        sum.BlendRegion();
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < destination.Stride(); ++i) {
                const unsigned d = before.ScanLine(y)[i], s = source.ScanLine(y)[i];
                // Only the first width * 3 bytes of each row are blended, with the source weighted
                // 255 - 77 = 178. At width 5, byte 15 is padding and must keep its old value;
                // width 4 has no padding.
                const unsigned expected = i < width * 3 ? (d * 77 + s * 178 + 127) / 256 : d;
                EXPECT_EQ(destination.ScanLine(y)[i], expected) << "row " << y << " byte " << i;
            }
    }
}

TEST(TovFastSum24, BindPairTakesTheCommonSizeAndRefusesOnlyEmptyOr32BitBitmaps)
{
    TBitmap wide(5, 2);
    TBitmap tall(3, 4);
    TBitmap flat(5, 1);
    TBitmap empty(0, 0);
    TBitmap deep(5, 5, TPixelFormat::pf32bit);
    TovFastSum24 sum;
    // The common size takes the smaller width and the smaller height: 5 x 2 and 3 x 4 give 3 x 2,
    // and DestRect starts as that whole area.
    ASSERT_TRUE(sum.BindPair(&wide, &tall));
    EXPECT_EQ(sum.Width, 3);
    EXPECT_EQ(sum.Height, 2);
    EXPECT_EQ(sum.DestRect, (TRect{0, 0, 3, 2}));
    // Unlike the single accessors, a flat 5 x 1 source still binds here, giving a 3 x 1 region.
    // SourceStride is taken from the source bitmap.
    ASSERT_TRUE(sum.BindPair(&flat, &tall));
    EXPECT_EQ(sum.DestRect, (TRect{0, 0, 3, 1}));
    EXPECT_EQ(sum.SourceStride, flat.Stride());
    EXPECT_FALSE(sum.BindPair(&wide, &empty));
    EXPECT_FALSE(sum.BindPair(&wide, &deep));
}

TEST(TovFastSum24, BlendRegionTouchesOnlyTheDestinationRegionAndReadsTheSourceRegion)
{
    TBitmap destination = Solid(4, 3, Gray(10));
    TBitmap source = Solid(4, 3, Gray(0));
    SetPixel(source, 0, 1, Gray(90));
    SetPixel(source, 1, 2, Gray(91));
    TovFastSum24 sum;
    ASSERT_TRUE(sum.BindPair(&source, &destination));
    // Weight 0 gives (s * 255 + 127) / 256, which returns 0, 90 and 91 unchanged, so the blend
    // acts as a copy.
    sum.Weight = 0;
    // The 2 x 2 source block at columns 0 to 1, rows 1 to 2 lands on destination columns 2 to 3,
    // rows 0 to 1. The right and bottom edges are exclusive.
    sum.SourceRect = TRect{0, 1, 2, 3};
    sum.DestRect = TRect{2, 0, 4, 2};
    sum.BlendRegion();
    EXPECT_EQ(Pixel(destination, 2, 0), Gray(90));
    EXPECT_EQ(Pixel(destination, 3, 1), Gray(91));
    EXPECT_EQ(Pixel(destination, 3, 0), Gray(0));
    EXPECT_EQ(Picture(destination, Gray(10)), (std::vector<std::string>{"##..", "##..", "####"}));
}

TEST(TovFastSum24, ABitmapBlendedIntoItselfWalksFromTheLastByte)
{
    // Destination one pixel right of the source in the same row: walking
    // backwards every step still reads an unchanged source byte.
    TBitmap bitmap(4, 2);
    for (int x = 0; x < 4; ++x)
        SetPixel(bitmap, x, 0, Gray(std::uint8_t(10 * (x + 1))));
    TovFastSum24 sum;
    // Source and destination are the same bitmap, shifted one pixel to the right. A walk from the
    // first byte would read bytes already overwritten and spread pixel 0 along the row, while the
    // expected 10, 10, 20, 30 needs the walk from the last byte.
    ASSERT_TRUE(sum.BindPair(&bitmap, &bitmap));
    sum.Weight = 0;
    sum.SourceRect = TRect{0, 0, 3, 1};
    sum.DestRect = TRect{1, 0, 4, 1};
    sum.BlendRegion();
    EXPECT_EQ(Pixel(bitmap, 0, 0), Gray(10));
    EXPECT_EQ(Pixel(bitmap, 1, 0), Gray(10));
    EXPECT_EQ(Pixel(bitmap, 2, 0), Gray(20));
    EXPECT_EQ(Pixel(bitmap, 3, 0), Gray(30));
}

TEST(CrossFadeInto, EveryByteIsTheWeightFormulaOverBothBitmaps)
{
    // Widths 4 and 21: whole rows and rows long enough for vector steps plus a rest.
    for (const int width : {4, 21}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        TBitmap from(width, 3), to(width, 3);
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < width * 3; ++i) {
                from.ScanLine(y)[i] = std::uint8_t(i * 37 + y * 11);
                to.ScanLine(y)[i] = std::uint8_t(i * 53 + y * 7 + 100);
            }
        TBitmap frame(1, 1);
        // The frame starts at 1 x 1, so CrossFadeInto must resize it to the inputs' size.
        CrossFadeInto(frame, from, to, 191);
        ASSERT_EQ(frame.Width(), width);
        ASSERT_EQ(frame.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < width * 3; ++i) {
                const unsigned a = from.ScanLine(y)[i], b = to.ScanLine(y)[i];
                // Weight 191 applies to the first bitmap and 255 - 191 = 64 to the second.
                ASSERT_EQ(frame.ScanLine(y)[i], (a * 191 + b * 64 + 127) / 256) << "row " << y << " byte " << i;
            }
    }
}

TEST(CrossFadeInto, RowsLaidOutAlikeOrNotGiveTheSameBytesAndZeroPadding)
{
    // 7 pixels: 21 bytes in a 24-byte row. One side that kept a wider stride
    // across a resize takes the row-by-row path, the others the single run.
    for (const bool widerTarget : {false, true}) {
        SCOPED_TRACE(testing::Message() << "wider target " << widerTarget);
        TBitmap from(7, 4), to(7, 4);
        // A 20-pixel row has a 60-byte stride, and keeping rows while narrowing to 7 keeps that
        // stride, while the first bitmap has 24.
        if (widerTarget) {
            to = TBitmap(20, 4);
            to.SetSizeKeepingRows(7, 4);
            ASSERT_GT(to.Stride(), from.Stride());
        }
        for (int y = 0; y < 4; ++y)
            for (int i = 0; i < 21; ++i) {
                from.ScanLine(y)[i] = std::uint8_t(i * 29 + y * 13);
                to.ScanLine(y)[i] = std::uint8_t(255 - i * 17 - y);
            }
        TBitmap frame(7, 4);
        CrossFadeInto(frame, from, to, 100);
        for (int y = 0; y < 4; ++y) {
            for (int i = 0; i < 21; ++i) {
                const unsigned a = from.ScanLine(y)[i], b = to.ScanLine(y)[i];
                ASSERT_EQ(frame.ScanLine(y)[i], (a * 100 + b * 155 + 127) / 256) << "row " << y << " byte " << i;
            }
            // The padding of the frame must be 0 on both paths.
            for (std::ptrdiff_t i = 21; i < frame.Stride(); ++i)
                ASSERT_EQ(frame.ScanLine(y)[i], 0) << "padding of row " << y;
        }
    }
}

TEST(CrossFadeInto, BitmapsOfDifferentSizesLeaveTheTarget)
{
    TBitmap frame = Solid(2, 2, Gray(9));
    // A width mismatch and a format mismatch must each leave the frame untouched, so its pixel
    // still reads 9.
    CrossFadeInto(frame, Solid(2, 2, Gray(0)), Solid(3, 2, Gray(0)), 0);
    CrossFadeInto(frame, Solid(2, 2, Gray(0)), Solid(2, 2, Gray(0), TPixelFormat::pf32bit), 0);
    EXPECT_EQ(Pixel(frame, 1, 1), Gray(9));
}
