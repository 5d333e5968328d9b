/*
 * Tests the container widgets (panels, colour panel, drag bar, group box, splitter, status bar and
 * scroll box) in the Containers fixture. The fixture gives each of them a flat-coloured section.
 * The tests check cache policy through KeepsFullCache and whether CacheBitmap is emptied after
 * painting. They also check the geometry helpers (item, caption and panel rects). Colours are read
 * either from grab() or from a CacheBitmap built by RebuildCache().
 */
#include "FamilyFixtures.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/sGroupBox.h"
#include "controls/widgets/sPanel.h"
#include "controls/widgets/sScrollBox.h"
#include "controls/widgets/sSplitter.h"
#include "controls/widgets/sStatusBar.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class Containers : public FamilySkin
{
protected:
    Containers()
    {
        // Indices of the added sections are kept so tests can change a section's Transparency or
        // read its colour later.
        panel = addSection("PANEL", RGBColor(70, 80, 90));
        divider = addSection("DIVIDER", RGBColor(1, 200, 1));
        splitter = addSection("SPLITTER", RGBColor(5, 5, 5));
        section(splitter).HotColor = RGBColor(6, 6, 6);
        statusBar = addSection("STATUSBAR", RGBColor(30, 30, 30));
        groupBox = addSection("GROUPBOX", RGBColor(44, 44, 44));
    }

    int panel = -1, divider = -1, splitter = -1, statusBar = -1, groupBox = -1;
};

// An opaque plain section is painted and its cache freed afterwards. With 40% transparency and
// refreshed indexes, the panel keeps a cache as wide as itself, 10 pixels here.
TEST_F(Containers, PanelFrameModeFillsItsClientAndReleasesTheCache)
{
    auto* own = new TsPanel(&form);
    own->setGeometry(2, 2, 10, 6);
    EXPECT_FALSE(own->KeepsFullCache()) << "a plain opaque section needs no cache";
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shown = own->grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 3), QColor(70, 80, 90));
    EXPECT_TRUE(own->SkinData.CacheBitmap->Empty()) << "the temporary cache is released";

    section(panel).Transparency = 40;
    own->SkinData.UpdateIndexes();
    EXPECT_TRUE(own->KeepsFullCache());
    (void)own->grab();
    EXPECT_EQ(own->SkinData.CacheBitmap->Width(), 10) << "kept for its children";
}

TEST_F(Containers, PanelOnPaintGetsTheCache)
{
    TsPanel own(&form);
    own.resize(8, 8);
    int calls = 0;
    // RebuildCache runs OnPaint exactly once, handing it the cache already sized to the 8x8 panel.
    own.OnPaint = [&](TBitmap& cache) {
        ++calls;
        EXPECT_EQ(cache.Width(), 8);
    };
    own.RebuildCache();
    EXPECT_EQ(calls, 1);
}

// The colour panel defaults to 140x60 and, in this layout, cell 6 spans 33 to 54 on both axes.
// Point (40, 40) falls inside that cell, while x = 30 lies in the gap just left of it.
TEST_F(Containers, ColorsPanelSelectsTheCellUnderThePointer)
{
    TsColorsPanel colors(&form);
    EXPECT_EQ(colors.size(), QSize(140, 60));
    colors.Colors = {RGBColor(1, 0, 0), RGBColor(2, 0, 0), RGBColor(3, 0, 0), RGBColor(4, 0, 0), RGBColor(5, 0, 0),
                     RGBColor(6, 0, 0), RGBColor(7, 0, 0)};
    EXPECT_EQ(colors.ItemRect(6), (TRect{33, 33, 54, 54}));
    EXPECT_EQ(colors.ItemAt(QPoint(40, 40)), 6);
    EXPECT_EQ(colors.ItemAt(QPoint(30, 40)), -1) << "the margin between cells";
    int changes = 0;
    colors.OnChange = [&] { ++changes; };
    form.show();
    QTest::mouseClick(&colors, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(colors.ItemIndex(), 6);
    EXPECT_EQ(changes, 1);
    // (120, 40) is a cell position beyond the seven colours, so the selection stays at 6.
    QTest::mouseClick(&colors, Qt::LeftButton, {}, QPoint(120, 40));
    EXPECT_EQ(colors.ItemIndex(), 6) << "a cell without a colour is not selected";
    colors.RebuildCache();
    // The rebuilt cache shows each cell's colour at its position, here colour 7 in cell 6.
    EXPECT_EQ(Pixel(*colors.SkinData.CacheBitmap, 40, 40), RGBColor(7, 0, 0));
    EXPECT_TRUE(colors.KeepsFullCache());
}

// The dragged control moves by the pointer's offset: pressing at (5, 5) and moving to (12, 9) adds
// (7, 4), so (10, 10) becomes (17, 14).
TEST_F(Containers, DragBarMovesItsControl)
{
    QWidget moved(&form);
    moved.setGeometry(10, 10, 20, 20);
    TsDragBar bar(&form);
    EXPECT_EQ(bar.SkinData.SkinSection(), "DRAGBAR");
    EXPECT_EQ(bar.height(), 20);
    EXPECT_TRUE(bar.font().bold());
    bar.DraggedControl = &moved;
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand so the move event carries the held left button and the bar sees a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 9), bar.mapToGlobal(QPointF(12, 9)), Qt::LeftButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(12, 9));
    EXPECT_EQ(moved.pos(), QPoint(17, 14));
}

