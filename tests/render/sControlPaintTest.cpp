/*
 * Exercises the control painters on a small skin: a two-frame border picture, a one-pixel corner
 * glyph and a grey PLAIN section. ControlLook points a TsControlSkin at a section and a border
 * mask. AnsweringParent replies to background requests sent as SkinCommandEvent, so the tests can
 * check how items, frames and restored corners are drawn from either a parent bitmap or a plain
 * colour.
 */
#include "render/sControlPaint.h"

#include "render/RenderFixtures.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A parent that answers background requests with a bitmap or a colour.
class AnsweringParent : public QWidget
{
public:
    // Handles only background requests. With an empty Background it answers Kind 1 with Color;
    // otherwise it answers Kind 2 with a pointer to Background at offset 0, 0. Any other skin
    // command is swallowed by returning true.
    bool event(QEvent* e) override
    {
        if (e->type() != SkinCommandEvent::EventType())
            return QWidget::event(e);
        auto* command = static_cast<SkinCommandEvent*>(e);
        if (command->SubCommand == SkinCmdGetBackground) {
            auto& request = *reinterpret_cast<BackgroundRequest*>(command->Param);
            if (Background.Empty()) {
                request.Kind = 1;
                request.Color = Color;
            } else {
                request.Kind = 2;
                request.Bmp = &Background;
                request.OffsetX = request.OffsetY = 0;
            }
        }
        return true;
    }

    TBitmap Background;
    TColor Color = clBlack;
};

// The painters' view of a control: a section by name and index, its pictures.
struct ControlLook : TsControlSkin
{
    explicit ControlLook(QObject* owner) : TsControlSkin(owner) {}

    // Sets the fields the painters read directly, so no lookup of the section by name is involved.
    void Use(int section, const std::string& name, int border)
    {
        SectionIndex = section;
        skinSection_ = name;
        BorderMaskIndex = border;
    }
};

class ControlPaint : public SkinInMemory
{
protected:
    ControlPaint()
    {
        // Border picture: two 6 x 6 frames, edges 2 wide in the frame colour,
        // the top-left corner pixel transparent.
        for (int state = 0; state < 2; ++state) {
            paint(TRect{state * 6, 10, state * 6 + 6, 16}, state ? RGBColor(0, 0, 255) : RGBColor(0, 255, 0));
            paint(TRect{state * 6 + 2, 12, state * 6 + 4, 14}, clWhite);
            paint(TRect{state * 6, 10, state * 6 + 1, 11}, clFuchsia);
        }
        border = addMask(TRect{0, 10, 12, 16}, 2, 0, 0, 2, 2, 2, 2);
        corner = addMask(TRect{20, 10, 21, 11}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph);
        // The corner glyph is one near-black pixel, so it can be told apart from black targets and
        // from the section grey.
        paint(TRect{20, 10, 21, 11}, RGBColor(1, 1, 1));
        plain = addSection("PLAIN", RGBColor(100, 100, 100));
        section(plain).BorderIndex = border;
    }

    int border = -1, corner = -1, plain = -1;
};

