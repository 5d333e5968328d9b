/*
 * Paints a size grip into its adapter cache: the parent's background under the widget, then the
 * skin's GLOBALINFO grip glyph in the bottom-right corner. Painting the window only shows that
 * cache.
 */
#include "controls/adapters/ovSizerWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "render/sMaskPaint.h"
#include <QPaintEvent>
#include <algorithm>

// ---- size grips

void TovSizerWnd::PaintCache()
{
    QWidget* window = Window();
    TsCommonData& data = *CommonData;
    TBitmap& cache = PrepareAdapterCache();
    FillFromParentBackground(cache, ParentBackgroundOf(window), PointOf(OffsetInParent));
    const TsSkinManager* skin = data.ActiveManager();
    const int index = skin->MaskIndexOf(skin->StdIndexes.GlobalInfo, "GLOBALINFO", "GRIPIMAGE");
    if (skin->IsValidMask(index)) {
        const TsMaskData& grip = skin->MaskArray[std::size_t(index)];
        // Places the glyph so that its bottom-right corner meets the cache's. A cache smaller than
        // the glyph clamps to 0: a 10-wide cache and a 16-wide state give x 0.
        const TPoint at{std::max(0, cache.Width() - StateWidth(grip)), std::max(0, cache.Height() - StateHeight(grip))};
        PaintGlyphMask(cache, at, 0, MakeBackgroundRef(&cache, 0, 0), grip, 1);
    }
    data.BackgroundDirty = false;
}

bool TovSizerWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, true, true);
}
