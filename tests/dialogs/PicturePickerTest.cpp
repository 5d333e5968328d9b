/*
 * Drives the picture picker shown as a plain window. A pixel is chosen by a mouse click on the
 * zoomed view or by arrow keys and Return, and Escape closes the picker. Numbered gives each pixel
 * a colour of its own, and Expected gives the colour a pick must return, without alpha.
 */
#include "dialogs/PicturePicker.h"

#include "dialogs/sMagnifier.h"
#include "support/PixelFixtures.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A 5 x 4 picture whose every pixel has a colour of its own; 32-bit, with
// the pixel at (4, 3) fully clear.
TBitmap Numbered()
{
    TBitmap picture(5, 4, TPixelFormat::pf32bit);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            SetPixel(picture, x, y, RGBColor(std::uint8_t(10 * x), std::uint8_t(50 + y), 200) | 0xFF000000u);
    // Written without the 0xFF000000 alpha byte, so this one pixel is fully clear.
    SetPixel(picture, 4, 3, RGBColor(40, 53, 200));
    return picture;
}

TColor Expected(int x, int y)
{
    return RGBColor(std::uint8_t(10 * x), std::uint8_t(50 + y), 200);
}

// The picker shown as a window of its own, without a modal loop.
class PicturePickerTest : public testing::Test
{
protected:
    PicturePickerTest()
    {
        picker.open();
        picker.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&picker));
    }

    void click(QPoint pixel)
    {
        const int zoom = picker.Zoom();
        // The click aims at the middle of the zoomed square: with zoom 8, pixel (3, 1) is clicked
        // at (28, 12).
        QTest::mouseClick(picker.View(), Qt::LeftButton, {}, pixel * zoom + QPoint(zoom / 2, zoom / 2));
    }

    TsPicturePicker picker{Numbered()};
};

TEST_F(PicturePickerTest, ClickPicksThePixelUnderThePointer)
{
    // The clear pixel gives its colour all the same: alpha is not taken.
    for (const QPoint pixel : {QPoint(0, 0), QPoint(3, 1), QPoint(4, 3)}) {
        // Each pick accepts and closes the picker, so it is opened again for every pixel.
        picker.open();
        click(pixel);
        EXPECT_EQ(picker.result(), QDialog::Accepted) << pixel.x() << "," << pixel.y();
        EXPECT_EQ(picker.Color(), Expected(pixel.x(), pixel.y())) << pixel.x() << "," << pixel.y();
    }
}

TEST_F(PicturePickerTest, ZoomStepsKeepClicksOnTheirPixel)
{
    const int start = picker.Zoom();
    QTest::keyClick(picker.View(), Qt::Key_Minus);
    // One step down and then two up leave the zoom one step above where it began. The later click
    // checks that the new zoom is used to find the pixel.
    EXPECT_EQ(picker.Zoom(), StepZoom(start, -1));
    QTest::keyClick(picker.View(), Qt::Key_Plus);
    QTest::keyClick(picker.View(), Qt::Key_Plus);
    EXPECT_EQ(picker.Zoom(), StepZoom(start, 1));
    click(QPoint(2, 2));
    EXPECT_EQ(picker.Color(), Expected(2, 2));
}

TEST_F(PicturePickerTest, KeyboardMarksAndPicks)
{
    // Starting from (0, 0), the second Up cannot leave row 0, so the path ends at (1, 1) and not
    // at (1, 0).
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(picker.View(), key);
    EXPECT_EQ(picker.Marked(), QPoint(1, 1)) << "it stays inside the picture";
    EXPECT_TRUE(picker.InfoLabel->text().startsWith(QStringLiteral("#0A3"))) << picker.InfoLabel->text().toStdString();
    QTest::keyClick(picker.View(), Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.Color(), Expected(1, 1));
}

TEST_F(PicturePickerTest, EscapeCancels)
{
    QTest::keyClick(picker.View(), Qt::Key_Right);
    QTest::keyClick(picker.View(), Qt::Key_Escape);
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_FALSE(picker.isVisible());
}

} // namespace
