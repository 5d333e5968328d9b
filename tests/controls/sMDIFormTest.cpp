/*
 * Tests the skinning of a QMainWindow with an MDI area and its sub-windows. The MdiSkinning
 * fixture adds an MDIAREA section, builds a main window with a menu bar, an MDI area and one
 * child, attaches a TsSkinProvider and shows everything. Checks read the provider's WindowImage
 * and the grabbed widgets. They cover the area's colour, the child's frame, title and buttons,
 * activation, dragging, minimizing, and a maximized child whose buttons move into menu-bar corner
 * widgets. Other tests check that removing the skin puts back the area's frame shape, the
 * sub-window flags and the child's own window hints.
 */
#include "FormFixtures.h"

#include "controls/form/sMDIForm.h"
#include "controls/Setup.h"
#include "controls/core/SkinCommands.h"
#include "controls/core/sSkinBroadcast.h"
#include "controls/form/sSystemMenu.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A main window with a menu bar and an MDI area holding one child, skinned
// with the small form skin plus an "MDIAREA" section.
class MdiSkinning : public BroadcastFormSkin
{
protected:
    static constexpr TColor AreaColor = RGBColor(33, 99, 66);

    MdiSkinning()
    {
        // The hot colour is set to the same value, so the area looks the same in either state.
        const int area = addSection("MDIAREA", AreaColor);
        section(area).HotColor = AreaColor;
        main.resize(400, 300);
        main.menuBar()->addMenu("File");
        mdi = new QMdiArea;
        // A styled frame is set first so a later test can check that removing the skin restores
        // it.
        mdi->setFrameShape(QFrame::StyledPanel);
        main.setCentralWidget(mdi);
        child = mdi->addSubWindow(new QLabel("child"));
        child->resize(200, 120);
        // The provider is created after the window's parts exist and before it is shown.
        parent = new TsSkinProvider(&main);
        parent->ShowAppIcon = false;
        main.show();
        // Showing the child and processing events afterwards lets the provider adopt it before any
        // test runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        child->show();
        QCoreApplication::processEvents();
    }

    TsSkinProvider& childProvider() { return *TsSkinProvider::Of(child); }

