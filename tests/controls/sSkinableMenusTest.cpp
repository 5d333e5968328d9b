/*
 * Checks how skinned menus are painted. A small in-memory skin fixture sets up sections and
 * pictures. Tests ask its painter (from SkinableMenusOf) for a whole-menu cache bitmap and for
 * single item bitmaps, then compare pixels against the fixture's distinct colours. Later fixtures
 * install the application-wide hook and check real QMenus, a main window's menu bar through
 * TsSkinProvider, and the form's system menu. The last test runs both built-in skins. The painter
 * keeps its caches between calls, so any test that edits the skin must do so before its first
 * cache() call.
 */
#include "BuiltInSkin.h"
#include "FormFixtures.h"

#include "controls/adapters/ovMainWnd.h"
#include "controls/menus/ovMenuStyle.h"
#include "controls/menus/ovMnuWnd.h"
#include "controls/form/sFrameAdapter.h"
#include "controls/menus/sSkinableMenus.h"
#include "controls/form/sSystemMenu.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/QtColor.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Each part of the skin gets its own colour, so a sampled pixel shows exactly which section or
// picture painted it.
constexpr TColor MenuColor = RGBColor(40, 50, 60);
constexpr TColor FrameColor = RGBColor(200, 10, 10);
constexpr TColor ItemColor = RGBColor(100, 110, 120);
constexpr TColor ItemHotColor = RGBColor(10, 200, 10);
constexpr TColor IconLineColor = RGBColor(5, 5, 150);
constexpr TColor DividerColor = RGBColor(250, 250, 0);
constexpr TColor ToolBarColor = RGBColor(0, 120, 120);
constexpr TColor TextColor = RGBColor(1, 2, 3);

// A small menu skin: a "MAINMENU" colour with a 9 x 9 frame picture of
// 3-pixel bands and a transparent top-left pixel, a plain "MENUITEM" (normal
// and hot colours), an icon column, a divider picture and a caption colour.
class MenuSkin : public SkinInMemory
{
protected:
    // Builds the skin in a fixed order: pictures and masks, then sections, then activation and
    // FillStdIndexes. Indexes are resolved only after every section exists.
    MenuSkin()
    {
        // The whole 9 x 9 frame picture is painted first, and then its top-left pixel is
        // overwritten with clFuchsia, the pixel the class comment calls transparent.
        paint(TRect{0, 0, 9, 9}, FrameColor);
        paint(TRect{0, 0, 1, 1}, clFuchsia);
        // The four 3s give the 3-pixel bands that SkinBorderWidth later reports as 3. The returned
        // index is kept so it can be tied to the "MAINMENU" section.
        const int frame = addMask(TRect{0, 0, 9, 9}, 1, 0, 0, 3, 3, 3, 3, itisaBorder, "MAINMENU", "BORDERSMASK");
        // Attaching the mask as BorderIndex is what makes the menu cache draw the red frame around
        // the "MAINMENU" colour.
        section(addSection("MAINMENU", MenuColor)).BorderIndex = frame;
        const int item = addSection("MENUITEM", ItemColor);
        section(item).HotColor = ItemHotColor;
        // The normal and hot caption colours are both TextColor, so the sub-menu arrow drawn in
        // that colour can be found by exact pixel match.
        section(item).FontColor[1] = TextColor;
        section(item).HotFontColor[1] = TextColor;
        addSection("ICOLINE", IconLineColor);
        // The divider picture sits at x 10..13, beside the frame picture, so the two masks read
        // separate pixels of the master picture.
        paint(TRect{10, 0, 13, 3}, DividerColor);
        addMask(TRect{10, 0, 13, 3}, 1, 0, 0, 1, 1, 1, 1, itisaBorder, "DIVIDERV", "BORDERSMASK");
        addSection("DIVIDERV", MenuColor);
        addSection("TOOLBAR", ToolBarColor);
        addSection("GLOBALINFO", clBlack);
        // Activation and FillStdIndexes come after every section is added. Freeing the caches
        // means no cache built from an earlier state of the skin is reused.
        skin.SkinData.Active = true;
        skin.FillStdIndexes();
        painter = SkinableMenusOf(&skin);
        painter->FreeMenuCaches();
    }

    // Returns the painter's cache entry keyed on this fixture, sized 120 x 60 by default, with 16
    // x 16 glyphs and no extra line (the last argument, which the extra-line test sets to true).
    const TsMenuCache& cache(int W = 120, int H = 60) { return painter->FindMenuCache(this, W, H, TSize{16, 16}, false); }

    TsSkinableMenus* painter = nullptr;
    QFont font;
};

