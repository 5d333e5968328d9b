/*
 * Composes a skinned window's whole picture into its skin data's cache bitmap and paints it, at 1x
 * and at device pixel ratios. Compose rebuilds only when the cache is dirty. Build then paints
 * either just the title and menu bands over a saved frame band, or everything: the frame or client
 * background, the grip, the title, the menu band and the MDI area. A client whose rows repeat can
 * be kept in pieces (pieces_) and joined only when the whole image is asked for. Title bands are
 * kept in two slots keyed by TTitleInputs. The device image likewise keeps its frame band and a
 * tile of repeating rows. MarkDirty marks the cache for rebuilding; Paint composes, updates the
 * window mask and draws the damage.
 */
#include "controls/form/FormComposer.h"

#include "controls/core/DevicePaint.h"
#include "controls/form/sMDIForm.h"
#include "controls/form/sSkinProvider.h"
#include "engine/sSkinManager.h"
#include "graphics/PixelScale.h"
#include "graphics/sGraphUtils.h"
#include "platform/SystemMetrics.h"
#include "render/BitmapImage.h"
#include "render/sBitmapCopy.h"
#include "render/sDevicePictures.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"
#include "render/sSkinText.h"

#include <QApplication>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

int AlignmentFlag(TAlignment alignment, Qt::LayoutDirection direction)
{
    const bool rightToLeft = direction == Qt::RightToLeft;
    switch (alignment) {
    // Right to left swaps left and right alignment; centred text stays centred.
    case taRightJustify: return rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    }
}

// The application style's menu-button icon, loaded once per style and kept
// on it: reading it from its file for every window image cost more than the
// whole title.
QIcon StandardTitleIcon()
{
    constexpr const char* Cached = "vespiraTitleIcon";
    QStyle* style = QApplication::style();
    QVariant icon = style->property(Cached);
    // An invalid value means this style has not been asked yet. A new application style starts
    // without the property, so it gets its own icon.
    if (!icon.isValid()) {
        icon = QVariant::fromValue(style->standardIcon(QStyle::SP_TitleBarMenuButton));
        style->setProperty(Cached, icon);
    }
    return icon.value<QIcon>();
}

// A key of a small picture's size, format and pixels.
std::size_t ContentKey(const TBitmap& bitmap)
{
    if (bitmap.Empty())
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(bitmap.ScanLine(0));
    // The hash reads Stride × Height bytes from row 0 as one block, so the bytes past each row's
    // pixels count too.
    return qHashMulti(0, bitmap.Width(), bitmap.Height(), int(bitmap.PixelFormat()),
                      qHashBits(bytes, std::size_t(bitmap.Stride()) * std::size_t(bitmap.Height())));
}

// The rows of rect in image, which repeat every period rows, as a band of
// at least QuickBandRows rows starting at its top.
QImage RepeatedRows(const QImage& image, const TRect& rect, int period)
{
    // The tile holds a whole number of periods, so drawing it again right below itself continues
    // the pattern. It is one period tall when the period is longer than QuickBandRows.
    QImage tile(rect.Width(), period * std::max(1, QuickBandRows / period), image.format());
    if (tile.isNull())
        return tile;
    const std::size_t pixel = std::size_t(image.depth() / 8);
    // Tile row y is copied from source row rect.Top + y % period, so only the first period's rows
    // of rect are read.
    for (int y = 0; y < tile.height(); ++y)
        std::memcpy(tile.scanLine(y), image.constScanLine(rect.Top + y % period) + std::size_t(rect.Left) * pixel,
                    std::size_t(rect.Width()) * pixel);
    return tile;
}

} // namespace

void PaintWindowIcon(TBitmap& image, const QWidget& window, const QRect& rect, double ratio)
{
    QIcon icon = window.windowIcon();
    if (icon.isNull())
        icon = StandardTitleIcon();
    // The icon's picture for the device size is chosen, not its logical one enlarged.
    const TRect place = DeviceRect(TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, ratio);
    QImage view = BitmapImage(image);
    QPainter painter(&view);
    icon.paint(&painter, QRect(place.Left, place.Top, place.Width(), place.Height()));
}

TFormComposer::TFormComposer(TsSkinProvider& provider) : provider_(provider) {}

int TFormComposer::TitleSectionIndex() const
{
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    const std::string& title = provider_.TitleSkin();
    // An empty title skin means FORMTITLE. Without a manager there is no index (-1).
    return skin ? skin->SectionIndexOf(title.empty() ? "FORMTITLE" : title) : -1;
}

int TFormComposer::CaptionSectionIndex() const
{
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    if (!skin)
        return -1;
    // The first valid section among the title's, the form's own and the skin's global info gives
    // the caption text its look.
    for (const int index : {TitleSectionIndex(), int(provider_.SkinData.SectionIndex), int(skin->StdIndexes.GlobalInfo)})
        if (skin->IsValidSection(index))
            return index;
    return -1;
}

TColor TFormComposer::ClientColor() const
{
    const TsCommonData& data = provider_.SkinData;
    const TsGeneralData* section = data.Section();
    if (!section || data.CustomColor)
        return data.OwnerColor();
    // An active form wears the section's hot colour.
    return provider_.FormActive ? section->HotColor : section->Color;
}

bool TFormComposer::LooksAlikeInBothStates() const
{
    const TsCommonData& data = provider_.SkinData;
    const TsGeneralData* s = data.Section();
    if (!s || data.CustomColor)
        return true; // one colour in both states
    return s->Color == s->HotColor && s->Transparency == s->HotTransparency
        && s->ImagePercent == s->HotImagePercent && s->GradientPercent == s->HotGradientPercent
        && (s->GradientPercent == 0 || s->GradientData == s->HotGradientData)
        && data.TextureIndex == data.HotTextureIndex;
}

// True when the frame layer puts every pixel of the image without reading what was there before: the
// client colour is a real one (the key colour skips the fills) and no texture the form's section may take
// is a masked picture, which is blended over what lies beneath. An image under two pixels in either
// direction is too small for a gradient to paint.
bool TFormComposer::FrameLayerCoversImage(int width, int height) const
{
    const TsCommonData& data = provider_.SkinData;
    const TsSkinManager* skin = data.ActiveManager();
    const TsGeneralData* section = data.Section();
    // A section other than the one named, a custom colour, the key colour clFuchsia or a tiny
    // image each leave pixels unpainted or blended. The caller then clears the image to black
    // first.
    if (!provider_.Skinned() || !section || section->SectionName != data.SkinSection() || data.CustomColor
        || ClientColor() == clFuchsia || width < 2 || height < 2)
        return false;
    for (const int index : {data.TextureIndex, data.HotTextureIndex, section->PatternIndex, section->HotPatternIndex})
        if (index == TsGeneralData::Unresolved
            || (skin->IsValidMask(index) && skin->MaskArray[std::size_t(index)].MaskType != 0))
            return false;
    return true;
}

