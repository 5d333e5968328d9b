#include "render/BitmapImage.h"

#include "graphics/PixelRows.h"

#include <algorithm>

namespace {

QImage::Format ImageFormat(const TBitmap& bitmap, TImageAlpha alpha)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf32bit)
        return QImage::Format_BGR888;
    return alpha == TImageAlpha::Premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
}

// Rows kept for the next 24-bit bitmap drawn: widgets paint in the GUI thread
// one after the other, so one buffer as large as the largest serves them all.
QImage& RowsOfAtLeast(QSize size)
{
    thread_local QImage rows;
    if (rows.width() < size.width() || rows.height() < size.height())
        rows = QImage(std::max(rows.width(), size.width()), std::max(rows.height(), size.height()),
                      QImage::Format_RGB32);
    return rows;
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

void DrawBitmap(QPainter& painter, QPoint at, const TBitmap& bitmap, TImageAlpha alpha)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf24bit) {
        painter.drawImage(at, BitmapImage(bitmap, alpha));
        return;
    }
    QRect shown(at, QSize(bitmap.Width(), bitmap.Height()));
    if (painter.hasClipping())
        shown &= painter.clipBoundingRect().toAlignedRect();
    if (shown.isEmpty())
        return;
    const QPoint from = shown.topLeft() - at;
    QImage& rows = RowsOfAtLeast(shown.size());
    for (int y = 0; y < shown.height(); ++y)
        CopyRow24To32(bitmap.ScanLine(from.y() + y) + std::ptrdiff_t(from.x()) * 3, rows.scanLine(y), shown.width());
    painter.drawImage(shown.topLeft(), rows, QRect(QPoint(0, 0), shown.size()));
}
