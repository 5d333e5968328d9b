/*
 * Paints skinned pop-up menus and menu-bar items from a skin manager's sections and masks. A
 * pop-up's whole background is built once per menu and size into a TsMenuCache: the MAINMENU
 * section, the icon column, the border mask and the vertical extra line. The cache also records
 * the border's region parts for the window mask. Each item is painted onto a copy of its piece of
 * that cache and returned as a bitmap. PrepareExtraLine must run before a cache is built, because
 * it fills the line section, caption and glyph that PaintExtraLine reads. Bar items are painted
 * over a piece of the form's image at its device pixel ratio, and SkinableMenusOf keeps one
 * painter per manager.
 */
#include "controls/menus/sSkinableMenus.h"

#include "controls/core/DevicePaint.h"
#include "controls/widgets/sSkinnedControl.h"
#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "platform/SystemMetrics.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// A menu whose first item has this name shows no extra line.
const char* const SkinSelectItemName = "SkinSelectItem";
// The line's caption until the manager's callback supplies another.
const char* const DefaultLineCaption = "Use OnGetExtraLineData event";
// Measurement is single-line with tabs expanded and no clipping. With mnemonics shown, an '&' is
// not measured as a character.
constexpr int MeasureFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip | Qt::TextShowMnemonic;
constexpr int ArrowWidth = 4;

int TextWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).boundingRect(QRect(), MeasureFlags, text).width();
}

int LineHeight(const QFont& font)
{
    // A line is 1.25 font heights, rounded, so a font 16 pixels high gives 20.
    return int(std::nearbyint(1.25 * QFontMetrics(font).height()));
}

