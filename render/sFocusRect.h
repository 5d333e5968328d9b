#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

// The dotted focus frame along rect's edges: the pixels of a checkerboard
// that starts at the top-left corner are inverted (drawing it twice removes it).
void DrawFocusDots(TBitmap& target, const TRect& rect);
