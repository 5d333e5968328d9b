/*
 * Tests the glow layers that the skin draws around a control. CreateGlow builds a layer from the
 * skin's glow picture and returns its slot in GlowList, or -1 when no glow can be made. HideGlow
 * empties one slot and HideAllGlows clears the list. The Glow fixture gives the button section one
 * glow mask with 12-pixel bands and a margin of 6. ControlGlow adds a shown form with one test
 * control, so Enter and Leave events drive that control's glow handle, and the last two tests skip
 * unless they run on their own platform.
 */
#include "ControlFixtures.h"

#include "controls/core/SkinCommands.h"
#include "controls/core/ovGlowEffect.h"
#include "controls/core/sSkinBroadcast.h"
#include "support/Weston.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A hidden layer leaves the screen at once and is freed when deferred
// deletions run (it may be hidden while Qt walks its form's children).
void ExpectLayerGone(const QPointer<QWidget>& layer)
{
    EXPECT_TRUE(layer.isNull() || layer->isHidden());
    // Flushing only DeferredDelete events runs any deleteLater queued for the layer without
    // processing other pending events, so the second check sees the deletion at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(layer.isNull());
}

// A glow picture of its own 32-bit bitmap, bands 12 wide all round.
class Glow : public ControlSkin
{
protected:
    Glow()
    {
        // The 30 by 30 mask has 12-pixel bands on all four sides, which leaves a centre of 30 - 2
        // * 12 = 6 pixels square.
        glowMask = addMask(TRect{0, 0, 30, 30}, 1, 0, 0, 12, 12, 12, 12, itisaGlow, "BUTTON", "GLOW0");
        TsMaskData& picture = skin.MaskArray[std::size_t(glowMask)];
        // Every pixel of the solid picture carries alpha 0x80, and the translucency test reads
        // that value back from the layer's bands.
        picture.Bmp = std::make_unique<TBitmap>(Solid(30, 30, 0x80402010, TPixelFormat::pf32bit));
        // A count of 1 lets controls in the button section glow on Enter, and they take the margin
        // from this section; tests that call CreateGlow pass the same margin of 6 themselves.
        section(button).GlowCount = 1;
        section(button).GlowMargin = 6;
    }

    // Clearing the list on teardown keeps one test's layers and slots from reaching the next test.
    ~Glow() override { HideAllGlows(); }

    static long LiveGlows()
    {
        // Hidden glows leave nullptr slots instead of shrinking the list, so live glows are
        // counted rather than taken from the list's size.
        return std::count_if(GlowList().begin(), GlowList().end(), [](const auto& glow) { return glow != nullptr; });
    }

    static QRect LayerGeometry(int handle)
    {
        // at() throws std::out_of_range for a handle past the end, while an empty slot or a glow
        // without a window gives a null QRect.
        const auto& glow = GlowList().at(std::size_t(handle));
        return glow && glow->GlowWindow ? glow->GlowWindow->geometry() : QRect();
    }

    int glowMask = -1;
};

TEST_F(Glow, LayerGeometryAndCropping)
{
    const TRect control{100, 50, 200, 80}; // 100 x 30 on the screen
    struct Case
    {
        const char* name;
        TRect clip;
        QRect expected;
    };
    // W = 100 + 12 + 12 - 2 * 6 = 112, H = 42, at (100 + 6 - 12, 50 + 6 - 12).
    const Case cases[] = {
        {"whole", TRect{0, 0, 100, 30}, QRect(94, 44, 112, 42)},
        {"right part hidden", TRect{0, 0, 60, 30}, QRect(94, 44, 112 - 46, 42)},
        {"left part hidden", TRect{40, 0, 100, 30}, QRect(94 + 46, 44, 112 - 46, 42)},
        {"top part hidden", TRect{0, 10, 100, 30}, QRect(94, 44 + 16, 112, 42 - 16)},
        {"bottom part hidden", TRect{0, 0, 100, 20}, QRect(94, 44, 112, 42 - 16)},
    };
    // Each case makes a new glow without hiding the earlier ones, so every case gets a fresh
    // handle and only that handle's geometry is checked.
    for (const Case& c : cases) {
        // With the clip running from 0 to 60, the right 40 columns of the control are hidden, and
        // the 6-pixel band beyond that edge goes with them, so 40 + 6 = 46 comes off the width. A
        // clip that starts 10 rows down likewise moves the top down and takes 10 + 6 = 16 off the
        // height.
        const int handle = CreateGlow(control, c.clip, "BUTTON", &skin, nullptr, 6, "GLOW");
        ASSERT_GE(handle, 0) << c.name;
        EXPECT_EQ(LayerGeometry(handle), c.expected) << c.name;
    }
}

