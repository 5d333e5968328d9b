/*
 * Inverts the colour bytes of every other pixel along a rectangle's edges, counting from its
 * top-left pixel; pixels outside the bitmap are skipped.
 */
#include "render/sFocusRect.h"

namespace {

void InvertPixel(TBitmap& target, int x, int y)
{
    if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height())
        return;
    std::uint8_t* p = target.ScanLine(y) + x * target.BytesPerPixel();
    p[0] = std::uint8_t(~p[0]), p[1] = std::uint8_t(~p[1]), p[2] = std::uint8_t(~p[2]);
}

} // namespace

void DrawFocusRect(TBitmap& target, const TRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // A checkerboard from the top-left corner, each edge pixel visited once.
    auto dot = [&](int x, int y) {
        // The parity is counted from the rectangle's corner, so the pattern moves with the
        // rectangle.
        if ((x - rect.Left + y - rect.Top) % 2 == 0)
            InvertPixel(target, x, y);
    };
    const int right = rect.Right - 1, bottom = rect.Bottom - 1;
    for (int x = rect.Left; x <= right; ++x) {
        dot(x, rect.Top);
        // A one-row rectangle would otherwise invert each pixel twice and show nothing.
        if (bottom != rect.Top)
            dot(x, bottom);
    }
    // Starts and ends inside, since the corner rows are already done.
    for (int y = rect.Top + 1; y < bottom; ++y) {
        dot(rect.Left, y);
        if (right != rect.Left)
            dot(right, y);
    }
}
