/*
 * Painting helpers shared by control looks: focus dots, disabled and parent-background fills,
 * glyph placement, text measuring and window-region upkeep. Most work on a TBitmap cache in the
 * control's pixels and take the parent's picture from a BackgroundRef, with ParentArea translating
 * a rect of the control into that parent's bitmap. The disabled look grays and then blends the
 * picture with what lies beneath it, falling back to a colour tint when the parent offers no
 * bitmap. TsWindowRegion keeps a mask prepared earlier until paint time and then applies it,
 * asking the parent to repaint what a shrunk control uncovered.
 */
#include "controls/looks/sControlLook.h"

#include "controls/core/DevicePaint.h"
#include "controls/core/SkinCommands.h"
#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

void Dot(TBitmap& bitmap, int x, int y, TColor color)
{
    // Out-of-bitmap dots are dropped, so focus rectangles near or over the edges need no clipping
    // by the caller.
    if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
        return;
    // Writes blue, green and red into the first three bytes and leaves a fourth byte of 32-bit
    // pixels untouched.
    std::uint8_t* p = bitmap.ScanLine(y) + std::ptrdiff_t(x) * bitmap.BytesPerPixel();
    p[0] = std::uint8_t(GetBValue(color));
    p[1] = std::uint8_t(GetGValue(color));
    p[2] = std::uint8_t(GetRValue(color));
}

// The system button-face colour.
constexpr TColor ButtonFaceColor = 0xFF00000F;

// "No key colour" for BlendBitmapKeyed.
constexpr TColor NoKey = 0xFFFFFFFF;

} // namespace

