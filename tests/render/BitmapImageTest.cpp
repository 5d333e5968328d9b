/*
 * Checks that DrawBitmap paints exactly the pixels Qt gives when it draws the BitmapImage view of
 * the same bitmap, and that OpaqueCopy matches Qt's RGB32 conversion of that view byte for byte.
 * Numbered fills bitmaps so that each pixel differs. DrawBothWays paints both ways onto grey
 * targets under the same clip, so any misplaced, skipped or extra pixel shows up as a difference.
 */
#include "render/BitmapImage.h"

#include <QPainter>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// A w x h 24-bit bitmap with a different colour at every pixel.
TBitmap Numbered(int width, int height)
{
    // Byte x of row y is 7*y + x + 1, wrapping modulo 256. For example, row 1, byte 2 is 10, and
    // row 149 of the 4-wide bitmap, byte 11, is 1055 mod 256, which is 31.
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            bitmap.ScanLine(y)[x] = std::uint8_t(7 * y + x + 1);
    return bitmap;
}

// What Qt's own drawing of the bitmap's view gives on a target of format, and
// what DrawBitmap gives, both over the same grey and through the same clip.
struct TBothWays
{
    QImage Qt, Ours;
};

TBothWays DrawBothWays(const TBitmap& bitmap, QImage::Format format, QPoint at, const QRegion& clip)
{
    // The target is 5 wider and 4 taller than the bitmap, so shifted draws still leave grey
    // margins. A 7x5 bitmap gives a 12x9 target.
    const QSize target(bitmap.Width() + 5, bitmap.Height() + 4);
    TBothWays both{QImage(target, format), QImage(target, format)};
    both.Qt.fill(QColor(90, 90, 90));
    both.Ours.fill(QColor(90, 90, 90));
    QPainter qt(&both.Qt), ours(&both.Ours);
    // An empty QRegion set as a clip would block all painting, so the empty case means no clip.
    if (!clip.isEmpty()) {
        qt.setClipRegion(clip);
        ours.setClipRegion(clip);
    }
    qt.drawImage(at, BitmapImage(bitmap, TImageAlpha::Premultiplied));
    DrawBitmap(ours, at, bitmap, TImageAlpha::Premultiplied);
    return both;
}

} // namespace

TEST(DrawBitmap, GivesExactlyQtsPixelsOnEveryTargetThroughAnyClip)
{
    const TBitmap wide = Numbered(7, 5), small = Numbered(3, 2), tall = Numbered(4, 150);
    struct Case
    {
        const TBitmap* Bitmap;
        QImage::Format Target;
        QPoint At;
        QRegion Clip;
    } cases[] = {
        {&wide, QImage::Format_RGB32, {2, 1}, {}},
        {&wide, QImage::Format_ARGB32_Premultiplied, {2, 1}, QRegion(3, 2, 4, 2) + QRegion(8, 5, 1, 1)},
        {&wide, QImage::Format_BGR888, {-2, -1}, {}}, // partly off the target
        {&small, QImage::Format_RGB32, {9, 7}, {}}, // after a larger one: the kept rows are reused
        {&wide, QImage::Format_RGB32, {0, 0}, QRegion(11, 8, 1, 1)}, // clipped away whole
        {&tall, QImage::Format_ARGB32_Premultiplied, {1, 2}, QRegion(0, 0, 9, 70) + QRegion(2, 90, 3, 60)}, // bands
    };
    for (const Case& c : cases) {
        const TBothWays both = DrawBothWays(*c.Bitmap, c.Target, c.At, c.Clip);
        EXPECT_EQ(both.Ours, both.Qt) << "at " << c.At.x() << "," << c.At.y() << " format " << c.Target;
    }
}

TEST(DrawBitmap, DrawsA32BitBitmapWithItsAlpha)
{
    TBitmap layer(2, 1, TPixelFormat::pf32bit);
    // Each colour byte is at most the alpha of 128, so the second pixel is valid premultiplied.
    const std::uint8_t pixels[] = {0, 0, 0, 0, 40, 30, 20, 128}; // clear, then half-covering premultiplied
    std::copy(std::begin(pixels), std::end(pixels), layer.ScanLine(0));
    const TBitmap tallLayer = [] {
        TBitmap tall(2, 130, TPixelFormat::pf32bit);
        for (int y = 0; y < 130; ++y)
            for (int i = 0; i < 8; ++i)
                tall.ScanLine(y)[i] = std::uint8_t(i == 3 || i == 7 ? 200 : y % 150);
        return tall;
    }();
    const TBothWays bands = DrawBothWays(tallLayer, QImage::Format_RGB32, {0, 1}, QRegion(0, 0, 3, 50) + QRegion(1, 60, 2, 80));
    EXPECT_EQ(bands.Ours, bands.Qt) << "in bands";
    const TBothWays both = DrawBothWays(layer, QImage::Format_ARGB32_Premultiplied, {1, 1}, {});
    EXPECT_EQ(both.Ours, both.Qt);
    // Drawn at {1,1}, target pixel (1,1) is the all-zero first pixel.
    EXPECT_EQ(both.Ours.pixel(1, 1), QColor(90, 90, 90).rgb()) << "a clear pixel leaves what is under it";
}

TEST(OpaqueCopy, EqualsQtsConversionOfTheViewByteForByte)
{
    TBitmap layer(3, 2, TPixelFormat::pf32bit);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 12; ++i)
            layer.ScanLine(y)[i] = std::uint8_t(i % 4 == 3 ? 255 : 40 * y + i);
    const TBitmap cases[] = {Numbered(7, 5), Numbered(1, 1), Numbered(6, 3), layer, TBitmap()};
    for (const TBitmap& bitmap : cases) {
        const QImage ours = OpaqueCopy(bitmap);
        // An empty bitmap must give an invalid image rather than a zero-sized RGB32 one.
        EXPECT_EQ(ours.format(), bitmap.Empty() ? QImage::Format_Invalid : QImage::Format_RGB32);
        const QImage qt = BitmapImage(bitmap).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(ours.size(), qt.size());
        // Every byte, the unused fourth one too (QImage's == ignores it for RGB32).
        for (int y = 0; y < qt.height(); ++y)
            EXPECT_EQ(std::memcmp(ours.constScanLine(y), qt.constScanLine(y), std::size_t(qt.width()) * 4), 0)
                << bitmap.Width() << "x" << bitmap.Height() << " row " << y;
    }
}
