/*
 * Draws and drives skinned scroll bars. Free functions measure a bar from its scroll info: arrow
 * length, thumb size and start, the part under a point and the position for a dragged thumb. Other
 * functions compose the bar's picture from the skin's track, arrow and thumb elements over what
 * lies beneath it. TovScrollBar uses these for bars owned by a TovScrollWnd: press, hover and drag
 * state live in one shared TovScrollInteraction, and each scroll step goes through SendScroll,
 * which lets the window handle it first. TovSkinnedBarStyle gives stand-alone QScrollBars that
 * their adapter skins the same layout and picture, so Qt's own mouse handling hits the parts where
 * they are drawn.
 */
#include "controls/adapters/ovScrollBar.h"

#include "controls/adapters/ovAdapterStyle.h"
#include "controls/adapters/ovScrollWnd.h"
#include "controls/core/DevicePaint.h"
#include "controls/core/ScreenBounds.h"
#include "graphics/sGraphUtils.h"
#include "platform/SystemMetrics.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sControlPaint.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComplex>

#include <algorithm>
#include <limits>

namespace {

// One element of a bar as the skin draws it, by the indices resolved per skin.
struct TBarElement
{
    // Indices into the skin's section and mask arrays, -1 for none. Glyph stays -1 for the two
    // track halves.
    int Section = -1;
    int Mask = -1;
    int Pattern = -1;
    int HotPattern = -1;
    int Glyph = -1;
    const char* Name = "";
};

// eTrack1 is the track before the thumb (left or top) and eTrack2 the track after it. eArrow1 and
// eArrow2 are the line-up and line-down buttons.
enum TElement { eTrack1, eTrack2, eArrow1, eArrow2, eThumb };

// Kind 0 picks the horizontal indices and any other kind the vertical ones. Name is handed to the
// painter together with the indices.
TBarElement ElementOf(const TsStdIndexes& s, int kind, TElement element)
{
    const bool h = kind == 0;
    switch (element) {
    case eTrack1:
        return h ? TBarElement{s.ScrollBar1H, s.ScrollBar1HMask, s.ScrollBar1HPattern, s.ScrollBar1HHotPattern, -1,
                               "SCROLLBAR1H"}
                 : TBarElement{s.ScrollBar1V, s.ScrollBar1VMask, s.ScrollBar1VPattern, s.ScrollBar1VHotPattern, -1,
                               "SCROLLBAR1V"};
    case eTrack2:
        return h ? TBarElement{s.ScrollBar2H, s.ScrollBar2HMask, s.ScrollBar2HPattern, s.ScrollBar2HHotPattern, -1,
                               "SCROLLBAR2H"}
                 : TBarElement{s.ScrollBar2V, s.ScrollBar2VMask, s.ScrollBar2VPattern, s.ScrollBar2VHotPattern, -1,
                               "SCROLLBAR2V"};
    case eArrow1:
        return h ? TBarElement{s.ScrollBtnLeft, s.ScrollBtnLeftMask, s.ScrollBtnLeftPattern,
                               s.ScrollBtnLeftHotPattern, s.ScrollBtnLeftGlyph, "SCROLLBTNLEFT"}
                 : TBarElement{s.ScrollBtnTop, s.ScrollBtnTopMask, s.ScrollBtnTopPattern, s.ScrollBtnTopHotPattern,
                               s.ScrollBtnTopGlyph, "SCROLLBTNTOP"};
    case eArrow2:
        return h ? TBarElement{s.ScrollBtnRight, s.ScrollBtnRightMask, s.ScrollBtnRightPattern,
                               s.ScrollBtnRightHotPattern, s.ScrollBtnRightGlyph, "SCROLLBTNRIGHT"}
                 : TBarElement{s.ScrollBtnBottom, s.ScrollBtnBottomMask, s.ScrollBtnBottomPattern,
                               s.ScrollBtnBottomHotPattern, s.ScrollBtnBottomGlyph, "SCROLLBTNBOTTOM"};
    case eThumb:
        return h ? TBarElement{s.ScrollSliderH, s.ScrollSliderHMask, s.ScrollSliderHPattern,
                               s.ScrollSliderHHotPattern, s.ScrollSliderHGlyph, "SCROLLSLIDERH"}
                 : TBarElement{s.ScrollSliderV, s.ScrollSliderVMask, s.ScrollSliderVPattern,
                               s.ScrollSliderVHotPattern, s.ScrollSliderVGlyph, "SCROLLSLIDERV"};
    }
    // Reached only for a value outside the enum; it yields an element with every index -1 and an
    // empty name.
    return {};
}

// Narrows 64-bit scroll values to int by saturating, e.g. 3000000000 becomes 2147483647.
int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The span [from, to) along a bar of the given kind and thickness.
TRect Span(int kind, int from, int to, int thickness)
{
    return kind == 0 ? TRect{from, 0, to, thickness} : TRect{0, from, thickness, to};
}

// What lies beneath a bar: its window's parent's background at the bar's
// place, or the window's colour for a window without parent.
struct TBarBackground
{
    BackgroundRequest Request;
    BackgroundRef Ref;
    TPoint P;
};

// A missing window or a top-level window has no parent to ask. In that case the window's colour
// (clFuchsia without a window) stands for the background, and P is the bar's offset in its window.
// Otherwise the parent is asked on the bar's behalf, and P is the bar's offset in that parent,
// used later to find the pixels beneath the bar.
void AskBarBackground(TBarBackground& result, const QWidget& bar, QWidget* window)
{
    QWidget* parent = window && !window->isWindow() ? window->parentWidget() : nullptr;
    if (!parent) {
        result.Ref.FillColor = window ? WidgetColor(window) : clFuchsia;
        const QPoint at = window ? bar.mapTo(window, QPoint()) : QPoint();
        result.P = TPoint{at.x(), at.y()};
        return;
    }
    result.Request.Asker = &bar;
    RequestParentBackground(result.Request, parent, false);
    result.Ref = BackgroundOfAnswer(result.Request);
    const QPoint at = bar.mapTo(parent, QPoint());
    result.P = TPoint{at.x(), at.y()};
}

// Where a bar is composed: its bitmap (one bitmap pixel per device pixel at
// Ratio), the skin whose pictures are painted, and what lies beneath the
// bitmap's top left corner. Areas are given in the bar's logical pixels.
struct TBarCanvas
{
    // Referenced, not owned: the bitmap must outlive the canvas.
    TBitmap& Image;
    TsSkinManager* Pictures;
    BackgroundRef Beneath;
    // Offset of the bitmap's corner within Beneath. It is zero when DeviceBackground has already
    // cut the background to the bar.
    TPoint Origin;
    double Ratio = 1.0;

