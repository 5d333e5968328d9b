/*
 * Hands Qt's menu painting, sizing and metrics to the skin's menu painter while a skin is active.
 * For pop-up menus, PopupPainterOf decides whether the skin paints. The panel is then the menu's
 * cache bitmap from FindMenuCache, and each item is painted over its piece of that cache and drawn
 * back at its rectangle. For menu bars, BarBackgroundOf asks the source set by SetFormImageSource
 * for the window's skinned image, and items and empty areas are cut from that image at the
 * painter's device pixel ratio. Sizes and metrics are set to match, so Qt's layout lines up with
 * the skin pictures, and everything else goes to QProxyStyle.
 */
#include "controls/menus/ovMenuStyle.h"

#include "controls/core/DevicePaint.h"
#include "controls/menus/sSkinableMenus.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "render/BitmapImage.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include <optional>

namespace {

// Every item is measured and painted with this glyph square, and CacheOf passes it on, so the icon
// column's width follows from it.
constexpr TSize DefaultGlyphSize{16, 16};

// Where a skinned form's menu bar takes its background: the form's image,
// whose (0, 0) lies at Offset in the bar's coordinates, made at Ratio device
// pixels per logical pixel.
struct TsBarBackground
{
    TsSkinableMenus* Painter = nullptr;
    // When Ratio is not 1.0 this points at the device copy, not the logical image.
    const TBitmap* Image = nullptr;
    TPoint Offset;
    double Ratio = 1.0;
};

// A function-local static, so it exists on first use. It stays an empty function until
// SetFormImageSource stores one, and until then BarBackgroundOf gives nothing.
TsFormImageSource& FormImageSource()
{
    static TsFormImageSource source;
    return source;
}

// The bar's background for a painter on a device of the given ratio: the
// form's image at that ratio where it has one.
std::optional<TsBarBackground> BarBackgroundOf(const QWidget* widget, double ratio = 1.0)
{
    // Only menu bars get a form background; pop-up menus and a null widget fall back to the plain
    // style.
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (!bar || !FormImageSource())
        return std::nullopt;
    const std::optional<TsFormImage> form = FormImageSource()(bar->window(), ratio);
    // A background needs a non-empty image and a manager whose pop-ups are skinned; otherwise the
    // bar stays plain.
    if (!form || !form->Image || form->Image->Empty() || !form->Manager || !form->Manager->SkinnedPopups())
        return std::nullopt;
    // Offset is the negated position of the bar in its window. With the bar at (0, 30), Offset is
    // (0, -30), so bar point (10, 0) reads the image at (10, 30).
    const QPoint at = bar->mapTo(bar->window(), QPoint(0, 0));
    // The device copy is used only for a ratio other than 1 and only when the source gives a
    // non-empty one. Otherwise the logical image is used, with a ratio of 1.
    const bool device = ratio != 1.0 && form->Device && !form->Device->Empty();
    return TsBarBackground{SkinableMenusOf(form->Manager), device ? form->Device : form->Image,
                           TPoint{-at.x(), -at.y()}, device ? ratio : 1.0};
}

double RatioOf(const QPainter* painter)
{
    // A painter without a device counts as ratio 1, which selects the logical image.
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

// A picture made at the bar's ratio, its top left corner at the logical point at.
void DrawBarPicture(QPainter& painter, QPoint at, const TBitmap& picture, double ratio)
{
    // At ratio 1 the picture is drawn pixel for pixel; otherwise it is drawn as one made at ratio
    // device pixels per logical pixel.
    if (ratio == 1.0)
        DrawBitmap(painter, at, picture);
    else
        DrawDeviceBitmap(painter, at, picture, ratio);
}

TsMenuItem ItemOf(const QStyleOptionMenuItem& option)
{
    TsMenuItem item;
    // A separator gets the caption "-", which ItemTypeOf reads as a divider.
    if (option.menuItemType == QStyleOptionMenuItem::Separator)
        item.Caption = QStringLiteral("-");
    else {
        // Qt puts the shortcut after a tab, so "Open\tCtrl+O" gives the caption "Open" and the
        // shortcut "Ctrl+O". With no tab, left(-1) keeps the whole text and no shortcut is set.
        const qsizetype tab = option.text.indexOf('\t');
        item.Caption = option.text.left(tab);
        if (tab >= 0)
            item.ShortCut = option.text.mid(tab + 1);
    }
    item.Enabled = option.state & QStyle::State_Enabled;
    // A checked flag counts only on a checkable item.
    item.Checked = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    item.Radio = option.checkType == QStyleOptionMenuItem::Exclusive;
    item.SubMenu = option.menuItemType == QStyleOptionMenuItem::SubMenu;
    item.Icon = option.icon;
    item.GlyphSize = DefaultGlyphSize;
    return item;
}

// The title-button glyph of a system-menu item, by the item's name.
const char* TitleGlyphOf(const QWidget* menu, const QRect& itemRect)
{
    // Callers reach this only after PopupPainterOf has accepted the widget as a QMenu, which the
    // static_cast relies on. The item is found as the action under its rectangle's centre.
    if (menu->objectName() != QLatin1String("SysMenu"))
        return nullptr;
    const QAction* action = static_cast<const QMenu*>(menu)->actionAt(itemRect.center());
    if (!action)
        return nullptr;
    // Each action name maps to a glyph suffix, and PaintTitleGlyph prefixes it with SICON (else
    // BICON).
    static const std::pair<const char*, const char*> glyphs[] = {
        {"ovIR", "NORM"}, {"ovIN", "MIN"}, {"ovIX", "MAX"}, {"ovIC", "CLOSE"}};
    for (const auto& [name, glyph] : glyphs)
        if (action->objectName() == QLatin1String(name))
            return glyph;
    return nullptr;
}

// Only selection, check and default-item map to owner-draw flags here; the bar caller adds
// odHotLight itself.
TOwnerDrawState StateOf(const QStyleOptionMenuItem& option)
{
    TOwnerDrawState state = 0;
    if (option.state & QStyle::State_Selected)
        state |= odSelected;
    if (option.checked)
        state |= odChecked;
    if (option.menuItemType == QStyleOptionMenuItem::DefaultItem)
        state |= odDefault;
    return state;
}

// The first action decides the extra line through PrepareExtraLine; an empty menu passes nullptr.
QObject* FirstItemOf(const QWidget* menu)
{
    const QList<QAction*> items = menu->actions();
    return items.isEmpty() ? nullptr : items.front();
}

// PrepareExtraLine runs before each lookup because it resets the line section, caption and glyph
// that a cache build paints. The lookup reuses the entry while the menu keeps its size.
const TsMenuCache& CacheOf(TsSkinableMenus& painter, const QWidget* menu)
{
    const bool line = painter.PrepareExtraLine(FirstItemOf(menu));
    return painter.FindMenuCache(menu, menu->width(), menu->height(), DefaultGlyphSize, line);
}

void DrawBarBackground(QPainter* painter, const TsBarBackground& bar, const QRect& rect)
{
    // At ratio 1 the part of the image under rect is copied straight, read at rect moved by the
    // bar's position.
    if (bar.Ratio == 1.0) {
        painter->drawImage(rect.topLeft(), BitmapImage(*bar.Image), rect.translated(-bar.Offset.X, -bar.Offset.Y));
        return;
    }
    // At another ratio the whole image is drawn at Offset and clipped to rect. save/restore keeps
    // that clip from reaching later drawing.
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    DrawDeviceBitmap(*painter, QPoint(bar.Offset.X, bar.Offset.Y), *bar.Image, bar.Ratio);
    painter->restore();
}

} // namespace

void SetFormImageSource(TsFormImageSource source)
{
    // Replaces the source for every later bar lookup; an empty function turns bar skinning off.
    FormImageSource() = std::move(source);
}

TsSkinableMenus* PopupPainterOf(const QWidget* menu)
{
    TsSkinManager* manager = TsSkinManager::DefaultManager();
    // Skinning needs a QMenu and a default manager that is active, has active skin data and has
    // skinned pop-ups; any failure leaves the menu to the plain style.
    if (!qobject_cast<const QMenu*>(menu) || !manager || !manager->Active() || !manager->SkinData.Active
        || !manager->SkinnedPopups())
        return nullptr;
    // A skin without its menu's panel and items leaves menus to the style,
    // which draws them with the skin's palette.
    if (manager->SectionIndexOf("MAINMENU") < 0 || manager->SectionIndexOf("MENUITEM") < 0)
        return nullptr;
    // One painter per manager is shared by every menu.
    return SkinableMenusOf(manager);
}

TovMenuStyle::TovMenuStyle() = default;

void TovMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // For a skinned pop-up the panel is the whole cache drawn at (0, 0). The frame draws nothing,
    // since the cache already holds the border.
    if (TsSkinableMenus* menus = PopupPainterOf(widget)) {
        if (element == PE_PanelMenu)
            DrawBitmap(*painter, QPoint(0, 0), CacheOf(*menus, widget).Bitmap);
        if (element == PE_PanelMenu || element == PE_FrameMenu)
            return;
    }
    // Of the bar's primitives only PE_PanelMenuBar is skinned; the others fall through to the base
    // style.
    if (const auto bar = BarBackgroundOf(widget, RatioOf(painter)); bar && element == PE_PanelMenuBar) {
        DrawBarBackground(painter, *bar, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TovMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // item is null when the option is not a menu item, and then both skinned paths fall back.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (TsSkinableMenus* menus = PopupPainterOf(widget); menus && item) {
        if (element == CE_MenuItem) {
            const QRect r = item->rect;
            // QRect's right and bottom are inclusive and TRect's are exclusive, so a 100×20 item
            // at (0, 0) becomes (0, 0, 100, 20).
            const TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            TsMenuItem menuItem = ItemOf(*item);
            menuItem.TitleGlyph = TitleGlyphOf(widget, r);
            // Qt breaks a menu taller than the screen into columns; only the
            // first lies beside the extra line.
            const bool firstColumn = r.left() <= menus->BorderWidth;
            // The painted picture is the item's rectangle cut from the cache, so it is drawn back
            // at that rectangle's top left.
            DrawBitmap(*painter, r.topLeft(),
                       menus->PaintPopupItem(menuItem, StateOf(*item), rect, CacheOf(*menus, widget), firstColumn,
                                             item->font));
        }
        // An empty area draws nothing, because the panel already shows the cache there.
        if (element == CE_MenuItem || element == CE_MenuEmptyArea)
            return;
    }
    if (const auto bar = BarBackgroundOf(widget, RatioOf(painter)); bar && item) {
        if (element == CE_MenuBarItem) {
            const QRect r = item->rect;
            TOwnerDrawState state = StateOf(*item);
            // A selected or pressed bar item is drawn hot-lit.
            if (item->state & (State_Selected | State_Sunken))
                state |= odHotLight;
            // The returned picture is made at the bar's ratio, so it is drawn with that same
            // ratio.
            DrawBarPicture(*painter, r.topLeft(),
                           bar->Painter->PaintBarItem(ItemOf(*item), state,
                                                      TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                                      *bar->Image, bar->Offset, item->font, bar->Ratio),
                           bar->Ratio);
            return;
        }
        if (element == CE_MenuBarEmptyArea) {
            DrawBarBackground(painter, *bar, option->rect);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize TovMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    TsSkinableMenus* menus = PopupPainterOf(widget);
    if (type == CT_MenuItem && menus && item) {
        const bool line = menus->PrepareExtraLine(FirstItemOf(widget));
        const TSize measured = menus->MeasurePopupItem(ItemOf(*item), item->font, line);
        return QSize(measured.Width, measured.Height);
    }
    // Sizing asks at ratio 1, since only logical sizes matter here. The width adds one Margin on
    // each side of the measured item.
    if (const auto bar = BarBackgroundOf(widget); type == CT_MenuBarItem && bar && item) {
        const TSize measured = bar->Painter->MeasureBarItem(ItemOf(*item), item->font);
        return QSize(measured.Width + 2 * bar->Painter->Margin, measured.Height);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int TovMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // The panel width is the skin's border width, so Qt lays items inside the border. The margins
    // are zero because the cache's pictures fill them.
    if (TsSkinableMenus* menus = PopupPainterOf(widget)) {
        if (metric == PM_MenuPanelWidth)
            return menus->BorderWidth;
        if (metric == PM_MenuHMargin || metric == PM_MenuVMargin)
            return 0;
    }
    // The bar's panel and margins are zero, so items start at the bar's edge over the form image.
    if (BarBackgroundOf(widget)
        && (metric == PM_MenuBarPanelWidth || metric == PM_MenuBarHMargin || metric == PM_MenuBarVMargin))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
