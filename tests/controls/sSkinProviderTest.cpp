/*
 * Tests for TsSkinProvider, which draws a skinned frame, title, title buttons and client into one
 * window image for a QWidget and answers hit tests, region and system menu requests for it. Most
 * tests build a skin in memory through the fixtures, call provide() to attach the provider, then
 * compare pixels of WindowImage, or the results of HitTestTitle and WindowRegion, with colours and
 * sizes worked out by hand. State such as FormActive, GripMode or the window title only shows in
 * the image after the next composition, usually forced by RepaintNonClient. The FormImageReuse
 * suite fills the cached image with garbage outside the area the provider reports as kept and
 * checks byte by byte that the reused composition equals a fresh one. The last tests need a real
 * display, an X server or a Weston compositor, and compare screen grabs with the provider's
 * ScreenImage, restoring the global skin broadcast and form lock hook before they return.
 */
#include "BuiltInSkin.h"
#include "FormFixtures.h"
#include "TestControls.h"

#include "controls/core/PaintCache.h"
#include "controls/core/SkinCommands.h"
#include "controls/core/ovGlowEffect.h"
#include "controls/widgets/sButton.h"
#include "controls/widgets/sPanel.h"
#include "controls/Setup.h"
#include "controls/widgets/sStatusBar.h"
#include "controls/form/sSystemMenu.h"
#include "controls/form/FormComposer.h"
#include "controls/form/FormMover.h"
#include "graphics/sGraphUtils.h"
#include "platform/SystemMetrics.h"
#include "render/QtColor.h"
#include "skinfiles/sImageValues.h"
#include "support/Weston.h"

#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The pixels of rows [from, to) of image, row after row.
std::vector<TColor> RowsOf(const TBitmap& image, int from, int to)
{
    std::vector<TColor> pixels;
    // Each row comes whole from Row and is appended in order, so two results compare equal only
    // when every pixel of every row matches; with from >= to the result is empty.
    for (int y = from; y < to; ++y) {
        const std::vector<TColor> row = Row(image, y);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

// A 300 x 200 window composed from scratch, to compare a reused composition with.
struct FreshForm
{
    // Prepared runs in the initialiser of provider, so the provider's constructor already sees a
    // 300 x 200 window with its title; this works because window is declared before provider and
    // is therefore built first.
    explicit FreshForm(const QString& title) : provider(Prepared(window, title)) { provider.ShowAppIcon = false; }

    // Returns the window it sized so the call can stand directly as the provider constructor's
    // argument.
    static QWidget* Prepared(QWidget& window, const QString& title)
    {
        window.resize(300, 200);
        window.setWindowTitle(title);
        return &window;
    }

    QWidget window;
    // Destroyed before window, in reverse order of declaration, so the provider never outlives the
    // widget it was given.
    TsSkinProvider provider;
};

// Shorthands over the window image of the fixture's provider; provide() must have created the
// provider before any of them is called, since they dereference it.
class FormSkinning : public BroadcastFormSkin
{
protected:
    // Fetched anew on every call, so a check always sees the latest composition; several tests
    // call it only for its effect, before reading button rectangles that a composition lays out.
    const TBitmap& image() { return provider->WindowImage(); }

    // The colours of row y of the window image from x to the right edge.
    std::vector<TColor> rowFrom(int y, int x) { return Row(image(), y, x); }
};

TEST_F(FormSkinning, MetricsOfASizeableWindow)
{
    auto& p = provide();
    EXPECT_EQ(p.BorderStyle(), bsSizeable);
    EXPECT_EQ(p.CaptionHeight(), SystemMetrics::CaptionHeight);
    EXPECT_EQ(p.FrameSizeX(), SystemMetrics::SizingFrameSize);
    // With the fixture's frame 4 and caption height 22, the client starts at x 4 and at y 4 + 22 =
    // 26.
    EXPECT_EQ(p.ClientOrigin(), QPoint(4, 26));
    // The provider takes the system frame away and draws its own, which is why the contents
    // margins reserve the bands below.
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.contentsMargins(), QMargins(4, 26, 4, 4)) << "the bands are reserved for the frame and title";
}

TEST_F(FormSkinning, WindowImageIsComposedFromFrameTitleButtonsAndClient)
{
    provide();
    ASSERT_EQ(image().Width(), 300);
    ASSERT_EQ(image().Height(), 200);
    // Frame bands are the picture's 3 pixels, the fourth column is the form.
    EXPECT_EQ(Row(image(), 100, 0, 5), (std::vector<TColor>{FrameColor, FrameColor, FrameColor, ClientActive,
                                                             ClientActive}));
    // Mirrored on the right: of columns 295 to 299, the first two are client and the last three
    // frame.
    EXPECT_EQ(Row(image(), 100, 295), (std::vector<TColor>{ClientActive, ClientActive, FrameColor, FrameColor,
                                                           FrameColor}));
    EXPECT_EQ(Row(image(), 199, 0, 3), (std::vector<TColor>{ClientActive, FrameColor, FrameColor}))
        << "the transparent corner pixel shows the form beneath it";
    // The title covers the top band; buttons from the right: spacing 2, right margin 1.
    std::vector<TColor> expected(300 - 268, TitleActive);
    // Writes the colour over the 6 columns of one glyph, shifted by 268 because the vector starts
    // at that column.
    const auto put = [&](int from, const TColor color) {
        for (int x = from; x < from + 6; ++x)
            expected[std::size_t(x - 268)] = color;
    };
    put(271, MinColor[0]);
    put(279, MaxColor[0]);
    put(287, GlyphColor[0]);
    EXPECT_EQ(rowFrom(14, 268), expected);
    // Column 290 still shows title at row 11, the glyph from row 12, and title again by row 17.
    EXPECT_EQ(Pixel(image(), 290, 11), TitleActive) << "buttons start 2 below the centre for glyphs under 16";
    EXPECT_EQ(Pixel(image(), 290, 12), GlyphColor[0]);
    EXPECT_EQ(Pixel(image(), 290, 17), TitleActive);
    // The top-left corner is covered by the title, not the frame, because the title covers the top
    // band.
    EXPECT_EQ(Row(image(), 0, 0, 3), (std::vector<TColor>{TitleActive, TitleActive, TitleActive}));
    // Row 25 is the last one above the client origin at 26 and still belongs to the title.
    EXPECT_EQ(Row(image(), 25, 150, 151), std::vector<TColor>{TitleActive});
    // Client corners.
    for (const TPoint at : {TPoint{4, 26}, TPoint{295, 26}, TPoint{4, 195}, TPoint{295, 195}})
        EXPECT_EQ(Pixel(image(), at.X, at.Y), ClientActive) << at.X << "," << at.Y;
    // One pixel of right margin plus three buttons, each 6 wide with its 2 of spacing: 1 + 3 * 8 =
    // 25.
    EXPECT_EQ(provider->TitleButtonsWidth(), 1 + 3 * (6 + 2));
}

TEST_F(FormSkinning, InactiveFormUsesTheNormalLookAndDimmedGlyphs)
{
    provide();
    // Taken before the switch so the check below compares the two looks of the same glyph pixel.
    const TColor activeGlyph = Pixel(image(), 290, 14);
    provider->FormActive = false;
    // Setting FormActive alone changes nothing in the image; the repaint composes the inactive
    // look.
    provider->RepaintNonClient();
    EXPECT_EQ(Pixel(image(), 150, 5), TitleInactive);
    EXPECT_EQ(Pixel(image(), 150, 100), ClientInactive);
    EXPECT_NE(Pixel(image(), 290, 14), activeGlyph);
}

TEST_F(FormSkinning, AComposedTitleIsReusedOnlyForTheSameInputs)
{
    // Rows 0 to 25, everything above the client origin, where the title and its buttons lie.
    const auto topBand = [](const TBitmap& image) { return RowsOf(image, 0, 26); };
    window.setWindowTitle("One");
    provide();
    TsTitleButton& extra = provider->AddTitleButton();
    // With UseSkinData off the button draws its own Glyph instead of a skin picture; the glyph is
    // 4 x 4 and made opaque by setting the top byte of its colour.
    extra.UseSkinData = false;
    extra.Glyph = Solid(4, 4, RGBColor(70, 80, 90) | 0xFF000000, TPixelFormat::pf32bit);
    provider->RepaintNonClient();
    // Kept as the active composition with title One, to be compared with later compositions.
    const TBitmap first = image();
    // Inactive and back: the active band comes back byte for byte.
    provider->FormActive = false;
    provider->RepaintNonClient();
    EXPECT_EQ(Pixel(image(), 150, 5), TitleInactive);
    provider->FormActive = true;
    provider->RepaintNonClient();
    // After a round trip through the inactive look, the active band must be identical to what it
    // was.
    EXPECT_EQ(topBand(image()), topBand(first));
    // A new title: the band equals a freshly composed one.
    window.setWindowTitle("Two");
    provider->RepaintNonClient();
    // A provider composed from scratch with the same title and an extra button built the same way;
    // the bands match only if the reused band followed the new title.
    FreshForm fresh("Two");
    TsSkinProvider& freshProvider = fresh.provider;
    TsTitleButton& freshExtra = freshProvider.AddTitleButton();
    freshExtra.UseSkinData = false;
    freshExtra.Glyph = extra.Glyph;
    freshProvider.RepaintNonClient();
    EXPECT_EQ(topBand(image()), topBand(freshProvider.WindowImage()));
    // A glyph changed in place (same size) shows at the next composition.
    const TRect r = extra.Info.Rect;
    const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // Same 4 x 4 size but another colour, so a reuse that looked only at the glyph's size would
    // keep the old pixels and fail both checks below.
    extra.Glyph = Solid(4, 4, RGBColor(7, 8, 9) | 0xFF000000, TPixelFormat::pf32bit);
    provider->RepaintNonClient();
    freshExtra.Glyph = extra.Glyph;
    freshProvider.RepaintNonClient();
    EXPECT_EQ(topBand(image()), topBand(freshProvider.WindowImage()));
    EXPECT_NE(Pixel(image(), centre.x(), centre.y()), Pixel(first, centre.x(), centre.y()));
    // A hot button composes as hot, and as normal again once left.
    (void)provider->HitTestTitle(QPoint(290, 14));
    EXPECT_EQ(provider->ScreenImage().pixelColor(290, 14), ToQColor(GlyphColor[1]))
        << "the screen's copy follows the button";
    provider->RepaintNonClient();
    EXPECT_EQ(Pixel(image(), 290, 14), GlyphColor[1]);
    (void)provider->HitTestTitle(QPoint(150, 14));
    provider->RepaintNonClient();
    EXPECT_EQ(Pixel(image(), 290, 14), GlyphColor[0]);
    EXPECT_EQ(provider->ScreenImage().pixelColor(290, 14), ToQColor(GlyphColor[0]));
}

TEST_F(FormSkinning, GripIsDrawnInTheBottomRightCorner)
{
    // provide() returns the provider, so the grip mode is set before the first composition and the
    // repaint draws it.
    provide().GripMode = gmRightBottom;
    provider->RepaintNonClient();
    // The grip starts at column 291: 291 shows the grip colour, 290 still the client.
    EXPECT_EQ(Pixel(image(), 291, 191), GripColor);
    EXPECT_EQ(Pixel(image(), 290, 191), ClientActive);
    window.setWindowState(Qt::WindowMaximized);
    provider->RepaintNonClient();
    // Maximizing alone changes the window state; the repaint is what leaves the grip out.
    EXPECT_EQ(Pixel(image(), 291, 191), ClientActive) << "no grip on a maximized window";
}

TEST_F(FormSkinning, RegionLeavesOutTheTransparentCornerPixels)
{
    provide();
    const QRegion region = provider->WindowRegion();
    for (const QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(298, 199), QPoint(150, 100)})
        EXPECT_TRUE(region.contains(inside));
    // Exactly the whole 300 x 200 rectangle less the four single corner pixels, no more and no
    // less.
    EXPECT_EQ(region, QRegion(0, 0, 300, 200) - QRegion(0, 0, 1, 1) - QRegion(299, 0, 1, 1) - QRegion(0, 199, 1, 1)
                          - QRegion(299, 199, 1, 1));
    window.setWindowState(Qt::WindowMaximized);
    // 300 - 2 * 4 = 292 wide and 200 - 2 * 4 = 192 high, starting after the 4-pixel frame on each
    // side.
    EXPECT_EQ(provider->WindowRegion(), QRegion(4, 4, 292, 192)) << "maximized: inset by the frame";
    window.setWindowState(Qt::WindowNoState);
    // Returning to the normal state brings back the corner-cut region, not the inset one.
    EXPECT_FALSE(provider->WindowRegion().contains(QPoint(0, 0))) << "restored: the corners are cut again";
}