// ---------------------------------------------------------------- the whole image

const TBitmap& TFormComposer::Image()
{
    Compose();
    // The pieces are joined into the cache bitmap, so nothing is counted beside the cache after
    // this.
    pieces_.Join(*provider_.SkinData.CacheBitmap);
    provider_.SkinData.SetBytesBeside(0);
    return *provider_.SkinData.CacheBitmap;
}

void TFormComposer::Compose()
{
    // An image held in pieces may leave the cache bitmap empty. That counts as built, so only an
    // empty cache with no pieces forces a build.
    if (provider_.SkinData.BackgroundDirty() || (provider_.SkinData.CacheBitmap->Empty() && !pieces_.Cut()))
        Build();
}

void TFormComposer::Build()
{
    const QWidget* form = provider_.Form();
    if (!form)
        return;
    TsCommonData& data = provider_.SkinData;
    TBitmap& image = *data.CacheBitmap;
    // A zero-sized form still gets a 1×1 image.
    const int W = std::max(form->width(), 1);
    const int H = std::max(form->height(), 1);
    const TsSkinManager* skin = data.ActiveManager();
    const bool skinned = provider_.Skinned();
    const int frameIndex = skinned ? data.BorderMaskIndex : -1;
    // A frame mask of at most one image looks the same active and inactive.
    const bool singleState = !skin || !skin->IsValidMask(frameIndex) || skin->MaskArray[std::size_t(frameIndex)].ImageCount <= 1;
    // Buttons are laid out first, since both the title inputs and the title painting read their
    // states and places.
    provider_.TitleBarButtons().Layout();
    provider_.TitleBarButtons().LayoutMdi();
    // The rest of the image keeps the state it was painted in: a client whose look follows the activation
    // is painted again.
    const bool sameClient = composedState_ == provider_.FormState() || LooksAlikeInBothStates();
    // A full rebuild from the inputs of the last one would paint the frame and client as they are.
    const bool sameFrame = composedFrame_ && *composedFrame_ == FrameInputs();
    const bool titleHidesBand = TitleHidesFrameBand(H);
    const int top = provider_.TopBandHeight();
    // The saved band must match the present width and top band height. It may be empty only when
    // the title hides it.
    const bool bandKept = titleBandSize_ == QSize(W, top) && (titleHidesBand || !titleBand_.Empty());
    const bool sizeKept = pieces_.Cut() ? pieces_.Size() == QSize(W, H) && image.Width() == W
                                        : image.Width() == W && image.Height() == H;
    // A title-only rebuild is taken when a caption is shown, the band and size are kept, and the
    // frame is unchanged. The frame counts as unchanged when its inputs equal those of the last
    // full paint, or when it looks the same in both states and no full rebuild is pending. For
    // example, a form with a one-image frame mask and the same client look active and inactive
    // repaints just its title when it loses activation.
    const bool titleOnly = (sameFrame || (!fullRebuild_ && singleState && sameClient)) && bandKept && sizeKept
        && provider_.CaptionHeight() > 0;
    if (titleOnly) {
        // Unless the title covers the band opaquely, the frame pixels it is painted over are
        // restored first. Otherwise the old title would show through.
        if (!titleHidesBand)
            CopyBitmapRect(image, TRect{0, 0, W, titleBand_.Height()}, titleBand_, TRect{0, 0, W, titleBand_.Height()});
        PaintTitleLayer(image);
        // Its look and the MDI child's buttons follow the activation too.
        PaintMenuBand(image, *data.ActiveManager(), 1.0);
    } else {
        pieces_.Clear();
        // The kept area reads composedFrame_, so it is found before composedFrame_ is reset below.
        const TRect kept = KeptClientArea();
        composedState_ = provider_.FormState();
        composedFrame_.reset();
        // Counts full paints. ComposeDevice compares it to tell whether its device frame still
        // matches.
        ++framesPainted_;
        if (!PaintInPieces(image))
            PaintWhole(image, kept);
        if (skinned) {
            if (top > 0) { // the band before the title, for title-only rebuilds
                // Saved before the title is painted, so the band holds only the frame.
                KeepFrameBand(image, titleHidesBand);
                // MDI forms never record frame inputs, so for them only the single-state path
                // allows a title-only rebuild.
                if (!provider_.MDIForm()) // the MDI area and the child's buttons are painted over the frame
                    composedFrame_ = FrameInputs();
            }
            PaintTitleLayer(image);
            PaintMenuBand(image, *data.ActiveManager(), 1.0);
            if (TsMDIForm* mdi = provider_.MDIForm())
                mdi->PaintArea(image, provider_.FormState());
        }
    }
    if (fullRebuild_)
        regionDirty_ = true;
    fullRebuild_ = false;
    data.SetBytesBeside(pieces_.Bytes());
    data.CachePainted();
    // The opaque screen copy and the device image no longer match the cache.
    screen_ = QImage();
    deviceStale_ = true;
}

void TFormComposer::MarkDirty(bool full)
{
    // Leave: repainting is the caller's.
    provider_.SkinData.Invalidate(TRepaint::Leave);
    // A full rebuild keeps the next Build off the title-only path.
    if (full)
        fullRebuild_ = true;
    screen_ = QImage();
    deviceStale_ = true;
}

bool TFormComposer::TitleHidesFrameBand(int imageHeight) const
{
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    const int top = provider_.TopBandHeight();
    // The band must fit the image, and the title section's look must be opaque over the band's
    // height.
    return skin && provider_.CaptionHeight() > 0 && provider_.SkinsFrame() && top <= imageHeight
        && SectionLookIsOpaque(*skin, TitleSectionIndex(), top);
}

void TFormComposer::KeepFrameBand(const TBitmap& image, bool titleHidesBand)
{
    const int W = image.Width();
    const int top = provider_.TopBandHeight();
    titleBandSize_ = QSize(W, top);
    // titleBandSize_ is still recorded above, so a later Build still finds the band kept.
    if (titleHidesBand) { // nothing of it will show
        titleBand_ = TBitmap();
        return;
    }
    titleBand_.SetSizeForOverwrite(W, top, TPixelFormat::pf24bit);
    CopyBitmapRect(titleBand_, TRect{0, 0, W, top}, image, TRect{0, 0, W, top});
}

void TFormComposer::ForgetBands()
{
    titleBand_ = TBitmap();
    titleBandSize_ = QSize();
    ForgetTitle();
}

void TFormComposer::ForgetTitle()
{
    // With no frame inputs, a title-only rebuild is left only through the single-state path. The
    // emptied bands make PaintTitleLayer paint the title again.
    composedFrame_.reset();
    for (TComposedTitle& composed : composedTitles_)
        composed.Band = TBitmap();
}

