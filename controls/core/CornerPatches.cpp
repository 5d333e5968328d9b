/*
 * Finds the pixels in which a widget's picture differs from a shared one, and lays them back. The
 * differences are kept as at most four rectangles, one per quarter of the picture. Comparison runs
 * row by row and skips identical rows. Each patch copies the widget's own pixels out of its
 * picture.
 */
#include "controls/core/CornerPatches.h"

#include "render/sBitmapCopy.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Grows the rectangle to hold the pixel at x, y (an empty one starts there).
void Include(TRect& box, int x, int y)
{
    // Width 0 marks a box that is still empty. Once a pixel is included the width is at least one,
    // so the test stays valid.
    if (box.Width() == 0) {
        box = TRect{x, y, x + 1, y + 1};
        return;
    }
    box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
}

} // namespace

std::optional<TCornerPatches> CornerPatchesBetween(const TBitmap& own, const TBitmap& shared)
{
    if (own.Width() != shared.Width() || own.Height() != shared.Height()
        || own.PixelFormat() != TPixelFormat::pf24bit || shared.PixelFormat() != TPixelFormat::pf24bit)
        return std::nullopt;
    const int width = own.Width(), height = own.Height(), bytes = own.BytesPerPixel();
    const int middleX = width / 2, middleY = height / 2;
    std::array<TRect, 4> boxes{}; // top left, top right, bottom left, bottom right
    const std::size_t rowBytes = std::size_t(width) * std::size_t(bytes);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* a = own.ScanLine(y);
        const std::uint8_t* b = shared.ScanLine(y);
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        for (int x = 0; x < width; ++x)
            if (std::memcmp(a + x * bytes, b + x * bytes, std::size_t(bytes)) != 0)
                Include(boxes[std::size_t((y >= middleY ? 2 : 0) + (x >= middleX ? 1 : 0))], x, y);
    }
    long covered = 0;
    for (const TRect& box : boxes)
        covered += long(box.Width()) * box.Height();
    // A 20x20 picture allows 100 covered pixels, so boxes of 60 and 50 pixels (110 in all) reject
    // the patches.
    if (covered * 4 > long(width) * height)
        return std::nullopt;
    TCornerPatches patches;
    for (const TRect& box : boxes) {
        if (box.Width() == 0)
            continue;
        TCornerPatch patch{box, TBitmap(box.Width(), box.Height())};
        CopyBitmapRect(patch.Pixels, TRect{0, 0, box.Width(), box.Height()}, own, box);
        patches.push_back(std::move(patch));
    }
    return patches;
}

void ApplyCornerPatches(TBitmap& picture, const TCornerPatches& patches)
{
    for (const TCornerPatch& patch : patches)
        CopyBitmapRect(picture, patch.Area, patch.Pixels, TRect{0, 0, patch.Area.Width(), patch.Area.Height()});
}