TEST_F(FormSkinning, HitTestTable)
{
    // Two extra buttons are added, the second disabled, and the image is composed so that their
    // rectangles are laid out before they are read.
    provide(true).GripMode = gmRightBottom;
    provider->AddTitleButton();
    provider->AddTitleButton().Enabled = false;
    provider->RepaintNonClient();
    (void)image();
    const TRect extra0 = provider->TitleButtons[0]->Info.Rect;
    const TRect extra1 = provider->TitleButtons[1]->Info.Rect;
    // An empty rectangle would make the extra-button rows of the table meaningless.
    ASSERT_GT(extra0.Width(), 0);
    // Each point is tested alone, so the order of rows does not matter; the close, maximize and
    // minimize points lie inside the glyphs drawn at 287, 279 and 271.
    const struct
    {
        QPoint At;
        int Code;
    } cases[] = {
        {{290, 12}, HTCLOSE},
        {{282, 12}, HTMAXBUTTON},
        {{274, 12}, HTMINBUTTON},
        {{278, 12}, HTCAPTION}, // between two buttons
        {{extra0.Left + 1, 12}, HTUSERBUTTON},
        {{extra1.Left + 1, 12}, HTCAPTION}, // disabled extra button
        {{5, 12}, HTSYSMENU},
        {{100, 12}, HTCAPTION},
        {{100, 5}, HTCAPTION},
        {{290, 20}, HTCAPTION}, // below the button band
        {{100, 1}, HTTOP},
        {{1, 1}, HTTOPLEFT},
        {{298, 1}, HTTOPRIGHT},
        {{0, 100}, HTLEFT},
        {{299, 100}, HTRIGHT},
        {{100, 199}, HTBOTTOM},
        {{1, 198}, HTBOTTOMLEFT},
        {{292, 192}, HTBOTTOMRIGHT}, // the grip
        {{150, 100}, HTCLIENT},
    };
    // The coordinates go into the failure message so a wrong row of the table can be found.
    for (const auto& c : cases)
        EXPECT_EQ(provider->HitTestTitle(c.At), c.Code) << c.At.x() << "," << c.At.y();
}

TEST_F(FormSkinning, FixedDialogHasOnlyCloseAndNoSizingBorders)
{
    // A dialog whose minimum and maximum size are equal cannot be resized, which the provider
    // reads as the dialog border style.
    window.setWindowFlags(Qt::Dialog);
    window.setFixedSize(200, 100);
    provide(true);
    EXPECT_EQ(provider->BorderStyle(), bsDialog);
    const TsFormButtons b = provider->Buttons();
    EXPECT_TRUE(b.CloseShown);
    EXPECT_FALSE(b.MaxShown || b.MinShown || b.SizeShown || b.RestoreShown);
    EXPECT_FALSE(provider->IconShown());
    // On a sizeable window x 0 would be the left sizing edge; here the edge answers as client.
    EXPECT_EQ(provider->HitTestTitle(QPoint(0, 50)), HTCLIENT) << "a fixed frame does not size";
    EXPECT_TRUE(provider->UsesBigSet()) << "without a small set the big one is used";
}

TEST_F(FormSkinning, TitleButtonStatesFollowTheMouse)
{
    provide();
    window.show();
    // Mouse events sent through QTest only reach a window that has been exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    provider->FormActive = true;
    // The window is marked active and composed first so the glyph colours below are the active
    // ones.
    provider->RepaintNonClient();
    QTest::mouseMove(&window, QPoint(290, 14));
    // State 1 is the hot look, shown by the glyph taking the second of the three glyph colours.
    EXPECT_EQ(provider->ButtonOf(HTCLOSE)->State, 1);
    EXPECT_EQ(Pixel(image(), 290, 14), GlyphColor[1]);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(290, 14));
    EXPECT_EQ(provider->ButtonOf(HTCLOSE)->State, 2);
    EXPECT_EQ(Pixel(image(), 290, 14), GlyphColor[2]);
    // Moving off the button while the press is held returns it to state 0.
    QTest::mouseMove(&window, QPoint(150, 14));
    EXPECT_EQ(provider->ButtonOf(HTCLOSE)->State, 0);
    EXPECT_EQ(Pixel(image(), 290, 14), GlyphColor[0]);
    // Releasing away from the button must not trigger it, so the window stays open.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(150, 14));
    EXPECT_TRUE(window.isVisible()) << "a press left on the caption closes nothing";

    // The maximize button at 282 acts on a whole click.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(282, 14));
    EXPECT_TRUE(window.isMaximized());
    QTest::mouseDClick(&window, Qt::LeftButton, {}, QPoint(100, 14));
    EXPECT_FALSE(window.isMaximized()) << "a double click on the caption restores";
    // After the restore the window is 300 wide again, so 290 is the close button, which hides the
    // window.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(290, 14));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FormSkinning, HoveredCloseButtonGlowsAndLeavingHidesIt)
{
    // A 30 x 30 glow picture for the close button, with margins of 12 on each side, registered
    // under the names the provider looks for.
    const int glow = addMask(TRect{0, 0, 30, 30}, 1, 0, 0, 12, 12, 12, 12, itisaGlow, "GLOBALINFO", "BICONCLOSEGLOW0");
    // Half-transparent colour, so the glow is a layered window and only shows where layers are
    // supported.
    skin.MaskArray[std::size_t(glow)].Bmp = std::make_unique<TBitmap>(Solid(30, 30, 0x80402010, TPixelFormat::pf32bit));
    skin.SkinData.CloseGlowCount = 1;
    skin.SkinData.CloseGlowMargin = 4;
    provide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (!HasLayeredWindows())
        GTEST_SKIP() << "the screen shows no layers";
    // GlowList is shared by all windows, so the count of non-null entries is the number of glows
    // alive at that moment.
    const auto liveGlows = [] {
        return std::count_if(GlowList().begin(), GlowList().end(), [](const auto& g) { return g != nullptr; });
    };
    (void)provider->HitTestTitle(QPoint(290, 14));
    // Hovering the close button creates exactly one glow.
    EXPECT_EQ(liveGlows(), 1);
    (void)provider->HitTestTitle(QPoint(282, 14)); // the maximize button has no glow pictures
    EXPECT_EQ(liveGlows(), 0);
    (void)provider->HitTestTitle(QPoint(290, 14));
    (void)provider->HitTestTitle(QPoint(100, 14));
    EXPECT_EQ(liveGlows(), 0) << "leaving the button hides its glow";
    // The glow list is global; it is emptied here so it holds no entry after this test.
    HideAllGlows();
}

