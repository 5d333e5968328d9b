/*
 * Turns mouse input on a skinned form's frame and title into hit codes, cursors, title button
 * presses, system menu requests and window moves or resizes. HitTest asks the caption row (icon
 * and title buttons) or the area below it (grip and MDI buttons) first, falls back to
 * SystemHitTest for the frame edges, caption band and client, and makes the hovered button hot as
 * a side effect. HandleMouse and HandleMouseOf route presses, releases, double clicks and moves to
 * Press, Release, DoubleClick or the running drag. A press on the caption or a sizing edge reaches
 * StartMoveOrSize, which gives the drag to the window system in standard resize mode and otherwise
 * runs its own. The own drag keeps state_, the start mouse point and the start and current
 * rectangles from BeginOwnDrag through MoveOwnDrag to EndOwnDrag, holding the mouse grab
 * throughout.
 */
#include "controls/form/FormMover.h"

#include "controls/form/TitleButtons.h"
#include "controls/form/sSkinProvider.h"
#include "engine/sSkinManager.h"
#include "platform/WindowSystem.h"
#include "render/sMaskPaint.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

// The size of the corner areas of a sizing frame along each edge.
constexpr int SizingCornerLength = 16;

// Only these two border styles get sizing edges in SystemHitTest.
bool IsSizeableStyle(TFormBorderStyle style)
{
    return style == bsSizeable || style == bsSizeToolWin;
}

// Any code in the numeric range from HTLEFT to HTBOTTOMRIGHT counts as sizing, for the cursor and
// for starting a size drag.
bool IsSizingCode(int code)
{
    return code >= HTLEFT && code <= HTBOTTOMRIGHT;
}

// The edges handed to startSystemResize and moved by MoveOwnDrag; any other code gives no edges,
// so a size drag with it leaves the rectangle unchanged.
Qt::Edges EdgesOf(int code)
{
    switch (code) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

// Diagonal cursors pair opposite corners: top-left with bottom-right, top-right with bottom-left;
// codes that do not size get the arrow.
Qt::CursorShape CursorOf(int code)
{
    switch (code) {
    case HTLEFT:
    case HTRIGHT: return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM: return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

// Each axis is tried against the work area's far edge first, then its near edge, so the near edge
// wins when both are within buffer. Example: work area (0, 0, 1920 x 1080), an 800-wide rect at x
// 1115, buffer 10: 1115 + 800 - 1920 = -5, under 10, so x becomes 1120; then 1120 is not within 10
// of 0, so it stays.
QPoint SnappedPosition(const QRect& rect, const QRect& workArea, int buffer)
{
    QPoint p = rect.topLeft();
    if (p == QPoint(0, 0))
        return p;
    // Compares the rect's far side (value + size) with edge; a size of 0 compares the top-left
    // itself with a near edge.
    const auto snap = [buffer](int& value, int edge, int size) {
        if (std::abs(value + size - edge) < buffer)
            value = edge - size;
    };
    // Right and bottom are one past the last pixel, not QRect::right(), so a snapped window ends
    // exactly on the work area's edge.
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    snap(p.rx(), right, rect.width());
    snap(p.ry(), bottom, rect.height());
    snap(p.rx(), workArea.x(), 0);
    snap(p.ry(), workArea.y(), 0);
    return p;
}

TFormMover::TFormMover(TsSkinProvider& provider) : provider_(provider) {}

// A drag still running holds the mouse grab, which would otherwise outlive the mover.
TFormMover::~TFormMover()
{
    if (state_ != TState::Idle && provider_.Form())
        provider_.Form()->releaseMouse();
    delete rubberBand_;
}

// ---------------------------------------------------------------- hit testing

int TFormMover::SystemHitTest(QPoint p) const
{
    // Points outside the form get HTNOWHERE.
    const QWidget* form = provider_.Form();
    const int W = form->width(), H = form->height();
    if (!QRect(0, 0, W, H).contains(p))
        return HTNOWHERE;
    const int fx = provider_.FrameSizeX(), fy = provider_.FrameSizeY();
    // Sizing edges only for a sizeable style, a window that is not maximized and a frame with some
    // width.
    if (IsSizeableStyle(provider_.BorderStyle()) && !form->isMaximized() && fx > 0) {
        // Corners win over edges: a point inside the frame on one edge and within
        // SizingCornerLength of the adjacent edge is a corner. Example: W 800, fx 4: (2, 10) is
        // left and near the top, so HTTOPLEFT; (2, 100) is HTLEFT.
        const bool left = p.x() < fx, right = p.x() >= W - fx, top = p.y() < fy, bottom = p.y() >= H - fy;
        const bool nearLeft = p.x() < SizingCornerLength, nearRight = p.x() >= W - SizingCornerLength;
        const bool nearTop = p.y() < SizingCornerLength, nearBottom = p.y() >= H - SizingCornerLength;
        if ((top && nearLeft) || (left && nearTop))
            return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop))
            return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom))
            return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom))
            return HTBOTTOMRIGHT;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
        if (top)
            return HTTOP;
        if (bottom)
            return HTBOTTOM;
    }
    // The top band counts as caption only while the form has a caption; everything else is client.
    if (p.y() < provider_.TopBandHeight() && provider_.CaptionHeight() > 0)
        return HTCAPTION;
    return HTCLIENT;
}

