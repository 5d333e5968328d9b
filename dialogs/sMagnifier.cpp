/*
 * Shows the screen around the pointer enlarged in a small tool window, with the colour of the
 * pixel under the pointer in a label below. Refresh works out the area to grab from the pointer,
 * the view size and the zoom (MagnifiedArea), grabs it and hands it to ShowSource. ShowSource
 * clamps the pointer's point into that source and calls Magnify, which paints the enlarged view
 * with PaintMagnified, frames the pointer's cell and rewrites the label. A timer running only
 * while the window shows drives Refresh, as do the skin's refresh command, zoom changes while
 * shown, and showing itself. ShowMagnifier reuses the one window held by a guarded static pointer.
 */
#include "dialogs/sMagnifier.h"

#include "controls/widgets/edits/sComboBoxes.h"
#include "controls/widgets/sLabel.h"
#include "controls/form/sSkinProvider.h"
#include "dialogs/ToolWindows.h"
#include "controls/form/sWindowAnimation.h"
#include "dialogs/sColorDialog.h"
#include "engine/sSkinCommand.h"
#include "graphics/PixelRows.h"
#include "render/BitmapImage.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

namespace {

// Width and height of the enlarged view in pixels; the view widget is fixed to this size and view_
// is made at it, so the two always match.
constexpr int ViewSide = 240;
// Milliseconds between the follow timer's refreshes.
constexpr int FollowInterval = 50;
// Gap in pixels kept between the window and the top and right edges of the available screen area
// when ShowMagnifier places it.
constexpr int ScreenInset = 20;

// The cell under the pointer is framed so that it can be found at any zoom.
class TMagnifierView : public QWidget
{
public:
    // A child of the magnifier; it holds no image of its own and reads magnifier_.View() on every
    // paint.
    explicit TMagnifierView(TsMagnifier& magnifier) : QWidget(&magnifier), magnifier_(magnifier)
    {
        setFixedSize(ViewSide, ViewSide);
        // The paint covers every pixel with the view bitmap, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The enlarged cell of the source pixel under the pointer, in view pixels, set by Magnify: at
    // zoom 4 with the cursor at (30, 30) it is the 4x4 square at (120, 120).
    QRect CursorCell;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Drawn unscaled at the origin, because view_ is already the widget's size.
        painter.drawImage(0, 0, BitmapImage(magnifier_.View()));
        painter.setPen(QPen(Qt::white, 1));
        // A white frame just around the cell and a black one outside it, so the cell stays visible
        // over any colour.
        painter.drawRect(CursorCell.adjusted(-1, -1, 0, 0));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(CursorCell.adjusted(-2, -2, 1, 1));
    }

private:
    TsMagnifier& magnifier_;
};

// A function-local static, so it exists on first use. QPointer turns null when the window is
// deleted on close, and ShowMagnifier then makes a new one.
QPointer<TsMagnifier>& TheMagnifier()
{
    static QPointer<TsMagnifier> magnifier;
    return magnifier;
}

} // namespace

int StepZoom(int zoom, int steps)
{
    const int* const first = std::begin(MagnifierZooms);
    const int last = int(std::size(MagnifierZooms)) - 1;
    // A zoom between the steps counts as the step below it, one below them all as the first.
    const int at = std::max(int(std::upper_bound(first, std::end(MagnifierZooms), zoom) - first) - 1, 0);
    // Clamping the index keeps the result among the steps. For zoom 5 upper_bound lands on 6
    // (index 3), so at is 2 (zoom 4), and +1 gives 6. For zoom 16 with +1 the index 7 clamps to 6,
    // which stays 16.
    return MagnifierZooms[std::clamp(at + steps, 0, last)];
}

