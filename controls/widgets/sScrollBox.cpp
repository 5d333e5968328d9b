/*
 * Paints the scroll box's skin section into its cache and shows that cache on the box and, shifted
 * by the viewport's offset, on the viewport. While skinned, the content widget's own background
 * fill is turned off so the cache shows through it. Skin changes reattach the scroll-bar adapter,
 * and each scroll repaints the viewport between the two scroll callbacks.
 */
#include "controls/widgets/sScrollBox.h"

#include "controls/core/ControlKinds.h"
#include <QPainter>
#include <QScrollBar>

TsScrollBox::TsScrollBox(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::ScrollBox), parent)
{
    resize(185, 41);
    setWidgetResizable(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    FinishConstruction();
    AttachScrollAdapter(SkinData, scrollAdapter_.Ptr());
}

void TsScrollBox::PaintCache(TBitmap& cache)
{
    PaintControlItem(SkinData, ParentBackgroundOf(this), true, true, cache, PositionInParent(this),
                     TRect{0, 0, width(), height()}, StateIndex());
    if (!isEnabled())
        PaintDisabledLook(cache, DisabledKind, this);
    if (OnPaint)
        OnPaint(cache);
}

// The box's own paint (its frame) comes from the cache; the Qt frame is
// drawn only without a skin.
bool TsScrollBox::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && Skinned()) {
        TsSkinnedControl::paintEvent(static_cast<QPaintEvent*>(event));
        // Runs on every skinned paint, so content set after construction also stops filling its
        // background.
        LetContentShowThrough();
        return true;
    }
    return TsSkinnedControl::event(event);
}

bool TsScrollBox::viewportEvent(QEvent* event)
{
    if (event->type() == SkinCommandEvent::EventType() && Skinned()
        && PassBackgroundThrough(*static_cast<SkinCommandEvent*>(event), viewport(), this))
        return true;
    return TsSkinnedControl::viewportEvent(event);
}

// Paints of the viewport: its part of the cache.
void TsScrollBox::paintEvent(QPaintEvent* event)
{
    if (!Skinned()) {
        QScrollArea::paintEvent(event);
        return;
    }
    ShowOnViewport();
}

void TsScrollBox::ShowOnViewport()
{
    if (SkinData.SkipsPaint(viewport()))
        return;
    EnsureCache();
    const QImage& screen = ScreenCopy();
    if (!screen.isNull())
        QPainter(viewport()).drawImage(-viewport()->x(), -viewport()->y(), screen);
}

void TsScrollBox::LetContentShowThrough()
{
    // Writes only when the fill disagrees with the wanted value, so the call made on every paint
    // costs nothing once the fill is set.
    if (widget() && widget()->autoFillBackground() == Skinned())
        widget()->setAutoFillBackground(!Skinned());
}

void TsScrollBox::SkinChanged()
{
    AttachScrollAdapter(SkinData, scrollAdapter_.Ptr());
    LetContentShowThrough();
    viewport()->update();
}

void TsScrollBox::scrollContentsBy(int dx, int dy)
{
    if (OnBeforeScroll)
        OnBeforeScroll();
    QScrollArea::scrollContentsBy(dx, dy);
    // The whole viewport is redrawn so that its part of the cache, which does not move, is painted
    // again behind the moved content.
    viewport()->update();
    if (OnAfterScroll)
        OnAfterScroll();
}
