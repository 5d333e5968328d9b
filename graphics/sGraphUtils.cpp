/*
 * Pixel operations on bitmaps whose pixels lie in memory as blue, green, red and, for 32 bits, a
 * fourth byte: solid fills and frames, copies of border bands, tints, weighted and keyed blends,
 * grey conversion, and a search for rows that repeat. Rectangles are cut to the bitmaps first, by
 * ClipToBitmap for work in one place or by ClipCopy for copies between two. Only then are rows
 * walked through ScanLine by ForEachPixel or ForEachCopiedPixel. Formulas against one fixed colour
 * are precomputed per channel in ChannelTables. BlendBitmapRect hands its work to the shared
 * SharedFastSum24 object and sets that object's fields on every call.
 */
#include "graphics/sGraphUtils.h"

#include "graphics/ovFastAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

TColor TransparentColor = clFuchsia;

TBitmap NewBitmap24(int width, int height)
{
    return TBitmap(width, height, TPixelFormat::pf24bit);
}

TBitmap NewBitmap32(int width, int height)
{
    return TBitmap(width, height, TPixelFormat::pf32bit);
}

TBitmap NewBitmapLike(const TBitmap& bitmap)
{
    return TBitmap(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
}

// Rounds to nearest, ties to even (the default rounding mode); factors outside
// 0..1 saturate instead of wrapping around.
static std::uint8_t RoundToByte(double value)
{
    // For example 127.5 gives 128, 126.5 gives 126, -3 gives 0 and 300 gives 255.
    return std::uint8_t(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

static std::uint8_t MixChannel(unsigned c1, unsigned c2, double k)
{
    // k weights c1: with k = 0.25, c1 = 200 and c2 = 100 the result is 50 + 75 = 125; k = 1 gives
    // c1 and k = 0 gives c2.
    return RoundToByte(k * c1 + (1 - k) * c2);
}

TColor MixColor(TColor c1, TColor c2, double k)
{
    return RGBColor(MixChannel(GetRValue(c1), GetRValue(c2), k), MixChannel(GetGValue(c1), GetGValue(c2), k),
                    MixChannel(GetBValue(c1), GetBValue(c2), k))
        | (c1 & 0xFF000000);
}

TColor AverageColor(TColor a, TColor b)
{
    // The weights add up to 256, so equal inputs come back unchanged, while unequal ones lean
    // towards y: x = 255 with y = 0 gives 126, but x = 0 with y = 255 gives 128.
    auto average = [](unsigned x, unsigned y) { return std::uint8_t((x * 127 + y * 129) >> 8); };
    return RGBColor(average(GetRValue(a), GetRValue(b)), average(GetGValue(a), GetGValue(b)),
                    average(GetBValue(a), GetBValue(b)));
}

static bool Is24(const TBitmap& bitmap)
{
    return bitmap.PixelFormat() == TPixelFormat::pf24bit;
}

static bool IsKeyPixel(const std::uint8_t* p, TColor key)
{
    // Only the first three bytes are compared, so a 32-bit pixel matches whatever its fourth byte
    // holds, and the key's top byte plays no part.
    return p[0] == GetBValue(key) && p[1] == GetGValue(key) && p[2] == GetRValue(key);
}

static TRect ClipToBitmap(const TRect& rect, const TBitmap& bitmap)
{
    // The result is empty or inverted (Right below Left) when rect misses the bitmap; callers
    // either test its width or height or rely on an empty range to make their loops run zero
    // times.
    return TRect{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, bitmap.Width()),
                 std::min(rect.Bottom, bitmap.Height())};
}

// Calls visit(pixel) for every pixel of an already clipped area.
template<class Visit>
static void ForEachPixel(TBitmap& bitmap, const TRect& area, Visit visit)
{
    // bpp comes from the bitmap, so the walk serves both 24- and 32-bit pixels; nothing here
    // checks that area lies inside the bitmap.
    const int bpp = bitmap.BytesPerPixel();
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint8_t* p = bitmap.ScanLine(y) + area.Left * bpp;
        for (int x = area.Left; x < area.Right; ++x, p += bpp)
            visit(p);
    }
}

static TRect WholeBitmap(const TBitmap& bitmap)
{
    return TRect{0, 0, bitmap.Width(), bitmap.Height()};
}

// One output byte for every input byte of each channel, for per-channel
// formulas against a fixed colour: the reals are evaluated 3 x 256 times only.
struct ChannelTables
{
    template<class Formula>
    ChannelTables(TColor color, Formula formula)
    {
        // Blue, green, red is the order of the pixel bytes, so table[c] applies directly to p[c].
        const unsigned channel[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
        for (int c = 0; c < 3; ++c)
            for (unsigned v = 0; v < 256; ++v)
                table[c][v] = formula(v, channel[c]);
    }
    void Apply(std::uint8_t* p) const
    {
        for (int c = 0; c < 3; ++c)
            p[c] = table[c][p[c]];
    }
    std::array<std::array<std::uint8_t, 256>, 3> table;
};

void RepeatRowStart(std::uint8_t* row, std::size_t period, std::size_t bytes)
{
    // Each pass copies the already filled prefix right behind itself, so source and target of
    // memcpy never overlap. Example: with period 3 and bytes 10, 3 bytes go to 3..5, then min(6,
    // 4) = 4 bytes go to 6..9, and done = 12 ends the loop. With a period of 0, done never grows.
    for (std::size_t done = period; done < bytes; done *= 2)
        std::memcpy(row + done, row, std::min(done, bytes - done));
}

// Fills the first row pixel by pixel and copies it to the others.
static void FillClippedRGB(TBitmap& target, const TRect& rect, TColor rgb)
{
    const TRect area = ClipToBitmap(rect, target);
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    const int bpp = target.BytesPerPixel();
    // The fourth byte is 0, so a 32-bit target gets 0 there; a 24-bit target copies only the first
    // three.
    const std::uint8_t pixel[4] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb), 0};
    std::uint8_t* first = target.ScanLine(area.Top) + area.Left * bpp;
    const std::size_t rowBytes = std::size_t(area.Width()) * bpp;
    for (std::size_t i = 0; i < rowBytes; i += bpp)
        std::memcpy(first + i, pixel, bpp);
    // Rows after the first are copied whole from the first filled row instead of being built pixel
    // by pixel again.
    for (int y = area.Top + 1; y < area.Bottom; ++y)
        std::memcpy(target.ScanLine(y) + area.Left * bpp, first, rowBytes);
}

