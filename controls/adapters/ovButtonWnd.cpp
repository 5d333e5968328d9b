/*
 * Paints adapted push and tool buttons from the skin, either into the adapter's cache or onto a
 * device bitmap, with a shared body-then-face sequence. ButtonState gives the 0, 1 or 2 look index
 * every step paints in; BodyRect and DropDownRect split a menu-button tool button into a body and
 * a drop-down part. PictureKey collects the inputs that change the picture. TovBitBtnWnd overrides
 * the content to lay an icon, or one frame of a glyph strip, beside the caption.
 */
#include "controls/adapters/ovButtonWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/adapters/ovPictureKey.h"
#include "controls/core/DevicePaint.h"
#include "controls/core/PaintCache.h"
#include "controls/core/ovGlowEffect.h"
#include "controls/looks/sControlLook.h"
#include "graphics/ovFastAccess.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sDevicePictures.h"
#include "render/sFocusRect.h"
#include "render/sMaskPaint.h"
#include "render/sSkinText.h"
#include <QAbstractButton>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>
#include <typeinfo>

namespace {

// What a tool button shows: its own choice, or its style's when it follows
// the style (as tool bars of main windows mostly do).
Qt::ToolButtonStyle ShownToolButtonStyle(const QToolButton& button)
{
    if (button.toolButtonStyle() != Qt::ToolButtonFollowStyle)
        return button.toolButtonStyle();
    return Qt::ToolButtonStyle(button.style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, &button));
}

// The menu a tool button drops down: its own, else its default action's.
QMenu* DropDownMenu(const QToolButton& button)
{
    if (button.menu())
        return button.menu();
    return button.defaultAction() ? button.defaultAction()->menu() : nullptr;
}

} // namespace

// ---- push buttons

int TovBtnWnd::ButtonState() const
{
    // Order matters: pressed or checked gives 2 even when disabled, disabled then gives 0, focus,
    // hot or mouse gives 1, and a default push button is also lit; a window that is not a button
    // is always 0.
    auto* button = qobject_cast<QAbstractButton*>(Window());
    if (!button)
        return 0;
    if (button->isDown() || (button->isCheckable() && button->isChecked()))
        return 2;
    if (!button->isEnabled())
        return 0;
    if (button->hasFocus() || IsHotWindow() || button->underMouse())
        return 1;
    auto* push = qobject_cast<QPushButton*>(button);
    return push && push->isDefault() ? 1 : 0;
}

void TovBtnWnd::PaintCache()
{
    TBitmap& cache = PrepareAdapterCache();
    const int state = ButtonState();
    if (state == 2)
        HideAllGlows();
    const TControlCanvas canvas = CacheCanvas(cache);
    PaintBody(canvas, state);
    // Corners are repaired after the body and before the face, so the face is painted over the
    // repaired edges.
    RepairAdapterCorners(*CommonData, state, *this);
    PaintFace(canvas, state);
    CommonData->CachePainted();
}

bool TovBtnWnd::PaintDevice(TBitmap& device, double ratio)
{
    // The state is read once and captured, so body and face agree; the device path skips glow
    // hiding and corner repair.
    const int state = ButtonState();
    return PaintOnDeviceCanvas(device, ratio, [this, state](const TControlCanvas& canvas) {
        PaintBody(canvas, state);
        PaintFace(canvas, state);
    });
}

TRect TovBtnWnd::BodyRect() const
{
    const TRect dropDown = DropDownRect();
    const TRect whole{0, 0, Window()->width(), Window()->height()};
    // With a drop-down part the body ends where it starts: a button 80 wide whose part starts at
    // 64 has a body from 0 to 64.
    return dropDown.Width() > 0 ? TRect{0, 0, dropDown.Left, whole.Bottom} : whole;
}

void TovBtnWnd::PaintBody(const TControlCanvas& canvas, int state)
{
    const TRect body = canvas.Place(BodyRect());
    PaintControlItem(canvas.Skin, canvas.Beneath, true, true, canvas.Bitmap, canvas.Origin, body, state);
}

void TovBtnWnd::PaintFace(const TControlCanvas& canvas, int state)
{
    if (const TRect dropDown = DropDownRect(); dropDown.Width() > 0)
        PaintDropDown(canvas, dropDown, state);
    PaintContent(canvas, state, BodyRect());
    if (!Window()->isEnabled())
        DimDisabled(canvas.Bitmap, canvas.Beneath, canvas.Origin);
}

