/*
 * Tests the skinned push button: the section and state it paints, its caption and focus-dot
 * rectangles, its disabled looks, its window mask and the parent repaint when it shrinks, its
 * fades and short pressed flash, and its fallback when skin data is broken or removed. The Button
 * fixture puts one 20 x 12 TsButton at (4, 4) on the family form with fades switched off. Shown
 * rebuilds the cache and returns it, so each pixel check sees the current state.
 * ButtonUnderTheMouse drives the same button through the window's event path instead of sending
 * events straight to the widget.
 */
#include "FamilyFixtures.h"

#include "controls/core/SkinCommands.h"
#include "controls/widgets/sButton.h"

#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Collects every pixel row by row from the top, so two bitmaps can be compared whole.
std::vector<TColor> Pixels(const TBitmap& bitmap)
{
    std::vector<TColor> all;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (const TColor c : Row(bitmap, y))
            all.push_back(c);
    return all;
}

class Button : public FamilySkin
{
protected:
    Button()
    {
        push = new TsButton(&form);
        push->setGeometry(4, 4, 20, 12);
        // A running fade changes the cache between checks, so fades stay off here; tests that want
        // them set Events themselves.
        skin.AnimEffects.Buttons.Events = 0; // no fades unless a test asks for them
    }

    // What the push shows: its cache, rebuilt if out of date.
    const TBitmap& Shown()
    {
        push->RebuildCache();
        return *push->SkinData.CacheBitmap;
    }

    TsButton* push = nullptr;
};

TEST_F(Button, TakesItsSectionAndPaintsTheBorderOfItsState)
{
    EXPECT_EQ(push->SkinData.SkinSection(), "BUTTON");
    EXPECT_TRUE(push->Skinned());
    // (5, 0) lies in the top border band, which takes the state-0 border colour.
    EXPECT_EQ(Pixel(Shown(), 5, 0), StateColor[0]);
    EXPECT_EQ(Pixel(Shown(), 10, 6), RGBColor(40, 40, 40)) << "section colour in the middle";
    EXPECT_EQ(Pixel(Shown(), 0, 0), RGBColor(40, 40, 40)) << "transparent corner pixel keeps the background";
}