int AlignmentFlag(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

int MnemonicFlag(TOwnerDrawState state)
{
    return (state & odNoAccel) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
}

// The cache as the background of what is painted over it; it is only read.
// Section painting is told the piece's place in the cache separately, so it
// gets the whole cache at (0, 0); border pictures get the piece's offset.
BackgroundRef BackgroundOf(const TBitmap& bitmap, int x, int y)
{
    // The const_cast only satisfies MakeBackgroundRef's pointer type.
    return MakeBackgroundRef(const_cast<TBitmap*>(&bitmap), x, y);
}

TBitmap PartOf(const TBitmap& source, TRect rect)
{
    // At least 1×1, so an empty rectangle still yields a bitmap to paint on.
    TBitmap part(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
    CopyBitmapRect(part, TRect{0, 0, part.Width(), part.Height()}, source, rect);
    return part;
}

void CopyWhole(TBitmap& canvas, const TBitmap& bitmap, int x, int y)
{
    CopyBitmapRect(canvas, TRect{x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap,
                   TRect{0, 0, bitmap.Width(), bitmap.Height()});
}

// rect is in logical pixels; the bitmap has ratio pixels for each.
void WriteText(TsSkinManager* manager, TBitmap& bitmap, const QFont& font, const QString& text, int sectionIndex,
               bool hot, int format, TRect rect, double ratio = 1.0)
{
    TsTextCanvas canvas{bitmap, font, clBlack, ratio};
    // Text is handed to the section writer as a Latin-1 string.
    WriteSectionText(canvas, text.toLatin1().toStdString(), true, manager, hot, sectionIndex, format, rect);
}

} // namespace

TsMenuItemType TsSkinableMenus::ItemTypeOf(const QString& caption)
{
    // "-" is a divider, and any longer text with a dash at both ends is a caption: "-File-" and
    // "--" are captions, while "-x" is normal.
    if (caption == QLatin1String("-"))
        return smDivider;
    if (caption.size() > 1 && caption.startsWith('-') && caption.endsWith('-'))
        return smCaption;
    return smNormal;
}

int TsSkinableMenus::SkinBorderWidth()
{
    // Computed once and kept; a negative value means not yet computed.
    if (skinBorderWidth_ >= 0)
        return skinBorderWidth_;
    const int index = manager_->MaskIndexExact("MAINMENU", "BORDERSMASK");
    if (!manager_->IsValidMask(index))
        skinBorderWidth_ = 0;
    else {
        const int width = manager_->MaskArray[std::size_t(index)].WL;
        // A border mask whose left band has no width counts as 3 pixels.
        skinBorderWidth_ = width <= 0 ? 3 : width;
    }
    return skinBorderWidth_;
}

int TsSkinableMenus::ExtraLineWidthOf(const TsMenuCache& entry) const
{
    // Zero when the skin has the line off or the entry was built with it hidden.
    return manager_->MenuSupport.UseExtraLine && entry.LineVisible ? manager_->MenuSupport.ExtraLineWidth : 0;
}

bool TsSkinableMenus::PrepareExtraLine(QObject* firstItem)
{
    if (!manager_->MenuSupport.UseExtraLine)
        return false;
    // A menu led by the skin-select item hides the line and skips the callback.
    if (firstItem && firstItem->objectName() == QLatin1String(SkinSelectItemName)) {
        lineVisible_ = false;
        return false;
    }
    // The defaults are reset on each call, so one menu's callback changes do not carry over to the
    // next.
    lineSection_ = "EXTRALINE";
    lineGlyph_ = TBitmap();
    lineCaption_ = DefaultLineCaption;
    lineVisible_ = true;
    // preparingLine_ guards re-entry: if the callback leads back here, the inner call keeps the
    // defaults instead of calling again.
    if (manager_->OnGetMenuExtraLineData && !preparingLine_) {
        preparingLine_ = true;
        manager_->OnGetMenuExtraLineData(firstItem, lineSection_, lineCaption_, lineGlyph_, lineVisible_);
        preparingLine_ = false;
    }
    // The caption is drawn later without mnemonic handling, so ampersands are removed rather than
    // shown.
    lineCaption_.erase(std::remove(lineCaption_.begin(), lineCaption_.end(), '&'), lineCaption_.end());
    if (!lineVisible_)
        lineGlyph_ = TBitmap();
    return lineVisible_;
}

TSize TsSkinableMenus::MeasurePopupItem(const TsMenuItem& item, const QFont& menuFont, bool extraLine) const
{
    const TsMenuItemType type = ItemTypeOf(item.Caption);
    QString text;
    // A caption item is measured with an extra dash on each side. A divider measures no text.
    if (type == smCaption)
        text = '-' + item.Caption + '-';
    else if (type == smNormal)
        text = item.Caption + item.ShortCut;
    // The width is two glyph widths, the text, three margins and one spacing, plus the line's
    // width when the menu shows it.
    int width = 2 * item.GlyphSize.Width + TextWidth(menuFont, text) + 3 * Margin + Spacing;
    if (extraLine)
        width += manager_->MenuSupport.ExtraLineWidth;
    // A divider is 2 pixels high. Other items take the taller of a line and the glyph, plus two
    // margins: a 16-pixel font gives a line of 20, so a 16-pixel glyph leaves 20 + 2·Margin.
    int height = 2;
    if (type == smCaption)
        height = LineHeight(menuFont) + 2 * Margin;
    else if (type == smNormal)
        height = std::max(LineHeight(menuFont), item.GlyphSize.Height) + 2 * Margin;
    return TSize{width, height};
}

TSize TsSkinableMenus::MeasureBarItem(const TsMenuItem& item, const QFont& menuFont) const
{
    QString caption = item.Caption;
    // The '&' is dropped so the width covers only visible text.
    caption.remove('&');
    int width = TextWidth(menuFont, caption);
    if (!item.Icon.isNull())
        width += item.GlyphSize.Width + 6;
    // The height is one less than the system's menu bar height.
    return TSize{width, SystemMetrics::MenuBarHeight - 1};
}

const TsMenuCache& TsSkinableMenus::FindMenuCache(const void* menu, int W, int H, TSize firstGlyph, bool lineVisible)
{
    // The key is the menu and the size only, so the glyph size and line flag take effect only when
    // the entry is rebuilt.
    const auto found = std::find_if(caches_.begin(), caches_.end(), [&](const TsMenuCache& entry) {
        return entry.Menu == menu && entry.Bitmap.Width() == W && entry.Bitmap.Height() == H;
    });
    if (found != caches_.end())
        return *found;
    // Each menu keeps at most one entry; an entry at an older size is dropped before the new one
    // is built.
    std::erase_if(caches_, [menu](const TsMenuCache& entry) { return entry.Menu == menu; });
    TsMenuCache& entry = caches_.emplace_back();
    entry.Menu = menu;
    entry.LineVisible = lineVisible;
    BuildMenuCache(entry, std::max(W, 1), std::max(H, 1), firstGlyph);
    return entry;
}

void TsSkinableMenus::BuildMenuCache(TsMenuCache& entry, int W, int H, TSize firstGlyph)
{
    entry.Bitmap = TBitmap(W, H);
    // The bitmap starts black, so anything no skin part paints stays black.
    FillRectColor(entry.Bitmap, TRect{0, 0, W, H}, clBlack);
    // Set before the early return, so dividers can use it even in a skin without MAINMENU.
    entry.IconColumnWidth = Margin + firstGlyph.Width + Spacing;
    const int mainMenu = manager_->SectionIndexOf("MAINMENU");
    if (mainMenu < 0)
        return;
    const TRect whole{0, 0, W, H};
    // The steps paint over one another in order: the section background, then the icon column, the
    // border mask and the extra line.
    PaintSectionBackground(mainMenu, "MAINMENU", NoBackground, clFuchsia, -1, -1, manager_, entry.Bitmap, TPoint{0, 0},
                           whole, 0);
    PaintIconColumn(entry, H);
    const int border = manager_->MaskIndexOf(mainMenu, "MAINMENU", "BORDERSMASK");
    if (manager_->IsValidMask(border))
        PaintBorderMask(entry.Bitmap, whole, false, false, 0, manager_->MaskArray[std::size_t(border)],
                        MakeBackgroundRef(&entry.Bitmap, 0, 0));
    PaintExtraLine(entry, H);
    entry.RegionParts.clear();
    if (manager_->IsValidMask(border)) {
        const TsMaskData& mask = manager_->MaskArray[std::size_t(border)];
        // The region parts come from the top band at row 0 and the bottom band placed at H - WB.
        CollectMaskRegion(entry.RegionParts, W, mask, false, 0);
        CollectMaskRegion(entry.RegionParts, W, mask, true, H - mask.WB);
    }
}

void TsSkinableMenus::PaintIconColumn(TsMenuCache& entry, int H)
{
    // ICOLINE unless the skin names its own section.
    std::string name = manager_->MenuSupport.IcoLineSkin.empty() ? "ICOLINE" : manager_->MenuSupport.IcoLineSkin;
    const int index = manager_->SectionIndexOf(name);
    const int B = SkinBorderWidth();
    if (index < 0 || entry.IconColumnWidth <= 0 || H - 2 * B <= 0)
        return;
    // The column sits right of the extra line and inside the border: with B = 3 and a 20-pixel
    // line it starts at (23, 3) and runs down to H - 3.
    const TPoint at{ExtraLineWidthOf(entry) + B, B};
    // The column is painted on a copy of its piece, with the cache as background, and then copied
    // back.
    TBitmap column = PartOf(entry.Bitmap, TRect{at.X, at.Y, at.X + entry.IconColumnWidth, H - B});
    PaintSectionItem(index, name, BackgroundOf(entry.Bitmap, 0, 0), -1, -1, manager_, column, at,
                     TRect{0, 0, column.Width(), column.Height()}, 0, true);
    CopyWhole(entry.Bitmap, column, at.X, at.Y);
}

void TsSkinableMenus::PaintExtraLine(TsMenuCache& entry, int H)
{
    const int B = SkinBorderWidth();
    const int width = ExtraLineWidthOf(entry);
    const int index = manager_->SectionIndexOf(lineSection_);
    if (width <= 0 || index < 0 || H - 2 * B <= 0)
        return;
    TBitmap strip = PartOf(entry.Bitmap, TRect{B, B, B + width, H - B});
    PaintSectionItem(index, lineSection_, BackgroundOf(entry.Bitmap, 0, 0), -1, -1, manager_, strip,
                     TPoint{B, B}, TRect{0, 0, strip.Width(), strip.Height()}, 0, true);
    // The caption ends 12 pixels above the strip's bottom. A glyph takes that spot instead, and
    // the caption ends 20 pixels above the glyph: a 300-pixel strip with a 32-pixel glyph puts the
    // glyph top at 256 and the caption's end at 236.
    int captionBottom = strip.Height() - 12;
    if (!lineGlyph_.Empty()) {
        const int top = strip.Height() - 12 - lineGlyph_.Height();
        CopyWhole(strip, lineGlyph_, (strip.Width() - lineGlyph_.Width()) / 2, top);
        captionBottom = top - 20;
    }
    // An empty font name gives the default font. The height's sign is dropped and the value used
    // as pixels.
    QFont font(QString::fromStdString(manager_->MenuSupport.ExtraLineFontName));
    if (manager_->MenuSupport.ExtraLineFontName.empty())
        font = QFont();
    font.setPixelSize(std::abs(manager_->MenuSupport.ExtraLineFontHeight));
    font.setWeight(QFont::Normal);
    QImage view = BitmapImage(strip);
    QPainter painter(&view);
    painter.setFont(font);
    painter.setPen(ToQColor(manager_->SectionArray[std::size_t(index)].FontColor[1]));
    const int textHeight = QFontMetrics(font).height();
    // After moving to the caption's end and turning by -90°, the text runs upward from
    // captionBottom for at most that many pixels, centred across the strip by its height.
    painter.translate((strip.Width() - textHeight) / 2, captionBottom);
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, std::max(captionBottom, 0), textHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromLatin1(lineCaption_.c_str()));
    painter.end();
    CopyWhole(entry.Bitmap, strip, B, B);
    // The glyph is dropped once painted, so a rebuild without a fresh PrepareExtraLine has none.
    lineGlyph_ = TBitmap();
}

TBitmap TsSkinableMenus::PaintPopupItem(const TsMenuItem& item, TOwnerDrawState state, TRect rect,
                                        const TsMenuCache& entry, bool firstColumn, const QFont& menuFont)
{
    // The item starts as a copy of its piece of the cache, so it lies over the panel's pixels.
    TBitmap canvas = PartOf(entry.Bitmap, rect);
    CurrentItemType = ItemTypeOf(item.Caption);
    if (CurrentItemType == smDivider)
        PaintDivider(canvas, rect, entry);
    else if (CurrentItemType == smCaption)
        PaintCaptionItem(item, canvas, rect, entry);
    else
        PaintNormalItem(item, canvas, state, rect, entry, firstColumn ? ExtraLineWidthOf(entry) : 0, menuFont);
    return canvas;
}

void TsSkinableMenus::PaintNormalItem(const TsMenuItem& item, TBitmap& canvas, TOwnerDrawState state, TRect rect,
                                      const TsMenuCache& entry, int E, const QFont& menuFont)
{
    // hot needs an enabled item that is selected or hot-lit, while the section state uses
    // selection alone.
    const bool hot = item.Enabled && (state & (odSelected | odHotLight));
    const TRect area{rect.Left + E, rect.Top, rect.Right, rect.Bottom};
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    TBitmap bitmap = PartOf(entry.Bitmap, area);
    const int menuItem = manager_->SectionIndexOf("MENUITEM");
    if (menuItem >= 0)
        PaintSectionItem(menuItem, "MENUITEM", BackgroundOf(entry.Bitmap, 0, 0), -1, -1,
                         manager_, bitmap, TPoint{area.Left, area.Top}, TRect{0, 0, bitmap.Width(), bitmap.Height()},
                         item.Enabled && (state & odSelected) ? 1 : 0, true);
    // The check mark and title glyph are used only for items without an icon. Otherwise the icon
    // is drawn, framed when checked.
    if (item.Checked && item.Icon.isNull())
        PaintCheckGlyph(item, bitmap, item.Enabled && (state & odSelected));
    else if (item.TitleGlyph && item.Icon.isNull())
        PaintTitleGlyph(item, bitmap, hot);
    else
        PaintItemIcon(item, bitmap, item.Checked);
    QString caption = item.Caption;
    int alignment = AlignmentFlag(Alignment);
    // A caption starting with character 8 loses that character, gains six trailing spaces and is
    // right-aligned.
    if (caption.startsWith(QChar(8))) {
        caption = caption.mid(1) + QStringLiteral("      ");
        alignment = Qt::AlignRight;
    }
    QFont font = menuFont;
    font.setBold(state & odDefault);
    // The text starts after the glyph, two margins and one spacing.
    const TRect textRect{item.GlyphSize.Width + 2 * Margin + Spacing, 0, bitmap.Width(), bitmap.Height()};
    const int format = alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip
        | MnemonicFlag(state);
    WriteText(manager_, bitmap, font, caption, menuItem, hot, format, textRect);
    if (!item.ShortCut.isEmpty()) {
        // The shortcut ends 8 pixels before the right edge, and its rectangle starts 8 pixels
        // before its text width.
        const int right = bitmap.Width() - 8;
        const TRect shortCut{right - TextWidth(font, item.ShortCut) - 8, 0, right, bitmap.Height()};
        WriteText(manager_, bitmap, font, item.ShortCut, menuItem, hot,
                  Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortCut);
    }
    if (item.SubMenu)
        PaintSubMenuArrow(bitmap, hot);
    // OnDrawItem sees the finished item before any disabled blending.
    if (OnDrawItem)
        OnDrawItem(item.Sender, bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()}, state, smNormal);
    // A disabled item is blended with the cache's pixels at area, leaving fuchsia-keyed pixels
    // aside.
    if (!item.Enabled)
        BlendBitmapKeyed(bitmap, 0, 0, clFuchsia, 0.4, area, entry.Bitmap);
    // Copied back at E so the extra line's strip stays untouched.
    CopyWhole(canvas, bitmap, E, 0);
}

