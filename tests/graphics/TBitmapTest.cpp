/*
 * Tests TBitmap's row layout and its three resizing calls. Each row is expected to hold width
 * times bytes per pixel, rounded up to a multiple of 4 bytes. Several tests take one bitmap
 * through a table of sizes and check, after every step, the stride, whether the memory block was
 * kept, which pixels survived and that the padding is zero. SetSizeForOverwrite, SetSize and
 * SetSizeKeepingRows differ in what they promise about earlier bytes, and the tests check each of
 * those promises.
 */
#include "graphics/TBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(TBitmap, RowsOf24BitPixelsArePaddedToFourBytes)
{
    // Expected strides are 3 bytes a pixel rounded up to a multiple of 4, so width 4 fills exactly
    // 12 bytes and width 5 needs 15, which rounds up to 16.
    struct Case { int width; std::ptrdiff_t stride; };
    for (const Case c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 12}, Case{5, 16}}) {
        TBitmap bmp(c.width, 2);
        EXPECT_EQ(bmp.Stride(), c.stride) << "width " << c.width;
        // Row 1 must start exactly one stride after row 0.
        EXPECT_EQ(bmp.ScanLine(1) - bmp.ScanLine(0), c.stride);
    }
}

TEST(TBitmap, ThirtyTwoBitRowsHoldFourBytesAPixel)
{
    TBitmap bmp(3, 3, TPixelFormat::pf32bit);
    EXPECT_EQ(bmp.Stride(), 12);
    EXPECT_EQ(bmp.BytesPerPixel(), 4);
}

TEST(TBitmap, EmptySizesAreAllowed)
{
    TBitmap bmp(0, 0);
    EXPECT_TRUE(bmp.Empty());
    // A negative width is clamped to 0 rather than rejected, so the bitmap is empty even though
    // its height of 3 is positive.
    bmp.SetSize(-5, 3);
    EXPECT_EQ(bmp.Width(), 0);
    EXPECT_TRUE(bmp.Empty());
}

TEST(TBitmap, SizingForOverwriteKeepsALargeEnoughBlockAndZeroesOnlyThePadding)
{
    struct Case { int width, height; TPixelFormat format; std::ptrdiff_t stride; bool sameBlock; };
    // Each case resizes the bitmap the case before it left, starting from 5 x 4 (24-bit).
    const Case cases[] = {
        {5, 4, TPixelFormat::pf24bit, 16, true},  // same size
        {3, 2, TPixelFormat::pf24bit, 12, true},  // shrink
        {5, 4, TPixelFormat::pf24bit, 16, true},  // grow back within the block
        {1, 1, TPixelFormat::pf24bit, 4, true},   // the smallest window
        {4, 4, TPixelFormat::pf32bit, 16, true},  // another format in the same bytes
        {0, 7, TPixelFormat::pf24bit, 0, true},   // empty
        {40, 30, TPixelFormat::pf24bit, 120, false}, // larger than the block
    };
    TBitmap bmp(5, 4);
    for (const Case& c : cases) {
        // Every byte, padding included, is set to 0xAB so that the padding check below catches any
        // byte SetSizeForOverwrite leaves over from the previous contents.
        for (int y = 0; y < bmp.Height(); ++y) // what a caller left behind, padding included
            std::fill(bmp.ScanLine(y), bmp.ScanLine(y) + bmp.Stride(), std::uint8_t(0xAB));
        // Row 0's address is only taken when there is a row, so it can be compared with the block
        // after the resize.
        const std::uint8_t* before = bmp.Height() > 0 ? bmp.ScanLine(0) : nullptr;
        bmp.SetSizeForOverwrite(c.width, c.height, c.format);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(bmp.Width(), c.width);
        EXPECT_EQ(bmp.Height(), c.height);
        EXPECT_EQ(bmp.PixelFormat(), c.format);
        EXPECT_EQ(bmp.Stride(), c.stride);
        // The block can only be compared when both the old and the new size have rows; the last
        // case outgrows the block, so a new one is allowed there.
        if (c.sameBlock && before && c.height > 0 && c.stride > 0)
            EXPECT_EQ(bmp.ScanLine(0), before) << "the block is kept";
        // Bytes from width times bytes per pixel up to the stride are padding. At 3 x 2 in 24
        // bits, 9 of 12 bytes are used, so bytes 9 to 11 must be 0 while bytes 0 to 8 may still
        // hold 0xAB.
        const std::size_t used = std::size_t(c.width) * std::size_t(bmp.BytesPerPixel());
        for (int y = 0; y < bmp.Height(); ++y)
            for (std::size_t i = used; i < std::size_t(bmp.Stride()); ++i)
                EXPECT_EQ(bmp.ScanLine(y)[i], 0) << "padding of row " << y;
    }
}