TEST_F(MenuSkin, BackgroundFrameAndIconColumnComeFromTheSkin)
{
    const TsMenuCache& entry = cache();
    // With a 3-pixel border the icon column starts at x 3. It is 2 + 16 + 6 = 24 wide, so it
    // covers x 3..26 and x 27 is already menu colour, as the next checks show.
    EXPECT_EQ(painter->SkinBorderWidth(), 3);
    EXPECT_EQ(entry.IconColumnWidth, 2 + 16 + 6);
    // Pixel (1, 0) is sampled rather than (0, 0), because the corner is the transparent one.
    EXPECT_EQ(Pixel(entry.Bitmap, 1, 0), FrameColor);
    EXPECT_EQ(Pixel(entry.Bitmap, 119, 59), FrameColor);
    EXPECT_EQ(Pixel(entry.Bitmap, 3, 30), IconLineColor);
    EXPECT_EQ(Pixel(entry.Bitmap, 3 + 23, 30), IconLineColor);
    EXPECT_EQ(Pixel(entry.Bitmap, 3 + 24, 30), MenuColor);
    // The transparent corner pixel is left out of the window.
    ASSERT_FALSE(entry.RegionParts.empty());
    EXPECT_EQ(entry.RegionParts.front().Left, 0);
    EXPECT_EQ(entry.RegionParts.front().Top, 0);
}

TEST_F(MenuSkin, ItemsAreHotOrBlendedWhenDisabled)
{
    const TsMenuCache& entry = cache();
    // The rectangle lies inside the 3-pixel border of the 120 x 60 cache, so the item is 117 - 3 =
    // 114 pixels wide.
    const TRect rect{3, 3, 117, 25};
    TsMenuItem item;
    item.Caption = "Open";
    const TBitmap normal = painter->PaintPopupItem(item, 0, rect, entry, true, font);
    const TBitmap hot = painter->PaintPopupItem(item, odSelected, rect, entry, true, font);
    EXPECT_EQ(normal.Width(), rect.Width());
    EXPECT_EQ(Pixel(normal, 1, 1), ItemColor);
    EXPECT_EQ(Pixel(hot, 1, 1), ItemHotColor);
    // CurrentItemType holds the kind of the last item painted.
    EXPECT_EQ(painter->CurrentItemType, smNormal);

    item.Enabled = false;
    const TBitmap disabled = painter->PaintPopupItem(item, odSelected, rect, entry, true, font);
    // A disabled item never looks hot; the menu's background shows 0.6 through it.
    const TColor under = Pixel(entry.Bitmap, rect.Left + 1, rect.Top + 1);
    // s - 0.4 * (s - d) is 0.6 of the background s plus 0.4 of the item colour d. For s = 5 and d
    // = 100 this gives 5 + 38 = 43.
    const auto mix = [](int s, int d) { return int(std::nearbyint(s - 0.4 * (s - d))); };
    EXPECT_EQ(Pixel(disabled, 1, 1), RGBColor(mix(GetRValue(under), GetRValue(ItemColor)),
                                              mix(GetGValue(under), GetGValue(ItemColor)),
                                              mix(GetBValue(under), GetBValue(ItemColor))));
}

// A transparent "MENUITEM" (and caption band) shows the menu's background
// at the item's own place: the icon column ends where it ends in the cache.
TEST_F(MenuSkin, TransparentItemsShowTheBackgroundAtTheirPlace)
{
    // Transparency is set before cache() is first called. The check below then compares each item
    // pixel with the cache pixel at the same place.
    for (const char* name : {"MENUITEM", "TOOLBAR"})
        section(skin.SectionIndexOf(name)).Transparency = 100;
    const TsMenuCache& entry = cache();
    for (const char* caption : {"Open", "-Tools-"}) {
        SCOPED_TRACE(caption);
        TsMenuItem item;
        item.Caption = caption;
        const TRect rect{3, 3, 117, 25};
        const TBitmap look = painter->PaintPopupItem(item, 0, rect, entry, true, font);
        // The item starts at cache x 3, so the icon column covers item x 0..23. Sampling 22, 23
        // and 24 brackets its end, and 1 and 30 lie well on either side.
        for (const int x : {1, 22, 23, 24, 30})
            EXPECT_EQ(Pixel(look, x, 2), Pixel(entry.Bitmap, rect.Left + x, rect.Top + 2)) << x;
    }
}