TEST_F(Glow, TheLayerIsAClickThroughTranslucentToolWindow)
{
    const int handle = CreateGlow(TRect{10, 10, 110, 40}, TRect{0, 0, 100, 30}, "BUTTON", &skin, nullptr, 6, "GLOW");
    ASSERT_GE(handle, 0);
    QWidget* layer = GlowList()[std::size_t(handle)]->GlowWindow;
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->isWindow());
    const Qt::WindowFlags flags = layer->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    // WindowType_Mask keeps only the window-type bits, so this requires the type to be exactly
    // Qt::Tool rather than merely sharing a flag with it.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TranslucentBackground));
    // The picture's own alpha shows in the bands; the centre stays clear.
    const QImage shown = layer->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Pixel (2, 2) lies in the corner band, where the picture's alpha of 0x80 survives the
    // premultiplied conversion; the middle of the layer falls in the mask's centre and gets
    // nothing.
    EXPECT_EQ(qAlpha(shown.pixel(2, 2)), 0x80);
    EXPECT_EQ(qAlpha(shown.pixel(shown.width() / 2, shown.height() / 2)), 0);
}

TEST_F(Glow, NoPictureNoGlow)
{
    // "EDIT" has no glow mask, and the button section has no "HOTGLOW" mask, so both calls fail
    // without taking a slot.
    EXPECT_EQ(CreateGlow(TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}, "EDIT", &skin, nullptr, 0, "GLOW"), -1);
    EXPECT_EQ(CreateGlow(TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}, "BUTTON", &skin, nullptr, 0, "HOTGLOW"), -1);
    EXPECT_TRUE(GlowList().empty());
}

TEST_F(Glow, HiddenGlowsLeaveEmptySlots)
{
    // While no slot is free, handles come out in order 0, 1, 2 and so on.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(CreateGlow(TRect{0, 0, 40, 20}, TRect{0, 0, 40, 20}, "BUTTON", &skin, nullptr, 6, "GLOW"), i);
    QPointer<QWidget> third = GlowList()[3]->GlowWindow;
    // The slot is emptied but kept, so the handles of later glows keep their index.
    HideGlow(3);
    EXPECT_EQ(GlowList().size(), 5u);
    EXPECT_EQ(GlowList()[3], nullptr);
    ExpectLayerGone(third);
    // An empty slot, an index past the end and a negative index are all ignored without changing
    // the list.
    HideGlow(3);  // already empty
    HideGlow(9);  // outside the list
    HideGlow(-1);
    // Glow 2 was made with a null fifth argument, so HideGlow given the fixture as its second
    // argument leaves it standing.
    HideGlow(2, this); // someone else's glow stays
    EXPECT_NE(GlowList()[2], nullptr);
    // Unlike HideGlow, HideAllGlows removes the slots as well, leaving an empty list.
    HideAllGlows();
    EXPECT_TRUE(GlowList().empty());
}

// A control shows its glow while the mouse is over it.
class ControlGlow : public Glow
{
protected:
    ControlGlow()
    {
        formWindow.resize(200, 100);
        control = new TsTestControl(&formWindow, 93);
        control->setGeometry(20, 30, 100, 30);
        // The form is shown so that the control has real screen coordinates for mapToGlobal and
        // the glow layer.
        formWindow.show();
    }

    void Enter()
    {
        // sendEvent delivers the event synchronously, so the glow already exists when Enter
        // returns.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
    }

    QWidget formWindow;
    TsTestControl* control = nullptr;
};

TEST_F(ControlGlow, ShownOnEnterAroundTheControlAndHiddenOnLeave)
{
    Enter();
    // The control's skin data keeps the slot of its glow, and -1 when it has none.
    const int handle = control->SkinData.GlowHandle();
    ASSERT_GE(handle, 0);
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    // The layer reaches 12 - 6 = 6 pixels past each side of the control: 100 + 2 * 6 = 112 wide
    // and 30 + 2 * 6 = 42 high.
    EXPECT_EQ(LayerGeometry(handle), QRect(origin.x() - 6, origin.y() - 6, 112, 42));
    Enter(); // a second enter keeps one layer for the control
    EXPECT_EQ(LiveGlows(), 1);

    QEvent leave(QEvent::Leave);
    // Leave hides the glow and also resets the control's handle to -1.
    QCoreApplication::sendEvent(control, &leave);
    EXPECT_EQ(LiveGlows(), 0);
    EXPECT_EQ(control->SkinData.GlowHandle(), -1);
}

TEST_F(ControlGlow, NotShownWhenSwitchedOff)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"glowing not allowed", [&] { skin.SetAllowGlowing(false); }},
        {"no glow in the section", [&] { section(button).GlowCount = 0; }},
        {"a kind without glow", [&] { control->SkinData.SetControlKind(KindCode(TControlKind::Panel)); }},
        {"a disabled control", [&] { control->setEnabled(false); }},
    };
    // After each case every switch is set back on, so exactly one condition is off at a time and
    // no case inherits the previous case's state.
    for (const Case& c : cases) {
        c.prepare();
        Enter();
        EXPECT_EQ(control->SkinData.GlowHandle(), -1) << c.name;
        EXPECT_EQ(LiveGlows(), 0) << c.name;
        skin.SetAllowGlowing(true);
        section(button).GlowCount = 1;
        control->SkinData.SetControlKind(KindCode(TControlKind::Button));
        control->setEnabled(true);
    }
}

