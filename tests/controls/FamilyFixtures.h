#pragma once

#include "ControlFixtures.h"

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

// The controls' skin: the plain form colour, a button whose 3-state border
// picture shows one colour per state with a transparent top-left corner
// pixel, and the check box glyphs of GLOBALINFO.
class FamilySkin : public ControlSkin
{
protected:
    static constexpr TColor FormColor = RGBColor(100, 110, 120);
    static constexpr TColor StateColor[3] = {RGBColor(200, 0, 0), RGBColor(0, 200, 0), RGBColor(0, 0, 200)};
    static constexpr TColor GlyphColor[3] = {RGBColor(11, 11, 11), RGBColor(22, 22, 22), RGBColor(33, 33, 33)};

    FamilySkin()
    {
        for (int state = 0; state < 3; ++state) {
            paint(TRect{4 * state, 8, 4 * state + 4, 12}, StateColor[state]);
            paint(TRect{4 * state, 8, 4 * state + 1, 9}, clFuchsia); // the rounded corner
        }
        buttonBorder = addMask(TRect{0, 8, 12, 12}, 3, 0, 0, 1, 1, 1, 1, itisaBorder, "BUTTON", "BORDERSMASK");
        section(button).BorderIndex = buttonBorder;
        section(button).ShowFocus = true;
        // Check box glyphs: 3 frames 5 x 5, key colour outside a 3 x 3 box.
        for (int frame = 0; frame < 3; ++frame) {
            paint(TRect{5 * frame, 16, 5 * frame + 5, 21}, clFuchsia);
            paint(TRect{5 * frame + 1, 17, 5 * frame + 4, 20}, GlyphColor[frame]);
        }
        globalInfo = addSection("GLOBALINFO", RGBColor(1, 1, 1));
        checkBox = addSection("CHECKBOX", RGBColor(150, 150, 150));
        section(checkBox).HotColor = RGBColor(160, 160, 160);
        unchecked = addMask(TRect{0, 16, 15, 21}, 3, 0, 0, 0, 0, 0, 0, itisaGlyph, "GLOBALINFO", "BOXUNCHECKED");
        skin.FillStdIndexes();
        form.resize(60, 40);
        SetColor(form, FormColor);
    }

    // The mouse enters the control as the application would tell it.
    static void Enter(QWidget& control)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&control, &enter);
    }

    static void Leave(QWidget& control)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&control, &leave);
    }

    QWidget form;
    int buttonBorder = -1, globalInfo = -1, checkBox = -1, unchecked = -1;
};
