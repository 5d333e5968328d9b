#pragma once

#include <QProxyStyle>

#include <functional>
#include <optional>

class TBitmap;
class TsSkinableMenus;
class TsSkinManager;

// The style pop-up menus and menu bars wear while a skin paints them: the
// panel and frame come from the menu's cache, items from the skin's menu
// painter; keyboard and mouse handling stay the menu's own. Without an
// active skin (or with skinned pop-ups off) everything is the application
// style's. One instance serves every menu.
class TovMenuStyle : public QProxyStyle
{
public:
    TovMenuStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// The menu painter that skins this pop-up menu, or nullptr when it stays plain.
TsSkinableMenus* PopupPainterOf(const QWidget* menu);

// The image of a skinned window a menu bar lies on, and the skin that painted
// it; Device is the image at the device pixel ratio asked for, when there is one.
struct TsFormImage
{
    const TBitmap* Image = nullptr;
    TsSkinManager* Manager = nullptr;
    const TBitmap* Device = nullptr;
};

// The form skinning, which sits above the menus, tells them where a window's
// image is (at a device pixel ratio): nothing while no window is skinned.
using TsFormImageSource = std::function<std::optional<TsFormImage>(QWidget* window, double ratio)>;
void SetFormImageSource(TsFormImageSource source);
