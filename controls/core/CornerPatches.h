#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <optional>
#include <vector>

// Where a widget's own picture differs from a picture it shares with widgets
// that look alike: the pixels its parent's background shows through (the
// corners of a rounded frame), kept by the widget alone.
struct TCornerPatch
{
    TRect Area;    // in the picture
    TBitmap Pixels; // the widget's own pixels there
};
using TCornerPatches = std::vector<TCornerPatch>;

// The patches that turn shared into own, two 24-bit pictures of one size: for each quarter of the picture the smallest rectangle holding the
// pixels that differ there. None when the rectangles together cover more
// than a quarter of the picture (the parent shows through more than at its
// corners), or when the pictures differ in size or format.
std::optional<TCornerPatches> CornerPatchesBetween(const TBitmap& own, const TBitmap& shared);

// The patches laid over picture.
void ApplyCornerPatches(TBitmap& picture, const TCornerPatches& patches);
