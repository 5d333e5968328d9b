/*
 * Shows a picture enlarged in a scrolling dialog and lets the user pick one pixel's colour with
 * the mouse or the keys. TPickView draws the picture and turns events into pixels, which it
 * reports through OnHover, OnPick, OnMove and OnZoom. TsPicturePicker sets these callbacks, keeps
 * the marked pixel and the scroll position, and reads colours from the original picture, not from
 * the checkerboarded copy on screen.
 */
#include "dialogs/PicturePicker.h"

#include "controls/form/sSkinProvider.h"
#include "dialogs/ToolWindows.h"
#include "dialogs/sColorDialog.h"
#include "dialogs/sMagnifier.h"
#include "graphics/PixelRows.h"
#include "render/BitmapImage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

// The picture enlarged (as shown: over a checkerboard), with the marked pixel
// framed; it turns the mouse and the keys into pixels of the picture.
class TPickView : public QWidget
{
public:
    explicit TPickView(const QImage& picture) : picture_(picture)
    {
        // Tracking delivers move events without a button held, so hovering works; strong focus
        // lets the view receive the keys.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
    }

    int Zoom() const { return zoom_; }
    void SetZoom(int zoom)
    {
        zoom_ = zoom;
        resize(picture_.size() * zoom_);
        update();
    }
    void SetMarked(QPoint pixel)
    {
        marked_ = pixel;
        update();
    }
    // The pixel at a point of the view; outside the picture when the point is.
    QPoint PixelAt(QPoint point) const { return QPoint(point.x() / zoom_, point.y() / zoom_); }
    // At zoom 4, pixel (2, 3) covers a 4 by 4 square starting at (8, 12); PixelAt's integer
    // division maps any point in that square back to the pixel.
    QRect CellOf(QPoint pixel) const { return QRect(pixel * zoom_, QSize(zoom_, zoom_)); }

    std::function<void(QPoint)> OnHover, OnPick, OnMove;
    std::function<void(int)> OnZoom;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(QRect(QPoint(0, 0), picture_.size() * zoom_), picture_);
        // A stroked rectangle grows by the pen width, so shrinking the cell by one keeps the black
        // frame on the cell; the white frame just outside it shows on dark pixels.
        const QRect cell = CellOf(marked_).adjusted(0, 0, -1, -1);
        painter.setPen(Qt::white);
        painter.drawRect(cell.adjusted(-1, -1, 1, 1));
        painter.setPen(Qt::black);
        painter.drawRect(cell);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (OnHover && Inside(event->position().toPoint()))
            OnHover(PixelAt(event->position().toPoint()));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && OnPick && Inside(event->position().toPoint()))
            OnPick(PixelAt(event->position().toPoint()));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        // OnMove gets the neighbour even at an edge; Mark ignores pixels outside the picture, so
        // the mark stays where it is.
        case Qt::Key_Left: OnMove(marked_ + QPoint(-1, 0)); return;
        case Qt::Key_Right: OnMove(marked_ + QPoint(1, 0)); return;
        case Qt::Key_Up: OnMove(marked_ + QPoint(0, -1)); return;
        case Qt::Key_Down: OnMove(marked_ + QPoint(0, 1)); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: OnPick(marked_); return;
        case Qt::Key_Plus:
        case Qt::Key_Equal: OnZoom(1); return;
        case Qt::Key_Minus: OnZoom(-1); return;
        default: QWidget::keyPressEvent(event);
        }
    }

private:
    bool Inside(QPoint point) const { return QRect(QPoint(0, 0), picture_.size() * zoom_).contains(point); }

    QImage picture_;
    int zoom_ = 1;
    QPoint marked_;
};

