#pragma once

#include "graphics/TBitmap.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

// How the fourth byte of a 32-bit bitmap reads: straight alpha for pictures
// loaded from files, premultiplied for layers we compose ourselves, and 255
// everywhere for opaque rows (Qt copies those without blending).
enum class TImageAlpha { Straight, Premultiplied, Opaque };

// A QImage over a bitmap's own rows, without a copy: BGR888 for 24-bit,
// ARGB32 for 32-bit bitmaps (a null image for an empty bitmap). It is valid
// while the bitmap keeps its size and format. Painting on the writable view
// draws into the bitmap.
QImage BitmapImage(TBitmap& bitmap, TImageAlpha alpha = TImageAlpha::Straight);
// A read-only view (painting on it would detach a copy).
QImage BitmapImage(const TBitmap& bitmap, TImageAlpha alpha = TImageAlpha::Straight);

// Qt fills through a clip of more than one rectangle span by span, and
// hands a picture of 96 rows or more to its thread pool in pieces: for the
// size of a widget that costs far more than the fill. Bands of fewer rows are
// filled at once.
constexpr int QuickBandRows = 64;

// Draws the part of image with its top left corner at `at`, in bands of
// QuickBandRows rows.
void DrawInBands(QPainter& painter, QPoint at, const QImage& image, const QRect& part);

// An opaque RGB32 copy of the bitmap, as Qt's conversion of its view gives,
// made row by row in one pass (Qt converts a large 24-bit picture on its
// thread pool). A 32-bit bitmap is converted by Qt with its alpha as given.
QImage OpaqueCopy(const TBitmap& bitmap, TImageAlpha alpha = TImageAlpha::Straight);
// The same into an image, whose memory is reused when it has the size and
// format already (and is not shared).
void OpaqueCopyInto(const TBitmap& bitmap, QImage& into, TImageAlpha alpha = TImageAlpha::Straight);
// Only the parts of a 24-bit bitmap into the same places of such an image;
// the rest of the image is left as it is (undefined when it was made anew).
void OpaqueCopyInto(const TBitmap& bitmap, QImage& into, const QRegion& parts);

// Draws the bitmap with its top left corner at `at`, with the pixels Qt's own
// drawing of its view gives, faster: a 24-bit bitmap is made into opaque
// 32-bit rows here first, only in the rectangles of the painter's clip (Qt's
// general path for 24-bit pictures is several times slower), and tall
// bitmaps are drawn in bands, which Qt fills without its thread pool.
void DrawBitmap(QPainter& painter, QPoint at, const TBitmap& bitmap, TImageAlpha alpha = TImageAlpha::Straight);
// The same in the given parts only (in the painter's coordinates), whatever its clip.
void DrawBitmapParts(QPainter& painter, QPoint at, const TBitmap& bitmap, const QRegion& parts,
                     TImageAlpha alpha = TImageAlpha::Straight);