TRect TFormComposer::KeptClientArea() const
{
    const TsCommonData& data = provider_.SkinData;
    const TBitmap& image = *data.CacheBitmap;
    // Client pixels are kept only when the frame was painted as an item and the last full paint
    // recorded its inputs.
    if (!provider_.Form() || !provider_.Skinned() || !composedFrame_ || !FramePaintedAsItem() || image.Empty())
        return {};
    // Only the size may differ from the composition the image holds.
    TFrameInputs now = FrameInputs();
    const TFrameInputs& then = *composedFrame_;
    // The recorded inputs must describe the image as it now is.
    if (then.Width != image.Width() || then.Height != image.Height())
        return {};
    const int W = std::max(now.Width, 1), H = std::max(now.Height, 1);
    // The present width and height are saved in W and H, then overwritten, so the comparison
    // covers everything but the size. For example, a form that was only resized keeps its client
    // pixels where the item's look allows.
    now.Width = then.Width;
    now.Height = then.Height;
    if (!(now == then))
        return {};
    return ControlItemKeptArea(data, provider_.FormState(), TRect{0, 0, image.Width(), image.Height()},
                               TRect{0, 0, W, H}, ClientLimit(std::min(W, image.Width()), std::min(H, image.Height())));
}

TRect TFormComposer::ClientLimit(int width, int height) const
{
    // Below the title and the menu band, and clear of the grip. Menu bars
    // read their background from the window image itself: below them too.
    TRect limit{0, provider_.TopBandHeight() + provider_.MenuBandHeight(), width, height};
    const QWidget* form = provider_.Form();
    for (const QMenuBar* bar : form->findChildren<QMenuBar*>())
        if (bar->window() == form)
            limit.Top = std::max(limit.Top, bar->mapTo(form, QPoint(0, bar->height())).y());
    if (const TsMaskData* grip = GripPicture(*provider_.SkinData.ActiveManager())) {
        // The grip picture's size and the frame width are taken off the right and bottom.
        limit.Right -= StateWidth(*grip) + provider_.FrameSizeX();
        limit.Bottom -= StateHeight(*grip) + provider_.FrameSizeY();
    }
    return limit;
}

void TFormComposer::PaintWhole(TBitmap& image, TRect kept)
{
    // The last image's memory is reused; what the frame layer would not cover starts out black. Client
    // pixels it would paint the same stay where they are.
    const int W = std::max(provider_.Form()->width(), 1), H = std::max(provider_.Form()->height(), 1);
    const TRect whole{0, 0, W, H};
    const bool keeps = kept.Width() > 0;
    // Keeping rows leaves each old pixel at the same place, so the kept area needs no copy.
    if (keeps)
        image.SetSizeKeepingRows(W, H);
    else
        image.SetSizeForOverwrite(W, H, TPixelFormat::pf24bit);
    const std::vector<TRect> areas = keeps ? AreasAround(whole, kept) : std::vector<TRect>{whole};
    // The black fill is needed only where the frame layer would blend with or skip pixels already
    // there.
    if (!FrameLayerCoversImage(W, H))
        for (const TRect& area : areas)
            FillRectColor(image, area, clBlack);
    // An unskinned form keeps the black image.
    if (!provider_.Skinned())
        return;
    PaintFrameLayer(image, whole, areas);
    PaintGrip(image, whole, *provider_.SkinData.ActiveManager(), 1.0);
}

bool TFormComposer::PaintInPieces(TBitmap& image)
{
    const TsCommonData& data = provider_.SkinData;
    // A custom colour paints the frame as a band of the colour; the MDI area is painted over the whole image.
    if (!provider_.Skinned() || data.CustomColor || provider_.MDIForm())
        return false;
    const QSize size(std::max(provider_.Form()->width(), 1), std::max(provider_.Form()->height(), 1));
    const TRect whole{0, 0, size.width(), size.height()};
    // The part whose rows repeat with a period lets pieces_ hold it once instead of painting every
    // row.
    const std::optional<TRepeatingPart> middle = ControlItemRepeatingPart(
        data, provider_.FormState(), whole, ClientLimit(whole.Right, whole.Bottom), FramePaintedAsItem());
    return middle
        && pieces_.Paint(image, size, middle->Part, middle->Period, [this, whole](TBitmap& piece, TRect area) {
               // The window is shifted by the piece's origin, so the piece's pixel (0,0) is the
               // window's pixel at the area's top left.
               PaintFrameArea(piece, SizedRect(-area.Left, -area.Top, whole.Width(), whole.Height()));
           });
}

void TFormComposer::PaintFrameArea(TBitmap& target, TRect window)
{
    const TRect own{0, 0, target.Width(), target.Height()};
    // Coverage is judged at the window's size, not the piece's, since the same frame layer is
    // painted in every piece.
    if (!FrameLayerCoversImage(window.Width(), window.Height()))
        FillRectColor(target, own, clBlack);
    PaintFrameLayer(target, window, {own});
    PaintGrip(target, window, *provider_.SkinData.ActiveManager(), 1.0);
}

bool TFormComposer::AnswerFromPieces(BackgroundRequest& request)
{
    // Without pieces the caller answers from the whole cache bitmap.
    if (!pieces_.Cut())
        return false;
    const TBitmap& top = *provider_.SkinData.CacheBitmap;
    request.Kind = 2;
    if (request.DrawIt) {
        const TRect& area = request.Area;
        // The window area at the request's offsets is copied straight onto the asker's device at
        // the area's top left.
        if (request.DC)
            pieces_.CopyArea(top,
                             TRect{request.OffsetX, request.OffsetY, request.OffsetX + area.Width(),
                                   request.OffsetY + area.Height()},
                             *request.DC, TPoint{area.Left, area.Top});
        return true;
    }
    const std::optional<QRect> place = AskerPlace(request.Asker);
    if (!place) { // the asker's place is not known: all of it
        // Image joins the pieces, so an unknown asker reads the whole window.
        request.Bmp = const_cast<TBitmap*>(&Image());
        request.OffsetX = request.OffsetY = 0;
        return true;
    }
    const TRect asked{place->left(), place->top(), place->left() + std::max(place->width(), 1),
                      place->top() + std::max(place->height(), 1)};
    // Kept for a few answers: an asker may still read one while it asks again.
    TBitmap& answer = answers_[nextAnswer_];
    nextAnswer_ = (nextAnswer_ + 1) % int(std::size(answers_));
    if (QRect(0, 0, pieces_.Size().width(), pieces_.Size().height()).contains(*place))
        answer.SetSizeForOverwrite(asked.Width(), asked.Height(), TPixelFormat::pf24bit);
    else // what lies outside the window reads black, as beside a whole image
        answer = TBitmap(asked.Width(), asked.Height());
    pieces_.CopyArea(top, asked, answer, TPoint{0, 0});
    request.Bmp = &answer;
    // Negative offsets turn window coordinates into the answer's own.
    request.OffsetX = -asked.Left;
    request.OffsetY = -asked.Top;
    return true;
}

