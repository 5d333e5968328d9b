/*
 * Tests the fade animation that runs between a skinned control's old and new look. The Fade
 * fixture puts a 4 x 3 test control on a plain form with a built cache, and Enter moves it to the
 * hot look through ApplyStateChange, which can start a TsFadeTimer that the control holds. Each
 * Tick blends the start image towards the current cache using the weight from FrameWeight and
 * hands the frame over. Once the last step has passed, the timer asks the control to stop with
 * SkinCmdStopFading. Further tests cover the case where no fade may start, stopping it from
 * outside, restarting it, destroying the control, TsAnimTimer and the AllowsAnimation rule.
 */
#include "ControlFixtures.h"

#include "controls/core/sFade.h"
#include "graphics/ovFastAccess.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A button 4 x 3 on a plain form, its cache in the normal look, the mouse
// just entered: the hot look fades in over FadingIterations ticks.
class Fade : public ControlSkin
{
protected:
    // The 4 x 3 geometry keeps every frame small enough to compare pixel by pixel.
    Fade()
    {
        formWindow.resize(20, 20);
        control = new TsTestControl(&formWindow, 93);
        control->setGeometry(2, 2, 4, 3);
        // The cache has to exist before Enter, or ApplyStateChange starts no fade.
        control->RebuildCache();
    }

    void Enter(bool pressed = false)
    {
        // PreviewHot switches the skin data to the hot state; the last argument of
        // ApplyStateChange tells it the event may be animated.
        control->SkinData.PreviewHot();
        ApplyStateChange(control->FadeTimer, control->SkinData, pressed, 1, true);
    }

    // Rebuilds the expected colour channel by channel with BlendByWeight, where k is the weight
    // the timer uses for that step.
    static TColor Blend(TColor oldColor, TColor newColor, int k)
    {
        const auto w = std::uint8_t(k);
        return RGBColor(BlendByWeight(GetRValue(oldColor), GetRValue(newColor), w),
                        BlendByWeight(GetGValue(oldColor), GetGValue(newColor), w),
                        BlendByWeight(GetBValue(oldColor), GetBValue(newColor), w));
    }

    QWidget formWindow;
    TsTestControl* control = nullptr;
};

TEST_F(Fade, TwentyStepsFromOldToNew)
{
    Enter();
    ASSERT_TRUE(control->FadeTimer);
    TsFadeTimer& timer = *control->FadeTimer;
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 10);
    EXPECT_EQ(timer.Steps, 20);
    EXPECT_EQ(timer.Step, 1);
    // Sub-command 23 repainted the cache in the hot look; the start image is the old one.
    EXPECT_EQ(Pixel(*control->SkinData.CacheBitmap, 0, 0), RGBColor(240, 200, 0));
    EXPECT_EQ(Pixel(timer.StartImage, 0, 0), RGBColor(40, 40, 40));

    // Twenty ticks go through steps 1 to 20 and leave one frame for each step.
    for (int tick = 0; tick < 20; ++tick)
        timer.Tick();
    ASSERT_EQ(control->FadeFrames.size(), 20u);
    std::vector<int> weights;
    for (int step = 1; step <= 20; ++step)
        weights.push_back(TsFadeTimer::FrameWeight(step, 20));
    // Each weight is 255 - step * 256 div 20; step 1 gives 255 - 12 = 243, and step 20 would give
    // 255 - 256 = -1, which comes out as 0.
    EXPECT_EQ(weights, (std::vector<int>{243, 230, 217, 204, 191, 179, 166, 153, 140, 127, 115, 102, 89, 76, 63,
                                         51, 38, 25, 12, 0}));
    const TColor oldLook = RGBColor(40, 40, 40), newLook = RGBColor(240, 200, 0);
    for (int step = 1; step <= 20; ++step)
        EXPECT_EQ(Picture(control->FadeFrames[std::size_t(step - 1)], Blend(oldLook, newLook, weights[std::size_t(step - 1)])),
                  (std::vector<std::string>{"####", "####", "####"}))
            << step;

    // No stop request is sent while steps remain; the tick after the last step sends it.
    EXPECT_EQ(std::count(control->Received.begin(), control->Received.end(), SkinCmdStopFading), 0);
    control->FadeTimer->Tick();
    EXPECT_EQ(control->Received.back(), SkinCmdStopFading);
    // The control answers the stop request by dropping its FadeTimer pointer.
    EXPECT_FALSE(control->FadeTimer) << "the control stopped the fade";
}