TEST_F(MenuSkin, DividerCaptionAndSubMenuArrow)
{
    const TsMenuCache& entry = cache();
    TsMenuItem divider;
    divider.Caption = "-";
    // A 2-pixel-high rectangle, the divider height that MeasurePopupItem reports.
    const TBitmap line = painter->PaintPopupItem(divider, 0, TRect{3, 30, 117, 32}, entry, true, font);
    EXPECT_EQ(painter->CurrentItemType, smDivider);
    // The divider starts right of the icon column (it would start inside it).
    EXPECT_EQ(Pixel(line, 24 + 2, 0), DividerColor);
    // Item x 25 maps to cache x 3 + 25 and still shows the background. The divider's colour starts
    // one pixel further right.
    EXPECT_EQ(Pixel(line, 24 + 1, 0), Pixel(entry.Bitmap, 3 + 25, 30));

    TsMenuItem caption;
    caption.Caption = "-Tools-";
    const TBitmap captionLook = painter->PaintPopupItem(caption, 0, TRect{3, 3, 117, 25}, entry, true, font);
    EXPECT_EQ(painter->CurrentItemType, smCaption);
    // The caption band takes its colour from the "TOOLBAR" section, while its corner pixel matches
    // the cache background at (3, 3).
    EXPECT_EQ(Pixel(captionLook, 1, 1), ToolBarColor);
    EXPECT_EQ(Pixel(captionLook, 0, 0), Pixel(entry.Bitmap, 3, 3));
    // The word between the dashes is written over the band.
    int written = 0;
    // Counts pixels that differ from the band inside a 1-pixel inset. Any count above zero means
    // text was drawn over the band.
    for (int y = 1; y < captionLook.Height() - 1; ++y)
        for (int x = 1; x < captionLook.Width() - 1; ++x)
            written += Pixel(captionLook, x, y) != ToolBarColor;
    EXPECT_GT(written, 0);

    TsMenuItem sub;
    sub.Caption = "More";
    sub.SubMenu = true;
    const TBitmap arrow = painter->PaintPopupItem(sub, 0, TRect{3, 3, 117, 25}, entry, true, font);
    // 114 is the item width. Subtracting Margin and 8 and adding 3 gives the arrow's tip column.
    // Row 11 is half of the item's 22 rows.
    const int tip = 114 - painter->Margin - 8 + 3;
    EXPECT_EQ(Pixel(arrow, tip, 11), TextColor);
    // The next pixel is plain item colour, so the arrow ends exactly at the tip.
    EXPECT_EQ(Pixel(arrow, tip + 1, 11), ItemColor);
}

// A divider picture taller than the 2-pixel divider (a line in the middle of
// 9 rows of bands) is centred on it, so its line shows: picture rows 3 and 4.
TEST_F(MenuSkin, TallDividerPictureIsCentredOnTheDivider)
{
    // A new 4 x 10 picture in item colour with a divider-coloured row 4. It replaces the fixture's
    // divider picture.
    paint(TRect{20, 0, 24, 10}, ItemColor);
    paint(TRect{20, 4, 24, 5}, DividerColor);
    // Looks up the "DIVIDERV" mask made in the fixture and edits its rectangle and margins in
    // place, so the painter reads the taller picture.
    TsMaskData& mask = skin.MaskArray[std::size_t(
        skin.MaskIndexOf(skin.SectionIndexOf("DIVIDERV"), "DIVIDERV", "BORDERSMASK"))];
    mask.R = TRect{20, 0, 24, 10};
    mask.WL = mask.WR = 1;
    mask.WT = 5;
    mask.WB = 4;
    const TsMenuCache& entry = cache();
    TsMenuItem divider;
    divider.Caption = "-";
    const TBitmap line = painter->PaintPopupItem(divider, 0, TRect{3, 30, 117, 32}, entry, true, font);
    // Row 0 of the 2-pixel divider shows item colour, and row 1 shows the picture's divider row.
    EXPECT_EQ(Pixel(line, 40, 0), ItemColor);
    EXPECT_EQ(Pixel(line, 40, 1), DividerColor);
}

