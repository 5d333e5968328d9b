#include "graphics/GraphicErrors.h"

#include "graphics/BitmapLimits.h"

void RaiseInvalidFormat(const char* format)
{
    throw EInvalidGraphic(std::string("Cannot load image. Invalid or unexpected ") + format + " image format.");
}

bool IsSaneImageSize(long long width, long long height)
{
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide
        && std::size_t(width) * std::size_t(height) <= MaxImagePixels
        // the narrowest pixels a reader makes; the bitmap itself checks its own
        && BitmapFits(width, height, std::uint64_t(width) * std::uint64_t(height) * 3);
}
