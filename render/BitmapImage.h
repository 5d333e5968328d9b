#pragma once

#include "graphics/TBitmap.h"

#include <QImage>

// A QImage over a bitmap's own rows, without a copy: BGR888 for 24-bit,
// ARGB32 for 32-bit bitmaps. It is valid while the bitmap keeps its size and
// format. Painting on the writable view draws into the bitmap.
QImage BitmapImage(TBitmap& bitmap);
// A read-only view (painting on it would detach a copy).
QImage BitmapImage(const TBitmap& bitmap);
