/*
 * Checks the magnifier's helpers, painting a zoomed view, stepping the zoom and choosing the
 * screen area to capture, and then the magnifier widget's colour readout, keys and refresh
 * command. PaintMagnified is compared pixel by pixel with a model of what it must draw. The widget
 * tests feed pictures through ShowSource, and the screen test stops the follow timer so that only
 * the refresh command updates the view.
 */
#include "dialogs/sMagnifier.h"

#include "controls/widgets/sLabel.h"
#include "engine/sSkinCommand.h"
#include "support/PixelFixtures.h"

#include <QCursor>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A 3 x 2 picture of six different colours.
TBitmap SixColours()
{
    TBitmap source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(source, x, y, RGBColor(std::uint8_t(10 + x), std::uint8_t(20 + y), std::uint8_t(30 + 3 * y + x)));
    return source;
}

// Every view pixel: the source pixel of its cell, the grid where one is
// drawn, black beyond the source.
void ExpectMagnified(const TBitmap& source, int zoom, bool grid)
{
    // At any zoom the view is one cell and three pixels wider, and one cell and one pixel taller,
    // than the 3 x 2 source, so whole and partial cells beyond the source are checked too.
    TBitmap view(4 * zoom + 3, 3 * zoom + 1, TPixelFormat::pf32bit);
    PaintMagnified(source, zoom, view);
    for (int y = 0; y < view.Height(); ++y) {
        for (int x = 0; x < view.Width(); ++x) {
            const int sx = x / zoom, sy = y / zoom;
            // Grid lines fall on every zoom-th row and column and cover the source as well; every
            // other pixel shows its source pixel with the top byte set, or black beyond the
            // source.
            TColor expected = 0xFF000000u;
            if (grid && (x % zoom == 0 || y % zoom == 0))
                expected = GridPixel;
            else if (sx < source.Width() && sy < source.Height())
                expected = Pixel(source, sx, sy) | 0xFF000000u;
            ASSERT_EQ(Pixel(view, x, y), expected) << "zoom " << zoom << " at " << x << "," << y;
        }
    }
}

TEST(Magnifier, EveryZoomedPixelIsItsSourcePixel)
{
    const TBitmap source = SixColours();
    // The grid is expected only from GridZoom up.
    for (const int zoom : MagnifierZooms)
        ExpectMagnified(source, zoom, zoom >= GridZoom);
}

TEST(Magnifier, ZoomSteps)
{
    const struct
    {
        int zoom, steps, expected;
    } cases[] = {
        {2, 1, 3}, {4, 1, 6}, {12, 1, 16}, {16, 1, 16}, {16, 3, 16}, {2, -1, 2}, {6, -2, 3},
        {5, 0, 4}, {1, 0, 2}, {100, 0, 16}, {-3, 1, 3}, {8, 0, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepZoom(c.zoom, c.steps), c.expected) << c.zoom << " " << c.steps;
}

// The area covers the whole view, with the pointer in the cell the view
// frames; odd view sizes round up.
TEST(Magnifier, AreaAroundThePointer)
{
    const struct
    {
        QPoint centre;
        QSize view;
        int zoom;
        QRect expected;
    } cases[] = {
        {{100, 50}, {240, 240}, 4, {70, 20, 60, 60}},
        {{100, 50}, {240, 240}, 16, {93, 43, 15, 15}},
        {{0, 0}, {241, 240}, 2, {-60, -60, 121, 120}},
        {{5, 5}, {7, 7}, 3, {4, 4, 3, 3}},
    };
    for (const auto& c : cases) {
        const QRect area = MagnifiedArea(c.centre, c.view, c.zoom);
        EXPECT_EQ(area, c.expected) << c.zoom;
        EXPECT_TRUE(area.contains(c.centre));
        EXPECT_GE(area.width() * c.zoom, c.view.width());
    }
}

TEST(Magnifier, ShowsTheColourUnderThePointerAsValueAndHex)
{
    TsMagnifier magnifier;
    magnifier.ShowSource(SixColours(), QPoint(2, 1));
    // Pixel (2, 1) is (12, 21, 35); the label shows it first as the TColor value with a dollar
    // sign, then as HTML text.
    EXPECT_EQ(magnifier.ColorUnderCursor(), RGBColor(12, 21, 35));
    EXPECT_TRUE(magnifier.ColorLabel->text().startsWith(QStringLiteral("$0023150C   #0C1523")))
        << magnifier.ColorLabel->text().toStdString();

    // A point beyond the source is taken as the nearest pixel; an empty source shows black.
    magnifier.ShowSource(SixColours(), QPoint(50, -4));
    // (50, -4) is taken as (2, 0), which is (12, 20, 32).
    EXPECT_EQ(magnifier.ColorUnderCursor(), RGBColor(12, 20, 32));
    magnifier.ShowSource(TBitmap(), QPoint(0, 0));
    EXPECT_EQ(magnifier.ColorUnderCursor(), clBlack);
}

TEST(Magnifier, KeysStepTheZoomAndEscapeCloses)
{
    TsMagnifier magnifier;
    magnifier.show();
    magnifier.SetZoom(4);
    QTest::keyClick(&magnifier, Qt::Key_Plus);
    // Plus steps 4 up to 6; the two minus presses then go down through 4 to 3.
    EXPECT_EQ(magnifier.Zoom(), 6);
    QTest::keyClick(&magnifier, Qt::Key_Minus);
    QTest::keyClick(&magnifier, Qt::Key_Minus);
    EXPECT_EQ(magnifier.Zoom(), 3);
    QTest::keyClick(&magnifier, Qt::Key_Escape);
    EXPECT_FALSE(magnifier.isVisible());
    // Escape hides the window and also stops the follow timer.
    EXPECT_FALSE(magnifier.FollowTimer.isActive());
}

// A window of one colour on the screen: the magnifier looking at it (asked
// by the refresh command) shows that colour in every cell.
TEST(Magnifier, ARefreshShowsTheScreenUnderThePointer)
{
    QWidget target;
    target.setAutoFillBackground(true);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    target.setPalette(palette);
    target.setGeometry(200, 200, 300, 300);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    // Puts the pointer in the middle of the one-colour window.
    QCursor::setPos(350, 350);
    if (QCursor::pos() != QPoint(350, 350))
        GTEST_SKIP() << "the platform does not move the pointer";

    TsMagnifier magnifier;
    // Moved aside so that it does not cover the target window.
    magnifier.move(900, 0);
    magnifier.show();
    // Stopped so that the refresh command is the only thing that updates the view.
    magnifier.FollowTimer.stop();
    magnifier.SetZoom(8);
    // A 1 x 1 source first, so the test sees the refresh replace it.
    magnifier.ShowSource(TBitmap(1, 1), QPoint(0, 0));
    SendSkinCommand(&magnifier, SkinCmdRefresh, 0);

    EXPECT_EQ(magnifier.ColorUnderCursor(), RGBColor(0x12, 0x34, 0x56));
    const TBitmap& view = magnifier.View();
    // The pixel three past the centre lies inside a cell and shows the colour; column 8 is a
    // multiple of the zoom, so it is on the grid.
    EXPECT_EQ(Pixel(view, view.Width() / 2 + 3, view.Height() / 2 + 3), RGBColor(0x12, 0x34, 0x56) | 0xFF000000u);
    EXPECT_EQ(Pixel(view, 8, 3), GridPixel);
}

} // namespace