bool TovBtnWnd::PictureKey(TPaintKey& key) const
{
    QWidget* window = Window();
    auto* button = qobject_cast<QAbstractButton*>(window);
    const TRect dropDown = DropDownRect();
    AddControlInputs(key, typeid(*this).name(), *CommonData, *window, ButtonState());
    AddTextInputs(key, button ? button->text() : QString::fromStdString(WindowText), window->font());
    // The menu's visibility is keyed only with a drop-down part, which DropDownRect yields only
    // for a tool button with a menu, so the cast and the menu lookup hold there.
    key.Add(window->hasFocus()).Add(InDialog).Add(dropDown.Left).Add(dropDown.Right);
    if (dropDown.Width() > 0)
        key.Add(DropDownMenu(*static_cast<const QToolButton*>(window))->isVisible());
    return true;
}

void TovBtnWnd::WriteCaption(const TControlCanvas& canvas, int state, TRect area)
{
    auto* button = qobject_cast<QAbstractButton*>(Window());
    const std::string text = button ? CaptionText(button->text()) : WindowText;
    if (text.empty())
        return;
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextExpandTabs;
    const QSize size = QFontMetrics(Window()->font())
                           .boundingRect(QRect(0, 0, area.Width(), area.Height()), flags, QString::fromLatin1(text))
                           .size();
    // Text is centred in area by its word-wrapped size, and a pressed button shifts it one pixel
    // right and down: area 80 wide with text 40 wide starts it 20 in, or 21 pressed.
    const int pushed = state == 2 ? 1 : 0;
    const int left = area.Left + (area.Width() - size.width()) / 2 + pushed;
    const int top = area.Top + (area.Height() - size.height()) / 2 + pushed;
    const TRect rect{left, top, left + size.width(), top + size.height()};
    TsTextCanvas writer{canvas.Bitmap, Window()->font(), clBlack, canvas.Ratio};
    const TsCommonData& data = *CommonData;
    WriteSkinText(writer, text, Window()->isEnabled(), state != 0, data.SectionIndex, data.CustomFont(),
                  canvas.Skin.ActiveManager(), flags, rect);
    // The focus rectangle sits one pixel outside the text, drawn only for an enabled, focused
    // button whose section shows focus.
    if (Window()->isEnabled() && Window()->hasFocus() && data.Section()->ShowFocus)
        DrawFocusRect(canvas.Bitmap,
                      DeviceRect(TRect{rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1}, canvas.Ratio));
}

void TovBtnWnd::PaintContent(const TControlCanvas& canvas, int state, TRect area)
{
    WriteCaption(canvas, state, area);
}

TRect TovBtnWnd::DropDownRect() const
{
    auto* button = qobject_cast<QToolButton*>(Window());
    // Only a tool button with a menu in MenuButtonPopup mode has a drop-down part; the style
    // places it, and it is clipped to the button.
    if (!button || !DropDownMenu(*button) || button->popupMode() != QToolButton::MenuButtonPopup)
        return {};
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    const QRect part = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
    return part.isEmpty() ? TRect{} : RectOf(part.intersected(button->rect()));
}

void TovBtnWnd::PaintDropDown(const TControlCanvas& canvas, const TRect& part, int buttonState)
{
    // The drop-down part is pressed while its menu shows; a pressed body
    // leaves it hot.
    auto* button = static_cast<QToolButton*>(Window());
    // Example: a pressed body (2) with its menu hidden paints the part in 1.
    const int state = DropDownMenu(*button)->isVisible() ? 2 : std::min(buttonState, 1);
    const TRect shown = canvas.Place(part);
    PaintControlItem(canvas.Skin, canvas.Beneath, true, true, canvas.Bitmap, canvas.Under(shown), shown, state);
    const TsSkinManager& skin = canvas.Pictures();
    PaintCentredGlyph(canvas.Bitmap, shown, skin.StdIndexes.ScrollBtnBottomGlyph, state, button->isEnabled() ? 1 : 0,
                      skin);
}

bool TovBtnWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}

