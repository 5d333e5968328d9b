/*
 * Tests TsCommonData, the skin state each control carries, through TsTestControl on the
 * ControlSkin fixture. It covers how section names and control kinds resolve, what skin
 * sub-commands answer or change, and the colour or background a control hands its children through
 * chains of transparent sections. It also covers broadcasting to forms, manager lifetime, hot
 * tracking, paint suspension, cache needs and TsBoundLabel placement. Replies are read from Send's
 * return value, from the Answered and Result fields of a SkinCommandEvent sent directly, or from a
 * BackgroundRequest passed by address as the command payload. The fixture's section indices, such
 * as button and half, and its colours come from ControlSkin.
 */
#include "ControlFixtures.h"

#include "controls/core/SkinCommands.h"
#include "controls/widgets/sBoundLabel.h"
#include "controls/core/sCommonData.h"
#include "controls/Setup.h"
#include "controls/core/sSkinBroadcast.h"
#include "engine/sSkinCommand.h"
#include "graphics/ovFastAccess.h"

#include <QApplication>
#include <QResizeEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using CommonData = ControlSkin;

// SendSkinCommand takes the payload before the argument. This wrapper puts the argument second so
// that most calls can leave the payload out. It returns the command's result.
std::intptr_t Send(QWidget& widget, int command, int argument = 0, std::intptr_t param = 0)
{
    return SendSkinCommand(&widget, command, param, argument);
}

TEST_F(CommonData, SectionNames)
{
    struct Case
    {
        int kind;
        std::string assigned;
        std::string stored;
    };
    // An assigned name is stored in upper case. An empty name takes a default chosen by kind. An
    // unknown kind such as 999 gives the control's class name in upper case.
    const Case cases[] = {
        {93, "panel", "PANEL"},        {93, "", "BUTTON"},   {57, "", "TABSHEET"},   {2, "", "EDIT"},
        {999, "", "TSTESTCONTROL"},    {151, "", "STATUSBAR"}, {226, "", "GROUPBOX"},
    };
    for (const Case& c : cases) {
        TsTestControl control(nullptr, c.kind, c.assigned);
        EXPECT_EQ(control.SkinData.SkinSection(), c.stored) << c.kind << " " << c.assigned;
    }
    TsTestControl control(nullptr, KindCode(TControlKind::Button));
    // Setting the name to empty afterwards stores "UNKNOWN" and leaves no section index (-1).
    control.SkinData.SetSkinSection("");
    EXPECT_EQ(control.SkinData.SkinSection(), "UNKNOWN");
    EXPECT_EQ(control.SkinData.SectionIndex, -1);
}

TEST_F(CommonData, KindSets)
{
    struct Case
    {
        int kind;
        bool noHot, noGlow, frameRedraw;
    };
    // Each kind is checked against all three sets at once, so one row fixes the kind's membership
    // in each set.
    const Case cases[] = {
        {2, false, false, true},    {18, false, false, true},  {19, true, false, false}, {50, false, false, false},
        {51, true, true, false},    {53, true, false, false},  {54, true, true, false},  {74, true, true, false},
        {75, false, false, false},  {84, false, false, true},  {85, false, false, false}, {110, true, true, false},
        {140, false, false, true},  {141, true, true, false},  {142, true, false, false}, {161, true, true, false},
        {162, false, false, false}, {226, false, true, false}, {300, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNoHotKind(c.kind), c.noHot) << c.kind;
        EXPECT_EQ(IsNoGlowKind(c.kind), c.noGlow) << c.kind;
        EXPECT_EQ(IsFrameRedrawKind(c.kind), c.frameRedraw) << c.kind;
    }
}

