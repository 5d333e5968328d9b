/*
 * Brings a skin image's geometry into range before anything computes with it. ClampToMaster cuts
 * the image's rectangle to the master bitmap. ClampFramesAndBands then lowers the frame counts so
 * that each frame keeps at least one pixel, and fits each pair of opposite bands into a single
 * frame. Pinned16 pins a value to 16 bits. Each change appends one line to notes, quoting the
 * values found and the values used; input that needs no change adds nothing. ClampFramesAndBands
 * works on the rectangle as it stands, so calling it after ClampToMaster sizes the frames from the
 * rectangle that was kept.
 */
#include "engine/sImageGeometry.h"

#include "graphics/TRect.h"

#include <algorithm>

namespace {

std::string RectText(const TRect& r)
{
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
           std::to_string(r.Bottom) + ")";
}

// Two opposite bands cut to fit size: negative ones become 0, then the
// second gives way to the first.
void FitBands(int& first, int& second, int size, const char* sides, const char* wider, TsGeometryNotes& notes)
{
    // Negative bands count as 0, and the 64-bit sum keeps two large bands from overflowing.
    const int a = std::max(first, 0), b = std::max(second, 0);
    const bool tooLarge = (long long)a + b > size;
    // Nothing is noted when both bands were non-negative and fit together.
    if (!tooLarge && a == first && b == second)
        return;
    // The first band keeps as much as fits and the second gets the rest: bands 10 and 8 in a
    // 12-pixel frame become 10 + 2, and 15 and 8 become 12 + 0.
    const int cutFirst = std::min(a, size), cutSecond = std::min(b, size - cutFirst);
    notes.push_back(std::string(sides) + " bands (" + std::to_string(first) + " + " + std::to_string(second) + ") " +
                    (tooLarge ? std::string("are ") + wider + " than the frame (" + std::to_string(size) + ")"
                              : std::string("may not be negative")) +
                    "; " + std::to_string(cutFirst) + " + " + std::to_string(cutSecond) + " used");
    first = cutFirst;
    second = cutSecond;
}

} // namespace

void ClampToMaster(TsImageValue& image, int masterWidth, int masterHeight, TsGeometryNotes& notes)
{
    const TRect r{image.Left, image.Top, image.Right, image.Bottom};
    const TRect inside = ClampRect(r, masterWidth, masterHeight);
    // An empty rectangle is noted and replaced even when it lies inside the master, as is any
    // rectangle the clamp changed.
    if (r == inside && r.Width() > 0 && r.Height() > 0)
        return;
    notes.push_back("rectangle " + RectText(r) + " lies outside the master bitmap (" + std::to_string(masterWidth) +
                    " x " + std::to_string(masterHeight) + "); " + RectText(inside) + " used");
    image.Left = inside.Left;
    image.Top = inside.Top;
    image.Right = inside.Right;
    image.Bottom = inside.Bottom;
}

void ClampFramesAndBands(TsImageValue& image, TsGeometryNotes& notes)
{
    // A rectangle with no width or height counts as one pixel, so with counts of at least 1 the
    // divisions below never divide by zero.
    const int width = std::max(TRect{image.Left, 0, image.Right, 0}.Width(), 1);
    const int height = std::max(TRect{0, image.Top, 0, image.Bottom}.Height(), 1);
    // For example, 10 frames across a 6-pixel rectangle become 6 frames of one pixel each.
    if (image.ImageCount > width) {
        notes.push_back("image count " + std::to_string(image.ImageCount) + " is more than the " +
                        std::to_string(width) + " pixels across; " + std::to_string(width) + " used");
        image.ImageCount = width;
    }
    // The MaskType + 1 rows must not outnumber the pixel rows, so a height of 4 allows at most
    // type 3.
    if (image.MaskType > height - 1) {
        notes.push_back("mask type " + std::to_string(image.MaskType) + " cuts the " + std::to_string(height) +
                        " rows into empty frames; " + std::to_string(height - 1) + " used");
        image.MaskType = height - 1;
    }
    // Bands are fitted to one frame, not to the whole rectangle: a width of 30 with 3 frames gives
    // 10.
    FitBands(image.WL, image.WR, width / image.ImageCount, "left and right", "wider", notes);
    FitBands(image.WT, image.WB, height / (image.MaskType + 1), "top and bottom", "taller", notes);
}

std::int16_t Pinned16(int value, const char* name, TsGeometryNotes& notes)
{
    // For example, 40000 becomes 32767 and is noted; a value already in range comes back unchanged
    // with no note.
    const int fitted = std::clamp(value, -32768, 32767);
    if (fitted != value)
        notes.push_back(std::string(name) + " " + std::to_string(value) + " does not fit in 16 bits; " +
                        std::to_string(fitted) + " used");
    return std::int16_t(fitted);
}