TEST_F(MenuSkin, ItemTypesAndMeasures)
{
    // Only a lone dash is a divider. A caption must start and end with a dash, so "--" counts,
    // "Word-" does not, and the empty string is normal.
    EXPECT_EQ(TsSkinableMenus::ItemTypeOf("-"), smDivider);
    EXPECT_EQ(TsSkinableMenus::ItemTypeOf("-Word-"), smCaption);
    EXPECT_EQ(TsSkinableMenus::ItemTypeOf("--"), smCaption);
    EXPECT_EQ(TsSkinableMenus::ItemTypeOf("Word-"), smNormal);
    EXPECT_EQ(TsSkinableMenus::ItemTypeOf(""), smNormal);
    TsMenuItem divider;
    divider.Caption = "-";
    EXPECT_EQ(painter->MeasurePopupItem(divider, font, false).Height, 2);
    TsMenuItem item;
    item.Caption = "Open";
    const int lineHeight = int(std::nearbyint(1.25 * QFontMetrics(font).height()));
    // The height is the larger of 1.25 font heights (rounded) and the 16-pixel glyph, plus 4. For
    // a font height of 15: 18.75 rounds to 19, giving 23.
    EXPECT_EQ(painter->MeasurePopupItem(item, font, false).Height, std::max(lineHeight, 16) + 4);
    // ExtraLineWidth is added to the width only when the third argument asks for the extra line,
    // so the difference is exactly 32.
    skin.MenuSupport.ExtraLineWidth = 32;
    EXPECT_EQ(painter->MeasurePopupItem(item, font, true).Width - painter->MeasurePopupItem(item, font, false).Width,
              32);
}

TEST_F(MenuSkin, ExtraLineStripShiftsFirstColumnItemsAndSkipsTheSkinsMenu)
{
    constexpr TColor LineColor = RGBColor(77, 0, 77);
    addSection("EXTRALINE", LineColor);
    // Both the "EXTRALINE" section and UseExtraLine are set before PrepareExtraLine is called.
    skin.MenuSupport.UseExtraLine = true;
    QAction skinsItem;
    skinsItem.setObjectName("SkinSelectItem");
    // An action named "SkinSelectItem" gets no extra line, even before any callback is set.
    EXPECT_FALSE(painter->PrepareExtraLine(&skinsItem));
    QAction first;
    std::string asked;
    // The callback records which section the painter asked for and supplies a caption, so
    // PrepareExtraLine has data to accept.
    skin.OnGetMenuExtraLineData = [&](QObject*, std::string& section, std::string& caption, TBitmap&, bool&) {
        asked = section;
        caption = "&Tools";
    };
    ASSERT_TRUE(painter->PrepareExtraLine(&first));
    EXPECT_EQ(asked, "EXTRALINE");
    // The cache is asked for with the extra line, so its strip and the shifted icon column are
    // painted into the bitmap.
    const TsMenuCache& entry = painter->FindMenuCache(this, 120, 60, TSize{16, 16}, true);
    EXPECT_EQ(painter->ExtraLineWidthOf(entry), 32);
    // The top border still covers the strip's column at row 2, while at row 56 the strip shows
    // inside the left border.
    EXPECT_EQ(Pixel(entry.Bitmap, 3, 2), FrameColor);
    EXPECT_EQ(Pixel(entry.Bitmap, 4, 56), LineColor);
    // The icon column starts after the 32-pixel strip, at cache x 3 + 32.
    EXPECT_EQ(Pixel(entry.Bitmap, 3 + 32, 30), IconLineColor) << "the icon column follows the line";
    TsMenuItem item;
    item.Caption = "Open";
    const TBitmap beside = painter->PaintPopupItem(item, 0, TRect{3, 3, 117, 25}, entry, true, font);
    // An item in the first column shows the strip up to its own x 32, and item colour from x 33.
    EXPECT_EQ(Pixel(beside, 1, 1), LineColor);
    EXPECT_EQ(Pixel(beside, 33, 1), ItemColor);
    // Passing false, as for items outside the first column, leaves out the strip, so item colour
    // starts at x 1.
    const TBitmap secondColumn = painter->PaintPopupItem(item, 0, TRect{3, 3, 117, 25}, entry, false, font);
    EXPECT_EQ(Pixel(secondColumn, 1, 1), ItemColor);
    // The callback captures this test's locals by reference, so it is cleared before they go out
    // of scope.
    skin.OnGetMenuExtraLineData = {};
}

TEST(MenuSkinMissing, WithoutSectionsMenusStayBlackAndNothingCrashes)
{
    // A manager with no sections at all, only a 4 x 4 master picture, so every section lookup made
    // by the painter has nothing to find.
    TsSkinManager empty;
    empty.SkinData.Active = true;
    empty.MasterBitmap = std::make_unique<TBitmap>(Solid(4, 4, clFuchsia));
    TsSkinableMenus painter(&empty);
    const TsMenuCache& entry = painter.FindMenuCache(&empty, 40, 30, TSize{16, 16}, false);
    EXPECT_EQ(Pixel(entry.Bitmap, 20, 15), clBlack);
    EXPECT_TRUE(entry.RegionParts.empty());
    // Covers a divider, a caption, an empty caption and one far wider than the menu. Each is also
    // a sub-menu that is disabled yet selected, so every branch meets missing sections.
    for (const char* caption : {"-", "-x-", "", "&Very long caption that goes far beyond the menu's width"}) {
        TsMenuItem item;
        item.Caption = caption;
        item.SubMenu = true;
        item.Enabled = false;
        const TBitmap look = painter.PaintPopupItem(item, odSelected, TRect{3, 3, 37, 27}, entry, true, QFont());
        // The bitmap keeps the rectangle's width, 37 - 3 = 34, whatever the caption.
        EXPECT_EQ(look.Width(), 34);
    }
}