void FillRectColor(TBitmap& target, const TRect& rect, TColor color)
{
    FillClippedRGB(target, rect, ColorToRGB(color));
}

void FillFrameColor(TBitmap& target, const TRect& rect, TColor color, int left, int top, int right, int bottom)
{
    const TColor rgb = ColorToRGB(color);
    const int innerTop = SatAdd(rect.Top, top), innerLeft = SatAdd(rect.Left, left);
    const int innerBottom = SatSub(rect.Bottom, bottom), innerRight = SatSub(rect.Right, right);
    // The top band spans the full width, the left band runs from innerTop down, the bottom band
    // from innerLeft rightwards, and the right band lies between innerTop and innerBottom, so
    // bands that fit inside rect never overlap. Example: rect 0,0,10,10 with left 1, top 2, right
    // 3, bottom 4 paints 0,0,10,2, then 0,2,1,10, then 1,6,10,10 and finally 7,2,10,6.
    FillClippedRGB(target, TRect{rect.Left, rect.Top, rect.Right, innerTop}, rgb);
    FillClippedRGB(target, TRect{rect.Left, innerTop, innerLeft, rect.Bottom}, rgb);
    FillClippedRGB(target, TRect{innerLeft, innerBottom, rect.Right, rect.Bottom}, rgb);
    FillClippedRGB(target, TRect{innerRight, innerTop, rect.Right, innerBottom}, rgb);
}

