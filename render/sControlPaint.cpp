/*
 * Paints skinned controls into bitmaps from the active skin manager's sections, border pictures
 * and corner pictures. What lies behind a control is found by asking its parent: a skin command
 * answered with a bitmap or a colour, then a walk up through parents that show their own parent
 * through, then the parent rendering itself into the target, and last the parent's colour.
 * PaintItemOver lays the section background, the border picture and the section corners, in that
 * order, over a rectangle. ControlItemKeptArea and ControlItemRepeatingPart find the part of an
 * item that repeats on a fixed grid, so that part need not be painted again. PaintControlFrame and
 * RestoreCacheCorners work on the control's 24-bit cache bitmap, which is made or resized at the
 * owner's size on use.
 */
#include "render/sControlPaint.h"

#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstring>

namespace {

// Moves the background's offset by P, so a pixel at (x, y) of the target reads the parent bitmap
// at (X + P.X + x, Y + P.Y + y), as TBeneath::Put reads it.
BackgroundRef ShiftedBy(BackgroundRef background, TPoint P)
{
    background.X += P.X;
    background.Y += P.Y;
    return background;
}

// True only for a non-empty rect lying wholly in the target: in a 10x5 bitmap, {0,0,10,5} passes
// and {1,0,11,5} fails.
bool InsideBitmap(const TRect& rect, const TBitmap& target)
{
    return rect.Width() > 0 && rect.Height() > 0 && rect.Left >= 0 && rect.Top >= 0 && rect.Right <= target.Width()
        && rect.Bottom <= target.Height();
}

// Null when there is no manager or the border mask index is not a valid mask of it.
const TsMaskData* BorderPicture(const TsControlSkin& control)
{
    const TsSkinManager* skin = control.ActiveManager();
    return skin && skin->IsValidMask(control.BorderMaskIndex) ? &skin->MaskArray[std::size_t(control.BorderMaskIndex)]
                                                              : nullptr;
}

// A parent that does not answer paints itself, without its children, into
// the request's target at its area.
void PaintParentInto(BackgroundRequest& request, QWidget* parent)
{
    // The area is moved by the request's offset and written back into the request, so the caller
    // sees the moved area too.
    request.Area = TRect{request.Area.Left + request.OffsetX, request.Area.Top + request.OffsetY,
                         request.Area.Right + request.OffsetX, request.Area.Bottom + request.OffsetY};
    // Nothing is painted without a target bitmap, with an empty one, or with an area that has no
    // width or height after the move.
    if (!request.DC || request.DC->Empty() || request.Area.Width() <= 0 || request.Area.Height() <= 0)
        return;
    // A writable view over the bitmap's own rows, so the parent's rendering lands in request.DC
    // itself.
    QImage view = BitmapImage(*request.DC, TImageAlpha::Premultiplied);
    QPainter painter(&view);
    const QRect source(request.Area.Left, request.Area.Top, request.Area.Width(), request.Area.Height());
    parent->render(&painter, source.topLeft() - QPoint(request.OffsetX, request.OffsetY), QRegion(source),
                   QWidget::DrawWindowBackground);
}

// The state frame of a border picture as its corners are restored: a
// picture without a count is three masked frames over its own bitmap.
TRect CornerFrame(const TsMaskData& mask, const TBitmap& source, int state)
{
    // A picture with ImageCount 0 and its own Bmp splits its source into 3 columns and 2 rows and
    // takes the top row's frame of the state, clamped to 0..2. With a 90x40 source, state 1 gives
    // {30,0,60,20}.
    if (mask.ImageCount == 0 && mask.Bmp) {
        const int width = source.Width() / 3, height = source.Height() / 2;
        const int frame = std::clamp(state, 0, 2);
        return TRect{frame * width, 0, frame * width + width, height};
    }
    // Otherwise the state frames lie side by side from mask.R's top left, each StateWidth by
    // StateHeight, with the state clamped and the sums saturated.
    const int width = StateWidth(mask), height = StateHeight(mask);
    return SizedRect(SatAdd(mask.R.Left, SatMul(ClampedState(mask, state), width)), mask.R.Top, width, height);
}

// Pixels are stored blue, green, red, so clFuchsia's parts are compared in that order.
bool IsKeyColour(const std::uint8_t* p)
{
    return p[0] == GetBValue(clFuchsia) && p[1] == GetGValue(clFuchsia) && p[2] == GetRValue(clFuchsia);
}

// What lies beneath a cache pixel: a parent bitmap's pixel or a colour.
struct TBeneath
{
    // Held by reference: a TBeneath must not outlive the BackgroundRef it was made from.
    const BackgroundRef& Background;
    // When false, a pixel with no parent bitmap beneath it is left as it is instead of taking the
    // fill colour.
    bool WriteColour;

