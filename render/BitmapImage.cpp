#include "render/BitmapImage.h"

#include "graphics/PixelRows.h"

#include <algorithm>

namespace {

QImage::Format ImageFormat(const TBitmap& bitmap, TImageAlpha alpha)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf32bit)
        return QImage::Format_BGR888;
    switch (alpha) {
    case TImageAlpha::Premultiplied: return QImage::Format_ARGB32_Premultiplied;
    case TImageAlpha::Opaque: return QImage::Format_RGB32;
    case TImageAlpha::Straight: break;
    }
    return QImage::Format_ARGB32;
}

// Rows kept for the next 24-bit bitmap drawn: widgets paint in the GUI thread
// one after the other, so one buffer as large as the widest band serves them all.
QImage& RowsOfAtLeast(QSize size)
{
    thread_local QImage rows;
    if (rows.width() < size.width() || rows.height() < size.height())
        rows = QImage(std::max(rows.width(), size.width()), std::max(rows.height(), size.height()),
                      QImage::Format_RGB32);
    return rows;
}

// The bands of rect from top to bottom, each as a rectangle of its own.
template <class DrawBand> void ForEachBand(const QRect& rect, DrawBand drawBand)
{
    for (int top = 0; top < rect.height(); top += QuickBandRows)
        drawBand(QRect(rect.left(), rect.top() + top, rect.width(), std::min(QuickBandRows, rect.height() - top)));
}

// The rectangle `part` of a 24-bit bitmap as opaque 32-bit rows at `to` in `rows`.
void CopyRectTo32(const TBitmap& bitmap, const QRect& part, QImage& rows, QPoint to = {})
{
    for (int y = 0; y < part.height(); ++y)
        CopyRow24To32(bitmap.ScanLine(part.y() + y) + std::ptrdiff_t(part.x()) * 3,
                      rows.scanLine(to.y() + y) + std::ptrdiff_t(to.x()) * 4, part.width());
}

} // namespace

QImage BitmapImage(TBitmap& bitmap, TImageAlpha alpha)
{
    if (bitmap.Empty())
        return QImage();
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Stride()),
                  ImageFormat(bitmap, alpha));
}

QImage BitmapImage(const TBitmap& bitmap, TImageAlpha alpha)
{
    if (bitmap.Empty())
        return QImage();
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Stride()),
                  ImageFormat(bitmap, alpha));
}

void DrawInBands(QPainter& painter, QPoint at, const QImage& image, const QRect& part)
{
    ForEachBand(part, [&](const QRect& band) { painter.drawImage(at + band.topLeft() - part.topLeft(), image, band); });
}

QImage OpaqueCopy(const TBitmap& bitmap, TImageAlpha alpha)
{
    QImage image;
    OpaqueCopyInto(bitmap, image, alpha);
    return image;
}

void OpaqueCopyInto(const TBitmap& bitmap, QImage& into, TImageAlpha alpha)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf24bit || bitmap.Empty()) {
        into = BitmapImage(bitmap, alpha).convertToFormat(QImage::Format_RGB32);
        return;
    }
    OpaqueCopyInto(bitmap, into, QRegion(0, 0, bitmap.Width(), bitmap.Height()));
}

void OpaqueCopyInto(const TBitmap& bitmap, QImage& into, const QRegion& parts)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf24bit || bitmap.Empty()) {
        OpaqueCopyInto(bitmap, into);
        return;
    }
    if (into.size() != QSize(bitmap.Width(), bitmap.Height()) || into.format() != QImage::Format_RGB32)
        into = QImage(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    if (into.isNull()) // no memory for it: Qt's answer too
        return;
    for (const QRect& part : parts & QRect(0, 0, bitmap.Width(), bitmap.Height()))
        CopyRectTo32(bitmap, part, into, part.topLeft());
}

void DrawBitmap(QPainter& painter, QPoint at, const TBitmap& bitmap, TImageAlpha alpha)
{
    const QRect whole(at, QSize(bitmap.Width(), bitmap.Height()));
    DrawBitmapParts(painter, at, bitmap, painter.hasClipping() ? painter.clipRegion() & whole : QRegion(whole), alpha);
}

void DrawBitmapParts(QPainter& painter, QPoint at, const TBitmap& bitmap, const QRegion& parts, TImageAlpha alpha)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf24bit) {
        const QImage image = BitmapImage(bitmap, alpha);
        DrawInBands(painter, at, image, image.rect());
        return;
    }
    // Each rectangle apart: a frame around a covered middle is four thin ones.
    const QRect whole(at, QSize(bitmap.Width(), bitmap.Height()));
    // Band by band through one buffer of a band's size, which stays in the cache.
    for (const QRect& shown : parts & whole)
        ForEachBand(shown, [&](const QRect& band) {
            QImage& rows = RowsOfAtLeast(band.size());
            CopyRectTo32(bitmap, band.translated(-at), rows);
            painter.drawImage(band.topLeft(), rows, QRect(QPoint(0, 0), band.size()));
        });
}
