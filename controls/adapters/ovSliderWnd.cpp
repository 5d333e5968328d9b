#include "controls/adapters/ovSliderWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/adapters/ovSliderStyle.h"
#include "controls/looks/sControlLook.h"
#include "controls/looks/sSliderLook.h"
#include <QPaintEvent>

// ---- sliders and stand-alone scroll bars

void TovSliderWnd::PaintCache()
{
    auto* slider = qobject_cast<QSlider*>(Window());
    TBitmap& cache = PrepareAdapterCache();
    if (!slider)
        return;
    TsSliderLook(*slider, *CommonData, true, TsSliderLook::DefaultThumbLength)
        .Paint(cache, PointOf(OffsetInParent), CommonData->IsHot() ? 1 : 0);
    if (!slider->isEnabled())
        PaintDisabledLook(cache, dkBlended, slider);
    CommonData->BackgroundDirty = false;
}

bool TovSliderWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}

QStyle* TovSliderWnd::AdapterStyle() const
{
    return SkinnedSliderStyle();
}