TEST_F(FormSkinning, TitleIconGlyphIsStretchedIntoTheIconPlace)
{
    provide(true);
    // A 4 x 4 glyph is stretched into the icon place; its top-left pixel is then set to fuchsia,
    // the colour treated as transparent.
    provider->TitleIcon.Glyph = Solid(4, 4, RGBColor(9, 99, 199));
    SetPixel(provider->TitleIcon.Glyph, 0, 0, clFuchsia);
    provider->RepaintNonClient();
    // Caption height 22 + frame 4 - 2 gives a 16-pixel icon at (4, (22 + 4 - 16) / 2).
    EXPECT_EQ(Pixel(image(), 12, 12), RGBColor(9, 99, 199));
    // (19, 20) is the icon's last pixel, and column 20 just right of it is title again.
    EXPECT_EQ(Pixel(image(), 19, 20), RGBColor(9, 99, 199));
    EXPECT_EQ(Pixel(image(), 20, 12), TitleActive);
    // (4, 5) is the stretched copy of the fuchsia pixel, so the title shows through there.
    EXPECT_EQ(Pixel(image(), 4, 5), TitleActive) << "the transparent colour leaves the title";
}

TEST_F(FormSkinning, TheTitleShowsWhatAWindowManagerWould)
{
    const auto topBand = [](const TBitmap& image) { return RowsOf(image, 0, 26); };
    // Qt shows the [*] placeholder as nothing while the window is unmodified and as an asterisk
    // once it is modified.
    window.setWindowTitle("Doc[*]");
    provide();
    provider->RepaintNonClient();
    FreshForm plain("Doc");
    plain.provider.RepaintNonClient();
    // Compared with a fresh form titled without the placeholder, so both must compose the same
    // band.
    EXPECT_EQ(topBand(image()), topBand(plain.provider.WindowImage())) << "the placeholder is not shown";
    // Marked modified, the next paint shows the mark.
    window.setWindowModified(true);
    // grab() paints the window; the check after it expects the mark without an explicit
    // RepaintNonClient.
    window.grab();
    FreshForm marked("Doc*");
    marked.provider.RepaintNonClient();
    EXPECT_EQ(topBand(image()), topBand(marked.provider.WindowImage()));
}

TEST_F(FormSkinning, CaptionFollowsItsAlignment)
{
    provide();
    window.setWindowTitle("Caption");
    // Scans columns left to right over rows 4 to 21 and returns the first column holding any pixel
    // that is not title colour, or -1 when the text draws nothing.
    const auto firstTextColumn = [&] {
        for (int x = 0; x < 300; ++x)
            for (int y = 4; y < 22; ++y)
                if (Pixel(image(), x, y) != TitleActive)
                    return x;
        return -1;
    };
    // The title was set after provide(), so this repaint composes it.
    provider->RepaintNonClient();
    const int left = firstTextColumn();
    EXPECT_GE(left, 8) << "after the frame and 4 pixels";
    EXPECT_LT(left, 20);
    provider->CaptionAlignment = taCenter;
    provider->RepaintNonClient();
    // Centred in a 300-wide window, the text of "Caption" starts far right of the left-aligned
    // text.
    EXPECT_GT(firstTextColumn(), 100);
}

TEST_F(FormSkinning, ExtraButtonsCallTheirHandlers)
{
    provide();
    std::vector<std::string> calls;
    TsTitleButton& button = provider->AddTitleButton();
    button.Name = "Extra";
    // The handlers record the button's name with the event, so the order of calls can be checked.
    button.OnMouseDown = [&](TsTitleButton& b, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        calls.push_back("down " + b.Name);
    };
    button.OnMouseUp = [&](TsTitleButton& b, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        calls.push_back("up " + b.Name);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    (void)image();
    const TRect r = button.Info.Rect;
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(r.Left + 2, 12));
    // One click gives exactly one mouse-down followed by one mouse-up.
    EXPECT_EQ(calls, (std::vector<std::string>{"down Extra", "up Extra"}));
    button.Enabled = false;
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(r.Left + 2, 12));
    // The count stays at the two calls of the first click.
    EXPECT_EQ(calls.size(), 2u) << "a disabled button cannot be pressed";
}

TEST_F(FormSkinning, RubberFrameModePlacesTheWindowOnceAtTheEnd)
{
    // In rmBorder mode a drag moves a rubber frame and places the window only when the button is
    // released.
    provide().ResizeMode = rmBorder;
    window.move(50, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    // A press on plain caption starts the provider's own drag.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 14));
    ASSERT_TRUE(provider->OwnDragActive());
    QTest::mouseMove(&window, QPoint(120, 24));
    EXPECT_EQ(window.pos(), start) << "only the rubber frame follows the mouse";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(120, 24));
    EXPECT_FALSE(provider->OwnDragActive());
    // On release the window moves by the mouse's travel, (120, 24) - (100, 14) = (20, 10).
    EXPECT_EQ(window.pos(), start + QPoint(20, 10));
}

TEST_F(FormSkinning, SystemMenuOpensFromTheTitleIconAndAltSpace)
{
    provide(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Called once and reused, so each visibility check below concerns the same menu object.
    TsSystemMenu* menu = provider->SystemMenu();
    QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(100, 14));
    EXPECT_TRUE(menu->isVisible()) << "right click on the title";
    menu->hide();
    // (8, 14) lies on the system menu place at the left of the title.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(8, 14));
    EXPECT_TRUE(menu->isVisible()) << "click on the icon";
    menu->hide();
    // Alt+Space only reaches the window once it is active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(menu->isVisible()) << "Alt+Space";
    menu->hide();
}

// A skinned window shows without a system menu; the first opening makes it,
// and every later one shows that same menu.
TEST_F(FormSkinning, SystemMenuIsMadeWhenFirstOpened)
{
    // provide(true) is the same call as in the test above; the window is then shown with no menu
    // child yet.
    provide(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.findChildren<TsSystemMenu*>().isEmpty());
    for (int opening = 0; opening < 2; ++opening) {
        QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(100, 14));
        // The menu is searched as a child of the window, so a second menu made at the second
        // opening would show as a size of 2.
        const QList<TsSystemMenu*> menus = window.findChildren<TsSystemMenu*>();
        ASSERT_EQ(menus.size(), 1) << "opening " << opening;
        EXPECT_TRUE(menus.front()->isVisible());
        // SystemMenu returns the same object the right click created.
        EXPECT_EQ(menus.front(), provider->SystemMenu());
        menus.front()->hide();
    }
}

TEST_F(FormSkinning, SystemMenuItemsFollowTheWindowState)
{
    provide();
    TsSystemMenu* menu = provider->SystemMenu();
    ASSERT_NE(menu, nullptr);
    // The items' visibility and enabled state are only brought up to date by Refresh.
    menu->Refresh();
    // Returns (visible, enabled) of the named item; every item checked here stays visible and only
    // its enabled state follows the window.
    const auto state = [&](const char* name) {
        const QAction* item = menu->Item(name);
        return std::pair<bool, bool>(item->isVisible(), item->isEnabled());
    };
    // In the normal state the item named ovIR, whose text is Restore, is disabled and the others
    // enabled.
    EXPECT_EQ(state("ovIR"), std::make_pair(true, false));
    EXPECT_EQ(state("ovIM"), std::make_pair(true, true));
    EXPECT_EQ(state("ovIS"), std::make_pair(true, true));
    EXPECT_EQ(state("ovIN"), std::make_pair(true, true));
    EXPECT_EQ(state("ovIX"), std::make_pair(true, true));
    EXPECT_EQ(state("ovIC"), std::make_pair(true, true));
    EXPECT_EQ(menu->Item("ovIR")->text(), "Restore");
    // After maximizing, ovIR is enabled and ovIM and ovIX are disabled, again only after a
    // Refresh.
    window.setWindowState(Qt::WindowMaximized);
    menu->Refresh();
    EXPECT_EQ(state("ovIR"), std::make_pair(true, true));
    EXPECT_EQ(state("ovIM"), std::make_pair(true, false));
    EXPECT_EQ(state("ovIX"), std::make_pair(true, false));
    // Triggering the enabled Restore item restores the window.
    menu->Item("ovIR")->trigger();
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(FormSkinning, SkinsSubmenuSwitchesTheManagersSkin)
{
    // The skins submenu lists the skins found in the source tree's skin directory.
    skin.SetSkinDirectory(VESPIRA_SOURCE_DIR "/data/Skins");
    provide().MakeSkinMenu = true;
    TsSystemMenu* menu = provider->SystemMenu();
    menu->MakeSkinItems();
    // MakeSkinItems puts a submenu item first and a separator right after it.
    QAction* first = menu->actions().front();
    ASSERT_EQ(first->objectName(), "SkinSelectItem");
    EXPECT_EQ(first->text(), "Available skins");
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    QMenu* skins = first->menu();
    ASSERT_NE(skins, nullptr);
    QStringList names;
    // Each entry's name is taken from its action data, not its text.
    for (QAction* item : skins->actions())
        names << item->data().toString();
    EXPECT_EQ(names, (QStringList{"Slate", "Sunrise", "Vespira Dark", "Vespira Light"}));
    // Entries are named with their index appended, so the third is SkinSelectItem2.
    EXPECT_EQ(skins->actions()[2]->objectName(), "SkinSelectItem2");

    // Triggering the second entry makes it the manager's active skin, and the provider stays
    // skinned.
    skins->actions()[1]->trigger();
    EXPECT_EQ(skin.SkinName(), "Sunrise");
    EXPECT_TRUE(skin.SkinData.Active);
    EXPECT_TRUE(provider->Skinned());
    // A second MakeSkinItems replaces the submenu item and separator instead of adding another
    // pair, so the third action is an ordinary menu item.
    menu->MakeSkinItems();
    ASSERT_EQ(menu->actions().front()->objectName(), "SkinSelectItem") << "rebuilt, not added twice";
    EXPECT_FALSE(menu->actions()[2]->objectName().startsWith("SkinSelectItem"));
    const QList<QAction*> rebuilt = menu->actions().front()->menu()->actions();
    // The rebuilt submenu checks the entry of the skin now in use and only that one.
    EXPECT_TRUE(rebuilt[1]->isChecked());
    EXPECT_FALSE(rebuilt[0]->isChecked());
}

TEST_F(FormSkinning, RemovedSkinGivesTheSystemFrameBack)
{
    provide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // While skinned, the window carries a mask cutting its corners.
    ASSERT_FALSE(window.mask().isEmpty());
    // Deactivating the skin hands the window back to the system: no frameless hint, no reserved
    // margins, no mask, still shown.
    skin.SetActive(false);
    EXPECT_FALSE(provider->Skinned());
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.contentsMargins(), QMargins());
    EXPECT_TRUE(window.mask().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(provider->HitTestTitle(QPoint(290, 14)), HTNOWHERE) << "the provider takes no mouse then";
}

TEST_F(FormSkinning, ProviderRemovedFromALivingFormGivesTheFrameBack)
{
    provide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The provider is destroyed while its window lives on; the window must get its system frame
    // back and no longer map to any provider.
    delete provider;
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.contentsMargins(), QMargins());
    EXPECT_TRUE(window.mask().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(TsSkinProvider::Of(&window), nullptr);
}

TEST_F(FormSkinning, SecondProviderWorksWithoutAForm)
{
    provide();
    // A second provider on a window that already has one gets no form and leaves the registration
    // of the first in place.
    TsSkinProvider second(&window);
    EXPECT_EQ(second.Form(), nullptr);
    EXPECT_EQ(TsSkinProvider::Of(&window), provider);
    EXPECT_FALSE(second.Skinned());
    EXPECT_EQ(second.HitTestTitle(QPoint(290, 14)), HTNOWHERE);
    EXPECT_TRUE(second.WindowImage().Empty());
    // Only called, to check that a provider without a form returns from it.
    second.ShowSystemMenu(QPoint(0, 0));
}

TEST_F(FormSkinning, ApplicationFramelessWindowHasNoFrameOrTitle)
{
    // The application asked for no frame itself, so the provider draws no frame or title and
    // reserves no margins.
    window.setWindowFlag(Qt::FramelessWindowHint);
    provide();
    EXPECT_EQ(provider->BorderStyle(), bsNone);
    EXPECT_EQ(provider->CaptionHeight(), 0);
    EXPECT_EQ(window.contentsMargins(), QMargins());
    EXPECT_EQ(Pixel(image(), 0, 0), ClientActive);
    // With nothing to cut, the provider sets no region at all.
    EXPECT_TRUE(provider->WindowRegion().isEmpty());
}

TEST_F(FormSkinning, DrawNonClientAreaOffSkinsOnlyTheClient)
{
    // Only the client is skinned: the system frame stays and the image starts with client at (0,
    // 0).
    provide().SetDrawNonClientArea(false);
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.contentsMargins(), QMargins());
    EXPECT_EQ(Pixel(image(), 0, 0), ClientActive);
}