    void Put(std::uint8_t* d, int x, int y) const
    {
        // A parent bitmap counts only while the reference is Ready.
        const TBitmap* parent = Background.Ready ? Background.Bmp : nullptr;
        if (!parent) {
            if (WriteColour) {
                const TColor rgb = ColorToRGB(Background.FillColor);
                d[0] = GetBValue(rgb), d[1] = GetGValue(rgb), d[2] = GetRValue(rgb);
            }
            return;
        }
        // x and y are cache coordinates and the offset maps them into the parent bitmap; a pixel
        // that maps outside it keeps its value.
        const int px = Background.X + x, py = Background.Y + y;
        if (px < 0 || py < 0 || px >= parent->Width() || py >= parent->Height())
            return;
        // Only blue, green and red are copied; a 32-bit parent's fourth byte is not.
        std::memcpy(d, parent->ScanLine(py) + px * parent->BytesPerPixel(), 3);
    }
};

// The key-colour pixels of one source block give way to what lies beneath
// the same place of the cache.
void RestoreKeyPixels(TBitmap& cache, TPoint at, const TBitmap& source, const TRect& from, const TBeneath& beneath)
{
    // Each pixel is checked against both bitmaps, so a block partly outside either is trimmed
    // pixel by pixel. The cache is addressed at 3 bytes a pixel, so it must be 24-bit, as
    // PaintControlFrame makes it.
    const int sbpp = source.BytesPerPixel();
    for (int y = 0; y < from.Height(); ++y) {
        const int sy = from.Top + y, cy = at.Y + y;
        if (sy < 0 || sy >= source.Height() || cy < 0 || cy >= cache.Height())
            continue;
        for (int x = 0; x < from.Width(); ++x) {
            const int sx = from.Left + x, cx = at.X + x;
            if (sx < 0 || sx >= source.Width() || cx < 0 || cx >= cache.Width())
                continue;
            if (IsKeyColour(source.ScanLine(sy) + sx * sbpp))
                beneath.Put(cache.ScanLine(cy) + cx * 3, cx, cy);
        }
    }
}

// The parent's background for a control, its offset moved to the control's place.
BackgroundRef BackgroundAtControl(const QWidget* control)
{
    // Only a bitmap answer is shifted; a colour answer has no offset to move.
    BackgroundRef background = ParentBackgroundOf(control);
    return background.Ready ? ShiftedBy(background, TPoint{control->x(), control->y()}) : background;
}

// The part of rect where PaintControlItem paints the background alone: inside the border picture's bands and
// clear of the section's corner pictures. Nothing when the border picture may fill its centre, unless
// overCentre (the part then holds the centre alone).
std::optional<TRect> BackgroundOnlyPart(const TsControlSkin& control, const TsGeneralData& section, TRect rect,
                                        bool overCentre = false)
{
    // Callers pass a section taken from control.Section(), which is non-null only when a manager
    // exists, so the manager is dereferenced without a check.
    const TsSkinManager& skin = *control.ActiveManager();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (const TsMaskData* border = BorderPicture(control)) {
        if ((border->StretchMode & bfFillCenter) && !overCentre)
            return std::nullopt;
        const int index = control.BorderMaskIndex;
        // Each border band is the larger of the picture's own width and the manager's width for
        // that mask index.
        left = std::max<int>(border->WL, skin.MaskWL(index));
        top = std::max<int>(border->WT, skin.MaskWT(index));
        right = std::max<int>(border->WR, skin.MaskWR(index));
        bottom = std::max<int>(border->WB, skin.MaskWB(index));
    }
    // A valid corner picture widens its side band to its width and its top or bottom band to its
    // height. Border WL 4 with a top-left corner 10 wide and 6 high gives left 10 and top 6.
    const auto corner = [&](int index, int& side, int& end) {
        if (!skin.IsValidMask(index))
            return;
        side = std::max(side, StateWidth(skin.MaskArray[std::size_t(index)]));
        end = std::max(end, StateHeight(skin.MaskArray[std::size_t(index)]));
    };
    corner(section.ImgTopLeft, left, top);
    corner(section.ImgTopRight, right, top);
    corner(section.ImgBtmLeft, left, bottom);
    corner(section.ImgBtmRight, right, bottom);
    // Bands below zero count as zero and the subtraction saturates. Rect {0,0,100,40} with bands
    // 10, 6, 4, 4 gives {10,6,96,36}. Bands wider than the rect leave an empty or inverted part,
    // which OnStepsInside turns into an empty rect.
    return TRect{SatAdd(rect.Left, std::max(left, 0)), SatAdd(rect.Top, std::max(top, 0)),
                 SatSub(rect.Right, std::max(right, 0)), SatSub(rect.Bottom, std::max(bottom, 0))};
}

// value moved towards origin + k * step, up or down; up expects value >= origin.
int StepUp(int value, int origin, int step)
{
    // Rounds up to the next grid line from origin; step must be positive. Value 13, origin 2, step
    // 4 gives 2 + 14 / 4 * 4 = 14.
    return origin + (value - origin + step - 1) / step * step;
}

int StepDown(int value, int origin, int step)
{
    // Rounds down, giving origin itself for anything at or below it. Value 13, origin 2, step 4
    // gives 2 + 11 / 4 * 4 = 10.
    return value <= origin ? origin : origin + (value - origin) / step * step;
}

// The tile the border picture lays unchanged over its centre, from the centre's top left; nothing when it
// stretches, blends or leaves its centre (or is not painted in state).
std::optional<TPoint> CentreTile(const TsControlSkin& control, int state)
{
    // Needs a 24-bit source, MaskType 0, and bfFillCenter set without bfStretch; a picture painted
    // only when active gives nothing in state 0.
    const TsMaskData* border = BorderPicture(control);
    const TBitmap* source = border ? MaskSourceBitmap(*border) : nullptr;
    if (!source || source->PixelFormat() != TPixelFormat::pf24bit || border->MaskType != 0
        || (border->StretchMode & (bfFillCenter | bfStretch)) != bfFillCenter
        || (state == 0 && (border->StretchMode & bfActiveOnly)))
        return std::nullopt;
    // The tile is the state frame less its border bands: a 30x20 frame with WL 5, WR 5, WT 4 and
    // WB 4 gives a 20x12 tile. A tile with no area gives none.
    const TPoint tile{StateWidth(*border) - border->WL - border->WR, StateHeight(*border) - border->WT - border->WB};
    return tile.X > 0 && tile.Y > 0 ? std::optional(tile) : std::nullopt;
}

} // namespace