TEST_F(Fade, OneFrameByteByByte)
{
    // A start image with four different pixels against the hot cache.
    Enter();
    TsFadeTimer& timer = *control->FadeTimer;
    // Black, white and two mixed colours cover both ends of each channel and values in between.
    const TColor olds[] = {RGBColor(0, 0, 0), RGBColor(255, 255, 255), RGBColor(1, 128, 254), RGBColor(77, 3, 200)};
    for (int x = 0; x < 4; ++x)
        SetPixel(timer.StartImage, x, 1, olds[x]);
    timer.Step = 5; // k = 255 - 5 * 256 div 20 = 191
    timer.Tick();
    const TBitmap& frame = control->FadeFrames.back();
    const TColor hot = RGBColor(240, 200, 0);
    // Each channel (old * 191 + new * 64 + 127) div 256.
    EXPECT_EQ(Row(frame, 1), (std::vector<TColor>{RGBColor(60, 50, 0), RGBColor(250, 240, 190),
                                                  RGBColor(61, 145, 190), RGBColor(117, 52, 149)}));
    // For black against 240: (0 * 191 + 240 * 64 + 127) div 256 = 15487 div 256 = 60.
    EXPECT_EQ(Pixel(frame, 0, 1), Blend(olds[0], hot, 191));
}

TEST_F(Fade, TheTimerShowsFramesTheControlLeaves)
{
    // With ShowsFadeFrames off the control does not show the frames it gets, so the timer itself
    // has to paint them.
    control->ShowsFadeFrames = false;
    formWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&formWindow));
    control->RebuildCache();
    Enter();
    control->Painted.clear();
    control->FadeTimer->Tick();
    ASSERT_FALSE(control->Painted.empty());
    // The first tick paints at weight 243, which is mostly the old look.
    EXPECT_EQ(Pixel(control->Painted.back(), 0, 0), Blend(RGBColor(40, 40, 40), RGBColor(240, 200, 0), 243));
    // After the frame has been painted, the skin data's screen image is the cache again.
    EXPECT_EQ(control->SkinData.ScreenImage(), control->SkinData.CacheBitmap.get());
}

TEST_F(Fade, APressFadesTwiceAsFast)
{
    section(button).FadingIterations = 5;
    Enter(true);
    ASSERT_TRUE(control->FadeTimer);
    // A press halves the iterations: 5 fading iterations give 2 steps.
    EXPECT_EQ(control->FadeTimer->Steps, 2);
}

TEST_F(Fade, NoFadeWhenItCannotShow)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        bool allowed;
    };
    // The first three cases block the fade through the skin or the cache; the last one only passes
    // false as the allowed flag.
    const Case cases[] = {
        {"fading switched off", [&] { section(button).FadingEnabled = false; }, true},
        {"cache already dirty", [&] { control->SkinData.Invalidate(TRepaint::Leave); }, true},
        {"no cache yet", [&] { *control->SkinData.CacheBitmap = TBitmap(); }, true},
        {"event not allowed", [] {}, false},
    };
    for (const Case& c : cases) {
        // Fading is switched back on and the cache rebuilt on each pass, so a case does not leak
        // into the next one.
        section(button).FadingEnabled = true;
        control->RebuildCache();
        c.prepare();
        control->SkinData.PreviewHot();
        ApplyStateChange(control->FadeTimer, control->SkinData, false, 1, c.allowed);
        EXPECT_FALSE(control->FadeTimer) << c.name;
        // With no fade, the background is left dirty so the new look gets painted in full.
        EXPECT_TRUE(control->SkinData.BackgroundDirty()) << c.name;
    }
}

TEST_F(Fade, ADisabledControlStopsItsFade)
{
    Enter();
    QPointer<TsFadeTimer> timer = control->FadeTimer;
    timer->Tick();
    // Disabling the control mid-fade makes the next tick stop the timer and zero its steps, with
    // no frame added.
    control->setEnabled(false);
    const std::size_t frames = control->FadeFrames.size();
    timer->Tick();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->Steps, 0);
    timer->Tick();
    EXPECT_EQ(control->FadeFrames.size(), frames);
}

