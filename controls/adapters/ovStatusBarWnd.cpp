/*
 * Skins a status bar by painting the container background, then a frame around each visible panel
 * and a divider in each gap between neighbouring panels. A QSizeGrip child gets a size grip
 * adapter of its own. The cached picture is rebuilt only while its background is dirty.
 */
#include "controls/adapters/ovStatusBarWnd.h"

#include "controls/adapters/ovPaintedParts.h"
#include "controls/adapters/ovContainerWnd.h"
#include "controls/adapters/ovSizerWnd.h"
#include "render/sMaskPaint.h"
#include <QSizeGrip>
#include <algorithm>

void TovStatusBarWnd::AdoptChild(QWidget* child)
{
    if (qobject_cast<QSizeGrip*>(child))
        Keep(Create<TovSizerWnd>(child, false, "CHECKBOX", Manager, nullptr));
}

void TovStatusBarWnd::PaintCache()
{
    // A clean cache is kept as it is, so panels are repainted only together with the container's
    // background.
    if (!CommonData->BackgroundDirty())
        return;
    TovContainerWnd::PaintCache();
    PaintPanels(CacheCanvas(*CommonData->CacheBitmap));
}

void TovStatusBarWnd::PaintPicture(const TControlCanvas& canvas)
{
    TovContainerWnd::PaintPicture(canvas);
    PaintPanels(canvas);
}

void TovStatusBarWnd::PaintPanels(const TControlCanvas& canvas)
{
    std::vector<QRect> panels;
    // Panels are the bar's visible, non-window child widgets other than the size grip. They are
    // sorted by left edge so that list neighbours are also screen neighbours.
    for (QObject* child : Window()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->isHidden() && !qobject_cast<QSizeGrip*>(widget))
            panels.push_back(widget->geometry());
    }
    std::sort(panels.begin(), panels.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    TsSkinManager* skin = &canvas.Pictures();
    const int frameIndex = skin->MaskIndexOf(CommonData->SectionIndex, CommonData->SkinSection(), "STATUSPANELMASK");
    const BackgroundRef under = MakeBackgroundRef(&canvas.Bitmap, 0, 0);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // A panel is its widget with the one-pixel item frame around it;
        // the picture frames it shrunk by 1: the widget's own place.
        if (skin->IsValidMask(frameIndex))
            PaintBorderMask(canvas.Bitmap, canvas.Place(RectOf(panels[i])), false, true, 0,
                            skin->MaskArray[std::size_t(frameIndex)], under);
        if (i + 1 < panels.size()) {
            const QRect& next = panels[i + 1];
            // For panels ending at 99 and 110 starting the next, the divider spans 101 to 109. A
            // gap of two pixels or fewer gives right not above left, so no divider is drawn.
            const int left = panels[i].right() + 2, right = next.left() - 1;
            if (right > left)
                PaintSectionInto(canvas.Bitmap, canvas.Place(TRect{left, next.top() - 1, right, next.bottom() + 2}),
                                 "DIVIDER", skin, 0);
        }
    }
}

bool TovStatusBarWnd::AdapterProc(QEvent* event)
{
    // Layout changes and removed children move or drop panels, so the picture is invalidated
    // before the container handles the event.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildRemoved)
        CommonData->Invalidate(TRepaint::Leave);
    return TovContainerWnd::AdapterProc(event);
}
