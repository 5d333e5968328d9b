/*
 * Builds small image files in memory for tests that write a skin folder: a solid BMP, any QImage
 * saved in a named format, and a JPEG. It also converts paths and reads one pixel row.
 */
#pragma once

#include "graphics/BmpWriter.h"
#include "graphics/TBitmap.h"
#include "support/PixelFixtures.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QImage>

#include <string>

// Small real image files for skins built in a test.

inline QByteArray BmpBytes(int width, int height, TColor color)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp(Solid(width, height, color));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline QByteArray ImageBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray JpegBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(40, 120, 200));
    return ImageBytes(image, "JPG");
}

inline std::string StdPath(const QString& path)
{
    return path.toStdString();
}

inline std::vector<std::uint8_t> PixelBytes(const TBitmap& bmp, int y = 0)
{
    // Copies Width × BytesPerPixel bytes from row y, so any padding at the row's end is left out.
    return {bmp.ScanLine(y), bmp.ScanLine(y) + bmp.Width() * bmp.BytesPerPixel()};
}
