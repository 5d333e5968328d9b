#include "controls/adapters/ovScrollBarWnd.h"

#include "controls/adapters/ovScrollBar.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPaintEvent>

namespace {

// The bar's thickness comes with the style it wears (the skin's bars, or
// the style's where the skin has none), and with the skin when the style
// stays: the layout of the bar's box forgets the size it kept for it, the
// scroll area holding it places it again, and the area's own layout asks
// the area's least size (which counts the bars) again.
void PlaceAgainInArea(QWidget* bar)
{
    if (!bar)
        return;
    bar->updateGeometry();
    QWidget* container = bar->parentWidget();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(container ? container->parentWidget() : nullptr)) {
        QCoreApplication::postEvent(area, new QEvent(QEvent::LayoutRequest));
        area->updateGeometry();
    }
}

} // namespace

void TovScrollBarWnd::Install(bool refreshFrame)
{
    TovMainWnd::Install(refreshFrame);
    // The area lays its bars out at their thickness when it is first shown,
    // which comes before the bar's first paint: a bar taking the skin's
    // style only then shows at the old thickness for a few rounds.
    if (IsSkinnedNow())
        ApplySkinLook();
}

void TovScrollBarWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    PlaceAgainInArea(Window());
}

void TovScrollBarWnd::RestoreLook()
{
    TovMainWnd::RestoreLook();
    PlaceAgainInArea(Window());
}

bool TovScrollBarWnd::HandleSkinCommand(SkinCommandEvent& command)
{
    const bool handled = TovMainWnd::HandleSkinCommand(command);
    // A bar not shown never paints to take the look again, yet its size
    // counts in the area's least size.
    if (command.SubCommand == SkinCmdSetSkin || command.SubCommand == SkinCmdRefresh)
        PlaceAgainInArea(Window());
    return handled;
}

// The bar paints itself through the style it wears.
bool TovScrollBarWnd::PaintWindow(QPaintEvent&)
{
    return false;
}

QStyle* TovScrollBarWnd::AdapterStyle() const
{
    return SkinnedBarStyle();
}
