/*
 * Lays out, paints and runs a form's title bar buttons: close, maximize, minimize and help, the
 * minimize, restore and close buttons of a maximized MDI child in the menu band, and the program's
 * extra buttons listed in the provider's TitleButtons. ResolvePictures picks skin mask indexes for
 * each button from the big or small set and falls back to drawn plain shapes when the skin has no
 * close picture; Layout and LayoutMdi then place rectangles from the right edge leftward, which
 * TitleButtonAt and MdiButtonAt hit-test and painting reads. Buttons are painted into a composed
 * image at any ratio; the title strip and menu band saved from the 1x image let Repaint restore
 * one button's background in the cached image, draw its new state and hand the part to the
 * composer. SetHot, Press and Release move a button between state 0 at rest, 1 hot and 2 pressed,
 * and the button's action runs only on a release over the button that was pressed.
 */
#include "controls/form/TitleButtons.h"

#include "controls/core/ovGlowEffect.h"
#include "controls/form/FormComposer.h"
#include "controls/form/sSkinProvider.h"
#include "engine/sSkinManager.h"
#include "graphics/PixelScale.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sDevicePictures.h"
#include "render/sMaskPaint.h"
#include "render/sSkinText.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QWhatsThis>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// The size given to a button without a picture, plain buttons included.
constexpr int MissingGlyphSize = 21;

// The title buttons drawn for a skin without title button pictures: 9 x 9
// shapes centred in the button, in the caption's colour.
using TPlainShape = std::array<const char*, 9>;
constexpr TPlainShape PlainClose{"XX.....XX", "XXX...XXX", ".XXX.XXX.", "..XXXXX..", "...XXX...",
                                 "..XXXXX..", ".XXX.XXX.", "XXX...XXX", "XX.....XX"};
constexpr TPlainShape PlainMaximize{"XXXXXXXXX", "XXXXXXXXX", "X.......X", "X.......X", "X.......X",
                                    "X.......X", "X.......X", "X.......X", "XXXXXXXXX"};
constexpr TPlainShape PlainRestore{"..XXXXXXX", "..XXXXXXX", "..X.....X", "XXXXXXX.X", "XXXXXXX.X",
                                   "X.....XXX", "X.....X..", "X.....X..", "XXXXXXX.."};
constexpr TPlainShape PlainMinimize{".........", ".........", ".........", ".........", ".........",
                                    ".........", ".........", "XXXXXXXXX", "XXXXXXXXX"};
constexpr TPlainShape PlainHelp{"..XXXXX..", ".XX...XX.", ".XX...XX.", "......XX.", "....XXX..",
                                "...XX....", "...XX....", ".........", "...XX...."};
// Every plain shape is this many rows and columns; centring and the row loop rely on it.
constexpr int PlainShapeSize = 9;
// How much of the caption colour tints a hot and a pressed plain button.
constexpr int PlainHotTint = 80, PlainPressedTint = 60;

// Fills the shape's runs of marks with color, its top-left at (x, y), each
// run on the whole device pixels it covers at ratio.
void PaintPlainShape(TBitmap& image, const TPlainShape& shape, int x, int y, TColor color, double ratio)
{
    // Each row's runs of marks are filled as one rectangle each, mapped to device pixels whole.
    // Example: row "XX.....XX" at x 10 gives runs 10 to 12 and 17 to 19.
    for (int row = 0; row < PlainShapeSize; ++row) {
        const std::string_view line = shape[std::size_t(row)];
        for (std::size_t start = line.find('X'); start != std::string_view::npos;) {
            // A run that reaches the row's end gets npos from find, clamped to the row's length.
            const std::size_t end = std::min(line.find('.', start), line.size());
            FillRectColor(image, DeviceRect(TRect{x + int(start), y + row, x + int(end), y + row + 1}, ratio), color);
            start = line.find('X', end);
        }
    }
}

const TPlainShape& PlainShapeOf(int code, bool maximized, bool minimized)
{
    // Maximize while maximized and minimize while minimized show the restore shape, as PictureIn
    // does; any code not listed, MDI close included, gets the close shape.
    if (code == HTMDIRESTORE || (code == HTMAXBUTTON && maximized) || (code == HTMINBUTTON && minimized))
        return PlainRestore;
    if (code == HTMAXBUTTON)
        return PlainMaximize;
    if (code == HTMINBUTTON || code == HTMDIMINIMIZE)
        return PlainMinimize;
    if (code == HTHELP)
        return PlainHelp;
    return PlainClose;
}

