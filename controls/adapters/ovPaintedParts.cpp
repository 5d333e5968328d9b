/*
 * Helpers shared by the painted adapters: turning a Qt caption into the text that is shown,
 * dimming a disabled control's cache, converting Qt points and rectangles to the T types, and
 * painting a skin section into part of a cache. None of them keeps state between calls.
 */
#include "controls/adapters/ovPaintedParts.h"

#include "graphics/BackgroundRef.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sSectionPaint.h"

std::string CaptionText(const QString& text)
{
    QString shown = text;
    // "&&" is parked as '\x01' so that removing the single '&' marks leaves it alone. For example,
    // "Save && &Quit" becomes "Save & Quit".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
    return shown.replace(QLatin1Char('\x01'), QLatin1Char('&')).toLatin1().toStdString();
}

void DimDisabled(TBitmap& cache, const BackgroundRef& beneath, TPoint P)
{
    if (beneath.Ready && beneath.Bmp) {
        const int x = beneath.X + P.X, y = beneath.Y + P.Y;
        BlendBitmapKeyed(cache, 0, 0, 0xFFFFFFFF, 0.4, TRect{x, y, x + cache.Width(), y + cache.Height()},
                         *beneath.Bmp);
    } else {
        TintBitmap(cache, beneath.FillColor, clFuchsia, 0.4);
    }
}

TPoint PointOf(QPoint p)
{
    return TPoint{p.x(), p.y()};
}

TRect RectOf(const QRect& r)
{
    // QRect::right() is left + width - 1, so adding 1 gives TRect's exclusive edge: QRect(0, 0,
    // 10, 5) becomes {0, 0, 10, 5}.
    return TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

int PaintSectionInto(TBitmap& cache, const TRect& rect, const std::string& section, TsSkinManager* skin, int state)
{
    // The section is painted into a separate piece, with the cache passed as its backdrop at rect,
    // and then copied back.
    TBitmap piece = NewBitmap24(rect.Width(), rect.Height());
    if (piece.Empty())
        return -1;
    const int found = PaintSectionByName(piece, section, "", &cache, clFuchsia, rect, skin, state);
    CopyBitmapRect(cache, rect, piece, TRect{0, 0, rect.Width(), rect.Height()});
    return found;
}