TEST_F(ControlGlow, MovedOrDestroyedControlsLoseTheirGlow)
{
    Enter();
    ASSERT_GE(control->SkinData.GlowHandle(), 0);
    QPointer<QWidget> layer = GlowList()[std::size_t(control->SkinData.GlowHandle())]->GlowWindow;
    // A move of only 5 pixels is enough to drop the glow, because the layer stays at the control's
    // old place.
    control->move(25, 30);
    ExpectLayerGone(layer);
    EXPECT_EQ(control->SkinData.GlowHandle(), -1);

    Enter();
    layer = GlowList()[std::size_t(control->SkinData.GlowHandle())]->GlowWindow;
    // Deleting the control hides its glow through the control's own teardown.
    delete control;
    ExpectLayerGone(layer);
}

TEST_F(ControlGlow, ANewSkinHidesEveryGlowAndStaleHandlesHideNothing)
{
    Enter();
    // Slot 0 is expected because each fixture starts with an empty list.
    ASSERT_EQ(control->SkinData.GlowHandle(), 0);
    SkinCommandEvent setSkin(SkinCmdSetSkin, 0, SkinCommandPayload::From(&skin));
    // Broadcasting a set-skin command to every form clears all glows, but the first control still
    // holds handle 0.
    BroadcastToApplicationForms(setSkin);
    EXPECT_TRUE(GlowList().empty());

    // The first control's handle is stale: the slot now holds another's glow.
    auto* other = new TsTestControl(&formWindow, 93);
    other->setGeometry(20, 65, 100, 30);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(other, &enter);
    // The new control's glow reuses slot 0, the same number the first control still remembers.
    ASSERT_EQ(other->SkinData.GlowHandle(), 0);
    // Deleting the first control must not hide slot 0, because that glow now belongs to the other
    // control.
    delete control;
    EXPECT_EQ(LiveGlows(), 1);
}

// Runs under an X server without a compositing manager (xvfb): a translucent
// layer would show as a black box there, so no glow is made.
TEST_F(Glow, NoLayersWithoutACompositor)
{
    // "xcb" is Qt's X11 platform plugin, the only platform this case applies to.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server without a compositing manager";
    EXPECT_FALSE(HasLayeredWindows());
    EXPECT_EQ(CreateGlow(TRect{0, 0, 40, 20}, TRect{0, 0, 40, 20}, "BUTTON", &skin, nullptr, 6, "GLOW"), -1);
}

// A Wayland client cannot place a window: the glow is a child of the form,
// over the control and its neighbours, and no surface of its own.
TEST_F(ControlGlow, OnWaylandDrawnInsideTheFormWithNoSurfaceOfItsOwn)
{
    if (!OnTestWeston())
        GTEST_SKIP() << "runs under the tests' weston (ctest -L wayland)";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&formWindow));
    // The top-level count is taken before the glow exists, so a surface made for the layer would
    // show up as an increase at the end.
    const int topLevels = WestonTopLevelsMade();
    ASSERT_GT(topLevels, 0) << "the form itself";
    const QImage plain = formWindow.grab().toImage();
    Enter();
    ASSERT_GE(control->SkinData.GlowHandle(), 0);
    QWidget* layer = GlowList()[std::size_t(control->SkinData.GlowHandle())]->GlowWindow;
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isWindow());
    EXPECT_EQ(layer->parentWidget(), &formWindow);
    // In the form's coordinates the control starts at (20, 30), so the layer starts 6 pixels up
    // and to the left of it.
    EXPECT_EQ(layer->geometry(), QRect(20 - 6, 30 - 6, 112, 42));
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage glowing = formWindow.grab().toImage();
    // (17, 27) lies in the band above and to the left of the control, and (5, 5) lies before the
    // layer's start at (14, 24).
    EXPECT_NE(glowing.pixel(20 - 3, 30 - 3), plain.pixel(20 - 3, 30 - 3)) << "the band shows beside the control";
    EXPECT_EQ(glowing.pixel(5, 5), plain.pixel(5, 5)) << "nothing beyond the layer";

    // A control that fills its window would glow only outside it: no glow.
    const QPoint origin = formWindow.mapToGlobal(QPoint(0, 0));
    // A control as large as its form leaves no room inside the form for the bands.
    EXPECT_EQ(CreateGlow(TRect{origin.x(), origin.y(), origin.x() + 200, origin.y() + 100}, TRect{0, 0, 200, 100},
                         "BUTTON", &skin, &formWindow, 6, "GLOW"),
              -1);
    // With no window argument there is no form for the layer to become a child of.
    EXPECT_EQ(CreateGlow(TRect{0, 0, 40, 20}, TRect{0, 0, 40, 20}, "BUTTON", &skin, nullptr, 6, "GLOW"), -1)
        << "nor without a window";
    // The wait gives any surface made by the calls above time to reach the compositor before the
    // surfaces are counted.
    QTest::qWait(300);
    EXPECT_EQ(WestonTopLevelsMade(), topLevels);
}

} // namespace
