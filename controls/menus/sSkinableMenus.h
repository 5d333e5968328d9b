#pragma once

#include "controls/core/Alignment.h"
#include "engine/TsSkinModel.h"
#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <QFont>
#include <QIcon>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QObject;
class TsSkinManager;

enum TsMenuItemType { smCaption = 0, smDivider = 1, smNormal = 2, smTopLine = 3 };

// The draw-state bits of an item.
using TOwnerDrawState = int;
enum : int { odSelected = 0x1, odChecked = 0x8, odDefault = 0x20, odHotLight = 0x40, odNoAccel = 0x100 };

using TsMenuManagerDrawItemEvent =
    std::function<void(QObject* sender, TBitmap& canvas, TRect rect, TOwnerDrawState state, TsMenuItemType type)>;

// What painting needs of one menu item.
struct TsMenuItem
{
    QString Caption; // "&" marks the accelerator
    QString ShortCut;
    bool Enabled = true;
    bool Checked = false;
    bool Radio = false;
    bool SubMenu = false;
    QIcon Icon;
    // A system-menu item without icon shows the skin's title-button glyph
    // of its command: "CLOSE", "MAX", "MIN" or "NORM" (restore); or none.
    const char* TitleGlyph = nullptr;
    TSize GlyphSize{16, 16};
    QObject* Sender = nullptr;
};

// One menu's whole background (frame, icon column, extra line), painted
// once and reused by every item of that menu.
struct TsMenuCache
{
    const void* Menu = nullptr;
    TBitmap Bitmap;
    bool LineVisible = false;
    int IconColumnWidth = 0;
    std::vector<TRect> RegionParts; // cut out of the menu window
};

// The skin's menu painter: measures and paints pop-up menu items from
// "MENUITEM", separators from "DIVIDERV", caption items from "TOOLBAR", the
// pop-up's background and frame from "MAINMENU", and menu-bar items from
// "MENUITEM" with "MENULINE" text over the form's image. One per manager.
class TsSkinableMenus
{
public:
    explicit TsSkinableMenus(TsSkinManager* manager) : manager_(manager) {}

    TAlignment Alignment = taLeftJustify;
    int BevelWidth = 0; // kept, not used for drawing
    int BorderWidth = 3;
    QFont CaptionFont;
    int Margin = 2;
    int Spacing = 6;
    TsMenuManagerDrawItemEvent OnDrawItem;

    TsSkinManager* Manager() const { return manager_; }

    static TsMenuItemType ItemTypeOf(const QString& caption);

    // The skin's menu frame width, measured once per skin (-1 measures again).
    int SkinBorderWidth();
    void SetSkinBorderWidth(int value) { skinBorderWidth_ = value; }

    int ExtraLineWidthOf(const TsMenuCache& entry) const;
    // Prepares the extra line of the menu whose first item is given (none
    // for a menu named by a first item "SkinSelectItem", else what the
    // manager's OnGetMenuExtraLineData says); true when it is shown.
    bool PrepareExtraLine(QObject* firstItem);

    // Width and height of a pop-up item; extraLine adds the extra line's width.
    TSize MeasurePopupItem(const TsMenuItem& item, const QFont& menuFont, bool extraLine) const;
    // Height and width of a menu-bar item.
    TSize MeasureBarItem(const TsMenuItem& item, const QFont& menuFont) const;

    // The menu's cache entry, built (W x H) when there is none of that size.
    // firstGlyph is the glyph size of the menu's first item.
    const TsMenuCache& FindMenuCache(const void* menu, int W, int H, TSize firstGlyph, bool lineVisible);
    // Forgets every menu's cache (a menu window closed) and the measured
    // frame width, which a skin changed meanwhile may change.
    void FreeMenuCaches()
    {
        caches_.clear();
        skinBorderWidth_ = -1;
    }
    std::size_t MenuCacheCount() const { return caches_.size(); }

    // The look of the item at rect (the menu window's coordinates, the
    // coordinates of the cache too), a bitmap of rect's size. firstColumn:
    // the item lies in the menu's first column, beside the extra line.
    TBitmap PaintPopupItem(const TsMenuItem& item, TOwnerDrawState state, TRect rect, const TsMenuCache& entry,
                           bool firstColumn, const QFont& menuFont);
    // The look of a menu-bar item at rect over background, the form's image,
    // whose (0, 0) lies at backgroundOffset of rect's coordinates; made at
    // ratio device pixels per logical pixel over the form's image at ratio.
    TBitmap PaintBarItem(const TsMenuItem& item, TOwnerDrawState state, TRect rect, const TBitmap& background,
                         TPoint backgroundOffset, const QFont& menuFont, double ratio = 1.0);

    TsMenuItemType CurrentItemType = smNormal;

private:
    int BarTextSectionIndex() const;
    // Each paints into canvas, a bitmap of rect's size.
    void PaintNormalItem(const TsMenuItem& item, TBitmap& canvas, TOwnerDrawState state, TRect rect,
                         const TsMenuCache& entry, int E, const QFont& menuFont);
    void PaintDivider(TBitmap& canvas, TRect rect, const TsMenuCache& entry);
    void PaintCaptionItem(const TsMenuItem& item, TBitmap& canvas, TRect rect, const TsMenuCache& entry);
    void PaintCheckGlyph(const TsMenuItem& item, TBitmap& bitmap, bool hot);
    void PaintItemIcon(const TsMenuItem& item, TBitmap& bitmap, bool checked);
    void PaintTitleGlyph(const TsMenuItem& item, TBitmap& bitmap, bool hot);
    void PaintSubMenuArrow(TBitmap& bitmap, bool hot);
    void BuildMenuCache(TsMenuCache& entry, int W, int H, TSize firstGlyph);
    void PaintIconColumn(TsMenuCache& entry, int H);
    void PaintExtraLine(TsMenuCache& entry, int H);

    TsSkinManager* manager_;
    int skinBorderWidth_ = -1;
    bool preparingLine_ = false;
    std::string lineSection_ = "EXTRALINE";
    std::string lineCaption_;
    TBitmap lineGlyph_;
    bool lineVisible_ = false;
    std::vector<TsMenuCache> caches_;
};

// The menu painter of a manager (nullptr: the default manager), made on
// first use and freed with the manager; nullptr without any manager.
TsSkinableMenus* SkinableMenusOf(TsSkinManager* manager);
