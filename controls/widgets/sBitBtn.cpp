/*
 * Paints a glyph button into its cache and lays out glyph and caption. PaintGlyphButton draws the
 * background from the parent, with the border in the same pass when DrawOverBorder is set. It then
 * measures and places the caption and glyph through PlaceGlyphAndCaption and writes the caption.
 * The glyph comes from an image list, a 32-bit alpha bitmap or a keyed 24-bit frame strip. The
 * border, the disabled look and OnPaint follow. TsBitBtn passes its state in and adds focus dots
 * around the placed caption.
 */
#include "controls/widgets/sBitBtn.h"

#include "controls/core/ControlKinds.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"


#include <algorithm>

namespace {

int FrameCount(const TsGlyphLook& look)
{
    // A NumGlyphs below 1 counts as one frame, so the width divisions in GlyphSizeOf and
    // PaintKeyedGlyph never divide by zero.
    return std::max(look.NumGlyphs, 1);
}

bool HasAlphaGlyph(const TsGlyphLook& look)
{
    // Only a non-empty 32-bit glyph is drawn with its alpha; any other format is treated as a
    // strip of keyed frames.
    return look.Glyph.PixelFormat() == TPixelFormat::pf32bit && !look.Glyph.Empty();
}

// The state frame of a 24-bit glyph: disabled 1, pressed 2, where present.
int GlyphFrame(const TsGlyphLook& look, bool enabled, int state)
{
    // A frame past the end of the strip falls back to frame 0. E.g. with NumGlyphs 2, a disabled
    // button gets frame 1 but a pressed one shows the up frame.
    const int wanted = !enabled ? 1 : state == 2 ? 2 : 0;
    return wanted < FrameCount(look) ? wanted : 0;
}

// The glyph flipped upside down, fading out below the glyph.
void PaintReflection(TBitmap& cache, const TBitmap& glyph, int x, int y)
{
    // Called only for 32-bit glyphs, so each row is Width * 4 bytes; rows are copied in reverse
    // order and drawn at blend 70 below the glyph.
    TBitmap flipped = NewBitmapLike(glyph);
    for (int row = 0; row < glyph.Height(); ++row)
        std::copy_n(glyph.ScanLine(glyph.Height() - 1 - row), std::size_t(glyph.Width()) * 4, flipped.ScanLine(row));
    DrawAlphaImage(cache, flipped, x, y, 70);
}

void PaintKeyedGlyph(TBitmap& cache, const TsGlyphLook& look, const TRect& at, bool enabled, int state, bool hot)
{
    const int frameWidth = look.Glyph.Width() / FrameCount(look);
    if (frameWidth < 1 || look.Glyph.Height() < 1)
        return;
    TBitmap frame = NewBitmap24(frameWidth, look.Glyph.Height());
    const int left = GlyphFrame(look, enabled, state) * frameWidth;
    CopyBitmapRect(frame, TRect{0, 0, frameWidth, frame.Height()}, look.Glyph,
                   TRect{left, 0, left + frameWidth, frame.Height()});
    // The chosen frame's bottom-left pixel is the transparent colour; the scan line holds it as
    // blue, green, red.
    const TColor key = [&] {
        const std::uint8_t* p = frame.ScanLine(frame.Height() - 1);
        return RGBColor(p[2], p[1], p[0]);
    }();
    // k is the blend fraction. Hot and enabled draws solid; normal uses Blend percent, e.g. Blend
    // 30 gives 0.3; disabled gives 0.5 only with dgBlended.
    double k = 0;
    if (enabled && !hot) {
        if (look.Grayed)
            MakeGrayExcept(frame, key);
        k = look.Blend / 100.0;
    } else if (!enabled) {
        if (look.DisabledGlyphKind & dgGrayed)
            MakeGrayExcept(frame, key);
        if (look.DisabledGlyphKind & dgBlended)
            k = 0.5;
    }
    BlendBitmapKeyed(cache, at.Left, at.Top, key, k, TRect{0, 0, frameWidth, frame.Height()}, frame);
}

void PaintGlyph(TBitmap& cache, const TsCommonData& skin, const TsGlyphLook& look, const TRect& at, bool enabled,
                int state)
{
    // Any state above 0, hot or pressed, counts as hot, which cancels Blend and Grayed.
    const bool hot = state > 0;
    // A valid image-list entry takes precedence over Glyph.
    if (look.Images && look.Images->IsValidIndex(look.ImageIndex)) {
        const TColor sectionColor = skin.Section() ? skin.Section()->Color : clNone;
        if (!enabled)
            look.Images->Draw(cache, look.ImageIndex, at.Left, at.Top, look.DisabledGlyphKind & dgBlended ? 50 : 0,
                              look.DisabledGlyphKind & dgGrayed);
        else if (hot)
            look.Images->Draw(cache, look.ImageIndex, at.Left, at.Top);
        else
            look.Images->Draw(cache, look.ImageIndex, at.Left, at.Top, look.Blend, false,
                              look.Grayed ? sectionColor : clNone);
        return;
    }
    if (look.Glyph.Empty())
        return;
    // The reflection is drawn only on this path, for an alpha glyph with no Blend.
    if (HasAlphaGlyph(look) && look.Blend == 0) {
        DrawAlphaImage(cache, look.Glyph, at.Left, at.Top, 0, !enabled && (look.DisabledGlyphKind & dgGrayed));
        if (look.Reflected)
            PaintReflection(cache, look.Glyph, at.Left, at.Bottom);
        return;
    }
    if (HasAlphaGlyph(look)) {
        // A blended alpha glyph is drawn solid and in colour while hot.
        DrawAlphaImage(cache, look.Glyph, at.Left, at.Top, hot ? 0 : look.Blend, look.Grayed && !hot);
        return;
    }
    PaintKeyedGlyph(cache, look, at, enabled, state, hot);
}

void PaintBorder(TBitmap& cache, const TsCommonData& skin, int state, const BackgroundRef& background)
{
    const TsSkinManager* manager = skin.ActiveManager();
    // Nothing is drawn unless there is an active manager and the border mask index is valid.
    if (manager && manager->IsValidMask(skin.BorderMaskIndex))
        PaintBorderMask(cache, TRect{0, 0, cache.Width(), cache.Height()}, true, true, state,
                        manager->MaskArray[std::size_t(skin.BorderMaskIndex)], background);
}

int AlignedStart(TAlignment alignment, int from, int to, int size, int margin)
{
    // Left and right alignments offset the block from their own edge by the margin; any other
    // alignment centres the block and ignores the margin.
    switch (alignment) {
    case taLeftJustify:
        return from + margin;
    case taRightJustify:
        return to - margin - size;
    default:
        return from + (to - from - size) / 2;
    }
}

} // namespace

