#include "controls/adapters/ovScrollBarWnd.h"

#include "controls/adapters/ovScrollBar.h"
#include <QPaintEvent>

// The bar paints itself through the style it wears.
bool TovScrollBarWnd::PaintWindow(QPaintEvent&)
{
    return false;
}

QStyle* TovScrollBarWnd::AdapterStyle() const
{
    return SkinnedBarStyle();
}
