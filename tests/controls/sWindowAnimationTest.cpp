/*
 * Checks the cross-fade a skinned window or page uses when its look changes: the weights for a
 * duration, the per-pixel blend, the output window that shows a frame, and whole animations run on
 * a shown window. The WindowAnimation fixture shows a skinned window and records every frame,
 * weight and wait in captured. Tests then read back what AnimateControl, skin changes, showing the
 * window and page changes produced. Most tests also check with AnimationInProgress that the
 * animation has ended.
 */
#include "FormFixtures.h"

#include "controls/Setup.h"
#include "controls/core/ScreenBounds.h"
#include "render/BitmapImage.h"
#include "support/Weston.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AnimationWeights, StepsOfTheDuration)
{
    // The expected counts are 100 / 8 + 1 = 13 and 1000 / 8 + 1 = 126 in integer division. Both
    // sequences start at full 255 and end above zero.
    const std::vector<int> hundred = AnimationWeights(100);
    ASSERT_EQ(hundred.size(), 13u);
    EXPECT_EQ(hundred.front(), 255);
    EXPECT_EQ(hundred[1], 234);
    EXPECT_EQ(hundred.back(), 3);
    EXPECT_TRUE(AnimationWeights(7).empty()) << "7 ms or less: only the final copy";
    EXPECT_TRUE(AnimationWeights(0).empty());
    const std::vector<int> second = AnimationWeights(1000);
    ASSERT_EQ(second.size(), 126u);
    EXPECT_EQ(second[1], 253);
    EXPECT_EQ(second.back(), 5) << "never reaching 0";
}

TEST(OutputWindow, ShowsTheFrameAsQtsConversionWouldByteForByte)
{
    TBitmap frame(5, 3); // an odd width: the 24-bit rows have padding
    // Each byte of pixel data gets a value from its row and column, so a swapped channel or a
    // misread row stride shows as a mismatch.
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width() * 3; ++x)
            frame.ScanLine(y)[x] = std::uint8_t(37 * y + 11 * x + 5);
    TOutputWindow output(nullptr, false);
    output.resize(frame.Width(), frame.Height());
    output.ShowFrame(frame);
    // Both sides are converted to RGB32, so the pixels are compared and not the two images'
    // formats.
    const QImage shown = output.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, BitmapImage(frame).convertToFormat(QImage::Format_RGB32));
}

TEST(CrossFadeFrame, BlendsEachChannelAndLeavesTheFourthByte)
{
    TBitmap oldImage = Solid(2, 1, RGBColor(200, 10, 0));
    TBitmap newImage = Solid(2, 1, RGBColor(0, 100, 255));
    // Pixel 0 blends two different colours. Pixel 1 has the same colour in both images, so it must
    // come out unchanged at any weight.
    SetPixel(newImage, 1, 0, RGBColor(200, 10, 0));
    // The destination starts with 0x7F in its top byte, and every expectation keeps it, to show
    // that only the three colour channels are written.
    TBitmap frame = Solid(2, 1, 0x7F000000, TPixelFormat::pf32bit);
    // With weight 128, red is (128*200 + 0) >> 8 = 100, green is (128*(10-100) + 25600) >> 8 =
    // 14080 >> 8 = 55, and blue is (128*(0-255) + 65280) >> 8 = 32640 >> 8 = 127.
    CrossFadeFrame(frame, oldImage, newImage, 128);
    // (128 * (o - n) + n * 256) >> 8 per channel, in wrapping 32-bit arithmetic.
    EXPECT_EQ(Pixel(frame, 0, 0), TColor(0x7F000000) | RGBColor(100, 55, 127));
    EXPECT_EQ(Pixel(frame, 1, 0), TColor(0x7F000000) | RGBColor(200, 10, 0));
    CrossFadeFrame(frame, oldImage, newImage, 0);
    EXPECT_EQ(Pixel(frame, 0, 0), TColor(0x7F000000) | RGBColor(0, 100, 255)) << "weight 0 is the new image";
    // At 255 the shift drops a fraction: red is 255*200 >> 8 = 51000 >> 8 = 199, so the old colour
    // is never reached exactly.
    CrossFadeFrame(frame, oldImage, newImage, 255);
    EXPECT_EQ(Pixel(frame, 0, 0), TColor(0x7F000000) | RGBColor(199, 10, 0)) << "255 is nearly the old one";
    TBitmap other = Solid(3, 1, clBlack);
    // other is 3 x 1 against 2 x 1, so nothing is blended and the frame keeps the weight-255
    // result.
    CrossFadeFrame(frame, other, newImage, 10);
    EXPECT_EQ(Pixel(frame, 0, 0), TColor(0x7F000000) | RGBColor(199, 10, 0)) << "different sizes: nothing";
}

