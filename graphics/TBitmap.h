#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class TPixelFormat { pf24bit, pf32bit };

// A device-independent bitmap: 24-bit rows are blue, green, red and padded to
// a multiple of 4 bytes; 32-bit rows are blue, green, red, alpha. Rows are
// stored top down, each Stride() bytes after the one above (at least the row's
// padded size, more after SetSizeKeepingRows); the bytes after each row's
// pixels are zero. Row pointers stay valid until the size changes. A size
// beyond the limits of graphics/BitmapLimits.h throws EBitmapTooLarge and
// leaves the bitmap as it was.
class TBitmap
{
public:
    TBitmap() = default;
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TPixelFormat PixelFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == TPixelFormat::pf32bit ? 4 : 3; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Reallocates to the new size; the content is zeroed.
    void SetSize(int width, int height);
    // For a caller that writes every pixel next: takes the new size and
    // format, keeping the memory block when it is large enough, and leaves
    // the pixels as they happen to be. Only the row padding is zeroed.
    void SetSizeForOverwrite(int width, int height, TPixelFormat format);
    // Takes the new size with every pixel both sizes share left in place: the
    // stride stays when the new rows fit in it (no row moves), and grows to the
    // new row size otherwise. The pixels the old size did not have are left as
    // they happen to be; the bytes after each row's pixels are zeroed.
    void SetSizeKeepingRows(int width, int height);

    std::uint8_t* ScanLine(int y) { return pixels_.data() + std::ptrdiff_t(y) * stride_; }
    const std::uint8_t* ScanLine(int y) const { return pixels_.data() + std::ptrdiff_t(y) * stride_; }
    // Distance in bytes from row y to row y + 1.
    std::ptrdiff_t Stride() const { return stride_; }

    static std::ptrdiff_t RowBytes(int width, TPixelFormat format);

private:
    // Leaves new bytes uninitialised instead of zeroing them.
    struct TUninitAllocator : std::allocator<std::uint8_t>
    {
        template <typename U>
        struct rebind { using other = TUninitAllocator; };
        void construct(std::uint8_t* p) noexcept { ::new (static_cast<void*>(p)) std::uint8_t; }
        void construct(std::uint8_t* p, std::uint8_t value) noexcept { *p = value; }
    };

    static void CheckSize(int width, int height, TPixelFormat format);
    void setDimensions(int width, int height);
    void allocate();
    void zeroRowEnds();

    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = TPixelFormat::pf24bit;
    std::ptrdiff_t stride_ = 0;
    std::vector<std::uint8_t, TUninitAllocator> pixels_;
};