// A menu-bar item writes its caption in "MENULINE"'s colours; a skin without
// that section uses "FORM"'s, else the global ones, so the bar never stays empty.
TEST(MenuBarText, FallsBackToTheFormAndThenTheGlobalColours)
{
    constexpr TColor LineText = RGBColor(200, 0, 0), FormText = RGBColor(0, 200, 0), GlobalText = RGBColor(0, 0, 200);
    // Each case says whether "MENULINE" and "FORM" exist and which text colour must then appear.
    struct Case
    {
        bool line, form;
        TColor expected;
    };
    for (const Case c : {Case{true, true, LineText}, Case{false, true, FormText}, Case{false, false, GlobalText}}) {
        TsSkinManager skin;
        skin.MasterBitmap = std::make_unique<TBitmap>(Solid(4, 4, clFuchsia));
        // Every section is white on white with a distinct text colour, so the text colour alone
        // shows which section was used.
        const auto add = [&](const char* name, TColor text) {
            TsGeneralData& s = skin.SectionArray.emplace_back();
            s.SectionName = name;
            s.Color = s.HotColor = clWhite;
            s.FontColor[1] = s.HotFontColor[1] = text;
        };
        // "GLOBALINFO" is always present, as the last fallback.
        add("GLOBALINFO", GlobalText);
        if (c.form)
            add("FORM", FormText);
        if (c.line)
            add("MENULINE", LineText);
        skin.SkinData.Active = true;
        skin.FillStdIndexes();
        TsSkinableMenus painter(&skin);
        TsMenuItem item;
        item.Caption = "WWW";
        QFont font;
        // A 20-pixel bold font gives glyphs with solid strokes, so pixels of the exact text colour
        // appear.
        font.setPixelSize(20);
        font.setBold(true);
        const TBitmap look = painter.PaintBarItem(item, 0, TRect{0, 0, 80, 30}, Solid(80, 30, clWhite), TPoint{0, 0}, font);
        std::map<TColor, int> counts;
        // Counts every colour in the item. Exactly one of the three text colours may occur, and it
        // must be the expected one.
        for (int y = 0; y < look.Height(); ++y)
            for (int x = 0; x < look.Width(); ++x)
                ++counts[Pixel(look, x, y)];
        for (const TColor text : {LineText, FormText, GlobalText})
            EXPECT_EQ(counts[text] > 0, text == c.expected) << "line " << c.line << " form " << c.form;
    }
}

// A frame's pop-up menus wear the skin once an adapter serves the frame,
// also one polished before any menu was hooked.
TEST_F(MenuSkin, FrameMenusAreHandedToTheSkinnedMenus)
{
    QWidget form;
    // Both menus belong to the frame. The first is polished before the adapter is created, the
    // second is made after it.
    auto* frame = new QWidget(&form);
    auto* early = new QMenu(frame);
    early->addAction("&Cut");
    early->ensurePolished();
    new TsFrameAdapter(frame);
    auto* later = new QMenu(frame);
    later->addAction("&Paste");
    for (QMenu* menu : {early, later}) {
        // Each menu is shown in turn. It must get a TovMnuWnd and show the frame colour at (1, 0),
        // next to the transparent corner.
        menu->popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        EXPECT_NE(TovMnuWnd::Of(menu), nullptr);
        EXPECT_EQ(TColorOf(menu->grab().toImage().pixelColor(1, 0)), FrameColor);
        menu->hide();
    }
}

// A real menu wearing the skin through the application-wide hook.
class SkinnedMenu : public MenuSkin
{
protected:
    SkinnedMenu()
    {
        // The hook is installed before the actions are added and before the menu is shown.
        InstallMenuSkinning();
        for (const char* text : {"&First", "&Second", "&Third"})
            menu.addAction(text);
    }

    QMenu menu;
};