std::optional<QRect> TFormComposer::AskerPlace(const QObject* asker) const
{
    const auto* widget = qobject_cast<const QWidget*>(asker);
    const QWidget* form = provider_.Form();
    // Non-widgets, the form itself and widgets outside it have no place inside the image.
    if (!widget || !form || widget == form || !form->isAncestorOf(widget))
        return std::nullopt;
    return QRect(widget->mapTo(form, QPoint(0, 0)), widget->size());
}

// ---------------------------------------------------------------- frame and grip

bool TFormComposer::FramePaintedAsItem() const
{
    // The frame is painted as one skin item only when the skin draws it, the form has a border and
    // is not a maximized MDI child, and no custom colour is set.
    return !provider_.SkinData.CustomColor && provider_.SkinsFrame() && provider_.BorderStyle() != bsNone
        && !provider_.IsMaximizedMdiChild();
}

void TFormComposer::PaintFrameLayer(TBitmap& image, TRect window, const std::vector<TRect>& backgroundAreas)
{
    TsCommonData& data = provider_.SkinData;
    const int state = provider_.FormState();
    BackgroundRef background;
    background.FillColor = ClientColor();
    if (FramePaintedAsItem()) {
        PaintControlItemIn(data, background, true, image, TPoint{0, 0}, window, state, backgroundAreas);
    } else if (data.CustomColor) {
        // A custom colour fills the top band (frame, caption and menu, plus one row) and then
        // draws the frame around the client.
        const int band = provider_.FrameSizeY() + provider_.CaptionHeight() + provider_.MenuBandHeight() + 1;
        FillRectColor(image, TRect{window.Left, window.Top, window.Right, window.Top + band}, ClientColor());
        TRect client;
        PaintControlFrame(image, window, provider_.FrameSizeY(), client, state, data, ClientColor());
    } else {
        // With no skinned frame, only the client background is painted in the given areas.
        for (const TRect& area : backgroundAreas)
            PaintControlBackground(data, background, state, image, TPoint{0, 0}, area);
    }
}

const TsMaskData* TFormComposer::GripPicture(const TsSkinManager& skin) const
{
    // A grip is shown only at the bottom right of a form that is not maximized.
    if (provider_.GripMode != gmRightBottom || provider_.Form()->isMaximized())
        return nullptr;
    const int grip = skin.MaskIndexOf(skin.StdIndexes.GlobalInfo, "GLOBALINFO", "GRIPIMAGE");
    return skin.IsValidMask(grip) ? &skin.MaskArray[std::size_t(grip)] : nullptr;
}

void TFormComposer::PaintGrip(TBitmap& image, TRect window, const TsSkinManager& skin, double ratio)
{
    const TsMaskData* picture = GripPicture(skin);
    if (!picture)
        return;
    const TsMaskData& mask = *picture;
    // The grip sits inside the bottom-right frame. The frame widths are scaled to the ratio; the
    // grip picture is not.
    const TPoint at{window.Right - StateWidth(mask) - DevicePixels(provider_.FrameSizeX(), ratio),
                    window.Bottom - StateHeight(mask) - DevicePixels(provider_.FrameSizeY(), ratio)};
    PaintGlyphMask(image, at, 0, MakeBackgroundRef(&image, 0, 0), mask, 1);
}

// ---------------------------------------------------------------- title

TFormComposer::TTitleInputs TFormComposer::TitleInputs() const
{
    const QWidget* form = provider_.Form();
    TTitleInputs in;
    in.Width = form->width();
    in.Height = provider_.TopBandHeight();
    // A window barely taller than its title has its bottom frame and grip reaching into the band.
    in.ShortHeight = form->height() < 3 * in.Height ? form->height() : 0;
    in.Title = FormShownTitle(form);
    in.Font = form->font().key();
    in.TitleSkin = QString::fromStdString(provider_.TitleSkin());
    in.Active = provider_.FormActive;
    in.Enabled = form->isEnabled();
    in.Icon = provider_.IconShown();
    in.DrawNonClient = provider_.DrawNonClientArea();
    in.CustomColor = provider_.SkinData.CustomColor;
    // The activation bit is left out; Active carries it.
    in.WindowState = int(form->windowState() & ~Qt::WindowActive);
    in.Flags = int(form->windowFlags());
    in.Style = int(provider_.BorderStyle());
    in.Alignment = int(provider_.CaptionAlignment);
    in.Direction = int(form->layoutDirection());
    in.Client = ClientColor();
    const TsTitleIcon& icon = provider_.TitleIcon;
    in.IconWidth = icon.Width;
    in.IconHeight = icon.Height;
    // A custom glyph is keyed by its pixels; otherwise the window icon's own cache key is used.
    in.IconKey = icon.Glyph.Empty() ? form->windowIcon().cacheKey() : ContentKey(icon.Glyph);
    TTitleButtons& buttons = provider_.TitleBarButtons();
    // The four standard buttons' states come first, then three entries per custom button: state,
    // enabled and glyph key.
    for (int code : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTHELP})
        in.Buttons.push_back(std::size_t(buttons.InfoOf(code)->State));
    for (const auto& button : provider_.TitleButtons)
        in.Buttons.insert(in.Buttons.end(),
                          {std::size_t(button->Info.State), std::size_t(button->Enabled), ContentKey(button->Glyph)});
    return in;
}

TFormComposer::TFrameInputs TFormComposer::FrameInputs() const
{
    const QWidget* form = provider_.Form();
    TFrameInputs in;
    in.Width = form->width();
    in.Height = form->height();
    in.State = provider_.FormState();
    in.Style = int(provider_.BorderStyle());
    in.TopBand = provider_.TopBandHeight();
    in.MenuBand = provider_.MenuBandHeight();
    in.Grip = int(provider_.GripMode);
    in.Maximized = form->isMaximized();
    in.SkinsFrame = provider_.SkinsFrame();
    in.CustomColor = provider_.SkinData.CustomColor;
    in.Client = ClientColor();
    return in;
}

