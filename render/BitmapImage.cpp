#include "render/BitmapImage.h"

namespace {

QImage::Format ImageFormat(const TBitmap& bitmap)
{
    return bitmap.PixelFormat() == TPixelFormat::pf32bit ? QImage::Format_ARGB32 : QImage::Format_BGR888;
}

} // namespace

QImage BitmapImage(TBitmap& bitmap)
{
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Stride()), ImageFormat(bitmap));
}

QImage BitmapImage(const TBitmap& bitmap)
{
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.Stride()), ImageFormat(bitmap));
}