void CallButtonEvent(const TsTitleButtonEvent& handler, TsTitleButton& button, QMouseEvent* event)
{
    // A button without the handler is silently skipped; the handler gets the event's button,
    // modifiers and position.
    if (!handler)
        return;
    const QPoint p = event->position().toPoint();
    handler(button, event->button(), event->modifiers(), p.x(), p.y());
}

} // namespace

bool IsStandardButton(int code)
{
    return code == HTCLOSE || code == HTMAXBUTTON || code == HTMINBUTTON || code == HTHELP;
}

bool IsMdiButton(int code)
{
    return code == HTMDICLOSE || code == HTMDIRESTORE || code == HTMDIMINIMIZE;
}

TSize GlyphSizeOf(const TsMaskData* mask)
{
    // Null gives a square of MissingGlyphSize; otherwise one state's width and height of the mask.
    if (!mask)
        return TSize{MissingGlyphSize, MissingGlyphSize};
    return TSize{StateWidth(*mask), StateHeight(*mask)};
}

void DrawButtonGlyph(TBitmap& image, const TBitmap& glyph, int x, int y)
{
    // An empty glyph draws nothing.
    if (glyph.Empty())
        return;
    // A 32-bit glyph is blended over the image; any other format is copied with the colour of its
    // bottom-left pixel, read as blue, green, red bytes, taken as transparent.
    if (glyph.PixelFormat() == TPixelFormat::pf32bit) {
        CopyBlendedPiece(TRect{x, y, x + glyph.Width(), y + glyph.Height()}, TRect{0, 0, glyph.Width(), glyph.Height()},
                         image, false, MakeBackgroundRef(&image, 0, 0), glyph);
        return;
    }
    const std::uint8_t* p = glyph.ScanLine(glyph.Height() - 1);
    CopyKeyedBitmap(image, glyph, x, y, RGBColor(p[2], p[1], p[0]));
}

TTitleButtons::TTitleButtons(TsSkinProvider& provider) : provider_(provider) {}

TTitleButtons::~TTitleButtons()
{
    // A glow still shown belongs to this provider and is hidden with the buttons.
    if (glowHandle_ >= 0)
        HideGlow(glowHandle_, &provider_);
}

// ---------------------------------------------------------------- pictures

void TTitleButtons::ResolvePictures()
{
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    // All indexes are reset and plain drawing is off, so without a skin no button has a picture
    // and none is drawn plain.
    closeGlyph_ = maxGlyph_ = restoreGlyph_ = minGlyph_ = helpGlyph_ = -1;
    mdiCloseGlyph_ = mdiRestoreGlyph_ = mdiMinGlyph_ = -1;
    plain_ = false;
    if (!skin || !provider_.SkinData.IsSkinned())
        return;
    const TsCommonData& data = provider_.SkinData;
    const int global = skin->StdIndexes.GlobalInfo;
    const auto global_ = [&](const char* key) { return skin->MaskIndexOf(global, "GLOBALINFO", key); };
    // The big set serves normal frame styles and any skin without a small close picture.
    bigSet_ = IsNormalFrameStyle(provider_.BorderStyle()) || global_("SICONCLOSE") < 0;
    const char* prefix = bigSet_ ? "BICON" : "SICON";
    const auto glyph = [&](const char* name) { return global_((std::string(prefix) + name).c_str()); };
    closeGlyph_ = glyph("CLOSE");
    maxGlyph_ = glyph("MAX");
    minGlyph_ = glyph("MIN");
    helpGlyph_ = glyph("HELP");
    // Help and restore fall back to big pictures; restore comes from the big set only, then from
    // the form's own section.
    if (helpGlyph_ < 0)
        helpGlyph_ = global_("BICONHELP");
    restoreGlyph_ = global_("BICONNORM");
    if (restoreGlyph_ < 0)
        restoreGlyph_ = skin->MaskIndexOf(data.SectionIndex, data.SkinSection(), "BICONNORM");
    ResolveMdiPictures(global_);
    // Without them a window would show a title bar it cannot be closed from.
    plain_ = closeGlyph_ < 0;
    // The extra buttons' shared background: global first, then the form's section.
    backgroundIndex_ = global_("TITLEBUTTON");
    if (backgroundIndex_ < 0)
        backgroundIndex_ = skin->MaskIndexOf(data.SectionIndex, data.SkinSection(), "TITLEBUTTON");
    for (TitleButtonInfo* info : {&close_, &max_, &min_, &help_})
        info->Big = bigSet_;
}

