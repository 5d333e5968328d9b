#include "graphics/PixelScale.h"

#include <algorithm>
#include <cstdint>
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
    for (int y = 0; y < to.Height(); ++y) {
        const std::uint8_t* s = source.ScanLine(from.Top + NearestSource(y, from.Height(), to.Height()));
        std::uint8_t* d = target.ScanLine(to.Top + y) + std::ptrdiff_t(to.Left) * bpp;
        for (int column : columns)
            for (int c = 0; c < bpp; ++c)
                *d++ = s[column + c];
    }
}

// One pixel from four, weights in 1/65536: 24-bit channels directly, 32-bit
// colour channels weighted by their alpha.
void Interpolate(const std::uint8_t* const p[4], const int w[4], int bpp, std::uint8_t* d)
{
    if (bpp == 3) {
        for (int c = 0; c < 3; ++c)
            d[c] = std::uint8_t((p[0][c] * w[0] + p[1][c] * w[1] + p[2][c] * w[2] + p[3][c] * w[3] + 32768) >> 16);
        return;
    }
    std::int64_t alpha = 0;
    for (int k = 0; k < 4; ++k)
        alpha += std::int64_t(p[k][3]) * w[k];
    for (int c = 0; c < 3; ++c) {
        std::int64_t sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += std::int64_t(p[k][c]) * p[k][3] * w[k];
        d[c] = alpha ? std::uint8_t(std::min<std::int64_t>((sum + alpha / 2) / alpha, 255)) : 0;
    }
    d[3] = std::uint8_t((alpha + 32768) >> 16);
}

void ScaleSmooth(const TBitmap& source, const TRect& from, TBitmap& target, const TRect& to)
{
    const int bpp = source.BytesPerPixel();
    const std::vector<TSpan> columns = Spans(from.Width(), to.Width());
    const std::vector<TSpan> rows = Spans(from.Height(), to.Height());
    for (int y = 0; y < to.Height(); ++y) {
        const TSpan& row = rows[std::size_t(y)];
        const std::uint8_t* upper = source.ScanLine(from.Top + row.First) + std::ptrdiff_t(from.Left) * bpp;
        const std::uint8_t* lower = source.ScanLine(from.Top + row.Second) + std::ptrdiff_t(from.Left) * bpp;
        std::uint8_t* d = target.ScanLine(to.Top + y) + std::ptrdiff_t(to.Left) * bpp;
        for (const TSpan& column : columns) {
            const std::uint8_t* const p[4] = {upper + column.First * bpp, upper + column.Second * bpp,
                                              lower + column.First * bpp, lower + column.Second * bpp};
            const int wx = column.Weight, wy = row.Weight;
            const int w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
            Interpolate(p, w, bpp, d);
            d += bpp;
        }
    }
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