    // The colour the widget shows at a point of its own, as painted.
    static TColor Shown(QWidget& widget, QPoint at)
    {
        const QColor c = widget.grab().toImage().pixelColor(at);
        // Converts the grabbed pixel to a TColor so it can be compared with the skin's constants.
        return RGBColor(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
    }

    void maximizeChild()
    {
        child->showMaximized();
        QCoreApplication::processEvents();
        // A maximize changes the non-client layout, so the frame image is repainted before the
        // checks.
        parent->RepaintNonClient();
    }

    QMainWindow main;
    QMdiArea* mdi = nullptr;
    QMdiSubWindow* child = nullptr;
    TsSkinProvider* parent = nullptr;
};

TEST_F(MdiSkinning, AreaShowsTheMdiAreaSectionFromTheWindowImage)
{
    ASSERT_NE(parent->MDIForm(), nullptr);
    // While skinned the area has no frame, because the window image draws its edge.
    EXPECT_EQ(mdi->frameShape(), QFrame::NoFrame) << "the image is the area's edge";
    const QRect client = parent->MDIForm()->ClientRect();
    ASSERT_FALSE(client.isEmpty());
    const TBitmap& image = parent->WindowImage();
    for (const QPoint at : {client.topLeft(), client.bottomRight(), client.center()})
        EXPECT_EQ(Pixel(image, at.x(), at.y()), AreaColor) << at.x() << "," << at.y();
    // The row just above the client rectangle is not area colour, so the fill stops at its top
    // edge.
    EXPECT_NE(Pixel(image, client.left(), client.top() - 1), AreaColor) << "nothing above the area";
    // The area's viewport really paints it where no child covers it.
    const QPoint free(mdi->viewport()->width() - 3, mdi->viewport()->height() - 3);
    ASSERT_FALSE(child->geometry().contains(free));
    EXPECT_EQ(Shown(*mdi->viewport(), free), AreaColor);
    // The area shrinks under a new status bar while the window keeps its size.
    main.statusBar()->showMessage("ready");
    QCoreApplication::processEvents();
    const QRect smaller = parent->MDIForm()->ClientRect();
    ASSERT_LT(smaller.height(), client.height());
    EXPECT_EQ(Pixel(parent->WindowImage(), smaller.left(), smaller.bottom()), AreaColor);
    EXPECT_NE(Pixel(parent->WindowImage(), smaller.left(), smaller.bottom() + 1), AreaColor);
}

TEST_F(MdiSkinning, ChildWearsTheSkinsFrameAndTitle)
{
    ASSERT_NE(TsSkinProvider::Of(child), nullptr) << "the child is adopted";
    TsSkinProvider& p = childProvider();
    EXPECT_TRUE(p.IsMdiChild());
    EXPECT_TRUE(child->windowFlags() & Qt::FramelessWindowHint) << "the sub-window's own title bar is gone";
    // The resize comes before the margin check, so the skin's margins have to survive the
    // sub-window setting its own again.
    child->resize(210, 130); // the sub-window sets its own margins again on a resize
    QCoreApplication::processEvents();
    // Margins of 4 on each side and 26 on top leave room for the skin's frame and title.
    EXPECT_EQ(child->layout()->contentsMargins(), QMargins(4, 26, 4, 4));
    const TBitmap& image = p.WindowImage();
    ASSERT_EQ(image.Width(), 210);
    // In row 60 the first three pixels are frame and the fourth is already client.
    EXPECT_EQ(Row(image, 60, 0, 4), (std::vector<TColor>{FrameColor, FrameColor, FrameColor, ClientActive}));
    EXPECT_EQ(Pixel(image, 100, 14), TitleActive);
    // Buttons from the right as on a form: close, maximize, minimize.
    EXPECT_EQ(Pixel(image, 210 - 1 - 6 - 4 + 2, 14), GlyphColor[0]);
    EXPECT_EQ(Pixel(image, 210 - 1 - 14 - 4 + 2, 14), MaxColor[0]);
    EXPECT_EQ(Pixel(image, 210 - 1 - 22 - 4 + 2, 14), MinColor[0]);
    // As painted, and clipped to the corner shape.
    EXPECT_EQ(Shown(*child, QPoint(1, 60)), FrameColor);
    EXPECT_EQ(Shown(*child, QPoint(100, 14)), TitleActive);
    // The child is 130 pixels high, so (0, 129) is its bottom-left corner pixel.
    EXPECT_FALSE(child->mask().contains(QPoint(0, 129))) << "the transparent corner pixel is cut out";
}

// Counts the resize events a widget gets.
struct ResizeCounter : QObject
{
    // Counts only; returning false lets every event go through as normal.
    int Count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == QEvent::Resize;
        return false;
    }
};

TEST_F(MdiSkinning, ASubWindowShownInTheSkinGivesItsContentsTheirFullSizeAndSettles)
{
    auto* inner = new QWidget;
    auto* layout = new QGridLayout(inner);
    layout->addWidget(new QLineEdit, 0, 0);
    layout->addWidget(new QPushButton("PushButton"), 1, 0);
    QMdiSubWindow* sub = mdi->addSubWindow(inner);
    sub->show();
    QCoreApplication::processEvents();
    ASSERT_NE(TsSkinProvider::Of(sub), nullptr);
    // The contents start at (4, 26), inside the frame and title from the fixture's margins.
    EXPECT_EQ(inner->geometry().topLeft(), QPoint(4, 26)) << "inside the skin's frame and title";
    EXPECT_GE(inner->height(), inner->sizeHint().height());
    EXPECT_GE(inner->width(), inner->sizeHint().width());
    // Laid out, it stays as it is: the frame's margins are not fought over.
    ResizeCounter resizes;
    sub->installEventFilter(&resizes);
    // Five rounds of events with no resize show that the frame margins and the layout have
    // settled.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(resizes.Count, 0);
}