// The result-bearing sub-commands: what each answers in a given state.
TEST_F(CommonData, SubCommandAnswers)
{
    struct Case
    {
        const char* name;
        std::string section;
        int command;
        int argument;
        std::function<void(TsTestControl&)> prepare;
        std::intptr_t expected;
    };
    const auto nothing = [](TsTestControl&) {};
    // Each case builds a fresh button control, runs prepare on it, and sends the event straight to
    // it. IsBusy stays 1 until CachePainted marks the cache clean, and becomes 1 again while
    // painting is suspended. GetSection answers the section index plus 1, so 0 means no section. A
    // control with no matching section still reports itself as a skinned control.
    const Case cases[] = {
        {"skinned", "BUTTON", SkinCmdIsSkinned, 0, nothing, 1},
        {"unskinned still a skinned control", "NOSUCH", SkinCmdIsSkinned, 0, nothing, 1},
        {"busy while dirty", "BUTTON", SkinCmdIsBusy, 0, nothing, 1},
        {"idle", "BUTTON", SkinCmdIsBusy, 0, [](TsTestControl& c) { c.SkinData.CachePainted(); }, 0},
        {"busy while suspended", "BUTTON", SkinCmdIsBusy, 0,
         [](TsTestControl& c) {
             c.SkinData.CachePainted();
             c.SkinData.SuspendPaint(true);
         },
         1},
        {"partly hidden at creation", "BUTTON", SkinCmdIsPartlyHidden, 0, nothing, 1},
        {"textured is transparent for children", "FORM", SkinCmdIsTransparent, 0, nothing, 1},
        {"colour of an opaque section", "BUTTON", SkinCmdGetColor, 0, nothing, RGBColor(40, 40, 40)},
        {"section index + 1", "BUTTON", SkinCmdGetSection, 0, nothing, 5},
        {"no section", "NOSUCH", SkinCmdGetSection, 0, nothing, 0},
        {"cache flags of a plain panel", "BUTTON", SkinCmdCacheFlags, 0,
         [](TsTestControl& c) {
             c.SkinData.SetControlKind(KindCode(TControlKind::Panel));
             // UpdateCacheFlags recomputes the flags after the kind change. A plain panel answers
             // 1 and a textured one answers 0.
             c.SkinData.UpdateCacheFlags(false);
         },
         1},
        {"cache flags of a textured panel", "FORM", SkinCmdCacheFlags, 0,
         [](TsTestControl& c) {
             c.SkinData.SetControlKind(KindCode(TControlKind::Panel));
             c.SkinData.UpdateCacheFlags(false);
         },
         0},
        {"application", "BUTTON", SkinCmdGetApplication, 0, nothing,
         SkinCommandPayload::From(QCoreApplication::instance())},
    };
    for (const Case& c : cases) {
        TsTestControl control(nullptr, KindCode(TControlKind::Button), c.section);
        c.prepare(control);
        SkinCommandEvent event(c.command, c.argument);
        QCoreApplication::sendEvent(&control, &event);
        EXPECT_TRUE(event.Answered) << c.name;
        EXPECT_EQ(event.Result, c.expected) << c.name;
    }
}

// The sub-commands that change the control's state.
TEST_F(CommonData, SubCommandEffects)
{
    struct Case
    {
        const char* name;
        std::string section;
        int command;
        int argument;
        std::function<bool(const TsCommonData&)> holds;
    };
    const Case cases[] = {
        {"suspend", "BUTTON", SkinCmdSetSuspended, 1, [](const TsCommonData& d) { return d.PaintSuspended(); }},
        {"resume", "BUTTON", SkinCmdSetSuspended, 0, [](const TsCommonData& d) { return !d.PaintSuspended(); }},
        {"follow parent", "BUTTON", SkinCmdSetFollowsParent, 1, [](const TsCommonData& d) { return d.FollowsParent(); }},
        {"transparent dirty", "HALF", SkinCmdTransparentDirty, 1, [](const TsCommonData& d) { return d.BackgroundDirty(); }},
        {"opaque stays clean", "BUTTON", SkinCmdTransparentDirty, 1,
         [](const TsCommonData& d) { return !d.BackgroundDirty(); }},
        {"background dirty", "BUTTON", SkinCmdBackgroundDirty, 0, [](const TsCommonData& d) { return d.BackgroundDirty(); }},
        {"partly hidden", "BUTTON", SkinCmdSetPartlyHidden, 0, [](const TsCommonData& d) { return d.PartlyHidden(); }},
    };
    for (const Case& c : cases) {
        TsTestControl control(nullptr, KindCode(TControlKind::Button), c.section);
        // The dirty state is cleared first, so any dirty flag seen afterwards comes from the
        // command being tested.
        control.SkinData.CachePainted();
        // Suspension is set to the opposite of what an argument of 1 asks for, so the suspend and
        // resume cases each see an actual change.
        control.SkinData.SuspendPaint(c.argument == 0);
        Send(control, c.command, c.argument);
        EXPECT_TRUE(c.holds(control.SkinData)) << c.name;
    }
}

TEST_F(CommonData, SetSkinRemoveAndRefreshOnlyForTheControlsManager)
{
    TsSkinManager other;
    TsTestControl control(nullptr, KindCode(TControlKind::Button));
    const auto otherParam = SkinCommandPayload::From(&other);
    // A command carrying a different manager is ignored. The section index stays, and a refresh
    // from that manager does not resume painting.
    Send(control, SkinCmdRemoveSkin, 0, otherParam);
    EXPECT_EQ(control.SkinData.SectionIndex, button);

    control.SkinData.SuspendPaint(true);
    Send(control, SkinCmdRefresh, 0, otherParam);
    EXPECT_TRUE(control.SkinData.PaintSuspended());

    // Removing the skin with the control's own manager clears the section and border-mask indices,
    // suspends painting and empties the cache. SetSkin and then Refresh undo each of these.
    Send(control, SkinCmdRemoveSkin, 0, SkinCommandPayload::From(&skin));
    EXPECT_EQ(control.SkinData.SectionIndex, -1);
    EXPECT_EQ(control.SkinData.BorderMaskIndex, -1);
    EXPECT_TRUE(control.SkinData.PaintSuspended());
    EXPECT_TRUE(control.SkinData.CacheBitmap->Empty());

    Send(control, SkinCmdSetSkin, 0, SkinCommandPayload::From(&skin));
    EXPECT_EQ(control.SkinData.SectionIndex, button);
    Send(control, SkinCmdRefresh, 0, SkinCommandPayload::From(&skin));
    EXPECT_FALSE(control.SkinData.PaintSuspended());
}

