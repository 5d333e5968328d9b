/*
 * Turns a skin's pictures, drawn at logical size, into pictures at device pixels for one scale
 * ratio. MakeDeviceSkin copies a skin model into a manager and passes each mask through DeviceMask
 * and each background pattern through DevicePattern. Each frame of a mask is cut into a 3×3 grid
 * by its band widths (Cuts), and each piece is scaled on its own into a new bitmap, so bands get
 * their own device widths while the middle stretches. The scaling runs at once or is held in the
 * mask's Pending job. A mask or pattern whose scaled bitmap would be too large keeps its old
 * pictures.
 */
#include "render/sDevicePictures.h"

#include "engine/sSkinManager.h"
#include "graphics/BitmapLimits.h"
#include "graphics/sGraphUtils.h"
#include "render/sMaskPaint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// The three slices of one side of a frame: edges at 0, first band, size
// less the second band, size; in source pixels and in device pixels.
struct TCuts
{
    int Source[4];
    int Device[4];
};

// Clamps first into [0, size] and second into what remains, so the bands never overlap. Example:
// size 10, first 3, second 4, ratio 1.5 gives device bands 5 and 6 (4.5 and 6.0 rounded), size 15,
// so Device is {0,5,9,15} and Source is {0,3,6,10} at sourceScale 1.
TCuts Cuts(int size, int first, int second, int sourceScale, double ratio)
{
    first = std::clamp(first, 0, size);
    second = std::clamp(second, 0, size - first);
    const int middle = size - first - second;
    const int deviceFirst = DevicePixels(first, ratio), deviceSecond = DevicePixels(second, ratio);
    // A middle of at least one pixel keeps one, so that edges still tile.
    const int deviceSize = std::max(DevicePixels(size, ratio), deviceFirst + deviceSecond + (middle > 0 ? 1 : 0));
    return {{0, first * sourceScale, (size - second) * sourceScale, size * sourceScale},
            {0, deviceFirst, deviceSize - deviceSecond, deviceSize}};
}

// Reads each pixel's bytes as blue, green, red. A piece clamped to nothing has no pixels, so the
// result is false.
bool HasKeyPixel(const TBitmap& source, const TRect& piece)
{
    const int bpp = source.BytesPerPixel();
    const TRect inside = ClampRect(piece, source.Width(), source.Height());
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        const std::uint8_t* p = source.ScanLine(y) + std::ptrdiff_t(inside.Left) * bpp;
        for (int x = inside.Left; x < inside.Right; ++x, p += bpp)
            if (RGBColor(p[2], p[1], p[0]) == TransparentColor)
                return true;
    }
    return false;
}

// Every piece of every frame (and mask row) of the picture scaled into its
// place in the device bitmap.
void PaintScaled(const TsMaskData& mask, const TBitmap& source, int sourceScale, const TCuts& across,
                 const TCuts& down, TBitmap& target)
{
    const int width = StateWidth(mask), height = StateHeight(mask);
    const int frames = mask.ImageCount, rows = mask.MaskType + 1;
    const int frameWidth = across.Device[3], frameHeight = down.Device[3];
    const int left = mask.R.Left * sourceScale, top = mask.R.Top * sourceScale;
    // A piece with nothing to scale (a band rounded up from nothing, a cut outside the source) stays black.
    std::memset(target.ScanLine(0), 0, std::size_t(target.Stride()) * std::size_t(target.Height()));
    for (int frame = 0; frame < frames; ++frame)
        for (int column = 0; column < 3; ++column)
            for (int band = 0; band < 3; ++band) {
                // The source rectangle of this piece in mask row `row`, shifted by the frame's
                // column and by the mask's origin, all in source pixels.
                const auto from = [&](int row) {
                    return TRect{left + frame * width * sourceScale + across.Source[column],
                                 top + row * height * sourceScale + down.Source[band],
                                 left + frame * width * sourceScale + across.Source[column + 1],
                                 top + row * height * sourceScale + down.Source[band + 1]};
                };
                // The filter is chosen once from row 0, so every row of this piece scales the same
                // way.
                const TScaleFilter filter = PieceFilter(mask, source, from(0));
                for (int row = 0; row < rows; ++row)
                    ScalePiece(source, from(row), target,
                               TRect{frame * frameWidth + across.Device[column], row * frameHeight + down.Device[band],
                                     frame * frameWidth + across.Device[column + 1],
                                     row * frameHeight + down.Device[band + 1]},
                               filter);
            }
}

