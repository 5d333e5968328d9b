#pragma once

#include "skinfiles/sImageValues.h"

#include <cstdint>
#include <string>
#include <vector>

// The geometry of a skin image is brought inside the image it refers to
// before anything computes with it: rectangles lie inside the master bitmap,
// a frame is at least one pixel, bands fit in their frame, and every field
// fits the 16 bits the model keeps. Each change is described for the
// designer by one line (without the place, which the caller adds).
using TsGeometryNotes = std::vector<std::string>;

// The images of one skin together, decoded, and each side of any of them.
constexpr std::uint64_t MaxSkinImageBytes = std::uint64_t(64) << 20;
constexpr int MaxSkinImageSide = 8192;

// The rectangle of an image cut from the master bitmap, cut to that bitmap.
void ClampToMaster(TsImageValue& image, int masterWidth, int masterHeight, TsGeometryNotes& notes);

// Counts that leave a frame without pixels are lowered; the bands are cut to
// fit the frame (negative ones become 0), whatever the image's kind: a glow
// or a texture is cut into bands by the same nine-slice painters as a border.
// Expects counts of at least 1 and 0 (EngineImageValue and its kin make them so).
void ClampFramesAndBands(TsImageValue& image, TsGeometryNotes& notes);

// The value pinned to 16 bits, noting it under name when it did not fit.
// Every image's eight fields pass here on each load and nearly all fit, so
// that test is inline and only pinning and noting are not.
std::int16_t Pinned16(int value, const char* name, TsGeometryNotes& notes);

inline std::int16_t Fit16(int value, const char* name, TsGeometryNotes& notes)
{
    if (value >= INT16_MIN && value <= INT16_MAX) [[likely]]
        return std::int16_t(value);
    return Pinned16(value, name, notes);
}
