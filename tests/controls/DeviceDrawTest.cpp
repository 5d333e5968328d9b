/*
 * Checks that DrawDeviceBitmap copies a picture pixel for pixel at device pixel ratios 1, 1.25,
 * 1.5 and 2, only where a clip region lets it show. Numbered writes x, y and a fixed 77 into each
 * pixel, so a wrong offset or scaling changes colours. Each device pixel is then sorted three
 * ways: fully inside the clip and on the picture must match, off the picture or clear of the clip
 * must keep the fill colour, and partly clipped pixels are skipped.
 */
#include "controls/core/DevicePaint.h"

#include "graphics/sGraphUtils.h"
#include "render/sDevicePictures.h"
#include "support/PixelFixtures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The fill colour of the target; any pixel still this colour was never drawn.
constexpr QRgb Untouched = 0xFF123456;

// A picture whose every pixel tells where it lies.
TBitmap Numbered(int width, int height)
{
    TBitmap picture = NewBitmap24(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            FillRectColor(picture, TRect{x, y, x + 1, y + 1}, RGBColor(std::uint8_t(x), std::uint8_t(y), 77));
    return picture;
}

// A device picture drawn through a clip at a ratio lands one to one at its
// point's device pixel, inside the clip only.
TEST(DeviceDraw, APictureIsCopiedOneToOneWhereTheClipLetsItShow)
{
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        const QPoint at(3, 5);
        const TBitmap picture = Numbered(DevicePixels(31, ratio), DevicePixels(17, ratio));
        const QRegion clip = QRegion(0, 0, 12, 40) + QRegion(20, 9, 30, 3) + QRegion(7, 19, 5, 30);
        QImage target(DevicePixels(60, ratio), DevicePixels(40, ratio), QImage::Format_RGB32);
        target.fill(Untouched);
        target.setDevicePixelRatio(ratio);
        {
            QPainter painter(&target);
            painter.setClipRegion(clip);
            DrawDeviceBitmap(painter, at, picture, ratio);
        }
        const QPoint origin(DevicePixels(at.x(), ratio), DevicePixels(at.y(), ratio));
        int wrong = 0, copied = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                // Finds the logical pixels a device pixel touches. At ratio 1.5, device x 4 spans
                // 2.67 to 3.33, which aligns to logical 2 to 4.
                const QRect logical = QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio).toAlignedRect();
                const QPoint inPicture = QPoint(x, y) - origin;
                const bool onPicture = inPicture.x() >= 0 && inPicture.y() >= 0 && inPicture.x() < picture.Width()
                    && inPicture.y() < picture.Height();
                if ((QRegion(logical) - clip).isEmpty() && onPicture) {
                    ++copied;
                    const TColor want = Pixel(picture, inPicture.x(), inPicture.y());
                    wrong += target.pixel(x, y) != qRgb(GetRValue(want), GetGValue(want), GetBValue(want));
                } else if (!onPicture || !clip.intersects(logical)) {
                    wrong += target.pixel(x, y) != Untouched;
                }
            }
        // More than 100 matched pixels show that the check covered real work, not only untouched
        // ones.
        EXPECT_GT(copied, 100) << ratio;
        EXPECT_EQ(wrong, 0) << ratio;
    }
}

} // namespace
