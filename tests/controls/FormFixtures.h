#pragma once

#include "controls/Setup.h"
#include "controls/form/FormComposer.h"
#include "controls/form/ovProvider.h"
#include "controls/form/sSkinProvider.h"
#include "controls/form/sWindowAnimation.h"
#include "engine/sSkinCommand.h"
#include "render/RenderFixtures.h"

#include <QWidget>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

// A small skin for forms: a 9 x 9 frame picture with 3-pixel bands and a
// transparent pixel in each corner, a plain form colour (active and
// inactive), a plain title, big title glyphs of three states (a solid colour
// per state), a restore glyph, a grip and a title button picture. The
// manager is the default manager and active.
class FormSkin : public SkinInMemory
{
protected:
    static constexpr TColor FrameColor = RGBColor(10, 20, 30);
    static constexpr TColor ClientActive = RGBColor(90, 90, 90);
    static constexpr TColor ClientInactive = RGBColor(60, 60, 60);
    static constexpr TColor TitleActive = RGBColor(0, 0, 200);
    static constexpr TColor TitleInactive = RGBColor(0, 0, 150);
    static constexpr TColor GlyphColor[3] = {RGBColor(201, 1, 1), RGBColor(202, 2, 2), RGBColor(203, 3, 3)};
    static constexpr TColor MaxColor[3] = {RGBColor(1, 201, 1), RGBColor(2, 202, 2), RGBColor(3, 203, 3)};
    static constexpr TColor MinColor[3] = {RGBColor(1, 1, 201), RGBColor(2, 2, 202), RGBColor(3, 3, 203)};
    static constexpr TColor RestoreColor = RGBColor(120, 0, 120);
    static constexpr TColor GripColor = RGBColor(7, 77, 7);

    FormSkin()
    {
        // An earlier test in the same program may have left the window hook
        // installed; it would give this fixture's plain windows a provider.
        RemoveDialogSkinning();
        paint(TRect{0, 0, 9, 9}, FrameColor);
        for (const TPoint corner : {TPoint{0, 0}, TPoint{8, 0}, TPoint{0, 8}, TPoint{8, 8}})
            paint(TRect{corner.X, corner.Y, corner.X + 1, corner.Y + 1}, clFuchsia);
        frame = addMask(TRect{0, 0, 9, 9}, 1, 0, 0, 3, 3, 3, 3, itisaBorder, "FORM", "BORDERSMASK");
        form = addSection("FORM", ClientInactive);
        section(form).HotColor = ClientActive;
        section(form).BorderIndex = frame;
        title = addSection("FORMTITLE", TitleInactive);
        section(title).HotColor = TitleActive;
        global = addSection("GLOBALINFO", RGBColor(1, 1, 1));
        glyphs("BICONCLOSE", 16, GlyphColor);
        glyphs("BICONMAX", 21, MaxColor);
        glyphs("BICONMIN", 26, MinColor);
        const TColor restore[3] = {RestoreColor, RestoreColor, RestoreColor};
        glyphs("BICONNORM", 31, restore);
        paint(TRect{20, 0, 25, 5}, GripColor);
        addMask(TRect{20, 0, 25, 5}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "GLOBALINFO", "GRIPIMAGE");
        skin.SkinData.TitleIconSpacing = 2;
        skin.SkinData.TitleIconRight = 1;
        skin.SkinData.Active = true;
        skin.FillStdIndexes();
        window.resize(300, 200);
    }

    // Three 6 x 5 states side by side at row y.
    void glyphs(const char* key, int y, const TColor (&colors)[3])
    {
        for (int state = 0; state < 3; ++state)
            paint(TRect{6 * state, y, 6 * state + 6, y + 5}, colors[state]);
        addMask(TRect{0, y, 18, y + 5}, 3, 0, 0, 0, 0, 0, 0, itisaGlyph, "GLOBALINFO", key);
    }

    // A provider on the window, painting without an icon unless asked.
    TsSkinProvider& provide(bool icon = false)
    {
        provider = new TsSkinProvider(&window);
        provider->ShowAppIcon = icon;
        return *provider;
    }

    int frame = -1, form = -1, title = -1, global = -1;
    QWidget window;
    TsSkinProvider* provider = nullptr;
};

// A form skin whose changes reach its windows through the broadcast, as in a
// program; the broadcast and the form lock hook are taken down after.
class BroadcastFormSkin : public FormSkin
{
protected:
    BroadcastFormSkin() { InstallSkinBroadcast(); }
    ~BroadcastFormSkin() override
    {
        SetSkinBroadcast({});
        TsSkinManager::SetFormLockHook({});
    }
};

// For a window composed in pieces: "x,y" of the first pixel below its title
// and menu band where its pieces put together differ from one painting of its
// whole frame layer, empty when none does. Nothing for a window kept whole.
inline std::optional<std::string> InPiecesUnlikeOnePaintingOfTheWhole(TsSkinProvider& provider)
{
    TFormComposer& composer = provider.Composer();
    composer.Compose();
    if (!composer.InPieces())
        return std::nullopt;
    const TBitmap& joined = provider.WindowImage();
    TBitmap whole = NewBitmap24(joined.Width(), joined.Height());
    composer.PaintFrameArea(whole, TRect{0, 0, whole.Width(), whole.Height()});
    for (int y = provider.TopBandHeight() + provider.MenuBandHeight(); y < whole.Height(); ++y)
        for (int x = 0; x < whole.Width(); ++x)
            if (std::memcmp(joined.ScanLine(y) + 3 * x, whole.ScanLine(y) + 3 * x, 3) != 0)
                return std::to_string(x) + "," + std::to_string(y);
    return std::string();
}

// Animations in tests: frames are collected, waits are counted, no real time passes.
class CapturedAnimation
{
public:
    CapturedAnimation()
    {
        AnimationHooks().FrameShown = [this](const TBitmap& shown, int weight) {
            Weights.push_back(weight);
            Frames.push_back(shown);
            if (DuringFrame)
                DuringFrame();
        };
        AnimationHooks().Wait = [this](int ms) { Waits.push_back(ms); };
    }
    ~CapturedAnimation() { AnimationHooks() = TsAnimationHooks{}; }

    std::vector<int> Weights;
    std::vector<TBitmap> Frames;
    std::vector<int> Waits;
    std::function<void()> DuringFrame;
};
