/*
 * Tests the skinned scroll bar support at two levels: the pure geometry helpers (thumb size and
 * start, hit testing, drag mapping, rounding), and then the adapters driving real Qt widgets on a
 * skinned form. The widget tests read composed bitmaps and screenshots, send synthetic mouse,
 * wheel and leave events, and check values, pressed and hot state, and repeat timers. Hot, pressed
 * and dragging state live in the shared ScrollInteraction() record rather than in each bar, so the
 * fixture resets it before every test. Later tests cover adopting a plain QScrollBar, handing
 * looks and bars back on release, and extreme ranges.
 */
#include "AdapterFixtures.h"

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/adapters/ovEditWnd.h"
#include "controls/adapters/ovScrollBarWnd.h"
#include "controls/adapters/ovScrollBar.h"
#include "controls/adapters/ovScrollWnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The system's bar: 17 pixels thick, arrows 17 long.
constexpr int Arrow = 17;

// Bar length 200 minus two 17-pixel arrows leaves a 166-pixel track. For {0,99,10,0} the length is
// 10*166/100 = 16.6, rounded to 17. The last position is 99-10+1 = 90, so the start runs from 17
// up to 17+(166-17) = 166, and the thumb's end meets the second arrow at 183. The middle case
// gives 149*45/90 = 74.5, rounded to 75. A page larger than the range is not clamped (50*166/10 =
// 830). A near-zero length is raised to MinThumbLength, while a page of 0 or a range of 0 falls
// back to the arrow's length.
TEST(ScrollGeometry, ThumbLengthAndStart)
{
    struct Case
    {
        const char* name;
        TovScrollInfo info;
        int barLength;
        TovThumb expected;
    };
    const Case cases[] = {
        {"first position", {0, 99, 10, 0}, 200, {17, 17}},
        {"last position ends at the second arrow", {0, 99, 10, 90}, 200, {17, 166}},
        {"middle, rounded", {0, 99, 10, 45}, 200, {17, 17 + 75}},
        {"page 0: as long as an arrow", {0, 99, 0, 0}, 200, {Arrow, 17}},
        {"page above the range fills more than the track", {0, 9, 50, 0}, 200, {830, 17}},
        {"tiny page: the smallest thumb", {0, 9999, 1, 0}, 200, {MinThumbLength, 17}},
        {"range 0", {0, 0, 0, 0}, 200, {Arrow, 17}},
        {"minimum above 0", {50, 149, 10, 95}, 200, {17, 17 + 75}},
        {"range 2^31-1 at its end", {0, std::int64_t(INT_MAX) + 9, 10, INT_MAX}, 200, {MinThumbLength, 17 + 156}},
    };
    for (const Case& c : cases) {
        const TovThumb thumb = ThumbMetrics(c.info, 0, c.barLength, MinThumbLength);
        EXPECT_EQ(thumb.Length, c.expected.Length) << c.name;
        EXPECT_EQ(thumb.Start, c.expected.Start) << c.name;
    }
}

