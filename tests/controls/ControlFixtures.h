#pragma once

#include "BuiltInSkin.h"

#include "TestControls.h"
#include "controls/form/ovProvider.h"
#include "render/RenderFixtures.h"
#include "engine/sSkinManager.h"

#include <QPalette>
#include <QWidget>

// A skin for controls: a textured opaque form, a clear panel (100 %
// transparent), a half transparent panel, a plain button that fades, and a
// plain edit. The fixture's manager is the default manager.
class ControlSkin : public SkinInMemory
{
protected:
    ControlSkin()
    {
        // An earlier test in the same program may have left the window
        // hook installed; it would adopt this fixture's plain windows as forms.
        RemoveDialogSkinning();
        // A 4 x 4 texture of four colours, so that offsets show.
        paint(TRect{0, 0, 2, 2}, RGBColor(200, 10, 10));
        paint(TRect{2, 0, 4, 2}, RGBColor(10, 200, 10));
        paint(TRect{0, 2, 2, 4}, RGBColor(10, 10, 200));
        paint(TRect{2, 2, 4, 4}, RGBColor(250, 250, 20));
        form = addSection("FORM", RGBColor(90, 90, 90));
        section(form).ImagePercent = 100;
        addMask(TRect{0, 0, 4, 4}, 1, 0, 0, 0, 0, 0, 0, itisaTexture, "FORM", "PATTERN");
        clear = addSection("CLEAR", RGBColor(1, 2, 3));
        section(clear).Transparency = 100;
        half = addSection("HALF", RGBColor(0, 100, 240));
        section(half).Transparency = 50;
        edit = addSection("EDIT", RGBColor(250, 250, 250));
        button = addSection("BUTTON", RGBColor(40, 40, 40));
        section(button).HotColor = RGBColor(240, 200, 0);
        section(button).FadingEnabled = true;
        section(button).FadingIterations = 20;
    }

    // A top-level window with a plain colour and no skin.
    static void SetColor(QWidget& widget, TColor color)
    {
        QPalette palette = widget.palette();
        palette.setColor(widget.backgroundRole(), QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        widget.setPalette(palette);
    }

    int form = -1, clear = -1, half = -1, edit = -1, button = -1;
};