    TRect Place(const TRect& area) const { return DeviceRect(area, Ratio); }
};

// An arrow or the thumb: painted in its own bitmap over the bar, its glyph
// centred in glyphArea (given from the element's corner), then copied into the bar.
void PaintElement(const TBarCanvas& canvas, const TBarElement& element, const TRect& area, int state,
                  const TRect& glyphArea)
{
    // Elements smaller than one device pixel are skipped. Each element is painted in its own
    // bitmap, with the bar's image at the element's place as what lies beneath. The tracks must
    // therefore be painted before the arrows and the thumb for their transparent parts to show the
    // track.
    const TRect place = canvas.Place(area);
    if (place.Width() <= 0 || place.Height() <= 0)
        return;
    TsSkinManager* manager = canvas.Pictures;
    TBitmap image = NewBitmap24(place.Width(), place.Height());
    const TRect whole{0, 0, place.Width(), place.Height()};
    PaintItemByIndex(element.Section, element.Mask, element.Pattern, manager, image, TPoint{place.Left, place.Top},
                     whole, state, true, MakeBackgroundRef(&canvas.Image, 0, 0), element.Name, element.HotPattern);
    if (manager->IsValidMask(element.Glyph)) {
        // Centred by the glyph's own size in the bitmap's pixels.
        const TsMaskData& glyph = manager->MaskArray[std::size_t(element.Glyph)];
        const TRect within = canvas.Place(TRect{area.Left + glyphArea.Left, area.Top + glyphArea.Top,
                                                area.Left + glyphArea.Right, area.Top + glyphArea.Bottom});
        // Offset of the glyph inside the element's bitmap, e.g. a 17-pixel glyph area at the
        // element's corner and a 9-pixel glyph give (17 - 9) / 2 = 4.
        const TPoint at{within.Left - place.Left + (within.Width() - StateWidth(glyph)) / 2,
                        within.Top - place.Top + (within.Height() - StateHeight(glyph)) / 2};
        PaintGlyphMask(image, at, state, MakeBackgroundRef(&image, 0, 0), glyph, 1);
    }
    CopyBitmapRect(canvas.Image, place, image, whole);
}

// A disabled bar: 60 % of what lies beneath it over the bar.
void DimBar(const TBarCanvas& canvas)
{
    TBitmap& bar = canvas.Image;
    // With the pixels beneath at hand, they are blended over the whole bar read at the bar's place
    // in them. Otherwise a uniform grey mask mixes in the fill colour; its grey level 153 is 60 %
    // of 255.
    if (canvas.Beneath.Ready && canvas.Beneath.Bmp) {
        const int x = canvas.Beneath.X + canvas.Origin.X, y = canvas.Beneath.Y + canvas.Origin.Y;
        BlendBitmapKeyed(bar, 0, 0, 0xFFFFFFFF, 0.4, TRect{x, y, x + bar.Width(), y + bar.Height()},
                         *canvas.Beneath.Bmp);
        return;
    }
    TBitmap mask = NewBitmap24(bar.Width(), bar.Height());
    FillRectColor(mask, TRect{0, 0, bar.Width(), bar.Height()}, RGBColor(153, 153, 153));
    ApplyColorByMask(bar, mask, canvas.Beneath.FillColor);
}

} // namespace