TEST_F(Button, StateIndexRules)
{
    EXPECT_EQ(push->StateIndex(), 0);
    // State indices: 0 normal, 1 hot under the pointer, 2 pressed.
    Enter(*push);
    EXPECT_EQ(push->StateIndex(), 1);
    QTest::mousePress(push, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(push->StateIndex(), 2);
    EXPECT_EQ(Pixel(Shown(), 5, 0), StateColor[2]);
    // Dragged off while held: not pressed any more.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(push, &move);
    Leave(*push);
    EXPECT_EQ(push->StateIndex(), 0);
    // Releasing off the button does not bring back the pressed state.
    QTest::mouseRelease(push, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(push->StateIndex(), 0);

    // The space bar pushes it without the mouse over it.
    push->setFocus();
    QTest::keyPress(push, Qt::Key_Space);
    EXPECT_EQ(push->StateIndex(), 2);
    QTest::keyRelease(push, Qt::Key_Space);
    push->clearFocus();

    push->SetDown(true);
    EXPECT_EQ(push->StateIndex(), 2);
    push->SetDown(false);
    // A default button shows hot (1) when it is neither pressed nor under the pointer.
    push->setDefault(true);
    EXPECT_EQ(push->StateIndex(), 1) << "the default button is hot with the mouse elsewhere";
}

TEST_F(Button, CaptionRectangle)
{
    push->setText("Go");
    push->resize(60, 30);
    // Measures the text as the button does: wrapped in the width less 2, so 60 - 2 = 58.
    const QSize text = QFontMetrics(push->font())
                           .boundingRect(QRect(0, 0, 58, 100000), Qt::TextWordWrap | Qt::AlignHCenter, "Go")
                           .size();
    const int dx = (60 - text.width()) / 2, dy = (30 - text.height()) / 2;
    // State 0 is the centred text box widened by 1 on the left and 2 on the right, and state 2
    // shifts it one right and one down. For a text measured at 12 x 15, dx = 24 and dy = 7, giving
    // {23, 7, 38, 23} and {24, 8, 39, 24}.
    EXPECT_EQ(push->CaptionRect(0), (TRect{dx - 1, dy, 60 - dx + 2, 30 - dy}));
    EXPECT_EQ(push->CaptionRect(2), (TRect{dx, dy + 1, 60 - dx + 3, 30 - dy + 1}));

    // A long caption wraps within the width less 2.
    push->setText("one two three four five six");
    EXPECT_GT(push->CaptionRect(0).Height(), text.height());
    push->SetWordWrap(false);
    // Without word wrap the caption is a single line of the font's height.
    EXPECT_EQ(push->CaptionRect(0).Height(), QFontMetrics(push->font()).height());
}

TEST_F(Button, FocusDotsAroundTheCaption)
{
    // The window is made active first, since a widget in an inactive window does not report focus.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    push->setText("Go");
    push->resize(60, 30);
    push->setFocus();
    ASSERT_TRUE(push->hasFocus());
    // The dots follow the current state's caption rectangle grown by FocusMargin. By the
    // DotPattern rule, a black dot at (Left, Top + 3) has its white partner at (Left - 1, Top +
    // 2).
    const TRect r = InflatedRect(push->CaptionRect(push->StateIndex()), push->FocusMargin);
    const TBitmap& shown = Shown();
    EXPECT_EQ(Pixel(shown, r.Left, r.Top), clBlack);
    EXPECT_EQ(Pixel(shown, r.Left + 3, r.Bottom), clBlack);
    EXPECT_EQ(Pixel(shown, r.Left - 1, r.Top + 2), clWhite);
    push->ShowFocus = false;
    EXPECT_NE(Pixel(Shown(), r.Left, r.Top), clBlack);
}

TEST(FocusDots, DotPattern)
{
    // A grey ground, so neither black nor white can come from it.
    TBitmap bitmap = Solid(9, 8, Gray(128));
    // Dots fall on the Right and Bottom coordinates themselves: x = 2, 5, 8 along the top and
    // bottom rows, and y = 2, 5, 7 down the left and right columns.
    PaintFocusDots(bitmap, TRect{2, 2, 8, 7});
    // Black every third pixel on the edges (width 6: i = 0..2, height 5: j = 0..1), white up and left of each.
    EXPECT_EQ(Picture(bitmap, clBlack), (std::vector<std::string>{
                                            ".........",
                                            ".........",
                                            "..#..#..#",
                                            ".........",
                                            ".........",
                                            "..#.....#",
                                            ".........",
                                            "..#..#..#",
                                        }));
    // Each black dot at (x, y) gets a white one at (x - 1, y - 1): (2, 2) gives (1, 1), and (8, 7)
    // gives (7, 6).
    EXPECT_EQ(Picture(bitmap, clWhite), (std::vector<std::string>{
                                            ".........",
                                            ".#..#..#.",
                                            ".........",
                                            ".........",
                                            ".#.....#.",
                                            ".........",
                                            ".#..#..#.",
                                            ".........",
                                        }));
}

TEST_F(Button, DisabledLooks)
{
    // Takes a copy, because Shown returns the cache that the next rebuild overwrites.
    const TBitmap enabledNormal = Shown();
    push->setEnabled(false);
    push->DisabledKind = 0;
    EXPECT_EQ(Pixels(Shown()), Pixels(enabledNormal)) << "DisabledKind [] paints exactly as state 0";

    push->DisabledKind = dkBlended;
    const TBitmap& blended = Shown();
    // The form offers a colour: half-way towards it.
    const TColor edge = StateColor[0];
    // dkBlended mixes the state-0 border colour half-way towards the form's colour.
    EXPECT_EQ(Pixel(blended, 5, 0), MixColor(edge, FormColor, 0.5));

    push->DisabledKind = dkGrayed;
    const TBitmap& grey = Shown();
    // dkGrayed turns the (200, 0, 0) border into 200 / 3 = 66 on every channel.
    EXPECT_EQ(Pixel(grey, 5, 0), Gray(200 / 3));
}

TEST_F(Button, DisabledBlendOverAParentBitmap)
{
    // A parent with its own cache (section FORM), so the disabled blend reads the parent's bitmap
    // rather than a flat colour.
    TsTestControl textured(nullptr, KindCode(TControlKind::None), "FORM");
    textured.resize(40, 30);
    textured.RebuildCache();
    push->setParent(&textured);
    push->setGeometry(2, 2, 6, 4);
    const TBitmap enabled = Shown();
    push->setEnabled(false);
    const TBitmap& disabled = Shown();
    const TBitmap& parent = *textured.SkinData.CacheBitmap;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // Expected value: parent - 0.4 * (parent - enabled), rounded, read at the push's
            // offset (2, 2). For example, parent 100 and enabled 200 give 140.
            const TColor p = Pixel(parent, x + 2, y + 2), c = Pixel(enabled, x, y);
            auto mix = [](int s, int d) { return std::uint8_t(std::lround(s - 0.4 * (s - d))); };
            EXPECT_EQ(Pixel(disabled, x, y), RGBColor(mix(GetRValue(p), GetRValue(c)), mix(GetGValue(p), GetGValue(c)),
                                                      mix(GetBValue(p), GetBValue(c))))
                << x << "," << y;
        }
    // A Qt child is deleted with its parent, so left under the local textured control the push
    // would be destroyed at scope end and the fixture's pointer would dangle.
    push->setParent(&form);
}

// A parent that records where it was asked to repaint.
class RecordingForm : public QWidget
{
public:
    QRegion Repainted;

protected:
    // Unites every region painted, so several paints can be checked together.
    void paintEvent(QPaintEvent* event) override { Repainted += event->region(); }
};

TEST_F(Button, WindowRegionWithoutTransparentCornersAndParentRepaintedWhenShrinking)
{
    RecordingForm parent;
    parent.resize(80, 60);
    auto* own = new TsButton(&parent);
    own->setGeometry(10, 10, 30, 20);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    own->repaint();
    // The whole 30 x 20 rectangle minus the transparent top-left corner pixel.
    QRegion expected(0, 0, 30, 20);
    expected -= QRegion(0, 0, 1, 1);
    EXPECT_EQ(own->mask(), expected);

    parent.Repainted = QRegion();
    // Shrinking from 30 x 20 to 20 x 15 at (10, 10) uncovers x 30..40 and y 25..30 of the parent,
    // which must be repainted. (35, 15) and (15, 28) lie in those strips.
    own->resize(20, 15);
    own->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(parent.Repainted.contains(QPoint(35, 15))) << "the old right strip";
    EXPECT_TRUE(parent.Repainted.contains(QPoint(15, 28))) << "the old bottom strip";

    // Without the skin the push is a plain push push again.
    SendSkinCommand(own, SkinCmdRemoveSkin, SkinCommandPayload::From(&skin));
    // Removing the skin drops the window mask as well.
    EXPECT_TRUE(own->mask().isEmpty());
    EXPECT_FALSE(own->Skinned());
}

TEST_F(Button, QuickClickShowsThePressedLookForTheFlash)
{
    // Fades only on press and release.
    skin.AnimEffects.Buttons.Events = beMouseDown | beMouseUp;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Enter(*push);
    push->repaint();
    QTest::mousePress(push, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(push->FadeTimer && push->FadeTimer->isActive()) << "pressing fades with half the steps";
    EXPECT_EQ(push->FadeTimer->Steps, 10);
    QTest::mouseRelease(push, Qt::LeftButton, {}, QPoint(5, 5));
    // Releasing during the press fade stops the fade and keeps state 2 for PressedFlashMs, so even
    // a quick click shows the pressed look.
    EXPECT_FALSE(push->FadeTimer) << "the running fade was stopped";
    EXPECT_TRUE(push->PressedFlashTimer().isActive());
    EXPECT_EQ(push->PressedFlashTimer().interval(), PressedFlashMs);
    EXPECT_EQ(push->StateIndex(), 2);
    EXPECT_EQ(Pixel(*push->SkinData.CacheBitmap, 5, 0), StateColor[2]);

    // Calling the handler directly returns the button to hot and starts a fade whose start image
    // is the pressed look, while the cache already holds the hot look.
    push->FinishPressedFlash(); // the timer's tick
    EXPECT_EQ(push->StateIndex(), 1);
    ASSERT_TRUE(push->FadeTimer) << "then the fade back";
    EXPECT_EQ(Pixel(push->FadeTimer->StartImage, 5, 0), StateColor[2]);
    EXPECT_EQ(Pixel(*push->SkinData.CacheBitmap, 5, 0), StateColor[1]);
}

TEST_F(Button, AnimatEventsWithTheManagersEvents)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct Case
    {
        TovAnimatEvents own;
        std::uint8_t manager;
        bool fadesIn, fadesOut;
    };
    const Case cases[] = {
        {aeMouseEnter, 0, true, false},
        {aeGlobalDef, 0, false, false},
        {aeGlobalDef, beMouseLeave, false, true},
        {aeGlobalDef | aeMouseEnter, beMouseLeave, true, true},
    };
    // own is the button's AnimatEvents and manager is the skin's button events. aeGlobalDef brings
    // in the manager's events and any other own bits add to them, so the last row fades both ways.
    for (const Case& c : cases) {
        push->AnimatEvents = c.own;
        skin.AnimEffects.Buttons.Events = c.manager;
        // Each fade starts from what was last shown, so the button is painted before the pointer
        // moves.
        push->repaint();
        Enter(*push);
        EXPECT_EQ(bool(push->FadeTimer), c.fadesIn) << int(c.own) << " " << int(c.manager);
        // StopFade clears FadeTimer, so each check starts with no fade running.
        StopFade(push->FadeTimer);
        push->repaint();
        Leave(*push);
        EXPECT_EQ(bool(push->FadeTimer), c.fadesOut) << int(c.own) << " " << int(c.manager);
        StopFade(push->FadeTimer);
    }
}

TEST_F(Button, PaintsItsCacheAndLeavesPaintingToQtWithoutASkin)
{
    push->resize(20, 12);
    const QImage shown = push->grab().toImage();
    // grab() paints from the cache: the (200, 0, 0) border at (5, 0) and 40 grey inside.
    EXPECT_EQ(shown.pixelColor(5, 0), QColor(200, 0, 0));
    EXPECT_EQ(shown.pixelColor(10, 6), QColor(40, 40, 40));

    SendSkinCommand(push, SkinCmdRemoveSkin, SkinCommandPayload::From(&skin));
    *push->SkinData.CacheBitmap = TBitmap();
    // With the skin removed and the cache emptied, Qt paints a plain button and nothing refills
    // the cache.
    const QImage plain = push->grab().toImage();
    EXPECT_NE(plain.pixelColor(5, 0), QColor(200, 0, 0));
    EXPECT_TRUE(push->SkinData.CacheBitmap->Empty()) << "no cache without a skin";
}

TEST_F(Button, BadInputPaintsTheFallback)
{
    struct Case
    {
        const char* what;
        std::function<void()> damage;
        QSize size;
    };
    const Case cases[] = {
        {"no such section", [&] { push->SkinData.SetSkinSection("NOSUCH"); }, QSize(20, 12)},
        {"no border picture", [&] { section(button).BorderIndex = -1; }, QSize(20, 12)},
        {"state count 0", [&] { skin.MaskArray[std::size_t(buttonBorder)].ImageCount = 0; }, QSize(20, 12)},
        {"bands wider than the control",
         [&] {
             TsMaskData& m = skin.MaskArray[std::size_t(buttonBorder)];
             m.WL = m.WR = m.WT = m.WB = 30;
         },
         QSize(20, 12)},
        {"0 x 0", [] {}, QSize(0, 0)},
        {"1 x 1", [] {}, QSize(1, 1)},
    };
    form.show();
    // The damage is not undone between cases, so each case runs on top of the earlier ones. The
    // check wants a cache as wide as the button while the data still counts as skinned, and an
    // empty one once it does not.
    for (const Case& c : cases) {
        c.damage();
        push->SkinData.UpdateIndexes();
        push->setText("Caption");
        push->resize(c.size);
        // Both repaint and grab paint with the damaged data at each size, including 0 x 0 and 1 x
        // 1.
        push->repaint();
        (void)push->grab();
        EXPECT_EQ(push->SkinData.CacheBitmap->Width(), push->SkinData.IsSkinned() ? c.size.width() : 0) << c.what;
    }
}

// Mouse events given to the window as the platform gives them, so that Qt's
// own grab, focus and enter/leave handling runs: no Leave reaches a control
// while a button is held, and a click gives focus before the press handler
// runs.
class ButtonUnderTheMouse : public Button
{
protected:
    ButtonUnderTheMouse()
    {
        // Counts OnMouseEnter and OnMouseLeave calls; both counters go back to zero at the end of
        // the constructor.
        push->OnMouseEnter = [this] { ++enters; };
        push->OnMouseLeave = [this] { ++leaves; };
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        push->clearFocus();
        // Over the push and off it again: Qt's account of the pointer starts
        // from a place it knows.
        Move(onPush);
        Move(outside);
        EXPECT_FALSE(push->underMouse());
        enters = leaves = 0;
    }
    // Events go to the window handle in form coordinates, so Qt decides which widget is under the
    // point.
    void Move(QPoint at) { QTest::mouseMove(form.windowHandle(), at); }
    void Press(QPoint at) { QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, at); }
    void Release(QPoint at) { QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, at); }
    // Reads the cache without rebuilding it, so it shows what the last paint left.
    TColor ShownBorder() { return Pixel(*push->SkinData.CacheBitmap, 5, 0); }

    // Places in the form: on the push, and away from it.
    const QPoint onPush{9, 9}, alsoOnPush{10, 10}, outside{50, 30};
    int enters = 0, leaves = 0;
};