void TovBitBtnWnd::PaintContent(const TControlCanvas& canvas, int state, TRect area)
{
    auto* button = qobject_cast<QAbstractButton*>(Window());
    const auto* tool = qobject_cast<QToolButton*>(button);
    // Buttons that are not tool buttons are laid out as text beside icon; text-only style or a
    // missing icon falls back to the plain caption.
    const Qt::ToolButtonStyle shown = tool ? ShownToolButtonStyle(*tool) : Qt::ToolButtonTextBesideIcon;
    const QIcon icon = button && shown != Qt::ToolButtonTextOnly ? button->icon() : QIcon();
    if (icon.isNull()) {
        TovBtnWnd::PaintContent(canvas, state, area);
        return;
    }
    const QSize iconSize = button->iconSize();
    const bool textShown = !button->text().isEmpty() && shown != Qt::ToolButtonIconOnly;
    const int gap = textShown ? 4 : 0;
    const int textWidth = textShown ? QFontMetrics(button->font()).horizontalAdvance(button->text()) : 0;
    const int pushed = state == 2 ? 1 : 0;
    // Icon, gap and text are centred as one row: area 100 wide, icon 16, gap 4, text 40 start the
    // icon 20 in.
    const int left = area.Left + (area.Width() - iconSize.width() - gap - textWidth) / 2 + pushed;
    const int top = area.Top + (area.Height() - iconSize.height()) / 2 + pushed;
    // NumGlyphs below 1 or unset counts as one; with several, the icon is asked for as a strip
    // that many icons wide. Pressed shows frame min(glyphs, 4) - 1, so 2 glyphs give frame 1 and 6
    // give 3.
    const int glyphs = std::max(1, button->property("NumGlyphs").toInt());
    if (glyphs > 1) {
        PaintGlyphFrame(canvas, icon.pixmap(QSize(iconSize.width() * glyphs, iconSize.height()), 1.0), glyphs,
                        state == 2 ? std::min(glyphs, 4) - 1 : 0, TPoint{left, top});
    } else {
        // A single icon is painted onto an image view of the canvas bitmap at its pixel ratio,
        // greyed when disabled.
        QImage view = BitmapImage(canvas.Bitmap, TImageAlpha::Premultiplied);
        view.setDevicePixelRatio(canvas.Ratio);
        QPainter painter(&view);
        const QIcon::Mode mode = button->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        painter.drawPixmap(left, top, icon.pixmap(iconSize, button->devicePixelRatio(), mode));
    }
    if (textShown)
        WriteCaption(canvas, state, TRect{left + iconSize.width() + gap - pushed, area.Top, area.Right, area.Bottom});
}

bool TovBitBtnWnd::PictureKey(TPaintKey& key) const
{
    TovBtnWnd::PictureKey(key);
    auto* button = qobject_cast<QAbstractButton*>(Window());
    const auto* tool = qobject_cast<QToolButton*>(button);
    if (!button)
        return true;
    // The key adds the icon's cache key and size, the shown tool button style or -1, and
    // NumGlyphs; a non-button window keeps only the base inputs.
    key.Add(button->icon().cacheKey()).Add(button->iconSize().width()).Add(button->iconSize().height());
    key.Add(tool ? int(ShownToolButtonStyle(*tool)) : -1).Add(button->property("NumGlyphs").toInt());
    return true;
}

void TovBitBtnWnd::PaintGlyphFrame(const TControlCanvas& canvas, const QPixmap& strip, int glyphs, int frame,
                                   TPoint at)
{
    // The strip is made 24-bit; its first pixel is the key colour.
    TBitmap glyph = NewBitmap24(strip.width(), strip.height());
    if (glyph.Empty())
        return;
    {
        // The painter ends with this block, so the strip is fully drawn before its pixels are
        // read.
        QImage view = BitmapImage(glyph, TImageAlpha::Premultiplied);
        QPainter painter(&view);
        painter.drawPixmap(0, 0, strip);
    }
    TovFast24 pixels;
    pixels.BindBitmap(&glyph);
    const TColor key = pixels.ReadPixel(0, 0);
    // The frame repeats its pixels to the canvas's size: the key colour stays exact.
    const int width = glyph.Width() / glyphs;
    TBitmap shown = NewBitmap24(DevicePixels(width, canvas.Ratio), DevicePixels(glyph.Height(), canvas.Ratio));
    if (shown.Empty())
        return;
    const TRect whole{0, 0, shown.Width(), shown.Height()};
    ScalePiece(glyph, TRect{frame * width, 0, frame * width + width, glyph.Height()}, shown, whole,
               TScaleFilter::Nearest);
    // The frame is copied at the device position of at, with key passed as its key colour.
    CopyKeyedPiece(canvas.Bitmap, shown, DevicePixels(at.X, canvas.Ratio), DevicePixels(at.Y, canvas.Ratio), false,
                   MakeBackgroundRef(&canvas.Bitmap, 0, 0), key, TRect{0, 0, whole.Right - 1, whole.Bottom - 1});
}