TRepeatingRows RepeatingRowsAround(const TBitmap& bitmap, const TRect& area, int maxPeriod)
{
    const TRect inside = ClipToBitmap(area, bitmap);
    // Fewer than two rows cannot hold two periods.
    if (inside.Width() <= 0 || inside.Height() < 2)
        return {};
    const std::size_t offset = std::size_t(inside.Left) * bitmap.BytesPerPixel();
    const std::size_t bytes = std::size_t(inside.Width()) * bitmap.BytesPerPixel();
    // Rows are compared over the clipped columns only, with all their bytes at once.
    const auto same = [&](int a, int b) {
        return std::memcmp(bitmap.ScanLine(a) + offset, bitmap.ScanLine(b) + offset, bytes) == 0;
    };
    // A period holds when a whole one repeats: two rows alike by chance do not make one.
    const auto repeats = [&](int from, int period) {
        for (int y = from; y < from + period; ++y)
            if (!same(y, y + period))
                return false;
        return true;
    };
    // Two periods straddling the middle row.
    const int middle = inside.Top + inside.Height() / 2;
    // The two periods under test start period rows above the middle, or at the top when that would
    // lie above the area. Example: for rows 0 to 10 the middle is 5; period 1 compares row 4 with
    // row 5, and period 2 compares rows 3 and 4 with rows 5 and 6.
    const auto startOf = [&](int period) { return std::max(inside.Top, middle - period); };
    int period = 1;
    // The loop stops at the first period that repeats, but also once the period passes maxPeriod
    // or two periods no longer fit below their start; the test after the loop tells those failures
    // apart from a success.
    while (period <= maxPeriod && startOf(period) + 2 * period <= inside.Bottom && !repeats(startOf(period), period))
        ++period;
    if (period > maxPeriod || startOf(period) + 2 * period > inside.Bottom)
        return {};
    const int start = startOf(period);
    int top = start, bottom = start + 2 * period;
    // The block grows one row at a time, upwards and then downwards, while each new row equals the
    // row one period away, so it still tiles from its first Period rows.
    while (top > inside.Top && same(top - 1, top - 1 + period))
        --top;
    while (bottom < inside.Bottom && same(bottom, bottom - period))
        ++bottom;
    return {TRect{inside.Left, top, inside.Right, bottom}, period};
}

static void CopySamePlace(TBitmap& destination, const TBitmap& source, const TRect& rect)
{
    // The area is cut to both bitmaps; a height of zero or less simply gives the loop no pass.
    // memmove keeps the copy correct even when both bitmaps share the same pixels.
    const TRect area = ClipToBitmap(ClipToBitmap(rect, source), destination);
    if (area.Width() <= 0)
        return;
    const int bpp = destination.BytesPerPixel();
    for (int y = area.Top; y < area.Bottom; ++y)
        std::memmove(destination.ScanLine(y) + area.Left * bpp, source.ScanLine(y) + area.Left * bpp,
                     std::size_t(area.Width()) * bpp);
}

void CopyFrameBands(TBitmap& destination, const TBitmap& source, const TRect& rect, int width)
{
    // Bytes are copied raw, using the destination's bytes per pixel, which fit the source only
    // when both formats agree.
    if (destination.PixelFormat() != source.PixelFormat())
        return;
    const int innerTop = SatAdd(rect.Top, width), innerLeft = SatAdd(rect.Left, width);
    const int innerBottom = SatSub(rect.Bottom, width), innerRight = SatSub(rect.Right, width);
    // The top and bottom bands span the full width; the side bands fill only the rows between
    // them.
    CopySamePlace(destination, source, TRect{rect.Left, rect.Top, rect.Right, innerTop});
    CopySamePlace(destination, source, TRect{rect.Left, innerBottom, rect.Right, rect.Bottom});
    CopySamePlace(destination, source, TRect{rect.Left, innerTop, innerLeft, innerBottom});
    CopySamePlace(destination, source, TRect{innerRight, innerTop, rect.Right, innerBottom});
}

