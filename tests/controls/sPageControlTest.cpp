/*
 * Tests TsPageControl against a skin in which every page and tab section is one flat colour, so
 * any sampled pixel tells which section painted it. The PageSkin fixture registers the sections
 * and then builds a 200x140 form holding a page control with three sheets. It waits until the form
 * is exposed before any test body runs. Tests change the tab position, rename sections out of the
 * skin, or click tabs and close buttons. They then read pixels from Image(), from the tab bar's
 * Compose(), or from grab().
 */
#include "FamilyFixtures.h"

#include "controls/widgets/sButton.h"
#include "controls/adapters/ovMainWnd.h"
#include "controls/widgets/sPageControl.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Page bodies and tabs of one plain colour each (the active tab in its hot colour).
class PageSkin : public FamilySkin
{
protected:
    // North tabs use the Top colours and south tabs the Bottom ones; each active tab shows its
    // section's HotColor, so inactive and active tabs can be told apart.
    static constexpr TColor TopBody = RGBColor(210, 0, 0), BottomBody = RGBColor(0, 210, 0);
    static constexpr TColor TopTab = RGBColor(0, 0, 90), TopActive = RGBColor(0, 0, 150);
    static constexpr TColor BottomTab = RGBColor(90, 90, 0), BottomActive = RGBColor(150, 150, 0);

