#include "controls/form/WindowPieces.h"

#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A window image whose middle repeats a 5 x 3 pattern from the window's
// corner, with a frame of other pixels around it everywhere else.
TBitmap WindowImage(int width, int height, TRect middle)
{
    TBitmap image = NewBitmap24(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= middle.Left && x < middle.Right && y >= middle.Top && y < middle.Bottom;
            std::uint8_t* p = image.ScanLine(y) + 3 * x;
            p[0] = std::uint8_t(inside ? 40 * (x % 5) : x);
            p[1] = std::uint8_t(inside ? 70 * (y % 3) : y);
            p[2] = std::uint8_t(inside ? 9 : 200 + (x + y) % 50);
        }
    return image;
}

// Paints the pieces from a whole image, as a window's painting would.
TWindowPieces::TAreaPainter CopyFrom(const TBitmap& whole)
{
    return [&whole](TBitmap& target, TRect area) {
        CopyBitmapRect(target, TRect{0, 0, area.Width(), area.Height()}, whole, area);
    };
}

// Whether b holds a's pixels of inA with their top left at inB; a 32-bit b
// holds them opaque.
bool SameArea(const TBitmap& a, TRect inA, const TBitmap& b, TPoint inB)
{
    const int bytes = b.BytesPerPixel();
    for (int y = inA.Top; y < inA.Bottom; ++y)
        for (int x = inA.Left; x < inA.Right; ++x) {
            const std::uint8_t* in = b.ScanLine(y - inA.Top + inB.Y) + bytes * (x - inA.Left + inB.X);
            if (std::memcmp(a.ScanLine(y) + 3 * x, in, 3) != 0 || (bytes == 4 && in[3] != 255))
                return false;
        }
    return true;
}

TEST(WindowPieces, AnyAreaReadsAsFromTheWholeImage)
{
    const TRect middle{10, 24, 60, 48}; // whole steps of 5 x 3 from the corner
    const TBitmap whole = WindowImage(73, 61, middle);
    TBitmap top;
    TWindowPieces pieces;
    ASSERT_TRUE(pieces.Paint(top, QSize(73, 61), middle, TPoint{5, 3}, CopyFrom(whole)));
    ASSERT_TRUE(pieces.Cut());
    EXPECT_EQ(top.Height(), middle.Top) << "only the rows above the middle are whole";
    EXPECT_EQ(pieces.Size(), QSize(73, 61));
    const TRect areas[] = {
        {0, 0, 73, 61},   // all of it
        {12, 30, 40, 41}, // inside the middle, off its repeat
        {5, 20, 66, 52},  // across the middle's four edges
        {58, 46, 73, 61}, // the bottom right corner
        {0, 23, 11, 25},  // where the top rows meet the pieces and the middle
    };
    for (const TRect& area : areas)
        for (const TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
            TBitmap target(area.Width() + 4, area.Height() + 4, format);
            pieces.CopyArea(top, area, target, TPoint{2, 3});
            EXPECT_TRUE(SameArea(whole, area, target, TPoint{2, 3}))
                << area.Left << "," << area.Top << " to " << area.Right << "," << area.Bottom << " into "
                << 8 * target.BytesPerPixel() << " bits";
        }
    pieces.Join(top);
    EXPECT_FALSE(pieces.Cut());
    EXPECT_TRUE(SameArea(whole, TRect{0, 0, 73, 61}, top, TPoint{0, 0})) << "put together again";
}

TEST(WindowPieces, AreasBeyondTheWindowOrTheTargetAreClipped)
{
    const TRect middle{0, 0, 40, 30}; // at the top: no rows stay whole
    const TBitmap whole = WindowImage(45, 33, middle);
    TBitmap top = whole;
    TWindowPieces pieces;
    ASSERT_TRUE(pieces.Paint(top, QSize(45, 33), middle, TPoint{5, 3}, CopyFrom(whole)));
    ASSERT_TRUE(pieces.Cut());
    EXPECT_TRUE(top.Empty());
    TBitmap target = NewBitmap24(10, 10);
    FillRectColor(target, TRect{0, 0, 10, 10}, RGBColor(1, 2, 3));
    // Six pixels of the area lie left of and above the window, the rest past the target's edge.
    pieces.CopyArea(top, TRect{-6, -6, 30, 30}, target, TPoint{0, 0});
    EXPECT_TRUE(SameArea(whole, TRect{0, 0, 4, 4}, target, TPoint{6, 6}));
    EXPECT_EQ(target.ScanLine(0)[0], 3) << "outside the window: left as it was (blue byte)";
}

TEST(WindowPieces, NothingIsPaintedWhereTheMiddleCannotHoldItsRepeat)
{
    const TBitmap whole = WindowImage(30, 30, TRect{5, 6, 25, 24});
    int painted = 0;
    const TWindowPieces::TAreaPainter counting = [&](TBitmap&, TRect) { ++painted; };
    const struct
    {
        const char* what;
        TRect middle;
        TPoint repeat;
    } cases[] = {
        {"smaller than one repeat", {5, 6, 8, 24}, {5, 3}},
        {"no repeat", {5, 6, 25, 24}, {0, 3}},
        {"outside the image", {5, 6, 35, 24}, {5, 3}},
    };
    for (const auto& c : cases) {
        TBitmap top = whole;
        TWindowPieces pieces;
        EXPECT_FALSE(pieces.Paint(top, QSize(30, 30), c.middle, c.repeat, counting)) << c.what;
        EXPECT_FALSE(pieces.Cut()) << c.what;
        EXPECT_EQ(painted, 0) << c.what;
        EXPECT_TRUE(SameArea(whole, TRect{0, 0, 30, 30}, top, TPoint{0, 0})) << c.what << ": left as it was";
    }
}

} // namespace