TEST_F(FormSkinning, SkinnedChildTakesItsBackgroundFromTheWindowImage)
{
    // Two 2 x 4 blocks, red then green, make a 4 x 4 texture used as the active form's pattern.
    paint(TRect{40, 0, 42, 4}, RGBColor(250, 0, 0));
    paint(TRect{42, 0, 44, 4}, RGBColor(0, 250, 0));
    addMask(TRect{40, 0, 44, 4}, 1, 0, 0, 0, 0, 0, 0, itisaTexture, "FORM", "HOTPATTERN");
    section(form).HotImagePercent = 100; // the active form's look
    // A fully transparent section, so a control of it shows only what lies beneath it in the
    // window image.
    const int clear = addSection("CLEAR", clWhite);
    section(clear).Transparency = 100;
    provide();
    // Prepares the skin before the child is made, so the child reads a composed window image.
    provider->PrepareSkin();
    TsTestControl child(&window, KindCode(TControlKind::None), "CLEAR");
    // Widget geometry is relative to the window's full rectangle, margins included, so the child's
    // pixel (x, 1) lies at (9 + x, 41) of the window image.
    child.setGeometry(9, 40, 6, 3);
    child.RebuildCache();
    const TBitmap& cache = *child.SkinData.CacheBitmap;
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(Pixel(cache, x, 1), Pixel(image(), 9 + x, 41)) << x;
    // Columns 0 and 2 of the child are two apart, the width of one colour block, so they land in
    // different blocks of the texture.
    EXPECT_NE(Pixel(cache, 0, 1), Pixel(cache, 2, 1)) << "the texture shows through at its offset";
    // The window reports a client offset of 0, matching the coordinates used above.
    EXPECT_EQ(SendSkinCommand(&window, SkinCmdGetClientOffset, 0), 0);
    EXPECT_EQ(SendSkinCommand(&window, SkinCmdGetFormSkin, 0), SkinCommandPayload::From(provider));
}