TEST_F(Fade, StoppedFromOutside)
{
    Enter();
    QPointer<TsFadeTimer> timer = control->FadeTimer;
    // StopFade empties the control's pointer and halts the timer at once, but the timer object
    // lives on until deferred deletion runs.
    StopFade(control->FadeTimer);
    EXPECT_FALSE(control->FadeTimer);
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->Direction, 0);
    timer->Tick(); // a tick already queued does nothing
    EXPECT_TRUE(control->FadeFrames.empty());
    // Running the deferred delete destroys the timer, and the QPointer shows it is gone.
    QCoreApplication::sendPostedEvents(timer, QEvent::DeferredDelete);
    EXPECT_FALSE(timer);
    StopFade(control->FadeTimer); // nothing to stop
}

TEST_F(Fade, AStateChangeDuringAFadeRestartsIt)
{
    Enter();
    control->FadeTimer->Tick();
    control->FadeTimer->Tick();
    // Marking the cache painted and moving the pointer out makes a real state change back to the
    // normal look.
    control->SkinData.CachePainted();
    control->SkinData.SetPointerInside(false);
    // A change during a fade starts over at step 1 with 20 steps, and the hot look becomes the
    // start image.
    ApplyStateChange(control->FadeTimer, control->SkinData, false, 1, true);
    ASSERT_TRUE(control->FadeTimer);
    EXPECT_EQ(control->FadeTimer->Step, 1);
    EXPECT_EQ(control->FadeTimer->Steps, 20);
    EXPECT_EQ(Pixel(control->FadeTimer->StartImage, 0, 0), RGBColor(240, 200, 0)) << "the hot look fades out";
    EXPECT_EQ(Pixel(*control->SkinData.CacheBitmap, 0, 0), RGBColor(40, 40, 40));
}

TEST_F(Fade, ControlDestroyedDuringAFade)
{
    Enter();
    QPointer<TsFadeTimer> timer = control->FadeTimer;
    timer->Tick();
    // The timer is destroyed with its control, so no later tick can reach a deleted control.
    delete control;
    EXPECT_FALSE(timer) << "the timer went with its control";
}

TEST_F(Fade, TheAnimationTimerLetsTheControlPaint)
{
    // The animation timer takes its steps and interval from the skin data in Prepare, not from a
    // state change.
    TsAnimTimer timer(control);
    timer.Prepare(control->SkinData);
    EXPECT_EQ(timer.Steps, 20);
    EXPECT_EQ(timer.interval(), 10);
    timer.StartImage = Solid(4, 3, clWhite);
    // Step 10 gives 255 - 10 * 256 div 20 = 255 - 128 = 127.
    timer.Step = 10; // k = 255 - 128 = 127
    control->SkinData.SuspendPaint(true);
    timer.Tick();
    // A tick lifts the paint suspension and asks the control to paint the frame itself with
    // SkinCmdPaintFrame.
    EXPECT_FALSE(control->SkinData.PaintSuspended());
    EXPECT_EQ(control->Received.back(), SkinCmdPaintFrame);
    EXPECT_EQ(Pixel(timer.FrameImage, 1, 1), Blend(clWhite, RGBColor(40, 40, 40), 127));
    EXPECT_EQ(timer.Step, 11);
    // Step 21 is past the 20 steps, so the tick asks for a stop instead of a frame.
    timer.Step = 21;
    timer.Tick();
    EXPECT_EQ(control->Received.back(), SkinCmdStopFading);
}

TEST(AllowsAnimation, ControlSetThenManagerSet)
{
    TsSkinManager manager;
    // The manager allows only mouse enter, down and up for buttons.
    manager.AnimEffects.Buttons.Events = beMouseEnter | beMouseDown | beMouseUp;
    struct Case
    {
        int event;
        TovAnimatEvents control;
        bool expected;
    };
    // An event set in the control's own flags passes, and aeGlobalDef hands the decision to the
    // manager's set; with an empty control set nothing passes.
    const Case cases[] = {
        {0, aeMouseEnter, true},   {1, aeMouseEnter, false}, {1, aeGlobalDef, false}, {0, aeGlobalDef, true},
        {2, aeGlobalDef, true},    {3, 0, false},            {1, aeMouseLeave | aeGlobalDef, true},
        {4, aeGlobalDef, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllowsAnimation(c.event, c.control, &manager), c.expected) << c.event << " " << int(c.control);
}

} // namespace