class WindowAnimation : public BroadcastFormSkin
{
protected:
    WindowAnimation()
    {
        // This is switched off before the skin is provided, so the fixture's own show records
        // nothing.
        skin.AnimEffects.FormShow.Active = false;
        provide();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    CapturedAnimation captured;
};

TEST_F(WindowAnimation, FramesWithWeightsAndWaitsEndOnTheExactNewImage)
{
    AnimateControl(&window, 100);
    // Thirteen weights for 100 ms, plus the -1 of the closing copy. The 12 waits of 8 ms each fall
    // only between the weighted frames.
    ASSERT_EQ(captured.Weights.size(), 14u);
    EXPECT_EQ(captured.Weights[0], 255);
    EXPECT_EQ(captured.Weights[12], 3);
    EXPECT_EQ(captured.Weights[13], -1) << "the final copy";
    EXPECT_EQ(captured.Waits, std::vector<int>(12, 8)) << "a wait after every frame but the last";
    TBitmap expected;
    PaintControlTree(expected, &window);
    // The closing copy must equal a fresh paint of the window tree, checked at the centre and near
    // the top-right corner.
    const TBitmap& last = captured.Frames.back();
    ASSERT_EQ(last.Width(), 300);
    EXPECT_EQ(Pixel(last, 150, 100), Pixel(expected, 150, 100));
    EXPECT_EQ(Pixel(last, 290, 14), GlyphColor[0]);
    EXPECT_EQ(captured.Frames[0].PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_FALSE(AnimationInProgress());
}

// A window larger than the screens it is on (a skin's pictures sized it) is
// not captured three times over: it is shown without a cross-fade.
TEST_F(WindowAnimation, AWindowLargerThanItsScreensIsNotAnimated)
{
    const QSize screen = AvailableScreenSize(&window);
    // One pixel wider than the available screen area skips the animation; exactly the screen
    // width, tried next, still animates.
    window.resize(screen.width() + 1, 100);
    PrepareAnimation(&window);
    AnimateControl(&window, 100);
    EXPECT_TRUE(captured.Frames.empty());
    EXPECT_FALSE(AnimationInProgress());
    window.resize(screen.width(), 100);
    AnimateControl(&window, 100);
    EXPECT_FALSE(captured.Frames.empty());
}

TEST_F(WindowAnimation, SkinChangeCrossFadesTheForm)
{
    // 16 ms gives the weights 255, 128 and 1, then the closing -1.
    skin.AnimEffects.SkinChanging = {true, 16};
    skin.RepaintAllWindows();
    EXPECT_EQ(captured.Weights, (std::vector<int>{255, 128, 1, -1}));
    captured.Weights.clear();
    skin.AnimEffects.SkinChanging.Active = false;
    skin.RepaintAllWindows();
    EXPECT_TRUE(captured.Weights.empty()) << "switched off: no animation";
}

TEST_F(WindowAnimation, FormShowUsesItsEntry)
{
    // The window is hidden and shown again so the show goes through the FormShow entry. 8 ms gives
    // only 255 and 0 before the closing copy.
    window.hide();
    skin.AnimEffects.FormShow = {true, 8};
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(captured.Weights, (std::vector<int>{255, 0, -1}));
    captured.Weights.clear();
    window.hide();
    skin.AnimEffects.FormShow.Active = false;
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(captured.Weights.empty());
}

TEST_F(WindowAnimation, SkinChangeDuringAnAnimationDoesNotNest)
{
    skin.AnimEffects.SkinChanging = {true, 16};
    int nested = 0;
    // Because of nested++ == 0, only the first frame asks for a skin change. A nested animation
    // would add weights beyond the single 16 ms run expected below.
    captured.DuringFrame = [&] {
        if (nested++ == 0)
            skin.RepaintAllWindows();
    };
    AnimateControl(&window, 16);
    EXPECT_EQ(captured.Weights, (std::vector<int>{255, 128, 1, -1}));
    EXPECT_FALSE(AnimationInProgress());
}

TEST_F(WindowAnimation, WindowDestroyedDuringAnAnimationEndsIt)
{
    auto* doomed = new QWidget;
    doomed->resize(50, 40);
    new TsSkinProvider(doomed);
    doomed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(doomed));
    captured.DuringFrame = [&] { delete doomed; };
    AnimateControl(doomed, 100);
    // Only the first weight is recorded: after the window is deleted, no further frame and no
    // closing copy run.
    EXPECT_EQ(captured.Weights, std::vector<int>{255});
    EXPECT_FALSE(AnimationInProgress());
    captured.DuringFrame = nullptr;
    // Weights is not cleared, so the expected size is the one earlier weight plus the 255, 0, -1
    // of an 8 ms run.
    AnimateControl(&window, 8);
    EXPECT_EQ(captured.Weights.size(), 1u + 3u) << "the next animation runs normally";
}

TEST_F(WindowAnimation, RefusedPageChangeKeepsNothingOnScreen)
{
    QWidget page(&window);
    page.setGeometry(10, 40, 50, 30);
    page.show();
    skin.AnimEffects.PageChange = {true, 8};
    // BeforePageChange puts exactly one output window into the window, and CancelAnimation must
    // remove it.
    BeforePageChange(&page, &skin);
    ASSERT_EQ(window.findChildren<TOutputWindow*>().size(), 1);
    CancelAnimation();
    EXPECT_TRUE(window.findChildren<TOutputWindow*>().isEmpty());
    // AfterPageChange still records a full 8 ms run, yet leaves no output window behind.
    AfterPageChange(&page, &skin);
    EXPECT_EQ(captured.Weights, (std::vector<int>{255, 0, -1}));
    EXPECT_TRUE(window.findChildren<TOutputWindow*>().isEmpty());
}

// A Wayland client can neither read the screen nor place a window: a page
// fades inside its window from what it painted, a window shows its new look
// at once, and neither makes a surface of its own.
TEST_F(WindowAnimation, OnWaylandAPageFadesInsideItsWindowAndWindowsDoNotFade)
{
    if (!OnTestWeston())
        GTEST_SKIP() << "runs under the tests' weston (ctest -L wayland)";
    const int topLevels = WestonTopLevelsMade();
    ASSERT_GT(topLevels, 0) << "the window itself";
    QWidget page(&window);
    page.setGeometry(10, 40, 50, 30);
    page.show();
    TBitmap painted;
    // The page's own paint is taken before the change, and the first frame must match it.
    PaintControlTree(painted, &page);
    skin.AnimEffects.PageChange = {true, 8};
    BeforePageChange(&page, &skin);
    ASSERT_EQ(window.findChildren<TOutputWindow*>().size(), 1);
    AfterPageChange(&page, &skin);
    ASSERT_EQ(captured.Weights, (std::vector<int>{255, 0, -1}));
    // These are the corners and the centre of the 50 x 30 page. The first frame was built from
    // what the page painted.
    for (const QPoint at : {QPoint(0, 0), QPoint(25, 15), QPoint(49, 29)})
        EXPECT_EQ(Pixel(captured.Frames[0], at.x(), at.y()), Pixel(painted, at.x(), at.y()));

    captured.Weights.clear();
    skin.AnimEffects.SkinChanging = {true, 16};
    skin.RepaintAllWindows();
    skin.AnimEffects.FormShow = {true, 8};
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    // On Wayland, neither the skin change nor the show with FormShow on may record a weight.
    EXPECT_TRUE(captured.Weights.empty());
    EXPECT_FALSE(AnimationInProgress());
    // The wait gives the compositor time to create any extra surface before counting; only the
    // re-shown window may add one.
    QTest::qWait(300);
    EXPECT_EQ(WestonTopLevelsMade(), topLevels + 1) << "the window shown again, nothing else";
}

} // namespace