void TsSkinableMenus::PaintCheckGlyph(const TsMenuItem& item, TBitmap& bitmap, bool hot)
{
    // GLOBALINFO's RADIOCHECKED or CHECK mask, else its BOXCHECKED mask; with none of them the
    // item gets no mark.
    int index = manager_->MaskIndexExact("GLOBALINFO", item.Radio ? "RADIOCHECKED" : "CHECK");
    if (!manager_->IsValidMask(index))
        index = manager_->MaskIndexOf(manager_->StdIndexes.GlobalInfo, "GLOBALINFO", "BOXCHECKED");
    if (!manager_->IsValidMask(index))
        return;
    const TsMaskData& mask = manager_->MaskArray[std::size_t(index)];
    // The mark is Margin from the left and centred by one state's height.
    PaintGlyphMask(bitmap, TPoint{Margin, (bitmap.Height() - StateHeight(mask)) / 2}, hot ? 1 : 0,
                   MakeBackgroundRef(&bitmap, 0, 0), mask, 1);
}

void TsSkinableMenus::PaintItemIcon(const TsMenuItem& item, TBitmap& bitmap, bool checked)
{
    if (item.Icon.isNull())
        return;
    // t serves for both x and y, so a 24-pixel item with a 16-pixel glyph puts the icon at (4, 4).
    const int t = (bitmap.Height() - item.GlyphSize.Height) / 2;
    if (checked) {
        // A checked icon gets a SPEEDBUTTON_SMALL frame one pixel larger on each side, in state 2.
        const int frame = manager_->SectionIndexOf("SPEEDBUTTON_SMALL");
        if (frame >= 0)
            PaintSectionItem(frame, "SPEEDBUTTON_SMALL", MakeBackgroundRef(&bitmap, 0, 0), -1, -1, manager_, bitmap,
                             TPoint{t - 1, t - 1},
                             TRect{t - 1, t - 1, t + item.GlyphSize.Width + 1, t + item.GlyphSize.Height + 1}, 2, true);
    }
    QImage view = BitmapImage(bitmap);
    QPainter painter(&view);
    item.Icon.paint(&painter, QRect(t, t, item.GlyphSize.Width, item.GlyphSize.Height));
}