TRect ParentArea(const BackgroundRef& parent, const QWidget* control, const TRect& r)
{
    const TPoint at = control ? PositionInParent(control) : TPoint{};
    // Adds the parent's own offset to the control's place in it: parent X 5, Y 0, control at (10,
    // 20) and r (0, 0, 30, 15) give (15, 20, 45, 35).
    const int dx = parent.X + at.X, dy = parent.Y + at.Y;
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

void PaintFocusDots(TBitmap& bitmap, const TRect& r)
{
    // Width / 3 + 1 dots per horizontal edge: a width of 9 gives dots at Left, Left + 3, Left + 6
    // and Left + 9.
    for (int i = 0; i <= r.Width() / 3; ++i) {
        const int x = r.Left + 3 * i;
        Dot(bitmap, x, r.Top, clBlack);
        Dot(bitmap, x, r.Bottom, clBlack);
        Dot(bitmap, x - 1, r.Top - 1, clWhite);
        Dot(bitmap, x - 1, r.Bottom - 1, clWhite);
    }
    for (int j = 0; j <= r.Height() / 3; ++j) {
        const int y = r.Top + 3 * j;
        Dot(bitmap, r.Left, y, clBlack);
        Dot(bitmap, r.Right, y, clBlack);
        Dot(bitmap, r.Left - 1, y - 1, clWhite);
        Dot(bitmap, r.Right - 1, y - 1, clWhite);
    }
}

namespace {

// A disabled picture: grayed, and 60 % of the background beneath (area of
// the parent's bitmap) over it, or half of the parent's colour.
void DimPicture(TBitmap& picture, TsDisabledKind kind, const BackgroundRef& parent, const TRect& area,
                const QWidget* control)
{
    if (picture.Empty())
        return;
    // Graying comes before blending, so the background is mixed into the already gray picture and
    // keeps its own colours.
    if (kind & dkGrayed)
        MakeGray(picture);
    if (!(kind & dkBlended))
        return;
    if (parent.Ready && parent.Bmp) {
        // NoKey means no colour of the picture is skipped; 0.4 is the picture's share of the mix.
        BlendBitmapKeyed(picture, 0, 0, NoKey, 0.4, area, *parent.Bmp);
        return;
    }
    const QWidget* parentControl = control ? control->parentWidget() : nullptr;
    // clFuchsia in FillColor means the parent gave no colour; then the parent widget's colour is
    // used, or the button-face colour when there is no parent.
    const TColor tint = parent.FillColor != clFuchsia ? parent.FillColor
                                                      : (parentControl ? WidgetColor(parentControl) : ColorToRGB(ButtonFaceColor));
    // The rect is inclusive here, hence Width() - 1 and Height() - 1 to cover the whole picture.
    TintRect(picture, TRect{0, 0, picture.Width() - 1, picture.Height() - 1}, 50, tint);
}

} // namespace

void PaintDisabledLook(TBitmap& cache, TsDisabledKind kind, const QWidget* control)
{
    const BackgroundRef parent = ParentBackgroundOf(control);
    DimPicture(cache, kind, parent, ParentArea(parent, control, TRect{0, 0, cache.Width(), cache.Height()}), control);
}

void PaintDisabledLook(const TControlCanvas& canvas, TsDisabledKind kind, const QWidget* control)
{
    const BackgroundRef& beneath = canvas.Beneath;
    // Under of an empty rect yields where the canvas's origin lies in the background beneath, so
    // the area below is that origin plus the bitmap's size.
    const TPoint at = canvas.Under(TRect{0, 0, 0, 0});
    DimPicture(canvas.Bitmap, kind, beneath,
               TRect{beneath.X + at.X, beneath.Y + at.Y, beneath.X + at.X + canvas.Bitmap.Width(),
                     beneath.Y + at.Y + canvas.Bitmap.Height()},
               control);
}

void PaintParentBackground(TBitmap& cache, const QWidget* control)
{
    const BackgroundRef parent = ParentBackgroundOf(control);
    const TRect whole{0, 0, cache.Width(), cache.Height()};
    if (parent.Ready && parent.Bmp)
        CopyBitmapRect(cache, whole, *parent.Bmp, ParentArea(parent, control, whole));
    else
        FillRectColor(cache, TRect{0, 0, cache.Width(), cache.Height()}, parent.FillColor);
}

void ShowBitmap(QWidget* widget, const TBitmap& image, int x, int y)
{
    QPainter painter(widget);
    DrawBitmap(painter, QPoint(x, y), image, TImageAlpha::Premultiplied);
}

std::string CaptionBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Text in a skin without the control's section, or in the control's own
// font, takes the widget's text colour; its background colour would hide it.
TsTextCanvas CanvasOf(TBitmap& cache, const QWidget* control)
{
    const QColor text = control->palette().color(control->foregroundRole());
    return TsTextCanvas{cache, control->font(),
                        RGBColor(std::uint8_t(text.red()), std::uint8_t(text.green()), std::uint8_t(text.blue()))};
}

QSize MeasureCaption(const QWidget* control, const QString& text, bool wordWrap, int widthLimit)
{
    const QFontMetrics metrics(control->font());
    if (!wordWrap)
        return metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, text);
    // The 100000 height only keeps the layout from being cut short; the width limit is at least 1
    // so a zero or negative limit still wraps.
    return metrics.boundingRect(QRect(0, 0, std::max(widthLimit, 1), 100000), Qt::TextWordWrap | Qt::AlignHCenter, text)
        .size();
}

TPoint PositionInParent(const QWidget* control)
{
    return control->isWindow() ? TPoint{0, 0} : TPoint{control->x(), control->y()};
}

void TsWindowRegion::Apply(QWidget* control)
{
    if (!hasPending_)
        return;
    hasPending_ = false;
    const QRect bounds = control->geometry();
    // A region equal to the whole control clears the mask instead of setting it, and setMask is
    // called only when the mask really changes.
    const bool wholeRect = pending_ == QRegion(control->rect());
    if (wholeRect ? !control->mask().isEmpty() : control->mask() != pending_)
        control->setMask(wholeRect ? QRegion() : pending_);
    QWidget* parent = control->parentWidget();
    // Windows and the first Apply (no earlier bounds) skip the parent repaint; a grown control
    // covers its old area itself.
    if (parent && !control->isWindow() && lastBounds_.isValid()) {
        // QRect's right() is inclusive: old right 99 and new right 89 repaint the strip starting
        // at x 90, 10 pixels wide and as tall as the old bounds.
        if (bounds.right() < lastBounds_.right())
            parent->update(QRect(bounds.right() + 1, lastBounds_.top(), lastBounds_.right() - bounds.right(),
                                 lastBounds_.height()));
        if (bounds.bottom() < lastBounds_.bottom())
            parent->update(QRect(lastBounds_.left(), bounds.bottom() + 1, lastBounds_.width(),
                                 lastBounds_.bottom() - bounds.bottom()));
    }
    lastBounds_ = bounds;
}