TEST_F(FormSkinning, MenuBarBandIsPaintedFromTheMenuLineSection)
{
    // A MENULINE section in one colour, both normal and hot, paints the band behind a menu bar.
    const int menuLine = addSection("MENULINE", RGBColor(44, 55, 66));
    section(menuLine).HotColor = RGBColor(44, 55, 66);
    QMainWindow main;
    main.resize(300, 200);
    main.menuBar()->addMenu("File");
    // A second provider on a QMainWindow with a menu bar, separate from the fixture's window.
    TsSkinProvider mainProvider(&main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_GT(mainProvider.MenuBandHeight(), 0);
    EXPECT_EQ(main.menuBar()->y(), 26) << "the menu bar sits under the title";
    mainProvider.RepaintNonClient();
    EXPECT_EQ(Pixel(mainProvider.WindowImage(), 150, 27), RGBColor(44, 55, 66));
    // The client starts below both the 26 rows of title and frame and the menu bar's height.
    EXPECT_EQ(mainProvider.ClientOrigin().y(), 26 + main.menuBar()->height());
}

TEST_F(FormSkinning, BadSizesAndLongTitlesNeverBreakTheImage)
{
    provide();
    for (const QSize size : {QSize(1, 1), QSize(5, 5), QSize(12, 30)}) {
        // A minimum size of 1 lets the window take each small size exactly, so the image width can
        // be compared with it.
        window.setMinimumSize(1, 1);
        window.resize(size);
        provider->RepaintNonClient();
        // Region and hit test are only called, to check that they return at sizes smaller than the
        // frame itself.
        EXPECT_EQ(image().Width(), size.width());
        (void)provider->WindowRegion();
        (void)provider->HitTestTitle(QPoint(0, 0));
    }
    window.resize(300, 200);
    // 400 wide characters are far more than the caption place can hold.
    window.setWindowTitle(QString(400, 'W'));
    provider->RepaintNonClient();
    // The text is clipped before column 271, where the minimize glyph begins.
    EXPECT_EQ(Pixel(image(), 270, 14), TitleActive) << "the caption stops before the buttons";
    EXPECT_EQ(Pixel(image(), 271, 14), MinColor[0]);
}

TEST_F(FormSkinning, SnappingToTheWorkArea)
{
    // A 1000 x 800 work area and a snap distance of 10.
    const QRect area(0, 0, 1000, 800);
    const struct
    {
        QRect Window;
        QPoint Expected;
    } cases[] = {
        {{691, 100, 300, 200}, {700, 100}}, // 9 from the right edge: flush
        {{690, 100, 300, 200}, {690, 100}}, // 10: not moved
        {{100, 591, 300, 200}, {100, 600}},
        {{5, 7, 300, 200}, {0, 0}},
        {{0, 0, 300, 200}, {0, 0}}, // (0, 0) is never adjusted
        {{-4, 300, 300, 200}, {0, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnappedPosition(c.Window, area, 10), c.Expected) << c.Window.x() << "," << c.Window.y();
}

TEST_F(FormSkinning, AnActivationChangeRepaintsAClientWhoseColourFollowsIt)
{
    provide();
    ASSERT_EQ(Pixel(image(), 150, 100), ClientActive);
    // Sent directly rather than by activating the window, so the provider reads the window's real
    // activation state, which is inactive.
    QEvent activation(QEvent::ActivationChange); // the window is not active: the form goes inactive
    QApplication::sendEvent(&window, &activation);
    ASSERT_FALSE(provider->FormActive);
    EXPECT_EQ(Pixel(image(), 150, 5), TitleInactive);
    // The client changes colour with the activation, so the whole image is recomposed, down to the
    // bottom-left client corner.
    EXPECT_EQ(Pixel(image(), 150, 100), ClientInactive);
    EXPECT_EQ(Pixel(image(), 4, 195), ClientInactive);
}

TEST_F(FormSkinning, AnActivationChangeKeepsTheClientWhenItsLookIsTheSame)
{
    // The form's plain colour is set to ClientActive, so the client looks the same whether the
    // form is active or not.
    section(form).Color = ClientActive;
    provide();
    ASSERT_EQ(Pixel(image(), 150, 100), ClientActive);
    // A client painted over the image survives only when the rebuild takes the title alone.
    FillRectColor(*provider->SkinData.CacheBitmap, TRect{150, 100, 151, 101}, RGBColor(255, 0, 0));
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &activation);
    EXPECT_EQ(Pixel(image(), 150, 5), TitleInactive);
    EXPECT_EQ(Pixel(image(), 150, 100), RGBColor(255, 0, 0)) << "only the title is drawn again";
}

TEST_F(FormSkinning, ARebuildFromUnchangedInputsEqualsAFreshComposition)
{
    // Every row of the image, so the comparison covers frame, title and client.
    const auto whole = [](const TBitmap& image) { return RowsOf(image, 0, image.Height()); };
    window.setWindowTitle("One");
    // A first composition with title One, which the later composition reuses.
    provide();
    (void)image();
    window.setWindowTitle("Two");
    provider->RepaintNonClient();
    FreshForm fresh("Two");
    TsSkinProvider& freshProvider = fresh.provider;
    // The fresh provider composes its image from nothing, so equality shows that the reuse kept
    // nothing stale.
    EXPECT_EQ(whole(image()), whole(freshProvider.WindowImage()));
    // A changed input of the frame layer paints it again.
    provider->GripMode = gmRightBottom;
    provider->RepaintNonClient();
    // The grip's pixel at (291, 191): frame 4 and 5 more in from the bottom-right corner.
    EXPECT_EQ(Pixel(image(), 300 - 5 - 4, 200 - 5 - 4), GripColor);
    provider->GripMode = gmNone;
    provider->RepaintNonClient();
    // Turning the grip off again must paint the frame layer without it, equal to the fresh image.
    EXPECT_EQ(whole(image()), whole(freshProvider.WindowImage()));
}

// Looks of the form for the checks that a window image built in the memory of
// the last one equals a fresh composition. MaskedFrame blends the frame's
// bands over the client's look beneath them. The last two depend on the
// client's size, so no client pixel may be kept across a resize.
enum class TFormLook { Plain, Tiled, MaskedTiles, MaskedFrame, CustomColor, Gradient, Stretched };

// Runs each test below once for each TFormLook, on the fixture's window and skin.
class FormImageReuse : public FormSkinning, public ::testing::WithParamInterface<TFormLook>
{
protected:
    // The two colours of the 3 x 2 tile painted in the constructor.
    static constexpr TColor TileColors[2] = {RGBColor(30, 140, 40), RGBColor(150, 40, 160)};

    FormImageReuse()
    {
        // The fresh images copy this title and palette, so both sides of a comparison compose the
        // same inputs.
        window.setWindowTitle("Reused");
        window.setPalette(QPalette(QColor(20, 200, 220))); // the custom colour
        // Patterns off by default; the switch turns them on only for the looks that use them.
        section(form).PatternIndex = section(form).HotPatternIndex = -1;
        // A 3 x 2 tile of two colours; as a masked picture its mask rows lie below it.
        paint(TRect{40, 40, 43, 42}, TileColors[0]);
        paint(TRect{41, 40, 42, 41}, TileColors[1]);
        paint(TRect{40, 42, 43, 44}, RGBColor(128, 128, 128));
        switch (GetParam()) {
        case TFormLook::Tiled: useTiles(0); break;
        case TFormLook::MaskedTiles: useTiles(1); break;
        case TFormLook::MaskedFrame: useMaskedFrame(); break;
        case TFormLook::Stretched: useTiles(0, ftStretched); break;
        case TFormLook::Gradient:
            for (TsGradArray* steps : {&section(form).GradientArray, &section(form).HotGradientArray})
                *steps = {{RGBColor(250, 0, 0), RGBColor(0, 0, 250), 100, 0, 0}};
            section(form).GradientPercent = section(form).HotGradientPercent = 100;
            break;
        default: break;
        }
    }

    // Relies on the declared order of TFormLook: Plain, Tiled, MaskedTiles and MaskedFrame give
    // true, the rest false, so reordering the enum changes what the tests expect.
    static bool KeepsClientPixels() { return GetParam() <= TFormLook::MaskedFrame; }

    // The frame picture drawn half over what lies beneath it, on the tiled client.
    void useMaskedFrame()
    {
        // The client is tiled first, so the frame picture is blended over a tiled client.
        useTiles(0);
        // A 9 x 9 frame picture with nine grey mask rows below it, and the fixture's frame entry
        // repointed to the 18 rows and marked as masked.
        paint(TRect{44, 0, 53, 9}, FrameColor);
        paint(TRect{44, 9, 53, 18}, RGBColor(128, 128, 128)); // the mask rows
        TsMaskData& picture = skin.MaskArray[std::size_t(frame)];
        picture.R = TRect{44, 0, 53, 18};
        picture.MaskType = 1;
    }

    // The form's client painted with the tile picture.
    void useTiles(int maskType, int fill = ftTiled)
    {
        // An unmasked tile is its 2 rows; a masked one takes 4, the picture and its mask rows
        // beneath.
        const int rows = maskType ? 4 : 2;
        // Added as the FORM section's PATTERN texture with no margins, tiled or stretched as fill
        // asks.
        const int tile = addMask(TRect{40, 40, 43, 40 + rows}, 1, maskType, fill, 0, 0, 0, 0, itisaTexture, "FORM",
                                 "PATTERN");
        // Set for both the normal and the active look, drawn at 100 percent, so the state of the
        // form does not matter.
        section(form).PatternIndex = section(form).HotPatternIndex = tile;
        section(form).ImagePercent = section(form).HotImagePercent = 100;
    }

    // Applied identically to the reused and the fresh provider, so any difference between their
    // images comes from the reuse alone.
    void prepare(QWidget& form, TsSkinProvider& p)
    {
        p.ShowAppIcon = false;
        p.GripMode = gmRightBottom;
        // The custom colour is the palette set in the constructor; only the CustomColor look turns
        // it on.
        p.SkinData.CustomColor = GetParam() == TFormLook::CustomColor;
        // The form's colour follows the custom colour switch at a refresh.
        SendSkinCommand(&form, SkinCmdRefresh, SkinCommandPayload::From(&skin));
    }

    // Every byte of the rows, their padding included; whatever lies after a row up to the next must be zero.
    static std::vector<std::uint8_t> AllBytes(const TBitmap& image)
    {
        // The bytes of a row's pixels; Stride may be larger, and the bytes between are padding.
        const std::ptrdiff_t rowBytes = TBitmap::RowBytes(image.Width(), image.PixelFormat());
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < image.Height(); ++y) {
            const std::uint8_t* row = image.ScanLine(y);
            bytes.insert(bytes.end(), row, row + rowBytes);
            // The padding of each row must be zero, so garbage left there by scribbleAround would
            // fail here.
            EXPECT_TRUE(std::all_of(row + rowBytes, row + image.Stride(), [](std::uint8_t b) { return b == 0; }))
                << "after row " << y;
        }
        return bytes;
    }

    // The window image of a new window of this size and title, composed from scratch.
    std::vector<std::uint8_t> freshImage(int width, int height)
    {
        // A new window and provider for each call, so nothing can carry over from the reused one.
        QWidget fresh;
        fresh.resize(width, height);
        fresh.setWindowTitle(window.windowTitle());
        fresh.setPalette(window.palette());
        TsSkinProvider freshProvider(&fresh);
        prepare(fresh, freshProvider);
        return AllBytes(freshProvider.WindowImage());
    }

    // Leaves garbage in every byte of the image but the pixels in keep, as another composition could.
    void scribbleAround(const TRect& keep)
    {
        // Writes 0xE7 into every byte of every row, padding included, except the pixels inside
        // keep; the byte bounds are Left * 3 and Right * 3 since the image has 3 bytes a pixel.
        TBitmap& cache = *provider->SkinData.CacheBitmap;
        for (int y = 0; y < cache.Height(); ++y)
            for (std::ptrdiff_t i = 0; i < cache.Stride(); ++i)
                if (y < keep.Top || y >= keep.Bottom || i < keep.Left * 3 || i >= keep.Right * 3)
                    cache.ScanLine(y)[i] = 0xE7;
    }

    void expectFreshAt(int width, int height)
    {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // Read before the resize, to know whether the frame layer is still valid.
        const bool resized = window.size() != QSize(width, height);
        window.resize(width, height);
        // Read after the resize and before the repaint, so it is the area the next composition
        // will keep.
        const TRect kept = provider->KeptClientArea();
        // Counts only compositions that keep a non-empty area.
        keptSteps += kept.Width() > 0 && kept.Height() > 0;
        if (resized) // at the same size the frame layer is kept as it was composed
            scribbleAround(kept);
        provider->RepaintNonClient();
        ASSERT_EQ(image().Width(), width);
        // Both sides go through AllBytes, so the padding of each is checked too.
        const std::vector<std::uint8_t> reused = AllBytes(image()), fresh = freshImage(width, height);
        ASSERT_EQ(reused.size(), fresh.size());
        const std::ptrdiff_t rowBytes = TBitmap::RowBytes(width, TPixelFormat::pf24bit);
        // The offset of the first differing byte, or the full size when none differs.
        const auto differ = std::mismatch(reused.begin(), reused.end(), fresh.begin()).first - reused.begin();
        // AllBytes joins rows of RowBytes each, so dividing the offset by rowBytes gives the row
        // and the remainder the byte within it.
        EXPECT_EQ(differ, std::ptrdiff_t(reused.size()))
            << "first difference in row " << differ / rowBytes << ", byte " << differ % rowBytes << "; kept "
            << kept.Left << ", " << kept.Top << " to " << kept.Right << ", " << kept.Bottom;
    }

    // Summed over all calls of one test, for the check at its end.
    int keptSteps = 0; // compositions that kept client pixels
};

TEST_P(FormImageReuse, AfterEveryChangeOfSizeTheImageEqualsAFreshComposition)
{
    // Starts at 301 x 200 so the first steps both shrink and grow from there.
    window.resize(301, 200);
    prepare(window, provide());
    (void)image();
    // Shrink, grow, the width alone, the height alone, both, the same size again, the smallest window and back,
    // a new title and a new skin between them; each over garbage everywhere but the part the provider keeps.
    enum TBetween { Nothing, NewTitle, NewSkin };
    const struct
    {
        QSize Size;
        TBetween Before;
    } steps[] = {{{250, 151}, Nothing}, {{333, 240}, Nothing},  {{334, 240}, Nothing},  {{327, 240}, Nothing},
                 {{327, 241}, Nothing}, {{327, 229}, NewTitle}, {{340, 250}, Nothing},  {{340, 250}, Nothing},
                 {{1, 1}, Nothing},     {{301, 200}, Nothing},  {{296, 197}, NewSkin},  {{305, 203}, Nothing},
                 {{2000, 40}, Nothing}, {{20, 300}, Nothing},   {{300, 200}, NewTitle}};
    // Each step runs its change first, then the comparison at its size; the two 340 x 250 steps
    // run at the same size, where nothing is scribbled.
    for (const auto& step : steps) {
        if (step.Before == NewTitle)
            window.setWindowTitle(window.windowTitle() + " again");
        if (step.Before == NewSkin) {
            section(title).HotColor = RGBColor(220, 100, 0);
            section(form).HotColor = RGBColor(90, 100, 110);
            // The refresh command is what makes the provider take up the changed sections.
            SendSkinCommand(&window, SkinCmdRefresh, SkinCommandPayload::From(&skin));
        }
        expectFreshAt(step.Size.width(), step.Size.height());
    }
    // Looks whose client is the same at any size must keep client pixels in at least 8 of the 15
    // steps; the others must never keep any.
    if (KeepsClientPixels())
        EXPECT_GE(keptSteps, 8) << "client pixels are kept across most changes of size";
    else
        EXPECT_EQ(keptSteps, 0) << "a client whose look depends on its size is painted whole";
}

TEST_P(FormImageReuse, ASkinChangeBetweenCompositionsLeavesNothingOfTheOldLook)
{
    window.resize(301, 200);
    prepare(window, provide());
    (void)image();
    // The client takes masked tiles, the title another colour; the window is then resized.
    useTiles(1);
    section(title).HotColor = RGBColor(220, 100, 0);
    SendSkinCommand(&window, SkinCmdRefresh, SkinCommandPayload::From(&skin));
    // First at the same size, where no garbage is written, then one pixel wider.
    expectFreshAt(301, 200);
    expectFreshAt(302, 200);
    // And back to a plain client over the image the masked tiles left.
    section(form).PatternIndex = section(form).HotPatternIndex = -1;
    section(form).ImagePercent = section(form).HotImagePercent = 0;
    SendSkinCommand(&window, SkinCmdRefresh, SkinCommandPayload::From(&skin));
    expectFreshAt(290, 190);
}

TEST_P(FormImageReuse, ANewTitleOverAnyTopBandEqualsAFreshComposition)
{
    window.resize(301, 200);
    prepare(window, provide());
    // An opaque title hides the frame's band; a see-through one shows it, which must then be kept.
    for (const int transparency : {0, 40, 100, 0}) {
        SCOPED_TRACE(testing::Message() << "title transparency " << transparency);
        section(title).Transparency = section(title).HotTransparency = transparency;
        SendSkinCommand(&window, SkinCmdRefresh, SkinCommandPayload::From(&skin));
        (void)image();
        // Garbage over the top band: only the title, or the kept frame band, may cover it.
        TBitmap& cache = *provider->SkinData.CacheBitmap;
        // Only the rows above the client origin are filled, and only their pixel bytes, Width * 3
        // of each row.
        for (int y = 0; y < provider->ClientOrigin().y(); ++y)
            std::fill(cache.ScanLine(y), cache.ScanLine(y) + cache.Width() * 3, std::uint8_t(0xE7));
        window.setWindowTitle(QStringLiteral("Title over %1").arg(transparency));
        // The size is unchanged, so expectFreshAt scribbles nothing more and the only garbage is
        // the top band.
        expectFreshAt(301, 200);
    }
}

// Each of the seven looks runs all three tests.
INSTANTIATE_TEST_SUITE_P(Looks, FormImageReuse,
                         ::testing::Values(TFormLook::Plain, TFormLook::Tiled, TFormLook::MaskedTiles,
                                           TFormLook::MaskedFrame, TFormLook::CustomColor, TFormLook::Gradient,
                                           TFormLook::Stretched));

// A skin with a frame picture and a form section alone: no title section,
// no title button pictures, no menu line.
class BareFormSkinning : public SkinInMemory
{
protected:
    // The frame picture's colour, the client colour and the active and inactive caption colours.
    static constexpr TColor FrameColor = RGBColor(10, 20, 30);
    static constexpr TColor Client = RGBColor(90, 90, 90);
    static constexpr TColor Caption = RGBColor(250, 250, 0);
    static constexpr TColor CaptionInactive = RGBColor(0, 250, 250);

    BareFormSkinning()
    {
        RemoveDialogSkinning();
        paint(TRect{0, 0, 9, 9}, FrameColor);
        // A 9 x 9 frame picture with margins of 3 on each side, used as the FORM section's border.
        const int frame = addMask(TRect{0, 0, 9, 9}, 1, 0, 0, 3, 3, 3, 3, itisaBorder, "FORM", "BORDERSMASK");
        form = addSection("FORM", Client);
        section(form).BorderIndex = frame;
        // The active caption takes HotFontColor[1] and the inactive one FontColor[1], as the
        // caption test below checks.
        section(form).HotFontColor[1] = Caption;
        section(form).FontColor[1] = CaptionInactive;
        addSection("GLOBALINFO", RGBColor(1, 1, 1));
        // The spacing between title buttons and their right margin.
        skin.SkinData.TitleIconSpacing = 2;
        skin.SkinData.TitleIconRight = 1;
        skin.SkinData.Active = true;
        // Filled after all sections exist, so the standard indexes find the FORM and GLOBALINFO
        // sections.
        skin.FillStdIndexes();
        // Sized and titled before the provider is made, so its first composition has them.
        window.resize(300, 200);
        window.setWindowTitle("WWWWWWWW");
        provider = new TsSkinProvider(&window);
        provider->ShowAppIcon = false;
    }

    const TBitmap& image() { return provider->WindowImage(); }

    // How many pixels of the title band's caption area have the colour.
    int CaptionPixels(TColor color)
    {
        int count = 0;
        for (int y = 4; y < 26; ++y)
            for (const TColor c : Row(image(), y, 8, 200))
                count += c == color ? 1 : 0;
        return count;
    }

    int form = -1;
    QWidget window;
    TsSkinProvider* provider = nullptr;
};

TEST_F(BareFormSkinning, CaptionTakesTheFormSectionsFontColours)
{
    // Over 20 pixels of the active colour and none of the inactive one, with the title of eight
    // W's.
    EXPECT_GT(CaptionPixels(Caption), 20);
    EXPECT_EQ(CaptionPixels(CaptionInactive), 0);
    provider->FormActive = false;
    provider->RepaintNonClient();
    EXPECT_GT(CaptionPixels(CaptionInactive), 20);
    EXPECT_EQ(CaptionPixels(Caption), 0);
}

TEST_F(BareFormSkinning, PlainTitleButtonsAreDrawnInTheCaptionColour)
{
    // Buttons of 21 x 21 from the right: frame 4, spacing 2, right margin 1;
    // each 9 x 9 shape is centred (6 in from the button's left and top).
    (void)image();
    // Each button is 21 wide and 2 apart: 272 to 293 for close, 249 to 270 for maximize, 226 to
    // 247 for minimize.
    ASSERT_EQ(provider->ButtonOf(HTCLOSE)->Rect, (TRect{272, 2, 293, 23}));
    ASSERT_EQ(provider->ButtonOf(HTMAXBUTTON)->Rect, (TRect{249, 2, 270, 23}));
    ASSERT_EQ(provider->ButtonOf(HTMINBUTTON)->Rect, (TRect{226, 2, 247, 23}));
    // o is client, X the caption colour, in the rows below.
    const TColor o = Client, X = Caption;
    struct Case
    {
        int Y, Left;
        std::vector<TColor> Pixels; // from one left of the shape to one right of it
    };
    const Case cases[] = {
        {8, 277, {o, X, X, o, o, o, o, o, X, X, o}},  // close, top row
        {12, 277, {o, o, o, o, X, X, X, o, o, o, o}}, // close, centre
        {8, 254, {o, X, X, X, X, X, X, X, X, X, o}},  // maximize, thick top
        {10, 254, {o, X, o, o, o, o, o, o, o, X, o}}, // maximize, sides
        {14, 231, {o, o, o, o, o, o, o, o, o, o, o}}, // minimize, above its bar
        {15, 231, {o, X, X, X, X, X, X, X, X, X, o}}, // minimize, bar
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(image(), c.Y, c.Left, c.Left + 11), c.Pixels) << "row " << c.Y << " at " << c.Left;
    // A normal plain button draws only its shape, so its rectangle shows the client.
    EXPECT_EQ(Pixel(image(), 272, 5), Client) << "a normal button has no background of its own";

    provider->FormActive = false;
    provider->RepaintNonClient();
    // Inactive, the centre of the close shape mixes the inactive caption colour with the client at
    // 0.4.
    EXPECT_EQ(Pixel(image(), 282, 12), MixColor(CaptionInactive, Client, 0.4)) << "dimmed while inactive";
}

TEST_F(BareFormSkinning, PlainButtonsShowHotAndPressedAndClose)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    provider->FormActive = true;
    provider->RepaintNonClient();
    QTest::mouseMove(&window, QPoint(282, 12));
    ASSERT_EQ(provider->ButtonOf(HTCLOSE)->State, 1);
    // A hot plain button fills its rectangle with a mix of client and caption at 0.8 before
    // drawing its shape.
    const TColor hot = MixColor(Client, Caption, 0.8);
    // The fill covers columns 272 to 292 of the close rectangle: 271 and 293 stay client.
    EXPECT_EQ(Row(image(), 12, 271, 274), (std::vector<TColor>{Client, hot, hot}));
    EXPECT_EQ(Row(image(), 12, 291, 294), (std::vector<TColor>{hot, hot, Client}));
    // Down column 274, row 22 is the button's last row and row 23 lies outside.
    EXPECT_EQ(Column(image(), 274)[22], hot);
    EXPECT_EQ(Column(image(), 274)[23], Client);
    EXPECT_EQ(Pixel(image(), 278, 8), Caption);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(282, 12));
    ASSERT_EQ(provider->ButtonOf(HTCLOSE)->State, 2);
    // Pressed, the fill is a 0.6 mix instead.
    const TColor pressed = MixColor(Client, Caption, 0.6);
    // The shape is drawn one pixel right and down: row 8 is background, and row 9 starts the shape
    // at 279.
    EXPECT_EQ(Row(image(), 8, 278, 281), (std::vector<TColor>{pressed, pressed, pressed})) << "the shape moves by one";
    EXPECT_EQ(Row(image(), 9, 278, 281), (std::vector<TColor>{pressed, Caption, Caption}));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(282, 12));
    EXPECT_FALSE(window.isVisible()) << "the plain close button closes the window";
}