// The small title-button set fits a menu's glyph square best; a skin
// without it gives the big one, scaled down where it does not fit.
void TsSkinableMenus::PaintTitleGlyph(const TsMenuItem& item, TBitmap& bitmap, bool hot)
{
    const int global = manager_->StdIndexes.GlobalInfo;
    // For "NORM" this tries "SICONNORM" first and then "BICONNORM".
    int index = manager_->MaskIndexOf(global, "GLOBALINFO", (std::string("SICON") + item.TitleGlyph).c_str());
    if (!manager_->IsValidMask(index))
        index = manager_->MaskIndexOf(global, "GLOBALINFO", (std::string("BICON") + item.TitleGlyph).c_str());
    if (!manager_->IsValidMask(index))
        return;
    const int t = (bitmap.Height() - item.GlyphSize.Height) / 2;
    PaintFittedGlyph(bitmap, TRect{t, t, t + item.GlyphSize.Width, t + item.GlyphSize.Height},
                     manager_->MaskArray[std::size_t(index)], hot ? 1 : 0, true, flNone);
}

// A small triangle pointing right in the item's text colour, where the
// system would put its own sub-menu arrow.
void TsSkinableMenus::PaintSubMenuArrow(TBitmap& bitmap, bool hot)
{
    const int menuItem = manager_->SectionIndexOf("MENUITEM");
    const TColor color = menuItem < 0 ? clBlack
        : hot ? manager_->SectionArray[std::size_t(menuItem)].HotFontColor[1]
              : manager_->SectionArray[std::size_t(menuItem)].FontColor[1];
    // The triangle is built column by column, each one pixel shorter at both ends: with ArrowWidth
    // 4, column 0 spans middle-3 to middle+4 and column 3 spans one pixel.
    const int left = bitmap.Width() - Margin - 2 * ArrowWidth;
    const int middle = bitmap.Height() / 2;
    for (int column = 0; column < ArrowWidth; ++column)
        FillRectColor(bitmap, TRect{left + column, middle - (ArrowWidth - 1 - column),
                                    left + column + 1, middle + (ArrowWidth - column)}, color);
}

