#include "graphics/PixelRows.h"

#include "graphics/WidestVectors.h"
#include "graphics/sGraphUtils.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Pixels are moved as 32-bit words whose lowest byte is blue, and rows are
// blended as 16-bit words whose low byte comes first.
static_assert(std::endian::native == std::endian::little);

namespace {

// One opaque 32-bit pixel (blue, green, red, alpha bytes) from a 24-bit one.
std::uint32_t OpaquePixel(const std::uint8_t* bgr)
{
    return OpaqueBlack32 | bgr[0] | std::uint32_t(bgr[1]) << 8 | std::uint32_t(bgr[2]) << 16;
}

constexpr std::size_t GroupBytes = 3 * sizeof(TRowWords);

// The byte at offset b of a group belongs to channel b mod 3, so the even
// bytes of vector v start at phase (v * 64) mod 3 and the odd ones one
// further on; along a vector the phase moves by two per word. Three vectors
// of own parts, one per starting phase, serve both halves of all three
// vectors of a group.
constexpr std::size_t LowPhase(std::size_t v) { return v * sizeof(TRowWords) % 3; }

constexpr std::size_t HighPhase(std::size_t v) { return (v * sizeof(TRowWords) + 1) % 3; }

// Lane selectors: 1 in the words of phase k that belong to channel c, else 0. Made once.
struct TChannelLanes
{
    TRowWords Lanes[3][3]; // [phase][channel]

    TChannelLanes()
    {
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t c = 0; c < 3; ++c)
                for (std::size_t j = 0; j < sizeof(TRowWords) / 2; ++j)
                    Lanes[k][c][j] = (k + 2 * j) % 3 == c;
    }
};

// One group of three vectors; under may be target (each vector is read before it is written).
inline void BlendGroup(std::uint8_t* target, const std::uint8_t* under, const TOwnPart& part, std::uint16_t weight)
{
    for (std::size_t v = 0; v < 3; ++v) {
        TRowWords x;
        std::memcpy(&x, under + v * sizeof x, sizeof x);
        const TRowWords low = ((x & 0xFF) * weight + part.Phase[LowPhase(v)]) >> 8;
        const TRowWords high = ((x >> 8) * weight + part.Phase[HighPhase(v)]) & 0xFF00;
        x = low | high;
        std::memcpy(target + v * sizeof x, &x, sizeof x);
    }
}

} // namespace

void FillPixels32(std::uint8_t* target, int count, std::uint32_t pixel)
{
    for (int i = 0; i < count; ++i, target += 4)
        std::memcpy(target, &pixel, 4);
}

void PaintScaledView(const TBitmap& picture, int scale, int scrollX, int scrollY, TBitmap& view)
{
    const std::size_t rowBytes = std::size_t(view.Width()) * 4;
    int previousSourceRow = -1;
    for (int y = 0; y < view.Height(); ++y) {
        std::uint8_t* target = view.ScanLine(y);
        const int sourceRow = (scrollY + y) / scale;
        if (sourceRow == previousSourceRow) {
            // The rows of one cell are alike: the row above is copied.
            std::memcpy(target, view.ScanLine(y - 1), rowBytes);
        } else if (sourceRow >= picture.Height()) {
            FillPixels32(target, view.Width(), OpaqueBlack32);
        } else {
            ScaleRowTo32(picture.ScanLine(sourceRow), picture.Width(), scale, scrollX, target, view.Width());
        }
        previousSourceRow = sourceRow;
    }
}

void CopyRow32To24(const std::uint8_t* source, std::uint8_t* target, int width)
{
    for (int x = 0; x < width; ++x, source += 4, target += 3)
        std::memcpy(target, source, 3);
}

TBitmap Bitmap24Of(const TBitmap& source)
{
    if (source.PixelFormat() == TPixelFormat::pf24bit)
        return source;
    TBitmap copy(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y)
        CopyRow32To24(source.ScanLine(y), copy.ScanLine(y), source.Width());
    return copy;
}