void TTitleButtons::ResolveMdiPictures(const std::function<int(const char*)>& global)
{
    // With no small close picture, the MDI buttons reuse the title's pictures, which are then the
    // big set; a missing small restore falls back to the title's restore.
    if (global("SICONCLOSE") < 0) {
        mdiCloseGlyph_ = closeGlyph_;
        mdiRestoreGlyph_ = restoreGlyph_;
        mdiMinGlyph_ = minGlyph_;
        return;
    }
    mdiCloseGlyph_ = global("SICONCLOSE");
    mdiMinGlyph_ = global("SICONMIN");
    mdiRestoreGlyph_ = global("SICONNORM");
    if (mdiRestoreGlyph_ < 0)
        mdiRestoreGlyph_ = restoreGlyph_;
}

// Call after ResolvePictures, which sets backgroundIndex_. Buttons not using skin data get -1, so
// PictureIn finds no picture and only their own glyph is drawn.
void TTitleButtons::ResolveExtraPictures()
{
    for (auto& button : provider_.TitleButtons)
        button->BackgroundIndex = button->UseSkinData ? backgroundIndex_ : -1;
}

void TTitleButtons::Reset()
{
    // Forgets hot and pressed without repainting, for a caller that builds the image again.
    if (glowHandle_ >= 0)
        HideGlow(glowHandle_, &provider_);
    glowHandle_ = -1;
    hot_ = 0;
    pressed_ = false;
}

TitleButtonInfo* TTitleButtons::InfoOf(int code)
{
    // Shares the const lookup; the result points into this object or the provider's buttons.
    return const_cast<TitleButtonInfo*>(std::as_const(*this).InfoOf(code));
}

const TitleButtonInfo* TTitleButtons::InfoOf(int code) const
{
    switch (code) {
    case HTCLOSE: return &close_;
    case HTMAXBUTTON: return &max_;
    case HTMINBUTTON: return &min_;
    case HTHELP: return &help_;
    case HTMDICLOSE: return &mdiClose_;
    case HTMDIRESTORE: return &mdiRestore_;
    case HTMDIMINIMIZE: return &mdiMinimize_;
    default:
        // Extra buttons are HTUSERBUTTON plus their index in TitleButtons; past the end gives
        // null. Example: with 3 buttons, HTUSERBUTTON + 2 is the last one and HTUSERBUTTON + 3 is
        // null.
        if (code >= HTUSERBUTTON && code - HTUSERBUTTON < int(provider_.TitleButtons.size()))
            return &provider_.TitleButtons[std::size_t(code - HTUSERBUTTON)]->Info;
        return nullptr;
    }
}

const TsMaskData* TTitleButtons::PictureOf(int code) const
{
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    return skin ? PictureIn(*skin, code) : nullptr;
}

const TsMaskData* TTitleButtons::PictureIn(const TsSkinManager& skin, int code) const
{
    const QWidget* form = provider_.Form();
    int index = -1;
    const bool maximized = form && form->isMaximized();
    const bool minimized = form && form->isMinimized();
    switch (code) {
    case HTCLOSE: index = closeGlyph_; break;
    // Maximize shows the restore picture while maximized, minimize while minimized.
    case HTMAXBUTTON: index = maximized ? restoreGlyph_ : maxGlyph_; break;
    case HTMINBUTTON: index = minimized ? restoreGlyph_ : minGlyph_; break;
    case HTHELP: index = helpGlyph_; break;
    case HTMDICLOSE: index = mdiCloseGlyph_; break;
    case HTMDIRESTORE: index = mdiRestoreGlyph_; break;
    case HTMDIMINIMIZE: index = mdiMinGlyph_; break;
    default:
        // An extra button's picture is its background, -1 when it does not use skin data.
        if (code >= HTUSERBUTTON && code - HTUSERBUTTON < int(provider_.TitleButtons.size()))
            index = provider_.TitleButtons[std::size_t(code - HTUSERBUTTON)]->BackgroundIndex;
        break;
    }
    // Any index the skin does not hold, -1 included, gives null.
    return skin.IsValidMask(index) ? &skin.MaskArray[std::size_t(index)] : nullptr;
}

