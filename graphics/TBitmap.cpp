/*
 * Sizes and allocates TBitmap's pixel block. Every resize passes through setDimensions, whose
 * CheckSize throws before any field changes; each method then decides whether the existing bytes
 * are zeroed, reused as they are, or moved.
 */
#include "graphics/TBitmap.h"

#include "graphics/BitmapLimits.h"

#include <algorithm>
#include <cstring>

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format)
{
    setDimensions(width, height);
    allocate();
}

void TBitmap::SetSize(int width, int height)
{
    setDimensions(width, height);
    allocate();
}

void TBitmap::SetSizeForOverwrite(int width, int height, TPixelFormat format)
{
    // A new format is checked before format_ takes it, so a throw leaves the bitmap unchanged.
    if (format != format_) {
        CheckSize(width, height, format);
        format_ = format;
    }
    setDimensions(width, height);
    const std::size_t bytes = std::size_t(stride_) * std::size_t(height_);
    if (bytes > pixels_.capacity())
        pixels_.clear(); // nothing to carry over into the larger block
    pixels_.resize(bytes);
    zeroRowEnds();
}

void TBitmap::SetSizeKeepingRows(int width, int height)
{
    const std::ptrdiff_t oldStride = stride_;
    // The shared rows and row bytes are taken before setDimensions overwrites width_ and height_.
    const int keptRows = std::min(height_, std::max(height, 0));
    const std::size_t keptBytes = std::size_t(std::min(width_, std::max(width, 0))) * std::size_t(BytesPerPixel());
    setDimensions(width, height);
    // The stride never shrinks here, so narrower rows stay where they were.
    stride_ = std::max(stride_, oldStride);
    pixels_.resize(std::size_t(stride_) * std::size_t(height_));
    // Rows move to higher offsets, so the last goes first to avoid overwriting rows not yet moved;
    // row 0 stays put. With old stride 12 and new 16, row 2 moves from byte 24 to byte 32.
    if (stride_ != oldStride) // wider rows: each moves down to its new place, the last first
        for (int y = keptRows - 1; y > 0; --y)
            std::memmove(ScanLine(y), pixels_.data() + std::ptrdiff_t(y) * oldStride, keptBytes);
    zeroRowEnds();
}

std::ptrdiff_t TBitmap::RowBytes(int width, TPixelFormat format)
{
    const std::ptrdiff_t bytes = std::ptrdiff_t(std::max(width, 0)) * (format == TPixelFormat::pf32bit ? 4 : 3);
    // Rounds up to a multiple of 4: 5 pixels at 3 bytes give 15, stored as 16.
    return (bytes + 3) & ~std::ptrdiff_t(3);
}

void TBitmap::CheckSize(int width, int height, TPixelFormat format)
{
    const long long w = std::max(width, 0), h = std::max(height, 0);
    // The row size times the height is taken in 64 bits so that it cannot wrap.
    if (!BitmapFits(w, h, std::uint64_t(RowBytes(width, format)) * std::uint64_t(h)))
        throw EBitmapTooLarge(w, h);
}

void TBitmap::setDimensions(int width, int height)
{
    CheckSize(width, height, format_);
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    stride_ = RowBytes(width_, format_);
}

void TBitmap::zeroRowEnds()
{
    const std::size_t used = std::size_t(width_) * std::size_t(BytesPerPixel());
    if (used < std::size_t(stride_))
        for (int y = 0; y < height_; ++y)
            std::memset(ScanLine(y) + used, 0, std::size_t(stride_) - used);
}

void TBitmap::allocate()
{
    pixels_.assign(std::size_t(stride_) * std::size_t(height_), 0);
}