TEST_F(SkinnedMenu, PaintsFromTheSkinAndKeepsKeyboardNavigation)
{
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_NE(TovMnuWnd::Of(&menu), nullptr);
    EXPECT_NE(dynamic_cast<TovMenuStyle*>(menu.style()), nullptr);
    const QImage shown = menu.grab().toImage();
    EXPECT_EQ(TColorOf(shown.pixelColor(1, 0)), FrameColor);
    const QRect first = menu.actionGeometry(menu.actions()[0]);
    // The first item starts just inside the 3-pixel frame.
    EXPECT_EQ(first.topLeft(), QPoint(3, 3));
    // A pixel near the item's right end is sampled, away from the icon column on its left.
    EXPECT_EQ(TColorOf(shown.pixelColor(first.right() - 1, first.top() + 1)), ItemColor);

    QSignalSpy triggered(&menu, &QMenu::triggered);
    // Two Down presses leave the second action active, which the next check expects.
    QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.activeAction(), menu.actions()[1]);
    // T is the mnemonic of "&Third", so the third action fires once.
    QTest::keyClick(&menu, Qt::Key_T);
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered.front().front().value<QAction*>(), menu.actions()[2]);
    // No menu cache is left once the menu has triggered an action.
    EXPECT_EQ(painter->MenuCacheCount(), 0u);
}

TEST_F(SkinnedMenu, FiveHundredItemsScrollWithoutTrouble)
{
    for (int i = 0; i < 500; ++i)
        menu.addAction(i % 50 == 0 ? QString(300, 'W') : QString::number(i));
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_FALSE(menu.grab().isNull());
    // End scrolls to the last item. The grab after it must still succeed.
    QTest::keyClick(&menu, Qt::Key_End);
    EXPECT_FALSE(menu.grab().isNull());
    menu.hide();
}