// Colour for children: w = T * 255 div 100, channel (w * (P - C) + C * 256) div 256.
TEST_F(CommonData, ColourForChildrenMixesTowardsTheParent)
{
    QWidget parent;
    SetColor(parent, clWhite);
    section(half).Transparency = 40;
    section(half).Color = clBlack;
    TsTestControl control(&parent, KindCode(TControlKind::Panel), "HALF");
    // At 40 %, w = 40 * 255 div 100 = 102. With a white parent (255) and a black section (0), each
    // channel is (102 * 255 + 0) div 256 = 101.
    EXPECT_EQ(Send(control, SkinCmdGetColor, 0, clFuchsia), RGBColor(101, 101, 101));
    section(half).Transparency = 50; // w = 127: (127 * 255) div 256 = 126
    EXPECT_EQ(Send(control, SkinCmdGetColor, 0, clFuchsia), RGBColor(126, 126, 126));
    section(half).Transparency = 40;

    section(half).Color = RGBColor(0, 100, 200);
    SetColor(parent, RGBColor(255, 0, 100));
    // w = 102: (102 * 255 + 0) div 256 = 101, (102 * -100 + 25600) div 256 = 60, (102 * -100 + 51200) div 256 = 160
    EXPECT_EQ(Send(control, SkinCmdGetColor, 0, clFuchsia), RGBColor(101, 60, 160));

    // A fully clear section passes its parent's colour through unchanged. With no parent, it gives
    // the control's own colour instead.
    TsTestControl clearControl(&parent, KindCode(TControlKind::Panel), "CLEAR");
    EXPECT_EQ(Send(clearControl, SkinCmdGetColor, 0, clFuchsia), RGBColor(255, 0, 100));
    TsTestControl alone(nullptr, KindCode(TControlKind::Panel), "CLEAR");
    SetColor(alone, RGBColor(7, 8, 9));
    EXPECT_EQ(Send(alone, SkinCmdGetColor, 0, clFuchsia), RGBColor(7, 8, 9));
}

TEST_F(CommonData, EffectiveColor)
{
    const TColor C = RGBColor(0, 100, 200), P = RGBColor(250, 50, 0);
    section(half).Color = C;
    struct Case
    {
        int transparency;
        bool withParent;
        TColor expected;
    };
    // With a parent, the section colour is mixed towards the parent's colour by the transparency
    // share. Without a parent, it is mixed towards clFuchsia, so at 100 % the result is clFuchsia
    // itself.
    const Case cases[] = {
        {0, true, C},
        {40, true, MixColor(P, C, 0.4)},
        {100, true, P},
        {0, false, C},
        {40, false, MixColor(clFuchsia, C, 0.4)},
        {100, false, clFuchsia},
    };
    for (const Case& c : cases) {
        section(half).Transparency = c.transparency;
        QWidget parent;
        SetColor(parent, P);
        // Kind 51 is used here, as for the other half and clear panels in these tests.
        TsTestControl control(c.withParent ? &parent : nullptr, 51, "HALF");
        EXPECT_EQ(control.SkinData.EffectiveColor(0), c.expected) << c.transparency << " " << c.withParent;
    }
}

TEST_F(CommonData, EffectiveColorWithoutAnOwnerControl)
{
    const TColor C = RGBColor(0, 100, 200);
    section(half).Color = C;
    QWidget form;
    QObject formSkinning(&form); // a form's skinning object owns its data
    // The data belongs to a plain QObject rather than a control, so it has no parent control to
    // mix with. At 40 %, the result is the section colour unmixed.
    TsCommonData data(&formSkinning, false);
    data.SetSkinSection("HALF");
    section(half).Transparency = 40;
    EXPECT_EQ(data.EffectiveColor(0), C);
    section(half).Transparency = 100;
    // Full transparency with no owner control yields the constant checked here, not C.
    EXPECT_EQ(data.EffectiveColor(0), TColor(0xFF00000F));
}

