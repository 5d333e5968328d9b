#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

// The system's focus rectangle along rect's edges (adapted plain widgets; the
// skinned controls draw their own focus dots): the pixels of a checkerboard
// that starts at the top-left corner are inverted (drawing it twice removes it).
void DrawFocusRect(TBitmap& target, const TRect& rect);