void TFormComposer::PaintTitleLayer(TBitmap& image)
{
    // Without a caption or a skinned frame there is no title to paint.
    if (provider_.CaptionHeight() <= 0 || !provider_.SkinsFrame())
        return;
    TTitleButtons& buttons = provider_.TitleBarButtons();
    const int W = image.Width();
    const TRect band{0, 0, W, provider_.TopBandHeight()};
    TTitleInputs inputs = TitleInputs();
    for (TComposedTitle& composed : composedTitles_)
        if (!composed.Band.Empty() && composed.Inputs == inputs) {
            CopyBitmapRect(image, band, composed.Band, band);
            buttons.SetStrip(composed.Strip);
            return;
        }
    TsSkinManager& skin = *provider_.SkinData.ActiveManager();
    PaintTitleSection(image, &skin, 1.0);
    PaintTitleIcon(image, 1.0);
    PaintTitleBar(image, skin, 1.0);
    // The strip is kept after the bar and before the buttons are drawn. The caption is painted
    // last, over everything else.
    buttons.KeepStrip(image);
    buttons.Paint(image, skin, 1.0);
    PaintCaption(image, 1.0);
    // Kept beside the one before it: a window going inactive and active again flips between two.
    std::swap(composedTitles_[0], composedTitles_[1]);
    TComposedTitle& composed = composedTitles_[0];
    composed.Band.SetSizeForOverwrite(W, band.Bottom, TPixelFormat::pf24bit);
    CopyBitmapRect(composed.Band, band, image, band);
    composed.Strip = buttons.Strip();
    composed.Inputs = std::move(inputs);
}

void TFormComposer::PaintTitleIcon(TBitmap& image, double ratio)
{
    if (!provider_.IconShown())
        return;
    const TsTitleIcon& icon = provider_.TitleIcon;
    const int left = provider_.FrameSizeX() + provider_.SkinData.ActiveManager()->SkinData.TitleIconLeft;
    const int band = provider_.CaptionHeight() + provider_.FrameSizeY();
    if (!icon.Glyph.Empty()) {
        // The default side comes from the band height less 2. An icon width of 0 makes both sides
        // default.
        const int side = TitleIconSizeFor(provider_.TopBandHeight() - 2);
        const int w = icon.Width != 0 ? icon.Width : side;
        const int h = icon.Width != 0 ? icon.Height : side;
        const int top = (band - h) / 2;
        const TRect glyph{0, 0, icon.Glyph.Width(), icon.Glyph.Height()};
        // A 32-bit glyph keeps its own size, and is scaled smoothly only for a ratio other than 1.
        if (icon.Glyph.PixelFormat() == TPixelFormat::pf32bit) { // drawn at its own size
            if (ratio == 1.0) {
                DrawButtonGlyph(image, icon.Glyph, left, top);
                return;
            }
            const TRect place = DeviceRect(TRect{left, top, left + glyph.Width(), top + glyph.Height()}, ratio);
            TBitmap sized = NewBitmap32(place.Width(), place.Height());
            ScalePiece(icon.Glyph, glyph, sized, TRect{0, 0, sized.Width(), sized.Height()}, TScaleFilter::Smooth);
            DrawButtonGlyph(image, sized, place.Left, place.Top);
            return;
        }
        const TRect place = DeviceRect(TRect{left, top, left + std::max(w, 1), top + std::max(h, 1)}, ratio);
        TBitmap sized(place.Width(), place.Height());
        StretchCopy(sized, TRect{0, 0, sized.Width(), sized.Height()}, icon.Glyph, glyph);
        // Other glyphs are stretched to the icon size, and clFuchsia pixels are left out as
        // transparent.
        CopyKeyedBitmap(image, sized, place.Left, place.Top, clFuchsia);
        return;
    }
    const int w = provider_.TitleIconWidth();
    const int h = provider_.TitleIconHeight();
    // An icon of no size paints nothing.
    if (w <= 0 || h <= 0)
        return;
    // Centred in the caption plus the top frame.
    PaintWindowIcon(image, *provider_.Form(), QRect(left, (band - h) / 2, w, h), ratio);
}

void TFormComposer::PaintTitleSection(TBitmap& image, TsSkinManager* skin, double ratio)
{
    const int titleIndex = TitleSectionIndex();
    if (titleIndex < 0)
        return;
    const std::string& title = provider_.TitleSkin();
    // At least one pixel wide, then scaled to the device.
    const TRect band = DeviceRect(TRect{0, 0, std::max(provider_.Form()->width(), 1), provider_.TopBandHeight()}, ratio);
    PaintSectionItem(titleIndex, title.empty() ? "FORMTITLE" : title, MakeBackgroundRef(&image, 0, 0), -1, -1, skin,
                     image, TPoint{0, 0}, band, provider_.FormState(), true);
}

void TFormComposer::PaintTitleBar(TBitmap& image, const TsSkinManager& skin, double ratio)
{
    const TsCommonData& data = provider_.SkinData;
    const int bar = skin.MaskIndexOf(data.SectionIndex, data.SkinSection(), "TITLEBAR");
    // The bar is drawn only while the close button is shown.
    if (!provider_.Buttons().CloseShown || !skin.IsValidMask(bar))
        return;
    // The ends are measured on the 1x picture: the bar starts where it starts at 1x.
    const TsMaskData& mask = skin.MaskArray[std::size_t(bar)];
    const TsSkinManager& logical = *data.ActiveManager();
    const TsMaskData& plain = logical.IsValidMask(bar) ? logical.MaskArray[std::size_t(bar)] : mask;
    // The ends take two ninths of the bar picture's width, or two of the three slices of one state
    // of the region. For example, a 90-pixel picture gives 2 × 10 = 20.
    const int ends = plain.Bmp ? 2 * (plain.Bmp->Width() / 9) : 2 * (plain.R.Width() / std::max(plain.ImageCount * 3, 1));
    const int W = std::max(provider_.Form()->width(), 1);
    // The bar runs from the buttons' left edge, less its ends, to the window's right edge.
    PaintBorderMask(image,
                    DeviceRect(TRect{W - (provider_.TitleButtonsWidth() + ends), 0, W, provider_.TopBandHeight()}, ratio),
                    true, false, provider_.FormState(), mask, MakeBackgroundRef(&image, 0, 0));
}