TEST_F(CommonData, CustomColorAndUnskinnedTakeTheOwnersColour)
{
    TsTestControl control(nullptr, KindCode(TControlKind::Panel), "HALF");
    SetColor(control, RGBColor(3, 4, 5));
    // With CustomColor set, both the effective colour and the background answer (kind 1, a colour)
    // use the control's own colour, not the section's.
    control.SkinData.CustomColor = true;
    section(half).Transparency = 0;
    EXPECT_EQ(control.SkinData.EffectiveColor(0), RGBColor(3, 4, 5));
    BackgroundRequest request;
    Send(control, SkinCmdGetBackground, 0, SkinCommandPayload::From(&request));
    EXPECT_EQ(request.Kind, 1);
    EXPECT_EQ(request.Color, RGBColor(3, 4, 5));

    // An unknown section likewise falls back to the control's own colour.
    control.SkinData.SetSkinSection("NOSUCH");
    EXPECT_EQ(control.SkinData.EffectiveColor(0), RGBColor(3, 4, 5));
}

// Opaque textured form > clear panel (100 %) > half panel (50 %) > clear
// button: the half panel's cache is the form's texture at the panel's place
// on the form, blended half and half with its colour; the button's cache is
// the half panel's at the button's place.
TEST_F(CommonData, TransparencyChainIsComposedExactly)
{
    TsTestControl formWindow(nullptr, KindCode(TControlKind::None), "FORM");
    formWindow.resize(40, 30);
    TsTestControl outer(&formWindow, 51, "CLEAR");
    outer.setGeometry(5, 4, 30, 22);
    TsTestControl inner(&outer, KindCode(TControlKind::Panel), "HALF");
    inner.setGeometry(3, 2, 20, 12);
    TsTestControl leaf(&inner, KindCode(TControlKind::Button), "CLEAR");
    leaf.setGeometry(2, 1, 6, 5);

    // Caches are rebuilt from the outside in, so each control composes its picture from its
    // parent's fresh cache. The clear outer panel is never rebuilt, because requests pass through
    // it.
    formWindow.RebuildCache();
    inner.RebuildCache();
    leaf.RebuildCache();

    const TBitmap& form = *formWindow.SkinData.CacheBitmap;
    const TBitmap& half = *inner.SkinData.CacheBitmap;
    ASSERT_EQ(half.Width(), 20);
    ASSERT_NE(Pixel(form, 8, 6), Pixel(form, 10, 6)) << "the texture must vary for offsets to show";
    const TColor C = section(this->half).Color;
    // 50 % gives a weight of 50 * 255 / 100 = 127 in integer arithmetic.
    const int w = 50 * 255 / 100;
    for (int y = 0; y < half.Height(); ++y)
        for (int x = 0; x < half.Width(); ++x) {
            // The form pixel under the half panel's pixel x,y is offset by the outer panel's
            // position (5,4) plus the inner panel's position (3,2).
            const TColor under = Pixel(form, 5 + 3 + x, 4 + 2 + y);
            const TColor expected = RGBColor(BlendByWeight(GetRValue(under), GetRValue(C), std::uint8_t(w)),
                                             BlendByWeight(GetGValue(under), GetGValue(C), std::uint8_t(w)),
                                             BlendByWeight(GetBValue(under), GetBValue(C), std::uint8_t(w)));
            ASSERT_EQ(Pixel(half, x, y), expected) << x << "," << y;
        }
    const TBitmap& button = *leaf.SkinData.CacheBitmap;
    for (int y = 0; y < button.Height(); ++y)
        EXPECT_EQ(Row(button, y), Row(half, 1 + y, 2, 8)) << y;
}

// A clear panel forwards the request to its own parent. The answer is the form's cache bitmap as
// the picture (kind 2), with both panels' offsets added: 5 + 2 across and 4 + 3 down.
TEST_F(CommonData, ClearPanelPassesRequestsOnWithItsOffset)
{
    TsTestControl formWindow(nullptr, KindCode(TControlKind::None), "FORM");
    formWindow.resize(40, 30);
    formWindow.RebuildCache();
    TsTestControl outer(&formWindow, 51, "CLEAR");
    outer.setGeometry(5, 4, 30, 22);
    TsTestControl middle(&outer, KindCode(TControlKind::Panel), "CLEAR");
    middle.setGeometry(2, 3, 20, 12);

    BackgroundRequest request;
    Send(middle, SkinCmdGetBackground, 0, SkinCommandPayload::From(&request));
    EXPECT_EQ(request.Kind, 2);
    EXPECT_EQ(request.Bmp, formWindow.SkinData.CacheBitmap.get());
    EXPECT_EQ(request.OffsetX, 5 + 2);
    EXPECT_EQ(request.OffsetY, 4 + 3);
}