int TFormMover::CaptionRowHitTest(QPoint p) const
{
    // The icon occupies TitleIconWidth pixels from the frame's inner left; elsewhere the title
    // buttons decide by x alone, as the caller has already limited y to the glyph row, and they
    // answer HTCAPTION for no button.
    const int iconLeft = provider_.FrameSizeX();
    if (provider_.IconShown() && p.x() >= iconLeft && p.x() < iconLeft + provider_.TitleIconWidth())
        return HTSYSMENU;
    return provider_.TitleBarButtons().TitleButtonAt(p.x());
}

int TFormMover::BelowCaptionHitTest(QPoint p) const
{
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    const QWidget* form = provider_.Form();
    const int grip = skin->MaskIndexOf(skin->StdIndexes.GlobalInfo, "GLOBALINFO", "GRIPIMAGE");
    // The grip, in right-bottom grip mode, is one state of the grip picture plus the frame width
    // and height in from the bottom-right corner; it sizes like that corner.
    if (provider_.GripMode == gmRightBottom && skin->IsValidMask(grip)) {
        const TsMaskData& mask = skin->MaskArray[std::size_t(grip)];
        if (p.x() >= form->width() - StateWidth(mask) - provider_.FrameSizeX()
            && p.y() >= form->height() - StateHeight(mask) - provider_.FrameSizeY())
            return HTBOTTOMRIGHT;
    }
    // Otherwise a button of the maximized MDI child in the menu band, or HTNOWHERE.
    return provider_.TitleBarButtons().MdiButtonAt(p);
}

int TFormMover::HitTest(QPoint p)
{
    // An unskinned form is left to its own handling.
    if (!provider_.Skinned())
        return HTNOWHERE;
    // Without a caption or without non-client painting, the title buttons are not asked and the
    // hot button is not changed.
    if (provider_.CaptionHeight() <= 0 || !provider_.DrawNonClientArea())
        return SystemHitTest(p);
    // The form image is built first when its background is marked dirty, so a button made hot
    // below is repainted into a current image.
    if (provider_.SkinData.BackgroundDirty())
        provider_.BuildFormImage();
    TTitleButtons& buttons = provider_.TitleBarButtons();
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    const TSize glyph = GlyphSizeOf(buttons.PictureOf(HTCLOSE));
    // c is the top of the glyph row: 1 for the big set with TitleIconVAlign 1, else the close
    // glyph centred in caption plus frame height. Example: CaptionHeight 24, FrameSizeY 4, glyph
    // 18 high: (24 + 4 - 18) / 2 = 5, so rows 5 to 22.
    const int c = skin->SkinData.TitleIconVAlign == 1 && buttons.UsesBigSet()
        ? 1
        : (provider_.CaptionHeight() + provider_.FrameSizeY() - glyph.Height) / 2;
    const bool captionRow = p.y() >= c && p.y() < c + glyph.Height;
    const int code = captionRow ? CaptionRowHitTest(p) : BelowCaptionHitTest(p);
    // Only real buttons become hot; the caption, icon, grip and nothing clear the hot button.
    const bool button = code != HTNOWHERE && code != HTCAPTION && code != HTSYSMENU && code != HTBOTTOMRIGHT;
    buttons.SetHot(button ? code : 0);
    // HTNOWHERE and HTCAPTION fall back to SystemHitTest, so a frame edge or corner lying in the
    // glyph row still sizes.
    return code == HTNOWHERE || code == HTCAPTION ? SystemHitTest(p) : code;
}

// ---------------------------------------------------------------- mouse

QPoint TFormMover::SystemMenuPoint() const
{
    // Opens just below the icon, or below the caption when no icon is shown, at the frame's inner
    // left, in global coordinates.
    const int below = provider_.IconShown() ? provider_.TitleIconHeight() : provider_.CaptionHeight();
    return provider_.Form()->mapToGlobal(QPoint(provider_.FrameSizeX(), provider_.FrameSizeY() + below));
}

void TFormMover::UpdateCursor(int code)
{
    // Codes that do not size give the form back its inherited cursor.
    if (IsSizingCode(code))
        provider_.Form()->setCursor(CursorOf(code));
    else
        provider_.Form()->unsetCursor();
}