QSize GlyphSizeOf(const TsGlyphLook& look)
{
    if (look.Images && look.Images->IsValidIndex(look.ImageIndex))
        return QSize(look.Images->ImageWidth(look.ImageIndex), look.Images->ImageHeight(look.ImageIndex));
    if (look.Glyph.Empty())
        return look.IconRoom;
    if (HasAlphaGlyph(look))
        return QSize(look.Glyph.Width(), look.Glyph.Height());
    return QSize(look.Glyph.Width() / FrameCount(look), look.Glyph.Height());
}

TsGlyphPlacement PlaceGlyphAndCaption(const TsGlyphLook& look, QSize glyph, QSize caption, const TRect& client,
                                      int state)
{
    // A negative Margin means no margin, while Margin 0 still gives 3; e.g. Margin 2 gives 5.
    const int margin = look.Margin >= 0 ? look.Margin + 3 : 0;
    // Spacing counts only when both the glyph and the caption have a size.
    const bool both = !glyph.isEmpty() && !caption.isEmpty();
    const int spacing = both ? look.Spacing : 0;
    const bool horizontal = look.Layout == blGlyphLeft || look.Layout == blGlyphRight;
    // E.g. glyph 16x16, caption 40x13, Spacing 4: with the glyph left the block is 60x16; with the
    // glyph on top it is 40x33.
    const int blockWidth = horizontal ? glyph.width() + spacing + caption.width()
                                      : std::max(glyph.width(), caption.width());
    const int blockHeight = horizontal ? std::max(glyph.height(), caption.height())
                                       : glyph.height() + spacing + caption.height();
    const int left = AlignedStart(look.Alignment, client.Left, client.Right, blockWidth, margin);
    const int top = client.Top + (client.Height() - blockHeight) / 2;
    TPoint g{}, c{};
    switch (look.Layout) {
    case blGlyphLeft:
        // Side layouts centre the glyph and the caption each on its own height. Top and bottom
        // layouts stack them from the block's top and centre each within the block's width.
        g = {left, client.Top + (client.Height() - glyph.height()) / 2};
        c = {left + glyph.width() + spacing, client.Top + (client.Height() - caption.height()) / 2};
        break;
    case blGlyphRight:
        c = {left, client.Top + (client.Height() - caption.height()) / 2};
        g = {left + caption.width() + spacing, client.Top + (client.Height() - glyph.height()) / 2};
        break;
    case blGlyphTop:
        g = {left + (blockWidth - glyph.width()) / 2, top};
        c = {left + (blockWidth - caption.width()) / 2, top + glyph.height() + spacing};
        break;
    case blGlyphBottom:
        c = {left + (blockWidth - caption.width()) / 2, top};
        g = {left + (blockWidth - glyph.width()) / 2, top + caption.height() + spacing};
        break;
    }
    // Lifting the glyph makes room for its reflection below, e.g. 6 pixels for a glyph 36 wide.
    if (look.Reflected)
        g.Y -= glyph.width() / 6;
    // Pressed (state 2) moves both rectangles one pixel right and down; TextOffset moves only the
    // caption.
    const int shift = state == 2 ? 1 : 0;
    c.X += look.TextOffset;
    return {TRect{g.X + shift, g.Y + shift, g.X + shift + glyph.width(), g.Y + shift + glyph.height()},
            TRect{c.X + shift, c.Y + shift, c.X + shift + caption.width(), c.Y + shift + caption.height()}};
}