TEST_F(ControlPaint, ItemLayersAndTheActiveOnlyBorder)
{
    QWidget owner;
    ControlLook look(&owner);
    look.Use(plain, "PLAIN", border);
    section(plain).ImgBtmRight = corner;
    skin.MaskArray[std::size_t(border)].StretchMode = 2; // active only
    const TColor grey = RGBColor(100, 100, 100), green = RGBColor(0, 255, 0), blue = RGBColor(0, 0, 255);

    // With the active-only value, state 0 draws no border, so pixel (0, 3) shows the section grey.
    // State 1 draws frame 1 in blue, with the corner glyph still painted over it.
    TBitmap normal = Solid(8, 6, clBlack);
    PaintControlItem(look, NoBackground, false, false, normal, TPoint{}, TRect{0, 0, 8, 6}, 0);
    EXPECT_EQ(Pixel(normal, 0, 3), grey);
    EXPECT_EQ(Pixel(normal, 7, 5), RGBColor(1, 1, 1)) << "corners come last";

    TBitmap hot = Solid(8, 6, clBlack);
    PaintControlItem(look, NoBackground, false, false, hot, TPoint{}, TRect{0, 0, 8, 6}, 1);
    EXPECT_EQ(Pixel(hot, 0, 3), blue);
    EXPECT_EQ(Pixel(hot, 7, 5), RGBColor(1, 1, 1)) << "over the border";
    EXPECT_EQ(Pixel(hot, 3, 3), grey);

    skin.MaskArray[std::size_t(border)].StretchMode = 0;
    PaintControlItem(look, NoBackground, false, false, normal, TPoint{}, TRect{0, 0, 8, 6}, 0);
    EXPECT_EQ(Pixel(normal, 0, 3), green);

    // A 4 x 4 target under an 8 x 6 item rectangle is expected to stay wholly black.
    TBitmap outside = Solid(4, 4, clBlack);
    PaintControlItem(look, NoBackground, false, false, outside, TPoint{}, TRect{0, 0, 8, 6}, 0);
    EXPECT_EQ(Picture(outside, clBlack), std::vector<std::string>(4, "####"));
}

TEST_F(ControlPaint, CustomColourReplacesTheSectionsLook)
{
    // Transparency and gradient are set only to show that a custom colour ignores them: every
    // pixel takes the owner's palette background (7, 8, 9).
    section(plain).Transparency = 40;
    section(plain).GradientPercent = 50;
    QWidget owner;
    QPalette palette = owner.palette();
    palette.setColor(owner.backgroundRole(), QColor(7, 8, 9));
    owner.setPalette(palette);
    ControlLook look(&owner);
    look.Use(plain, "PLAIN", -1);
    look.CustomColor = true;
    TBitmap target = Solid(3, 2, clBlack);
    PaintControlBackground(look, MakeBackgroundRef(&target, 0, 0), 0, target, TPoint{}, TRect{0, 0, 3, 2});
    EXPECT_EQ(Picture(target, RGBColor(7, 8, 9)), (std::vector<std::string>{"###", "###"}));
}

TEST_F(ControlPaint, ItemFromParentUsesTheParentsAnswer)
{
    section(plain).Transparency = 100;
    section(plain).BorderIndex = -1;
    AnsweringParent parent;
    parent.Background = Solid(10, 10, clBlack);
    SetPixel(parent.Background, 4, 3, RGBColor(9, 9, 9));
    QWidget child(&parent);
    child.setGeometry(3, 2, 3, 3);
    ControlLook look(&child);
    look.Use(plain, "PLAIN", -1);
    TBitmap cache = Solid(3, 3, clWhite);
    // The child sits at (3, 2) in the parent, so cache pixel (1, 1) takes parent pixel (4, 3), the
    // only non-black one. Every other cache pixel turns black.
    PaintControlItemFromParent(look, &child, true, true, cache, TPoint{3, 2}, TRect{0, 0, 3, 3}, 0);
    EXPECT_EQ(Picture(cache, RGBColor(9, 9, 9)), (std::vector<std::string>{"...", ".#.", "..."}));

    // An empty Background turns the answer into a colour, which fills the whole cache.
    parent.Background = TBitmap();
    parent.Color = RGBColor(5, 6, 7);
    PaintControlItemFromParent(look, &child, true, true, cache, TPoint{3, 2}, TRect{0, 0, 3, 3}, 0);
    EXPECT_EQ(Picture(cache, RGBColor(5, 6, 7)), std::vector<std::string>(3, "###"));
}

