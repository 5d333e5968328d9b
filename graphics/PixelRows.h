#pragma once

#include "graphics/TBitmap.h"

#include <cstddef>
#include <cstdint>

// Row kernels that move pixels between 24- and 32-bit rows and blend a row
// with one colour. They work on raw rows; callers clip first.

// Opaque 32-bit pixels are blue, green, red bytes and an alpha of 255.
constexpr std::uint32_t OpaqueBlack32 = 0xFF000000u;

// `count` copies of one 32-bit pixel.
void FillPixels32(std::uint8_t* target, int count, std::uint32_t pixel);

// One opaque 32-bit row of `targetWidth` pixels from a 24-bit row scaled by
// `scale` (nearest neighbour), starting at scaled column scrollX; what lies
// beyond the source row is opaque black.
void ScaleRowTo32(const std::uint8_t* source, int sourceWidth, int scale, int scrollX, std::uint8_t* target,
                  int targetWidth);

// The 24-bit picture scrolled at scale s into a 32-bit view bitmap (opaque,
// ready to be copied to the screen as it is): each image pixel becomes an
// s x s cell, the view starting at (scrollX, scrollY) in scaled pixels; what
// lies beyond the picture is black.
void PaintScaledView(const TBitmap& picture, int scale, int scrollX, int scrollY, TBitmap& view);

// The picture as the image tool shows it, 24-bit: the pixels of a 32-bit
// picture blended by their alpha, (colour * alpha + checker * (255 - alpha)
// + 127) / 255, over
// a checkerboard of CheckerCell-pixel squares (white at the origin, then
// CheckerGrey); a 24-bit picture as it is.
constexpr int CheckerCell = 8;
constexpr std::uint8_t CheckerGrey = 0xCC;
TBitmap OverCheckerboard(const TBitmap& picture);

// `width` 24-bit pixels into an opaque 32-bit row (alpha 255); reads no byte
// beyond the source row's last pixel.
void CopyRow24To32(const std::uint8_t* source, std::uint8_t* target, int width);

// The colour bytes of `width` 32-bit pixels into a 24-bit row, alpha dropped.
void CopyRow32To24(const std::uint8_t* source, std::uint8_t* target, int width);

// A 24-bit copy of a bitmap of either format.
TBitmap Bitmap24Of(const TBitmap& source);

// Blending a 24-bit row with one colour: every byte becomes
// BlendByWeight(under, own, weight), the own colour's part worked out once
// for all rows of that colour. The row is blended as 16-bit words holding
// two bytes each, so no byte needs widening.
typedef std::uint16_t TRowWords __attribute__((vector_size(64), aligned(2)));

// The own colour's part, (own * (255 - weight) + 127) per channel, laid out
// for each of the three phases a vector can start at.
struct TOwnPart
{
    TRowWords Phase[3]; // word j: the own part of channel (phase + 2 * j) mod 3
};

TOwnPart OwnPart(const std::uint8_t* bgr, std::uint16_t weight);

// target = BlendByWeight(under, own, weight) for `bytes` bytes (whole pixels);
// under is either target itself or apart from it.
void BlendRowWithColour(std::uint8_t* target, const std::uint8_t* under, const TOwnPart& part, std::size_t bytes,
                        std::uint16_t weight);

// target = MaskBlend(target, image, mask) for `bytes` bytes; target lies
// apart from the other two rows.
void MaskBlendRow(std::uint8_t* target, const std::uint8_t* image, const std::uint8_t* mask, std::size_t bytes);
