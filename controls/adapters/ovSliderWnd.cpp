/*
 * Paints a plain QSlider with the track bar look, hot while the pointer is over it and dimmed when
 * disabled. The cache and the canvas share one picture routine, and the slider wears the shared
 * skinned slider style.
 */
#include "controls/adapters/ovSliderWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/adapters/ovSliderStyle.h"
#include "controls/looks/sControlLook.h"
#include "controls/looks/sSliderLook.h"
#include <QPaintEvent>

// ---- sliders and stand-alone scroll bars

void TovSliderWnd::PaintCache()
{
    TBitmap& cache = PrepareAdapterCache();
    if (!qobject_cast<QSlider*>(Window()))
        return;
    PaintPicture(CacheCanvas(cache));
    CommonData->CachePainted();
}

void TovSliderWnd::PaintPicture(const TControlCanvas& canvas)
{
    auto* slider = qobject_cast<QSlider*>(Window());
    if (!slider)
        return;
    TsSliderLook(*slider, *CommonData, true, TsSliderLook::DefaultThumbLength)
        .Paint(canvas, CommonData->IsHot() ? 1 : 0);
    // The device picture blends the same 40 % over the enlarged background.
    if (slider->isEnabled())
        return;
    // At a ratio of 1 the disabled look is drawn on the bitmap itself. At any other scale the
    // picture is dimmed against what lies beneath it.
    if (canvas.Ratio == 1.0)
        PaintDisabledLook(canvas.Bitmap, dkBlended, slider);
    else
        DimDisabled(canvas.Bitmap, canvas.Beneath, canvas.Origin);
}

bool TovSliderWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}

QStyle* TovSliderWnd::AdapterStyle() const
{
    return SkinnedSliderStyle();
}