TEST_F(CommonData, BackgroundAnswers)
{
    QWidget plainParent;
    SetColor(plainParent, RGBColor(9, 9, 9));
    struct Case
    {
        const char* name;
        std::string section;
        bool cacheBuilt;
        int kind;
        TColor color;
    };
    // Kind 0 means the request was unanswered, 1 means a colour answer and 2 means a bitmap
    // answer. A half section with no cache built yet answers clFuchsia as a colour. A clear
    // section over an unskinned QWidget leaves the request unanswered.
    const Case cases[] = {
        {"plain section: its colour", "BUTTON", true, 1, RGBColor(40, 40, 40)},
        {"half without a cache: none", "HALF", false, 1, clFuchsia},
        {"half with a cache: the bitmap", "HALF", true, 2, 0},
        {"clear over a plain parent: unanswered", "CLEAR", true, 0, 0},
    };
    for (const Case& c : cases) {
        TsTestControl control(&plainParent, 51, c.section);
        control.resize(4, 4);
        if (c.cacheBuilt)
            control.RebuildCache();
        BackgroundRequest request;
        Send(control, SkinCmdGetBackground, 0, SkinCommandPayload::From(&request));
        EXPECT_EQ(request.Kind, c.kind) << c.name;
        if (c.kind == 1)
            EXPECT_EQ(request.Color, c.color) << c.name;
        if (c.kind == 2) {
            EXPECT_EQ(request.Bmp, control.SkinData.CacheBitmap.get()) << c.name;
            EXPECT_EQ(request.OffsetX, 0) << c.name;
        }
    }
}

TEST_F(CommonData, DrawnAnswersPaintIntoTheTarget)
{
    QWidget plainParent;
    SetColor(plainParent, RGBColor(9, 8, 7));
    TsTestControl plain(&plainParent, 51, "BUTTON");
    TBitmap target = Solid(6, 4, clBlack);
    BackgroundRequest request;
    // With DrawIt set, the answer is painted into DC, but only inside Area. The rectangle 1,1 to
    // 3,3 covers a 2 by 2 block, marked '#' in the picture.
    request.DrawIt = true;
    request.DC = &target;
    request.Area = TRect{1, 1, 3, 3};
    Send(plain, SkinCmdGetBackground, 0, SkinCommandPayload::From(&request));
    EXPECT_EQ(Picture(target, RGBColor(40, 40, 40)), (std::vector<std::string>{"......", ".##...", ".##...", "......"}));

    // A parent without a skin paints itself.
    TsTestControl child(&plainParent, 51, "CLEAR");
    child.setGeometry(2, 1, 4, 3);
    TBitmap drawn = Solid(4, 3, clBlack);
    BackgroundRequest drawRequest;
    drawRequest.DC = &drawn;
    drawRequest.Area = TRect{0, 0, 4, 3};
    // For an unskinned parent, RequestParentBackground returns false, yet the whole area is still
    // filled with that parent's colour.
    EXPECT_FALSE(RequestParentBackground(drawRequest, &plainParent, true));
    EXPECT_EQ(Picture(drawn, RGBColor(9, 8, 7)), (std::vector<std::string>{"####", "####", "####"}));
}

TEST_F(CommonData, ParentThatAnswersNothingGivesItsColour)
{
    QWidget silent;
    SetColor(silent, RGBColor(20, 30, 40));
    TsTestControl control(&silent, KindCode(TControlKind::Panel), "HALF");
    control.resize(3, 2);
    // The parent answers nothing, so the reference is not Ready and carries the parent's colour as
    // its fill.
    const BackgroundRef background = control.SkinData.BackgroundForChildren();
    EXPECT_FALSE(background.Ready);
    EXPECT_EQ(background.FillColor, RGBColor(20, 30, 40));
    control.RebuildCache(); // a half panel over a colour-only parent shows the parent's colour
    EXPECT_EQ(Pixel(*control.SkinData.CacheBitmap, 2, 1), RGBColor(20, 30, 40));
}

TEST_F(CommonData, BroadcastReachesSkinnedControlsInPlainContainers)
{
    // Installs the broadcast so that the set-skin command reaches the control through the plain
    // form and panel widgets.
    InstallSkinBroadcast();
    QWidget formWindow;
    QWidget panel(&formWindow);
    TsTestControl control(&panel, KindCode(TControlKind::Button));
    control.SkinData.CachePainted();
    // The new skin has another section before BUTTON: its index moves.
    skin.SectionArray.insert(skin.SectionArray.begin(), TsGeneralData{});
    SkinCommandEvent setSkin(SkinCmdSetSkin, 0, SkinCommandPayload::From(&skin));
    BroadcastToApplicationForms(setSkin);
    // The inserted section moves BUTTON one place down. The control picks up the new index and
    // marks its background dirty.
    EXPECT_EQ(control.SkinData.SectionIndex, button + 1);
    EXPECT_TRUE(control.SkinData.BackgroundDirty());

    skin.RepaintAllWindows();
    // Repainting all windows sends this control only the stop-fading command.
    EXPECT_EQ(control.Received, (std::vector<int>{SkinCmdStopFading}));
    // The broadcast and message handler are reset so that later tests do not keep hooks into
    // widgets this test has already destroyed.
    SetSkinBroadcast({});
    TsSkinManager::SetMessageHandler({});
}

