#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TColor.h"
#include "graphics/TRect.h"

#include <cstdint>
#include <vector>

enum TsImageFormat { ifPNG, ifICO };

// One image of the list: the stored file bytes ("ImgData") and the image
// decoded from them, 32 bits with straight alpha.
struct TsImgListItem
{
    TsImageFormat ImageFormat = ifPNG;
    std::vector<std::uint8_t> ImgData;
    TBitmap Image;
};

// An image list that keeps each image as PNG or ICO data with its alpha
// channel and draws it alpha-blended; glyph buttons draw from it directly.
class TsOrvaImageList
{
public:
    // The index of the new image, or -1 when the data is no image (nothing is added).
    int Add(const std::vector<std::uint8_t>& data, TsImageFormat format = ifPNG);
    int Count() const { return int(items_.size()); }
    const TsImgListItem& Item(int index) const { return items_[std::size_t(index)]; }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
    // The size of image index (0 x 0 for an invalid index).
    int ImageWidth(int index) const;
    int ImageHeight(int index) const;

    // Draws image index onto a 24-bit target at (x, y) (DrawAlphaImage).
    void Draw(TBitmap& target, int index, int x, int y, int blend = 0, bool gray = false,
              TColor tint = clNone) const;

private:
    std::vector<TsImgListItem> items_;
};

// Draws a 32-bit straight-alpha image onto a 24-bit target at (x, y): each
// pixel's alpha scaled by (100 - blend) %; gray takes (b + g + r) div 3 for
// each channel, a tint (not clNone) then the mean of that grey and the tint.
void DrawAlphaImage(TBitmap& target, const TBitmap& image, int x, int y, int blend = 0, bool gray = false,
                    TColor tint = clNone);