TBitmap OverCheckerboard(const TBitmap& picture)
{
    if (picture.PixelFormat() != TPixelFormat::pf32bit)
        return picture;
    TBitmap shown(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* source = picture.ScanLine(y);
        std::uint8_t* target = shown.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, source += 4, target += 3) {
            const bool grey = ((x / CheckerCell) + (y / CheckerCell)) % 2 != 0;
            const std::uint8_t checker = grey ? CheckerGrey : 0xFF;
            // Divided by 255, not shifted: a clear pixel shows its square exactly.
            const int alpha = source[3];
            for (int c = 0; c < 3; ++c)
                target[c] = std::uint8_t((source[c] * alpha + checker * (255 - alpha) + 127) / 255);
        }
    }
    return shown;
}

WIDEST_VECTORS TOwnPart OwnPart(const std::uint8_t* bgr, std::uint16_t weight)
{
    static const TChannelLanes lanes;
    std::uint16_t own[3];
    for (int c = 0; c < 3; ++c)
        own[c] = std::uint16_t(bgr[c] * (255 - weight) + 127);
    TOwnPart part;
    for (std::size_t k = 0; k < 3; ++k)
        part.Phase[k] = lanes.Lanes[k][0] * own[0] + lanes.Lanes[k][1] * own[1] + lanes.Lanes[k][2] * own[2];
    return part;
}

// A row's rest after its last whole group is taken from one more group ending
// at the row's end (rows are whole pixels, so it meets the same own parts).
// Apart, that group is blended last, giving the bytes it shares with the group
// before the same values again; in place, it is worked out into a buffer
// before anything is written. A row shorter than a group goes through a
// group-sized buffer.
WIDEST_VECTORS void BlendRowWithColour(std::uint8_t* target, const std::uint8_t* under, const TOwnPart& part,
                                       std::size_t bytes, std::uint16_t weight)
{
    std::uint8_t last[GroupBytes] = {};
    if (bytes < GroupBytes) {
        std::memcpy(last, under, bytes);
        BlendGroup(last, last, part, weight);
        std::memcpy(target, last, bytes);
        return;
    }
    const std::size_t lastStart = bytes - GroupBytes;
    const bool inPlace = under == target;
    if (inPlace)
        BlendGroup(last, under + lastStart, part, weight);
    std::size_t i = 0;
    for (; i + GroupBytes <= bytes; i += GroupBytes)
        BlendGroup(target + i, under + i, part, weight);
    if (i == bytes)
        return;
    if (inPlace)
        std::memcpy(target + i, last + (i - lastStart), bytes - i);
    else
        BlendGroup(target + lastStart, under + lastStart, part, weight);
}

namespace {

// Groups of bytes, and the same widened to 16-bit lanes for the arithmetic;
// rows are read and written through copies, so any alignment will do.
typedef std::uint8_t TBytes64 __attribute__((vector_size(64)));
typedef std::uint16_t TLanes64 __attribute__((vector_size(128)));
typedef std::uint8_t TBytes16 __attribute__((vector_size(16)));
typedef std::uint16_t TLanes16 __attribute__((vector_size(32)));
typedef std::uint8_t TBytes8 __attribute__((vector_size(8)));
typedef std::uint16_t TLanes8 __attribute__((vector_size(16)));
typedef std::uint8_t TBytes4 __attribute__((vector_size(4)));
typedef std::uint16_t TLanes4 __attribute__((vector_size(8)));
typedef std::uint8_t TBytes2 __attribute__((vector_size(2)));
typedef std::uint16_t TLanes2 __attribute__((vector_size(4)));

template <class Bytes, class Lanes>
struct TByteGroup
{
    static constexpr std::size_t N = sizeof(Bytes);

    static Lanes Load(const std::uint8_t* p)
    {
        Bytes v;
        std::memcpy(&v, p, N);
        return __builtin_convertvector(v, Lanes);
    }

    static Bytes Blended(const std::uint8_t* target, const std::uint8_t* image, const std::uint8_t* mask)
    {
        return __builtin_convertvector(MaskBlendLanes(Load(target), Load(image), Load(mask)), Bytes);
    }