TEST_F(CommonData, IndicesMadeInvalidByAnotherSkinPaintNothing)
{
    TsTestControl control(nullptr, KindCode(TControlKind::Button), "FORM");
    control.resize(4, 4);
    control.RebuildCache();
    // The arrays are shrunk so that the indices set below all point past their ends. The rebuild
    // must then treat the control as unskinned: border width 0 and a colour answer.
    skin.SectionArray.resize(1);
    skin.MaskArray.clear();
    control.SkinData.SectionIndex = 3;
    control.SkinData.TextureIndex = control.SkinData.BorderMaskIndex = 5;
    control.RebuildCache();
    EXPECT_FALSE(control.SkinData.IsSkinned());
    EXPECT_EQ(control.SkinData.MaxBorderWidth(), 0);
    BackgroundRequest request;
    Send(control, SkinCmdGetBackground, 0, SkinCommandPayload::From(&request));
    EXPECT_EQ(request.Kind, 1);
}

TEST_F(CommonData, ManagerDestroyedBeforeItsControls)
{
    InstallSkinBroadcast();
    auto own = std::make_unique<TsSkinManager>();
    own->SectionArray = skin.SectionArray;
    QWidget formWindow;
    TsTestControl control(&formWindow, 93);
    control.SkinData.SetSkinManager(own.get());
    ASSERT_EQ(control.SkinData.SkinManager(), own.get());
    ASSERT_TRUE(control.SkinData.IsSkinned());
    // Destroying the manager makes the data drop its pointer to it and clear the section index.
    // The rebuild after that runs with no manager at all.
    own.reset();
    EXPECT_EQ(control.SkinData.SkinManager(), nullptr);
    EXPECT_EQ(control.SkinData.SectionIndex, -1);
    control.resize(3, 3);
    control.RebuildCache();
    SetSkinBroadcast({});
    TsSkinManager::SetMessageHandler({});
}

TEST_F(CommonData, TheDefaultManagerIsStoredAsNone)
{
    TsTestControl control(nullptr, KindCode(TControlKind::Button));
    // Assigning the default manager is stored as nullptr, and ActiveManager resolves it back to
    // the default.
    control.SkinData.SetSkinManager(&skin);
    EXPECT_EQ(control.SkinData.SkinManager(), nullptr);
    EXPECT_EQ(control.SkinData.ActiveManager(), &skin);
}

TEST_F(CommonData, SectionChangesTellTheControl)
{
    QWidget parent;
    TsTestControl control(&parent, KindCode(TControlKind::Button));
    control.SkinData.SuspendPaint(true);
    // The lowercase name is stored in upper case and its index looked up. Setting the same name
    // again sends nothing, so the suspension stays in place.
    control.SkinData.SetSkinSection("half");
    EXPECT_EQ(control.SkinData.SkinSection(), "HALF");
    EXPECT_EQ(control.SkinData.SectionIndex, half);
    EXPECT_FALSE(control.SkinData.PaintSuspended()); // the refresh (3) reached it
    control.SkinData.SuspendPaint(true);
    control.SkinData.SetSkinSection("HALF"); // unchanged: nothing
    EXPECT_TRUE(control.SkinData.PaintSuspended());
}

TEST_F(CommonData, SuspendedPaintingAndBusyParents)
{
    TsTestControl panel(nullptr, KindCode(TControlKind::Panel), "HALF");
    TsTestControl child(&panel, KindCode(TControlKind::Button));
    panel.SkinData.CachePainted();
    // Commands received during setup are cleared, so only the update pair is compared below.
    panel.Received.clear();
    EXPECT_FALSE(child.SkinData.IsPaintSuspended());
    // A child counts as suspended while its parent is between BeginUpdate and EndUpdate, even
    // though the child's own flag is not set.
    panel.SkinData.BeginUpdate();
    EXPECT_TRUE(child.SkinData.IsPaintSuspended()) << "the parent is busy";
    panel.SkinData.EndUpdate();
    EXPECT_FALSE(child.SkinData.IsPaintSuspended());
    EXPECT_EQ(panel.Received, (std::vector<int>{SkinCmdBeginUpdate, SkinCmdEndUpdate}));
    child.SkinData.SuspendPaint(true);
    EXPECT_TRUE(child.SkinData.IsPaintSuspended());
}

