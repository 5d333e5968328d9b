/*
 * Paints progress bars into the adapter cache: the frame item over what lies beneath, the done
 * share from "PROGRESSH" or "PROGRESSV" inside the frame's bands, then the bar's text centred.
 * DonePart computes the share in 64-bit arithmetic and fills from the bottom when vertical.
 */
#include "controls/adapters/ovGaugeWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "render/sSkinText.h"
#include <QPaintEvent>
#include <QProgressBar>
#include <algorithm>

// ---- progress bars

TRect TovGaugeWnd::DonePart(const TRect& inner, int minimum, int maximum, int value, bool vertical)
{
    // 64-bit so maximum minus minimum cannot overflow int; an empty or inverted range gives an
    // empty rectangle at the top-left.
    const std::int64_t range = std::int64_t(maximum) - minimum;
    if (range <= 0)
        return TRect{inner.Left, inner.Top, inner.Left, inner.Top};
    // The value is clamped into the range. Example: inner width 100, range 0..200, value 50 gives
    // width 25; vertical bars grow up from the bottom.
    const std::int64_t done = std::clamp<std::int64_t>(std::int64_t(value) - minimum, 0, range);
    if (vertical)
        return TRect{inner.Left, inner.Bottom - int(inner.Height() * done / range), inner.Right, inner.Bottom};
    return TRect{inner.Left, inner.Top, inner.Left + int(inner.Width() * done / range), inner.Bottom};
}

void TovGaugeWnd::PaintCache()
{
    PaintPicture(CacheCanvas(PrepareAdapterCache()));
    CommonData->CachePainted();
}

void TovGaugeWnd::PaintPicture(const TControlCanvas& canvas)
{
    auto* bar = qobject_cast<QProgressBar*>(Window());
    TsCommonData& data = *CommonData;
    const TRect whole{0, 0, Window()->width(), Window()->height()};
    PaintControlItem(canvas.Skin, canvas.Beneath, true, true, canvas.Bitmap, canvas.Origin, canvas.Place(whole), 0);
    if (!bar)
        return;
    // Inside the frame's bands as the canvas's picture has them.
    const bool vertical = bar->orientation() == Qt::Vertical;
    const TRect bands = BorderBands(canvas.Skin, DevicePixels(1, canvas.Ratio));
    const TRect shown = canvas.Place(whole);
    // The inner rectangle is the shown rectangle less the frame's bands, in the canvas's device
    // pixels.
    const TRect inner{bands.Left, bands.Top, shown.Right - bands.Right, shown.Bottom - bands.Bottom};
    const TRect done = DonePart(inner, bar->minimum(), bar->maximum(), bar->value(), vertical);
    if (done.Width() > 0 && done.Height() > 0)
        PaintSectionInto(canvas.Bitmap, done, vertical ? "PROGRESSV" : "PROGRESSH", &canvas.Pictures(), 0);
    const QString text = bar->isTextVisible() ? bar->text() : QString();
    if (!text.isEmpty()) {
        TsTextCanvas writer{canvas.Bitmap, bar->font(), clBlack, canvas.Ratio};
        // Written only for visible, non-empty text, over the whole widget in logical pixels.
        WriteSkinText(writer, text.toLatin1().toStdString(), bar->isEnabled(), false, data.SectionIndex,
                      data.CustomFont(), &canvas.Pictures(), Qt::AlignCenter | Qt::TextSingleLine, whole);
    }
}

bool TovGaugeWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}