void TFormComposer::PaintCaption(TBitmap& image, double ratio)
{
    const QWidget* form = provider_.Form();
    const QString title = FormShownTitle(form);
    if (title.isEmpty())
        return;
    QFont font = form->font();
    font.setBold(true);
    // The caption font is the form's font made bold, at the system caption size.
    font.setPixelSize(SystemMetrics::CaptionFontPixelSize);
    TsTextCanvas canvas{image, font, clBlack, ratio};
    // The text starts 4 pixels after the icon, the frame and the skin's icon offset.
    const int left = (provider_.IconShown() ? provider_.TitleIconWidth() : 0) + provider_.FrameSizeX()
        + provider_.SkinData.ActiveManager()->SkinData.TitleIconLeft + 4;
    // Room is left for the title buttons plus 6 pixels at the right.
    TRect rect{left, provider_.FrameSizeY(), std::max(form->width(), 1) - provider_.TitleButtonsWidth() - 6,
               provider_.CaptionHeight()};
    if (rect.Width() <= 0)
        return;
    const int textHeight = QFontMetrics(font).height();
    // For example, a rect 20 high with text 14 high moves its top down by 3.
    rect.Top += (rect.Height() - textHeight) / 2;
    rect.Bottom = rect.Top + textHeight;
    const std::string text = FitTextWithEllipsis(canvas, CaptionBytes(title), rect.Width());
    const int format = AlignmentFlag(provider_.CaptionAlignment, form->layoutDirection()) | Qt::TextSingleLine
        | Qt::AlignVCenter;
    WriteSectionText(canvas, text, form->isEnabled(), provider_.SkinData.SkinManager(), provider_.FormActive,
                     CaptionSectionIndex(), format, rect);
}

void TFormComposer::PaintMenuBand(TBitmap& image, TsSkinManager& skin, double ratio)
{
    const int band = provider_.MenuBandHeight();
    if (band <= 0 || !provider_.SkinsFrame())
        return;
    std::string name = provider_.MenuLineSkin();
    // A missing or unnamed menu-line section falls back to MENULINE.
    if (name.empty() || skin.SectionIndexOf(name) < 0)
        name = "MENULINE";
    const int index = skin.SectionIndexOf(name);
    const int top = provider_.TopBandHeight();
    const TRect rect{0, top, std::max(provider_.Form()->width(), 1), top + band};
    const TRect place = DeviceRect(rect, ratio);
    // Even without a MENULINE section, a maximized MDI child's icon and buttons are still painted.
    if (index >= 0)
        PaintSectionItem(index, name, MakeBackgroundRef(&image, 0, 0), -1, -1, &skin, image,
                         TPoint{place.Left, place.Top}, place, provider_.FormState(), true);
    QMdiSubWindow* child = provider_.MaximizedMdiChild();
    if (!child)
        return;
    // The child's icon is a square one pixel inside the menu height.
    const int side = provider_.MenuHeight() - 2;
    if (side > 0)
        PaintWindowIcon(image, *child, QRect(provider_.FrameSizeX() + 1, top + 1, side, side), ratio);
    provider_.TitleBarButtons().PaintMdi(image, rect, skin, ratio);
}

// ---------------------------------------------------------------- device pixels

void TFormComposer::ComposeDevice(double ratio)
{
    // The 1x image may stay in pieces: only an enlargement of it reads its pixels.
    Compose();
    const TRect whole{0, 0, std::max(provider_.Form()->width(), 1), std::max(provider_.Form()->height(), 1)};
    const TRect shown = DeviceRect(whole, ratio);
    TsSkinManager* skin = DeviceSkin(provider_.SkinData.ActiveManager(), ratio);
    // A layered device image is painted from the device-scaled skin. An MDI area or custom colour
    // is instead enlarged from the 1x image.
    const bool layered = skin && provider_.Skinned() && !provider_.MDIForm() && !provider_.SkinData.CustomColor;
    const TDeviceFrame frame{framesPainted_, ratio};
    const int top = std::min(DevicePixels(provider_.TopBandHeight(), ratio), shown.Height());
    deviceStale_ = false;
    // The frame the 1x image was last painted with: only the title band is painted again.
    if (layered && deviceFrame_ == frame && deviceImage_.Width() == shown.Width()
        && deviceImage_.Height() == shown.Height() && deviceBand_.Height() == top && !deviceScreen_.isNull()) {
        ComposeDeviceTitle(*skin, ratio, top);
        return;
    }
    deviceFrame_.reset();
    deviceTitle_.reset();
    deviceRepeat_ = {};
    deviceTile_ = QImage();
    deviceUntiled_ = QRect();
    // The last image's memory is reused: a fresh one is page faults and zeros all over again.
    deviceImage_.SetSizeForOverwrite(shown.Width(), shown.Height(), TPixelFormat::pf24bit);
    // An empty device image leaves no device screen, so Paint falls back to the 1x parts.
    if (deviceImage_.Empty()) {
        deviceScreen_ = QImage();
        return;
    }
    TRect untiled{};
    if (!layered) {
        // An MDI area or a custom-coloured frame shows as the 1x image enlarged.
        ScalePiece(Image(), whole, deviceImage_, shown, TScaleFilter::Nearest);
    } else {
        const TDeviceControlSkin control(provider_.SkinData, skin);
        // untiled is the part of the device image the frame painting skips, because its rows
        // repeat those a period above.
        std::tie(deviceRepeat_, untiled) = KnownRepeatingClient(control, ratio);
        const std::vector<TRect> areas = untiled.Width() > 0 ? AreasAround(shown, untiled) : std::vector<TRect>{shown};
        // Coverage is judged at the logical size, like the 1x image.
        if (!FrameLayerCoversImage(whole.Width(), whole.Height()))
            for (const TRect& area : areas)
                FillRectColor(deviceImage_, area, clBlack);
        PaintDeviceFrame(deviceImage_, control, ratio, areas);
        // Saved before the title is painted, so ComposeDeviceTitle can restore the frame under it.
        deviceBand_.SetSizeForOverwrite(shown.Width(), top, TPixelFormat::pf24bit);
        CopyBitmapRect(deviceBand_, TRect{0, 0, shown.Width(), top}, deviceImage_, TRect{0, 0, shown.Width(), top});
        deviceFrame_ = frame;
        PaintDeviceTitle(deviceImage_, *skin, ratio);
        deviceTitle_ = TitleInputs();
    }
    if (untiled.Width() <= 0)
        deviceRepeat_ = RepeatingClient(ratio);
    const TRect block = DeviceRect(deviceRepeat_.Rect, ratio);
    if (untiled.Width() <= 0 && deviceRepeat_.Period > 0)
        untiled = TRect{block.Left, block.Top + deviceRepeat_.Period, block.Right, block.Bottom};
    // The block's rows past its first period are shown from the tile: copied only once it goes.
    deviceUntiled_ = untiled.Width() > 0 && untiled.Height() > 0
                         ? QRect(untiled.Left, untiled.Top, untiled.Width(), untiled.Height())
                         : QRect();
    OpaqueCopyInto(deviceImage_, deviceScreen_, QRegion(0, 0, shown.Width(), shown.Height()) - deviceUntiled_);
    deviceScreen_.setDevicePixelRatio(ratio);
    deviceTile_ = QImage();
    if (deviceRepeat_.Period > 0)
        deviceTile_ = RepeatedRows(deviceScreen_, block, deviceRepeat_.Period);
    if (deviceTile_.isNull())
        CopyUntiledRows();
}

