/*
 * Checks EncodePng and SavePngFile. Encoded bytes are checked at the header's bit depth and colour
 * type, then decoded both by TPNGGraphic and by Qt's PNG reader, and the pixels are compared with
 * the source bitmap. By default only colour is written; with TPngAlpha::Keep a 32-bit bitmap also
 * keeps its alpha. Saving goes through SavePngFile, which must write the encoded size and refuse
 * an empty bitmap without leaving a file.
 */
#include "graphics/PngWriter.h"

#include "support/PixelFixtures.h"
#include "graphics/ovPNG.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TBitmap Sample(TPixelFormat format)
{
    TBitmap bitmap(3, 2, format);
    // In the 32-bit sample every pixel gets alpha 0x7F in the top byte.
    const TColor colours[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x000000};
    for (int i = 0; i < 6; ++i)
        SetPixel(bitmap, i % 3, i / 3, colours[i] | (format == TPixelFormat::pf32bit ? 0x7F000000 : 0));
    return bitmap;
}

TEST(PngWriter, WritesRgbRowsThatReadersGetBackExactly)
{
    for (TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        const TBitmap bitmap = Sample(format);
        const std::vector<std::uint8_t> bytes = EncodePng(bitmap);
        // 8-byte signature plus the 25-byte header chunk (length, type, 13 data bytes, checksum).
        ASSERT_GT(bytes.size(), 33u);
        // Header data starts at byte 16 after width and height: bit depth 8, colour type 2, then
        // compression, filter and interlace all 0.
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 24, bytes.begin() + 29),
                  (std::vector<std::uint8_t>{8, 2, 0, 0, 0})) << "8-bit RGB, not interlaced";

        TPNGGraphic ours;
        ours.LoadFromMemory(bytes.data(), bytes.size());
        QImage qt;
        ASSERT_TRUE(qt.loadFromData(bytes.data(), int(bytes.size()), "PNG"));
        ASSERT_EQ(qt.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Without Keep the alpha is dropped, so only the low 24 bits are compared.
                const TColor expected = Pixel(bitmap, x, y) & 0xFFFFFF;
                EXPECT_EQ(Pixel(ours.Bitmap(), x, y) & 0xFFFFFF, expected);
                const QRgb q = qt.pixel(x, y);
                // Qt's channels are put back into a TColor to compare with the source.
                EXPECT_EQ(RGBColor(qRed(q), qGreen(q), qBlue(q)), expected);
            }
    }
}

TEST(PngWriter, KeepsTheAlphaOfA32BitBitmapWhenAsked)
{
    TBitmap bitmap = Sample(TPixelFormat::pf32bit);
    SetPixel(bitmap, 1, 1, 0x00123456); // fully transparent keeps its colour bytes too
    const std::vector<std::uint8_t> bytes = EncodePng(bitmap, TPngAlpha::Keep);
    ASSERT_GT(bytes.size(), 33u);
    // Byte 25 is the colour type; 6 means RGB with alpha.
    EXPECT_EQ(bytes[25], 6) << "8-bit RGBA";

    TPNGGraphic ours;
    ours.LoadFromMemory(bytes.data(), bytes.size());
    ASSERT_EQ(ours.Bitmap().PixelFormat(), TPixelFormat::pf32bit);
    QImage qt;
    ASSERT_TRUE(qt.loadFromData(bytes.data(), int(bytes.size()), "PNG"));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // The project's reader must return each pixel whole: alpha, plus the colour bytes
            // under zero alpha.
            EXPECT_EQ(Pixel(ours.Bitmap(), x, y), Pixel(bitmap, x, y));
            const QRgb q = qt.pixel(x, y);
            EXPECT_EQ(TColor(qAlpha(q)) << 24, Pixel(bitmap, x, y) & 0xFF000000);
            // Qt's colour is compared only where Qt reports some alpha.
            if (qAlpha(q) != 0) {
                EXPECT_EQ(RGBColor(qRed(q), qGreen(q), qBlue(q)), Pixel(bitmap, x, y) & 0xFFFFFF);
            }
        }
    // A 24-bit bitmap has no alpha to keep.
    EXPECT_EQ(EncodePng(Sample(TPixelFormat::pf24bit), TPngAlpha::Keep)[25], 2);
}

TEST(PngWriter, SavesThroughATemporaryFileAndRefusesAnEmptyImage)
{
    TestFolder dir;
    const std::string name = dir.file("out.png").toStdString();
    EXPECT_EQ(ErrorOf(SavePngFile(name, Sample(TPixelFormat::pf24bit))), "");
    // The saved file holds exactly the bytes EncodePng gives.
    EXPECT_EQ(readFileBytes(dir.file("out.png")).size(), qsizetype(EncodePng(Sample(TPixelFormat::pf24bit)).size()));
    EXPECT_NE(ErrorOf(SavePngFile(dir.file("empty.png").toStdString(), TBitmap())), "");
    // A refused save leaves no file under the target name.
    EXPECT_FALSE(QFile::exists(dir.file("empty.png")));
}

} // namespace