TEST_F(ControlPaint, RestoreCacheCornersFromTheParent)
{
    AnsweringParent parent;
    parent.Background = Solid(20, 20, clBlack);
    // Each parent pixel encodes its own position, so cache (0, 0) under a child at (4, 5) must
    // read (4, 5, 50).
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            SetPixel(parent.Background, x, y, RGBColor(std::uint8_t(x), std::uint8_t(y), 50));
    QWidget child(&parent);
    child.setGeometry(4, 5, 8, 6);
    ControlLook look(&child);
    look.Use(plain, "PLAIN", border);
    look.CacheBitmap = std::make_unique<TBitmap>(Solid(8, 6, clWhite));

    RestoreCacheCorners(look, 0, 1 | 8); // the picture's key pixel sits at each frame's top-left only
    TBitmap& cache = *look.CacheBitmap;
    EXPECT_EQ(Pixel(cache, 0, 0), RGBColor(4, 5, 50));
    EXPECT_EQ(Pixel(cache, 1, 0), clWhite);
    EXPECT_EQ(Pixel(cache, 7, 5), clWhite);

    // Bottom-right of a picture keyed there too, and a colour answer.
    paint(TRect{5, 15, 6, 16}, clFuchsia);
    // Master pixel (5, 15) is frame 0's bottom-right corner, now the key colour, so cache (7, 5)
    // takes the parent's colour answer (1, 2, 3).
    parent.Background = TBitmap();
    parent.Color = RGBColor(1, 2, 3);
    RestoreCacheCorners(look, 0, 8);
    EXPECT_EQ(Pixel(cache, 7, 5), RGBColor(1, 2, 3));

    // A key-colour picture over a parent without a colour keeps the cache.
    parent.Color = clFuchsia;
    // Resetting the pixel first shows that the call below leaves it alone rather than writing the
    // same value.
    SetPixel(cache, 7, 5, clWhite);
    RestoreCacheCorners(look, 0, 8);
    EXPECT_EQ(Pixel(cache, 7, 5), clWhite);
}

TEST_F(ControlPaint, FrameBandsAndClientRect)
{
    AnsweringParent parent;
    parent.Color = RGBColor(30, 30, 30);
    QWidget child(&parent);
    child.setGeometry(0, 0, 10, 8);
    ControlLook look(&child);
    look.Use(plain, "PLAIN", border);
    const TColor E = RGBColor(200, 0, 200);
    TBitmap dc = Solid(10, 8, clBlack);
    TRect client;
    // A frame width of 3 against picture bands of 2 gives a client rect inset by 3 on every side:
    // 10 x 8 becomes {3, 3, 7, 5}.
    PaintControlFrame(dc, TRect{0, 0, 10, 8}, 3, client, 0, look, E);
    EXPECT_EQ(client, (TRect{3, 3, 7, 5}));
    ASSERT_TRUE(look.CacheBitmap);
    // Picture bands 2 wide, then one more band of E up to the frame width;
    // only the frame reaches the dc.
    EXPECT_EQ(Row(dc, 4), (std::vector<TColor>{RGBColor(0, 255, 0), RGBColor(0, 255, 0), E, clBlack, clBlack, clBlack,
                                               clBlack, E, RGBColor(0, 255, 0), RGBColor(0, 255, 0)}));

    // A look without a border mask draws a one-pixel ring of E and leaves the passed client rect
    // as it was.
    ControlLook bare(&child);
    bare.Use(plain, "PLAIN", -1);
    TBitmap second = Solid(6, 5, clBlack);
    TRect untouched{1, 1, 2, 2};
    PaintControlFrame(second, TRect{0, 0, 6, 5}, 1, untouched, 0, bare, E);
    EXPECT_EQ(untouched, (TRect{1, 1, 2, 2}));
    EXPECT_EQ(Picture(second, E), (std::vector<std::string>{"######", "#....#", "#....#", "#....#", "######"}));
}

TEST_F(ControlPaint, RequestsToNoParentStayUnanswered)
{
    BackgroundRequest request;
    // A null parent gets no answer: the request keeps Kind 0. Turning that request into a
    // background gives one that isn't ready, with clFuchsia as its fill colour.
    EXPECT_FALSE(RequestParentBackground(request, nullptr, false));
    EXPECT_EQ(request.Kind, 0);
    const BackgroundRef none = BackgroundOfAnswer(request);
    EXPECT_FALSE(none.Ready);
    EXPECT_EQ(none.FillColor, clFuchsia);
}

} // namespace