void TsSkinableMenus::PaintDivider(TBitmap& canvas, TRect rect, const TsMenuCache& entry)
{
    const int divider = manager_->MaskIndexOf(manager_->SectionIndexOf("DIVIDERV"), "DIVIDERV", "BORDERSMASK");
    const int W = canvas.Width(), H = canvas.Height();
    // Without a DIVIDERV mask the divider is a sunken frame: grey top and left, white bottom and
    // right.
    if (!manager_->IsValidMask(divider)) {
        FillRectColor(canvas, TRect{0, 0, W, 1}, RGBColor(0x80, 0x80, 0x80));
        FillRectColor(canvas, TRect{0, 0, 1, H}, RGBColor(0x80, 0x80, 0x80));
        FillRectColor(canvas, TRect{0, H - 1, W, H}, clWhite);
        FillRectColor(canvas, TRect{W - 1, 1, W, H}, clWhite);
        return;
    }
    const TsMaskData& mask = manager_->MaskArray[std::size_t(divider)];
    const int X = ExtraLineWidthOf(entry);
    // The line starts Margin + Spacing past the extra line, or 2 pixels past the icon column if
    // that is further right.
    int left = X + Margin + Spacing;
    if (left < X + entry.IconColumnWidth)
        left = X + entry.IconColumnWidth + 2;
    const int right = W - (X + 2 * Margin + Spacing);
    if (right <= left)
        return;
    // A picture whose bands are taller than the divider is drawn whole and
    // centred on it, so that its line (often in the middle) shows.
    const int tall = std::max(H, mask.WT + mask.WB);
    // With H = 2 and bands of 5 and 5, tall is 10 and above is 4, so rows 4 and 5 of the strip
    // land in the item.
    const int above = (tall - H) / 2;
    TBitmap strip = PartOf(entry.Bitmap, TRect{rect.Left, rect.Top - above, rect.Right, rect.Top - above + tall});
    PaintBorderMask(strip, TRect{left, 0, right, tall}, true, false, 0, mask,
                    BackgroundOf(entry.Bitmap, rect.Left, rect.Top - above));
    CopyBitmapRect(canvas, TRect{left, 0, right, H}, strip, TRect{left, above, right, above + H});
}