TEST_F(CommonData, ParentChangesReachChildrenThatFollowTheirParent)
{
    TsTestControl formWindow(nullptr, KindCode(TControlKind::None), "FORM"); // textured: its children follow it
    TsTestControl panel(&formWindow, 51, "HALF");
    TsTestControl follower(&panel, KindCode(TControlKind::Panel), "CLEAR");
    TsTestControl opaque(&panel, KindCode(TControlKind::Button), "BUTTON");
    for (TsTestControl* c : {&panel, &follower, &opaque})
        c->SkinData.CachePainted();
    // ParentChanged marks the panel and its clear child dirty, but not the opaque button, which
    // does not follow its parent.
    Send(panel, SkinCmdParentChanged, 1);
    EXPECT_TRUE(panel.SkinData.BackgroundDirty());
    EXPECT_TRUE(follower.SkinData.BackgroundDirty());
    EXPECT_FALSE(opaque.SkinData.BackgroundDirty());

    // A resize of a panel with a gradient share tells every child.
    section(half).GradientPercent = 50;
    for (TsTestControl* c : {&panel, &follower, &opaque})
        c->SkinData.CachePainted();
    panel.resize(30, 20);
    QResizeEvent resize(QSize(30, 20), QSize(10, 10));
    QCoreApplication::sendEvent(&panel, &resize);
    EXPECT_TRUE(panel.SkinData.BackgroundDirty());
    EXPECT_TRUE(follower.SkinData.BackgroundDirty());
}

TEST_F(CommonData, HotWindowTracking)
{
    QWidget formWindow;
    TsTestControl first(&formWindow, 93), second(&formWindow, 93);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&first, &enter);
    // Entering a second control moves the hot window to it. The first control receives the leave
    // command after its enter command.
    EXPECT_EQ(skin.HotWindow(), &first);
    EXPECT_TRUE(first.SkinData.MouseInside());
    QCoreApplication::sendEvent(&second, &enter);
    EXPECT_EQ(skin.HotWindow(), &second);
    EXPECT_EQ(first.Received, (std::vector<int>{SkinCmdMouseEnterWindow, SkinCmdMouseLeaveWindow}));
    EXPECT_EQ(second.Received, (std::vector<int>{SkinCmdMouseEnterWindow}));
    // The hot window is cleared before the controls go out of scope, so the manager does not keep
    // a pointer to a destroyed control.
    skin.SetHotWindow(nullptr);
}

TEST_F(CommonData, IsHot)
{
    QWidget formWindow;
    TsTestControl control(&formWindow, 93);
    EXPECT_FALSE(control.SkinData.IsHot());
    control.SkinData.PreviewHot();
    EXPECT_TRUE(control.SkinData.IsHot());
    // The panel kind drops the hot state shown by PreviewHot. PreviewFocused still makes the panel
    // hot. A disabled control is not hot in either case.
    control.SkinData.SetControlKind(KindCode(TControlKind::Panel)); // panels show no hot state
    EXPECT_FALSE(control.SkinData.IsHot());
    control.SkinData.PreviewFocused();
    EXPECT_TRUE(control.SkinData.IsHot());
    control.setEnabled(false);
    EXPECT_FALSE(control.SkinData.IsHot());
}

TEST_F(CommonData, NeedsCache)
{
    // A border mask whose widths are 16 is wide enough on its own to make a plain section need a
    // cache.
    const int bigBorder = addMask(TRect{0, 0, 40, 10}, 1, 0, 0, 16, 2, 16, 2);
    struct Case
    {
        const char* name;
        std::string section;
        int border;
        bool expected;
    };
    const Case cases[] = {
        {"plain", "BUTTON", -1, false},        {"textured", "FORM", -1, true},
        {"half transparent", "HALF", -1, true}, {"wide border", "BUTTON", bigBorder, true},
        {"clear in a plain parent", "CLEAR", -1, true},
    };
    for (const Case& c : cases) {
        QWidget parent;
        TsTestControl control(&parent, KindCode(TControlKind::Button), c.section);
        control.SkinData.BorderMaskIndex = c.border;
        EXPECT_EQ(control.SkinData.NeedsCache(), c.expected) << c.name;
    }
    // A clear panel inside a plain (cache-free) panel needs none.
    QWidget top;
    TsTestControl plainPanel(&top, KindCode(TControlKind::Panel), "BUTTON");
    // UpdateCacheFlags marks the plain panel as cache-free, so a clear panel inside it has no
    // picture to compose and needs no cache.
    plainPanel.SkinData.UpdateCacheFlags(false);
    TsTestControl clearPanel(&plainPanel, 51, "CLEAR");
    EXPECT_FALSE(clearPanel.SkinData.NeedsCache());
}

