/*
 * Paints container-like controls from a skin cache. PaintContainer is the shared step: it paints
 * either the whole skin item or just a frame with a filled or see-through client. TsPanel builds
 * its cache by running PaintContainer, its caption, the disabled look and the OnPaint hook, in
 * that order. A panel without a full cache drops it after each paint. TsDragBar is a bold panel
 * that moves DraggedControl by the mouse, and TsColorsPanel lays Colors out as a grid of cells
 * that can be selected by clicking.
 */
#include "controls/widgets/sPanel.h"

#include "controls/core/ControlKinds.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr TColor CaptionTextColor = 0xFF000009;
constexpr TColor ActiveCaptionColor = 0xFF000002;

} // namespace

TRect PaintContainer(TBitmap& cache, TsCommonData& skin, bool fullCache, int state)
{
    const TRect whole{0, 0, cache.Width(), cache.Height()};
    const QWidget* control = skin.OwnerControl();
    // A full cache holds the whole skin item over the parent's background, and the whole rectangle
    // is returned as the client.
    if (fullCache) {
        PaintControlItem(skin, ParentBackgroundOf(control), true, true, cache, PositionInParent(control), whole, state);
        return whole;
    }
    // client starts as the whole rectangle and is handed to PaintControlFrame with the widest
    // border; whatever it holds afterwards is filled and returned.
    TRect client = whole;
    const TColor color = skin.EffectiveColor(state);
    PaintControlFrame(cache, whole, skin.MaxBorderWidth(), client, state, skin, color);
    const BackgroundRef parent = ParentBackgroundOf(control);
    // A fully transparent section (100) copies the parent's pixels into the client when the parent
    // background is ready; otherwise the client gets the state's colour.
    if (skin.Section()->Transparency == 100 && parent.Ready && parent.Bmp)
        CopyBitmapRect(cache, client, *parent.Bmp, ParentArea(parent, control, client));
    else
        FillRectColor(cache, client, color);
    return client;
}

TsPanel::TsPanel(QWidget* parent) : TsPanel(parent, KindCode(TControlKind::Panel))
{
}

TsPanel::TsPanel(QWidget* parent, int kind) : TsSkinnedControl(kind, parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    FinishConstruction();
}

void TsPanel::SetCaption(const QString& value)
{
    caption_ = value;
    SkinData.Invalidate();
}

bool TsPanel::KeepsFullCache() const
{
    // A custom colour always uses the frame-and-fill path, never a full cache.
    return SkinData.NeedsCache() && !SkinData.CustomColor;
}

void TsPanel::PaintCache(TBitmap& cache)
{
    const int state = StateIndex();
    const TRect client = PaintContainer(cache, SkinData, KeepsFullCache(), state);
    PaintContent(cache, client);
    if (!isEnabled())
        PaintDisabledLook(cache, DisabledKind, this);
    // OnPaint runs last, so it draws over the caption and the disabled look.
    if (OnPaint)
        OnPaint(cache);
}

void TsPanel::PaintContent(TBitmap& cache, const TRect& client)
{
    // Blank or all-space captions are not written, which includes the drag bar's " ".
    if (caption_.trimmed().isEmpty())
        return;
    TsTextCanvas canvas = CanvasOf(cache, this);
    WriteSkinText(canvas, CaptionBytes(caption_), true, false, SkinData.SectionIndex, SkinData.CustomFont(),
                  SkinData.ActiveManager(), Qt::AlignCenter | Qt::TextSingleLine, client);
}