TEST_F(ButtonUnderTheMouse, DraggedOffWhileHeldItLosesItsHotLookUntilThePointerComesBack)
{
    push->setFocusPolicy(Qt::NoFocus); // hot only under the pointer
    Move(onPush);
    ASSERT_EQ(enters, 1);
    EXPECT_EQ(push->StateIndex(), 1);
    Press(onPush);
    EXPECT_EQ(push->StateIndex(), 2);

    Move(outside);
    EXPECT_EQ(leaves, 1) << "the pointer left while the button was held";
    EXPECT_EQ(push->StateIndex(), 0);
    push->repaint();
    EXPECT_EQ(ShownBorder(), StateColor[0]);

    Move(alsoOnPush);
    EXPECT_EQ(enters, 2);
    // Coming back while the button is still held restores the pressed state.
    EXPECT_EQ(push->StateIndex(), 2);
    Move(outside);
    Release(outside);
    EXPECT_EQ(leaves, 2) << "Qt's leave after the release is not a second one";
    EXPECT_EQ(push->StateIndex(), 0);
    Move(onPush);
    EXPECT_EQ(enters, 3);
    EXPECT_EQ(push->StateIndex(), 1);
}

// The focus a click gives marks the cache for a rebuild before the press
// arrives; what shows is still the look before the click, so the press fades
// from it, with half the steps.
TEST_F(ButtonUnderTheMouse, AClickThatGivesFocusStillFadesThePress)
{
    skin.AnimEffects.Buttons.Events = beMouseDown;
    Move(onPush);
    push->repaint();
    ASSERT_FALSE(push->hasFocus());
    ASSERT_EQ(ShownBorder(), StateColor[1]);

    Press(onPush);
    ASSERT_TRUE(push->hasFocus());
    ASSERT_TRUE(push->FadeTimer && push->FadeTimer->isActive()) << "the press fades";
    EXPECT_EQ(push->FadeTimer->Steps, 10);
    EXPECT_EQ(Pixel(push->FadeTimer->StartImage, 5, 0), StateColor[1]) << "from what was shown";
    EXPECT_EQ(ShownBorder(), StateColor[2]) << "to the pressed look";
    // Runs the fade by hand until it clears FadeTimer.
    while (push->FadeTimer && push->FadeTimer->isActive())
        push->FadeTimer->Tick();
    EXPECT_FALSE(push->FadeTimer);
    EXPECT_EQ(ShownBorder(), StateColor[2]);
    Release(onPush);
}

} // namespace
