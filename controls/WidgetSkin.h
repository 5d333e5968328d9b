#pragma once

#include <QRect>

#include <string>
#include <vector>

class QWidget;
class TsSkinManager;
class TsSkinProvider;

// What dresses a widget in the skin.
enum class TDresser
{
    None,           // the widget paints itself (NotSkinned says why)
    SkinnedControl, // one of our skinned controls
    Adapter,        // a plain widget skinned from outside by an adapter
    Form,           // a window's form skinning (frame, title bar, client)
    MenuStyle,      // a menu (MAINMENU, items MENUITEM) or menu bar, painted by the skinned menu style
};

// How a widget wears the skin, read without changing anything: who dresses
// it, the section and control kind it wears, the look index it paints in now
// and whether it has the focus.
struct TWidgetSkin
{
    TDresser Dresser = TDresser::None;
    std::string DresserName; // the class of the control, adapter or form skinning
    std::string Section;
    int Kind = 0;
    int State = 0;
    bool Focused = false;
    // Why the widget is not skinned, or why its dresser leaves it its own look.
    std::string NotSkinned;
};

// Looks at widget as the skin shown by manager sees it.
TWidgetSkin WidgetSkinOf(QWidget& widget, const TsSkinManager& manager);

// One part of a skinned window's title bar and frame, in window coordinates:
// the section it is painted from and, for a picture, the image key there.
struct TTitlePart
{
    std::string Name;
    QRect Rect;
    std::string Section;
    std::string Image; // empty: the section's own look
    int State = 0;
};

// The parts a skinned window shows around its client area, most specific
// first (title buttons, caption, menu band, frame).
std::vector<TTitlePart> TitlePartsOf(const TsSkinProvider& provider);

// The first part of parts holding point, or nullptr.
const TTitlePart* TitlePartAt(const std::vector<TTitlePart>& parts, QPoint point);