// The horizontal arrow width stands for both orientations. It fixes the layout and the hit zones
// even where a skin paints longer arrows.
int DefaultArrowLength()
{
    return SystemMetrics::HorzScrollArrowWidth;
}

int BarThickness(int kind)
{
    return kind == 0 ? SystemMetrics::HorzScrollBarHeight : SystemMetrics::VertScrollBarWidth;
}

// A skin draws bars of an orientation only when its first track section for that orientation is
// valid.
bool SkinDrawsBars(const TsSkinManager* skin, int kind)
{
    return skin->IsValidSection(kind == 0 ? skin->StdIndexes.ScrollBar1H : skin->StdIndexes.ScrollBar1V);
}

// A skin arrow gets its own length only when its section has ReservedBoolean set and its mask is
// valid. The result is never shorter than the standard arrow, e.g. a standard of 17 and a 21-pixel
// mask state give 21.
int SkinArrowLength(const TsSkinManager* skin, int kind)
{
    const int standard = DefaultArrowLength();
    const int section = kind == 0 ? skin->StdIndexes.ScrollBtnLeft : skin->StdIndexes.ScrollBtnTop;
    const int mask = kind == 0 ? skin->StdIndexes.ScrollBtnLeftMask : skin->StdIndexes.ScrollBtnTopMask;
    if (!skin->IsValidSection(section) || !skin->SectionArray[std::size_t(section)].ReservedBoolean
        || !skin->IsValidMask(mask))
        return standard;
    const TsMaskData& picture = skin->MaskArray[std::size_t(mask)];
    return std::max(standard, kind == 0 ? StateWidth(picture) : StateHeight(picture));
}

// Max becomes the last position plus page - 1, so Max - Min + 1 counts every value a page can
// cover. For example, minimum 0, maximum 90 and page step 10 give Max 99. A page of 0 counts as 1
// here.
TovScrollInfo ScrollInfoOf(const QScrollBar& bar)
{
    TovScrollInfo info;
    info.Min = bar.minimum();
    info.Page = bar.pageStep();
    info.Max = std::int64_t(bar.maximum()) + std::max<std::int64_t>(info.Page, 1) - 1;
    info.Pos = bar.sliderPosition();
    return info;
}

// Multiplies and divides in 128 bits so the product cannot overflow, rounding halves away from
// zero: 5 * 3 / 2 gives 8 and -5 * 3 / 2 gives -8. A zero divisor gives -1.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return -1;
    const __int128 product = __int128(a) * b;
    const __int128 half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const __int128 magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return std::int64_t(negative ? -magnitude : magnitude);
}

// The thumb's length is the page's share of the track between the two standard arrows, never below
// minThumb; a page of 0 gives one arrow length. Its start is the position's share of the room
// left, clamped into the track. For example, bar 134 and arrows 17 give L = 100. Then Min 0, Max
// 99 and Page 10 give R = 100 and t = 10, and Pos 45 gives c = 45 * 90 / 90 = 45, so the thumb
// starts at 17 + 45 = 62.
TovThumb ThumbMetrics(const TovScrollInfo& info, int barStart, int barLength, int minThumb)
{
    const int a = DefaultArrowLength();
    const std::int64_t L = barLength - 2 * a;
    const std::int64_t R = info.Max - info.Min + 1;
    std::int64_t t = 0;
    if (info.Page == 0)
        t = a;
    else if (R > 0)
        t = std::max<std::int64_t>(MulDiv64(info.Page, L, R), minThumb);
    std::int64_t c = 0;
    if (R > 0) {
        c = MulDiv64(info.Pos - info.Min, L - t, R - std::max<std::int64_t>(info.Page, 1));
        c = std::clamp<std::int64_t>(c, 0, std::max<std::int64_t>(L - t, 0));
    }
    return TovThumb{ClampToInt(t), ClampToInt(barStart + a + c)};
}

// Hit zones use the standard arrow length. A bar shorter than two arrows is split evenly between
// its arrows. A thumb filling the whole track leaves the middle hitting nothing. With the numbers
// above, along 30 is page up, 65 is the thumb and 90 is page down.
int HitTestBar(const TovScrollInfo& info, int barLength, int thickness, int along, int across, int minThumb)
{
    if (across < 0 || across >= thickness || along < 0 || along >= barLength)
        return sbNone;
    const int a = DefaultArrowLength(), n = barLength;
    const int zone = 2 * a < n ? a : n / 2;
    if (along < zone)
        return sbLineUp;
    if (along >= n - zone)
        return sbLineDown;
    const TovThumb thumb = ThumbMetrics(info, 0, n, minThumb);
    if (thumb.Length >= n - 2 * a)
        return sbNone;
    if (along >= thumb.Start && along < thumb.Start + thumb.Length)
        return sbThumbTrack;
    return along < thumb.Start ? sbPageUp : sbPageDown;
}

