/*
 * Adapts the child widgets of skinned containers, both those present at install and those polished
 * later, and paints the container from its cache. Derived classes decide through AdoptChild which
 * children to adapt and hold their adapters with Keep.
 */
#include "controls/adapters/ovContainerWnd.h"

#include <QChildEvent>
#include <QPaintEvent>

// ---- containers

void TovContainerWnd::Install(bool refreshFrame)
{
    TovMainWnd::Install(refreshFrame);
    // Children that are windows of their own are skipped.
    for (QObject* child : Window()->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            AdoptChild(static_cast<QWidget*>(child));
}

void TovContainerWnd::Keep(TovAdapterPtr<TovMainWnd> child)
{
    // Adapters that have uninstalled are dropped before each new one is kept, so the list does not
    // fill with dead entries.
    std::erase_if(children_, [](const TovAdapterPtr<TovMainWnd>& kept) { return kept->Uninstalled; });
    children_.push_back(std::move(child));
}

bool TovContainerWnd::AdapterProc(QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // ChildPolished arrives for children added later; a child that already has an adapter is
        // passed by, so no widget gets a second one.
        if (child->isWidgetType() && !AdapterOf(static_cast<QWidget*>(child)))
            AdoptChild(static_cast<QWidget*>(child));
    }
    return TovMainWnd::AdapterProc(event);
}

void TovContainerWnd::ApplySkinLook()
{
    TovMainWnd::ApplySkinLook();
    SetTextColors(CommonData->Section()->FontColor, QPalette::WindowText);
}

bool TovContainerWnd::PaintWindow(QPaintEvent& event)
{
    return ShowCache(event, false, false);
}