void TsSkinableMenus::PaintCaptionItem(const TsMenuItem& item, TBitmap& canvas, TRect rect,
                                       const TsMenuCache& entry)
{
    TBitmap& bitmap = canvas;
    const int X = ExtraLineWidthOf(entry);
    const int toolBar = manager_->SectionIndexOf("TOOLBAR");
    const TRect inner{X + 1, 1, bitmap.Width() - 1, bitmap.Height() - 1};
    if (toolBar >= 0 && inner.Width() > 0 && inner.Height() > 0) {
        TBitmap part = PartOf(bitmap, inner);
        PaintSectionItem(toolBar, "TOOLBAR", BackgroundOf(entry.Bitmap, 0, 0),
                         -1, -1, manager_, part, TPoint{rect.Left + inner.Left, rect.Top + 1},
                         TRect{0, 0, part.Width(), part.Height()}, 0, true);
        CopyWhole(bitmap, part, inner.Left, inner.Top);
    }
    // The first non-empty piece between dashes, so "-File-" shows "File".
    const QString word = item.Caption.section('-', 0, 0, QString::SectionSkipEmpty);
    // Written centred right of the extra line, in the caption font and TOOLBAR colours, never hot,
    // with mnemonics hidden.
    WriteText(manager_, bitmap, CaptionFont, word, toolBar, false,
              Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic,
              TRect{X, 0, bitmap.Width(), bitmap.Height()});
}