// Inverts ThumbMetrics for a dragged thumb: the start's offset past the first arrow is scaled from
// the thumb's room to the positions it can reach. For example, bar 134, arrows 17 and a 10-pixel
// thumb at 62 give offset 45 and room 90, and range 99 with page 10 gives 45 * 90 / 90 = 45. With
// a range below 1 the offset itself is added to Min; with no room the result is Min.
std::int64_t DragPosition(const TovScrollInfo& info, int barLength, int thumbLength, int thumbStart)
{
    const int a = DefaultArrowLength();
    const std::int64_t range = info.Max - info.Min;
    const std::int64_t offset = thumbStart - a;
    if (range < 1)
        return info.Min + offset;
    const std::int64_t room = barLength - 2 * a - thumbLength;
    if (room <= 0)
        return info.Min;
    // Both bars end at the last position (range - page + 1 past the first).
    return info.Min + MulDiv64(offset, range - info.Page + 1, room);
}

// Returns a 24-bit bitmap: the tracks split at the thumb's middle, the arrows at both ends and the
// thumb on top, the whole dimmed when disabled. A bar at most one pixel long, or one whose bitmap
// is empty, comes back unpainted.
TBitmap ComposeSkinnedBar(const QScrollBar& bar, QWidget* window, TsSkinManager* skin, const TovBarLook& look,
                          int minThumb, double ratio)
{
    // The layout is measured in logical pixels from the skin; the pictures
    // are painted from its copy made for the screen's device pixels.
    TsSkinManager* device = DeviceSkin(skin, ratio);
    // Without a device copy of the skin, the pictures are painted at logical size, so the bitmap
    // is not enlarged either.
    if (!device)
        ratio = 1.0;
    TBitmap image = NewBitmap24(DevicePixels(bar.width(), ratio), DevicePixels(bar.height(), ratio));
    const int kind = bar.orientation() == Qt::Horizontal ? 0 : 1;
    const int L = kind == 0 ? bar.width() : bar.height(), thick = kind == 0 ? bar.height() : bar.width();
    if (L <= 1 || image.Empty())
        return image;
    const TsStdIndexes& indexes = skin->StdIndexes;
    const bool enabled = look.Enabled, dragging = look.Dragging;
    // During a thumb drag, no arrow looks pressed or hot. A pressed look wins over hot, and hot
    // needs an enabled bar.
    auto arrowState = [&](int code) {
        if (dragging)
            return 0;
        if (look.PressedLook == code)
            return 2;
        return look.HotPart == code && enabled ? 1 : 0;
    };
    // The tracks have no hot look; each one looks pressed only while its own page is held and no
    // drag runs.
    const int thumbState = dragging ? 2 : (look.HotPart == sbThumbTrack && enabled ? 1 : 0);
    const int track1State = !dragging && look.PressedLook == sbPageUp ? 2 : 0;
    const int track2State = !dragging && look.PressedLook == sbPageDown ? 2 : 0;

    TBarBackground beneath;
    AskBarBackground(beneath, bar, window);
    // Receives any bitmap DeviceBackground builds for the device pixels. It is declared here so
    // that it lives as long as the canvas that may refer to it.
    TBitmap held;
    const TBarCanvas canvas =
        device ? TBarCanvas{image, device,
                            DeviceBackground(beneath.Ref, QPoint(beneath.P.X, beneath.P.Y), bar.size(), ratio, held),
                            TPoint{0, 0}, ratio}
               : TBarCanvas{image, skin, beneath.Ref, beneath.P};
    // a is the skin's arrow length, used only for painting. standard is the length the layout and
    // the hit zones use.
    const int a = SkinArrowLength(skin, kind), standard = DefaultArrowLength();
    auto paintTrack = [&](TElement which, int from, int to, int trackState) {
        const TBarElement e = ElementOf(indexes, kind, which);
        const TRect place = canvas.Place(Span(kind, from, to, thick));
        // The origin is added so that each track reads the background at its own place.
        PaintItemByIndex(e.Section, e.Mask, e.Pattern, canvas.Pictures, image,
                         TPoint{canvas.Origin.X + place.Left, canvas.Origin.Y + place.Top}, place, trackState, true,
                         canvas.Beneath, e.Name, e.HotPattern);
    };
    auto paintArrow = [&](TElement which, int from, int to, int arrowStateValue) {
        // The glyph sits in the outer end of the button, as long as a standard arrow.
        const int length = to - from;
        // For a 25-pixel skin arrow and a standard of 17, the first button's glyph area is 0..17
        // and the second's is 8..25. Each glyph thus sits at the bar's outer end.
        const int glyphFrom = which == eArrow1 ? 0 : std::max(0, length - standard);
        const int glyphTo = which == eArrow1 ? std::min(length, standard) : length;
        PaintElement(canvas, ElementOf(indexes, kind, which), Span(kind, from, to, thick), arrowStateValue,
                     Span(kind, glyphFrom, glyphTo, thick));
    };
    // Bars longer than both skin arrows get the full layout. Shorter ones are halved between the
    // two arrows, with no thumb and with tracks that never look pressed.
    if (2 * a < L) {
        const TovScrollInfo info = ScrollInfoOf(bar);
        TovThumb thumb = ThumbMetrics(info, 0, L, minThumb);
        // While dragging, the thumb is drawn where the mouse put it, not where the slider position
        // maps back to.
        if (dragging && look.DraggedStart >= 0)
            thumb.Start = look.DraggedStart;
        const int split = std::clamp(thumb.Start + thumb.Length / 2, 0, L);
        // Tracks first, then arrows and thumb, which use the tracks as their background.
        paintTrack(eTrack1, 0, split, track1State);
        paintTrack(eTrack2, split, L, track2State);
        paintArrow(eArrow1, 0, a, arrowState(sbLineUp));
        paintArrow(eArrow2, L - a, L, arrowState(sbLineDown));
        // The thumb is drawn only when the bar is enabled and the page's share fits between the
        // skin arrows. That share is taken against Max - Min and is never below minThumb, so a
        // one-value range, where MulDiv64 gives -1, is raised to minThumb.
        const std::int64_t shown =
            std::max<std::int64_t>(MulDiv64(info.Page, L - 2 * a, info.Max - info.Min), minThumb);
        if (enabled && shown > 0 && shown <= L - 2 * a)
            PaintElement(canvas, ElementOf(indexes, kind, eThumb),
                         Span(kind, thumb.Start, thumb.Start + thumb.Length, thick), thumbState,
                         Span(kind, 0, thumb.Length, thick));
    } else {
        const int half = L / 2;
        paintTrack(eTrack1, 0, half, 0);
        paintTrack(eTrack2, half, L, 0);
        paintArrow(eArrow1, 0, half, arrowState(sbLineUp));
        paintArrow(eArrow2, half, L, arrowState(sbLineDown));
    }
    if (!enabled)
        DimBar(canvas);
    return image;
}