void TFormComposer::CopyUntiledRows()
{
    if (!deviceUntiled_.isEmpty() && !deviceScreen_.isNull()) {
        // The device image may have been left unpainted there: the rows repeat those a period above.
        const std::size_t offset = std::size_t(deviceUntiled_.left()) * std::size_t(deviceImage_.BytesPerPixel());
        const std::size_t bytes = std::size_t(deviceUntiled_.width()) * std::size_t(deviceImage_.BytesPerPixel());
        for (int y = deviceUntiled_.top(); y <= deviceUntiled_.bottom(); ++y)
            std::memcpy(deviceImage_.ScanLine(y) + offset, deviceImage_.ScanLine(y - deviceRepeat_.Period) + offset, bytes);
        OpaqueCopyInto(deviceImage_, deviceScreen_, QRegion(deviceUntiled_));
    }
    // Cleared, so the rows are copied only once.
    deviceUntiled_ = QRect();
}

std::pair<TRepeatingRows, TRect> TFormComposer::KnownRepeatingClient(const TsControlSkin& skin, double ratio) const
{
    const QWidget* form = provider_.Form();
    const TRect shown = DeviceRect(TRect{0, 0, std::max(form->width(), 1), std::max(form->height(), 1)}, ratio);
    const std::optional<TRepeatingPart> part =
        ControlItemRepeatingPart(skin, provider_.FormState(), shown,
                                 DeviceRect(ClientLimit(form->width(), form->height()), ratio), FramePaintedAsItem());
    if (!part)
        return {};
    // Shown on whole device pixels, and left out on whole repeats of the look from the window's corner, so
    // that what is painted around it comes out as over the whole.
    const TRect logical = LogicalInside(part->Part, ratio);
    const TRect block = DeviceRect(logical, ratio);
    const int period = part->Period.Y;
    const TRect below{block.Left, block.Top + period, block.Right, block.Bottom};
    const TRect untiled = OnStepsInside(below, below, below, TPoint{shown.Left, shown.Top}, part->Period);
    // A part with no rows after its logical placement, or no whole repeats to leave out, gives no
    // repeat (period 0).
    if (logical.Height() <= 0 || untiled.Width() <= 0)
        return {};
    return {TRepeatingRows{logical, period}, untiled};
}

TRepeatingRows TFormComposer::RepeatingClient(double ratio) const
{
    // Below the menu band, which a title-only rebuild paints again.
    const QWidget* form = provider_.Form();
    const int x = provider_.FrameSizeX();
    // The client lies inside the side and bottom frames.
    const TRect client{x, provider_.TopBandHeight() + provider_.MenuBandHeight(), form->width() - x,
                       form->height() - provider_.FrameSizeY()};
    constexpr int LongestPeriod = 256; // device rows; the tile is read from the caches
    const TRepeatingRows found = RepeatingRowsAround(deviceImage_, DeviceRect(client, ratio), LongestPeriod);
    const TRect logical = LogicalInside(found.Rect, ratio);
    // The tile is the period's rows at the top of what is shown.
    if (logical.Height() <= 0 || DevicePixels(logical.Bottom, ratio) - DevicePixels(logical.Top, ratio) < found.Period)
        return {};
    return {logical, found.Period};
}

void TFormComposer::ComposeDeviceTitle(TsSkinManager& skin, double ratio, int top)
{
    TTitleInputs inputs = TitleInputs();
    // The same inputs leave the device title as it is.
    if (deviceTitle_ == inputs)
        return;
    const int W = deviceImage_.Width();
    // The frame under the title is restored from the saved band before the title is painted again.
    CopyBitmapRect(deviceImage_, TRect{0, 0, W, top}, deviceBand_, TRect{0, 0, W, top});
    PaintDeviceTitle(deviceImage_, skin, ratio);
    deviceTitle_ = std::move(inputs);
    // Only the rows of the title and menu bands are shown anew.
    const int rows = std::min(DevicePixels(provider_.TopBandHeight() + provider_.MenuBandHeight(), ratio),
                              deviceImage_.Height());
    // At ratio 1 the drawImage call places rows in device pixels; the ratio is restored
    // afterwards.
    deviceScreen_.setDevicePixelRatio(1);
    QPainter(&deviceScreen_).drawImage(QPoint(0, 0), BitmapImage(std::as_const(deviceImage_)), QRect(0, 0, W, rows));
    deviceScreen_.setDevicePixelRatio(ratio);
}

void TFormComposer::PaintDeviceFrame(TBitmap& image, const TsControlSkin& skin, double ratio,
                                     const std::vector<TRect>& backgroundAreas)
{
    const TRect whole{0, 0, image.Width(), image.Height()};
    BackgroundRef background;
    background.FillColor = ClientColor();
    const int state = provider_.FormState();
    if (FramePaintedAsItem())
        PaintControlItemIn(skin, background, true, image, TPoint{0, 0}, whole, state, backgroundAreas);
    else
        for (const TRect& area : backgroundAreas)
            PaintControlBackground(skin, background, state, image, TPoint{0, 0}, area);
    // The grip is taken from the device-scaled skin, at its device size.
    PaintGrip(image, whole, *skin.ActiveManager(), ratio);
}

void TFormComposer::PaintDeviceTitle(TBitmap& image, TsSkinManager& skin, double ratio)
{
    if (provider_.CaptionHeight() > 0 && provider_.SkinsFrame()) {
        PaintTitleSection(image, &skin, ratio);
        PaintTitleIcon(image, ratio);
        PaintTitleBar(image, skin, ratio);
        provider_.TitleBarButtons().Paint(image, skin, ratio);
        PaintCaption(image, ratio);
    }
    PaintMenuBand(image, skin, ratio);
}

// ---------------------------------------------------------------- region and screen

std::vector<TRect> TFormComposer::CornerRects() const
{
    std::vector<TRect> rects;
    const TsCommonData& data = provider_.SkinData;
    const TsSkinManager* skin = data.ActiveManager();
    const QWidget* form = provider_.Form();
    const int W = form->width();
    const int frame = data.BorderMaskIndex;
    if (skin->IsValidMask(frame)) {
        const TsMaskData& mask = skin->MaskArray[std::size_t(frame)];
        CollectMaskRegion(rects, W, mask, false, 0);
        // The top corners are taken at row 0; the bottom ones at the form height less the mask's
        // bottom border.
        CollectMaskRegion(rects, W, mask, true, form->height() - skin->MaskWB(frame));
    }
    const int titleIndex = TitleSectionIndex();
    if (titleIndex >= 0 && provider_.CaptionHeight() > 0) {
        // The title section's own border adds its top corners.
        const int titleMask = skin->SectionArray[std::size_t(titleIndex)].BorderIndex;
        if (skin->IsValidMask(titleMask))
            CollectMaskRegion(rects, W, skin->MaskArray[std::size_t(titleMask)], false, 0);
    }
    return rects;
}