TEST_F(BareFormSkinning, AMaximizedWindowKeepsAPlainRestoreButton)
{
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    provider->RepaintNonClient();
    const TRect r = provider->ButtonOf(HTMAXBUTTON)->Rect;
    // The button keeps a width when maximized even though the skin has no restore picture.
    ASSERT_GT(r.Width(), 0) << "without a restore picture the button still shows";
    const int x = r.Left + 6, y = r.Top + 6;
    const TColor o = Client, X = Caption;
    // The restore shape's fourth row, 9 pixels wide from 6 in of the button's left.
    EXPECT_EQ(Row(image(), y + 3, x, x + 9), (std::vector<TColor>{X, X, X, X, X, X, X, o, X}));
}

TEST(FormButtons, TableOfShownAndEnabledButtons)
{
    // The third argument is true here and the border is bsSingle, so only close and help show.
    const TsFormButtons help = FormButtonsOf(bsSingle, biSystemMenu | biHelp, true, false, false);
    EXPECT_TRUE(help.CloseShown && help.HelpShown);
    EXPECT_FALSE(help.MaxShown || help.MinShown);
    // Every button is among the icons, but with false as the third argument none is shown.
    const TsFormButtons none = FormButtonsOf(bsSizeable, biSystemMenu | biMinimize | biMaximize, false, false, false);
    EXPECT_FALSE(none.CloseShown || none.MaxShown || none.MinShown) << "without a system menu no buttons";
    const TsFormButtons maximized = FormButtonsOf(bsSizeable, biSystemMenu | biMaximize, true, true, false);
    EXPECT_FALSE(maximized.MaxEnabled);
    EXPECT_TRUE(maximized.RestoreEnabled);
    // A maximized window can be restored but neither maximized nor moved.
    EXPECT_FALSE(maximized.MoveEnabled);
    // A tool window shows neither a maximize button nor sizing.
    const TsFormButtons tool = FormButtonsOf(bsToolWindow, biSystemMenu | biMaximize, true, false, false);
    EXPECT_FALSE(tool.MaxShown);
    EXPECT_FALSE(tool.SizeShown);
}

