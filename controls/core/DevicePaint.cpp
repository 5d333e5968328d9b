/*
 * Paints controls at the screen's device pixels. DeviceSkin keeps one device copy of each skin per
 * ratio in a process-wide map and drops a skin's copies when it is destroyed. PaintDevicePicture
 * takes that copy, makes a device-sized bitmap and hands the paint callback a canvas that holds
 * the control's state over the copy and the parent's background scaled by DeviceBackground.
 * DrawDeviceBitmap then puts such a bitmap on screen one to one under a 1/ratio scale.
 */
#include "controls/core/DevicePaint.h"

#include "engine/sSkinManager.h"
#include "graphics/PixelScale.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sDevicePictures.h"

#include <QPainter>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

using TDeviceKey = std::pair<const QObject*, long>;

// Never destroyed: skins may go after the static objects of the style.
std::map<TDeviceKey, std::unique_ptr<TsSkinManager>>& DeviceSkins()
{
    static auto* skins = new std::map<TDeviceKey, std::unique_ptr<TsSkinManager>>;
    return *skins;
}

} // namespace

long RatioKey(double ratio)
{
    // Rounded to thousandths: 1.25 gives 1250, 2.0 gives 2000, and 1.0004 gives 1000, so ratios
    // closer than half a thousandth share one device copy.
    return std::lround(ratio * 1000.0);
}

TsSkinManager* DeviceSkin(TsSkinManager* skin, double ratio)
{
    // A key of 1000 means 1x: the caller paints its ordinary picture.
    if (!skin || RatioKey(ratio) == 1000 || ratio <= 0)
        return nullptr;
    auto& skins = DeviceSkins();
    const TDeviceKey key{skin, RatioKey(ratio)};
    if (const auto found = skins.find(key); found != skins.end())
        return found->second.get();
    // Each skin is connected once, however many ratios it has copies for; on destruction it leaves
    // the set, so a new object at the same address is watched again.
    static auto* watched = new std::set<const QObject*>;
    if (watched->insert(skin).second)
        QObject::connect(skin, &QObject::destroyed, [skin] {
            ForgetDeviceSkins(skin);
            watched->erase(skin);
        });
    // The copy is built once per key; the pointer handed out stays valid until ForgetDeviceSkins
    // erases the entry, since the map owns it through a unique_ptr.
    auto device = std::make_unique<TsSkinManager>();
    MakeDeviceSkin(*skin, ratio, *device, TDevicePixels::WhenRead);
    return skins.emplace(key, std::move(device)).first->second.get();
}

void ForgetDeviceSkins(const QObject* skin)
{
    auto& skins = DeviceSkins();
    // erase returns the following entry, so every ratio of skin goes in one pass over the map.
    for (auto kept = skins.begin(); kept != skins.end();)
        kept = kept->first.first == skin ? skins.erase(kept) : std::next(kept);
}

// The indices are copied as they stand and read against the device skin set into skinManager_.
TDeviceControlSkin::TDeviceControlSkin(const TsControlSkin& control, TsSkinManager* device)
    : TsControlSkin(control.OwnerObject())
{
    skinSection_ = control.SkinSection();
    skinManager_ = device;
    CustomColor = control.CustomColor;
    BorderMaskIndex = control.BorderMaskIndex;
    SectionIndex = control.SectionIndex;
    TextureIndex = control.TextureIndex;
    HotTextureIndex = control.HotTextureIndex;
}

BackgroundRef DeviceBackground(const BackgroundRef& beneath, QPoint offset, QSize size, double ratio, TBitmap& holder)
{
    // Without a parent bitmap the control gets an unready reference that carries only the fill
    // colour.
    if (!beneath.Ready || !beneath.Bmp)
        return BackgroundRef{nullptr, -99, -99, beneath.FillColor, false};
    const int left = beneath.X + offset.x(), top = beneath.Y + offset.y();
    // Clamped to the parent's bitmap: with X 10, offset (5, 0), width 40 and a bitmap 45 wide,
    // from spans 15 to 45, 30 pixels.
    const TRect from = ClampRect(TRect{left, top, left + size.width(), top + size.height()}, beneath.Bmp->Width(),
                                 beneath.Bmp->Height());
    // The returned reference points into holder, so the caller must keep holder alive while it is
    // used.
    holder = NewBitmap24(DevicePixels(size.width(), ratio), DevicePixels(size.height(), ratio));
    if (holder.Empty() || from.Width() < 1 || from.Height() < 1)
        return BackgroundRef{nullptr, -99, -99, beneath.FillColor, false};
    // Only the part that lay inside the parent's bitmap is scaled in, at its place relative to the
    // control's top left corner.
    const TRect to{DevicePixels(from.Left - left, ratio), DevicePixels(from.Top - top, ratio),
                   DevicePixels(from.Right - left, ratio), DevicePixels(from.Bottom - top, ratio)};
    ScalePiece(*beneath.Bmp, from, holder, to, TScaleFilter::Smooth);
    return MakeBackgroundRef(&holder, 0, 0);
}

void DrawDeviceBitmap(QPainter& painter, QPoint at, const TBitmap& picture, double ratio)
{
    // Logical size rounded up: a picture 25 device pixels wide at ratio 2 covers 13 logical
    // pixels.
    const QRect whole(at, QSize(int(std::ceil(picture.Width() / ratio)), int(std::ceil(picture.Height() / ratio))));
    const QRegion shown = painter.hasClipping() ? painter.clipRegion() & whole : QRegion(whole);
    // The device pixels of what shows, rounded outwards: the clip keeps the rest off.
    QRegion parts;
    // Each clip rectangle is mapped outwards: logical columns 3 to 5 at ratio 1.5 give device
    // columns 4 to 8.
    for (const QRect& part : shown)
        parts += QRect(QPoint(int(std::floor(part.left() * ratio)), int(std::floor(part.top() * ratio))),
                       QPoint(int(std::ceil((part.right() + 1) * ratio)) - 1, int(std::ceil((part.bottom() + 1) * ratio)) - 1));
    // save and restore keep the caller's transform for its later drawing.
    painter.save();
    // In device pixels: the picture is copied one to one, without a copy of its own in the screen's format.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio) * painter.worldTransform());
    DrawBitmapParts(painter, QPoint(DevicePixels(at.x(), ratio), DevicePixels(at.y(), ratio)), picture, parts);
    painter.restore();
}

bool PaintDevicePicture(TBitmap& device, const TsControlSkin& control, const BackgroundRef& beneath, QPoint offset,
                        QSize size, double ratio, const std::function<void(const TControlCanvas&)>& paint)
{
    // Null at a ratio of 1 or without a skin: false tells the caller to paint its 1x picture.
    TsSkinManager* skin = DeviceSkin(control.ActiveManager(), ratio);
    if (!skin)
        return false;
    device = NewBitmap24(DevicePixels(size.width(), ratio), DevicePixels(size.height(), ratio));
    if (device.Empty())
        return false;
    const TDeviceControlSkin deviceControl(control, skin);
    TBitmap held;
    // held keeps the scaled background alive through the paint call; the origin is 0, 0 because
    // DeviceBackground puts it there.
    paint(TControlCanvas{device, deviceControl, DeviceBackground(beneath, offset, size, ratio, held), TPoint{0, 0},
                         ratio});
    return true;
}