// With top the thumb covers pixels 17 to 33, so 34 already pages down. The across coordinate is
// valid only from 0 to 16 on a 17-thick bar. A bar of 20 has no room for two full arrows, so it
// splits at 10 into two arrow halves and has no track.
TEST(ScrollGeometry, HitTestOfEachPart)
{
    const TovScrollInfo top{0, 99, 10, 0}, bottom{0, 99, 10, 90}, whole{0, 99, 100, 0};
    struct Case
    {
        const char* name;
        TovScrollInfo info;
        int length, along, across, expected;
    };
    const Case cases[] = {
        {"first arrow", top, 200, 0, 8, sbLineUp},
        {"first arrow's last pixel", top, 200, 16, 8, sbLineUp},
        {"second arrow", top, 200, 183, 8, sbLineDown},
        {"thumb", top, 200, 20, 8, sbThumbTrack},
        {"after the thumb", top, 200, 34, 8, sbPageDown},
        {"before the thumb", bottom, 200, 100, 8, sbPageUp},
        {"across outside", top, 200, 100, 17, sbNone},
        {"across negative", top, 200, 100, -1, sbNone},
        {"page as large as the range: the track is not hit", whole, 200, 100, 8, sbNone},
        {"short bar: first half", top, 20, 9, 8, sbLineUp},
        {"short bar: second half", top, 20, 10, 8, sbLineDown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestBar(c.info, c.length, 17, c.along, c.across, MinThumbLength), c.expected) << c.name;
}

// The thumb start is dragged over the pixels from Arrow to trackEnd = 166, a span of 149, which
// maps onto positions 0 to 91. The midpoint 17+74 gives 74*91/149 = 45.2, so 45. With no range the
// raw pixel offset from the first arrow is returned. When the thumb fills the track the result is
// pinned to 0.
TEST(ScrollGeometry, DraggedPositions)
{
    // Range 100 with page 10: the last position is 91.
    const TovScrollInfo info{0, 100, 10, 0};
    const int bar = 200, thumb = 17, trackEnd = bar - Arrow - thumb;
    EXPECT_EQ(DragPosition(info, bar, thumb, Arrow), 0);
    EXPECT_EQ(DragPosition(info, bar, thumb, trackEnd), 91);
    EXPECT_EQ(DragPosition(info, bar, thumb, Arrow + (trackEnd - Arrow) / 2), 45);
    EXPECT_EQ(DragPosition(TovScrollInfo{0, 0, 0, 0}, bar, thumb, Arrow + 5), 5) << "no range: the pixel offset";
    EXPECT_EQ(DragPosition(TovScrollInfo{0, 9, 200, 0}, bar, 166, Arrow), 0) << "the thumb fills the track";
}

// Results round halves away from zero on both signs: 16.6 gives 17, -16.6 gives -17, and 0.5 gives
// 1. A zero divisor yields -1. INT_MAX squared fits in 64 bits before the division, so the last
// case comes back exact.
TEST(ScrollGeometry, MulDivRoundsLikeTheSystem)
{
    EXPECT_EQ(MulDiv64(10, 166, 100), 17);
    EXPECT_EQ(MulDiv64(-10, 166, 100), -17);
    EXPECT_EQ(MulDiv64(1, 1, 2), 1);
    EXPECT_EQ(MulDiv64(5, 5, 0), -1);
    EXPECT_EQ(MulDiv64(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
}

// A memo of many lines on the skinned form, adapted as an edit.
class SkinnedBars : public AdapterSkin
{
protected:
    SkinnedBars()
    {
        // Two hundred long lines with wrapping off give the memo both a vertical and a horizontal
        // range.
        memo = new QPlainTextEdit(&formWindow);
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("line %1 with some words to make it wide enough to scroll sideways too\n").arg(i);
        memo->setPlainText(text);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setGeometry(10, 10, 200, 120);
        // The adapter is created before the form is shown, so the bar fetched afterwards is the
        // adapter's replacement, not Qt's own.
        adapter = TovMainWnd::Create<TovEditWnd>(memo, false, "EDIT", &skin, nullptr);
        ShowForm();
        bar = ScrollBarOf(memo, 1);
        // The interaction record is shared by all bars, so clearing it keeps hot or pressed state
        // left by an earlier test from leaking in.
        ScrollInteraction() = TovScrollInteraction{};
    }

    // A release reports no held buttons. A move reports no changing button but keeps the held one,
    // so a press followed by moves acts as a drag.
    void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    // x = 8 is the middle of the 17-pixel thickness, which keeps every point inside the bar across
    // its width.
    QPoint AlongBar(int along) const { return QPoint(8, along); }

    QPointer<QPlainTextEdit> memo;
    TovAdapterPtr<TovEditWnd> adapter;
    QPointer<TovScrollBar> bar;
};

TEST_F(SkinnedBars, SkinnedBarsReplaceTheStandardOnesAndKeepTheirState)
{
    ASSERT_TRUE(bar);
    // Kind 1 is the vertical bar and kind 0 the horizontal one. No third kind exists, so kind 2
    // gives null.
    EXPECT_EQ(memo->verticalScrollBar(), bar.data());
    ASSERT_TRUE(ScrollBarOf(memo, 0));
    EXPECT_EQ(ScrollBarOf(memo, 2), nullptr);
    EXPECT_TRUE(bar->IsSkinned());
    EXPECT_EQ(bar->sizeHint().width(), 17);
    EXPECT_EQ(bar->width(), 17);
    EXPECT_GT(bar->maximum(), 100);
    bar->setValue(40);
    EXPECT_EQ(memo->cursorForPosition(QPoint(2, 2)).blockNumber(), 40) << "the area scrolls with its bar";
}

TEST_F(SkinnedBars, ComposedPartsComeFromTheirSections)
{
    bar->setValue(0);
    const TBitmap image = bar->ComposeBar();
    const int L = bar->height();
    const TovThumb thumb = ThumbMetrics(ScrollInfoOf(*bar), 0, L, MinThumbLength);
    EXPECT_EQ(Pixel(image, 8, 5), RGBColor(100, 0, 0)) << "first arrow";
    EXPECT_EQ(Pixel(image, 8, L - 5), RGBColor(0, 100, 0)) << "second arrow";
    EXPECT_EQ(Pixel(image, 8, thumb.Start + 2), RGBColor(0, 0, 100)) << "thumb";
    EXPECT_EQ(Pixel(image, 8, L - Arrow - 2), RGBColor(40, 50, 60)) << "track after the thumb";
    bar->setValue(bar->maximum());
    const TovThumb end = ThumbMetrics(ScrollInfoOf(*bar), 0, L, MinThumbLength);
    // At the maximum value the thumb ends exactly where the second arrow starts, which leaves the
    // track before it visible at Arrow+2.
    EXPECT_EQ(end.Start + end.Length, L - Arrow);
    EXPECT_EQ(Pixel(bar->ComposeBar(), 8, Arrow + 2), RGBColor(10, 20, 30)) << "track before the thumb";
}

// A stand-alone bar beside the memo, in the same state as the memo's own
// skinned bar, adopted with the form's plain widgets.
class StandAloneBar : public SkinnedBars
{
protected:
    // The plain bar copies the memo bar's geometry, range and page, so both should compose
    // identical pixels for the same value.
    StandAloneBar()
    {
        plain = new QScrollBar(Qt::Vertical, &formWindow);
        plain->setGeometry(215, 10, bar->width(), bar->height());
        plain->setRange(bar->minimum(), bar->maximum());
        plain->setPageStep(bar->pageStep());
        plain->setSingleStep(1);
        plain->show();
        // The Fusion look is captured before the walker adopts the bar, so a later test can
        // compare what is restored on release.
        fusionLook = Shot(*plain);
        ListAllClasses();
        walker.WalkControls();
    }

    QPointer<QScrollBar> plain;
    QImage fusionLook;
    TovCtrlAdapter walker{&formWindow, &skin};
};

// Only the stand-alone bar gets an adapter of its own. The memo's bar is already owned by the edit
// adapter, and the walk must not adopt it a second time.
TEST_F(StandAloneBar, WearsTheSkinnedBarsPixels)
{
    ASSERT_TRUE(dynamic_cast<TovScrollBarWnd*>(AdapterOf(plain)));
    EXPECT_EQ(AdapterOf(bar), nullptr) << "the memo's own bar stays its adapter's";
    for (const int value : {0, 37, bar->maximum()}) {
        bar->setValue(value);
        plain->setValue(value);
        const TBitmap expected = bar->ComposeBar();
        const QImage shot = Shot(*plain);
        // Each pixel of the screenshot must match the composed bitmap at the start, in the middle
        // and at the maximum value.
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                ASSERT_EQ(At(shot, x, y), Pixel(expected, x, y)) << "value " << value << " at " << x << "," << y;
    }
}

// Here Qt's own mouse handling runs on the adopted bar, so the test checks that the style reports
// parts exactly where the skin draws them. One click on the arrow steps by the single step of 1,
// and a click on the track steps by one page.
TEST_F(StandAloneBar, QtsOwnHandlingHitsThePartsWhereTheyAreDrawn)
{
    const int L = plain->height();
    Mouse(plain, QEvent::MouseButtonPress, AlongBar(L - 5));
    EXPECT_EQ(At(Shot(*plain), 8, L - 5), RGBColor(0, 200, 0)) << "the arrow shows pushed";
    Mouse(plain, QEvent::MouseButtonRelease, AlongBar(L - 5));
    EXPECT_EQ(At(Shot(*plain), 8, L - 5), RGBColor(0, 100, 0));
    EXPECT_EQ(plain->value(), 1) << "the second arrow steps once";
    Mouse(plain, QEvent::MouseButtonPress, AlongBar(L - Arrow - 2));
    Mouse(plain, QEvent::MouseButtonRelease, AlongBar(L - Arrow - 2));
    EXPECT_EQ(plain->value(), 1 + plain->pageStep()) << "the track after the thumb pages";

    // The thumb is located from the bar's state after the two clicks, so the press lands on where
    // it is currently drawn.
    const TovThumb thumb = ThumbMetrics(ScrollInfoOf(*plain), 0, L, MinThumbLength);
    Mouse(plain, QEvent::MouseButtonPress, AlongBar(thumb.Start + 2));
    EXPECT_TRUE(plain->isSliderDown()) << "the thumb is hit where it is drawn";
    Mouse(plain, QEvent::MouseMove, AlongBar(L - 2));
    Mouse(plain, QEvent::MouseButtonRelease, AlongBar(L - 2));
    EXPECT_EQ(plain->value(), plain->maximum());
    const TovThumb end = ThumbMetrics(ScrollInfoOf(*plain), 0, L, MinThumbLength);
    EXPECT_EQ(end.Start + end.Length, L - Arrow);
    EXPECT_EQ(At(Shot(*plain), 8, end.Start + 2), RGBColor(0, 0, 100));
}

TEST_F(StandAloneBar, GivesTheLookBackWhenReleased)
{
    // The adopted bar must look different while skinned. Clear restores both the application style
    // and the exact Fusion pixels.
    EXPECT_NE(Shot(*plain), fusionLook);
    walker.Clear();
    EXPECT_EQ(plain->style(), QApplication::style());
    EXPECT_EQ(Shot(*plain), fusionLook);
}

TEST_F(StandAloneBar, BarsOfUnlistedScrollAreasAreLeftToTheirArea)
{
    // A bare QAbstractScrollArea is not among the listed classes, so its bars stay with the area
    // and receive no adapter.
    QAbstractScrollArea area(&formWindow);
    area.setGeometry(10, 135, 60, 20);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    walker.WalkControls();
    EXPECT_EQ(AdapterOf(area.horizontalScrollBar()), nullptr);
}

TEST_F(SkinnedBars, ShortBarIsTwoArrowHalvesWithoutThumb)
{
    // Resizing to 20 by 17 leaves room only for two 10-pixel arrow halves: pixels 0 to 9 show the
    // left arrow and 10 to 19 the right one.
    QScrollBar* horizontal = memo->horizontalScrollBar();
    horizontal->resize(20, 17);
    const TBitmap image = static_cast<TovScrollBar*>(horizontal)->ComposeBar();
    EXPECT_EQ(Row(image, 8, 0, 10), std::vector<TColor>(10, RGBColor(100, 0, 100))) << "the left arrow";
    EXPECT_EQ(Pixel(image, 10, 8), RGBColor(0, 100, 100));
    EXPECT_EQ(Pixel(image, 19, 8), RGBColor(0, 100, 100));
}

// The lambda gives 60 % of the form pixel plus 40 % of the bar pixel. For example, a form value of
// 200 over a bar value of 100 gives 200-0.4*100 = 160, rounded with lround.
TEST_F(SkinnedBars, DisabledBarIsDimmedTowardsTheParent)
{
    bar->setValue(0);
    const TBitmap enabled = bar->ComposeBar();
    bar->setEnabled(false);
    const TBitmap disabled = bar->ComposeBar();
    // The parent (the form) answers with its textured cache: 60 % of it over the bar.
    const TBitmap& form = *formWindow.SkinData.CacheBitmap;
    const QPoint at = bar->mapTo(&formWindow, QPoint());
    for (int y : {3, 60}) {
        const TColor p = Pixel(enabled, 8, y), f = Pixel(form, at.x() + 8, at.y() + y);
        auto blend = [](int s, int d) { return std::uint8_t(std::lround(s - 0.4 * (s - d))); };
        EXPECT_EQ(Pixel(disabled, 8, y),
                  RGBColor(blend(GetRValue(f), GetRValue(p)), blend(GetGValue(f), GetGValue(p)),
                           blend(GetBValue(f), GetBValue(p))))
            << y;
    }
}

// An arrow steps as soon as it is pressed, not on release, and shows its pressed colour until the
// release. The release also stops the repeat timer. Track clicks move by pageStep in either
// direction. The right button changes nothing.
TEST_F(SkinnedBars, ArrowsAndTrackScrollAndPressedLookShows)
{
    bar->setValue(50);
    Mouse(bar, QEvent::MouseButtonPress, AlongBar(bar->height() - 5));
    EXPECT_EQ(bar->value(), 51) << "one line at once";
    EXPECT_EQ(Pixel(bar->ComposeBar(), 8, bar->height() - 5), RGBColor(0, 200, 0)) << "pressed look";
    Mouse(bar, QEvent::MouseButtonRelease, AlongBar(bar->height() - 5));
    EXPECT_EQ(Pixel(bar->ComposeBar(), 8, bar->height() - 5), RGBColor(0, 100, 0));
    EXPECT_FALSE(bar->RepeatTimer().isActive());

    Mouse(bar, QEvent::MouseButtonPress, AlongBar(5));
    Mouse(bar, QEvent::MouseButtonRelease, AlongBar(5));
    EXPECT_EQ(bar->value(), 50);

    const int page = bar->pageStep();
    Mouse(bar, QEvent::MouseButtonPress, AlongBar(bar->height() - Arrow - 2));
    Mouse(bar, QEvent::MouseButtonRelease, AlongBar(bar->height() - Arrow - 2));
    EXPECT_EQ(bar->value(), 50 + page);
    Mouse(bar, QEvent::MouseButtonPress, AlongBar(Arrow + 1));
    Mouse(bar, QEvent::MouseButtonRelease, AlongBar(Arrow + 1));
    EXPECT_EQ(bar->value(), 50);

    Mouse(bar, QEvent::MouseButtonPress, AlongBar(5), Qt::RightButton);
    EXPECT_EQ(bar->value(), 50) << "other buttons do nothing";
}

// RepeatTick is called directly rather than waiting on the timer. The first delay is 300 ms and
// every later one 55 ms. Moving off the arrow keeps the part pressed but drops its pressed look
// and stops the stepping, and moving back on resumes it. Only the release clears PressedPart.
TEST_F(SkinnedBars, HeldArrowRepeatsWhileTheCursorStaysOnIt)
{
    bar->setValue(10);
    const QPoint onArrow = AlongBar(bar->height() - 5), off = AlongBar(bar->height() / 2);
    Mouse(bar, QEvent::MouseButtonPress, onArrow);
    EXPECT_EQ(bar->value(), 11);
    ASSERT_TRUE(bar->RepeatTimer().isActive());
    EXPECT_EQ(bar->RepeatTimer().interval(), 300);
    bar->RepeatTick();
    EXPECT_EQ(bar->RepeatTimer().interval(), 55) << "after the first delay, the short one";
    EXPECT_EQ(bar->value(), 12);
    bar->RepeatTick();
    EXPECT_EQ(bar->value(), 13);
    Mouse(bar, QEvent::MouseMove, off);
    bar->RepeatTick();
    EXPECT_EQ(bar->value(), 13) << "off the arrow: no repeat, still held";
    EXPECT_EQ(ScrollInteraction().PressedLook, sbNone);
    Mouse(bar, QEvent::MouseMove, onArrow);
    bar->RepeatTick();
    EXPECT_EQ(bar->value(), 14) << "back on it: repeats again";
    Mouse(bar, QEvent::MouseButtonRelease, onArrow);
    EXPECT_FALSE(bar->RepeatTimer().isActive());
    EXPECT_EQ(ScrollInteraction().PressedPart, sbNone);
}

// Both bars are dragged to prove the horizontal one maps along x. Its pressed thumb colour differs
// from the vertical one, which shows that each kind reads its own section.
TEST_F(SkinnedBars, ThumbDraggedToBothEnds)
{
    for (TovScrollBar* dragged : {bar.data(), static_cast<TovScrollBar*>(memo->horizontalScrollBar())}) {
        dragged->setValue(0);
        const bool vertical = dragged->Kind() == 1;
        const int L = vertical ? dragged->height() : dragged->width();
        const TovThumb thumb = ThumbMetrics(ScrollInfoOf(*dragged), 0, L, MinThumbLength);
        auto at = [&](int along) { return vertical ? QPoint(8, along) : QPoint(along, 8); };
        // The thumb is grabbed at its middle. Moves 50 pixels past either end must clamp
        // sliderPosition to the range, and the value only follows on release.
        const int grab = thumb.Start + thumb.Length / 2;
        Mouse(dragged, QEvent::MouseButtonPress, at(grab));
        EXPECT_TRUE(ScrollInteraction().ThumbDragging);
        Mouse(dragged, QEvent::MouseMove, at(L + 50));
        EXPECT_EQ(dragged->sliderPosition(), dragged->maximum()) << "kind " << dragged->Kind();
        EXPECT_EQ(Pixel(dragged->ComposeBar(), vertical ? 8 : L - Arrow - 2, vertical ? L - Arrow - 2 : 8),
                  vertical ? RGBColor(0, 0, 200) : RGBColor(0, 0, 201))
            << "the dragged thumb shows pressed at the end";
        Mouse(dragged, QEvent::MouseMove, at(-50));
        EXPECT_EQ(dragged->sliderPosition(), 0);
        Mouse(dragged, QEvent::MouseMove, at(L + 50));
        Mouse(dragged, QEvent::MouseButtonRelease, at(L + 50));
        EXPECT_FALSE(ScrollInteraction().ThumbDragging);
        EXPECT_FALSE(dragged->isSliderDown());
        EXPECT_EQ(dragged->value(), dragged->maximum());
    }
}

// HotKind holds the kind of the bar under the cursor, 1 here, and -1 once a Leave event arrives.
// Only the hot part uses the hot colour, so moving to the arrow returns the thumb to its normal
// colour.
TEST_F(SkinnedBars, HoverShowsTheHotPartUntilTheCursorLeaves)
{
    bar->setValue(0);
    const TovThumb thumb = ThumbMetrics(ScrollInfoOf(*bar), 0, bar->height(), MinThumbLength);
    Mouse(bar, QEvent::MouseMove, AlongBar(thumb.Start + 2));
    EXPECT_EQ(ScrollInteraction().HotKind, 1);
    EXPECT_EQ(ScrollInteraction().HotPart, sbThumbTrack);
    EXPECT_EQ(Pixel(bar->ComposeBar(), 8, thumb.Start + 2), RGBColor(0, 0, 200));
    Mouse(bar, QEvent::MouseMove, AlongBar(5));
    EXPECT_EQ(ScrollInteraction().HotPart, sbLineUp);
    EXPECT_EQ(Pixel(bar->ComposeBar(), 8, 5), RGBColor(200, 0, 0));
    EXPECT_EQ(Pixel(bar->ComposeBar(), 8, thumb.Start + 2), RGBColor(0, 0, 100));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    EXPECT_EQ(ScrollInteraction().HotKind, -1);
    EXPECT_EQ(Pixel(bar->ComposeBar(), 8, 5), RGBColor(100, 0, 0));
}

TEST_F(SkinnedBars, WheelScrollsThroughTheSkinnedBar)
{
    bar->setValue(20);
    // A delta of -120 is one notch downwards, which must move the skinned bar by wheelScrollLines.
    QWheelEvent wheel(QPointF(50, 50), memo->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(memo->viewport(), &wheel);
    EXPECT_EQ(bar->value(), 20 + QApplication::wheelScrollLines());
}

TEST_F(SkinnedBars, ScrollsAreAnnouncedBeforeAndAfter)
{
    // The filter returns false, so the memo still handles every command it watches. It records
    // only the before and after scroll commands.
    struct Recorder : QObject
    {
        std::vector<std::pair<int, std::intptr_t>> Seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == SkinCommandEvent::EventType()) {
                auto* command = static_cast<SkinCommandEvent*>(event);
                if (command->SubCommand == SkinCmdBeforeScroll || command->SubCommand == SkinCmdAfterScroll)
                    Seen.emplace_back(command->SubCommand, command->Param);
            }
            return false;
        }
    } recorder;
    memo->installEventFilter(&recorder);
    Mouse(bar, QEvent::MouseButtonPress, AlongBar(bar->height() - 5));
    // Param carries the part code in its low 16 bits and a further value in the bits above. Both
    // announcements must carry the same Param, and exactly two must arrive for a single press.
    const std::intptr_t lineDown = (277 << 16) | sbLineDown;
    ASSERT_EQ(recorder.Seen.size(), 2u);
    EXPECT_EQ(recorder.Seen[0], std::make_pair(int(SkinCmdBeforeScroll), lineDown));
    EXPECT_EQ(recorder.Seen[1], std::make_pair(int(SkinCmdAfterScroll), lineDown));
    memo->removeEventFilter(&recorder);
}

// The 17-by-17 box where the two bars meet copies the form's cached bitmap behind it. It gets the
// size grip only once the memo is moved so that its corner sits at the form's bottom-right.
TEST_F(SkinnedBars, CornerBoxShowsTheParentAndTheGripOnlyInTheWindowCorner)
{
    const QRect corner = adapter->CornerRect();
    ASSERT_FALSE(corner.isEmpty());
    EXPECT_EQ(corner.size(), QSize(17, 17));
    EXPECT_FALSE(adapter->HasSizeCorner());
    const TBitmap box = adapter->ComposeCorner();
    const QPoint at = memo->mapTo(&formWindow, corner.topLeft());
    EXPECT_EQ(Pixel(box, 3, 4), Pixel(*formWindow.SkinData.CacheBitmap, at.x() + 3, at.y() + 4));
    memo->setGeometry(formWindow.width() - 200, formWindow.height() - 120, 200, 120);
    EXPECT_TRUE(adapter->HasSizeCorner());
}

TEST_F(SkinnedBars, SkinWithoutScrollSectionsKeepsStandardBars)
{
    // Renaming every section whose name starts with SCROLLBAR, then rebuilding the indexes, leaves
    // the skin with no bar sections. The bar must then fall back to the standard thickness and to
    // Qt's own click handling.
    for (TsGeneralData& s : skin.SectionArray)
        if (s.SectionName.rfind("SCROLLBAR", 0) == 0)
            s.SectionName += "_GONE";
    skin.FillStdIndexes();
    EXPECT_FALSE(bar->IsSkinned());
    QScrollBar standard(Qt::Vertical);
    EXPECT_EQ(bar->sizeHint().width(), standard.sizeHint().width());
    bar->setValue(5);
    Mouse(bar, QEvent::MouseButtonPress, AlongBar(bar->height() - 3));
    Mouse(bar, QEvent::MouseButtonRelease, AlongBar(bar->height() - 3));
    EXPECT_EQ(bar->value(), 6) << "the standard bar's own handling";
}

// The local bar hides the fixture's one. With range 0 and page 0 every step stays at 0. With
// INT_MAX a drag far above the top must still reach 0, and a click on the second arrow must step
// to exactly 1.
TEST_F(SkinnedBars, ExtremeRangesDoNotBreakTheBar)
{
    QAbstractScrollArea area(&formWindow);
    area.setGeometry(10, 10, 100, 100);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto areaAdapter = TovMainWnd::Create<TovEditWnd>(&area, false, "EDIT", &skin, nullptr);
    area.show();
    QCoreApplication::processEvents();
    TovScrollBar* bar = ScrollBarOf(&area, 1);
    ASSERT_TRUE(bar);
    for (int maximum : {0, INT_MAX}) {
        bar->setRange(0, maximum);
        bar->setPageStep(maximum == 0 ? 0 : 10);
        bar->setValue(maximum);
        const TBitmap image = bar->ComposeBar();
        EXPECT_EQ(image.Height(), bar->height());
        const TovThumb thumb = ThumbMetrics(ScrollInfoOf(*bar), 0, bar->height(), MinThumbLength);
        Mouse(bar, QEvent::MouseButtonPress, AlongBar(thumb.Start + 1));
        Mouse(bar, QEvent::MouseMove, AlongBar(-40));
        Mouse(bar, QEvent::MouseButtonRelease, AlongBar(-40));
        EXPECT_EQ(bar->value(), 0) << maximum;
        Mouse(bar, QEvent::MouseButtonPress, AlongBar(bar->height() - 3));
        Mouse(bar, QEvent::MouseButtonRelease, AlongBar(bar->height() - 3));
        EXPECT_EQ(bar->value(), maximum == 0 ? 0 : 1) << maximum;
    }
}

// Deleting the widget must mark the adapter as uninstalled and take the replaced bar with it. The
// adapter pointer is reset only afterwards.
TEST_F(SkinnedBars, DestroyedWidgetReleasesItsAdapter)
{
    delete memo.data();
    EXPECT_TRUE(adapter->Uninstalled);
    EXPECT_FALSE(bar);
    adapter.reset();
}

// On release a plain QScrollBar is put back, carrying the value the skinned bar had.
TEST_F(SkinnedBars, ReleasedAdapterPutsStandardBarsBack)
{
    bar->setValue(30);
    adapter.reset();
    EXPECT_EQ(memo->verticalScrollBar()->metaObject(), &QScrollBar::staticMetaObject);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 30);
    EXPECT_EQ(AdapterOf(memo), nullptr);
}

} // namespace