bool TTitleButtons::Enabled(int code) const
{
    const TsFormButtons b = provider_.Buttons();
    const QWidget* form = provider_.Form();
    const bool maximized = form && form->isMaximized();
    const bool minimized = form && form->isMinimized();
    switch (code) {
    // Maximize and minimize follow the restore flag while the window is in that state.
    case HTMAXBUTTON: return maximized ? b.RestoreEnabled : b.MaxEnabled;
    case HTMINBUTTON: return minimized ? b.RestoreEnabled : b.MinEnabled;
    case HTMDIRESTORE:
    case HTMDIMINIMIZE: {
        // The MDI buttons follow the maximized child's own provider; without one, default
        // TsFormButtons values are used.
        const TsSkinProvider* child = TsSkinProvider::Of(provider_.MaximizedMdiChild());
        const TsFormButtons c = child ? child->Buttons() : TsFormButtons{};
        return code == HTMDIRESTORE ? c.RestoreEnabled : c.MinEnabled;
    }
    default: {
        const auto& extra = provider_.TitleButtons;
        // Extra buttons past the list are disabled; close and help are always enabled here.
        if (code >= HTUSERBUTTON)
            return code - HTUSERBUTTON < int(extra.size()) && extra[std::size_t(code - HTUSERBUTTON)]->Enabled;
        return true;
    }
    }
}

// ---------------------------------------------------------------- layout

void TTitleButtons::Layout()
{
    // Rectangles are cleared first, so a hidden or skipped button keeps zero width, which painting
    // and hit tests skip.
    for (TitleButtonInfo* info : {&close_, &max_, &min_, &help_})
        info->Rect = TRect{};
    for (auto& button : provider_.TitleButtons)
        button->Info.Rect = TRect{};
    width_ = 0;
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    const QWidget* form = provider_.Form();
    // Without a form, a skin or a caption there are no buttons and width_ stays 0.
    if (!form || !skin || provider_.CaptionHeight() <= 0)
        return;
    const TsSkinData& data = skin->SkinData;
    const bool normalFrame = IsNormalFrameStyle(provider_.BorderStyle());
    const int S = normalFrame ? data.TitleIconSpacing : 0;
    const int CH = provider_.CaptionHeight();
    const int FY = provider_.FrameSizeY();
    // Big set with TitleIconVAlign 1 pins glyphs to the top; otherwise they are centred in caption
    // plus frame height and lowered by 2 when under 16 high. Example: CH 24, FY 4, h 14 on a
    // normal frame: (28 - 14) / 2 + 2 = 9.
    const auto topFor = [&](int h) {
        if (bigSet_ && data.TitleIconVAlign == 1)
            return form->isMaximized() ? FY - 1 : 0;
        const bool lift = h < 16 && (bigSet_ || normalFrame);
        return (CH + FY - h) / 2 + (lift ? 2 : 0);
    };
    // Buttons go right to left from the frame's inner edge, spacing and right margin; width_ sums
    // the right margin and each width plus spacing, and KeepStrip reads it.
    int x = form->width() - provider_.FrameSizeX() - S - data.TitleIconRight;
    width_ = data.TitleIconRight;
    const TsFormButtons b = provider_.Buttons();
    // No standard buttons are placed unless close is shown.
    if (b.CloseShown) {
        const std::pair<int, bool> order[] = {
            {HTCLOSE, true}, {HTMAXBUTTON, b.MaxShown}, {HTMINBUTTON, b.MinShown}, {HTHELP, b.HelpShown}};
        for (const auto& [code, shown] : order) {
            const TsMaskData* picture = PictureOf(code);
            const bool restorePicture = (code == HTMAXBUTTON && form->isMaximized())
                || (code == HTMINBUTTON && form->isMinimized());
            // A button in its restore state without a restore picture is left out unless buttons
            // are drawn plain.
            if (!shown || (restorePicture && !picture && !plain_))
                continue;
            const TSize size = GlyphSizeOf(picture);
            TitleButtonInfo& info = *InfoOf(code);
            info.Rect = TRect{x - size.Width, topFor(size.Height), x, topFor(size.Height) + size.Height};
            width_ += size.Width + S;
            x = info.Rect.Left - S;
        }
    }
    if (provider_.TitleButtons.empty())
        return;
    // Extra buttons start 8 pixels further left. Each is the wider of its glyph plus 2 and the
    // background, as high as the background. Example: glyph 16, background 21 gives 21.
    x -= 8;
    width_ += 8;
    const TsMaskData* background = skin->IsValidMask(backgroundIndex_) ? &skin->MaskArray[std::size_t(backgroundIndex_)]
                                                                      : nullptr;
    const TSize backgroundSize = GlyphSizeOf(background);
    for (auto& button : provider_.TitleButtons) {
        const int width = std::max(button->Glyph.Width() + 2, backgroundSize.Width);
        const int top = topFor(backgroundSize.Height);
        button->Info.Rect = TRect{x - width, top, x, top + backgroundSize.Height};
        width_ += width + S;
        x = button->Info.Rect.Left - S;
    }
}

