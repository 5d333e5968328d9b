#include "graphics/PixelScale.h"

#include "graphics/WidestVectors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool Inside(const TRect& r, const TBitmap& bitmap)
{
    return r.Left >= 0 && r.Top >= 0 && r.Right <= bitmap.Width() && r.Bottom <= bitmap.Height() && r.Width() > 0 &&
           r.Height() > 0;
}

// The source pixel whose centre lies nearest the centre of target pixel i.
int NearestSource(int i, int sourceSize, int targetSize)
{
    return int((std::int64_t(2 * i + 1) * sourceSize) / (std::int64_t(2) * targetSize));
}

// For a smooth scale: the two source pixels around target pixel i's centre
// and the weight (0..256) of the second, clamped to the piece.
struct TSpan
{
    int First, Second, Weight;
};

std::vector<TSpan> Spans(int sourceSize, int targetSize)
{
    std::vector<TSpan> spans(static_cast<std::size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        // Centre in source pixels, fixed point with 8 fraction bits, minus half a pixel.
        const std::int64_t at = ((std::int64_t(2 * i + 1) * sourceSize * 256) / (std::int64_t(2) * targetSize)) - 128;
        const std::int64_t clamped = std::clamp<std::int64_t>(at, 0, std::int64_t(sourceSize - 1) * 256);
        const int first = int(clamped >> 8);
        spans[std::size_t(i)] = {first, std::min(first + 1, sourceSize - 1), int(clamped & 255)};
    }
    return spans;
}

void ScaleNearest(const TBitmap& source, const TRect& from, TBitmap& target, const TRect& to)
{
    const int bpp = source.BytesPerPixel();
    std::vector<int> columns(std::size_t(to.Width()));
    for (int x = 0; x < to.Width(); ++x)
        columns[std::size_t(x)] = (from.Left + NearestSource(x, from.Width(), to.Width())) * bpp;
    const std::size_t rowBytes = std::size_t(to.Width()) * std::size_t(bpp);
    int last = -1;
    for (int y = 0; y < to.Height(); ++y) {
        const int sourceRow = from.Top + NearestSource(y, from.Height(), to.Height());
        std::uint8_t* d = target.ScanLine(to.Top + y) + std::ptrdiff_t(to.Left) * bpp;
        // An enlarged row repeats the one above: copied whole.
        if (sourceRow == last) {
            std::memcpy(d, target.ScanLine(to.Top + y - 1) + std::ptrdiff_t(to.Left) * bpp, rowBytes);
            continue;
        }
        last = sourceRow;
        const std::uint8_t* s = source.ScanLine(sourceRow);
        if (bpp == 3)
            for (int column : columns) {
                std::memcpy(d, s + column, 3);
                d += 3;
            }
        else
            for (int column : columns) {
                std::memcpy(d, s + column, 4);
                d += 4;
            }
    }
}

// Channels of two rows blended across, blended down into bytes; the lower
// row weighs wy (0..256).
WIDEST_VECTORS void BlendDown(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t wy,
                              std::size_t count, std::uint8_t* d)
{
    const std::uint32_t wu = 256 - wy;
    for (std::size_t i = 0; i < count; ++i)
        d[i] = std::uint8_t((upper[i] * wu + lower[i] * wy + 32768) >> 16);
}

// A smooth scale in two passes: each source row is first blended across
// (weights in 1/256) once, then two such rows are blended down. The sums are
// those of the four pixels weighted in 1/65536, so the result is exact; the
// products stay within 32 bits (255 * 255 * 65536 < 2^32).
class TSmoothScale
{
public:
    TSmoothScale(const TBitmap& source, const TRect& from, const TRect& to)
        : source_(source), from_(from), bpp_(source.BytesPerPixel()), columns_(Spans(from.Width(), to.Width())),
          across_{std::vector<std::uint32_t>(columns_.size() * std::size_t(bpp_)),
                  std::vector<std::uint32_t>(columns_.size() * std::size_t(bpp_))}
    {
    }

