/*
 * Gives skinned sliders a proxy style that takes the handle and groove rectangles and the slider
 * metrics from the skin's slider look. Qt's mouse and key handling therefore hits what the look
 * paints. Any widget without a skinned look falls through to the base style.
 */
#include "controls/adapters/ovSliderStyle.h"

#include "controls/adapters/ovAdapterStyle.h"
#include "controls/adapters/ovMainWnd.h"
#include "controls/looks/sSliderLook.h"

#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <optional>

namespace {

QRect ToQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// The look of a slider while it is skinned: a skinned track bar's, or that
// of a plain slider through its adapter.
std::optional<TsSliderLook> SkinnedLookOf(const QWidget* widget)
{
    // A widget that owns a slider look answers for itself. Otherwise only a QSlider whose adapter
    // is skinned right now gets a look, built from that adapter's data.
    if (const auto* owner = dynamic_cast<const TsSliderLookOwner*>(widget))
        return owner->SkinnedSliderLook();
    const auto* slider = qobject_cast<const QSlider*>(widget);
    const TovMainWnd* adapter = slider ? AdapterOf(slider) : nullptr;
    if (!adapter || !adapter->IsSkinnedNow())
        return std::nullopt;
    return TsSliderLook(*slider, *adapter->CommonData, true, TsSliderLook::DefaultThumbLength);
}

class TsSliderStyle : public QProxyStyle
{
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        // Only a slider's handle and groove are moved. Every other part, and any slider without a
        // skinned look, keeps the base style's rectangle.
        if (control == CC_Slider && (part == SC_SliderHandle || part == SC_SliderGroove))
            if (const std::optional<TsSliderLook> look = SkinnedLookOf(widget))
                return ToQRect(part == SC_SliderHandle ? look->Layout().Thumb : look->Layout().Channel);
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SliderLength || metric == PM_SliderThickness || metric == PM_SliderControlThickness) {
            const auto* owner = dynamic_cast<const TsSliderLookOwner*>(widget);
            // The length along the track comes from the look's thumb. Both thickness metrics take
            // the owner's thumb length, or the default for a plain adapted slider.
            if (const std::optional<TsSliderLook> look = SkinnedLookOf(widget))
                return metric == PM_SliderLength ? look->ThumbAlong()
                                                 : owner ? owner->SliderThumbLength() : TsSliderLook::DefaultThumbLength;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

QStyle* SkinnedSliderStyle()
{
    return SharedStyleOf<TsSliderStyle>();
}