TEST_F(CommonData, BackgroundDependencyFollowsTheShares)
{
    section(half).ImagePercent = 30;
    section(half).GradientPercent = 40;
    section(half).GradientArray = {GradientStep{0, 0, 100, 1, 0}};
    TsTestControl control(nullptr, KindCode(TControlKind::Panel), "HALF");
    // With both an image share and a gradient share set, the dependency is expected to be 4 | 1.
    EXPECT_EQ(control.SkinData.BackgroundDependency(), 4 | 1);
}

TEST_F(CommonData, MaxBorderWidthIgnoresActiveOnlyPictures)
{
    const int border = addMask(TRect{0, 0, 30, 10}, 1, 0, 0, 3, 2, 7, 1);
    section(button).BorderIndex = border;
    TsTestControl control(nullptr, KindCode(TControlKind::Button));
    // The largest border width of the mask is 7. Once the mask's StretchMode is 2, it no longer
    // counts and the width becomes 0.
    EXPECT_EQ(control.SkinData.MaxBorderWidth(), 7);
    skin.MaskArray[std::size_t(border)].StretchMode = 2; // active only
    EXPECT_EQ(control.SkinData.MaxBorderWidth(), 0);
}

TEST_F(CommonData, RegisteredFormsReceiveBroadcastsOnce)
{
    // A form whose skinning runs answers as skinned: only the list reaches it.
    TsTestControl skinnedForm(nullptr, KindCode(TControlKind::None), "FORM");
    TsSkinManager::RegisterSkinnedForm(&skinnedForm);
    QObject other;
    TsSkinManager::RegisterSkinnedForm(&other);
    // Registering the same form a second time adds no entry, so two distinct objects leave two
    // entries.
    TsSkinManager::RegisterSkinnedForm(&skinnedForm);
    EXPECT_EQ(TsSkinManager::SkinnedForms().size(), 2u);
    SkinCommandEvent refresh(SkinCmdParentUpdated);
    BroadcastToApplicationForms(refresh);
    // The registered form receives the broadcast exactly once, not once from the list and again
    // from the ordinary walk over forms.
    EXPECT_EQ(skinnedForm.Received, (std::vector<int>{SkinCmdParentUpdated}));

    TsSkinManager::UnregisterSkinnedForm(&skinnedForm);
    ASSERT_EQ(TsSkinManager::SkinnedForms().size(), 1u);
    EXPECT_EQ(TsSkinManager::SkinnedForms()[0], &other);
    TsSkinManager::UnregisterSkinnedForm(&other);
}

TEST(BoundLabel, Placement)
{
    QWidget parent;
    QWidget control(&parent);
    control.setObjectName("Edit1");
    control.setGeometry(100, 50, 80, 21);
    struct Case
    {
        TsCaptionLayout layout;
        int indent;
        QPoint expected;
    };
    // A label 40 wide and 21 high (its height grows to the control's).
    const Case cases[] = {
        {sclLeft, 0, {56, 49}},       {sclLeft, 3, {53, 49}},         {sclTopLeft, 2, {100, 27}},
        {sclTopCenter, 0, {120, 29}}, {sclTopRight, 0, {140, 29}},
    };
    for (const Case& c : cases) {
        // A fresh bound label is made for each case, so no layout carries over from the previous
        // one.
        TsBoundLabel bound(&control);
        bound.SetMaxWidth(40);
        bound.SetLayout(c.layout);
        bound.SetIndent(c.indent);
        bound.SetActive(true);
        ASSERT_NE(bound.Label(), nullptr);
        EXPECT_EQ(bound.Label()->width(), 40);
        EXPECT_EQ(bound.Label()->pos(), c.expected) << c.layout << " " << c.indent;
    }
}

TEST(BoundLabel, LabelLifecycle)
{
    QWidget parent;
    QWidget control(&parent);
    control.setObjectName("Edit1");
    TsBoundLabel bound(&control);
    EXPECT_TRUE(bound.UseSkinColor());
    // Activation creates the label, named after the control plus "Label". Its caption defaults to
    // the control's name, it is placed on the control's parent and it has the control as its
    // buddy. Deactivation deletes the label, which the QPointer shows by becoming null.
    bound.SetActive(true);
    EXPECT_EQ(bound.Label()->objectName(), "Edit1Label");
    EXPECT_EQ(bound.Label()->text(), "Edit1");
    EXPECT_EQ(bound.Label()->parentWidget(), &parent);
    EXPECT_EQ(bound.Label()->buddy(), &control);
    bound.SetCaption("Name:");
    EXPECT_EQ(bound.Label()->text(), "Name:");
    QPointer<QLabel> label = bound.Label();
    bound.SetActive(false);
    EXPECT_TRUE(label.isNull());
}

} // namespace
