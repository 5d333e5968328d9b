#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

// How a piece of a picture is brought to another size: Nearest repeats
// pixels (lines, glyphs and key colours stay exact), Smooth interpolates
// between the four nearest pixels (photos), never reaching past the piece,
// so that pieces scaled apart meet without bleeding into each other. 32-bit
// pixels are interpolated by their alpha, so transparent ones lend no colour.
enum class TScaleFilter { Nearest, Smooth };

// Fills `to` of target with `from` of source scaled to its size. Both
// bitmaps have one format; nothing is drawn unless both rectangles lie in
// their bitmaps and are not empty.
void ScalePiece(const TBitmap& source, const TRect& from, TBitmap& target, const TRect& to, TScaleFilter filter);