TBitmap TsSkinableMenus::PaintBarItem(const TsMenuItem& item, TOwnerDrawState state, TRect rect,
                                      const TBitmap& background, TPoint backgroundOffset, const QFont& menuFont,
                                      double ratio)
{
    CurrentItemType = smTopLine;
    // The pictures are the skin's own, or its copy made at the device pixels.
    TsSkinManager* device = DeviceSkin(manager_, ratio);
    TsSkinManager* skin = device ? device : manager_;
    // The item's rectangle is moved into the form image's coordinates and then converted for the
    // ratio: (10, 0, 50, 20) with Offset (0, -30) becomes (10, 30, 50, 50) before conversion.
    const TRect under = DeviceRect(TRect{rect.Left - backgroundOffset.X, rect.Top - backgroundOffset.Y,
                                         rect.Right - backgroundOffset.X, rect.Bottom - backgroundOffset.Y},
                                   ratio);
    TBitmap bitmap = PartOf(background, under);
    const int menuItem = skin->SectionIndexOf("MENUITEM");
    const bool hot = item.Enabled && (state & (odSelected | odHotLight));
    if (menuItem >= 0)
        PaintSectionItem(menuItem, "MENUITEM", BackgroundOf(background, 0, 0),
                         -1, -1, skin, bitmap, TPoint{under.Left, under.Top},
                         TRect{0, 0, bitmap.Width(), bitmap.Height()}, (state & (odSelected | odHotLight)) ? 1 : 0,
                         true);
    int textLeft = Margin;
    if (!item.Icon.isNull()) {
        QImage view = BitmapImage(bitmap);
        // The icon is placed in logical pixels, 3 from the left and centred vertically, and the
        // view's ratio maps it onto device pixels.
        view.setDevicePixelRatio(ratio);
        QPainter painter(&view);
        item.Icon.paint(&painter, QRect(3, (rect.Height() - item.GlyphSize.Height) / 2, item.GlyphSize.Width,
                                        item.GlyphSize.Height));
        // After an icon, the text starts at Margin + 3 + the glyph width.
        textLeft += 3 + item.GlyphSize.Width;
    }
    QFont font = menuFont;
    font.setBold(state & odDefault);
    const int format = AlignmentFlag(Alignment) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs
        | Qt::TextDontClip | MnemonicFlag(state);
    // The text takes the colours of BarTextSectionIndex, with its rectangle in logical pixels.
    WriteText(skin, bitmap, font, item.Caption, BarTextSectionIndex(), hot, format,
              TRect{textLeft, 0, rect.Width() - Margin, rect.Height()}, ratio);
    if (OnDrawItem)
        OnDrawItem(item.Sender, bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()}, state, smTopLine);
    // A disabled bar item is blended with the form image under it.
    if (!item.Enabled)
        BlendBitmapRect(bitmap, background, 102, TPoint{0, 0}, under);
    return bitmap;
}

// A skin without a menu line still writes the bar's items, in the form's colours (else the
// global ones), so the bar never shows an empty band.
int TsSkinableMenus::BarTextSectionIndex() const
{
    for (const char* name : {"MENULINE", "FORM"})
        if (const int index = manager_->SectionIndexOf(name); index >= 0)
            return index;
    return manager_->StdIndexes.GlobalInfo;
}

TsSkinableMenus* SkinableMenusOf(TsSkinManager* manager)
{
    // One painter per manager, created on first request and erased when that manager is destroyed.
    static std::map<const TsSkinManager*, std::unique_ptr<TsSkinableMenus>> painters;
    // A null manager means the default one; with no default there is no painter.
    if (!manager)
        manager = TsSkinManager::DefaultManager();
    if (!manager)
        return nullptr;
    auto& painter = painters[manager];
    if (!painter) {
        painter = std::make_unique<TsSkinableMenus>(manager);
        QObject::connect(manager, &QObject::destroyed, [manager] { painters.erase(manager); });
    }
    return painter.get();
}
