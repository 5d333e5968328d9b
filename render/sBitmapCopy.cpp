#include "render/sBitmapCopy.h"

#include "graphics/sGraphUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int WeightOne = 1 << 14;

// The source pixels that make one destination pixel along one axis.
struct TAxisTap
{
    int First = 0;
    std::vector<int> Weights; // sum to WeightOne
};

// Weights of the source pixels [0, sourceSize) for destination pixel i of
// destSize along one axis.
TAxisTap MakeTap(int i, int destSize, int sourceSize)
{
    TAxisTap tap;
    if (destSize < sourceSize) {
        // Box: the span [i, i + 1) * scale of the source, with partial edge pixels.
        const double scale = double(sourceSize) / destSize;
        const double from = i * scale, to = (i + 1) * scale;
        tap.First = int(from);
        const int last = std::min(sourceSize - 1, int(to - 1e-9));
        int given = 0;
        for (int s = tap.First; s <= last; ++s) {
            const double cover = std::min(to, s + 1.0) - std::max(from, double(s));
            const int w = s == last ? WeightOne - given : int(cover / scale * WeightOne + 0.5);
            tap.Weights.push_back(w);
            given += w;
        }
        return tap;
    }
    // Linear between the two source centres around the destination centre.
    const double centre = (i + 0.5) * sourceSize / destSize - 0.5;
    const int left = std::clamp(int(centre < 0 ? -1 : centre), 0, sourceSize - 1);
    const int right = std::min(left + 1, sourceSize - 1);
    const double t = std::clamp(centre - left, 0.0, 1.0);
    tap.First = left;
    const int wRight = right == left ? 0 : int(t * WeightOne + 0.5);
    tap.Weights = {WeightOne - wRight};
    if (right != left)
        tap.Weights.push_back(wRight);
    return tap;
}

// The taps of destination pixels [first, last) only: a destination far
// larger than the target costs no more than the part that is drawn.
std::vector<TAxisTap> MakeTaps(int first, int last, int destSize, int sourceSize)
{
    std::vector<TAxisTap> taps;
    taps.reserve(std::size_t(last - first));
    for (int i = first; i < last; ++i)
        taps.push_back(MakeTap(i, destSize, sourceSize));
    return taps;
}

} // namespace

void StretchCopy(TBitmap& destination, const TRect& destRect, const TBitmap& source, const TRect& sourceRect)
{
    const int dw = destRect.Width(), dh = destRect.Height();
    const int sw = sourceRect.Width(), sh = sourceRect.Height();
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || sourceRect.Left < 0 || sourceRect.Top < 0
        || sourceRect.Right > source.Width() || sourceRect.Bottom > source.Height())
        return;
    const int dbpp = destination.BytesPerPixel(), sbpp = source.BytesPerPixel();
    const int x0 = std::max(0, destRect.Left), x1 = std::min(destination.Width(), destRect.Right);
    const int y0 = std::max(0, destRect.Top), y1 = std::min(destination.Height(), destRect.Bottom);
    if (x0 >= x1 || y0 >= y1)
        return;
    // Offsets inside destRect, computed wide: its left edge may lie far outside the target.
    const auto inRect = [](int at, int edge) { return int((long long)at - edge); };
    const std::vector<TAxisTap> columns = MakeTaps(inRect(x0, destRect.Left), inRect(x1, destRect.Left), dw, sw);
    const std::vector<TAxisTap> rows = MakeTaps(inRect(y0, destRect.Top), inRect(y1, destRect.Top), dh, sh);
    // One horizontally resampled row, in 14-bit fixed point, per source row
    // the drawn rows read.
    const int firstRow = rows.front().First;
    const int lastRow = rows.back().First + int(rows.back().Weights.size());
    const std::size_t width = std::size_t(x1 - x0);
    std::vector<std::uint32_t> wide(std::size_t(lastRow - firstRow) * width * 3);
    for (int sy = firstRow; sy < lastRow; ++sy) {
        const std::uint8_t* s = source.ScanLine(sourceRect.Top + sy) + sourceRect.Left * sbpp;
        std::uint32_t* out = wide.data() + std::size_t(sy - firstRow) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const TAxisTap& tap = columns[x];
            std::uint32_t acc[3] = {0, 0, 0};
            for (std::size_t k = 0; k < tap.Weights.size(); ++k) {
                const std::uint8_t* p = s + (tap.First + int(k)) * sbpp;
                for (int c = 0; c < 3; ++c)
                    acc[c] += p[c] * std::uint32_t(tap.Weights[k]);
            }
            std::copy(acc, acc + 3, out + x * 3);
        }
    }
    for (int y = y0; y < y1; ++y) {
        const TAxisTap& tap = rows[std::size_t(y - y0)];
        std::uint8_t* d = destination.ScanLine(y) + x0 * dbpp;
        for (std::size_t x = 0; x < width; ++x, d += dbpp) {
            std::uint64_t acc[3] = {0, 0, 0};
            for (std::size_t k = 0; k < tap.Weights.size(); ++k) {
                const std::uint32_t* p = wide.data() + (std::size_t(tap.First + int(k) - firstRow) * width + x) * 3;
                for (int c = 0; c < 3; ++c)
                    acc[c] += std::uint64_t(p[c]) * std::uint64_t(tap.Weights[k]);
            }
            for (int c = 0; c < 3; ++c)
                d[c] = std::uint8_t(std::min<std::uint64_t>(255, (acc[c] + (std::uint64_t(1) << 27)) >> 28));
        }
    }
}

