#include "render/BitmapImage.h"

namespace {

QImage::Format ImageFormat(const TBitmap& bitmap, TImageAlpha alpha)
{
    if (bitmap.PixelFormat() != TPixelFormat::pf32bit)
        return QImage::Format_BGR888;
    return alpha == TImageAlpha::Premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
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