namespace {

// The largest zoom step that shows the picture within about a screenful.
int StartZoom(QSize picture)
{
    // Keeps the last step, in MagnifierZooms order, that fits within 640 by 480, or else the first
    // step. For a 100 by 80 picture, a step of 4 fits (400 by 320) and a step of 8 does not (800
    // by 640).
    int zoom = MagnifierZooms[0];
    for (int step : MagnifierZooms)
        if (picture.width() * step <= 640 && picture.height() * step <= 480)
            zoom = step;
    return zoom;
}

} // namespace

// shown_ is declared before view_, so it is built before the view is made from it.
TsPicturePicker::TsPicturePicker(const TBitmap& picture, QWidget* parent)
    : QDialog(parent), picture_(picture), shown_(OverCheckerboard(picture)),
      view_(new TPickView(BitmapImage(shown_))), scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("sPicturePicker"));
    setWindowTitle(QStringLiteral("Pick a colour"));
    Provider = ProvideToolSkin(*this);
    // The scroll area takes ownership of the view; as focus proxy it passes focus on, so the keys
    // reach the view.
    scroll_->setWidget(view_);
    scroll_->setFocusProxy(view_);
    InfoLabel = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addWidget(InfoLabel);
    view_->OnHover = [this](QPoint pixel) { ShowPixel(pixel); };
    view_->OnMove = [this](QPoint pixel) { Mark(pixel); };
    view_->OnPick = [this](QPoint pixel) { Pick(pixel); };
    view_->OnZoom = [this](int steps) { SetZoom(StepZoom(Zoom(), steps)); };
    // The zoom is set first, so the first Mark scrolls to the marked cell at that zoom.
    SetZoom(StartZoom(Size()));
    Mark(QPoint(0, 0));
    // Room for the whole picture up to about a screenful; larger ones scroll.
    const int frame = 2 * scroll_->frameWidth();
    scroll_->setMinimumSize(view_->size().boundedTo(QSize(720, 540)) + QSize(frame, frame));
    view_->setFocus();
}

int TsPicturePicker::Zoom() const { return view_->Zoom(); }

void TsPicturePicker::SetZoom(int zoom)
{
    view_->SetZoom(zoom);
    // Keeps the marked pixel in sight after the view is resized.
    const QRect cell = view_->CellOf(marked_);
    scroll_->ensureVisible(cell.center().x(), cell.center().y());
}

QWidget* TsPicturePicker::View() const { return view_; }

void TsPicturePicker::Mark(QPoint pixel)
{
    if (!QRect(QPoint(0, 0), Size()).contains(pixel))
        return;
    marked_ = pixel;
    view_->SetMarked(pixel);
    const QRect cell = view_->CellOf(pixel);
    scroll_->ensureVisible(cell.center().x(), cell.center().y());
    ShowPixel(pixel);
}

void TsPicturePicker::Pick(QPoint pixel)
{
    if (!QRect(QPoint(0, 0), Size()).contains(pixel))
        return;
    // A clear pixel gives its own red, green and blue, not the checkerboard's; accept closes the
    // dialog as accepted.
    color_ = ColorAt(pixel);
    accept();
}

void TsPicturePicker::ShowPixel(QPoint pixel)
{
    if (!QRect(QPoint(0, 0), Size()).contains(pixel))
        return;
    InfoLabel->setText(QStringLiteral("%1 at %2, %3. Click a pixel, or move with the arrow keys and press Enter.")
                           .arg(HtmlColorText(ColorAt(pixel)))
                           .arg(pixel.x())
                           .arg(pixel.y()));
}

QSize TsPicturePicker::Size() const { return QSize(picture_.Width(), picture_.Height()); }

TColor TsPicturePicker::ColorAt(QPoint pixel) const
{
    // Bytes run blue, green, red, and BytesPerPixel steps past any alpha byte: at four bytes per
    // pixel, pixel (3, 1) starts 12 bytes into row 1.
    const std::uint8_t* p = picture_.ScanLine(pixel.y()) + pixel.x() * picture_.BytesPerPixel();
    return RGBColor(p[2], p[1], p[0]);
}