TEST(TBitmap, SetSizeStillZeroesABlockThatWasWrittenBefore)
{
    TBitmap bmp(4, 3);
    // Overwrite sizing makes no promise about the pixel bytes. Filling both rows with 0xCD leaves
    // a dirty block for SetSize to clear.
    bmp.SetSizeForOverwrite(6, 2, TPixelFormat::pf24bit);
    std::fill(bmp.ScanLine(0), bmp.ScanLine(0) + 2 * bmp.Stride(), std::uint8_t(0xCD));
    // Every byte of both rows, padding included, must read 0 afterwards, even when the written
    // block is reused.
    bmp.SetSize(5, 2);
    for (int y = 0; y < 2; ++y)
        EXPECT_TRUE(std::all_of(bmp.ScanLine(y), bmp.ScanLine(y) + bmp.Stride(), [](std::uint8_t b) { return b == 0; }));
    const TBitmap copy = bmp;
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.ScanLine(1)[0], 0);
}

TEST(TBitmap, SetSizeKeepingRowsLeavesEverySharedPixelInPlace)
{
    // Each step from the size before: narrower, the same stride, wider than any stride yet, taller, 1 x 1, back.
    const struct
    {
        int width, height;
        std::ptrdiff_t stride;
    } steps[] = {{5, 4, 20}, {4, 3, 20}, {5, 5, 20}, {9, 3, 28}, {2, 6, 28}, {1, 1, 28}, {7, 4, 28}, {11, 2, 36}};
    TBitmap bmp(6, 3); // stride 20
    // Each byte gets a value from its column, row and channel, so a pixel that moved to another
    // place shows up as a mismatch.
    const auto mark = [](int x, int y, int c) { return std::uint8_t(1 + x * 16 + y * 3 + c); };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.width << " x " << step.height);
        // The bitmap is remarked at its current size before every step, so only the pixels it
        // shares with the new size are checked.
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x)
                for (int c = 0; c < 3; ++c)
                    bmp.ScanLine(y)[x * 3 + c] = mark(x, y, c);
        const int sharedWidth = std::min(bmp.Width(), step.width), sharedHeight = std::min(bmp.Height(), step.height);
        bmp.SetSizeKeepingRows(step.width, step.height);
        ASSERT_EQ(bmp.Width(), step.width);
        ASSERT_EQ(bmp.Height(), step.height);
        EXPECT_EQ(bmp.Stride(), step.stride);
        for (int y = 0; y < sharedHeight; ++y)
            for (int x = 0; x < sharedWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(bmp.ScanLine(y)[x * 3 + c], mark(x, y, c)) << x << ", " << y;
        // Bytes past the new width must be 0 up to the stride, including columns that held marks
        // while the bitmap was wider.
        for (int y = 0; y < bmp.Height(); ++y)
            for (std::ptrdiff_t i = std::ptrdiff_t(step.width) * 3; i < bmp.Stride(); ++i)
                ASSERT_EQ(bmp.ScanLine(y)[i], 0) << "after the pixels of row " << y;
    }
}