// A bitmap of the widget's logical size is drawn as it is. A device-pixel bitmap of another size
// is drawn at the painter's device pixel ratio.
void DrawComposedBar(QPainter& painter, const TBitmap& image, QSize size)
{
    if (image.Width() == size.width() && image.Height() == size.height())
        DrawBitmap(painter, QPoint(0, 0), image, TImageAlpha::Premultiplied);
    else
        DrawDeviceBitmap(painter, QPoint(0, 0), image, painter.device()->devicePixelRatioF());
}

// One interaction state shared by every skinned bar. Bars tell their own part of it apart by
// TrackedWindow together with the press and hot kinds.
TovScrollInteraction& ScrollInteraction()
{
    static TovScrollInteraction state;
    return state;
}

// Mouse tracking delivers moves without buttons, which the hot look needs. The precise timer
// drives the repeated scrolling while an arrow or page is held.
TovScrollBar::TovScrollBar(Qt::Orientation orientation, TovScrollWnd* owner)
    : QScrollBar(orientation), owner_(owner)
{
    setMouseTracking(true);
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &TovScrollBar::RepeatTick);
}

bool TovScrollBar::IsSkinned() const
{
    // Unskinned bars leave painting, presses and moves to QScrollBar.
    if (!owner_ || !owner_->IsSkinnedNow())
        return false;
    return SkinDrawsBars(owner_->CommonData->ActiveManager(), Kind());
}

int TovScrollBar::ArrowLength(bool useSkin) const
{
    if (!useSkin || !owner_)
        return DefaultArrowLength();
    return SkinArrowLength(owner_->CommonData->ActiveManager(), Kind());
}

QSize TovScrollBar::sizeHint() const
{
    if (!IsSkinned())
        return QScrollBar::sizeHint();
    const QSize standard = QScrollBar::sizeHint();
    // The thickness comes from the system metrics while the length stays QScrollBar's, both kept
    // within the screen.
    return WithinScreen(Kind() == 0 ? QSize(standard.width(), BarThickness(0)) : QSize(BarThickness(1), standard.height()),
                        this);
}

bool TovScrollBar::IsTracked() const
{
    // This compares windows, not bars, so both bars of one window count as tracked; the kind
    // fields tell them apart.
    return owner_ && ScrollInteraction().TrackedWindow == owner_->Window();
}

TBitmap TovScrollBar::ComposeBar(double ratio) const
{
    // An unskinned bar gets a blank bitmap. A skinned one reads the shared state only where it
    // belongs to this window and orientation. The bar counts as enabled only if its window is
    // enabled as well.
    if (!IsSkinned())
        return NewBitmap24(DevicePixels(width(), ratio), DevicePixels(height(), ratio));
    const TovScrollInteraction& state = ScrollInteraction();
    const bool tracked = IsTracked();
    const bool pressedHere = tracked && state.PressedKind == Kind();
    TovBarLook look;
    look.HotPart = tracked && state.HotKind == Kind() ? state.HotPart : sbNone;
    look.PressedLook = pressedHere ? state.PressedLook : sbNone;
    look.Dragging = pressedHere && state.ThumbDragging;
    look.DraggedStart = look.Dragging ? state.DragShownStart : -1;
    look.Enabled = isEnabled() && (!owner_->Window() || owner_->Window()->isEnabled());
    return ComposeSkinnedBar(*this, owner_->Window(), owner_->CommonData->ActiveManager(), look, MinThumb, ratio);
}

