/*
 * Checks the title bar that GiveDockTitle gives a dock widget: its float button toggles floating
 * both ways, its label follows the dock's window title, and its close button hides the dock. The
 * buttons are found by their object names DockFloatButton and DockCloseButton.
 */
#include "editor/widgets/DockTitle.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// The title's own buttons float and close the dock, and its caption follows the dock's.
TEST(DockTitle, ButtonsFloatAndCloseTheDock)
{
    QMainWindow window;
    auto* dock = new QDockWidget(QStringLiteral("Problems"));
    dock->setWidget(new QLabel(QStringLiteral("list")));
    GiveDockTitle(*dock);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* floating = dock->findChild<QToolButton*>(QStringLiteral("DockFloatButton"));
    auto* close = dock->findChild<QToolButton*>(QStringLiteral("DockCloseButton"));
    ASSERT_TRUE(floating && close);
    // The accessible name is "Float " followed by the dock's title.
    EXPECT_EQ(floating->accessibleName(), QStringLiteral("Float Problems"));

    QTest::mouseClick(floating, Qt::LeftButton);
    EXPECT_TRUE(dock->isFloating());
    QTest::mouseClick(floating, Qt::LeftButton);
    EXPECT_FALSE(dock->isFloating());

    dock->setWindowTitle(QStringLiteral("Findings"));
    // The caption is looked up afresh after the title changes, so the label itself must have been
    // updated.
    EXPECT_EQ(dock->titleBarWidget()->findChild<QLabel*>()->text(), QStringLiteral("Findings"));

    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dock->isVisible());
}