void TFormMover::HoverAt(QPoint p)
{
    // During an own drag the grab fixes the cursor and hit tests would change hot buttons, so
    // hovering is ignored.
    if (state_ != TState::Idle)
        return;
    UpdateCursor(HitTest(p));
}

bool TFormMover::HandleMouseOf(QWidget* from, QEvent* event)
{
    QWidget* form = provider_.Form();
    if (!form || !provider_.Skinned())
        return false;
    if (event->type() == QEvent::HoverLeave) {
        // A pressed button keeps its look when the mouse leaves; the release decides whether it
        // runs.
        if (!provider_.TitleBarButtons().Pressed())
            provider_.TitleBarButtons().SetHot(0);
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The event is rebuilt with its position mapped into the form's coordinates, keeping scene and
    // global positions, so every hit test below works in window coordinates.
    QMouseEvent moved(type, from->mapTo(form, mouse->position()), mouse->scenePosition(), mouse->globalPosition(),
                      mouse->button(), mouse->buttons(), mouse->modifiers());
    return HandleMouse(&moved);
}

bool TFormMover::HandleMouse(QEvent* event)
{
    // Cast before the type is known; the pointer is used only in the mouse cases.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: return Press(mouse);
    case QEvent::MouseButtonRelease: return Release(mouse);
    case QEvent::MouseButtonDblClick: return DoubleClick(mouse);
    case QEvent::MouseMove:
        // While dragging, moves are consumed and followed by global position; otherwise they only
        // update hot buttons and the cursor and go on to others.
        if (state_ != TState::Idle) {
            MoveOwnDrag(mouse->globalPosition().toPoint());
            return true;
        }
        HoverAt(mouse->position().toPoint());
        return false;
    default: return false;
    }
}

bool TFormMover::Press(QMouseEvent* mouse)
{
    QWidget* form = provider_.Form();
    if (state_ != TState::Idle) { // a move or size started from the system menu ends with a click
        EndOwnDrag();
        return true;
    }
    if (auto* child = qobject_cast<QMdiSubWindow*>(form); child && child->mdiArea())
        child->mdiArea()->setActiveSubWindow(child); // its frame is ours: the press no longer reaches it
    const int code = HitTest(mouse->position().toPoint());
    // A right press on the caption or icon is consumed so that the system menu opens on the
    // release.
    if (mouse->button() == Qt::RightButton)
        return code == HTCAPTION || code == HTSYSMENU;
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (code == HTSYSMENU) {
        provider_.TitleBarButtons().SetHot(0);
        provider_.ShowSystemMenu(SystemMenuPoint());
        return true;
    }
    // Title, MDI and extra buttons are pressed here and act only on release over the same button.
    if (IsStandardButton(code) || IsMdiButton(code) || code >= HTUSERBUTTON) {
        provider_.TitleBarButtons().Press(code, mouse);
        return true;
    }
    // A maximized window is neither moved nor sized from its frame.
    if ((code == HTCAPTION || IsSizingCode(code)) && !form->isMaximized()) {
        StartMoveOrSize(code, mouse->globalPosition().toPoint());
        return true;
    }
    return false;
}

bool TFormMover::Release(QMouseEvent* mouse)
{
    // A left release during an own drag ends it; a right release over the caption or icon opens
    // the system menu at the mouse.
    if (state_ != TState::Idle && mouse->button() == Qt::LeftButton) {
        EndOwnDrag();
        return true;
    }
    if (mouse->button() == Qt::RightButton) {
        const int code = HitTest(mouse->position().toPoint());
        if (code != HTCAPTION && code != HTSYSMENU)
            return false;
        provider_.ShowSystemMenu(mouse->globalPosition().toPoint());
        return true;
    }
    // A release with a button pressed is passed on; the buttons run the action only when the
    // release is over the pressed one.
    if (mouse->button() == Qt::LeftButton && provider_.TitleBarButtons().Pressed()) {
        provider_.TitleBarButtons().Release(mouse);
        return true;
    }
    return false;
}

bool TFormMover::DoubleClick(QMouseEvent* mouse)
{
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int code = HitTest(mouse->position().toPoint());
    // Double clicks off the caption and icon are left to others unless a drag is running.
    if (code != HTSYSMENU && code != HTCAPTION && state_ == TState::Idle)
        return false;
    // A running drag is undone; in border mode that is all the double click does.
    if (state_ != TState::Idle) {
        CancelOwnDrag();
        if (provider_.ResizeMode == rmBorder)
            return true;
    }
    // Double clicking the icon closes the form.
    if (code == HTSYSMENU) {
        provider_.Form()->close();
        return true;
    }
    const TsFormButtons b = provider_.Buttons();
    // Double clicking the caption toggles maximize through the maximize button's command, when
    // maximizing or restoring is enabled; the click is consumed either way.
    if (code == HTCAPTION && (b.MaxEnabled || b.RestoreEnabled))
        provider_.RunSystemCommand(HTMAXBUTTON);
    return true;
}

