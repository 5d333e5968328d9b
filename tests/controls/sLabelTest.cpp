/*
 * Tests how a skinned label picks its text colour and palette from the panels it sits in. The
 * fixture adds two sections, OUTER and INNER, each giving its own font with a different active
 * text colour. A label inside an INNER panel inside an OUTER panel asks its parents for a colour,
 * and the tests change transparency, own-font and use-skin-colour settings to move the answer.
 * SendSkinCommand drives the refresh and removal that update the palette.
 */
#include "FamilyFixtures.h"

#include "controls/widgets/sLabel.h"
#include "controls/widgets/sPanel.h"

#include <gtest/gtest.h>

namespace {

class Label : public FamilySkin
{
protected:
    Label()
    {
        // The skin is made active so the panels and label are skinned when they are built.
        skin.SkinData.Active = true;
        outer = addSection("OUTER", RGBColor(1, 1, 1));
        section(outer).GiveOwnFont = true;
        section(outer).FontColor[1] = RGBColor(10, 20, 30);
        inner = addSection("INNER", RGBColor(2, 2, 2));
        section(inner).GiveOwnFont = true;
        section(inner).FontColor[1] = RGBColor(40, 50, 60);
    }

    int outer = -1, inner = -1;
};

TEST_F(Label, TakesTheTextColourOfTheNearestOpaqueEnoughParent)
{
    TsPanel outerPanel(&form);
    outerPanel.SkinData.SetSkinSection("OUTER");
    TsPanel innerPanel(&outerPanel);
    innerPanel.SkinData.SetSkinSection("INNER");
    TsLabel label("Text", &innerPanel);
    EXPECT_EQ(label.SkinTextColor(), RGBColor(40, 50, 60));

    section(inner).Transparency = 60; // passes the question on
    // At transparency 60 the inner panel is skipped and the outer panel's colour is used, while at
    // 50 the inner panel answers again.
    EXPECT_EQ(label.SkinTextColor(), RGBColor(10, 20, 30));
    section(inner).Transparency = 50;
    section(inner).GiveOwnFont = false; // the nearest answers: no own font
    // With the nearest panel giving no own font, the skin's global font colour is used, not the
    // outer panel's.
    EXPECT_EQ(label.SkinTextColor(), skin.GlobalFontColor());

    label.SetUseSkinColor(false);
    EXPECT_EQ(label.SkinTextColor(), clFuchsia);
    // The lower-case name still finds the OUTER section, and the label's own section then sets its
    // colour.
    label.SetSkinSection("outer");
    EXPECT_EQ(label.SkinTextColor(), RGBColor(10, 20, 30)) << "its own section's text colour";
}

TEST_F(Label, PaletteFollowsTheSkinAndDisabledTextIsMixedWithTheParent)
{
    TsPanel panel(&form);
    panel.SkinData.SetSkinSection("INNER");
    TsLabel label("Text", &panel);
    SendSkinCommand(&label, SkinCmdRefresh, 0);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(40, 50, 60));
    // Disabled text mixes the active text colour with the panel's section colour at 0.4.
    const TColor disabled = MixColor(RGBColor(40, 50, 60), RGBColor(2, 2, 2), 0.4);
    EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText),
              QColor(GetRValue(disabled), GetGValue(disabled), GetBValue(disabled)));

    skin.SkinData.Active = false;
    // Removal is sent after the skin is made inactive, so the label puts back its standard
    // palette.
    SendSkinCommand(&label, SkinCmdRemoveSkin, 0);
    EXPECT_NE(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(40, 50, 60))
        << "the standard palette is back";
}

} // namespace