void TintRect(TBitmap& bitmap, const TRect& rect, int percent, TColor color)
{
    if (!Is24(bitmap))
        return;
    // Right and bottom are widened by one so that the last column and the last row are tinted too.
    const TRect inclusive{rect.Left, rect.Top, SatAdd(rect.Right, 1), SatAdd(rect.Bottom, 1)};
    const TRect area = ClipToBitmap(inclusive, bitmap);
    // Only the height is tested, because a width of zero or less leaves every row loop empty.
    if (area.Height() <= 0)
        return;
    const double k = percent / 100.0;
    // The pixel carries weight k: with percent 30, a channel of 200 over a colour channel of 0
    // becomes 60.
    const ChannelTables tint(ColorToRGB(color), [k](unsigned p, unsigned c) { return MixChannel(p, c, k); });
    ForEachPixel(bitmap, area, [&](std::uint8_t* p) { tint.Apply(p); });
}

bool ClipCopy(TPoint& at, TRect& from, const TBitmap& source, const TBitmap& destination)
{
    // Worked out wide once: edges may lie anywhere in int's range, and a side
    // moved along by the other must not wrap. What is kept fits in both bitmaps.
    const long long offsetX = (long long)at.X - from.Left, offsetY = (long long)at.Y - from.Top;
    // -offsetX pulls the left edge in when the target x is negative. Example: at = (-5, 10) and
    // from = 0,0,20,20, with a 20 x 20 source and a 30 x 25 destination, give offsets -5 and 10,
    // left = max(0, 0, 5) = 5 and bottom = min(20, 20, 15) = 15. So at becomes (0, 10) and from
    // becomes 5,0,20,15.
    const long long left = std::max({(long long)from.Left, 0LL, -offsetX});
    const long long top = std::max({(long long)from.Top, 0LL, -offsetY});
    const long long right = std::min({(long long)from.Right, (long long)source.Width(), destination.Width() - offsetX});
    const long long bottom = std::min({(long long)from.Bottom, (long long)source.Height(), destination.Height() - offsetY});
    if (right <= left || bottom <= top)
        return false;
    at = TPoint{int(left + offsetX), int(top + offsetY)};
    from = TRect{int(left), int(top), int(right), int(bottom)};
    return true;
}

// Calls visit(destinationPixel, sourcePixel) for every pixel of a clipped copy.
template<class Visit>
static void ForEachCopiedPixel(TBitmap& destination, TPoint at, const TBitmap& source, const TRect& from, Visit visit)
{
    // Sizes in locals: stores through byte pointers would make them be read again each pixel.
    const int width = from.Width(), height = from.Height();
    for (int y = 0; y < height; ++y) {
        // Three bytes per pixel are assumed; every caller has already checked that both bitmaps
        // are 24-bit and that the positions lie inside both.
        std::uint8_t* d = destination.ScanLine(at.Y + y) + at.X * 3;
        const std::uint8_t* s = source.ScanLine(from.Top + y) + from.Left * 3;
        for (int x = 0; x < width; ++x, d += 3, s += 3)
            visit(d, s);
    }
}

void BlendBitmapRect(TBitmap& destination, const TBitmap& source, int weight, TPoint point, TRect sourceRect)
{
    // Nothing happens when the clipped rectangle is empty or when SharedFastSum24 does not take
    // this pair.
    if (!ClipCopy(point, sourceRect, source, destination) || !SharedFastSum24.BindPair(&source, &destination))
        return;
    SharedFastSum24.Weight = std::uint8_t(weight);
    SharedFastSum24.SourceRect = sourceRect;
    // The destination rectangle has the clipped source's size and sits at the clipped point.
    SharedFastSum24.DestRect = TRect{point.X, point.Y, point.X + sourceRect.Width(), point.Y + sourceRect.Height()};
    SharedFastSum24.BlendRegion();
}

