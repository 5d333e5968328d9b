/*
 * Tests the pattern preview painter against the fixture's master bitmap, whose pixel colours
 * encode their own coordinates. Each case paints into a grey 9 by 7 image with a one-pixel margin.
 * It then checks the tiled pixels, the untouched margin, and the false result when there is
 * nothing to show.
 */
#include "SelectImageFixture.h"

#include "editor/preview/PatternPreview.h"

#include <QPainter>

namespace {

class PatternPreviewTest : public SelectImageTest
{
protected:
    // Paints the preview of value into a 7 x 5 panel at (1, 1) of a grey 9 x 7 image.
    bool paint(const char* value)
    {
        panel = QImage(9, 7, QImage::Format_RGB32);
        panel.fill(Qt::gray);
        QPainter painter(&panel);
        // Returns the painter's result, which tells whether a preview was drawn.
        return PaintPatternPreview(painter, QRect(1, 1, 7, 5), QString::fromLatin1(value), *form);
    }
    // The fixture's pattern colour of picture pixel (x, y).
    static QRgb patternPixel(int x, int y) { return qRgb(x & 255, y & 255, (x + y) & 255); }

    QImage panel;
};

} // namespace

TEST_F(PatternPreviewTest, ARectangleOfTheMasterBitmapIsTiledFromTheTopLeft)
{
    // Both value forms expect picture columns 2 to 4 and rows 3 to 4, repeated from the panel's
    // top-left. For example, panel x 3 maps to column 2 + 3 % 3 = 2.
    for (const char* value : {"~0002~0003~0005~0005~00~0", "# (2,3,5,5) (1,0)"}) {
        ASSERT_TRUE(paint(value)) << value;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(panel.pixel(x + 1, y + 1), patternPixel(2 + x % 3, 3 + y % 2)) << value << " " << x << "," << y;
        // The margin pixels outside the panel rectangle stay grey.
        EXPECT_EQ(panel.pixel(0, 0), QColor(Qt::gray).rgb());
        EXPECT_EQ(panel.pixel(8, 6), QColor(Qt::gray).rgb());
    }
}

TEST_F(PatternPreviewTest, AFilePatternIsTiledWhole)
{
    writeBitmap(QStringLiteral("Tex.bmp"), 2, 3);
    // The 2 by 3 file is tiled from the panel corner. Image pixel (4, 5) is panel (3, 4), so it
    // shows picture pixel (3 % 2, 4 % 3) = (1, 1).
    for (const char* value : {"TEX.BMP", "!TEX.BMP!1!0!1"}) {
        ASSERT_TRUE(paint(value)) << value;
        EXPECT_EQ(panel.pixel(1, 1), patternPixel(0, 0));
        EXPECT_EQ(panel.pixel(4, 5), patternPixel(1, 1));
    }
}

TEST_F(PatternPreviewTest, NothingToShowLeavesThePanelToItsNormalLook)
{
    // Missing files, bad numbers and incomplete rectangles all return false and leave the grey
    // fill.
    for (const char* value : {"N/A", "", "MISSING.JPG", "!MISSING.BMP!1!0!1", "!TEX.BMP!x!0!1", "~0002~0003", "# (a)"}) {
        EXPECT_FALSE(paint(value)) << value;
        EXPECT_EQ(panel.pixel(4, 3), QColor(Qt::gray).rgb()) << value;
    }
    // With the master bitmap gone, even a valid rectangle value has nothing to draw.
    form->Document().MasterBitmap.reset();
    EXPECT_FALSE(paint("~0002~0003~0005~0005~00~0"));
}