void TovScrollBar::paintEvent(QPaintEvent* event)
{
    if (!IsSkinned()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    DrawComposedBar(painter, ComposeBar(devicePixelRatioF()), size());
}

int TovScrollBar::HitAt(QPoint point) const
{
    return HitTestBar(ScrollInfoOf(*this), Length(), Kind() == 0 ? height() : width(), Along(point), Across(point),
                      MinThumb);
}

void TovScrollBar::mousePressEvent(QMouseEvent* event)
{
    if (!IsSkinned()) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton || !isEnabled())
        return; // other buttons do nothing on a skinned bar
    // The press point is kept for TrackPress and RepeatTick, which hit-test it again.
    cursor_ = event->position().toPoint();
    TrackPress(HitAt(cursor_));
}

// Arrows and pages scroll once at once, then repeat: the first tick comes after 300 ms and
// RepeatTick shortens the interval to 55 ms. A thumb press records the thumb's length, its start
// and the grab offset for DragTo, and shows the slider down. Any other part records only the
// press.
void TovScrollBar::TrackPress(int part)
{
    TovScrollInteraction& state = ScrollInteraction();
    state.TrackedWindow = owner_->Window();
    state.PressedKind = Kind();
    state.PressedPart = part;
    if (part >= sbLineUp && part <= sbPageDown) {
        state.PressedLook = part;
        update();
        SendScroll(part, 0);
        repeatTimer_.start(300);
    } else if (part == sbThumbTrack) {
        const TovThumb thumb = ThumbMetrics(ScrollInfoOf(*this), 0, Length(), MinThumb);
        state.DragThumbLength = thumb.Length;
        state.DragThumbStart = state.DragShownStart = thumb.Start;
        state.DragGrabOffset = Along(cursor_) - thumb.Start;
        state.LastTrackPos = sliderPosition();
        state.ThumbDragging = true;
        setSliderDown(true);
        update();
    }
}

void TovScrollBar::RepeatTick()
{
    TovScrollInteraction& state = ScrollInteraction();
    // The repeat stops once the press has ended or belongs to another bar. A cursor off the
    // pressed part drops the pressed look and pauses scrolling without stopping the timer, so
    // scrolling resumes when the cursor comes back. Negative coordinates are clamped to 0 for the
    // hit test.
    if (repeatTimer_.interval() != 55)
        repeatTimer_.start(55);
    if (!IsTracked() || state.PressedKind != Kind() || state.PressedPart < sbLineUp || state.PressedPart > sbPageDown) {
        repeatTimer_.stop();
        return;
    }
    const QPoint at(std::max(0, cursor_.x()), std::max(0, cursor_.y()));
    const int hit = HitAt(at);
    const int look = hit == state.PressedPart ? hit : sbNone;
    if (look != state.PressedLook) {
        state.PressedLook = look;
        update();
    }
    if (state.PressedLook == sbNone)
        return;
    owner_->SelfSending = true;
    SendScroll(state.PressedLook, 0);
    if (owner_)
        owner_->SelfSending = false;
}

void TovScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!IsSkinned()) {
        QScrollBar::mouseMoveEvent(event);
        return;
    }
    event->accept();
    cursor_ = event->position().toPoint();
    TovScrollInteraction& state = ScrollInteraction();
    // Three modes: dragging the thumb, following whether the cursor is still over a held arrow or
    // page, or hovering.
    if (IsTracked() && state.PressedKind == Kind() && state.ThumbDragging) {
        DragTo(cursor_);
    } else if (IsTracked() && state.PressedKind == Kind() && state.PressedPart != sbNone) {
        const int look = HitAt(cursor_) == state.PressedPart ? state.PressedPart : sbNone;
        if (look != state.PressedLook) {
            state.PressedLook = look;
            update();
        }
    } else {
        HoverAt(cursor_);
    }
}

void TovScrollBar::HoverAt(QPoint point)
{
    TovScrollInteraction& state = ScrollInteraction();
    // When the hot state belongs to another window or orientation, this bar takes it over and
    // resets it. The bar repaints only when its hot part changes.
    if (!IsTracked() || state.HotKind != Kind()) {
        state.TrackedWindow = owner_->Window();
        state.HotKind = Kind();
        state.HotPart = state.PreviousHotPart = sbNone;
    }
    state.HotPart = HitAt(point);
    if (state.HotPart != state.PreviousHotPart)
        update();
    state.PreviousHotPart = state.HotPart;
}

