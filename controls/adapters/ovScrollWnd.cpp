/*
 * Puts skinned bars on a scroll area while it is adapted and paints the corner box between them.
 * Install and the skin commands for setting or refreshing the skin run InstallBars. It either
 * swaps the area's standard bars for TovScrollBar instances or, when SetScrollBarsReplaced(false)
 * was called first, gives the area's own bars TovScrollBarWnd adapters. RestoreLook frees those
 * adapters and puts fresh standard bars in place of the replaced ones. PaintWindow composes the
 * corner from the parent's background and, at a top-level window's corner, the skin's grip.
 */
#include "controls/adapters/ovScrollWnd.h"
#include "controls/adapters/ovScrollBarWnd.h"

#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPaintEvent>

namespace {

// The grip picture of the skin: GLOBALINFO's GRIPIMAGE.
const TsMaskData* GripPicture(const TsSkinManager& skin)
{
    // The index is checked before it addresses MaskArray, so a skin without this entry gives null
    // and no grip is painted.
    const int index = skin.MaskIndexOf(skin.StdIndexes.GlobalInfo, "GLOBALINFO", "GRIPIMAGE");
    return skin.IsValidMask(index) ? &skin.MaskArray[std::size_t(index)] : nullptr;
}

// A standard bar is swapped for a skinned one (and back); bars of other
// classes are the widget's own and are left alone.
bool IsStandardBar(const QScrollBar* bar)
{
    // Only the exact class matches, so a bar already replaced by TovScrollBar, or any subclass the
    // widget set itself, is never swapped again.
    return bar && bar->metaObject() == &QScrollBar::staticMetaObject;
}

bool& BarsReplaced()
{
    // One flag shared by every adapter; it is read each time InstallBars runs, so changing it
    // later affects only those later calls.
    static bool replaced = true;
    return replaced;
}

} // namespace

void SetScrollBarsReplaced(bool replaced)
{
    BarsReplaced() = replaced;
}

void AttachScrollAdapter(TsCommonData& data, TovAdapterPtr<TovScrollWnd>& adapter)
{
    AttachControlAdapter(data, adapter, "");
}

TovScrollBar* ScrollBarOf(const QWidget* window, int kind)
{
    // Null both for a widget with no adapter and for one whose adapter is not a TovScrollWnd.
    auto* adapter = dynamic_cast<TovScrollWnd*>(AdapterOf(window));
    return adapter ? adapter->BarOf(kind) : nullptr;
}

QAbstractScrollArea* TovScrollWnd::Area() const
{
    return qobject_cast<QAbstractScrollArea*>(Window());
}

TovScrollBar* TovScrollWnd::BarOf(int kind) const
{
    return kind == 0 ? horz_.data() : kind == 1 ? vert_.data() : nullptr;
}

bool TovScrollWnd::BarsOnLeft() const
{
    return Window() && Window()->layoutDirection() == Qt::RightToLeft;
}

void TovScrollWnd::Install(bool refreshFrame)
{
    TovMainWnd::Install(refreshFrame);
    InstallBars();
}

void TovScrollWnd::InstallBars()
{
    QAbstractScrollArea* area = Area();
    if (!area)
        return;
    // The in-place path is taken only while no bar has been replaced; an adapter that already
    // replaced bars keeps replacing even after the flag turns false.
    if (!BarsReplaced() && !horz_ && !vert_) {
        SkinOwnBars(*area);
        return;
    }
    // Each bar is checked on its own, so one bar may be replaced while a custom one beside it
    // stays.
    if (!horz_ && IsStandardBar(area->horizontalScrollBar())) {
        horz_ = new TovScrollBar(Qt::Horizontal, this);
        area->setHorizontalScrollBar(horz_);
    }
    if (!vert_ && IsStandardBar(area->verticalScrollBar())) {
        vert_ = new TovScrollBar(Qt::Vertical, this);
        area->setVerticalScrollBar(vert_);
    }
    // Also runs on every skin change, so replaced bars ask the layout for their new thickness.
    RefreshScrollBars(true);
}

void TovScrollWnd::SkinOwnBars(QAbstractScrollArea& area)
{
    QScrollBar* bars[2] = {area.horizontalScrollBar(), area.verticalScrollBar()};
    for (int kind = 0; kind < 2; ++kind) {
        TovAdapterPtr<TovScrollBarWnd>& adapter = ownBars_[kind];
        // An adapter that gave its widget up, or whose bar the area has since exchanged, is
        // dropped before a new one is made.
        if (adapter && (adapter->Uninstalled || adapter->Window() != bars[kind]))
            adapter.reset();
        // No adapter is made for a bar that already has one of any kind, so a widget never carries
        // two.
        if (!adapter && bars[kind] && !AdapterOf(bars[kind]))
            adapter = TovMainWnd::Create<TovScrollBarWnd>(bars[kind], false, "EDIT", Manager, nullptr);
        if (adapter)
            bars[kind]->update();
    }
}

void TovScrollWnd::RestoreLook()
{
    TovMainWnd::RestoreLook();
    for (TovAdapterPtr<TovScrollBarWnd>& adapter : ownBars_)
        adapter.reset();
    QAbstractScrollArea* area = Area();
    if (!area)
        return;
    // The area copies range, page and value over to the standard bar.
    if (horz_ && area->horizontalScrollBar() == horz_)
        area->setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
    // Only a bar the area still holds is exchanged; horz_ and vert_ turn null once the area
    // deletes the bar.
    if (vert_ && area->verticalScrollBar() == vert_)
        area->setVerticalScrollBar(new QScrollBar(Qt::Vertical));
}