TEST(FormButtons, TitleIconSizes)
{
    // Worked values: 8 gives no icon, 12 gives 8, 18 gives 16 and 30 gives 32.
    EXPECT_EQ(TitleIconSizeFor(8), 0);
    EXPECT_EQ(TitleIconSizeFor(12), 8);
    EXPECT_EQ(TitleIconSizeFor(18), 16);
    EXPECT_EQ(TitleIconSizeFor(30), 32);
}

// A real X server without a window manager: the window manager takes no
// move or resize, so the provider's own path moves and sizes the window.
TEST_F(FormSkinning, OnXMovesAndSizesWithoutAWindowManager)
{
    // Runs only on the xcb platform plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    provide().GripMode = gmRightBottom;
    window.move(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The native window is frameless too, so the frame and the widget geometry coincide.
    EXPECT_TRUE(window.windowHandle()->flags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.frameGeometry(), window.geometry()) << "no frame around the skinned one";
    const QPoint start = window.pos();
    // A press on caption starts the provider's own drag; moving 30 and 20 moves the window by that
    // once the X server has done it, which QTRY_COMPARE waits for.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_TRUE(provider->OwnDragActive());
    QTest::mouseMove(&window, QPoint(130, 30));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(130, 30));
    QTRY_COMPARE(window.pos(), start + QPoint(30, 20));

    const QSize size = window.size();
    // (292, 192) is the grip, so dragging it 40 right and 30 down grows the window by that much.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(292, 192));
    QTest::mouseMove(&window, QPoint(332, 222));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(332, 222));
    QTRY_COMPARE(window.size(), size + QSize(40, 30));
}

// A point of the title bar that only moves the window.
QPoint CaptionPoint(TsSkinProvider& provider, int width)
{
    // Scans row 8 from a third of the width rightwards for the first point answering HTCAPTION;
    // returns a null point when there is none.
    for (int x = width / 3; x < width; ++x)
        if (provider.HitTestTitle(QPoint(x, 8)) == HTCAPTION)
            return QPoint(x, 8);
    return {};
}

// Drags weston's pointer from one screen point to another (weston-run.sh --seat).
bool DragPointer(QPoint from, QPoint to)
{
    // Runs the pointer helper script with the display to use and the start and end points of the
    // drag.
    QProcess pointer;
    pointer.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(VESPIRA_SOURCE_DIR "/tests/wayland/pointer.py"),
                   qEnvironmentVariable("VESPIRA_WESTON_X_DISPLAY"), QString::number(from.x()),
                   QString::number(from.y()), QString::number(to.x()), QString::number(to.y())});
    // Waits with qWait so Qt's event loop keeps running and the window takes the pointer events
    // during the drag.
    while (pointer.state() != QProcess::NotRunning)
        QTest::qWait(20); // the window takes the press while the pointer moves
    // True only when the script ended normally with exit code 0.
    return pointer.exitStatus() == QProcess::NormalExit && pointer.exitCode() == 0;
}

// On Wayland the skinned frame is the only frame, and the compositor moves
// and sizes the window when its title bar or edge is dragged (a client cannot
// place itself).
TEST(FormOnWayland, OnWaylandTheSkinnedFrameIsShownAndTheCompositorMovesAndSizesIt)
{
    if (!OnTestWeston() || qEnvironmentVariableIsEmpty("VESPIRA_WESTON_X_DISPLAY"))
        GTEST_SKIP() << "runs under the tests' weston with a pointer (ctest -L wayland)";
    // Installs the global skin broadcast before the skinned window is made.
    InstallSkinBroadcast();
    const std::string skinName = "Vespira Dark (internal)";
    ShownSkinnedWindow<QWidget> form(skinName, QSize(400, 300));
    const QImage expected = form.provider.ScreenImage();
    const QImage shot = WestonScreenshot();
    // The rectangle of the window on the screenshot; it must be exactly 400 x 300, with nothing
    // drawn around the skinned frame.
    const QRect shown = WindowsOn(shot);
    ASSERT_EQ(shown.size(), QSize(400, 300)) << "nothing around the skinned frame";
    // Four sample points on the top band, left edge, client and bottom-right must match the
    // provider's own screen image.
    for (const QPoint at : {QPoint(200, 3), QPoint(3, 150), QPoint(200, 150), QPoint(396, 296)})
        EXPECT_EQ(shot.pixel(shown.topLeft() + at), expected.pixel(at)) << at.x() << "," << at.y();

    const QPoint caption = CaptionPoint(form.provider, 400);
    ASSERT_FALSE(caption.isNull());
    const QPoint press = shown.topLeft() + caption;
    ASSERT_TRUE(DragPointer(press, press + QPoint(80, 60)));
    // The compositor performed the move, so the provider's own drag must not be running.
    EXPECT_FALSE(form.provider.OwnDragActive()) << "the compositor moved it, not the provider";
    const QRect moved = WindowsOn(WestonScreenshot());
    ASSERT_EQ(moved, shown.translated(80, 60));

    // Its bottom right corner sizes it, the compositor telling it its new size.
    const QPoint corner = moved.bottomRight() - QPoint(1, 1);
    ASSERT_TRUE(DragPointer(corner, corner + QPoint(50, 40)));
    // The compositor sends the new size asynchronously, so the test waits up to 2 seconds for 450
    // x 340.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.window.size() == QSize(450, 340); }, 2000));
    EXPECT_EQ(WindowsOn(WestonScreenshot()), QRect(moved.topLeft(), QSize(450, 340)));
}

// The window shows its image's pixels exactly, whole and when only a part is
// repainted, in both built-in skins: a window taller than one band of the
// drawing, a part whose edges fall inside bands.
TEST(FormOnScreen, ShowsItsWindowImageExactlyWholeAndInPart)
{
    InstallSkinBroadcast();
    for (const std::string skinName : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        ShownSkinnedWindow<QWidget> form(skinName, QSize(900, 700));
        QWidget& window = form.window;
        const QImage expected = form.provider.ScreenImage();
        // The whole window and a part whose edges fall inside the bands.
        for (const QRect part : {window.rect(), QRect(33, 50, 301, 130)}) {
            const QImage shot = window.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shot.size(), part.size());
            // Pixels outside the window's mask are not shown, so only pixels inside it are
            // compared.
            const QRegion shown = window.mask().isEmpty() ? QRegion(window.rect()) : window.mask();
            int wrong = 0;
            QPoint first;
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x) {
                    const QPoint at = part.topLeft() + QPoint(x, y);
                    // Counts every differing pixel and keeps the first one for the message.
                    if (shown.contains(at) && shot.pixel(x, y) != expected.pixel(at) && wrong++ == 0)
                        first = at;
                }
            EXPECT_EQ(wrong, 0) << skinName << ", part " << part.x() << "," << part.y() << " first at " << first.x()
                                << "," << first.y();
        }
    }
    // Resets the global broadcast set up at the start.
    SetSkinBroadcast({});
}