TsMaskData Scaled(const TsMaskData& mask, std::shared_ptr<const TBitmap> source, int sourceScale, double ratio,
                  TDevicePixels when)
{
    const int width = StateWidth(mask), height = StateHeight(mask);
    const int frames = mask.ImageCount, rows = mask.MaskType + 1;
    const TCuts across = Cuts(width, mask.WL, mask.WR, sourceScale, ratio);
    const TCuts down = Cuts(height, mask.WT, mask.WB, sourceScale, ratio);
    const int frameWidth = across.Device[3], frameHeight = down.Device[3];
    // Keeps each side of the new bitmap at most INT_MAX / 4; past that, the mask is returned as it
    // was.
    if (std::int64_t(frameWidth) * frames > INT_MAX / 4 || std::int64_t(frameHeight) * rows > INT_MAX / 4)
        return mask;
    TsMaskData scaled = mask;
    auto target = std::make_shared<TBitmap>();
    target->SetSizeForOverwrite(frameWidth * frames, frameHeight * rows, source->PixelFormat());
    scaled.Bmp = target;
    scaled.R = {0, 0, frameWidth * frames, frameHeight * rows};
    // The band widths are stored as int16_t, so each one is capped at 32767.
    scaled.WL = std::int16_t(std::min(across.Device[1], 32767));
    scaled.WR = std::int16_t(std::min(across.Device[3] - across.Device[2], 32767));
    scaled.WT = std::int16_t(std::min(down.Device[1], 32767));
    scaled.WB = std::int16_t(std::min(down.Device[3] - down.Device[2], 32767));
    scaled.BorderWidth = std::int16_t(std::min(DevicePixels(mask.BorderWidth, ratio), 32767));
    // The lambda captures by value, so it keeps shared owners of the source and target bitmaps
    // until it runs.
    scaled.Pending = std::make_shared<TPendingPixels>([mask, source, sourceScale, across, down, target] {
        PaintScaled(mask, *source, sourceScale, across, down, *target);
    });
    // Without AtOnce, painting the target is left to scaled.Pending.
    if (when == TDevicePixels::AtOnce)
        scaled.Pending->Paint();
    return scaled;
}

// A background picture smoothly scaled as a whole; itself when it cannot be.
std::shared_ptr<TBitmap> DevicePattern(const std::shared_ptr<TBitmap>& picture, double ratio)
{
    // A null or empty picture, a device size under one pixel, or a bitmap too large to make all
    // return the picture unchanged.
    if (!picture || picture->Empty())
        return picture;
    const TRect whole{0, 0, picture->Width(), picture->Height()};
    const TRect device = DeviceRect(whole, ratio);
    if (device.Width() < 1 || device.Height() < 1)
        return picture;
    try {
        auto scaled = std::make_shared<TBitmap>(device.Width(), device.Height(), picture->PixelFormat());
        ScalePiece(*picture, whole, *scaled, device, TScaleFilter::Smooth);
        return scaled;
    } catch (const EBitmapTooLarge&) {
        return picture;
    }
}

} // namespace

// std::lround rounds halves away from zero, so 3 × 1.5 gives 5 and −3 × 1.5 gives −5. The result
// is clamped into the int range.
int DevicePixels(int logical, double ratio)
{
    return int(std::clamp<double>(std::lround(double(logical) * ratio), INT_MIN, INT_MAX));
}

TRect DeviceRect(const TRect& rect, double ratio)
{
    return {DevicePixels(rect.Left, ratio), DevicePixels(rect.Top, ratio), DevicePixels(rect.Right, ratio),
            DevicePixels(rect.Bottom, ratio)};
}

