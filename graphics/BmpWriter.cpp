/*
 * Turns a palette image or a bitmap into the bytes of an uncompressed bitmap file, and can save
 * them. Both encoders get from bmpFrame a zeroed buffer of the whole file with the headers filled
 * in. They then write the palette and the rows into it, last image row first, since a positive
 * height marks bottom-up rows. The save functions encode everything in memory, hand the bytes to
 * WriteFileSafely and return its result.
 */
#include "graphics/BmpWriter.h"

#include "graphics/SafeFileWriter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;

// Writes the low `bytes` bytes of value, least significant first: 0x00012345 with four bytes
// becomes 45 23 01 00; with two bytes the higher bits are dropped.
void putLE(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = std::uint8_t(value >> (8 * i));
}

// Lays out both headers and returns a buffer of the whole file's size with the
// pixel rows still zero; rowBytes is already padded to 4.
std::vector<std::uint8_t> bmpFrame(int width, int height, int bitsPerPixel, std::size_t paletteEntries,
                                   std::size_t rowBytes)
{
    // Palette entries take four bytes each, so pixels start at byte 54 with no palette and at 1078
    // with 256 entries.
    const std::size_t pixelOffset = fileHeaderSize + infoHeaderSize + 4 * paletteEntries;
    const std::size_t imageSize = rowBytes * std::size_t(height);
    std::vector<std::uint8_t> out(pixelOffset + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    putLE(out, 2, std::uint32_t(out.size()), 4);
    putLE(out, 10, std::uint32_t(pixelOffset), 4);
    putLE(out, 14, infoHeaderSize, 4);
    putLE(out, 18, std::uint32_t(width), 4);
    putLE(out, 22, std::uint32_t(height), 4); // positive: bottom-up rows
    putLE(out, 26, 1, 2);                     // planes
    putLE(out, 28, std::uint32_t(bitsPerPixel), 2);
    // The compression field at offset 30 stays zero, which marks uncompressed rows.
    putLE(out, 34, std::uint32_t(imageSize), 4);
    putLE(out, 38, 2835, 4); // 72 dpi
    putLE(out, 42, 2835, 4);
    putLE(out, 46, std::uint32_t(paletteEntries), 4);
    return out;
}

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
std::size_t paddedRowBytes(std::size_t bytes) { return (bytes + 3) & ~std::size_t(3); }

} // namespace

TPaletteImage FilledPaletteImage(int width, int height, TColor color)
{
    TPaletteImage image;
    // Negative sizes become 0, which leaves the index list empty.
    image.Width = std::max(width, 0);
    image.Height = std::max(height, 0);
    image.Palette = {color};
    image.Indices.assign(std::size_t(image.Width) * std::size_t(image.Height), 0);
    return image;
}

std::vector<std::uint8_t> EncodeBmp(const TPaletteImage& image)
{
    // Only the first 256 colours are written, the most an 8-bit index can reach.
    const std::size_t entries = std::min<std::size_t>(image.Palette.size(), 256);
    const std::size_t rowBytes = paddedRowBytes(std::size_t(image.Width));
    std::vector<std::uint8_t> out = bmpFrame(image.Width, image.Height, 8, entries, rowBytes);
    std::size_t at = fileHeaderSize + infoHeaderSize;
    // Each entry is blue, green, red; the fourth byte keeps the frame's zero.
    for (std::size_t i = 0; i < entries; ++i, at += 4) {
        const TColor c = image.Palette[i];
        out[at] = GetBValue(c);
        out[at + 1] = GetGValue(c);
        out[at + 2] = GetRValue(c);
    }
    const std::size_t width = std::size_t(image.Width);
    // With a width of 5, each row takes 8 bytes and its 3 padding bytes stay zero.
    for (int y = image.Height - 1; y >= 0; --y, at += rowBytes) {
        const std::size_t rowStart = std::size_t(y) * width;
        if (rowStart + width <= image.Indices.size()) // rows without indices stay index 0
            std::memcpy(out.data() + at, image.Indices.data() + rowStart, width);
    }
    return out;
}

std::vector<std::uint8_t> EncodeBmp(const TBitmap& bitmap)
{
    // An empty bitmap becomes a 0 by 0 file holding only the headers.
    const int width = bitmap.Empty() ? 0 : bitmap.Width();
    const int height = bitmap.Empty() ? 0 : bitmap.Height();
    const std::size_t rowBytes = std::size_t(TBitmap::RowBytes(width, bitmap.PixelFormat()));
    // There is no palette, so the rows start right after the two headers.
    std::vector<std::uint8_t> out = bmpFrame(width, height, bitmap.BytesPerPixel() * 8, 0, rowBytes);
    std::size_t at = fileHeaderSize + infoHeaderSize;
    // Each scan line is copied at the padded length TBitmap::RowBytes gives for its pixel format.
    for (int y = height - 1; y >= 0; --y, at += rowBytes)
        std::memcpy(out.data() + at, bitmap.ScanLine(y), rowBytes);
    return out;
}

TResult<> SaveBmpFile(const std::string& fileName, const TPaletteImage& image)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp(image);
    return WriteFileSafely(fileName, bytes.data(), bytes.size());
}

TResult<> SaveBmpFile(const std::string& fileName, const TBitmap& bitmap)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp(bitmap);
    return WriteFileSafely(fileName, bytes.data(), bytes.size());
}