    // Sections are added before the page control exists, and the EXPECT at the end requires the
    // form to be on screen before any test samples it.
    PageSkin()
    {
        pageControl = addSection("PAGECONTROL", TopBody);
        pageBottom = addSection("PAGECONTROLBOTTOM", BottomBody);
        tabTop = addSection("TABTOP", TopTab);
        section(tabTop).HotColor = TopActive;
        tabBottom = addSection("TABBOTTOM", BottomTab);
        section(tabBottom).HotColor = BottomActive;
        form.resize(200, 140);
        page = new TsPageControl(&form);
        page->setGeometry(10, 10, 160, 100);
        for (const char* caption : {"One", "Two", "Three"}) {
            auto* sheet = new TsTabSheet;
            sheets.push_back(sheet);
            page->addTab(sheet, QString::fromLatin1(caption));
        }
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A pixel of a tab near its start, on the side away from the body.
    TColor TabPixel(const TBitmap& image, int index, bool bottom) const
    {
        // Sampling 3 pixels in from the tab's left edge and from its outer edge keeps the point
        // off the body. For example, a north tab whose rect starts at (x, 0) is read at (x + 3,
        // 3).
        const QRect r = page->Tabs()->tabRect(index);
        return Pixel(image, r.left() + 3, bottom ? r.bottom() - 3 : r.top() + 3);
    }

    // The entry stays in the skin under a name nothing asks for, so every lookup treats that
    // section as missing.
    void Rename(int sectionIndex) { section(sectionIndex).SectionName = "GONE"; }

    // Indices returned by addSection; they stay -1 only until the constructor assigns them.
    int pageControl = -1, pageBottom = -1, tabTop = -1, tabBottom = -1;
    TsPageControl* page = nullptr;
    std::vector<TsTabSheet*> sheets;
};

TEST_F(PageSkin, BodyAndTabsFollowTheTabPosition)
{
    struct Case
    {
        QTabWidget::TabPosition position;
        const char* body;
        TColor bodyColor, tab, active;
    };
    const Case cases[] = {{QTabWidget::North, "PAGECONTROL", TopBody, TopTab, TopActive},
                          {QTabWidget::South, "PAGECONTROLBOTTOM", BottomBody, BottomTab, BottomActive}};
    for (const Case& c : cases) {
        page->setTabPosition(c.position);
        // Drops the painted state so the next Image() is drawn for the new tab position.
        page->SkinData.Invalidate();
        EXPECT_EQ(page->BodySection(), c.body);
        const TRect body = page->BodyRect();
        const TBitmap& image = page->Image();
        EXPECT_EQ(Pixel(image, (body.Left + body.Right) / 2, (body.Top + body.Bottom) / 2), c.bodyColor) << c.body;
        const TBitmap tabs = page->Tabs()->Compose();
        const bool bottom = c.position == QTabWidget::South;
        // Tab 0 is current, since it was added first, so it shows the active colour and tab 1
        // shows the plain one.
        EXPECT_EQ(TabPixel(tabs, 1, bottom), c.tab) << c.body;
        EXPECT_EQ(TabPixel(tabs, 0, bottom), c.active) << c.body;
    }
}

TEST_F(PageSkin, MissingSectionsFallBack)
{
    // Fallback chain traced here: the body goes from PAGECONTROLBOTTOM to PAGECONTROL, and tabs go
    // from TABBOTTOM to TABTOP, then to the fixture's button section, then to no section at all.
    page->setTabPosition(QTabWidget::South);
    Rename(pageBottom);
    Rename(tabBottom);
    EXPECT_EQ(page->BodySection(), "PAGECONTROL");
    EXPECT_EQ(page->TabSection(0), "TABTOP");
    Rename(tabTop);
    EXPECT_EQ(page->TabSection(0), "BUTTON");
    Rename(button);
    EXPECT_EQ(page->TabSection(0), "");
    page->SkinData.Invalidate();
    EXPECT_FALSE(page->grab().isNull()) << "tabs without any section still show their captions";

    // Sheet 1 names its own tab section, which wins over the whole chain.
    sheets[1]->TabSkin = "CHECKBOX";
    EXPECT_EQ(page->TabSection(1), "CHECKBOX") << "a sheet's own tab section comes first";
    // Sheet 0 has no TabSkin, so under the flat-button style it still finds no section.
    page->SetTabStyle(tsFlatButtons);
    EXPECT_EQ(page->TabSection(0), "");

    // Once the body section is gone and the indexes are refreshed, the control is no longer
    // skinned but still paints.
    Rename(pageControl);
    page->SkinData.UpdateIndexes();
    EXPECT_FALSE(page->Skinned());
    EXPECT_FALSE(page->grab().isNull()) << "without its section the page control is Qt's";
}

TEST_F(PageSkin, ActiveTabIsDrawnLastAndStandsHigher)
{
    page->setCurrentIndex(1);
    const TBitmap tabs = page->Tabs()->Compose();
    // Inactive tabs come in index order and the current tab comes last, so its drawing covers the
    // edges it shares with its neighbours.
    EXPECT_EQ(page->Tabs()->PaintOrder(), (std::vector<int>{0, 2, 1}));
    // The top two rows belong to the active tab only; the others start lower.
    const QRect active = page->Tabs()->tabRect(1), other = page->Tabs()->tabRect(2);
    EXPECT_EQ(Pixel(tabs, active.left() + 3, active.top()), TopActive);
    EXPECT_EQ(Pixel(tabs, other.left() + 3, other.top()), FormColor);
    EXPECT_EQ(Pixel(tabs, other.left() + 3, other.top() + 2), TopTab);
}

// Sheet 2 opts out of close buttons, so only tabs 0 and 1 get one. Clicking tab 1's button emits
// OnCloseBtnClick with index 1 and removes nothing.
TEST_F(PageSkin, CloseButtonClickFiresTheSignal)
{
    sheets[2]->UseCloseBtn = false;
    page->SetShowCloseBtns(true);
    EXPECT_NE(page->Tabs()->tabButton(0, QTabBar::RightSide), nullptr);
    EXPECT_EQ(page->Tabs()->tabButton(2, QTabBar::RightSide), nullptr) << "the sheet wants none";
    QSignalSpy clicks(page, &TsPageControl::OnCloseBtnClick);
    auto* button = page->Tabs()->tabButton(1, QTabBar::RightSide);
    ASSERT_NE(button, nullptr);
    // Lets pending events run before the click lands on the button.
    QApplication::processEvents();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(page->count(), 3) << "closing is the application's answer";

    page->SetShowCloseBtns(false);
    QApplication::processEvents();
    EXPECT_EQ(page->Tabs()->tabButton(0, QTabBar::RightSide), nullptr);
}

TEST_F(PageSkin, ControlsOnASheetShowTheBody)
{
    // The sheet has no section of its own: it hands the question on to the page control.
    EXPECT_FALSE(sheets[0]->Skinned());
    auto* clear = new TsButton(sheets[0]);
    clear->SkinData.SetSkinSection("CLEAR");
    clear->setGeometry(20, 20, 12, 8);
    clear->RebuildCache();
    EXPECT_EQ(Pixel(*clear->SkinData.CacheBitmap, 6, 4), TopBody);
}

// At 70 pixels wide the three tabs overflow, so the tab bar shows scroll arrows; the last visible
// tool button is taken as the arrow sampled at its centre.
TEST_F(PageSkin, ScrollArrowsWearUpDownButtonElseButton)
{
    page->resize(70, 60);
    QApplication::processEvents();
    QToolButton* arrow = nullptr;
    for (QToolButton* child : page->Tabs()->findChildren<QToolButton*>())
        if (child->isVisible())
            arrow = child;
    ASSERT_NE(arrow, nullptr) << "three tabs do not fit into 70 pixels";
    const QPoint centre = arrow->geometry().center();
    const auto shown = [&] { return TColorOf(page->Tabs()->grab().toImage().pixelColor(centre)); };
    EXPECT_EQ(shown(), section(button).Color) << "BUTTON while the skin has no UPDOWNBTN";
    // The arrow picks up the new UPDOWNBTN colour with no further call on the page control.
    addSection("UPDOWNBTN", RGBColor(77, 66, 55));
    EXPECT_EQ(shown(), RGBColor(77, 66, 55));
}

TEST_F(PageSkin, SideTabCaptionsAreTurned)
{
    // Side tabs still paint with the top tab sections, which is why TopActive is the background
    // being ruled out.
    for (const auto position : {QTabWidget::West, QTabWidget::East}) {
        page->setTabPosition(position);
        QApplication::processEvents();
        const TBitmap tabs = page->Tabs()->Compose();
        const QRect tab = page->Tabs()->tabRect(0);
        // The caption's pixels: whatever differs from the tab's own colour.
        QRect written;
        // Bounding box of every pixel in tab 0 that differs from the active tab colour.
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x)
                if (Pixel(tabs, x, y) != TopActive)
                    written |= QRect(x, y, 1, 1);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_GT(written.height(), written.width()) << "the caption runs along the tab";
    }
}

TEST_F(PageSkin, UserPageChangesRunTheHooks)
{
    std::vector<std::string> calls;
    // Both hooks record a name only when they are handed the page control itself.
    PageChangeHooks().Prepare = [&](QWidget* w) { calls.push_back(w == page ? "prepare" : "?"); };
    PageChangeHooks().Animate = [&](QWidget* w) { calls.push_back(w == page ? "animate" : "?"); };
    // A click on tab 2 moves to it and should run Prepare then Animate once; the second click hits
    // the tab that is now active.
    QTest::mouseClick(page->Tabs(), Qt::LeftButton, {}, page->Tabs()->tabRect(2).center());
    EXPECT_EQ(page->currentIndex(), 2);
    QTest::mouseClick(page->Tabs(), Qt::LeftButton, {}, page->Tabs()->tabRect(2).center());
    // Cleared before the check so later tests do not run these lambdas, which capture this test's
    // locals.
    PageChangeHooks() = {};
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare", "animate"})) << "a click on the active tab changes nothing";
}

} // namespace
