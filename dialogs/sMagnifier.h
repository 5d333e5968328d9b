#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TColor.h"

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

class TsLabel;
class TsSkinProvider;

// The zoom steps of the magnifier, smallest first; from GridZoom on the
// pixels are drawn with a grid between them.
inline constexpr int MagnifierZooms[] = {2, 3, 4, 6, 8, 12, 16};
inline constexpr int GridZoom = 8;
inline constexpr std::uint32_t GridPixel = 0xFF808080u;

// The zoom steps away from zoom (negative: smaller), kept within the steps.
int StepZoom(int zoom, int steps);
// The screen area that fills a view of viewSize at zoom, the point in its
// centre cell.
QRect MagnifiedArea(QPoint centre, QSize viewSize, int zoom);
// The 24-bit source enlarged into the 32-bit view: every source pixel a
// zoom x zoom cell from the top left; from GridZoom on, the first row and
// column of every cell is GridPixel. What lies beyond the source is black.
void PaintMagnified(const TBitmap& source, int zoom, TBitmap& view);

// A designer's pixel loupe: a tool window showing the screen around the
// pointer enlarged, following the pointer, and the colour under it as a
// colour value "$00BBGGRR" and as "#RRGGBB". Plus and minus (or the wheel)
// step the zoom, Escape closes it. A refresh command (sub-command 3) makes it
// look again at once, so that it shows every frame of a window animation.
class TsMagnifier : public QWidget
{
    Q_OBJECT

public:
    explicit TsMagnifier(QWidget* parent = nullptr);

    int Zoom() const { return zoom_; }
    void SetZoom(int value);
    // Looks at the screen around the pointer again.
    void Refresh();
    // Shows source with cursor (a point of source) under the pointer.
    void ShowSource(TBitmap source, QPoint cursor);
    TColor ColorUnderCursor() const;
    // The enlarged image as shown (32-bit, the size of the view).
    const TBitmap& View() const { return view_; }
    QSize ViewSize() const;

    TsSkinProvider* Provider;
    TsLabel* ColorLabel;
    // Follows the pointer while the window shows; its tick is Refresh.
    QTimer FollowTimer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Magnify();

    int zoom_ = 4;
    TBitmap source_;
    QPoint cursor_;
    TBitmap view_;
    QWidget* viewWidget_;
};

// Shows the program's one magnifier at its default position (the top right
// of the screen under the pointer), making it first if needed.
TsMagnifier& ShowMagnifier();