void TovScrollBar::DragTo(QPoint point)
{
    TovScrollInteraction& state = ScrollInteraction();
    const int a = DefaultArrowLength(), L = Length();
    // The shown start follows the cursor minus the grab offset, kept between the arrows. For bar
    // 134, arrows 17 and a 10-pixel thumb, that is 17..107. A position is sent only when it
    // changes, and LastTrackPos keeps it for the final thumb-position message.
    const int shown = std::clamp(Along(point) - state.DragGrabOffset, a, std::max(a, L - a - state.DragThumbLength));
    state.DragShownStart = shown;
    update();
    const std::int64_t p = DragPosition(ScrollInfoOf(*this), L, state.DragThumbLength, shown);
    if (p == state.LastTrackPos)
        return;
    owner_->SelfSending = true;
    SendScroll(sbThumbTrack, p);
    if (owner_)
        owner_->SelfSending = false;
    state.LastTrackPos = p;
}

void TovScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    TovScrollInteraction& state = ScrollInteraction();
    // A bar that holds the press ends it here even if its skin went away in the meantime.
    if (!IsSkinned() && !(IsTracked() && state.PressedKind == Kind())) {
        QScrollBar::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->button() == Qt::LeftButton && IsTracked() && state.PressedKind == Kind())
        EndPress();
}

// An ongoing drag first sends a thumb-position message at the last tracked position. Every press
// then sends end-scroll, with position 0 unless a drag ended. The shared press state is then
// cleared.
void TovScrollBar::EndPress()
{
    TovScrollInteraction& state = ScrollInteraction();
    std::int64_t end = 0;
    repeatTimer_.stop();
    if (owner_)
        owner_->SelfSending = true;
    if (state.PressedPart == sbThumbTrack && state.ThumbDragging) {
        SendScroll(sbThumbPosition, state.LastTrackPos);
        state.ThumbDragging = false;
        end = state.LastTrackPos;
    }
    SendScroll(sbEndScroll, end);
    if (owner_)
        owner_->SelfSending = false;
    state.PressedKind = -1;
    state.PressedPart = state.PressedLook = sbNone;
    update();
}

void TovScrollBar::leaveEvent(QEvent* event)
{
    TovScrollInteraction& state = ScrollInteraction();
    // The hot state is cleared only when this bar owns it.
    if (IsTracked() && state.HotKind == Kind()) {
        state.HotKind = -1;
        state.HotPart = state.PreviousHotPart = sbNone;
        update();
    }
    QScrollBar::leaveEvent(event);
}

void TovScrollBar::changeEvent(QEvent* event)
{
    // Repaints so that the dimmed or normal look follows the enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
    QScrollBar::changeEvent(event);
}

// param holds the message number chosen by orientation in its high 16 bits and the scroll code in
// its low bits. The window hears SkinCmdBeforeScroll first, and an answer of 1 means it did the
// step itself, so the bar only releases the slider on a thumb position. Otherwise each code
// becomes a QScrollBar action. Tracking moves the slider only, while a thumb position releases it
// and sets the value. SkinCmdAfterScroll follows in either case.
void TovScrollBar::SendScroll(int code, std::int64_t position)
{
    QWidget* window = owner_ ? owner_->Window() : nullptr;
    const std::intptr_t message = Kind() == 0 ? 276 : 277;
    const std::intptr_t param = (message << 16) | code;
    const bool handledByWindow = window && SendSkinCommand(window, SkinCmdBeforeScroll, param) == 1;
    if (!handledByWindow) {
        switch (code) {
        case sbLineUp: triggerAction(SliderSingleStepSub); break;
        case sbLineDown: triggerAction(SliderSingleStepAdd); break;
        case sbPageUp: triggerAction(SliderPageStepSub); break;
        case sbPageDown: triggerAction(SliderPageStepAdd); break;
        case sbThumbTrack: setSliderPosition(ClampToInt(position)); break;
        case sbThumbPosition:
            setSliderDown(false);
            setValue(ClampToInt(position));
            break;
        default: break;
        }
    } else if (code == sbThumbPosition) {
        setSliderDown(false);
    }
    if (window)
        SendSkinCommand(window, SkinCmdAfterScroll, param);
}

