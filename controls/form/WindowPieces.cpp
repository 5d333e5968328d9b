#include "controls/form/WindowPieces.h"

#include "controls/core/PaintCache.h"
#include "render/sBitmapCopy.h"
#include "render/sControlPaint.h"

#include <algorithm>
#include <cstring>

namespace {

TRect Intersection(TRect a, TRect b)
{
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    return r.Width() > 0 && r.Height() > 0 ? r : TRect{};
}

int Modulo(int value, int step)
{
    const int rest = value % step;
    return rest < 0 ? rest + step : rest;
}

// Fills rect of target with the repeat laid from origin, row by row.
void FillRepeated(TBitmap& target, TRect rect, const TBitmap& repeat, TPoint origin)
{
    const int width = repeat.Width(), height = repeat.Height();
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        const std::uint8_t* row = repeat.ScanLine(Modulo(y - origin.Y, height));
        std::uint8_t* out = target.ScanLine(y) + std::ptrdiff_t(rect.Left) * 3;
        for (int x = rect.Left; x < rect.Right;) {
            const int from = Modulo(x - origin.X, width);
            const int run = std::min(width - from, rect.Right - x);
            std::memcpy(out, row + std::ptrdiff_t(from) * 3, std::size_t(run) * 3);
            out += std::ptrdiff_t(run) * 3;
            x += run;
        }
    }
}

} // namespace

bool TWindowPieces::Paint(TBitmap& top, QSize size, TRect middle, TPoint repeat, const TAreaPainter& paint)
{
    Clear();
    const TRect all{0, 0, size.width(), size.height()};
    if (Intersection(middle, all) != middle || repeat.X <= 0 || repeat.Y <= 0 || middle.Width() < repeat.X
        || middle.Height() < repeat.Y)
        return false;
    const auto painted = [&paint](TBitmap& target, TRect area) {
        target.SetSizeForOverwrite(area.Width(), area.Height(), TPixelFormat::pf24bit);
        paint(target, area);
    };
    for (const TRect& area : AreasAround(all, middle))
        if (area.Top >= middle.Top)
            painted(pieces_.emplace_back(TPiece{area, TBitmap()}).Pixels, area);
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
    const TRect shown = Intersection(Intersection(area, TRect{0, 0, size_.width(), size_.height()}),
                                     TRect{area.Left - at.X, area.Top - at.Y, area.Left - at.X + target.Width(),
                                           area.Top - at.Y + target.Height()});
    if (shown.Width() == 0)
        return;
    const TPoint shift{at.X - area.Left, at.Y - area.Top};
    const auto copy = [&](const TBitmap& pixels, TRect place) {
        const TRect part = Intersection(shown, place);
        if (part.Width() == 0)
            return;
        CopyBitmapRect(target, TRect{part.Left + shift.X, part.Top + shift.Y, part.Right + shift.X, part.Bottom + shift.Y},
                       pixels,
                       TRect{part.Left - place.Left, part.Top - place.Top, part.Right - place.Left,
                             part.Bottom - place.Top});
    };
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
    std::size_t bytes = PictureBytes(repeat_);
    for (const TPiece& piece : pieces_)
        bytes += PictureBytes(piece.Pixels);
    return bytes;
}

void TWindowPieces::Join(TBitmap& top)
{
    if (!Cut())
        return;
    TBitmap whole(size_.width(), size_.height());
    CopyArea(top, TRect{0, 0, size_.width(), size_.height()}, whole, TPoint{0, 0});
    top = std::move(whole);
    Clear();
}
