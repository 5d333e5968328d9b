#pragma once

#include "graphics/BackgroundRef.h"
#include "graphics/TBitmap.h"
#include "graphics/TRect.h"
#include "render/sControlPaint.h"
#include "render/sDevicePictures.h"

#include <QPoint>
#include <QSize>

#include <functional>

class QPainter;
class TsSkinManager;

// Controls painted at the screen's device pixels: a 1x picture enlarged by
// Qt blurs text and puts nine-slice band edges between device pixels.

// A device pixel ratio as a whole number (thousandths), for keys.
long RatioKey(double ratio);

// The copy of skin whose pictures are made for ratio, kept while skin keeps
// its look; null at a ratio of 1 or without a skin.
TsSkinManager* DeviceSkin(TsSkinManager* skin, double ratio);
// The skin's look changed or it is going: its device copies are made again.
void ForgetDeviceSkins(const QObject* skin);

// A control's skin state over a device skin: same section and pictures by
// index, so the painters paint the control's look at device pixels.
class TDeviceControlSkin : public TsControlSkin
{
public:
    TDeviceControlSkin(const TsControlSkin& control, TsSkinManager* device);
};

// The background beneath a control of the given logical size at offset in
// its parent's background, made for ratio: the parent's pixels smoothly
// enlarged into holder (read at offset 0), or the same colour.
BackgroundRef DeviceBackground(const BackgroundRef& beneath, QPoint offset, QSize size, double ratio,
                               TBitmap& holder);

// Draws a picture made at device pixels one to one, its top left corner at
// the logical point at.
void DrawDeviceBitmap(QPainter& painter, QPoint at, const TBitmap& picture, double ratio);

// Where a control's picture is painted: the bitmap, the skin state and the
// background beneath it (with the bitmap's place there), and the bitmap's
// pixels per logical pixel. One paint path serves the 1x cache and the
// picture at the screen's device pixels; areas are given in logical pixels.
struct TControlCanvas
{
    TBitmap& Bitmap;
    const TsControlSkin& Skin;
    BackgroundRef Beneath;
    TPoint Origin;
    double Ratio = 1.0;

    // A logical area in the bitmap's pixels.
    TRect Place(const TRect& area) const { return DeviceRect(area, Ratio); }
    // Where a place of the bitmap lies in the background beneath.
    TPoint Under(const TRect& place) const { return TPoint{Origin.X + place.Left, Origin.Y + place.Top}; }
    TsSkinManager& Pictures() const { return *Skin.ActiveManager(); }
};

// A control's picture painted at ratio: paint gets a canvas over device, a
// bitmap of the logical size's device pixels, with the control's state over
// the skin's device copy and the background beneath (at offset in the
// parent's, size logical) enlarged. False, with nothing painted, where the
// skin has no device copy (a ratio of 1 or no skin) or device cannot be made.
bool PaintDevicePicture(TBitmap& device, const TsControlSkin& control, const BackgroundRef& beneath, QPoint offset,
                        QSize size, double ratio, const std::function<void(const TControlCanvas&)>& paint);
