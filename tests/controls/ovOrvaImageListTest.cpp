/*
 * Tests TsOrvaImageList, which stores PNG data and draws its items onto a TBitmap. Add keeps the
 * bytes as given and returns the new item's index, or -1 when the data is bad. Draw blends an item
 * at a point with the PNG's own per-pixel alpha, and can also fade it and turn it grey. PngOf
 * encodes a QImage in memory, so the tests feed the list real PNG bytes. Bad data and out-of-range
 * indices leave both the list and the target unchanged.
 */
#include "controls/core/ovOrvaImageList.h"
#include "graphics/sGraphUtils.h"
#include "support/PixelFixtures.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> PngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // If saving fails the buffer stays empty, and so does the returned vector.
    image.save(&buffer, "PNG");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST(ImageList, KeepsPngDataAndDrawsWithAlpha)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 100, 0, 128));
    image.setPixel(1, 0, qRgba(0, 250, 0, 255));
    TsOrvaImageList list;
    const std::vector<std::uint8_t> data = PngOf(image);
    ASSERT_EQ(list.Add(data), 0);
    EXPECT_EQ(list.Item(0).ImgData, data);
    EXPECT_EQ(list.ImageWidth(0), 2);

    TBitmap target = Solid(3, 1, RGBColor(0, 0, 100));
    // Drawn at (1, 0), the image's two pixels land on target pixels 1 and 2, and target pixel 0
    // keeps its blue.
    list.Draw(target, 0, 1, 0);
    EXPECT_EQ(Pixel(target, 0, 0), RGBColor(0, 0, 100));
    // The first image pixel has alpha 128, so each channel is a blend between the target and the
    // image.
    EXPECT_EQ(Pixel(target, 1, 0), RGBColor(AlphaBlend(0, 200, 128), AlphaBlend(0, 100, 128), AlphaBlend(100, 0, 128)));
    EXPECT_EQ(Pixel(target, 2, 0), RGBColor(0, 250, 0));

    // Blended by half and greyed: alpha 127, each channel (0 + 250 + 0) div 3.
    target = Solid(3, 1, RGBColor(0, 0, 100));
    list.Draw(target, 0, 1, 0, 50, true);
    EXPECT_EQ(Pixel(target, 2, 0), RGBColor(AlphaBlend(0, 83, 127), AlphaBlend(0, 83, 127), AlphaBlend(100, 83, 127)));
}

TEST(ImageList, BadDataAndIndicesChangeNothing)
{
    TsOrvaImageList list;
    // Three arbitrary bytes are not an image, and empty data fails even when ICO is named as the
    // format.
    EXPECT_EQ(list.Add({1, 2, 3}), -1);
    EXPECT_EQ(list.Add({}, ifICO), -1);
    EXPECT_EQ(list.Count(), 0);
    TBitmap target = Solid(2, 2, clWhite);
    list.Draw(target, 5, 0, 0);
    list.Draw(target, -1, 0, 0);
    EXPECT_EQ(Pixel(target, 1, 1), clWhite);

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    ASSERT_EQ(list.Add(PngOf(image)), 0);
    // Placed at (-3, -3), only the image's bottom-right pixel falls inside the target, at (0, 0).
    list.Draw(target, 0, -3, -3); // partly outside: clipped
    EXPECT_EQ(Pixel(target, 0, 0), clBlack);
    EXPECT_EQ(Pixel(target, 1, 1), clWhite);
}

} // namespace
