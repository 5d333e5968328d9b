#pragma once

#include "engine/TsSkinModel.h"
#include "graphics/PixelScale.h"
#include "graphics/TRect.h"

class TsSkinManager;

// A skin's pictures for a screen of a given device pixel ratio, painted at
// device pixels by the same painters as at 1x. A nine-slice picture is
// scaled band by band, each band to a whole number of device pixels, so that
// its bands meet without a seam or a half-blended column between them (a 1x
// picture scaled as a whole would put band edges between device pixels).
// Pictures cut from a master that has a double-density twin
// (TsSkinModel::MasterBitmap2x) are cut from the twin above a ratio of 1.5;
// at 1.5 and below the twin would have to be shrunk, which loses more than
// the 1x picture scaled up.

// A length in logical pixels as whole device pixels (rounded).
int DevicePixels(int logical, double ratio);
// The rectangle with each edge moved to its device pixel.
TRect DeviceRect(const TRect& rect, double ratio);

// The largest rectangle in logical pixels inside a rectangle of device
// pixels whose edges all fall on whole device pixels (so that Qt maps it to
// exactly those pixels at any rounding); empty when none is found.
TRect LogicalInside(const TRect& device, double ratio);

// Whether the picture is cut from the double-density master at this ratio.
bool UsesDoubleMaster(const TsMaskData& mask, double ratio);

// How a piece of the picture is scaled: exact pixels (Nearest) for glyphs,
// key-colour borders (pixel-drawn lines and bevels), one-pixel lines and any
// piece holding the key colour, which must stay exactly the key colour;
// smooth for textures, masked and 32-bit pictures (photos and soft edges).
// `piece` is in source pixels, on the picture's first row of frames.
TScaleFilter PieceFilter(const TsMaskData& mask, const TBitmap& source, const TRect& piece);

// When a picture made for a ratio gets its pixels: at once, or when the
// painters first read them (MaskOwnBitmap), with the same bytes either way;
// a window at a live switch draws few of its skin's pictures.
enum class TDevicePixels { AtOnce, WhenRead };

// The picture at ratio, with a bitmap of its own holding every frame (and
// the mask rows) at device pixels, and its bands and rectangle in device
// pixels. A picture that cannot be drawn, or whose scaled bitmap would go
// beyond what a bitmap may take, comes back as it was.
TsMaskData DeviceMask(const TsMaskData& mask, double ratio, TDevicePixels when = TDevicePixels::AtOnce);

// `into` becomes a copy of skin whose pictures and backgrounds are all made
// for ratio: the section painters paint a section with it at device pixels
// (a rectangle given by DeviceRect) as they paint one at 1x with skin.
void MakeDeviceSkin(const TsSkinModel& skin, double ratio, TsSkinManager& into,
                    TDevicePixels when = TDevicePixels::AtOnce);