    // A row of N to 2N bytes as two groups overlapping in the middle, both
    // worked out before anything is written.
    static void MaskBlendShort(std::uint8_t* target, const std::uint8_t* image, const std::uint8_t* mask,
                               std::size_t bytes)
    {
        const std::size_t lastStart = bytes - N;
        const Bytes first = Blended(target, image, mask);
        const Bytes last = Blended(target + lastStart, image + lastStart, mask + lastStart);
        std::memcpy(target, &first, N);
        std::memcpy(target + lastStart, &last, N);
    }

    // A row of at least N bytes in whole groups; the rest after the last
    // whole group is one more group ending at the row's end, worked out
    // before anything is written.
    static void MaskBlendLong(std::uint8_t* target, const std::uint8_t* image, const std::uint8_t* mask,
                              std::size_t bytes)
    {
        const std::size_t lastStart = bytes - N;
        const Bytes last = Blended(target + lastStart, image + lastStart, mask + lastStart);
        for (std::size_t at = 0; at < lastStart; at += N) {
            const Bytes blended = Blended(target + at, image + at, mask + at);
            std::memcpy(target + at, &blended, N);
        }
        std::memcpy(target + lastStart, &last, N);
    }
};

} // namespace

// Four pixels at a time from sixteen bytes read (so at least six pixels must
// be left); then four bytes read at once take the next pixel's blue along,
// which the alpha byte covers; the row's last pixel is read byte by byte.
WIDEST_VECTORS void CopyRow24To32(const std::uint8_t* source, std::uint8_t* target, int width)
{
    const TBytes16 opaque = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    int x = 0;
    for (; x + 6 <= width; x += 4, source += 12, target += 16) {
        TBytes16 four;
        std::memcpy(&four, source, sizeof four);
        four = __builtin_shufflevector(four, four, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 0) | opaque;
        std::memcpy(target, &four, sizeof four);
    }
    for (; x < width - 1; ++x, source += 3, target += 4) {
        std::uint32_t value;
        std::memcpy(&value, source, 4);
        value |= OpaqueBlack32;
        std::memcpy(target, &value, 4);
    }
    if (x < width) {
        const std::uint32_t value = OpaquePixel(source);
        std::memcpy(target, &value, 4);
    }
}

// Frame edges hand over rows of a few pixels, one call per row, so a short
// row is blended as two overlapping groups of the widest size that fits,
// with fixed-size loads and stores instead of copies through buffers. The top
// and bottom edges hand over whole window widths, which go in groups as wide
// as the vector unit takes at once.
WIDEST_VECTORS void MaskBlendRow(std::uint8_t* target, const std::uint8_t* image, const std::uint8_t* mask,
                                 std::size_t bytes)
{
    if (bytes >= 64)
        TByteGroup<TBytes64, TLanes64>::MaskBlendLong(target, image, mask, bytes);
    else if (bytes >= 16)
        TByteGroup<TBytes16, TLanes16>::MaskBlendLong(target, image, mask, bytes);
    else if (bytes >= 8)
        TByteGroup<TBytes8, TLanes8>::MaskBlendShort(target, image, mask, bytes);
    else if (bytes >= 4)
        TByteGroup<TBytes4, TLanes4>::MaskBlendShort(target, image, mask, bytes);
    else if (bytes >= 2)
        TByteGroup<TBytes2, TLanes2>::MaskBlendShort(target, image, mask, bytes);
    else if (bytes == 1)
        *target = MaskBlend(*target, *image, *mask);
}

void ScaleRowTo32(const std::uint8_t* source, int sourceWidth, int scale, int scrollX, std::uint8_t* target,
                  int targetWidth)
{
    int x = 0;
    int column = scrollX / scale;
    if (scale == 1) {
        x = std::clamp(sourceWidth - column, 0, targetWidth);
        CopyRow24To32(source + std::ptrdiff_t(column) * 3, target, x);
    } else {
        for (int repeat = scale - scrollX % scale; x < targetWidth && column < sourceWidth; ++column, repeat = scale) {
            const int count = std::min(targetWidth - x, repeat);
            FillPixels32(target + std::ptrdiff_t(x) * 4, count, OpaquePixel(source + std::ptrdiff_t(column) * 3));
            x += count;
        }
    }
    FillPixels32(target + std::ptrdiff_t(x) * 4, targetWidth - x, OpaqueBlack32);
}