// ---------------------------------------------------------------- moving and sizing

void TFormMover::StartMoveOrSize(int hitCode, QPoint globalPosition)
{
    QWidget* form = provider_.Form();
    if (!form || form->isMaximized())
        return;
    // In standard mode the window system moves or sizes the window; its own drag is the fallback
    // when there is no native window or the system declines.
    if (provider_.ResizeMode == rmStandard) {
        QWindow* window = form->windowHandle();
        const bool taken = window
            && (hitCode == HTCAPTION ? window->startSystemMove() : window->startSystemResize(EdgesOf(hitCode)));
        if (taken)
            return;
    }
    BeginOwnDrag(hitCode, globalPosition);
}

void TFormMover::BeginOwnDrag(int hitCode, QPoint globalPosition)
{
    QWidget* form = provider_.Form();
    // Only HTCAPTION moves; any other code sizes by its edges.
    state_ = hitCode == HTCAPTION ? TState::Moving : TState::Sizing;
    hitCode_ = hitCode;
    startMouse_ = globalPosition;
    startRect_ = form->geometry();
    currentRect_ = startRect_;
    // The grab keeps mouse moves coming while the pointer leaves the form and fixes the cursor for
    // the whole drag.
    form->grabMouse(state_ == TState::Moving ? QCursor(Qt::ArrowCursor) : QCursor(CursorOf(hitCode)));
    // In border mode only a rubber band follows the mouse; the window is placed once, when the
    // drag ends.
    if (provider_.ResizeMode == rmBorder) {
        rubberBand_ = new QRubberBand(QRubberBand::Rectangle);
        rubberBand_->setGeometry(currentRect_);
        rubberBand_->show();
    }
}

void TFormMover::MoveOwnDrag(QPoint globalPosition)
{
    QWidget* form = provider_.Form();
    // Every move starts again from the start rectangle with the whole delta, so steps never
    // accumulate.
    const QPoint delta = globalPosition - startMouse_;
    QRect r = startRect_;
    if (state_ == TState::Moving) {
        r.moveTopLeft(r.topLeft() + delta);
        // Snapping applies only to top-level windows, not on Wayland, and only when the provider
        // asks for it.
        if (provider_.ScreenSnap && !OnWayland() && form->isWindow())
            if (const QScreen* screen = form->screen())
                r.moveTopLeft(SnappedPosition(r, screen->availableGeometry(), provider_.SnapBuffer));
    } else {
        const Qt::Edges edges = EdgesOf(hitCode_);
        // Each dragged edge moves by the delta but stops where the size would fall under the
        // minimum, at least 1 x 1. Example: left 100, right 499, minimum width 150, delta x +300:
        // min(400, 499 + 1 - 150) = 350, width 150.
        const QSize minimum = form->minimumSize().expandedTo(QSize(1, 1));
        if (edges & Qt::LeftEdge)
            r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - minimum.width()));
        if (edges & Qt::RightEdge)
            r.setRight(std::max(r.right() + delta.x(), r.left() + minimum.width() - 1));
        if (edges & Qt::TopEdge)
            r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - minimum.height()));
        if (edges & Qt::BottomEdge)
            r.setBottom(std::max(r.bottom() + delta.y(), r.top() + minimum.height() - 1));
    }
    currentRect_ = r;
    if (rubberBand_)
        rubberBand_->setGeometry(r);
    else
        PlaceWindow(r);
}

void TFormMover::EndOwnDrag()
{
    // Safe to call twice; a second call finds the mover idle.
    if (state_ == TState::Idle)
        return;
    state_ = TState::Idle;
    provider_.Form()->releaseMouse();
    // The rubber band's final rectangle is applied now; deleting it nulls the QPointer, so later
    // moves place the window directly.
    if (rubberBand_) {
        delete rubberBand_;
        PlaceWindow(currentRect_);
    }
}

void TFormMover::CancelOwnDrag()
{
    // EndOwnDrag places the window from currentRect_ only when a rubber band exists, so only in
    // border mode does this put it back where the drag began.
    currentRect_ = startRect_;
    EndOwnDrag();
}

void TFormMover::PlaceWindow(const QRect& rect)
{
    QWidget* form = provider_.Form();
    // A drag that kept the size only moves the window, so no resize is sent.
    if (rect.size() == form->size())
        form->move(rect.topLeft());
    else
        form->setGeometry(rect);
}
