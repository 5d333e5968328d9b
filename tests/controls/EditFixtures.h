#pragma once

#include "FamilyFixtures.h"

#include "controls/core/SkinCommands.h"

// The edit family's skin on the family's plain form: "EDIT" with a 2-pixel
// border picture of one colour per state, its own colours and font colours
// per state; "COMBOBOX" with the same border and a 3 x 3 arrow glyph of one
// colour per state; "COMBOBTN" with a 1-pixel border of one colour per state;
// "PANEL_LOW" for scroll boxes.
class EditSkin : public FamilySkin
{
protected:
    static constexpr TColor EdgeColor[2] = {RGBColor(10, 60, 110), RGBColor(20, 70, 120)};
    static constexpr TColor EditColor = RGBColor(250, 250, 250);
    static constexpr TColor EditHotColor = RGBColor(255, 250, 200);
    static constexpr TColor FontColor = RGBColor(1, 2, 3);
    static constexpr TColor HotFontColor = RGBColor(4, 5, 6);
    static constexpr TColor ComboColor = RGBColor(230, 231, 232);
    static constexpr TColor ArrowColor[3] = {RGBColor(50, 0, 0), RGBColor(0, 50, 0), RGBColor(0, 0, 50)};
    static constexpr TColor ButtonEdge[3] = {RGBColor(90, 1, 1), RGBColor(1, 90, 1), RGBColor(1, 1, 90)};
    static constexpr TColor ButtonFace = RGBColor(140, 141, 142);

    EditSkin()
    {
        for (int state = 0; state < 2; ++state)
            paint(TRect{6 * state, 24, 6 * state + 6, 30}, EdgeColor[state]);
        section(edit).Color = EditColor;
        section(edit).HotColor = EditHotColor;
        section(edit).FontColor[1] = FontColor;
        section(edit).HotFontColor[1] = HotFontColor;
        section(edit).BorderIndex = addMask(TRect{0, 24, 12, 30}, 2, 0, 0, 2, 2, 2, 2, itisaBorder, "EDIT", "BORDERSMASK");
        combo = addSection("COMBOBOX", ComboColor);
        section(combo).BorderIndex = addMask(TRect{0, 24, 12, 30}, 2, 0, 0, 2, 2, 2, 2, itisaBorder, "COMBOBOX",
                                             "BORDERSMASK");
        for (int state = 0; state < 3; ++state) {
            paint(TRect{3 * state, 32, 3 * state + 3, 35}, ArrowColor[state]);
            paint(TRect{4 * state, 40, 4 * state + 4, 44}, ButtonEdge[state]);
        }
        addMask(TRect{0, 32, 9, 35}, 3, 0, 0, 0, 0, 0, 0, itisaGlyph, "COMBOBOX", "GLYPHMASK");
        comboButton = addSection("COMBOBTN", ButtonFace);
        section(comboButton).HotColor = ButtonFace;
        section(comboButton).BorderIndex = addMask(TRect{0, 40, 12, 44}, 3, 0, 0, 1, 1, 1, 1, itisaBorder, "COMBOBTN",
                                                   "BORDERSMASK");
        addSection("PANEL_LOW", RGBColor(160, 150, 150));
        skin.FillStdIndexes();
        skin.SkinData.Active = true; // adapters of headers and drop-down lists paint only then
        skin.AnimEffects.Buttons.Events = 0;
        form.resize(200, 160);
    }

    // What a control shows on screen.
    static QImage Shot(QWidget& control) { return control.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    static TColor At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return RGBColor(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p)));
    }

    void RemoveSkin(QWidget& control)
    {
        SendSkinCommand(&control, SkinCmdRemoveSkin, SkinCommandPayload::From(&skin));
    }

    void SetSkin(QWidget& control)
    {
        SendSkinCommand(&control, SkinCmdSetSkin, SkinCommandPayload::From(&skin));
    }

    int combo = -1, comboButton = -1;
};
