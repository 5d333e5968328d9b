#include "controls/adapters/ovGaugeWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "render/sSkinText.h"
#include <QPaintEvent>
#include <QProgressBar>
#include <algorithm>

// ---- progress bars

TRect TovGaugeWnd::DonePart(const TRect& inner, int minimum, int maximum, int value, bool vertical)
{
    const std::int64_t range = std::int64_t(maximum) - minimum;
    if (range <= 0)
        return TRect{inner.Left, inner.Top, inner.Left, inner.Top};
    const std::int64_t done = std::clamp<std::int64_t>(std::int64_t(value) - minimum, 0, range);
    if (vertical)
        return TRect{inner.Left, inner.Bottom - int(inner.Height() * done / range), inner.Right, inner.Bottom};
    return TRect{inner.Left, inner.Top, inner.Left + int(inner.Width() * done / range), inner.Bottom};
}

void TovGaugeWnd::PaintCache()
{
    auto* bar = qobject_cast<QProgressBar*>(Window());
    TsCommonData& data = *CommonData;
    TBitmap& cache = PrepareAdapterCache();
    const TRect whole{0, 0, cache.Width(), cache.Height()};
    PaintControlItem(data, ParentBackgroundOf(Window()), true, true, cache, PointOf(OffsetInParent), whole, 0);
    if (!bar) {
        data.BackgroundDirty = false;
        return;
    }
    const bool vertical = bar->orientation() == Qt::Vertical;
    const TRect bands = BorderBands(data, 1);
    const TRect inner{bands.Left, bands.Top, whole.Right - bands.Right, whole.Bottom - bands.Bottom};
    const TRect done = DonePart(inner, bar->minimum(), bar->maximum(), bar->value(), vertical);
    if (done.Width() > 0 && done.Height() > 0)
        PaintSectionInto(cache, done, vertical ? "PROGRESSV" : "PROGRESSH", data.ActiveManager(), 0);
    const QString text = bar->isTextVisible() ? bar->text() : QString();
    if (!text.isEmpty()) {
        TsTextCanvas canvas{cache, bar->font(), clBlack};
        WriteSkinText(canvas, text.toLatin1().toStdString(), bar->isEnabled(), false, data.SectionIndex,
                      data.CustomFont(), data.ActiveManager(), Qt::AlignCenter | Qt::TextSingleLine, whole);
    }
    data.BackgroundDirty = false;
}

bool TovGaugeWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}