QRect MagnifiedArea(QPoint centre, QSize viewSize, int zoom)
{
    // Rounds up so that the cells cover the whole view: 240 pixels at zoom 7 need 35 cells (245
    // pixels), not 34.
    const int width = (viewSize.width() + zoom - 1) / zoom, height = (viewSize.height() + zoom - 1) / zoom;
    // The centre point lands in cell width/2: at zoom 4 the area is 60 cells wide and starts 30
    // left of the pointer, so the pointer is source column 30.
    return QRect(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

void PaintMagnified(const TBitmap& source, int zoom, TBitmap& view)
{
    PaintScaledView(source, zoom, 0, 0, view);
    // Below GridZoom the scaled view stays as painted. From GridZoom on, grid lines are drawn over
    // it in place.
    if (zoom < GridZoom)
        return;
    for (int y = 0; y < view.Height(); ++y) {
        std::uint8_t* row = view.ScanLine(y);
        // Rows 0, zoom, 2*zoom... become full horizontal lines. On the other rows only the first
        // pixel of each cell is set, which forms the vertical lines. The view is 32-bit, hence
        // four bytes per pixel.
        if (y % zoom == 0) {
            FillPixels32(row, view.Width(), GridPixel);
            continue;
        }
        for (int x = 0; x < view.Width(); x += zoom)
            FillPixels32(row + std::size_t(x) * 4, 1, GridPixel);
    }
}

TsMagnifier::TsMagnifier(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("sMagnifier"));
    setWindowTitle(QStringLiteral("Magnifier"));
    setFocusPolicy(Qt::StrongFocus);
    Provider = ProvideToolSkin(*this);
    // Installed after the provider is made. Qt runs the most recently installed filter first, so
    // eventFilter sees the refresh command before the provider answers it.
    installEventFilter(this);

    viewWidget_ = new TMagnifierView(*this);
    ColorLabel = new TsLabel(this);
    ColorLabel->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(viewWidget_);
    layout->addWidget(ColorLabel);
    // The window takes exactly the size of the view and the label, so adjustSize in ShowMagnifier
    // gives its final width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FollowTimer.setInterval(FollowInterval);
    connect(&FollowTimer, &QTimer::timeout, this, &TsMagnifier::Refresh);
    // Made once at the fixed side. Every Magnify paints into this same bitmap.
    view_ = TBitmap(ViewSide, ViewSide, TPixelFormat::pf32bit);
    // Starts from a one-pixel source at (0, 0), so source_, cursor_, the view and the label hold
    // valid values before the first grab.
    ShowSource(TBitmap(1, 1), QPoint(0, 0));
}

QSize TsMagnifier::ViewSize() const { return viewWidget_->size(); }

void TsMagnifier::SetZoom(int value)
{
    // StepZoom with no steps snaps any value onto a step: 5 becomes 4, 100 becomes 16, 0 becomes
    // 2. Repeating the current zoom does nothing.
    const int zoom = StepZoom(value, 0);
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    // A hidden window does not grab the screen; showEvent refreshes when it appears.
    if (isVisible())
        Refresh();
}

void TsMagnifier::Refresh()
{
    // The pointer and the grabbed area are both in global screen coordinates, so pointer minus the
    // area's top left is the pointer's pixel inside the grab.
    const QPoint pointer = QCursor::pos();
    const QRect area = MagnifiedArea(pointer, ViewSize(), zoom_);
    ShowSource(GrabScreen(area), pointer - area.topLeft());
}

void TsMagnifier::ShowSource(TBitmap source, QPoint cursor)
{
    // An empty source becomes a one-pixel bitmap, so the clamps below and ColorUnderCursor always
    // have a pixel to read.
    source_ = source.Width() > 0 && source.Height() > 0 ? std::move(source) : TBitmap(1, 1);
    // Keeps the cursor inside the source, even when the grab came back smaller than asked.
    cursor_ = QPoint(std::clamp(cursor.x(), 0, source_.Width() - 1), std::clamp(cursor.y(), 0, source_.Height() - 1));
    Magnify();
}

TColor TsMagnifier::ColorUnderCursor() const
{
    // Reads the 24-bit source three bytes per pixel in blue, green, red order, hence the reversed
    // indices below.
    const std::uint8_t* pixel = source_.ScanLine(cursor_.y()) + std::size_t(cursor_.x()) * 3;
    return RGBColor(pixel[2], pixel[1], pixel[0]);
}

void TsMagnifier::Magnify()
{
    PaintMagnified(source_, zoom_, view_);
    auto* view = static_cast<TMagnifierView*>(viewWidget_);
    // The source pixel at cursor_ fills the zoom-by-zoom cell starting at cursor_*zoom in the
    // view.
    view->CursorCell = QRect(cursor_ * zoom_, QSize(zoom_, zoom_));
    view->update();
    const TColor color = ColorUnderCursor();
    // Colour value, HTML text and zoom factor, separated by three spaces, for example "... x4".
    ColorLabel->setText(HexName(color) + QStringLiteral("   ") + HtmlColorText(color)
                        + QStringLiteral("   x%1").arg(zoom_));
}

// Watches its own events ahead of its provider, which answers the refresh
// command for the frame and does not pass it on.
bool TsMagnifier::eventFilter(QObject* watched, QEvent* event)
{
    // Acts only on its own refresh command while shown, and passes the event on either way, so the
    // provider still answers it.
    if (watched == this && event->type() == SkinCommandEvent::EventType()
        && static_cast<SkinCommandEvent*>(event)->SubCommand == SkinCmdRefresh && isVisible())
        Refresh();
    return QWidget::eventFilter(watched, event);
}

void TsMagnifier::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Plus:
    // "=" counts as plus too, so zooming in works without Shift on keyboards where the two share a
    // key.
    case Qt::Key_Equal:
        SetZoom(StepZoom(zoom_, 1));
        return;
    case Qt::Key_Minus:
        SetZoom(StepZoom(zoom_, -1));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TsMagnifier::wheelEvent(QWheelEvent* event)
{
    // Only the sign of the delta counts: each wheel event moves exactly one step, whatever its
    // size.
    if (const int delta = event->angleDelta().y(); delta != 0)
        SetZoom(StepZoom(zoom_, delta > 0 ? 1 : -1));
    // Accepted even at a zero delta, so the wheel never travels on to a parent.
    event->accept();
}

void TsMagnifier::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetMagnifierWindow(this);
    FollowTimer.start();
    // Refreshes at once, so the first picture does not wait for the timer's first tick.
    Refresh();
}

void TsMagnifier::hideEvent(QHideEvent* event)
{
    // The timer stops before the base handling, so no tick grabs while the window is hidden.
    FollowTimer.stop();
    SetMagnifierWindow(nullptr);
    QWidget::hideEvent(event);
}

TsMagnifier& ShowMagnifier()
{
    QPointer<TsMagnifier>& magnifier = TheMagnifier();
    // Null both before the first call and after a closed window was deleted.
    if (!magnifier) {
        magnifier = new TsMagnifier;
        // Closing (Escape included) deletes the window, and the guarded pointer then turns null.
        magnifier->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Sized before it is placed, so width() below is final.
    magnifier->adjustSize();
    // Uses the screen under the pointer, or else the primary screen. With neither, the window
    // keeps its position.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // The right edge minus width minus inset: with the available area's right at 1919 and a
        // width of 260, x is 1639.
        magnifier->move(area.right() - magnifier->width() - ScreenInset, area.top() + ScreenInset);
    }
    magnifier->show();
    // Raised and activated so that key presses reach it at once.
    magnifier->raise();
    magnifier->activateWindow();
    return *magnifier;
}