int TTitleButtons::MdiWidth() const
{
    // Three close-glyph widths and three one-pixel gaps, as LayoutMdi places them.
    return 3 * GlyphSizeOf(PictureOf(HTMDICLOSE)).Width + 3;
}

void TTitleButtons::LayoutMdi()
{
    for (TitleButtonInfo* info : {&mdiClose_, &mdiRestore_, &mdiMinimize_})
        info->Rect = TRect{};
    const QMdiSubWindow* child = provider_.MaximizedMdiChild();
    const TsSkinProvider* childProvider = TsSkinProvider::Of(child);
    // Only a maximized MDI child with its own provider and a system menu gets buttons.
    if (!child || !childProvider || !(childProvider->BorderIcons() & biSystemMenu))
        return;
    const TSize glyph = GlyphSizeOf(PictureOf(HTMDICLOSE));
    const int w = glyph.Width, h = glyph.Height;
    const int right = provider_.Form()->width() - provider_.FrameSizeX();
    // Bottom of the menu band, less half the menu's slack, the glyph height and 1. Example: top
    // band 30, menu band 20, menu 20, h 16: 30 + 20 - 2 - 16 - 1 = 31.
    const int top = provider_.TopBandHeight() + provider_.MenuBandHeight() - (provider_.MenuHeight() - h) / 2 - h - 1;
    const auto place = [&](TitleButtonInfo& info, int left) { info.Rect = TRect{left, top, left + w, top + h}; };
    place(mdiMinimize_, right - 3 * w - 3);
    place(mdiRestore_, right - 2 * w - 2);
    place(mdiClose_, right - w - 1);
    if (!childProvider->Buttons().MinEnabled)
        mdiMinimize_.Rect = TRect{}; // not drawn while the child cannot be minimized
}

int TTitleButtons::TitleButtonAt(int x) const
{
    const auto inside = [x](const TitleButtonInfo& info) {
        return info.Rect.Width() > 0 && x >= info.Rect.Left && x < info.Rect.Right;
    };
    // Tests x only; callers limit y. Disabled maximize, minimize and extra buttons answer
    // HTCAPTION, so they act as caption; while minimized maximize does too, and minimize stays to
    // restore.
    const bool minimized = provider_.Form()->isMinimized();
    const TsFormButtons b = provider_.Buttons();
    if (inside(close_))
        return HTCLOSE;
    if (inside(max_))
        return (b.MaxEnabled || b.RestoreEnabled) && !minimized ? HTMAXBUTTON : HTCAPTION;
    if (inside(min_))
        return b.MinEnabled || minimized ? HTMINBUTTON : HTCAPTION;
    if (inside(help_))
        return HTHELP;
    const auto& extra = provider_.TitleButtons;
    for (std::size_t i = 0; i < extra.size(); ++i)
        if (inside(extra[i]->Info))
            return extra[i]->Enabled ? HTUSERBUTTON + int(i) : HTCAPTION;
    return HTCAPTION;
}

int TTitleButtons::MdiButtonAt(QPoint p) const
{
    for (const auto& [code, info] : {std::pair{HTMDICLOSE, &mdiClose_}, std::pair{HTMDIRESTORE, &mdiRestore_},
                                     std::pair{HTMDIMINIMIZE, &mdiMinimize_}}) {
        const TRect& r = info->Rect;
        // The MDI buttons are tested by the whole point, as they lie in the menu band; an empty
        // rectangle never matches.
        if (r.Width() > 0 && p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom)
            return code;
    }
    return HTNOWHERE;
}

// ---------------------------------------------------------------- painting