namespace {

// The skin of a stand-alone bar its adapter skins now, or none.
TsSkinManager* SkinOfAdaptedBar(const QWidget* widget)
{
    // Only a QScrollBar whose adapter skins it now, with a skin that draws its orientation, yields
    // a skin. Any other widget yields none and is left to the base style.
    const auto* bar = qobject_cast<const QScrollBar*>(widget);
    const TovMainWnd* adapter = bar ? AdapterOf(bar) : nullptr;
    if (!adapter || !adapter->IsSkinnedNow())
        return nullptr;
    TsSkinManager* skin = adapter->CommonData->ActiveManager();
    return SkinDrawsBars(skin, bar->orientation() == Qt::Horizontal ? 0 : 1) ? skin : nullptr;
}

// Parts are tested in this order, so a mask holding several parts gives the first listed.
int ScrollCodeOf(QStyle::SubControls part)
{
    if (part & QStyle::SC_ScrollBarSubLine)
        return sbLineUp;
    if (part & QStyle::SC_ScrollBarAddLine)
        return sbLineDown;
    if (part & QStyle::SC_ScrollBarSubPage)
        return sbPageUp;
    if (part & QStyle::SC_ScrollBarAddPage)
        return sbPageDown;
    if (part & QStyle::SC_ScrollBarSlider)
        return sbThumbTrack;
    return sbNone;
}

// A part of a bar as the skinned bars hit-test it: standard-length arrow
// zones, the thumb by the thumb metrics, the pages between.
QRect BarPartRect(const QScrollBar& bar, QStyle::SubControl part)
{
    // Same layout as HitTestBar, with MinThumbLength as the least thumb. For example, L = 30 with
    // 17-pixel arrows gives each arrow zone 15. While the thumb is hidden, the slider and page
    // rectangles are empty, and span never yields a negative width.
    const int kind = bar.orientation() == Qt::Horizontal ? 0 : 1;
    const int L = kind == 0 ? bar.width() : bar.height(), thick = kind == 0 ? bar.height() : bar.width();
    const int a = DefaultArrowLength(), zone = 2 * a < L ? a : L / 2;
    const TovThumb thumb = ThumbMetrics(ScrollInfoOf(bar), 0, L, MinThumbLength);
    const bool thumbShown = 2 * a < L && thumb.Length < L - 2 * a;
    auto span = [&](int from, int to) {
        const TRect r = Span(kind, from, std::max(from, to), thick);
        return QRect(r.Left, r.Top, r.Width(), r.Height());
    };
    switch (part) {
    case QStyle::SC_ScrollBarSubLine: return span(0, zone);
    case QStyle::SC_ScrollBarAddLine: return span(L - zone, L);
    case QStyle::SC_ScrollBarGroove: return span(zone, L - zone);
    case QStyle::SC_ScrollBarSlider: return thumbShown ? span(thumb.Start, thumb.Start + thumb.Length) : QRect();
    case QStyle::SC_ScrollBarSubPage: return thumbShown ? span(zone, thumb.Start) : QRect();
    case QStyle::SC_ScrollBarAddPage: return thumbShown ? span(thumb.Start + thumb.Length, L - zone) : QRect();
    default: return QRect();
    }
}

class TovSkinnedBarStyle : public QProxyStyle
{
public:
    // A bar skinned in place is as thick as the skin's bars.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarExtent && SkinOfAdaptedBar(widget))
            return BarThickness(static_cast<const QScrollBar*>(widget)->orientation() == Qt::Horizontal ? 0 : 1);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // ... and as long as the style's own bar, as a replaced bar is: counted
    // at the skin's thickness twice over for its arrows, the length would
    // make every area holding one, and its window, taller.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const QSize sized = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type != CT_ScrollBar || !SkinOfAdaptedBar(widget))
            return sized;
        // For example, a base extent of 16 and a minimum slider of 8 give a length of 2 * 16 + 8 =
        // 40.
        const int length = 2 * QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget)
            + QProxyStyle::pixelMetric(PM_ScrollBarSliderMin, option, widget);
        return static_cast<const QScrollBar*>(widget)->orientation() == Qt::Horizontal ? QSize(length, sized.height())
                                                                                       : QSize(sized.width(), length);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        TsSkinManager* skin = control == CC_ScrollBar ? SkinOfAdaptedBar(widget) : nullptr;
        if (!skin) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        TovBarLook look;
        // The look comes from the style option: a sunken active part looks pressed (a sunken
        // slider looks dragged), and a hovered one looks hot. The bar passes itself as the window,
        // so the background beneath is asked of the bar's parent.
        const int part = ScrollCodeOf(option->activeSubControls);
        if (option->state & State_Sunken) {
            look.PressedLook = part;
            look.Dragging = part == sbThumbTrack;
        } else if (option->state & State_MouseOver) {
            look.HotPart = part;
        }
        look.Enabled = option->state & State_Enabled;
        auto* bar = const_cast<QScrollBar*>(static_cast<const QScrollBar*>(widget));
        const double ratio = painter->device()->devicePixelRatioF();
        DrawComposedBar(*painter, ComposeSkinnedBar(*bar, bar, skin, look, MinThumbLength, ratio), bar->size());
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ScrollBar && SkinOfAdaptedBar(widget))
            return BarPartRect(*static_cast<const QScrollBar*>(widget), part);
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget) const override
    {
        if (control != CC_ScrollBar || !SkinOfAdaptedBar(widget))
            return QProxyStyle::hitTestComplexControl(control, option, point, widget);
        // The slider is tested first, so it wins over the pages. The pages are empty rectangles
        // while the thumb is hidden, so they cannot hit then.
        for (const SubControl part : {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine,
                                      SC_ScrollBarSubPage, SC_ScrollBarAddPage})
            if (BarPartRect(*static_cast<const QScrollBar*>(widget), part).contains(point))
                return part;
        return SC_None;
    }
};

} // namespace

QStyle* SkinnedBarStyle()
{
    // The proxy style that adapters of stand-alone bars give them as their style, obtained through
    // SharedStyleOf.
    return SharedStyleOf<TovSkinnedBarStyle>();
}