// What the window shows on screen (its backing store), in window coordinates.
QImage OnScreen(QWidget& window)
{
    // Grabs the screen at the window's native handle and converts to RGB32 so the pixels compare
    // with the grabbed widgets.
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of widget (inside its window region) where the screen differs
// from what it paints now.
int StalePixels(const QImage& screen, QWidget& window, QWidget& widget)
{
    // What the widget paints now, in its own coordinates.
    const QImage fresh = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Where the widget's origin lies in the window, to find the same pixels in the screen grab.
    const QPoint at = widget.mapTo(&window, QPoint());
    // Pixels outside a widget's mask are not shown, so only the masked-in pixels count.
    const QRegion shown = widget.mask().isEmpty() ? QRegion(widget.rect()) : widget.mask();
    int stale = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            stale += shown.contains(QPoint(x, y)) && screen.pixel(at + QPoint(x, y)) != fresh.pixel(x, y);
    return stale;
}

// A form with a status bar and a panel holding a button, shown and painted.
struct ShownFormWithChildren
{
    // The inner panel and the button are children of the outer panel; the status bar has two
    // panels, 200 and 50 wide.
    ShownFormWithChildren()
        : form("Vespira Light (internal)", QSize(600, 400)), status(new TsStatusBar(&form.window)),
          panel(new TsPanel(&form.window)), button(new TsButton(panel)), inner(new TsPanel(panel))
    {
        inner->SkinData.SetSkinSection("PANEL");
        inner->SetCaption("Inner");
        inner->setGeometry(20, 80, 200, 60);
        panel->SkinData.SetSkinSection("PANEL");
        button->setText("Button");
        button->setGeometry(20, 20, 100, 30);
        status->Panels = {{QStringLiteral("First text"), 200}, {QString(), 50}};
        form.window.setCentralWidget(panel);
        form.window.setStatusBar(status);
        // Gives the event loop time to show and paint the form before a test compares it.
        QTest::qWait(50);
    }

    ShownSkinnedWindow<QMainWindow> form;
    TsStatusBar* status;
    TsPanel* panel;
    TsButton* button;
    TsPanel* inner;
};

// A large client of a repeating texture is kept in pieces: the window shows
// what its whole image shows, frame, client and the backgrounds its children
// read from it, whole and in a part whose edges fall inside the pieces, in
// both built-in skins (their clients are a 64-pixel texture).
TEST(FormOnScreen, AWindowKeptInPiecesShowsWhatItsWholeImageShows)
{
    InstallSkinBroadcast();
    for (const std::string skinName : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        SCOPED_TRACE(skinName);
        ShownFormWithChildren shown;
        LoadBuiltInSkin(shown.form.manager, skinName);
        QMainWindow& window = shown.form.window;
        window.menuBar()->addMenu(QStringLiteral("File"));
        window.resize(640, 420);
        QTest::qWait(50);
        // At 640 x 420 with a menu bar, the composer keeps the client in pieces.
        ASSERT_TRUE(shown.form.provider.Composer().InPieces());
        const QRect part(33, 50, 301, 130);
        const QImage inPieces = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage partInPieces = window.grab(part).toImage().convertToFormat(QImage::Format_RGB32);
        // The bytes of the cached image, the top rows only while in pieces, and the cache's own
        // bytes in use at that moment.
        const std::size_t topRows = PictureBytes(*shown.form.provider.SkinData.CacheBitmap);
        const std::size_t bytesInPieces = CacheBytesInUse().Own;

        // Asking for WindowImage composes the whole image, so the composer leaves pieces.
        const std::size_t whole = PictureBytes(shown.form.provider.WindowImage()); // whole until the next composition
        ASSERT_FALSE(shown.form.provider.Composer().InPieces());
        // The cache grows by less than the whole image minus its top rows, because the pieces were
        // already counted.
        EXPECT_LT(CacheBytesInUse().Own - bytesInPieces, whole - topRows) << "the pieces are counted with the window";
        // Clears the shared paint cache and marks every child's background dirty, so the grabs
        // below paint everything from the whole image.
        TPaintCache::Shared().Clear();
        for (QWidget* child : window.findChildren<QWidget*>())
            SendSkinCommand(child, SkinCmdBackgroundDirty, 0);
        // Painted from the whole image, the window must equal its grabs in pieces, whole and in
        // part.
        EXPECT_EQ(window.grab().toImage().convertToFormat(QImage::Format_RGB32), inPieces);
        EXPECT_EQ(window.grab(part).toImage().convertToFormat(QImage::Format_RGB32), partInPieces);
    }
    SetSkinBroadcast({});
}

// A window painted in pieces (the frame beside and below its middle, one
// repeat of the middle) holds, below its title and menu band, the pixels of
// one painting of the whole frame layer, in every skin that cuts it.
TEST(FormOnScreen, AWindowPaintedInPiecesEqualsOnePaintingOfTheWhole)
{
    InstallSkinBroadcast();
    const struct
    {
        const char* skin;
        bool builtIn;
    } skins[] = {{"Vespira Light (internal)", true}, {"Vespira Dark (internal)", true},
                 {"Slate", false}, {"Sunrise", false}}; // the last two tile their frame picture's centre over the client
    for (const auto& c : skins) {
        SCOPED_TRACE(c.skin);
        // Slate and Sunrise are loaded from the skin directory; the built-in skins are set up by
        // the fixture.
        ShownFormWithChildren shown;
        if (!c.builtIn) {
            shown.form.manager.SetSkinDirectory(VESPIRA_SOURCE_DIR "/data/Skins/");
            shown.form.manager.SetSkinName(c.skin);
        }
        QMainWindow& window = shown.form.window;
        window.menuBar()->addMenu(QStringLiteral("File"));
        window.resize(643, 421); // no side on a whole step of a repeat
        QTest::qWait(50);
        // The check must run and return a value, and that value must be empty.
        EXPECT_TRUE(InPiecesUnlikeOnePaintingOfTheWhole(shown.form.provider).has_value());
        EXPECT_EQ(InPiecesUnlikeOnePaintingOfTheWhole(shown.form.provider).value_or(""), "");
    }
    SetSkinBroadcast({});
}

// Qt paints a skinned control that asked for a repaint before its parent
// when it is opaque, and the parent's repaint leaves it out. A control that
// waited for its parent's background then is painted again once the parent
// has painted, and shows its new look.
TEST(FormOnScreen, AChildRepaintedWhileItsParentsBackgroundIsOutOfDateShowsItsNewLook)
{
    InstallSkinBroadcast();
    ShownFormWithChildren shown;
    const struct
    {
        const char* what;
        QWidget* parent;
        QWidget* child;
        // Each case changes the child's look after its parent's background has been marked dirty.
        std::function<void()> change;
    } cases[] = {
        {"status bar on the form", &shown.form.window, shown.status,
         [&] {
             shown.status->Panels[0].Text = QStringLiteral("Second text");
             shown.status->PanelsChanged();
         }},
        {"panel on the panel", shown.panel, shown.inner, [&] { shown.inner->SetCaption("Other"); }},
    };
    for (const auto& c : cases) {
        // The parent's background is out of date before the child changes, so the child must wait
        // for it and be painted again afterwards.
        SendSkinCommand(c.parent, SkinCmdBackgroundDirty, 0);
        c.change();
        c.parent->update();
        QTest::qWait(50);
        // No pixel of the child on screen may differ from what it paints now.
        EXPECT_EQ(StalePixels(OnScreen(shown.form.window), shown.form.window, *c.child), 0) << c.what;
    }
    SetSkinBroadcast({});
    // Resets both global hooks so later tests start without them.
    TsSkinManager::SetFormLockHook({});
}

// A live skin change as the preview program makes it (the status bar's text
// changed and the form repainted at once) reaches every child on screen.
TEST(FormOnScreen, ShowsEveryChildInTheNewSkinAfterASkinChange)
{
    InstallSkinBroadcast();
    ShownFormWithChildren shown;
    QMainWindow& window = shown.form.window;
    // Before the change the status bar on screen matches what it paints.
    ASSERT_EQ(StalePixels(OnScreen(window), window, *shown.status), 0);

    // Skin change animation off, so the new skin is drawn at the first paint.
    shown.form.manager.AnimEffects.SkinChanging.Active = false; // the change shows at once
    shown.form.manager.SetSkinName("Vespira Dark (internal)");
    shown.status->Panels[0].Text = QStringLiteral("Vespira Dark (internal)");
    shown.status->PanelsChanged();
    // repaint paints at once, after the skin name and the status bar's text have both changed.
    window.repaint();
    QTest::qWait(50);

    const QImage screen = OnScreen(window);
    // The status bar, the panel and the button must each show their new look on screen.
    for (QWidget* child : std::initializer_list<QWidget*>{shown.status, shown.panel, shown.button})
        EXPECT_EQ(StalePixels(screen, window, *child), 0) << child->metaObject()->className();
    SetSkinBroadcast({});
    // Resets both global hooks so later tests start without them.
    TsSkinManager::SetFormLockHook({});
}

} // namespace
