/*
 * Builds the image-selection fixture and its helpers. The constructor adds the skin "Demo", writes
 * its master bitmap and a settings file that points at the skins folder with scale 1, starts the
 * main form, chooses the skin and then puts an in-memory pattern bitmap in place of the loaded
 * master. The other helpers write test pictures into the skin folder, drive the selection window
 * with QTest mouse events, and read values back from the settings file.
 */
#include "SelectImageFixture.h"

#include "graphics/BmpWriter.h"
#include "platform/FileNames.h"
#include "support/ResultText.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

SelectImageTest::SelectImageTest()
{
    addSkin(QStringLiteral("Demo"), "[GLOBALINFO]\r\nVERSION=6.22\r\nMASTERBITMAP=MASTER.BMP\r\n[BUTTON]\r\nCOLOR=1\r\n");
    writeBitmap(QStringLiteral("Master.bmp"), 200, 200);
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n[Selection]\r\nScale=1\r\n");
    form = start();
    chooseSkin(*form, QStringLiteral("Demo"));
    // The pattern replaces whatever was read from the file, so tests can predict each pixel from
    // its coordinates.
    form->Document().MasterBitmap = std::make_unique<TBitmap>(patternBitmap(200, 200));
}

QString SelectImageTest::skinFolder() const { return skinsPath() + QStringLiteral("/Demo"); }

TBitmap SelectImageTest::patternBitmap(int width, int height)
{
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Bytes are stored in blue, green, red order, so (x, y) shows red x, green y and blue
            // x + y. The uint8_t cast wraps values at 256: for example, x + y = 300 is stored as
            // 44.
            row[x * 3] = std::uint8_t(x + y);
            row[x * 3 + 1] = std::uint8_t(y);
            row[x * 3 + 2] = std::uint8_t(x);
        }
    }
    return bitmap;
}

void SelectImageTest::writeBitmap(const QString& name, int width, int height) const
{
    // ErrorOf gives an empty string on success. ASSERT_EQ returns only from this helper, not from
    // the calling test.
    const std::string error =
        ErrorOf(SaveBmpFile(FileNameBytes(skinFolder() + QLatin1Char('/') + name), patternBitmap(width, height)));
    ASSERT_EQ(error, "");
}

void SelectImageTest::writePng(const QString& name, int width, int height) const
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Every pixel is the same colour at alpha 128, so the PNG is half transparent.
    image.fill(qRgba(255, 200, 0, 128));
    ASSERT_TRUE(image.save(skinFolder() + QLatin1Char('/') + name, "PNG"));
}

void SelectImageTest::dragSelection(TFormSelectImage& tool, QPoint firstPixel, QPoint lastPixel)
{
    const int s = tool.Scale();
    const QPoint scroll = tool.ScrollPosition();
    // Gives the centre of an image pixel in viewport coordinates. At scale 4 with no scroll, pixel
    // (10, 10) maps to (42, 42), never to the point 0, 0.
    const auto at = [&](QPoint pixel) { return pixel * s - scroll + QPoint(s / 2, s / 2); };
    QWidget* view = tool.sScrollBox1->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, at(firstPixel));

    // The move to the midpoint comes before the final move, so the window sees a drag in progress
    // and not only a press and a release.
    QTest::mouseMove(view, at((firstPixel + lastPixel) / 2));
    QTest::mouseMove(view, at(lastPixel));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(lastPixel));
}

void SelectImageTest::clickOk(TFormSelectImage& tool) { QTest::mouseClick(tool.sBitBtn2, Qt::LeftButton); }

void SelectImageTest::clickCancel(TFormSelectImage& tool) { QTest::mouseClick(tool.sBitBtn1, Qt::LeftButton); }

// Reads the key from the settings file's Selection section.
QByteArray SelectImageTest::selectionSetting(const char* key) const { return settingValue("Selection", key); }