TRect OnStepsInside(TRect part, TRect other, TRect limit, TPoint origin, TPoint repeat)
{
    // The overlap of part, other and limit, starting no earlier than origin, with its left and top
    // rounded up and its right and bottom rounded down to the repeat grid. Part {3,0,50,20} inside
    // larger rects, origin (0,0) and repeat (8,8) give {8,0,48,16}; anything without area becomes
    // an empty TRect.
    const TRect keep{StepUp(std::max({part.Left, other.Left, limit.Left, origin.X}), origin.X, repeat.X),
                     StepUp(std::max({part.Top, other.Top, limit.Top, origin.Y}), origin.Y, repeat.Y),
                     StepDown(std::min({part.Right, other.Right, limit.Right}), origin.X, repeat.X),
                     StepDown(std::min({part.Bottom, other.Bottom, limit.Bottom}), origin.Y, repeat.Y)};
    return keep.Width() > 0 && keep.Height() > 0 ? keep : TRect{};
}

// ownerControl_ is null when the owner is not a widget.
TsControlSkin::TsControlSkin(QObject* owner) : ownerObject_(owner), ownerControl_(qobject_cast<QWidget*>(owner))
{
}

TsSkinManager* TsControlSkin::ActiveManager() const
{
    // The control's own manager while it is set, else the default manager, which may be null;
    // callers check it.
    return skinManager_ ? skinManager_.data() : TsSkinManager::DefaultManager();
}