namespace {

// A second attach with the same section keeps the same adapter. After the section is changed to
// one the skin lacks, attaching drops the adapter and restores a plain QScrollBar.
TEST_F(AdapterSkin, SkinnedControlKeepsItsScrollAdapterWhileSkinned)
{
    QPlainTextEdit control(&formWindow); // stands for a skinned memo: it owns its skin data
    TsCommonData data(&control, true);
    data.SetSkinSection("EDIT");
    TovAdapterPtr<TovScrollWnd> adapter;
    AttachScrollAdapter(data, adapter);
    ASSERT_TRUE(adapter);
    TovScrollWnd* first = adapter.get();
    EXPECT_TRUE(dynamic_cast<TovScrollBar*>(control.verticalScrollBar()));
    EXPECT_EQ(SendSkinCommand(&control, SkinCmdIsSkinned, 0), 0) << "the control answers for itself";
    AttachScrollAdapter(data, adapter);
    EXPECT_EQ(adapter.get(), first);
    data.SetSkinSection("NO SUCH SECTION");
    AttachScrollAdapter(data, adapter);
    EXPECT_FALSE(adapter);
    EXPECT_EQ(control.verticalScrollBar()->metaObject(), &QScrollBar::staticMetaObject);
}

} // namespace

namespace {

TEST_F(AdapterSkin, ScrollBarsKeptInPlaceStayTheAreasOwnAndWearTheSkin)
{
    QPlainTextEdit memo(&formWindow);
    memo.setPlainText(QStringLiteral("line\n").repeated(200));
    memo.setGeometry(10, 10, 200, 120);
    QScrollBar* own = memo.verticalScrollBar();
    // Replacement is switched off only around Create and switched back on straight after, so the
    // rest of the tests still get replaced bars.
    SetScrollBarsReplaced(false);
    auto adapter = TovMainWnd::Create<TovEditWnd>(&memo, false, "EDIT", &skin, nullptr);
    SetScrollBarsReplaced(true);
    ShowForm();
    EXPECT_EQ(memo.verticalScrollBar(), own);
    EXPECT_EQ(ScrollBarOf(&memo, 1), nullptr) << "no bar of ours";
    // The kept bar remains the area's own object but wears the shared skinned style until the
    // adapter is reset.
    EXPECT_EQ(own->style(), SkinnedBarStyle());
    QScrollBar standard(Qt::Vertical);
    EXPECT_EQ(own->sizeHint(), QSize(BarThickness(1), standard.sizeHint().height()))
        << "the skin's thickness, the style's own length: the area asks no more height than it did";
    adapter.reset();
    EXPECT_EQ(memo.verticalScrollBar(), own);
    EXPECT_NE(own->style(), SkinnedBarStyle()) << "its own look back";
}

} // namespace