// Without a skin the frame shows its caption as a panel does.
void TsPanel::paintEvent(QPaintEvent* event)
{
    TsSkinnedControl::paintEvent(event);
    // PaintContent handles the caption while skinned, so this path runs only without a skin.
    if (Skinned() || caption_.trimmed().isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

// A panel without a full cache paints from a temporary one.
void TsPanel::AfterPaint()
{
    // Dropping the cache makes the next paint rebuild it, so the frame always reflects the current
    // state.
    if (!KeepsFullCache())
        DropCache();
}

TsDragBar::TsDragBar(QWidget* parent) : TsPanel(parent, KindCode(TControlKind::DragBar))
{
    SetCaption(" ");
    setFixedHeight(20);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, ToQColor(CaptionTextColor));
    colors.setColor(QPalette::Window, ToQColor(ActiveCaptionColor));
    setPalette(colors);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void TsDragBar::mousePressEvent(QMouseEvent* event)
{
    TsPanel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !DraggedControl)
        return;
    // A top-level window is moved by the window manager when it accepts; only otherwise does the
    // bar track the drag itself.
    if (DraggedControl->isWindow() && DraggedControl->windowHandle()
        && DraggedControl->windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragStart_ = event->globalPosition().toPoint();
}

// Where the window manager cannot move it (a control inside a form), the bar moves it.
void TsDragBar::mouseMoveEvent(QMouseEvent* event)
{
    TsPanel::mouseMoveEvent(event);
    if (!dragging_ || !DraggedControl)
        return;
    const QPoint now = event->globalPosition().toPoint();
    // dragStart_ moves on each step, so deltas add up: from 100 to 105 moves the control 5, and a
    // next event at 108 moves it 3 more.
    DraggedControl->move(DraggedControl->pos() + now - dragStart_);
    dragStart_ = now;
}

void TsDragBar::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    TsPanel::mouseReleaseEvent(event);
}

TsColorsPanel::TsColorsPanel(QWidget* parent) : TsPanel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(140, 60);
}

TRect TsColorsPanel::ItemRect(int index) const
{
    // Cells are laid out row by row, with ColCount held to at least 1. With ColCount 4, margin 2
    // and width 10, index 5 is column 1 and row 1, at left 2 + 12 = 14.
    const int col = index % std::max(ColCount, 1), row = index / std::max(ColCount, 1);
    const int left = ItemMargin + col * (ItemWidth + ItemMargin), top = ItemMargin + row * (ItemHeight + ItemMargin);
    return TRect{left, top, left + ItemWidth, top + ItemHeight};
}

int TsColorsPanel::ItemAt(QPoint point) const
{
    // The cells are scanned one by one; -1 in the margins or outside the grid. Right and bottom
    // edges are exclusive.
    for (int index = 0; index < ColCount * RowCount; ++index) {
        const TRect r = ItemRect(index);
        if (point.x() >= r.Left && point.x() < r.Right && point.y() >= r.Top && point.y() < r.Bottom)
            return index;
    }
    return -1;
}

void TsColorsPanel::SetItemIndex(int value)
{
    // Setting the same index again does nothing, so OnChange fires only on a real change, after
    // the repaint is queued.
    if (value == itemIndex_)
        return;
    itemIndex_ = value;
    SkinData.Invalidate();
    update();
    if (OnChange)
        OnChange();
}

// Cells without a colour stay empty; the selected cell gets the focus dots around it.
void TsColorsPanel::PaintContent(TBitmap& cache, const TRect& client)
{
    TsPanel::PaintContent(cache, client);
    // Only cells that have both a grid place and a colour are filled; colours beyond
    // ColCount*RowCount are not shown.
    for (int index = 0; index < ColCount * RowCount && index < int(Colors.size()); ++index)
        FillRectColor(cache, ItemRect(index), Colors[std::size_t(index)]);
    if (itemIndex_ >= 0)
        PaintFocusDots(cache, InflatedRect(ItemRect(itemIndex_), 2));
}

void TsColorsPanel::mousePressEvent(QMouseEvent* event)
{
    TsPanel::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const int index = ItemAt(event->position().toPoint());
    // Clicks on cells without a colour take focus but leave the selection as it was.
    if (index >= 0 && index < int(Colors.size()))
        SetItemIndex(index);
}

// Without a skin the cells are drawn over the frame.
void TsColorsPanel::paintEvent(QPaintEvent* event)
{
    TsPanel::paintEvent(event);
    if (Skinned())
        return;
    QPainter painter(this);
    for (int index = 0; index < ColCount * RowCount && index < int(Colors.size()); ++index) {
        const TRect r = ItemRect(index);
        painter.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(Colors[std::size_t(index)]));
    }
    if (itemIndex_ >= 0) {
        const TRect r = InflatedRect(ItemRect(itemIndex_), 2);
        // The width and height are reduced by 1 because QPainter::drawRect outlines one pixel
        // beyond the given size.
        painter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    }
}