// Returns the largest logical rectangle inside device whose edges all fall exactly on device
// pixels. Example: ratio 1.25, device left 3: 3 / 1.25 = 2.4 rounds up to 3, 3.75 is not whole, 4
// gives 5, so left is 4. Device right 10 gives 8 at once. The result is empty when no edge is
// found within 16 steps or when the rectangle collapses.
TRect LogicalInside(const TRect& device, double ratio)
{
    if (!(ratio > 0))
        return {};
    // A ratio such as 1.25 puts every fourth logical edge on a device pixel: a few steps find one.
    constexpr int Steps = 16;
    const auto onPixel = [ratio](long long logical) {
        const double at = double(logical) * ratio;
        return std::abs(at - std::round(at)) < 1e-6;
    };
    const auto inward = [&](double edge, int step) {
        // The small offsets keep a quotient that is whole, apart from floating-point error, from
        // being rounded past its own value.
        long long logical = step > 0 ? std::llround(std::ceil(edge / ratio - 1e-9)) : std::llround(std::floor(edge / ratio + 1e-9));
        for (int tried = 0; tried < Steps && !onPixel(logical); ++tried)
            logical += step;
        return logical;
    };
    const long long left = inward(device.Left, 1), top = inward(device.Top, 1);
    const long long right = inward(device.Right, -1), bottom = inward(device.Bottom, -1);
    const auto fits = [&](long long logical) { return onPixel(logical) && logical >= INT_MIN && logical <= INT_MAX; };
    if (!fits(left) || !fits(top) || !fits(right) || !fits(bottom) || right <= left || bottom <= top)
        return {};
    return TRect{int(left), int(top), int(right), int(bottom)};
}

// Applies only to masks without a bitmap of their own, at ratios above 1.5, and only when the
// manager has a non-empty MasterBitmap2x.
bool UsesDoubleMaster(const TsMaskData& mask, double ratio)
{
    return ratio > 1.5 && !mask.Bmp && mask.Manager && mask.Manager->MasterBitmap2x &&
           !mask.Manager->MasterBitmap2x->Empty();
}

// Smooth only for pieces that look like photographs: a texture, a mask with more than one row, or
// a 32-bit source. Glyphs, pieces one pixel thin, and pieces holding the key colour stay Nearest,
// so the key colour is never blended into the pixels around it.
TScaleFilter PieceFilter(const TsMaskData& mask, const TBitmap& source, const TRect& piece)
{
    const bool photo = mask.ImgType == itisaTexture || mask.MaskType > 0 ||
                       source.PixelFormat() == TPixelFormat::pf32bit;
    if (!photo || mask.ImgType == itisaGlyph || piece.Width() <= 1 || piece.Height() <= 1 || HasKeyPixel(source, piece))
        return TScaleFilter::Nearest;
    return TScaleFilter::Smooth;
}

TsMaskData DeviceMask(const TsMaskData& mask, double ratio, TDevicePixels when)
{
    const bool twin = UsesDoubleMaster(mask, ratio);
    // At ratio 1 without the double master there is nothing to scale. With the double master,
    // sourceScale 2 doubles every source cut, because that bitmap holds each picture at twice its
    // size.
    if (!MaskSourceBitmap(mask) || mask.ImageCount < 1 || mask.MaskType < 0 || StateWidth(mask) <= 0 ||
        StateHeight(mask) <= 0 || (ratio == 1.0 && !twin))
        return mask;
    try {
        if (twin)
            return Scaled(mask, mask.Manager->MasterBitmap2x, 2, ratio, when);
        return Scaled(mask, mask.Bmp ? mask.Bmp : mask.Manager->MasterBitmap, 1, ratio, when);
    } catch (const EBitmapTooLarge&) {
        return mask;
    }
}

void MakeDeviceSkin(const TsSkinModel& skin, double ratio, TsSkinManager& into, TDevicePixels when)
{
    // Each mask is scaled while its Manager is still the one it was copied with, and only then
    // pointed at into.
    static_cast<TsSkinModel&>(into) = skin;
    for (TsMaskData& mask : into.MaskArray) {
        mask = DeviceMask(mask, ratio, when);
        mask.Manager = &into;
    }
    // Patterns are rescaled only when the ratio differs from 1.
    if (ratio != 1.0)
        for (TsPatternData& pattern : into.PatternArray)
            pattern.Img = DevicePattern(pattern.Img, ratio);
}
