/*
 * Checks the size limits TBitmap enforces. Each of the four sizing paths shown throws
 * EBitmapTooLarge past the limit and leaves an existing bitmap as it was. TBitmapLimitScope
 * tightens the limits while it lives and records the first size it refused. Scopes nest, and the
 * enclosing limits return when a scope ends.
 */
#include "graphics/BitmapLimits.h"
#include "graphics/TBitmap.h"

#include <gtest/gtest.h>

#include <climits>

TEST(BitmapLimits, ABitmapBeyondTheLimitIsRefusedAndTheOldOneKept)
{
    TBitmap bmp(4, 3);
    // The sizes include one side past MaxImageSide, one side at INT_MAX, a 16384 square and an
    // INT_MAX square whose area would overflow int.
    for (auto [w, h] : {std::pair{MaxImageSide + 1, 1}, std::pair{1, INT_MAX}, std::pair{16384, 16384},
                        std::pair{INT_MAX, INT_MAX}}) {
        EXPECT_THROW(bmp.SetSize(w, h), EBitmapTooLarge) << w << " x " << h;
        EXPECT_THROW(bmp.SetSizeForOverwrite(w, h, TPixelFormat::pf32bit), EBitmapTooLarge);
        EXPECT_THROW(bmp.SetSizeKeepingRows(w, h), EBitmapTooLarge);
        EXPECT_THROW(TBitmap(w, h), EBitmapTooLarge);
        // After each refusal the 4 by 3, 24-bit bitmap is unchanged, so a failed resize never
        // leaves it half set.
        EXPECT_EQ(bmp.Width(), 4);
        EXPECT_EQ(bmp.Height(), 3);
        EXPECT_EQ(bmp.PixelFormat(), TPixelFormat::pf24bit);
    }
    // The largest 32-bit bitmap allowed, by its numbers only.
    EXPECT_TRUE(BitmapFits(8192, 8192, MaxBitmapBytes));
    // 8192 by 8192 at 4 bytes a pixel fits exactly, while one more row fails even with the third
    // argument four bytes higher.
    EXPECT_FALSE(BitmapFits(8192, 8193, MaxBitmapBytes + 4));
}

TEST(BitmapLimits, AScopeNarrowsTheLimitWhileItLivesAndRemembersWhatItRefused)
{
    {
        // The limits are 100 px a side and 30000 bytes. A 24-bit 100 by 100 bitmap is exactly
        // 30000 bytes and fits, while a 32-bit one needs 40000 and does not.
        TBitmapLimitScope outer(100, 100 * 100 * 3);
        EXPECT_NO_THROW(TBitmap(100, 100));
        EXPECT_THROW(TBitmap(100, 100, TPixelFormat::pf32bit), EBitmapTooLarge);
        EXPECT_THROW(TBitmap(101, 1), EBitmapTooLarge);
        EXPECT_TRUE(IsSaneImageSize(100, 100)); // readers ask before they know the pixel format
        EXPECT_FALSE(IsSaneImageSize(101, 100));
        {
            // 40 bytes is below the 48 that a 4 by 4 bitmap needs at 3 bytes a pixel.
            TBitmapLimitScope inner(1000, 40);
            EXPECT_THROW(TBitmap(4, 4), EBitmapTooLarge);
            ASSERT_TRUE(inner.Refused());
            EXPECT_EQ(inner.Refused()->Width, 4);
        }
        // Once the inner scope ends, the outer limits apply again.
        EXPECT_NO_THROW(TBitmap(4, 4));
        ASSERT_TRUE(outer.Refused());
        EXPECT_EQ(outer.Refused()->Width, 100); // the first refusal is kept
    }
    EXPECT_NO_THROW(TBitmap(1000, 1000));
}
