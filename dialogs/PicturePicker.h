#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TColor.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class TPickView;
class TsSkinProvider;

// The eyedropper's window: a picture shown enlarged, one of whose pixels
// gives a colour. A click picks the pixel under the pointer; the arrow keys
// move a marked pixel and Enter or Space picks it; plus and minus change the
// zoom; Escape closes it without a colour. A pixel's alpha is not taken,
// only its red, green and blue; a checkerboard shows through clear pixels.
class TsPicturePicker : public QDialog
{
    Q_OBJECT

public:
    explicit TsPicturePicker(const TBitmap& picture, QWidget* parent = nullptr);

    int Zoom() const;
    void SetZoom(int zoom);
    QPoint Marked() const { return marked_; }
    // The colour of the pixel picked, once the window was accepted.
    TColor Color() const { return color_; }
    // The enlarged picture, (0, 0) at its top left.
    QWidget* View() const;

    TsSkinProvider* Provider;
    QLabel* InfoLabel;

private:
    void Mark(QPoint pixel);
    void Pick(QPoint pixel);
    void ShowPixel(QPoint pixel);
    QSize Size() const;
    TColor ColorAt(QPoint pixel) const;

    TBitmap picture_;
    TBitmap shown_; // the picture over a checkerboard
    TPickView* view_;
    QScrollArea* scroll_;
    QPoint marked_;
    TColor color_ = clBlack;
};