void TTitleButtons::KeepStrip(const TBitmap& image)
{
    const int W = image.Width();
    // From width_ plus frame and 10 in from the right, clamped at 0, to one short of the right
    // edge, over the top band. Example: width 800, width_ 100, frame 4: 685 to 799.
    strip_.Rect = TRect{std::max(W - 1 - (width_ + provider_.FrameSizeX() + 10), 0), 0, std::max(W - 1, 0),
                        provider_.TopBandHeight()};
    // At least 1 x 1 so an empty image still yields a bitmap.
    strip_.Pixels = TBitmap(std::max(strip_.Rect.Width(), 1), std::max(strip_.Rect.Height(), 1));
    CopyBitmapRect(strip_.Pixels, TRect{0, 0, strip_.Pixels.Width(), strip_.Pixels.Height()}, image, strip_.Rect);
}

void TTitleButtons::Paint(TBitmap& image, const TsSkinManager& skin, double ratio)
{
    // Standard buttons first, then extra ones; hidden ones are skipped in PaintGlyph.
    for (int code : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTHELP})
        PaintGlyph(image, code, skin, ratio);
    for (std::size_t i = 0; i < provider_.TitleButtons.size(); ++i)
        PaintGlyph(image, HTUSERBUTTON + int(i), skin, ratio);
}

void TTitleButtons::PaintMdi(TBitmap& image, const TRect& band, const TsSkinManager& skin, double ratio)
{
    // The band kept for repainting one button is the window image's.
    if (ratio == 1.0) {
        // Copied before the glyphs are painted, so the band holds the buttons' background.
        menuBand_ = TBitmap(band.Width(), band.Height());
        CopyBitmapRect(menuBand_, TRect{0, 0, band.Width(), band.Height()}, image, band);
    }
    for (int code : {HTMDIMINIMIZE, HTMDIRESTORE, HTMDICLOSE})
        PaintGlyph(image, code, skin, ratio);
}

void TTitleButtons::PaintGlyph(TBitmap& image, int code, const TsSkinManager& skin, double ratio)
{
    TitleButtonInfo* info = InfoOf(code);
    if (!info || info->Rect.Width() <= 0)
        return;
    const bool extra = code >= HTUSERBUTTON;
    // A picture wins; plain shapes stand in only for standard and MDI buttons, so an extra button
    // without a background shows just its glyph.
    if (const TsMaskData* picture = PictureIn(skin, code))
        PaintPicture(image, code, *picture, ratio);
    else if (plain_ && !extra)
        PaintPlain(image, code, Dimmed(code), ratio);
    if (!extra)
        return;
    // The program's own glyph, enlarged pixel by pixel: its key colour stays exact.
    const TBitmap& glyph = provider_.TitleButtons[std::size_t(code - HTUSERBUTTON)]->Glyph;
    // A pressed glyph moves one pixel right and down.
    const int shift = info->State == 2 ? 1 : 0;
    const int left = info->Rect.Left + (info->Rect.Width() - glyph.Width()) / 2 + shift;
    const int top = info->Rect.Top + (info->Rect.Height() - glyph.Height()) / 2 + shift;
    // At 1x, or with no glyph, it is drawn as it is; otherwise it is scaled by nearest pixel to
    // its device rectangle.
    if (ratio == 1.0 || glyph.Empty()) {
        DrawButtonGlyph(image, glyph, left, top);
        return;
    }
    const TRect place = DeviceRect(TRect{left, top, left + glyph.Width(), top + glyph.Height()}, ratio);
    TBitmap sized = glyph.PixelFormat() == TPixelFormat::pf32bit ? NewBitmap32(place.Width(), place.Height())
                                                                 : NewBitmap24(place.Width(), place.Height());
    ScalePiece(glyph, TRect{0, 0, glyph.Width(), glyph.Height()}, sized, TRect{0, 0, place.Width(), place.Height()},
               TScaleFilter::Nearest);
    DrawButtonGlyph(image, sized, place.Left, place.Top);
}

bool TTitleButtons::Dimmed(int code) const
{
    const TitleButtonInfo& info = *InfoOf(code);
    const bool enabled = Enabled(code);
    const bool active = provider_.FormActive;
    // A button in use keeps its look on an inactive form; an extra one also when disabled.
    return code >= HTUSERBUTTON ? info.State == 0 && (!active || !enabled) : !enabled || (info.State == 0 && !active);
}

