#pragma once

#include "ControlFixtures.h"

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/adapters/ovThirdParty.h"

#include <QCoreApplication>
#include <QImage>

// Lists every Qt class the tests adapt under the category of its role: the
// programs' standard list and the containers they leave alone.
inline void ListEveryAdaptedClass(TsSkinManager& manager)
{
    ListStandardAdaptedClasses(manager);
    TsThirdPartyList lists = manager.ThirdParty();
    lists.Lists[tpEdit] += "\r\nTMDIClient";
    lists.Lists[tpPanel] = "TPanel";
    lists.Lists[tpToolBar] = "TToolBar";
    lists.Lists[tpStatusBar] = "TStatusBar";
    manager.SetThirdParty(lists);
}

// The control skin with the sections that adapters and scroll bars use,
// each a plain colour with its own hot colour so that states show, applied
// and active. Adapted widgets sit on a textured form (40 x 30 texture cells).
class AdapterSkin : public ControlSkin
{
protected:
    AdapterSkin()
    {
        auto add = [&](const char* name, TColor color, TColor hot) {
            const int index = addSection(name, color);
            section(index).HotColor = hot;
            return index;
        };
        add("SCROLLBAR1V", RGBColor(10, 20, 30), RGBColor(15, 25, 35));
        add("SCROLLBAR2V", RGBColor(40, 50, 60), RGBColor(45, 55, 65));
        add("SCROLLBAR1H", RGBColor(11, 21, 31), RGBColor(16, 26, 36));
        add("SCROLLBAR2H", RGBColor(41, 51, 61), RGBColor(46, 56, 66));
        add("SCROLLBTNTOP", RGBColor(100, 0, 0), RGBColor(200, 0, 0));
        add("SCROLLBTNBOTTOM", RGBColor(0, 100, 0), RGBColor(0, 200, 0));
        add("SCROLLBTNLEFT", RGBColor(100, 0, 100), RGBColor(200, 0, 200));
        add("SCROLLBTNRIGHT", RGBColor(0, 100, 100), RGBColor(0, 200, 200));
        add("SCROLLSLIDERV", RGBColor(0, 0, 100), RGBColor(0, 0, 200));
        add("SCROLLSLIDERH", RGBColor(0, 0, 101), RGBColor(0, 0, 201));
        section(add("CHECKBOX", RGBColor(1, 1, 1), RGBColor(1, 1, 1))).Transparency = 100;
        add("GROUPBOX", RGBColor(120, 130, 140), RGBColor(121, 131, 141));
        add("PANEL", RGBColor(150, 150, 150), RGBColor(151, 151, 151));
        add("PANEL_LOW", RGBColor(160, 150, 150), RGBColor(161, 151, 151));
        add("TOOLBAR", RGBColor(170, 150, 150), RGBColor(171, 151, 151));
        add("STATUSBAR", RGBColor(180, 150, 150), RGBColor(181, 151, 151));
        add("PAGECONTROL", RGBColor(190, 150, 150), RGBColor(191, 151, 151));
        add("TABTOP", RGBColor(200, 150, 150), RGBColor(201, 151, 151));
        add("MDIAREA", RGBColor(210, 150, 150), RGBColor(211, 151, 151));
        section(edit).HotColor = RGBColor(250, 250, 200);
        section(edit).HotFontColor[1] = RGBColor(7, 8, 9);
        section(button).FadingEnabled = false;
        skin.FillStdIndexes();
        skin.SkinData.Active = true;
        formWindow.resize(240, 160);
        formWindow.RebuildCache();
    }

    // Shows the form in its normal look: the offscreen cursor may rest on it.
    void ShowForm()
    {
        formWindow.show();
        QCoreApplication::processEvents();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&formWindow, &leave);
        formWindow.RebuildCache();
    }

    void ListAllClasses() { ListEveryAdaptedClass(skin); }

    // What the widget shows, as the skin's colours.
    static TColor At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return RGBColor(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p)));
    }

    // The widget as its window shows it: the window is painted first, as on screen.
    static QImage Shot(QWidget& widget)
    {
        QWidget* window = widget.window();
        const QImage whole = window->grab().toImage();
        return whole.copy(QRect(widget.mapTo(window, QPoint()), widget.size()));
    }

    TsTestControl formWindow{nullptr, 0, "FORM"};
};