void CrossFadeBitmaps(TBitmap& destination, const TBitmap& source, int weight)
{
    if (destination.Width() != source.Width() || destination.Height() != source.Height())
        return;
    BlendBitmapRect(destination, source, weight, TPoint{0, 0}, WholeBitmap(source));
}

void BlendBitmapKeyed(TBitmap& destination, int x, int y, TColor keyColor, double k, TRect sourceRect,
                      const TBitmap& source)
{
    TPoint at{x, y};
    if (!Is24(destination) || !Is24(source) || !ClipCopy(at, sourceRect, source, destination))
        return;
    const bool keyed = keyColor <= 0xFEFFFFFF;
    ForEachCopiedPixel(destination, at, source, sourceRect, [&](std::uint8_t* d, const std::uint8_t* s) {
        if (keyed && IsKeyPixel(s, keyColor))
            return;
        // Example: s = 100, d = 200 and k = 0.25 give 100 + 25 = 125; k = 0 takes the source and k
        // = 1 keeps the destination.
        for (int c = 0; c < 3; ++c)
            d[c] = RoundToByte(s[c] - k * (s[c] - d[c]));
    });
}

void TintBitmap(TBitmap& bitmap, TColor color, TColor keyColor, double k)
{
    if (!Is24(bitmap))
        return;
    // double(p) keeps p - c from wrapping as unsigned when the pixel is darker than the colour.
    // Example: k = 0.5, pixel 200 and colour 100 give 150; k = 1 keeps the pixel and k = 0 gives
    // the colour.
    const ChannelTables tint(ColorToRGB(color),
                             [k](unsigned p, unsigned c) { return RoundToByte(k * (double(p) - c) + c); });
    ForEachPixel(bitmap, WholeBitmap(bitmap), [&](std::uint8_t* p) {
        // The key is tested on the pixel before it is tinted.
        if (!IsKeyPixel(p, keyColor))
            tint.Apply(p);
    });
}

void ApplyColorByMask(TBitmap& bitmap, const TBitmap& mask, TColor color)
{
    if (!Is24(bitmap) || !Is24(mask) || bitmap.Width() != mask.Width() || bitmap.Height() != mask.Height())
        return;
    const TColor rgb = ColorToRGB(color);
    const unsigned channel[3] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
    // The sizes match, so both bitmaps are walked from the same origin, and each mask byte weights
    // its own channel.
    ForEachCopiedPixel(bitmap, TPoint{0, 0}, mask, WholeBitmap(mask), [&](std::uint8_t* p, const std::uint8_t* m) {
        for (int c = 0; c < 3; ++c)
            p[c] = MaskBlend(p[c], channel[c], m[c]);
    });
}

static void MakePixelGray(std::uint8_t* p)
{
    // The sum, at most 765, is taken in int, and the division truncates: 10, 20 and 31 give 20.
    p[0] = p[1] = p[2] = std::uint8_t((p[0] + p[1] + p[2]) / 3);
}

void MakeGray(TBitmap& bitmap)
{
    if (Is24(bitmap))
        ForEachPixel(bitmap, WholeBitmap(bitmap), MakePixelGray);
}

void MakeGrayExcept(TBitmap& bitmap, TColor keyColor)
{
    if (!Is24(bitmap))
        return;
    ForEachPixel(bitmap, WholeBitmap(bitmap), [&](std::uint8_t* p) {
        if (!IsKeyPixel(p, keyColor))
            MakePixelGray(p);
    });
}

void CopyKeyedBitmap(TBitmap& destination, const TBitmap& source, int x, int y, TColor keyColor)
{
    TPoint at{x, y};
    // The whole source is offered, and ClipCopy trims it to what fits at (x, y).
    TRect from = WholeBitmap(source);
    if (!Is24(destination) || !Is24(source) || !ClipCopy(at, from, source, destination))
        return;
    ForEachCopiedPixel(destination, at, source, from, [&](std::uint8_t* d, const std::uint8_t* s) {
        if (!IsKeyPixel(s, keyColor))
            std::memcpy(d, s, 3);
    });
}
