#pragma once

#include <cstdint>

class QPalette;

// The system colours skins name as $FF000000 + index (button face 15, window 5,
// window text 8, highlight 13 ...), as $00BBGGRR values. Until a palette is
// given they are a fixed light scheme, so programs without a window (the
// command line) still get real colours; programs with windows fill the table
// from their application palette.
constexpr int SystemColorCount = 31;

// The colour of an index; black for an index outside the table.
std::uint32_t SystemColorOf(int index);
void FillSystemColorsFromPalette(const QPalette& palette);
// Back to the fixed scheme.
void ResetSystemColors();