// In these cases the caption rect is the text width plus 8, with the text height. It sits at x 6
// on the leading side, at (100 - w - 10) / 2 when centred, and at 100 - w - 14 on the trailing
// side; right-to-left swaps the two sides. For example, w = 30 gives 30 centred and 56 on the
// right.
TEST_F(Containers, GroupBoxCaptionPositions)
{
    TsGroupBox box("Title", &form);
    box.resize(100, 50);
    const QFontMetrics metrics(box.font());
    const int w = metrics.horizontalAdvance("Title"), h = metrics.height();
    struct Case
    {
        TsGroupCaptionLayout layout;
        Qt::LayoutDirection direction;
        int x;
    };
    const Case cases[] = {
        {clTopLeft, Qt::LeftToRight, 6},           {clTopCenter, Qt::LeftToRight, (100 - w - 10) / 2},
        {clTopRight, Qt::LeftToRight, 100 - w - 14}, {clTopLeft, Qt::RightToLeft, 100 - w - 14},
        {clTopRight, Qt::RightToLeft, 6},
    };
    for (const Case& c : cases) {
        box.CaptionLayout = c.layout;
        box.setLayoutDirection(c.direction);
        EXPECT_EQ(box.CaptionRect(), (TRect{c.x, 0, c.x + w + 8, h})) << c.layout << " " << c.direction;
    }
    box.setLayoutDirection(Qt::LeftToRight);
    box.CaptionYOffset = 3;
    EXPECT_EQ(box.CaptionRect().Top, 3);
    // In a box 10 wide the rect is clamped to x 0 and to the box's width.
    box.resize(10, 50);
    box.CaptionLayout = clTopRight;
    EXPECT_EQ(box.CaptionRect(), (TRect{0, 3, 10, 3 + h})) << "never left of 0, never wider than the box";

    // The frame starts at half the caption height; above it the parent shows.
    box.resize(100, 50);
    box.CaptionLayout = clTopLeft;
    box.CaptionYOffset = 0;
    box.RebuildCache();
    EXPECT_EQ(Pixel(*box.SkinData.CacheBitmap, 90, h / 2 - 1), FormColor);
    EXPECT_EQ(Pixel(*box.SkinData.CacheBitmap, 90, h / 2), RGBColor(44, 44, 44));
    // A negative offset lifts the frame, so the box colour reaches row 0 at x 90, right of the
    // caption.
    box.CaptionYOffset = -2;
    box.RebuildCache();
    EXPECT_EQ(Pixel(*box.SkinData.CacheBitmap, 90, 0), RGBColor(44, 44, 44));
}

TEST_F(Containers, SplitterKeepsNoCacheAndShowsItsStates)
{
    TsSplitter split(&form);
    split.resize(50, 20);
    split.addWidget(new QWidget);
    split.addWidget(new QWidget);
    EXPECT_EQ(split.handleWidth(), 6);
    // Handle 1 is the one between the two added widgets.
    auto* handle = static_cast<TsSplitterHandle*>(split.handle(1));
    EXPECT_EQ(handle->SkinData.SkinSection(), "SPLITTER");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QImage shown = handle->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(5, 5, 5));
    // Like the opaque panel, the handle frees its cache once it has been painted.
    EXPECT_TRUE(handle->SkinData.CacheBitmap->Empty());
    // The hovered state, index 1, paints the section's HotColor. Pressing gives state 2, and
    // releasing with the pointer still over the handle goes back to 1.
    Enter(*handle);
    EXPECT_EQ(handle->StateIndex(), 1);
    shown = handle->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(6, 6, 6));
    split.setOpaqueResize(true);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(handle->StateIndex(), 2);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(handle->StateIndex(), 1);
}

// The fully transparent pane shows the group box colour, not the splitter's white palette: its
// background comes from the splitter's parent.
TEST_F(Containers, SplitterPanesTakeTheBackgroundOfTheSplittersParent)
{
    section(panel).Transparency = 100;
    auto* group = new TsGroupBox(&form);
    group->setGeometry(0, 0, 60, 40);
    auto* split = new TsSplitter(group);
    split->setGeometry(4, 16, 50, 20);
    split->setPalette(QPalette(Qt::white)); // what a plain splitter would show
    auto* pane = new TsPanel;
    split->addWidget(pane);
    split->addWidget(new TsPanel);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    pane->RebuildCache();
    EXPECT_EQ(Pixel(*pane->SkinData.CacheBitmap, 3, 3), RGBColor(44, 44, 44));
}

