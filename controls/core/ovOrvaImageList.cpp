/*
 * Decodes PNG or ICO bytes into 32-bit straight-alpha bitmaps, keeps each one next to its source
 * bytes, and blends them onto 24-bit targets. Add picks the decoder by format and stores only
 * images that decode to 32 bits. Draw checks the index and passes the stored bitmap to
 * DrawAlphaImage, which clips to the target and scales alpha by the blend percentage.
 */
#include "controls/core/ovOrvaImageList.h"

#include "graphics/ovPNG.h"
#include "graphics/sGraphUtils.h"

#include <QImage>

#include <algorithm>
#include <exception>

namespace {

// Any image the platform reads (icons), as 32-bit straight alpha.
TBitmap DecodeWithQt(const std::vector<std::uint8_t>& data, const char* format)
{
    // Any load failure returns an empty bitmap, and Add turns that into -1.
    QImage image;
    if (!image.loadFromData(data.data(), int(data.size()), format))
        return TBitmap();
    // ARGB32 holds 4 bytes per pixel, so each scanline copy below moves width * 4 bytes.
    image = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap bitmap = NewBitmap32(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), std::size_t(image.width()) * 4, bitmap.ScanLine(y));
    return bitmap;
}

TBitmap DecodePng(const std::vector<std::uint8_t>& data)
{
    // Loader exceptions become an empty bitmap, so a bad PNG makes Add return -1 instead of
    // throwing.
    try {
        TPNGGraphic png;
        png.LoadFromMemory(data.data(), data.size(), TPNGAlpha::Keep);
        return std::move(png.Bitmap());
    } catch (const std::exception&) {
        return TBitmap();
    }
}

} // namespace

int TsOrvaImageList::Add(const std::vector<std::uint8_t>& data, TsImageFormat format)
{
    TBitmap image = format == ifPNG ? DecodePng(data) : DecodeWithQt(data, "ICO");
    if (image.Empty() || image.PixelFormat() != TPixelFormat::pf32bit)
        return -1;
    // The item keeps its own copy of the file bytes next to the decoded image.
    items_.push_back(TsImgListItem{format, data, std::move(image)});
    return Count() - 1;
}

int TsOrvaImageList::ImageWidth(int index) const
{
    return IsValidIndex(index) ? Item(index).Image.Width() : 0;
}

int TsOrvaImageList::ImageHeight(int index) const
{
    return IsValidIndex(index) ? Item(index).Image.Height() : 0;
}

void TsOrvaImageList::Draw(TBitmap& target, int index, int x, int y, int blend, bool gray, TColor tint) const
{
    if (IsValidIndex(index))
        DrawAlphaImage(target, Item(index).Image, x, y, blend, gray, tint);
}

void DrawAlphaImage(TBitmap& target, const TBitmap& image, int x, int y, int blend, bool gray, TColor tint)
{
    if (target.PixelFormat() != TPixelFormat::pf24bit || image.PixelFormat() != TPixelFormat::pf32bit)
        return;
    // A blend of 25 gives opacity 75. A source alpha of 200 then blends at 200 * 75 / 100 = 150.
    // Blends outside 0..100 are clamped first.
    const unsigned opacity = unsigned(100 - std::clamp(blend, 0, 100));
    const bool tinted = tint != clNone;
    const TColor t = tinted ? ColorToRGB(tint) : clBlack;
    const unsigned tintBgr[3] = {GetBValue(t), GetGValue(t), GetRValue(t)};
    for (int row = 0; row < image.Height(); ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= target.Height())
            continue;
        const std::uint8_t* s = image.ScanLine(row);
        std::uint8_t* d = target.ScanLine(ty);
        // s advances in the loop header, so columns skipped by clipping still step the source
        // pointer and it stays in line with col.
        for (int col = 0; col < image.Width(); ++col, s += 4) {
            const int tx = x + col;
            if (tx < 0 || tx >= target.Width())
                continue;
            const unsigned alpha = s[3] * opacity / 100;
            std::uint8_t* p = d + std::ptrdiff_t(tx) * 3;
            const unsigned grey = (s[0] + s[1] + s[2]) / 3;
            for (int c = 0; c < 3; ++c) {
                // A tint forces grey even when gray is false. Each tinted channel is the mean of
                // grey and the tint's channel, so grey 100 with a tint channel of 50 gives 75.
                const unsigned own = gray || tinted ? grey : s[c];
                p[c] = AlphaBlend(p[c], tinted ? (own + tintBgr[c]) / 2 : own, alpha);
            }
        }
    }
}
