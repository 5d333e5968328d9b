#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <cstdint>

class QPainter;
class QStyle;
class TovScrollWnd;
class TsSkinManager;

// Scroll codes: the parts of a bar, and what a scroll reports.
enum TovScrollCode : int {
    sbNone = -1,
    sbLineUp = 0,
    sbLineDown = 1,
    sbPageUp = 2,
    sbPageDown = 3,
    sbThumbPosition = 4,
    sbThumbTrack = 5,
    sbEndScroll = 8,
};

inline constexpr int MinThumbLength = 10;
int DefaultArrowLength();
int BarThickness(int kind);

// A bar's scroll information as the system keeps it: Max is the last unit
// of the whole range (the last position plus the page less one).
struct TovScrollInfo
{
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::int64_t Page = 0;
    std::int64_t Pos = 0;
};
TovScrollInfo ScrollInfoOf(const QScrollBar& bar);

// a * b / c rounded half away from zero, -1 for c = 0 (as the system's
// helper that the bar's formulas were written for).
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c);

struct TovThumb
{
    int Length = 0;
    int Start = 0;
};
// Thumb length and start along a bar of the given start and length.
TovThumb ThumbMetrics(const TovScrollInfo& info, int barStart, int barLength, int minThumb);
// The part at (along, across) of a bar barLength long and thickness thick.
int HitTestBar(const TovScrollInfo& info, int barLength, int thickness, int along, int across, int minThumb);
// The position a thumb dragged to thumbStart reports.
std::int64_t DragPosition(const TovScrollInfo& info, int barLength, int thumbLength, int thumbStart);

// The interaction state of all bars: only one can be pressed or hovered.
struct TovScrollInteraction
{
    QPointer<QWidget> TrackedWindow;
    int PressedKind = -1;
    int PressedPart = sbNone;
    int PressedLook = sbNone;
    int HotKind = -1;
    int HotPart = sbNone;
    int PreviousHotPart = sbNone;
    int DragThumbLength = 0;
    int DragThumbStart = 0;
    int DragGrabOffset = 0;
    int DragShownStart = 0; // where the dragged thumb is shown now
    std::int64_t LastTrackPos = 0;
    bool ThumbDragging = false;
};
TovScrollInteraction& ScrollInteraction();

// The skin has pictures for bars of this kind (0 horizontal, 1 vertical).
bool SkinDrawsBars(const TsSkinManager* skin, int kind);
// Arrow length as painted: the skin may ask for longer buttons.
int SkinArrowLength(const TsSkinManager* skin, int kind);

// How a skinned bar's parts show now.
struct TovBarLook
{
    int HotPart = sbNone;     // under the mouse
    int PressedLook = sbNone; // shown pushed
    bool Dragging = false;    // the thumb is held
    int DraggedStart = -1;    // where a held thumb shows; -1: where the bar's position puts it
    bool Enabled = true;
};
// The bar composed from the skin's scroll sections in a bitmap of its size
// at ratio device pixels per logical pixel, over what lies beneath window
// (the bar's scroll area, or the bar itself).
TBitmap ComposeSkinnedBar(const QScrollBar& bar, QWidget* window, TsSkinManager* skin, const TovBarLook& look,
                          int minThumb, double ratio = 1.0);
// Draws a bar composed above: one to one at the painter's device pixels
// when it was composed at them.
void DrawComposedBar(QPainter& painter, const TBitmap& image, QSize size);

// The style a stand-alone bar wears while its adapter skins it: the bar
// composed as above, its arrows, pages and thumb placed where they are
// drawn for Qt's own handling. One instance serves every bar.
QStyle* SkinnedBarStyle();

// A skinned scroll bar set on a scroll area in place of the standard one.
// The bar's range, page and value stay the area's single source of truth;
// the bar draws itself from the skin's scroll sections and turns presses,
// held buttons and thumb drags into the usual slider actions. Without its
// adapter, an active skin or the bar's sections it is a standard bar.
class TovScrollBar : public QScrollBar
{
public:
    TovScrollBar(Qt::Orientation orientation, TovScrollWnd* owner);

    int Kind() const { return orientation() == Qt::Horizontal ? 0 : 1; }
    bool IsSkinned() const;
    // Arrow length as painted: the skin may ask for longer buttons.
    int ArrowLength(bool useSkin) const;
    // The bar as it is shown now, composed in a bitmap of its size at ratio.
    TBitmap ComposeBar(double ratio = 1.0) const;
    // One tick of the auto-repeat timer (300 ms, then every 55 ms).
    void RepeatTick();
    QTimer& RepeatTimer() { return repeatTimer_; }
    // Sends one scroll to the window (sub-commands 51 and 52 around it).
    void SendScroll(int code, std::int64_t position);

    int MinThumb = MinThumbLength;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Along(QPoint point) const { return Kind() == 0 ? point.x() : point.y(); }
    int Across(QPoint point) const { return Kind() == 0 ? point.y() : point.x(); }
    int Length() const { return Kind() == 0 ? width() : height(); }
    int HitAt(QPoint point) const;
    bool IsTracked() const;
    void TrackPress(int part);
    void DragTo(QPoint point);
    void HoverAt(QPoint point);
    void EndPress();

    QPointer<TovScrollWnd> owner_;
    QTimer repeatTimer_;
    QPoint cursor_;
};