const TsGeneralData* TsControlSkin::Section() const
{
    const TsSkinManager* skin = ActiveManager();
    // Null without a manager or when SectionIndex is not a valid section of it.
    return skin && skin->IsValidSection(SectionIndex) ? &skin->SectionArray[std::size_t(SectionIndex)] : nullptr;
}

TColor TsControlSkin::OwnerColor() const
{
    // A non-widget owner takes the colour of its parent when that is a widget; with neither,
    // WidgetColor gives clFuchsia.
    if (ownerControl_)
        return WidgetColor(ownerControl_);
    return WidgetColor(ownerObject_ ? qobject_cast<QWidget*>(ownerObject_->parent()) : nullptr);
}

TColor TsControlSkin::CustomColorValue() const
{
    // Without CustomColor the value is clFuchsia, the same value WidgetColor gives for no widget.
    return CustomColor ? OwnerColor() : clFuchsia;
}

TColor WidgetColor(const QWidget* widget)
{
    if (!widget)
        return clFuchsia;
    // The colour of the widget's background role in its palette, with alpha dropped.
    const QColor color = widget->palette().color(widget->backgroundRole());
    return RGBColor(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

bool ShowsParentThrough(const QWidget* widget)
{
    // A child widget that fills no background, paints nothing opaque and has no styled background
    // shows its parent; a window never does.
    return widget && widget->parentWidget() && !widget->isWindow() && !widget->autoFillBackground()
        && !widget->testAttribute(Qt::WA_OpaquePaintEvent) && !widget->testAttribute(Qt::WA_StyledBackground);
}

bool RequestParentBackground(BackgroundRequest& request, QWidget* parent, bool drawIt)
{
    // Kind is reset first: 0 means no answer, 1 a colour and 2 a bitmap, as BackgroundOfAnswer
    // reads it.
    request.Kind = 0;
    request.DrawIt = drawIt;
    if (!parent)
        return false;
    // The parent is asked first through the skin command, with the request's address; a skinned
    // parent fills in Kind.
    SendSkinCommand(parent, SkinCmdGetBackground, reinterpret_cast<std::intptr_t>(&request));
    if (request.Kind != 0)
        return true;
    // A see-through parent that did not answer passes the question up. A bitmap answer from above
    // gets the parent's position added: for a parent at (10,5), OffsetX grows by 10 and OffsetY by
    // 5.
    if (!drawIt && ShowsParentThrough(parent)) {
        const bool answered = RequestParentBackground(request, parent->parentWidget(), false);
        if (request.Kind == 2) {
            request.OffsetX += parent->x();
            request.OffsetY += parent->y();
        }
        return answered;
    }
    // When drawing, the parent renders itself into request.DC, and the result is false although
    // something was painted.
    if (drawIt) {
        PaintParentInto(request, parent);
        return false;
    }
    // Last comes the parent's colour: its answer to SkinCmdGetColor, with an answer of 0 taken as
    // none and the palette colour used instead.
    request.Kind = 1;
    const TColor answer = TColor(SendSkinCommand(parent, SkinCmdGetColor, 0));
    request.Color = answer != 0 ? answer : WidgetColor(parent);
    return false;
}

BackgroundRef BackgroundOfAnswer(const BackgroundRequest& answer)
{
    // A bitmap answer needs its Bmp; anything else becomes a colour reference, clFuchsia when
    // nobody answered.
    if (answer.Kind == 2 && answer.Bmp)
        return MakeBackgroundRef(answer.Bmp, answer.OffsetX, answer.OffsetY);
    BackgroundRef colour;
    colour.FillColor = answer.Kind == 1 ? answer.Color : clFuchsia;
    return colour;
}

BackgroundRef ParentBackgroundOf(const QWidget* control)
{
    // Never draws; a control without a parent widget gets a clFuchsia colour reference.
    BackgroundRequest request;
    request.Asker = control;
    RequestParentBackground(request, control ? control->parentWidget() : nullptr, false);
    return BackgroundOfAnswer(request);
}

void PaintControlBackground(const TsControlSkin& control, const BackgroundRef& background, int state,
                            TBitmap& target, TPoint P, TRect rect)
{
    PaintSectionBackground(control.SectionIndex, control.SkinSection(), background, control.CustomColorValue(),
                           control.TextureIndex, control.HotTextureIndex, control.ActiveManager(), target, P, rect,
                           state);
}

namespace {

// reachesOut: rect may reach past target's edges, and only its part inside is painted.
void PaintItemOver(const TsControlSkin& control, const BackgroundRef& background, bool cornerMode, bool fillCenter,
                   TBitmap& target, TPoint P, TRect rect, int state, const std::vector<TRect>& backgroundAreas,
                   bool reachesOut)
{
    const TsGeneralData* section = control.Section();
    // With reachesOut the rect only has to overlap the target; otherwise it must lie wholly inside
    // it.
    const TRect inside = ClampRect(rect, target.Width(), target.Height());
    const bool paints = reachesOut ? rect.Width() > 0 && rect.Height() > 0 && inside.Width() > 0 && inside.Height() > 0
                                   : InsideBitmap(rect, target);
    if (!section || !paints)
        return;
    // Background first, then the border picture, then the section corners: each later layer covers
    // the earlier ones.
    for (const TRect& area : backgroundAreas)
        PaintControlBackground(control, background, state, target, P, area);
    const TsMaskData* border = BorderPicture(control);
    // A border picture marked active-only is left out in state 0.
    if (border && (state != 0 || !(border->StretchMode & bfActiveOnly)))
        PaintBorderMask(target, rect, fillCenter, cornerMode, state, *border, ShiftedBy(background, P));
    // A non-null section implies an active manager.
    PaintSectionCorners(*control.ActiveManager(), *section, target, rect, state);
}

} // namespace

void PaintControlItem(const TsControlSkin& control, const BackgroundRef& background, bool cornerMode,
                      bool fillCenter, TBitmap& target, TPoint P, TRect rect, int state)
{
    // The background covers the whole rect, and the rect must lie wholly inside the target.
    PaintItemOver(control, background, cornerMode, fillCenter, target, P, rect, state, {rect}, false);
}

void PaintControlItemIn(const TsControlSkin& control, const BackgroundRef& background, bool fillCenter,
                        TBitmap& target, TPoint P, TRect rect, int state, const std::vector<TRect>& backgroundAreas)
{
    // The background is painted only in backgroundAreas, such as those AreasAround gives around a
    // kept part, and the rect may reach past the target.
    PaintItemOver(control, background, false, fillCenter, target, P, rect, state, backgroundAreas, true);
}

TRect ControlItemKeptArea(const TsControlSkin& control, int state, TRect before, TRect after, TRect limit)
{
    const TsGeneralData* section = control.Section();
    // Only when the top left stays put: moving it would shift the repeating pattern under the kept
    // pixels.
    if (!section || before.Left != after.Left || before.Top != after.Top)
        return {};
    const std::optional<TPoint> repeat =
        SectionLookRepeat(control.SectionIndex, control.SkinSection(), control.CustomColorValue(),
                          control.TextureIndex, control.HotTextureIndex, control.ActiveManager(), state);
    const std::optional<TRect> was = BackgroundOnlyPart(control, *section, before);
    const std::optional<TRect> is = BackgroundOnlyPart(control, *section, after);
    // Nothing is kept when the look does not repeat or the border picture may fill its centre.
    if (!repeat || !was || !is)
        return {};
    return OnStepsInside(*was, *is, limit, TPoint{after.Left, after.Top}, *repeat);
}

std::optional<TRepeatingPart> ControlItemRepeatingPart(const TsControlSkin& control, int state, TRect rect, TRect limit,
                                                       bool borderPainted)
{
    // With the same rect before and after, this is the background-only part of rect cut to the
    // repeat grid and to limit.
    const TRect kept = ControlItemKeptArea(control, state, rect, rect, limit);
    const std::optional<TPoint> repeat =
        SectionLookRepeat(control.SectionIndex, control.SkinSection(), control.CustomColorValue(),
                          control.TextureIndex, control.HotTextureIndex, control.ActiveManager(), state);
    if (!repeat)
        return std::nullopt;
    // OnStepsInside returns either a part with area or an empty rect, so a positive width is
    // enough.
    if (kept.Width() > 0)
        return TRepeatingPart{kept, *repeat};
    // Otherwise the centre of a tiled border picture may repeat, but only when the border is
    // painted.
    if (!borderPainted)
        return std::nullopt;
    const TsGeneralData* section = control.Section();
    const std::optional<TPoint> tile = CentreTile(control, state);
    const std::optional<TRect> centre = section ? BackgroundOnlyPart(control, *section, rect, true) : std::nullopt;
    if (!tile || !centre)
        return std::nullopt;
    // The centre is cut to the background's repeat grid from rect's top left, while the step
    // reported is the border's tile.
    const TRect part = OnStepsInside(*centre, *centre, limit, TPoint{rect.Left, rect.Top}, *repeat);
    return part.Width() > 0 ? std::optional(TRepeatingPart{part, *tile}) : std::nullopt;
}

// The strips of rect above, below, left and right of keep, with empty ones dropped. Rect
// {0,0,100,40} with keep {8,8,96,32} gives {0,0,100,8}, {0,32,100,40}, {0,8,8,32} and
// {96,8,100,32}.
std::vector<TRect> AreasAround(TRect rect, TRect keep)
{
    std::vector<TRect> areas;
    for (const TRect& area : {TRect{rect.Left, rect.Top, rect.Right, keep.Top}, TRect{rect.Left, keep.Bottom, rect.Right, rect.Bottom},
                              TRect{rect.Left, keep.Top, keep.Left, keep.Bottom}, TRect{keep.Right, keep.Top, rect.Right, keep.Bottom}})
        if (area.Width() > 0 && area.Height() > 0)
            areas.push_back(area);
    return areas;
}

void PaintControlItemFromParent(const TsControlSkin& skin, const QWidget* control, bool cornerMode, bool fillCenter,
                                TBitmap& target, TPoint P, TRect rect, int state)
{
    // The parent's background is asked for again on each call.
    PaintControlItem(skin, ParentBackgroundOf(control), cornerMode, fillCenter, target, P, rect, state);
}

void PaintControlFrame(TBitmap& dc, TRect rect, int frameWidth, TRect& clientRect, int state,
                       TsControlSkin& control, TColor effectiveColor)
{
    // Without an owner the background is a default BackgroundRef.
    const QWidget* owner = control.OwnerControl();
    const BackgroundRef background = owner ? BackgroundAtControl(owner) : BackgroundRef{};
    const TsMaskData* border = BorderPicture(control);
    // Without a border picture, a plain colour frame of frameWidth is drawn straight into dc, and
    // clientRect is left untouched.
    if (!border) {
        if (frameWidth > 0)
            FillFrameColor(dc, rect, effectiveColor, frameWidth, frameWidth, frameWidth, frameWidth);
        return;
    }
    // The cache is made on first use and remade as a 24-bit bitmap whenever the owner's size
    // differs, losing what it held.
    if (!control.CacheBitmap)
        control.CacheBitmap = std::make_unique<TBitmap>();
    TBitmap& cache = *control.CacheBitmap;
    if (owner && (cache.Width() != owner->width() || cache.Height() != owner->height()))
        cache = NewBitmap24(owner->width(), owner->height());
    const TsSkinManager& skin = *control.ActiveManager();
    const int index = control.BorderMaskIndex;
    const int wl = skin.MaskWL(index), wt = skin.MaskWT(index), wr = skin.MaskWR(index), wb = skin.MaskWB(index);
    // For MaskType 1, the rows under the frame are first filled from the parent bitmap, from
    // rect's left to the cache's right edge, or with colour bands of the border widths when there
    // is no bitmap.
    if (border->MaskType == 1) {
        if (background.Ready)
            CopyBitmapRect(cache, TRect{rect.Left, rect.Top, cache.Width(), rect.Bottom}, *background.Bmp,
                           TRect{background.X + rect.Left, background.Y + rect.Top,
                                 background.X + cache.Width(), background.Y + rect.Bottom});
        else
            FillFrameColor(cache, rect, effectiveColor, wl, wt, wr, wb);
    }
    // The border picture is painted into the cache, not into dc.
    PaintBorderMask(cache, rect, false, true, state, *border, background);
    // The client area starts inside the border picture's bands.
    clientRect = TRect{SatAdd(rect.Left, wl), SatAdd(rect.Top, wt), SatSub(rect.Right, wr), SatSub(rect.Bottom, wb)};
    if (frameWidth <= 0)
        return;
    // The colour band each side needs beyond the picture's own width, capped by what the opposite
    // band leaves. With frameWidth 6, width 100, wl 4 and wr 4, this is min(6, 96) - 4 = 2; with
    // wl 8 it is 0.
    auto extra = [&](int size, int own, int opposite) {
        return std::max(0, SatSub(std::min(frameWidth, SatSub(size, opposite)), own));
    };
    FillFrameColor(cache, clientRect, effectiveColor, extra(rect.Width(), wl, wr), extra(rect.Height(), wt, wb),
                   extra(rect.Width(), wr, wl), extra(rect.Height(), wb, wt));
    // The client rect is then inset by frameWidth on every side, with its right never left of its
    // left and its bottom never above its top.
    const int innerLeft = SatAdd(rect.Left, frameWidth), innerTop = SatAdd(rect.Top, frameWidth);
    clientRect = TRect{innerLeft, innerTop, std::max(innerLeft, SatSub(rect.Right, frameWidth)),
                       std::max(innerTop, SatSub(rect.Bottom, frameWidth))};
    // The frame bands are copied into dc only when dc is not the cache itself.
    if (&dc != &cache)
        CopyFrameBands(dc, cache, rect, frameWidth);
}

void RestoreCacheCorners(TsControlSkin& control, int state, int corners)
{
    // Nothing happens without a source bitmap, a non-empty cache or an owner, or when the owner is
    // smaller than 2x2.
    const TsMaskData* border = BorderPicture(control);
    const QWidget* owner = control.OwnerControl();
    const TBitmap* source = border ? MaskSourceBitmap(*border) : nullptr;
    if (!source || !control.CacheBitmap || control.CacheBitmap->Empty() || !owner || owner->width() < 2
        || owner->height() < 2)
        return;
    const BackgroundRef background = BackgroundAtControl(owner);
    // For MaskType 0 with no known colour (a clFuchsia fill), colour is not written: key pixels
    // change only where a parent bitmap lies beneath them.
    const TBeneath beneath{background, !(border->MaskType == 0 && background.FillColor == clFuchsia)};
    const TRect frame = CornerFrame(*border, *source, state);
    const int wl = border->WL, wt = border->WT, wr = border->WR, wb = border->WB;
    const int W = owner->width(), H = owner->height();
    // The right corners are read at the frame's left plus wl plus the centre width, that is, frame
    // width minus wl and wr but never below 0. Frame {30,0,60,20} with wl 5 and wr 5 gives 30 + 5
    // + 20 = 55.
    const int rightSource = SatAdd(frame.Left, SatAdd(wl, std::max(0, SatSub(frame.Width(), wl + wr))));
    const int bottomSource = SatSub(SatAdd(frame.Top, frame.Height()), wb);
    TBitmap& cache = *control.CacheBitmap;
    // Corner bits are 1 for top left, 2 for bottom left, 4 for top right and 8 for bottom right;
    // the right and bottom corners sit at W - wr and H - wb in the cache.
    if (corners & 1)
        RestoreKeyPixels(cache, {0, 0}, *source, TRect{frame.Left, frame.Top, frame.Left + wl, frame.Top + wt}, beneath);
    if (corners & 2)
        RestoreKeyPixels(cache, {0, H - wb}, *source, TRect{frame.Left, bottomSource, frame.Left + wl, bottomSource + wb},
                         beneath);
    if (corners & 4)
        RestoreKeyPixels(cache, {W - wr, 0}, *source, TRect{rightSource, frame.Top, rightSource + wr, frame.Top + wt},
                         beneath);
    if (corners & 8)
        RestoreKeyPixels(cache, {W - wr, H - wb}, *source,
                         TRect{rightSource, bottomSource, rightSource + wr, bottomSource + wb}, beneath);
}

TsEditColors EditColorsOf(const TsGeneralData& section, int state)
{
    // State 0 takes the section's normal colours and any other state its hot colours, each with
    // font colour entry 1.
    return state == 0 ? TsEditColors{section.Color, section.FontColor[1]}
                      : TsEditColors{section.HotColor, section.HotFontColor[1]};
}

TRect BorderBands(const TsControlSkin& skin, int fallback)
{
    const TsSkinManager* manager = skin.ActiveManager();
    const int border = skin.BorderMaskIndex;
    // The result carries four band widths, not a rectangle; without a valid mask every side is the
    // fallback.
    if (!manager || !manager->IsValidMask(border))
        return TRect{fallback, fallback, fallback, fallback};
    return TRect{manager->MaskWL(border), manager->MaskWT(border), manager->MaskWR(border), manager->MaskWB(border)};
}