void TTitleButtons::PaintPicture(TBitmap& image, int code, const TsMaskData& picture, double ratio)
{
    const TitleButtonInfo& info = *InfoOf(code);
    if (info.Rect.Width() <= 0)
        return;
    // Only the position is scaled; the mask state is the button's state.
    const TPoint at{DevicePixels(info.Rect.Left, ratio), DevicePixels(info.Rect.Top, ratio)};
    PaintGlyphMask(image, at, info.State, MakeBackgroundRef(&image, 0, 0), picture, Dimmed(code) ? 2 : 1);
}

void TTitleButtons::PaintPlain(TBitmap& image, int code, bool dim, double ratio)
{
    const TsSkinManager* skin = provider_.SkinData.ActiveManager();
    const int index = provider_.Composer().CaptionSectionIndex();
    // Without a valid caption section nothing is drawn.
    if (!skin->IsValidSection(index))
        return;
    const TsGeneralData& section = skin->SectionArray[std::size_t(index)];
    // Dimmed as a disabled caption is.
    const TColor color = dim ? DisabledColor(section, section.Color)
                             : ColorToRGB(provider_.FormActive ? section.HotFontColor[1] : section.FontColor[1]);
    const QWidget* form = provider_.Form();
    const TPlainShape& shape = PlainShapeOf(code, form->isMaximized(), form->isMinimized());
    const TitleButtonInfo& info = *InfoOf(code);
    const TRect& r = info.Rect;
    if (info.State > 0) { // the tint's rectangle includes its right column and bottom row
        const TRect tinted = DeviceRect(TRect{r.Left, r.Top, r.Right, r.Bottom}, ratio);
        TintRect(image, TRect{tinted.Left, tinted.Top, tinted.Right - 1, tinted.Bottom - 1},
                 info.State == 2 ? PlainPressedTint : PlainHotTint, color);
    }
    // Centred in the button, shifted like a pressed glyph. Example: a 21-wide button puts the
    // shape 6 in.
    const int shift = info.State == 2 ? 1 : 0;
    PaintPlainShape(image, shape, r.Left + (r.Width() - PlainShapeSize) / 2 + shift,
                    r.Top + (r.Height() - PlainShapeSize) / 2 + shift, color, ratio);
}

void TTitleButtons::Repaint(int code)
{
    TitleButtonInfo* info = InfoOf(code);
    TBitmap& image = *provider_.SkinData.CacheBitmap;
    // Works only on the cached 1x image and only for a placed button.
    if (!info || !provider_.Form() || image.Empty() || info->Rect.Width() <= 0)
        return;
    const TRect& r = info->Rect;
    // A button's place before it was drawn: the saved title strip, or the menu band for the MDI child's.
    const bool inMenuBand = IsMdiButton(code);
    const TBitmap& saved = inMenuBand ? menuBand_ : strip_.Pixels;
    // The title strip is read from its own top-left; menuBand_ is read as starting at x 0 below
    // the top band.
    const TPoint origin = inMenuBand ? TPoint{0, provider_.TopBandHeight()} : TPoint{strip_.Rect.Left, strip_.Rect.Top};
    // Restoring the saved background first keeps old states from showing through translucent
    // pictures.
    CopyBitmapRect(image, r, saved, TRect{r.Left - origin.X, r.Top - origin.Y, r.Right - origin.X, r.Bottom - origin.Y});
    PaintGlyph(image, code, *provider_.SkinData.ActiveManager(), 1.0);
    // The changed rectangle reaches the screen copy and the window without a full recompose.
    provider_.Composer().ShowChangedPart(r);
    ShowGlow(code);
}

void TTitleButtons::ShowGlow(int code)
{
    TsSkinManager* skin = provider_.SkinData.ActiveManager();
    QWidget* form = provider_.Form();
    const TitleButtonInfo* info = InfoOf(code);
    const TsSkinData& data = skin->SkinData;
    int count = 0, margin = 0;
    // Only close, maximize and minimize have glow settings; other codes get count 0 and never
    // glow.
    if (code == HTCLOSE)
        count = data.CloseGlowCount, margin = data.CloseGlowMargin;
    else if (code == HTMAXBUTTON)
        count = data.MaxGlowCount, margin = data.MaxGlowMargin;
    else if (code == HTMINBUTTON)
        count = data.MinGlowCount, margin = data.MinGlowMargin;
    const TsMaskData* picture = PictureOf(code);
    // A glow needs a hot button, a picture, a count, the skin's permission and a top-level form;
    // an existing one is replaced.
    if (info && info->State == 1 && count > 0 && picture && skin->AllowGlowing() && form->isWindow()) {
        if (glowHandle_ >= 0)
            HideGlow(glowHandle_, &provider_);
        const QPoint at = form->mapToGlobal(QPoint(info->Rect.Left, info->Rect.Top));
        const TRect onScreen{at.x(), at.y(), at.x() + info->Rect.Width(), at.y() + info->Rect.Height()};
        glowHandle_ = CreateGlow(onScreen, TRect{0, 0, onScreen.Width(), onScreen.Height()}, "GLOBALINFO", skin, form,
                                 margin, picture->PropertyName + "GLOW", &provider_);
    } else if (glowHandle_ >= 0 && (!info || info->State != 1)) {
        HideGlow(glowHandle_, &provider_);
        glowHandle_ = -1;
    }
}

