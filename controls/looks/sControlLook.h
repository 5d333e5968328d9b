#pragma once

#include "controls/core/sCommonData.h"
#include "render/sSkinText.h"

#include <QRegion>
#include <QSize>
#include <QString>

#include <cstdint>
#include <string>

class QWidget;
struct TControlCanvas;
class TsSkinManager;
class SkinCommandEvent;

// Painting helpers every control look shares, the skinned twins' and the
// adapters' alike.

// How the disabled look is made from the normal one, as a set of bits.
enum TsDisabledKindFlag : std::uint8_t { dkBlended = 1, dkGrayed = 2 };
using TsDisabledKind = std::uint8_t;

// A dotted focus rectangle drawn dot by dot: black dots every third pixel
// along r's edges, each with a white dot one pixel up and left of it.
void PaintFocusDots(TBitmap& bitmap, const TRect& r);

// The disabled look: grey with dkGrayed, then with dkBlended 0.6 of the
// parent's background over 0.4 of the cache, or half-way towards the
// parent's colour when it offers no bitmap.
void PaintDisabledLook(TBitmap& cache, TsDisabledKind kind, const QWidget* control);
// The same over a picture painted on canvas (at any ratio), over the
// background beneath the canvas.
void PaintDisabledLook(const TControlCanvas& canvas, TsDisabledKind kind, const QWidget* control);

// Where rect of the control lies in the parent's background bitmap.
TRect ParentArea(const BackgroundRef& parent, const QWidget* control, const TRect& rect);

// Fills the cache with what the parent shows beneath the control: its
// background bitmap at the control's place, else its colour.
void PaintParentBackground(TBitmap& cache, const QWidget* control);

// Answers a background or colour question for a plain widget that only
// frames skinned parts (it has no look of its own): the question goes on to
// from, and a bitmap answer is moved by the widget's place in it. False for
// other sub-commands.
bool PassBackgroundThrough(SkinCommandEvent& command, QWidget* widget, QWidget* from);

// How a glyph is turned: not, upside down, or left to right.
enum TFlip { flNone, flRows, flColumns };
void FlipBitmap(TBitmap& bitmap, TFlip flip);

// One state frame of a glyph into rect: centred when it fits, else
// stretched to it; turned as flip says (over what lies beneath it, which
// stays as it was).
void PaintFittedGlyph(TBitmap& cache, const TRect& rect, const TsMaskData& glyph, int state, bool enabled, TFlip flip);

// Draws an image of ours onto the widget at (x, y).
void ShowBitmap(QWidget* widget, const TBitmap& image, int x = 0, int y = 0);

// A control's text as the 8-bit bytes the text painter writes.
std::string CaptionBytes(const QString& text);

// A text canvas over the cache with the control's font.
TsTextCanvas CanvasOf(TBitmap& cache, const QWidget* control);

// The text's size in the control's font: on one line, or wrapped at words
// within widthLimit.
QSize MeasureCaption(const QWidget* control, const QString& text, bool wordWrap, int widthLimit);

// r grown by d on every side.
inline TRect InflatedRect(const TRect& r, int d)
{
    return TRect{r.Left - d, r.Top - d, r.Right + d, r.Bottom + d};
}

// Where a control lies in its parent's background (0, 0 for a window).
TPoint PositionInParent(const QWidget* control);

// The window region a control keeps when its border picture has transparent
// corners: applied at paint time; when the control shrank, the parent is asked
// to repaint the strips where its old right and bottom edges were.
class TsWindowRegion
{
public:
    void Prepare(const QRegion& region) { pending_ = region; hasPending_ = true; }
    void Apply(QWidget* control);
    void Drop(QWidget* control);
    bool HasPending() const { return hasPending_; }

private:
    QRegion pending_;
    bool hasPending_ = false;
    QRect lastBounds_;
};

// A glyph of the skin centred in area (nothing for an invalid index).
void PaintCentredGlyph(TBitmap& image, const TRect& area, int glyphIndex, int state, int enabled,
                       const TsSkinManager& skin);

// The whole of a widget, in its own pixels.
TRect WholeOf(const QWidget& widget);