TsGlyphPlacement PaintGlyphButton(TBitmap& cache, const QAbstractButton* control, const TsCommonData& skin,
                                  const TsGlyphLook& look, const TRect& client, int state, bool wordWrap,
                                  TsDisabledKind disabledKind)
{
    const BackgroundRef background = ParentBackgroundOf(control);
    const TRect whole{0, 0, cache.Width(), cache.Height()};
    const TPoint P = PositionInParent(control);
    if (look.DrawOverBorder)
        PaintControlItem(skin, background, true, true, cache, P, whole, state);
    else
        PaintControlBackground(skin, background, state, cache, P, whole);
    const QString text = look.ShowCaption ? control->text() : QString();
    const QSize glyph = GlyphSizeOf(look);
    // The width left for the caption beside the glyph is at least 1, so measuring always gets a
    // positive width.
    const int textLimit = std::max(client.Width() - glyph.width() - look.Spacing, 1);
    const QSize caption = text.isEmpty() ? QSize() : MeasureCaption(control, text, wordWrap, textLimit);
    const TsGlyphPlacement place = PlaceGlyphAndCaption(look, glyph, caption, client, state);
    if (!text.isEmpty()) {
        TsTextCanvas canvas = CanvasOf(cache, control);
        // Indexed by the TextAlignment value: 0 left, 1 right, 2 centre.
        static constexpr int horizontal[3] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        const int format = horizontal[look.TextAlignment] | Qt::AlignVCenter | Qt::TextExpandTabs
            | (wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        WriteSkinText(canvas, CaptionBytes(text), true, state > 0, skin.SectionIndex, skin.CustomFont(),
                      skin.ActiveManager(), format, place.Caption);
    }
    // The glyph is drawn after the caption and before a separate border, so a border drawn last
    // lies over both.
    PaintGlyph(cache, skin, look, place.Glyph, control->isEnabled(), state);
    if (!look.DrawOverBorder)
        PaintBorder(cache, skin, state, background);
    if (!control->isEnabled())
        PaintDisabledLook(cache, disabledKind, control);
    if (look.OnPaint)
        look.OnPaint(cache);
    return place;
}

TsBitBtn::TsBitBtn(QWidget* parent) : TsSkinnedControl(KindCode(TControlKind::BitBtn), parent)
{
    FinishConstruction();
}

int TsBitBtn::StateIndex() const
{
    // The Down flag keeps the pressed look even while Qt's button is not down.
    if (Down || isDown())
        return 2;
    return SkinData.IsHot() ? 1 : 0;
}

void TsBitBtn::PaintCache(TBitmap& cache)
{
    const int state = StateIndex();
    const TsGlyphPlacement place =
        PaintGlyphButton(cache, this, SkinData, Look, TRect{0, 0, width(), height()}, state, WordWrap, DisabledKind);
    // Focus dots need an enabled, focused button with a caption and ShowFocus set on both the
    // button and its section. They surround the caption rectangle widened by FocusMargin.
    if (isEnabled() && hasFocus() && !text().isEmpty() && ShowFocus && SkinData.Section()->ShowFocus)
        PaintFocusDots(cache, InflatedRect(place.Caption, FocusMargin));
}
