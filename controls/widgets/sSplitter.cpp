/*
 * Builds a splitter whose handles are skinned controls: createHandle returns the skinned handle,
 * which paints its section in a normal, hot or pressed state and frees its cache after each paint.
 * The splitter sets the handle width to 6 pixels.
 */
#include "controls/widgets/sSplitter.h"

#include "controls/core/ControlKinds.h"
#include <QMouseEvent>

namespace {

constexpr int SplitterWidth = 6;

} // namespace

TsSplitterHandle::TsSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : TsSkinnedControl(KindCode(TControlKind::Splitter), orientation, parent)
{
    FinishConstruction();
}

int TsSplitterHandle::StateIndex() const
{
    // Pressed only with opaque resizing, where the panes follow the drag as it happens.
    if (dragging_ && splitter() && splitter()->opaqueResize())
        return 2;
    return SkinData.IsHot() ? 1 : 0;
}

void TsSplitterHandle::PaintCache(TBitmap& cache)
{
    PaintControlItem(SkinData, ParentBackgroundOf(this), true, true, cache, PositionInParent(this),
                     TRect{0, 0, width(), height()}, StateIndex());
}

// A splitter keeps no cache: it is painted anew each time.
void TsSplitterHandle::AfterPaint()
{
    DropCache();
}

void TsSplitterHandle::mousePressEvent(QMouseEvent* event)
{
    // Set before the base handler so the state change it starts already sees the drag; update
    // forces a repaint because no cache is kept.
    dragging_ = event->button() == Qt::LeftButton;
    TsSkinnedControl::mousePressEvent(event);
    update();
}

void TsSplitterHandle::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    TsSkinnedControl::mouseReleaseEvent(event);
    update();
}

TsSplitter::TsSplitter(QWidget* parent) : TsSplitter(Qt::Horizontal, parent)
{
}

TsSplitter::TsSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent)
{
    setHandleWidth(SplitterWidth);
}

QSplitterHandle* TsSplitter::createHandle()
{
    return new TsSplitterHandle(orientation(), this);
}