QRegion TFormComposer::Region() const
{
    const QWidget* form = provider_.Form();
    if (!provider_.SkinsFrame() || provider_.IsMaximizedMdiChild()
        || (provider_.BorderStyle() == bsNone && !form->isMinimized()))
        return QRegion();
    const QRect whole(0, 0, form->width(), form->height());
    if (form->isMaximized()) {
        const int x = provider_.FrameSizeX(), y = provider_.FrameSizeY();
        // A maximized window shows only what lies inside its frame.
        return QRegion(whole.adjusted(x, y, -x, -y));
    }
    QRegion region(whole);
    // The frame's and title's corner pixels are cut out of the window.
    for (const TRect& r : CornerRects())
        region -= QRect(r.Left, r.Top, r.Width(), r.Height());
    return region;
}

void TFormComposer::UpdateRegion()
{
    QWidget* form = provider_.Form();
    if (!form)
        return;
    regionDirty_ = false;
    const QRegion region = Region();
    // A region equal to the whole window shapes nothing, so the mask is cleared instead.
    if (region.isEmpty() || region == QRegion(form->rect()))
        form->clearMask();
    else
        form->setMask(region);
}

const QImage& TFormComposer::ScreenImage()
{
    const TBitmap& image = Image();
    // The copy is kept until Build or MarkDirty clears it.
    if (screen_.isNull())
        screen_ = OpaqueCopy(image);
    return screen_;
}

void TFormComposer::ShowChangedPart(const TRect& part)
{
    const QRect changed(part.Left, part.Top, part.Width(), part.Height());
    const TRect& tiled = deviceRepeat_.Rect;
    // A change inside the tiled block makes the tile wrong. The rows it stood for are copied out
    // first, and the block is then drawn from the screen copy.
    if (changed.intersects(QRect(tiled.Left, tiled.Top, tiled.Width(), tiled.Height()))) {
        CopyUntiledRows();
        deviceRepeat_ = {};
        deviceTile_ = QImage();
    }
    if (!screen_.isNull()) // only the part's pixels change on the screen's copy
        QPainter(&screen_).drawImage(changed.topLeft(), BitmapImage(std::as_const(*provider_.SkinData.CacheBitmap)),
                                     changed);
    if (!deviceScreen_.isNull()) { // the title and menu bands are painted again at device pixels
        // Without recorded title inputs, ComposeDeviceTitle repaints the bands even when the
        // inputs look the same.
        deviceTitle_.reset();
        deviceStale_ = true;
    }
    provider_.Form()->update(changed);
}

void TFormComposer::Paint(const QRegion& damaged)
{
    Compose();
    if (regionDirty_)
        UpdateRegion();
    QPainter painter(provider_.Form());
    if (const double ratio = provider_.Form()->devicePixelRatioF(); ratio != 1.0) {
        if (deviceStale_ || deviceScreen_.isNull() || deviceScreen_.devicePixelRatio() != ratio)
            ComposeDevice(ratio);
        // With no device screen, drawing falls through to the 1x parts.
        if (!deviceScreen_.isNull()) {
            painter.setClipRegion(damaged);
            PaintDeviceScreen(painter, damaged, ratio);
            return;
        }
    }
    // One rectangle of the damage at a time, each the painter's whole clip: Qt turns a clip of many
    // rectangles into spans for every row times every rectangle, megabytes for a window of many children.
    for (const QRect& part : damaged) {
        painter.setClipRect(part);
        PaintPart(painter, part);
    }
}

void TFormComposer::PaintPart(QPainter& painter, const QRect& part)
{
    if (!pieces_.Cut()) {
        // A whole cache is drawn straight from the bitmap.
        DrawBitmapParts(painter, QPoint(0, 0), *provider_.SkinData.CacheBitmap, QRegion(part));
        return;
    }
    // Band by band through one buffer of a band's width, made opaque 32-bit
    // rows as the pieces are read, so that Qt copies it as it is.
    const QRect shown = part & QRect(QPoint(0, 0), pieces_.Size());
    for (int top = shown.top(); top <= shown.bottom(); top += PaintBandRows) {
        // Bands are PaintBandRows tall; the last one holds whatever rows remain.
        const TRect band{shown.left(), top, shown.right() + 1, std::min(top + PaintBandRows, shown.bottom() + 1)};
        band_.SetSizeForOverwrite(band.Width(), band.Height(), TPixelFormat::pf32bit);
        pieces_.CopyArea(*provider_.SkinData.CacheBitmap, band, band_, TPoint{0, 0});
        DrawBitmap(painter, QPoint(band.Left, band.Top), band_, TImageAlpha::Opaque);
    }
}

const TBitmap* TFormComposer::DeviceImage(double ratio)
{
    Compose();
    if (deviceStale_ || deviceScreen_.isNull() || deviceScreen_.devicePixelRatio() != ratio)
        ComposeDevice(ratio);
    // Without a device screen there is no device image to hand out.
    return deviceScreen_.isNull() ? nullptr : &deviceImage_;
}

void TFormComposer::PaintDeviceScreen(QPainter& painter, const QRegion& damaged, double ratio)
{
    // In device pixels from here on; the clip stays where it was set.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRect bounds = damaged.boundingRect();
    const TRect wanted = DeviceRect(TRect{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1}, ratio);
    // One device pixel more on each side covers the rounding of fractional ratios.
    const QRect shown = QRect(wanted.Left, wanted.Top, wanted.Width(), wanted.Height()).adjusted(-1, -1, 1, 1);
    const TRect tiled = deviceTile_.isNull() ? TRect{} : DeviceRect(deviceRepeat_.Rect, ratio);
    const QRect block(tiled.Left, tiled.Top, tiled.Width(), tiled.Height());
    // A view at one image pixel to one device pixel (the image itself carries the ratio).
    const QImage screen(deviceScreen_.constBits(), deviceScreen_.width(), deviceScreen_.height(),
                        deviceScreen_.bytesPerLine(), deviceScreen_.format());
    // Everything outside the tiled block is drawn from the screen copy.
    for (const QRect& part : QRegion(screen.rect() & shown) - block)
        DrawInBands(painter, part.topLeft(), screen, part);
    for (int top = block.top(); top <= block.bottom(); top += deviceTile_.height()) {
        // The tile is repeated down the block, each band clipped to the block and the wanted area.
        // The source is moved into the tile's own coordinates.
        const QRect band = QRect(block.left(), top, block.width(), deviceTile_.height()) & block & shown;
        if (!band.isEmpty())
            DrawInBands(painter, band.topLeft(), deviceTile_, band.translated(-block.left(), -top));
    }
}