TEST_F(Containers, StatusBarPanelsDividersAndEllipsis)
{
    TsStatusBar bar(&form);
    bar.setSizeGripEnabled(false);
    bar.resize(180, 20);
    // Requested widths are 100, 50 and 10, but the last panel stretches to the bar's right edge,
    // giving 150 to 180.
    bar.Panels = {{"Ready", 100}, {"A text far too long for its panel of fifty pixels", 50}, {"End", 10}};
    bar.PanelsChanged();
    EXPECT_EQ(bar.PanelRects(), (std::vector<TRect>{{0, 0, 100, 20}, {100, 0, 150, 20}, {150, 0, 180, 20}}));
    EXPECT_EQ(bar.FittedText(0), "Ready");
    // Text too wide for its panel is cut and ends in "...". The result fits in the panel width
    // less 4, which is 46 pixels here.
    const std::string cut = bar.FittedText(1);
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(QFontMetrics(bar.font()).horizontalAdvance(QString::fromLatin1(cut)), 50 - 4);

    // No panel picture: a DIVIDER item 2 pixels wide closes every panel but the last.
    bar.RebuildCache();
    const TBitmap& cache = *bar.SkinData.CacheBitmap;
    // Sampled on row 10, the divider occupies columns 98 and 99, the last two of panel 0, just
    // before panel 1 starts at 100.
    EXPECT_EQ(Row(cache, 10, 97, 101), (std::vector<TColor>{RGBColor(30, 30, 30), RGBColor(1, 200, 1),
                                                          RGBColor(1, 200, 1), RGBColor(30, 30, 30)}));
    // The last panel gets no divider at its right edge.
    EXPECT_NE(Pixel(cache, 179, 10), RGBColor(1, 200, 1));

    // In simple mode there is one panel showing SimpleText, and a message from showMessage takes
    // its place.
    bar.SimplePanel = true;
    bar.SimpleText = "Simple";
    EXPECT_EQ(bar.PanelRects().size(), 1u);
    EXPECT_EQ(bar.FittedText(0), "Simple");
    bar.showMessage("Busy");
    EXPECT_EQ(bar.FittedText(0), "Busy") << "a shown message goes first";
}

TEST_F(Containers, ScrollBoxPaintsItsSectionBehindTheContent)
{
    // PANEL is made opaque so that only the PANEL_LOW colour can explain what the scroll box
    // shows.
    section(panel).Transparency = 0;
    const int low = addSection("PANEL_LOW", RGBColor(12, 34, 56));
    (void)low;
    TsScrollBox box(&form);
    // Default scroll box size.
    EXPECT_EQ(box.size(), QSize(185, 41));
    auto* content = new QWidget;
    content->resize(300, 100);
    box.setWidget(content);
    form.resize(200, 60);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(12, 34, 56));
    // The content does not fill its own background, so the box's section shows through it.
    EXPECT_FALSE(content->autoFillBackground());
}

// The content is a plain widget with a palette of its own: a disabled button
// on it blends with the box's section, which is what shows around it.
TEST_F(Containers, DisabledButtonInAScrollBoxBlendsWithTheBox)
{
    const TColor boxColor = RGBColor(12, 34, 56);
    addSection("PANEL_LOW", boxColor);
    TsScrollBox box(&form);
    auto* content = new QWidget;
    content->resize(300, 100);
    // The content's near-white palette is not what the disabled button blends with.
    SetColor(*content, RGBColor(250, 250, 250));
    auto* button = new TsButton(QStringLiteral("B"), content);
    button->setGeometry(10, 10, 40, 20);
    box.setWidget(content);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    (void)box.grab();
    button->RebuildCache();
    const TColor enabled = Pixel(*button->SkinData.CacheBitmap, 5, 5);
    button->setEnabled(false);
    button->RebuildCache();
    const TColor disabled = Pixel(*button->SkinData.CacheBitmap, 5, 5);
    // The box's plain section answers with its colour: the button is tinted half-way to it.
    auto blended = [](int under, int over) { return (under + over) / 2.0; };
    EXPECT_NEAR(GetRValue(disabled), blended(GetRValue(boxColor), GetRValue(enabled)), 1);
    EXPECT_NEAR(GetGValue(disabled), blended(GetGValue(boxColor), GetGValue(enabled)), 1);
    EXPECT_NEAR(GetBValue(disabled), blended(GetBValue(boxColor), GetBValue(enabled)), 1);
}

} // namespace