    // Target row from source rows blended with the lower one's weight (0..256).
    void Row(const TSpan& row, std::uint8_t* d)
    {
        const std::uint32_t* upper = Across(row.First, row.Second);
        const std::uint32_t* lower = Across(row.Second, row.First);
        const std::uint32_t wy = std::uint32_t(row.Weight), wu = 256 - wy;
        const std::size_t n = columns_.size();
        if (bpp_ == 3) {
            BlendDown(upper, lower, wy, n * 3, d);
            return;
        }
        for (std::size_t i = 0; i < n; ++i, d += 4) {
            const std::uint32_t* u = upper + i * 4;
            const std::uint32_t* l = lower + i * 4;
            const std::uint32_t alpha = u[3] * wu + l[3] * wy;
            for (int c = 0; c < 3; ++c)
                d[c] = alpha ? std::uint8_t(std::min<std::uint32_t>((u[c] * wu + l[c] * wy + alpha / 2) / alpha, 255)) : 0;
            d[3] = std::uint8_t((alpha + 32768) >> 16);
        }
    }

private:
    // Source row y blended across, kept in the slot that does not hold `keep`.
    const std::uint32_t* Across(int y, int keep)
    {
        for (int slot = 0; slot < 2; ++slot)
            if (held_[slot] == y)
                return across_[slot].data();
        const int slot = held_[0] == keep ? 1 : 0;
        held_[slot] = y;
        Blend(source_.ScanLine(from_.Top + y) + std::ptrdiff_t(from_.Left) * bpp_, across_[slot].data());
        return across_[slot].data();
    }

    // 24-bit channels as they are; 32-bit colour weighted by alpha, alpha beside.
    // The format is tested once a row: the loop runs for every target column.
    void Blend(const std::uint8_t* s, std::uint32_t* h) const
    {
        if (bpp_ == 3) {
            for (const TSpan& column : columns_) {
                const std::uint8_t* a = s + column.First * 3;
                const std::uint8_t* b = s + column.Second * 3;
                const std::uint32_t wb = std::uint32_t(column.Weight), wa = 256 - wb;
                h[0] = a[0] * wa + b[0] * wb;
                h[1] = a[1] * wa + b[1] * wb;
                h[2] = a[2] * wa + b[2] * wb;
                h += 3;
            }
            return;
        }
        for (const TSpan& column : columns_) {
            const std::uint8_t* a = s + column.First * 4;
            const std::uint8_t* b = s + column.Second * 4;
            const std::uint32_t wb = std::uint32_t(column.Weight), wa = 256 - wb;
            const std::uint32_t aa = a[3] * wa, ab = b[3] * wb;
            for (int c = 0; c < 3; ++c)
                h[c] = a[c] * aa + b[c] * ab;
            h[3] = aa + ab;
            h += 4;
        }
    }

    const TBitmap& source_;
    const TRect from_;
    const int bpp_;
    const std::vector<TSpan> columns_;
    std::vector<std::uint32_t> across_[2];
    int held_[2] = {-1, -1};
};

void ScaleSmooth(const TBitmap& source, const TRect& from, TBitmap& target, const TRect& to)
{
    const int bpp = source.BytesPerPixel();
    const std::vector<TSpan> rows = Spans(from.Height(), to.Height());
    TSmoothScale scale(source, from, to);
    for (int y = 0; y < to.Height(); ++y)
        scale.Row(rows[std::size_t(y)], target.ScanLine(to.Top + y) + std::ptrdiff_t(to.Left) * bpp);
}

} // namespace

void ScalePiece(const TBitmap& source, const TRect& from, TBitmap& target, const TRect& to, TScaleFilter filter)
{
    if (source.PixelFormat() != target.PixelFormat() || !Inside(from, source) || !Inside(to, target))
        return;
    if (filter == TScaleFilter::Nearest || (from.Width() == to.Width() && from.Height() == to.Height()))
        ScaleNearest(source, from, target, to);
    else
        ScaleSmooth(source, from, target, to);
}
