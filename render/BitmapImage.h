#pragma once

#include "graphics/TBitmap.h"

#include <QImage>
#include <QPainter>

// How the fourth byte of a 32-bit bitmap reads: straight alpha for pictures
// loaded from files, premultiplied for layers we compose ourselves.
enum class TImageAlpha { Straight, Premultiplied };

// A QImage over a bitmap's own rows, without a copy: BGR888 for 24-bit,
// ARGB32 for 32-bit bitmaps (a null image for an empty bitmap). It is valid
// while the bitmap keeps its size and format. Painting on the writable view
// draws into the bitmap.
QImage BitmapImage(TBitmap& bitmap, TImageAlpha alpha = TImageAlpha::Straight);
// A read-only view (painting on it would detach a copy).
QImage BitmapImage(const TBitmap& bitmap, TImageAlpha alpha = TImageAlpha::Straight);

// Draws the bitmap with its top left corner at `at`. A 24-bit bitmap is made
// into opaque 32-bit rows here first, only where the painter's clip lets it
// show: Qt draws 24-bit pictures through a general path several times slower,
// which also wakes its thread pool for tall ones. The pixels are the same.
void DrawBitmap(QPainter& painter, QPoint at, const TBitmap& bitmap, TImageAlpha alpha = TImageAlpha::Straight);
