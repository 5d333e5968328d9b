#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

class QEvent;
class QMouseEvent;
class QRubberBand;
class QWidget;
class TsSkinProvider;

// Snaps rect's top-left to the edges of workArea within buffer pixels:
// right, bottom, left, top in that order. A position of (0, 0) is kept.
QPoint SnappedPosition(const QRect& rect, const QRect& workArea, int buffer);

// The mouse on a skinned form's frame and title: what a point is (asking the
// title buttons for theirs), the cursor, presses and releases passed to the
// buttons, the system menu, and moving and sizing the window: through the
// window system where it takes them, else its own drag (with a rubber band
// in border mode, snapping to the screen's edges when asked).
class TFormMover
{
public:
    // What the mover is doing with the mouse.
    enum class TState { Idle, Moving, Sizing };

    explicit TFormMover(TsSkinProvider& provider);
    ~TFormMover();
    TFormMover(const TFormMover&) = delete;
    TFormMover& operator=(const TFormMover&) = delete;

    TState State() const { return state_; }
    // What the point (window coordinates) is; hot title buttons follow it.
    int HitTest(QPoint windowPoint);
    bool HandleMouse(QEvent* event);
    // Mouse events of a widget standing in for a part of the window.
    bool HandleMouseOf(QWidget* from, QEvent* event);
    void HoverAt(QPoint windowPoint);
    // Starts moving or sizing by the hit code (window system first).
    void StartMoveOrSize(int hitCode, QPoint globalPosition);
    // Where the system menu opens from the keyboard.
    QPoint SystemMenuPoint() const;

private:
    int SystemHitTest(QPoint windowPoint) const;
    int CaptionRowHitTest(QPoint windowPoint) const;
    int BelowCaptionHitTest(QPoint windowPoint) const;
    void UpdateCursor(int code);
    bool Press(QMouseEvent* mouse);
    bool Release(QMouseEvent* mouse);
    bool DoubleClick(QMouseEvent* mouse);
    void BeginOwnDrag(int hitCode, QPoint globalPosition);
    void MoveOwnDrag(QPoint globalPosition);
    void EndOwnDrag();
    void CancelOwnDrag();
    void PlaceWindow(const QRect& rect);

    TsSkinProvider& provider_;
    TState state_ = TState::Idle;
    int hitCode_ = 0; // the edge or corner being dragged, or the caption
    QPoint startMouse_;
    QRect startRect_;
    QRect currentRect_;
    QPointer<QRubberBand> rubberBand_;
};