void CopyBitmapRect(TBitmap& destination, const TRect& destRect, const TBitmap& source, const TRect& srcRect)
{
    TPoint at{destRect.Left, destRect.Top};
    TRect from = SizedRect(srcRect.Left, srcRect.Top, std::min(destRect.Width(), srcRect.Width()),
                           std::min(destRect.Height(), srcRect.Height()));
    if (!ClipCopy(at, from, source, destination))
        return;
    const int dbpp = destination.BytesPerPixel(), sbpp = source.BytesPerPixel();
    // Sizes in locals: stores through byte pointers would make them be read
    // again each pixel. Clipped to the source, they need no overflow checks.
    const int width = from.Right - from.Left, height = from.Bottom - from.Top;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* d = destination.ScanLine(at.Y + y) + at.X * dbpp;
        const std::uint8_t* s = source.ScanLine(from.Top + y) + from.Left * sbpp;
        if (dbpp == sbpp) {
            std::memmove(d, s, std::size_t(width) * dbpp);
            continue;
        }
        for (int x = 0; x < width; ++x, d += dbpp, s += sbpp)
            std::memcpy(d, s, 3);
    }
}

void FlipRows(TBitmap& bitmap)
{
    const std::size_t rowBytes = std::size_t(bitmap.Width()) * std::size_t(bitmap.BytesPerPixel());
    for (int top = 0, bottom = bitmap.Height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.ScanLine(top), bitmap.ScanLine(top) + rowBytes, bitmap.ScanLine(bottom));
}

void FlipColumns(TBitmap& bitmap)
{
    const int bpp = bitmap.BytesPerPixel();
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int left = 0, right = bitmap.Width() - 1; left < right; ++left, --right)
            std::swap_ranges(row + std::ptrdiff_t(left) * bpp, row + std::ptrdiff_t(left + 1) * bpp,
                             row + std::ptrdiff_t(right) * bpp);
    }
}

TBitmap RotatedQuarter(const TBitmap& source, bool clockwise)
{
    const int w = source.Width(), h = source.Height(), bpp = source.BytesPerPixel();
    TBitmap result(h, w, source.PixelFormat());
    for (int y = 0; y < w; ++y) {
        std::uint8_t* row = result.ScanLine(y);
        for (int x = 0; x < h; ++x) {
            // Clockwise, the source's bottom row becomes the left column.
            const int sx = clockwise ? y : w - 1 - y, sy = clockwise ? h - 1 - x : x;
            std::memcpy(row + std::ptrdiff_t(x) * bpp, source.ScanLine(sy) + std::ptrdiff_t(sx) * bpp, std::size_t(bpp));
        }
    }
    return result;
}