// Icons of any size are drawn inside the item's 16 x 16 glyph square (scaled
// down, never past it), so odd sizes neither spill nor crash.
TEST_F(SkinnedMenu, IconsOfOddSizesStayInTheGlyphSquare)
{
    constexpr TColor IconColor = RGBColor(250, 128, 0);
    const QSize sizes[] = {{1, 1}, {3, 40}, {40, 3}, {16, 16}, {64, 64}, {17, 15}};
    // The three fixture items are removed, so only the icon items are checked.
    menu.clear();
    for (const QSize size : sizes) {
        QPixmap icon(size);
        icon.fill(ToQColor(IconColor));
        menu.addAction(QIcon(icon), QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    }
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QImage shown = menu.grab().toImage();
    for (QAction* action : menu.actions()) {
        SCOPED_TRACE(action->text().toStdString());
        const QRect item = menu.actionGeometry(action);
        // The glyph square is placed the same distance t in from the item's left and top, with t =
        // (height - 16) / 2. A 22-pixel item gives t = 3.
        const int t = (item.height() - 16) / 2;
        const QRect square(item.left() + t, item.top() + t, 16, 16);
        int inside = 0;
        for (int y = item.top(); y <= item.bottom(); ++y)
            for (int x = item.left(); x <= item.right(); ++x)
                if (TColorOf(shown.pixelColor(x, y)) == IconColor) {
                    // Every icon-coloured pixel must lie in the square. At least one must exist,
                    // so even the 1 x 1 icon is drawn.
                    EXPECT_TRUE(square.contains(x, y)) << x << "," << y;
                    ++inside;
                }
        EXPECT_GT(inside, 0);
    }
    menu.hide();
}

// A menu taller than the screen is broken into columns by Qt: the items of
// the first column lie beside the extra line, those of the others do not.
TEST_F(SkinnedMenu, OnlyTheFirstColumnLiesBesideTheExtraLine)
{
    constexpr TColor LineColor = RGBColor(77, 0, 77);
    addSection("EXTRALINE", LineColor);
    skin.MenuSupport.UseExtraLine = true;
    // An item is at least 16 + 4 = 20 pixels high, so this many items plus the fixture's three are
    // taller than the available screen height.
    const int fit = menu.screen()->availableGeometry().height() / 20;
    for (int i = 0; i < fit; ++i)
        menu.addAction(QString::number(i));
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QRect first = menu.actionGeometry(menu.actions().front());
    const QRect last = menu.actionGeometry(menu.actions().back());
    // If Qt kept a single column, the remaining checks would not show anything, so the test stops
    // here.
    ASSERT_GT(last.left(), first.left()) << "the menu did not break into columns";
    const QImage shown = menu.grab().toImage();
    EXPECT_EQ(TColorOf(shown.pixelColor(first.left() + 1, first.top() + 1)), LineColor);
    EXPECT_EQ(TColorOf(shown.pixelColor(last.left() + 1, last.top() + 1)), ItemColor);
    menu.hide();
}

TEST_F(SkinnedMenu, WithoutSkinnedPopupsMenusStayPlain)
{
    // Turned off before the popup, so the hook leaves this menu without a painter.
    skin.SetSkinnedPopups(false);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(PopupPainterOf(&menu), nullptr);
    EXPECT_NE(TColorOf(menu.grab().toImage().pixelColor(1, 0)), FrameColor);
    menu.hide();
}

// A skinned main window's menu bar: its empty part shows the form's menu
// band, its items "MENUITEM" over it.
class SkinnedMenuBar : public FormSkin
{
protected:
    // The "MENULINE" colour that the empty part of the bar must show.
    static constexpr TColor LineColor = RGBColor(44, 55, 66);

    SkinnedMenuBar()
    {
        InstallMenuSkinning();
        addSection("MENULINE", LineColor);
        const int item = addSection("MENUITEM", ItemColor);
        section(item).HotColor = ItemHotColor;
        main.resize(300, 200);
        main.menuBar()->addMenu("File");
        // "Edit" is disabled so that its blended look can be checked.
        main.menuBar()->addMenu("Edit")->menuAction()->setEnabled(false);
    }

    QMainWindow main;
};

TEST_F(SkinnedMenuBar, ItemsAndEmptyAreaComeFromTheSkin)
{
    // The provider is made before the window is shown. RepaintNonClient then draws the bar.
    TsSkinProvider mainProvider(&main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    mainProvider.RepaintNonClient();
    QMenuBar* bar = main.menuBar();
    const QImage shown = bar->grab().toImage();
    // A pixel near the bar's right end lies past every item, in the empty part.
    EXPECT_EQ(TColorOf(shown.pixelColor(bar->width() - 2, 2)), LineColor);
    const QRect file = bar->actionGeometry(bar->actions()[0]);
    EXPECT_EQ(TColorOf(shown.pixelColor(file.left() + 1, file.top() + 1)), ItemColor);
    // A disabled item: 40 % item over 60 % of the form's band.
    const QRect edit = bar->actionGeometry(bar->actions()[1]);
    const TColor disabled = TColorOf(shown.pixelColor(edit.left() + 1, edit.top() + 1));
    TBitmap expected = Solid(2, 2, ItemColor);
    // 102 of 255 is 0.4. The expected disabled pixel comes from the same blend of item colour over
    // the "MENULINE" colour, rather than from a formula.
    BlendBitmapRect(expected, Solid(2, 2, LineColor), 102, TPoint{0, 0}, TRect{0, 0, 1, 1});
    EXPECT_EQ(disabled, Pixel(expected, 0, 0));
}

TEST_F(SkinnedMenuBar, SystemMenuWearsTheSkin)
{
    TsSkinProvider mainProvider(&main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TsSystemMenu* menu = mainProvider.SystemMenu();
    ASSERT_NE(menu, nullptr);
    // The provider's system menu is popped up like any QMenu and must get the same TovMnuWnd and
    // item colour.
    menu->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_NE(TovMnuWnd::Of(menu), nullptr);
    const QRect close = menu->actionGeometry(menu->Item("ovIC"));
    EXPECT_EQ(TColorOf(menu->grab().toImage().pixelColor(close.right() - 1, close.top() + 1)), ItemColor);
    menu->hide();
}

// Close, minimize, maximize and restore show the skin's title-button glyphs
// (the big set here, 6 x 5, centred in the item's glyph square), hot in the
// glyph's hot state; other items and items with an icon of their own do not.
TEST_F(SkinnedMenuBar, SystemMenuItemsShowTheTitleButtonGlyphs)
{
    TsSkinProvider mainProvider(&main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TsSystemMenu* menu = mainProvider.SystemMenu();
    for (const char* name : {"ovIR", "ovIN", "ovIX", "ovIC"})
        menu->Item(name)->setVisible(true);
    menu->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Samples inside the glyph. The square starts at t, and a 6 x 5 glyph centred in 16 x 16 sits
    // at +5 in both directions (10 / 2 and 11 / 2). Then (3, 2) is a point inside it.
    const auto glyphPixel = [menu](const char* name) {
        const QRect item = menu->actionGeometry(menu->Item(name));
        const int t = (item.height() - 16) / 2;
        return TColorOf(menu->grab().toImage().pixelColor(item.left() + t + 5 + 3, item.top() + t + 5 + 2));
    };
    struct Case { const char* name; TColor normal; TColor hot; };
    for (const Case& c : {Case{"ovIC", GlyphColor[0], GlyphColor[1]}, Case{"ovIX", MaxColor[0], MaxColor[1]},
                          Case{"ovIN", MinColor[0], MinColor[1]}, Case{"ovIR", RestoreColor, RestoreColor}}) {
        SCOPED_TRACE(c.name);
        // With no active action the item is drawn normal. Making it active shows the hot glyph.
        menu->setActiveAction(nullptr);
        EXPECT_EQ(glyphPixel(c.name), c.normal);
        menu->setActiveAction(menu->Item(c.name));
        EXPECT_EQ(glyphPixel(c.name), c.hot);
    }
    menu->setActiveAction(nullptr);
    // "ovIM" has no title-button glyph, so the same spot shows plain item colour.
    EXPECT_EQ(glyphPixel("ovIM"), ItemColor);
    QPixmap own(16, 16);
    own.fill(Qt::white);
    // Once the item has an icon of its own, the icon's white replaces the glyph.
    menu->Item("ovIC")->setIcon(QIcon(own));
    EXPECT_EQ(glyphPixel("ovIC"), clWhite);
    menu->hide();
}

TEST_F(SkinnedMenuBar, WithoutAProviderTheBarStaysPlain)
{
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QImage shown = main.menuBar()->grab().toImage();
    // Without a TsSkinProvider the empty part of the bar does not take the "MENULINE" colour.
    EXPECT_NE(TColorOf(shown.pixelColor(main.menuBar()->width() - 2, 2)), LineColor);
}

// A form's system menu and a long pop-up menu of every kind of item in both
// built-in skins: the skin's key colour never reaches the screen, the close
// item shows a title-button glyph. With VESPIRA_CONTACT_DIR set they are
// saved as "<skin>-<menu>.png".
TEST(MenuContactSheet, BothBuiltInSkinsDressMenusAndTheSystemMenu)
{
    // Installed once, before the loop, and shared by both skins.
    InstallMenuSkinning();
    for (const std::string skinName : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        ShownSkinnedWindow<QMainWindow> form(skinName, QSize(320, 200));
        TsSystemMenu* system = form.provider.SystemMenu();
        ASSERT_NE(system, nullptr);
        // Refresh is called before the popup, with the skinned form already shown.
        system->Refresh();
        QMenu menu;
        QPixmap picture(16, 16);
        picture.fill(Qt::darkCyan);
        // One action of each kind: an icon with a shortcut, a disabled item, a checked item, a
        // separator, a sub-menu, a dash caption and eight plain pages.
        menu.addAction(QIcon(picture), QStringLiteral("&Open..."))->setShortcut(QKeySequence::Open);
        menu.addAction(QStringLiteral("&Disabled"))->setEnabled(false);
        QAction* checked = menu.addAction(QStringLiteral("&Checked"));
        checked->setCheckable(true);
        checked->setChecked(true);
        menu.addSeparator();
        menu.addMenu(QStringLiteral("&More"))->addAction(QStringLiteral("Inner"));
        menu.addAction(QStringLiteral("-Caption-"));
        std::vector<QAction*> pages;
        for (int i = 0; i < 8; ++i)
            pages.push_back(menu.addAction(QStringLiteral("Page %1").arg(i)));
        for (QMenu* shown : {static_cast<QMenu*>(system), &menu}) {
            shown->popup(QPoint(10, 10));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            // The first action is made active, so every shot includes a hot item.
            shown->setActiveAction(shown->actions().front());
            // Converting to RGB32 makes the pixel values comparable with each other.
            const QImage shot = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(KeyColourPixels(shot), 0) << skinName;
            if (shown == system) {
                const QRect close = system->actionGeometry(system->Item("ovIC"));
                const int t = (close.height() - 16) / 2;
                // The background is sampled near the item's right end, on its centre row. Any
                // pixel in the glyph square that differs from it counts as glyph.
                const QRgb background = shot.pixel(close.right() - 2, close.center().y());
                int glyph = 0;
                for (int y = close.top() + t; y < close.top() + t + 16; ++y)
                    for (int x = close.left() + t; x < close.left() + t + 16; ++x)
                        glyph += shot.pixel(x, y) != background;
                EXPECT_GT(glyph, 0) << skinName;
            }
            if (shown == &menu) {
                // Alike items look alike all down the menu (each shows the
                // background at its own place).
                const auto besideText = [&](QAction* page) {
                    // Samples 5 pixels in from the menu's right edge on each page's centre row.
                    // Each page must match the last one.
                    return shot.pixel(menu.width() - 5, menu.actionGeometry(page).center().y());
                };
                for (QAction* page : pages)
                    EXPECT_EQ(besideText(page), besideText(pages.back())) << skinName;
            }
            // Called for every shot. Per the comment above the test, the file is written only when
            // the directory variable is set.
            SaveContactShot(shot, skinName, shown == &menu ? "Menu" : "SystemMenu");
            shown->hide();
        }
    }
}

} // namespace