void TovScrollWnd::RefreshScrollBars(bool repaint)
{
    for (TovScrollBar* bar : {horz_.data(), vert_.data()}) {
        if (!bar)
            continue;
        bar->updateGeometry();
        if (repaint)
            bar->update();
    }
}

bool TovScrollWnd::HandleSkinCommand(SkinCommandEvent& command)
{
    const bool handled = TovMainWnd::HandleSkinCommand(command);
    switch (command.SubCommand) {
    case SkinCmdSetSkin:
    case SkinCmdRefresh:
        InstallBars();
        break;
    case SkinCmdSetSuspended:
        // Adapters attached through AttachControlAdapter set WindowAnswers and leave suspension to
        // the control; others suspend painting for Argument 1 and resume for anything else.
        if (!WindowAnswers)
            CommonData->SuspendPaint(command.Argument == 1);
        break;
    default:
        break;
    }
    return handled;
}

QRect TovScrollWnd::CornerRect() const
{
    QAbstractScrollArea* area = Area();
    if (!area || !area->horizontalScrollBar()->isVisible() || !area->verticalScrollBar()->isVisible())
        return QRect();
    const QRect h(area->horizontalScrollBar()->mapTo(area, QPoint()), area->horizontalScrollBar()->size());
    const QRect v(area->verticalScrollBar()->mapTo(area, QPoint()), area->verticalScrollBar()->size());
    // Takes x and width from the vertical bar and y and height from the horizontal one: h at
    // (0,180) 180x20 and v at (180,0) 20x180 give (180,180) 20x20.
    return QRect(QPoint(v.left(), h.top()), QSize(v.width(), h.height()));
}

bool TovScrollWnd::HasSizeCorner() const
{
    QWidget* window = Window();
    QWidget* parent = window ? window->parentWidget() : nullptr;
    if (!parent || !parent->isWindow() || CornerRect().isEmpty())
        return false;
    const QPoint corner = window->mapTo(parent, QPoint(window->width(), window->height()));
    const int x = BarsOnLeft() ? window->mapTo(parent, QPoint()).x() : corner.x();
    // With bars on the left, the box's left edge must sit at x 0; in both cases its bottom must
    // meet the parent's bottom.
    return (BarsOnLeft() ? x == 0 : x == parent->width()) && corner.y() == parent->height();
}

TBitmap TovScrollWnd::ComposeCorner(double ratio) const
{
    const QRect box = CornerRect();
    TsSkinManager* skin = CommonData->ActiveManager();
    TsSkinManager* device = DeviceSkin(skin, ratio);
    if (!device)
        ratio = 1.0;
    // The box's own device pixels: its edges are where the bars' edges are.
    const TRect place = DeviceRect(TRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1}, ratio);
    TBitmap image = NewBitmap24(place.Width(), place.Height());
    QWidget* window = Window();
    // An empty box, a missing window or an empty bitmap returns the bitmap unfilled.
    if (box.isEmpty() || !window || image.Empty())
        return image;
    // A top-level window has no parent beneath it, so its box is filled with the widget's colour.
    QWidget* parent = window->isWindow() ? nullptr : window->parentWidget();
    BackgroundRequest request;
    request.Asker = window;
    RequestParentBackground(request, parent, false);
    BackgroundRef beneath = parent ? BackgroundOfAnswer(request) : BackgroundRef{};
    QPoint at = parent ? window->mapTo(parent, box.topLeft()) : box.topLeft();
    TBitmap held;
    if (device) {
        // One logical pixel more: the box's device pixels may reach past its size's.
        beneath = DeviceBackground(beneath, at, box.size() + QSize(1, 1), ratio, held);
        at = QPoint();
    }
    const TRect whole{0, 0, image.Width(), image.Height()};
    if (beneath.Ready && beneath.Bmp)
        CopyBitmapRect(image, whole, *beneath.Bmp,
                       TRect{beneath.X + at.x(), beneath.Y + at.y(), beneath.X + at.x() + image.Width(),
                             beneath.Y + at.y() + image.Height()});
    else
        FillRectColor(image, whole, parent ? beneath.FillColor : WidgetColor(window));
    const TsMaskData* grip = skin ? GripPicture(device ? *device : *skin) : nullptr;
    if (grip && HasSizeCorner()) {
        // The grip sits at the box's bottom-right; a picture larger than the box is clamped to
        // start at 0.
        const TPoint point{std::max(0, image.Width() - StateWidth(*grip)), std::max(0, image.Height() - StateHeight(*grip))};
        PaintGlyphMask(image, point, 0, MakeBackgroundRef(&image, 0, 0), *grip, 1);
    }
    return image;
}

void TovScrollWnd::PaintCorner(QPaintEvent& event)
{
    // The corner is painted only when a skinned TovScrollBar was installed, never for bars skinned
    // in place.
    if (CornerRect().isEmpty() || !(horz_ && horz_->IsSkinned()))
        return;
    QPainter painter(Window());
    painter.setClipRegion(event.region());
    const double ratio = Window()->devicePixelRatioF();
    const TBitmap corner = ComposeCorner(ratio);
    // A width equal to the box's means it was composed at logical pixels; a 20-pixel box at ratio
    // 2 gives 40 device pixels and takes the device path.
    if (corner.Width() == CornerRect().width())
        DrawBitmap(painter, CornerRect().topLeft(), corner, TImageAlpha::Premultiplied);
    else
        DrawDeviceBitmap(painter, CornerRect().topLeft(), corner, ratio);
}

bool TovScrollWnd::PaintWindow(QPaintEvent& event)
{
    PaintCorner(event);
    return false;
}