TEST_F(MdiSkinning, AnInactiveChildShowsTheInactiveTitle)
{
    QMdiSubWindow* second = mdi->addSubWindow(new QLabel("second"));
    second->show();
    mdi->setActiveSubWindow(second);
    QCoreApplication::processEvents();
    // Only the sub-window made active shows the active title; the first child now shows the
    // inactive title colour.
    EXPECT_FALSE(childProvider().FormActive);
    EXPECT_TRUE(TsSkinProvider::Of(second)->FormActive);
    EXPECT_EQ(Pixel(childProvider().WindowImage(), 100, 14), TitleInactive);
    // A press on the inactive child's title activates it.
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(100, 14));
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(100, 14));
    EXPECT_EQ(mdi->activeSubWindow(), child);
}

TEST_F(MdiSkinning, ChildMovesByItsTitleAndStaysATitleWhenMinimized)
{
    child->move(20, 20);
    const QPoint start = child->pos();
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(100, 14));
    // A press on the title starts a drag that the provider runs itself.
    EXPECT_TRUE(childProvider().OwnDragActive()) << "a sub-window has no window of its own to hand the move to";
    QTest::mouseMove(child, QPoint(130, 34));
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(130, 34));
    // Moving the mouse by (30, 20) from the press point moves the child by the same offset.
    EXPECT_EQ(child->pos(), start + QPoint(30, 20));
    EXPECT_FALSE(childProvider().OwnDragActive());

    child->showMinimized();
    QCoreApplication::processEvents();
    // Minimized it keeps only its title and bottom frame: 160 wide and 26 + 4 high.
    EXPECT_EQ(child->size(), QSize(160, 26 + 4)) << "its title and bottom frame";
    EXPECT_LE(child->geometry().bottom(), mdi->viewport()->height() - 1);
}