// ---------------------------------------------------------------- hot, pressed and released

void TTitleButtons::SetHot(int code)
{
    // Repeated hover over the same button causes no repaint.
    if (code == hot_)
        return;
    pressed_ = false; // a move onto another code cancels a pending press
    const int previous = hot_;
    hot_ = code;
    // The old button is put back at rest before the new one turns hot; codes with no button, 0
    // included, only clear.
    if (TitleButtonInfo* old = InfoOf(previous)) {
        old->State = 0;
        Repaint(previous);
    }
    if (TitleButtonInfo* hot = InfoOf(code)) {
        hot->State = 1;
        Repaint(code);
    }
}

void TTitleButtons::Press(int code, QMouseEvent* event)
{
    TitleButtonInfo* info = InfoOf(code);
    // The press takes hot_ directly; the button's action waits for Release, only OnMouseDown runs
    // now.
    hot_ = code;
    info->State = 2;
    pressed_ = true;
    Repaint(code);
    if (code >= HTUSERBUTTON) {
        TsTitleButton& button = *provider_.TitleButtons[std::size_t(code - HTUSERBUTTON)];
        CallButtonEvent(button.OnMouseDown, button, event);
    }
}

void TTitleButtons::Release(QMouseEvent* event)
{
    const int code = hot_;
    // The action may destroy the form and this provider, so the guard decides whether SetHot may
    // still run.
    const QPointer<QObject> alive(&provider_);
    // The release must land on the same code the press did; else nothing runs and the button stays
    // hot.
    const bool inside = provider_.HitTestTitle(event->position().toPoint()) == code;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (!wasPressed || !inside)
        return;
    if (TitleButtonInfo* info = InfoOf(code)) {
        // Drawn hot again before the action, which may take a while or close the window.
        info->State = 1;
        Repaint(code);
    }
    Run(code, event);
    if (alive)
        SetHot(0);
}

void TTitleButtons::Run(int code, QMouseEvent* event)
{
    QWidget* form = provider_.Form();
    switch (code) {
    case HTHELP: QWhatsThis::enterWhatsThisMode(); break;
    case HTMINBUTTON:
        // Minimize restores a minimized window through the maximize command; the whole image is
        // marked for a full rebuild first.
        provider_.Composer().MarkDirty(true);
        provider_.RunSystemCommand(form->isMinimized() ? HTMAXBUTTON : HTMINBUTTON);
        break;
    case HTMAXBUTTON:
        // Enabled is checked again in case the state changed since the press.
        if (form->isMaximized() ? provider_.Buttons().RestoreEnabled : provider_.Buttons().MaxEnabled)
            provider_.RunSystemCommand(HTMAXBUTTON);
        break;
    case HTCLOSE: provider_.RunSystemCommand(HTCLOSE); break;
    case HTMDICLOSE:
    case HTMDIRESTORE:
    case HTMDIMINIMIZE:
        // MDI buttons run the matching standard command on the maximized child's provider.
        if (TsSkinProvider* child = TsSkinProvider::Of(provider_.MaximizedMdiChild()))
            child->RunSystemCommand(code == HTMDICLOSE ? HTCLOSE : code == HTMDIRESTORE ? HTMAXBUTTON : HTMINBUTTON);
        break;
    default:
        // Extra buttons only call their OnMouseUp handler.
        if (code >= HTUSERBUTTON && code - HTUSERBUTTON < int(provider_.TitleButtons.size())) {
            TsTitleButton& button = *provider_.TitleButtons[std::size_t(code - HTUSERBUTTON)];
            CallButtonEvent(button.OnMouseUp, button, event);
        }
        break;
    }
}