void TsWindowRegion::Drop(QWidget* control)
{
    hasPending_ = false;
    pending_ = QRegion();
    if (!control->mask().isEmpty())
        control->clearMask();
}

bool PassBackgroundThrough(SkinCommandEvent& command, QWidget* widget, QWidget* from)
{
    if (command.SubCommand != SkinCmdGetBackground && command.SubCommand != SkinCmdGetColor)
        return false;
    // With nobody to ask, the command still counts as handled, but no answer is given.
    if (!from)
        return true;
    Answer(command, SendSkinCommand(from, command.SubCommand, command.Param, command.Argument));
    BackgroundRequest* asked = command.SubCommand == SkinCmdGetBackground ? BackgroundRequestIn(command) : nullptr;
    if (!asked)
        return true;
    BackgroundRequest& request = *asked;
    // For requests of Kind 2 the offsets grow by the widget's position in from, so the answer from
    // there lines up with this widget.
    if (request.Kind == 2) {
        const QPoint at = widget->mapTo(from, QPoint());
        request.OffsetX += at.x();
        request.OffsetY += at.y();
    }
    return true;
}

void PaintFittedGlyph(TBitmap& cache, const TRect& rect, const TsMaskData& glyph, int state, bool enabled, TFlip flip)
{
    const int w = StateWidth(glyph), h = StateHeight(glyph);
    if (w <= 0 || h <= 0 || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const bool fits = w <= rect.Width() && h <= rect.Height();
    // Centring, e.g. an 11 by 21 glyph in a 20 by 30 rect starts at Left + 4, Top + 4; a glyph
    // that does not fit takes the whole rect.
    const int left = rect.Left + (rect.Width() - w) / 2, top = rect.Top + (rect.Height() - h) / 2;
    const TRect place = fits ? TRect{left, top, left + w, top + h} : rect;
    const TRect whole{0, 0, w, h};
    TBitmap image = NewBitmap24(w, h);
    // The background under the glyph is scaled to the glyph's size, painted on, and scaled back
    // into place afterwards.
    StretchCopy(image, whole, cache, place);
    // The background is turned over first, so that turning the whole back
    // leaves it as it was and only the glyph shows turned.
    FlipBitmap(image, flip);
    PaintGlyphMask(image, TPoint{0, 0}, state, MakeBackgroundRef(&image, 0, 0), glyph, enabled ? 1 : 0);
    FlipBitmap(image, flip);
    StretchCopy(cache, place, image, whole);
}

void FlipBitmap(TBitmap& bitmap, TFlip flip)
{
    if (flip == flRows)
        FlipRows(bitmap);
    else if (flip == flColumns)
        FlipColumns(bitmap);
}

void PaintCentredGlyph(TBitmap& image, const TRect& area, int glyphIndex, int state, int enabled,
                       const TsSkinManager& skin)
{
    if (!skin.IsValidMask(glyphIndex))
        return;
    const TsMaskData& glyph = skin.MaskArray[std::size_t(glyphIndex)];
    // Centred by integer halving; a glyph larger than area starts before its left or top edge.
    const TPoint at{area.Left + (area.Width() - StateWidth(glyph)) / 2,
                    area.Top + (area.Height() - StateHeight(glyph)) / 2};
    PaintGlyphMask(image, at, state, MakeBackgroundRef(&image, 0, 0), glyph, enabled);
}

TRect WholeOf(const QWidget& widget)
{
    return TRect{0, 0, widget.width(), widget.height()};
}