TEST_F(MdiSkinning, MaximizedChildDropsItsFrameAndShowsItsButtonsInTheMenuBar)
{
    maximizeChild();
    TsSkinProvider& p = childProvider();
    // When maximized the child has no caption, frame, margins or window region, and its image
    // starts with client colour.
    EXPECT_EQ(p.CaptionHeight(), 0);
    EXPECT_EQ(p.FrameSizeX(), 0);
    EXPECT_EQ(child->contentsMargins(), QMargins());
    EXPECT_TRUE(p.WindowRegion().isEmpty());
    EXPECT_EQ(Pixel(p.WindowImage(), 0, 0), ClientActive) << "no frame picture either";
    ASSERT_EQ(parent->MDIForm()->MaximizedChild(), child);
    QMenuBar* bar = main.menuBar();
    ASSERT_NE(bar->cornerWidget(Qt::TopRightCorner), nullptr) << "room kept for the buttons";
    ASSERT_NE(bar->cornerWidget(Qt::TopLeftCorner), nullptr) << "room kept for the icon";
    // Positions from the right end of the band: minimize, restore, close, 6 x 5 glyphs.
    const int bandBottom = parent->TopBandHeight() + parent->MenuBandHeight();
    // The glyphs are 5 high and centred in the menu band, then lifted by one more pixel.
    const int top = bandBottom - (parent->MenuHeight() - 5) / 2 - 5 - 1;
    // The buttons are 6 wide on a 7-pixel pitch, counted back from 4 pixels inside the 400-pixel
    // window.
    const int right = 400 - 4;
    EXPECT_EQ(parent->ButtonOf(HTMDIMINIMIZE)->Rect, (TRect{right - 21, top, right - 15, top + 5}));
    EXPECT_EQ(parent->ButtonOf(HTMDIRESTORE)->Rect, (TRect{right - 14, top, right - 8, top + 5}));
    EXPECT_EQ(parent->ButtonOf(HTMDICLOSE)->Rect, (TRect{right - 7, top, right - 1, top + 5}));
    const TBitmap& image = parent->WindowImage();
    EXPECT_EQ(Pixel(image, right - 21, top), MinColor[0]);
    EXPECT_EQ(Pixel(image, right - 14, top), RestoreColor) << "the restore picture";
    EXPECT_EQ(Pixel(image, right - 7, top + 4), GlyphColor[0]);
    // The menu bar's corner shows them as painted.
    QWidget& corner = *bar->cornerWidget(Qt::TopRightCorner);
    const QPoint inCorner = corner.mapFrom(&main, QPoint(right - 7, top));
    EXPECT_EQ(Shown(corner, inCorner), GlyphColor[0]);
    // The icon's corner opens the child's system menu.
    QTest::mouseClick(bar->cornerWidget(Qt::TopLeftCorner), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(p.SystemMenu(), nullptr);
    EXPECT_TRUE(p.SystemMenu()->isVisible());
    p.SystemMenu()->hide();
}

TEST_F(MdiSkinning, MaximizedChildButtonsTakeTheSmallSetWhenTheSkinHasOne)
{
    static constexpr TColor SmallClose[3] = {RGBColor(150, 1, 1), RGBColor(151, 1, 1), RGBColor(152, 1, 1)};
    static constexpr TColor SmallMin[3] = {RGBColor(1, 150, 1), RGBColor(1, 151, 1), RGBColor(1, 152, 1)};
    static constexpr TColor SmallNorm[3] = {RGBColor(1, 1, 150), RGBColor(1, 1, 151), RGBColor(1, 1, 152)};
    glyphs("SICONCLOSE", 36, SmallClose);
    glyphs("SICONMIN", 41, SmallMin);
    glyphs("SICONNORM", 46, SmallNorm);
    // PrepareSkin rereads the skin so the small glyph sets added just above are found.
    parent->PrepareSkin();
    maximizeChild();
    const TBitmap& image = parent->WindowImage();
    EXPECT_EQ(Pixel(image, parent->ButtonOf(HTMDICLOSE)->Rect.Left, parent->ButtonOf(HTMDICLOSE)->Rect.Top), SmallClose[0]);
    EXPECT_EQ(Pixel(image, parent->ButtonOf(HTMDIRESTORE)->Rect.Left, parent->ButtonOf(HTMDIRESTORE)->Rect.Top), SmallNorm[0]);
    EXPECT_EQ(Pixel(image, parent->ButtonOf(HTMDIMINIMIZE)->Rect.Left, parent->ButtonOf(HTMDIMINIMIZE)->Rect.Top), SmallMin[0]);
    // Only the child's buttons in the menu bar take the small set.
    EXPECT_EQ(Pixel(image, parent->ButtonOf(HTCLOSE)->Rect.Left, parent->ButtonOf(HTCLOSE)->Rect.Top), GlyphColor[0])
        << "the form's own buttons keep the big set";
}

TEST_F(MdiSkinning, MaximizedChildButtonsHitTestAndRunTheirCommands)
{
    struct Case
    {
        int Code;
        const char* What;
    };
    for (const Case c : {Case{HTMDIRESTORE, "restore"}, Case{HTMDIMINIMIZE, "minimize"}, Case{HTMDICLOSE, "close"}}) {
        SCOPED_TRACE(c.What);
        // Each pass shows, activates and maximizes the child again, since the previous command
        // left it restored, minimized or closed.
        child->show();
        mdi->setActiveSubWindow(child);
        maximizeChild();
        ASSERT_TRUE(child->isMaximized());
        const TRect r = parent->ButtonOf(c.Code)->Rect;
        const QPoint at(r.Left + 2, r.Top + 2);
        EXPECT_EQ(parent->HitTestTitle(at), c.Code);
        // A point 30 pixels left of the button is on the menu bar, so it tests as client.
        EXPECT_EQ(parent->HitTestTitle(QPoint(r.Left - 30, r.Top + 2)), HTCLIENT) << "the menu bar elsewhere";
        // Real mouse events on the menu bar's corner.
        QWidget* corner = main.menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(corner, nullptr);
        const QPoint local = corner->mapFrom(&main, at);
        QTest::mouseMove(corner, local);
        EXPECT_EQ(parent->HotButton(), c.Code);
        QTest::mousePress(corner, Qt::LeftButton, {}, local);
        // State 2 marks the pressed look while the button is held.
        EXPECT_EQ(parent->ButtonOf(c.Code)->State, 2);
        QTest::mouseRelease(corner, Qt::LeftButton, {}, local);
        QCoreApplication::processEvents();
        EXPECT_FALSE(child->isMaximized() && child->isVisible());
        if (c.Code == HTMDIMINIMIZE)
            EXPECT_TRUE(child->isMinimized());
        if (c.Code == HTMDICLOSE)
            EXPECT_FALSE(child->isVisible());
        EXPECT_EQ(parent->MDIForm()->MaximizedChild(), nullptr);
        // Once the child is no longer maximized the buttons get zero-width rectangles.
        EXPECT_TRUE(parent->ButtonOf(HTMDICLOSE)->Rect.Width() == 0) << "the buttons leave the menu bar";
    }
}

TEST_F(MdiSkinning, APressMovedOffTheChildButtonSendsNothing)
{
    maximizeChild();
    const TRect r = parent->ButtonOf(HTMDICLOSE)->Rect;
    QWidget* corner = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    const QPoint on = corner->mapFrom(&main, QPoint(r.Left + 2, r.Top + 2));
    QTest::mousePress(corner, Qt::LeftButton, {}, on);
    // Moving 20 pixels down leaves the button before release, so the command is dropped.
    QTest::mouseMove(corner, on + QPoint(0, 20));
    QTest::mouseRelease(corner, Qt::LeftButton, {}, on + QPoint(0, 20));
    EXPECT_TRUE(child->isVisible() && child->isMaximized());
}

TEST_F(MdiSkinning, WithoutTheSkinTheAreaAndChildrenGetTheirOwnLookBack)
{
    parent->RepaintNonClient();
    maximizeChild();
    skin.SetActive(false);
    QCoreApplication::processEvents();
    // Deactivating the skin gives back the styled frame, the sub-window's own frame and an empty
    // menu-bar corner.
    EXPECT_EQ(mdi->frameShape(), QFrame::StyledPanel) << "the shape the area had before the skin";
    EXPECT_FALSE(child->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(main.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
}

// Qt keeps no other hint beside the frameless one on a sub-window, so the
// hints the skinning made it drop must still count while it is frameless, and
// come back whole without the skin.
TEST_F(MdiSkinning, AChildKeepsItsOwnHintsThroughASkinChangeAndGetsThemBack)
{
    const Qt::WindowFlags hints = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    QMdiSubWindow* own = mdi->addSubWindow(new QLabel("own hints"), hints);
    own->show();
    QCoreApplication::processEvents();
    ASSERT_NE(TsSkinProvider::Of(own), nullptr);
    // The hints carry no system menu, so no close, minimize or maximize button is shown.
    const TsFormButtons shown = TsSkinProvider::Of(own)->Buttons();
    EXPECT_FALSE(shown.CloseShown || shown.MinShown || shown.MaxShown) << "no system menu, no buttons";

    // The skin is set again through a broadcast to all application forms, and the buttons must
    // come out the same as before.
    SkinCommandEvent setSkin(SkinCmdSetSkin, 0, SkinCommandPayload::From(&skin));
    BroadcastToApplicationForms(setSkin);
    const TsFormButtons again = TsSkinProvider::Of(own)->Buttons();
    EXPECT_EQ(again.CloseShown, shown.CloseShown);
    EXPECT_EQ(again.MinShown, shown.MinShown);
    EXPECT_EQ(again.MaxShown, shown.MaxShown);

    skin.SetActive(false);
    QCoreApplication::processEvents();
    // Without the skin the sub-window's flags are exactly its hints plus Qt::SubWindow.
    EXPECT_EQ(own->windowFlags(), hints | Qt::SubWindow);
}

} // namespace
