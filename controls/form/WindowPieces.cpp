/*
 * Splits a window picture into a top band, pieces around a middle rectangle and one small tile
 * that stands for the whole middle. Paint fills the caller's top bitmap and the stored 24-bit
 * pieces and tile. CopyArea rebuilds any part of the window from top, pieces and tile. Join
 * rebuilds the whole window back into top. The caller owns top and passes it to each of these
 * calls.
 */
#include "controls/form/WindowPieces.h"

#include "controls/core/PaintCache.h"
#include "graphics/PixelRows.h"
#include "render/sControlPaint.h"

#include <algorithm>
#include <cstring>

namespace {

TRect Intersection(TRect a, TRect b)
{
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    // No overlap gives an empty rect, so callers test Width() == 0.
    return r.Width() > 0 && r.Height() > 0 ? r : TRect{};
}

int Modulo(int value, int step)
{
    const int rest = value % step;
    // Keeps the result in [0, step): Modulo(-3, 5) is 2, where % alone gives -3.
    return rest < 0 ? rest + step : rest;
}

// width 24-bit pixels into a row of target's format (opaque when 32-bit).
void CopyRow(const std::uint8_t* source, std::uint8_t* target, int width, TPixelFormat format)
{
    if (format == TPixelFormat::pf32bit)
        CopyRow24To32(source, target, width);
    else
        std::memcpy(target, source, std::size_t(width) * 3);
}

// The 24-bit source's rectangle from into target with its top left at to;
// both lie inside their bitmaps.
void CopyRect(TBitmap& target, TPoint to, const TBitmap& source, TRect from)
{
    const int bytes = target.BytesPerPixel();
    for (int y = 0; y < from.Height(); ++y)
        CopyRow(source.ScanLine(from.Top + y) + std::ptrdiff_t(from.Left) * 3,
                target.ScanLine(to.Y + y) + std::ptrdiff_t(to.X) * bytes, from.Width(), target.PixelFormat());
}

// Fills rect of target with the repeat laid from origin, row by row.
void FillRepeated(TBitmap& target, TRect rect, const TBitmap& repeat, TPoint origin)
{
    const int width = repeat.Width(), height = repeat.Height(), bytes = target.BytesPerPixel();
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        // The tile is anchored at origin: with tile height 4 and origin.Y 10, row 13 takes tile
        // row 3 and row 14 wraps to tile row 0.
        const std::uint8_t* row = repeat.ScanLine(Modulo(y - origin.Y, height));
        std::uint8_t* out = target.ScanLine(y) + std::ptrdiff_t(rect.Left) * bytes;
        for (int x = rect.Left; x < rect.Right;) {
            const int from = Modulo(x - origin.X, width);
            // Each run stops at the tile's right edge: with width 8 and x 13 pixels past origin,
            // the run starts at column 5 and copies at most 3 pixels before wrapping to column 0.
            const int run = std::min(width - from, rect.Right - x);
            CopyRow(row + std::ptrdiff_t(from) * 3, out, run, target.PixelFormat());
            out += std::ptrdiff_t(run) * bytes;
            x += run;
        }
    }
}

} // namespace

bool TWindowPieces::Paint(TBitmap& top, QSize size, TRect middle, TPoint repeat, const TAreaPainter& paint)
{
    Clear();
    const TRect all{0, 0, size.width(), size.height()};
    // Fails, with everything already cleared, unless middle lies wholly inside the window and a
    // positive tile fits inside middle.
    if (Intersection(middle, all) != middle || repeat.X <= 0 || repeat.Y <= 0 || middle.Width() < repeat.X
        || middle.Height() < repeat.Y)
        return false;
    const auto painted = [&paint](TBitmap& target, TRect area) {
        target.SetSizeForOverwrite(area.Width(), area.Height(), TPixelFormat::pf24bit);
        paint(target, area);
    };
    // Areas starting above the middle are not kept as pieces; the full-width band above it is
    // painted into top instead.
    for (const TRect& area : AreasAround(all, middle))
        if (area.Top >= middle.Top)
            painted(pieces_.emplace_back(TPiece{area, TBitmap()}).Pixels, area);
    // Only the middle's top-left tile is painted; CopyArea repeats it over the rest of the middle.
    painted(repeat_, TRect{middle.Left, middle.Top, middle.Left + repeat.X, middle.Top + repeat.Y});
    if (middle.Top > 0)
        painted(top, TRect{0, 0, all.Right, middle.Top});
    else
        top = TBitmap();
    middle_ = middle;
    size_ = size;
    return true;
}

void TWindowPieces::Clear()
{
    pieces_.clear();
    repeat_ = TBitmap();
    middle_ = TRect{};
    size_ = QSize();
}

void TWindowPieces::CopyArea(const TBitmap& top, TRect area, TBitmap& target, TPoint at) const
{
    // shown is the part of area inside the window that also lands inside target once moved to at.
    const TRect shown = Intersection(Intersection(area, TRect{0, 0, size_.width(), size_.height()}),
                                     TRect{area.Left - at.X, area.Top - at.Y, area.Left - at.X + target.Width(),
                                           area.Top - at.Y + target.Height()});
    if (shown.Width() == 0)
        return;
    // Adds to window coordinates to get target coordinates.
    const TPoint shift{at.X - area.Left, at.Y - area.Top};
    const auto copy = [&](const TBitmap& pixels, TRect place) {
        const TRect part = Intersection(shown, place);
        if (part.Width() == 0)
            return;
        CopyRect(target, TPoint{part.Left + shift.X, part.Top + shift.Y}, pixels,
                 TRect{part.Left - place.Left, part.Top - place.Top, part.Right - place.Left, part.Bottom - place.Top});
    };
    // Top first, then pieces, then the tile fill; each writes only where its own rectangle meets
    // shown.
    copy(top, TRect{0, 0, top.Width(), top.Height()});
    for (const TPiece& piece : pieces_)
        copy(piece.Pixels, piece.Area);
    const TRect middle = Intersection(shown, middle_);
    if (middle.Width() > 0)
        FillRepeated(target, TRect{middle.Left + shift.X, middle.Top + shift.Y, middle.Right + shift.X,
                                   middle.Bottom + shift.Y},
                     repeat_, TPoint{middle_.Left + shift.X, middle_.Top + shift.Y});
}

std::size_t TWindowPieces::Bytes() const
{
    // Top is held by the caller, so only the stored pixels are counted.
    std::size_t bytes = PictureBytes(repeat_);
    for (const TPiece& piece : pieces_)
        bytes += PictureBytes(piece.Pixels);
    return bytes;
}

void TWindowPieces::Join(TBitmap& top)
{
    if (!Cut())
        return;
    // Rebuilds the full window into a new bitmap, hands it back as top and then drops the pieces.
    TBitmap whole(size_.width(), size_.height());
    CopyArea(top, TRect{0, 0, size_.width(), size_.height()}, whole, TPoint{0, 0});
    top = std::move(whole);
    Clear();
}
