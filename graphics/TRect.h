#pragma once

#include "graphics/SafeArithmetic.h"

// Rectangles have exclusive right and bottom edges unless a routine says otherwise.
// Width and height are pinned to int's range: edges from a skin may lie at its ends.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return SatSub(Right, Left); }
    constexpr int Height() const { return SatSub(Bottom, Top); }
    bool operator==(const TRect&) const = default;
};

struct TPoint
{
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A rectangle of the given width and height at (left, top); edges pinned to int's range.
constexpr TRect SizedRect(int left, int top, int width, int height)
{
    return TRect{left, top, SatAdd(left, width), SatAdd(top, height)};
}

// The part of rect inside (0, 0, width, height); when none is, an empty
// rectangle on its nearest edge.
constexpr TRect ClampRect(const TRect& rect, int width, int height)
{
    const int right = std::clamp(rect.Right, 0, std::max(width, 0));
    const int bottom = std::clamp(rect.Bottom, 0, std::max(height, 0));
    return TRect{std::clamp(rect.Left, 0, right), std::clamp(rect.Top, 0, bottom), right, bottom};
}

// Edges farther out than FarEdge lie far beyond every bitmap's side. Pulled in
// to it, a rectangle keeps every pixel a paint can reach, and sums of a few of
// its edges and 16-bit bands stay inside int, so code working on it needs no
// overflow checks.
constexpr int FarEdge = 1 << 28;

constexpr TRect WithinReach(const TRect& rect)
{
    const auto pulled = [](int edge) { return std::clamp(edge, -FarEdge, FarEdge); };
    return TRect{pulled(rect.Left), pulled(rect.Top), pulled(rect.Right), pulled(rect.Bottom)};
}
