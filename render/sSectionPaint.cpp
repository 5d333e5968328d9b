/*
 * Paints a skin section's look into a 24-bit bitmap. StateValues first fixes, for the normal or
 * hot state, the colour, the transparency towards the parent and the texture and gradient shares.
 * ComposeBackground then lays down the section's own look, the parent's background, or both
 * blended by that transparency. In state 0 a discrete-tiled masked picture may be drawn over the
 * result, and the item painters add corner glyphs and a border last. SectionLookRepeat and
 * SectionLookIsOpaque answer questions about the same look without painting, and a null manager
 * means the default manager throughout.
 */
#include "render/sSectionPaint.h"

#include "engine/sSkinManager.h"
#include "graphics/sGradient.h"
#include "graphics/PixelRows.h"
#include "graphics/sGraphUtils.h"
#include "render/sBitmapCopy.h"
#include "render/sMaskPaint.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Picture indexes MaskArray, Pattern indexes PatternArray; None means the texture share is painted
// as plain colour.
enum class TTextureKind { None, Picture, Pattern };

struct TTexture
{
    TTextureKind Kind = TTextureKind::None;
    // Meaningful only with Kind; stays -1 for None.
    int Index = -1;
};

// What one call paints with, fixed from the section and the state at the start.
struct TStateValues
{
    TColor C = clWhite;
    int T = 0;  // transparency towards the parent
    // Both shares are percentages and stay 0 when T is 100, since the parent then covers the whole
    // rectangle.
    int IP = 0; // texture share
    int GP = 0; // gradient share
    // Points into the section's normal or hot gradient; left null while GP is 0.
    const TsGradArray* Steps = nullptr;
    TTexture Texture;
};

// DefaultManager may itself give null, so every caller still checks the result.
TsSkinManager* ManagerOrDefault(TsSkinManager* manager)
{
    return manager ? manager : TsSkinManager::DefaultManager();
}

// Maps a percentage to a 0..255 blend weight: 40 gives 40*255/100 = 102, 150 gives 382 and is
// clamped to 255, and -10 gives 0.
int WeightOfPercent(int percent)
{
    return std::clamp(percent * 255 / 100, 0, 255);
}

// Right and Bottom are exclusive here, so a rectangle may end exactly at the bitmap's width or
// height.
bool Inside(const TRect& rect, const TBitmap& target)
{
    return rect.Left >= 0 && rect.Top >= 0 && rect.Right <= target.Width() && rect.Bottom <= target.Height();
}

// Takes a copy, so the caller's reference is untouched while texture and parent coordinates follow
// a sub-rectangle.
BackgroundRef Shifted(BackgroundRef background, int dx, int dy)
{
    background.X += dx;
    background.Y += dy;
    return background;
}

const char* PatternKey(bool hot)
{
    return hot ? "HOTPATTERN" : "PATTERN";
}

// A picture given by the caller counts only when it is a key-colour picture;
// -1 means the section's own (inherited) PATTERN or HOTPATTERN. Failing a
// picture, a large background image of that name is taken.
TTexture FindTexture(const TsSkinManager& skin, int sectionIndex, const std::string& sectionName, int given, bool hot)
{
    // The indices resolved at load hold for the section under its own name.
    const TsGeneralData* own = skin.IsValidSection(sectionIndex) &&
                                       skin.SectionArray[std::size_t(sectionIndex)].SectionName == sectionName
                                   ? &skin.SectionArray[std::size_t(sectionIndex)]
                                   : nullptr;
    // Prefers the index cached on the section at load, and looks the key up by name only when no
    // cached index applies.
    auto resolved = [&](int TsGeneralData::*field, auto lookUp) {
        // Without a matching own section the cached index is treated as Unresolved, which forces
        // the lookup.
        const int index = own ? own->*field : TsGeneralData::Unresolved;
        return index != TsGeneralData::Unresolved ? index : lookUp(sectionIndex, sectionName, PatternKey(hot));
    };
    int picture = -1;
    // A given masked or invalid picture leaves picture at -1, so the search falls through to the
    // background image.
    if (given != -1) {
        if (skin.IsValidMask(given) && skin.MaskArray[std::size_t(given)].MaskType == 0)
            picture = given;
    } else {
        picture = resolved(hot ? &TsGeneralData::HotPatternIndex : &TsGeneralData::PatternIndex,
                           [&](int i, const std::string& n, const char* p) { return skin.MaskIndexOf(i, n, p); });
    }
    if (skin.IsValidMask(picture))
        return {TTextureKind::Picture, picture};
    // Reached both when no picture was found and when the given picture was rejected.
    const int pattern = resolved(hot ? &TsGeneralData::HotBackgroundIndex : &TsGeneralData::BackgroundIndex,
                                 [&](int i, const std::string& n, const char* p) { return skin.PatternIndexOf(i, n, p); });
    // The index must be in range and its image loaded; anything else gives no texture.
    if (pattern >= 0 && std::size_t(pattern) < skin.PatternArray.size() && skin.PatternArray[std::size_t(pattern)].Img)
        return {TTextureKind::Pattern, pattern};
    return {};
}

TStateValues StateValues(const TsSkinManager& skin, int sectionIndex, const std::string& sectionName,
                         TColor customColor, int textureIndex, int state)
{
    // Starts from the defaults, so a custom colour yields T 0 and no shares, which means an opaque
    // plain fill.
    TStateValues v;
    // clFuchsia is the value meaning no custom colour was given.
    if (customColor != clFuchsia) {
        v.C = customColor;
        return v;
    }
    const TsGeneralData& section = skin.SectionArray[std::size_t(sectionIndex)];
    // Every non-zero state uses the hot values.
    const bool hot = state != 0;
    v.C = hot ? section.HotColor : section.Color;
    v.T = hot ? section.HotTransparency : section.Transparency;
    if (v.T != 100) {
        v.IP = hot ? section.HotImagePercent : section.ImagePercent;
        v.GP = hot ? section.HotGradientPercent : section.GradientPercent;
    }
    // The texture is searched for only when it will be painted.
    if (v.IP > 0)
        v.Texture = FindTexture(skin, sectionIndex, sectionName, textureIndex, hot);
    if (v.GP > 0)
        v.Steps = hot ? &section.HotGradientArray : &section.GradientArray;
    return v;
}

// A gradient without steps paints the plain colour.
void PaintGradientOrColor(TBitmap& target, const TRect& r, const TStateValues& v)
{
    // Steps is also null when GP is 0, so callers get the colour in that case.
    if (v.Steps && !v.Steps->empty())
        PaintGradient(target, r, *v.Steps);
    else
        FillRectColor(target, r, v.C);
}

// The picture a texture is painted from, if any.
const TBitmap* TextureBitmap(const TsSkinManager& skin, const TTexture& texture)
{
    // Index is not range-checked here; FindTexture only ever produces checked indices.
    switch (texture.Kind) {
    case TTextureKind::Pattern: return skin.PatternArray[std::size_t(texture.Index)].Img.get();
    case TTextureKind::Picture: return MaskSourceBitmap(skin.MaskArray[std::size_t(texture.Index)]);
    default: return nullptr;
    }
}

// Fills r with the texture; the part it leaves is filled with the colour.
// True when a texture was painted.
bool PaintTexture(const TsSkinManager& skin, const TStateValues& v, const BackgroundRef& background, TBitmap& target,
                  const TRect& r)
{
    // The fills below shrink rest to whatever they did not cover.
    TRect rest = r;
    // A texture with its own alpha lies over the colour.
    if (const TBitmap* own = TextureBitmap(skin, v.Texture); own && own->PixelFormat() == TPixelFormat::pf32bit)
        FillRectColor(target, r, v.C);
    if (v.Texture.Kind == TTextureKind::Pattern) {
        // A default picture tells FillWithTexture to tile the given graphic instead of cutting
        // from a picture.
        static const TsMaskData noPicture;
        FillWithTexture(target, rest, skin.PatternArray[std::size_t(v.Texture.Index)].Img.get(), ftTiled, noPicture);
    } else if (v.Texture.Kind == TTextureKind::Picture) {
        const TsMaskData& picture = skin.MaskArray[std::size_t(v.Texture.Index)];
        // The picture's StretchMode serves as the fill type; a masked picture fills only for
        // ftTiled and ftDiscreteTiled and otherwise leaves rest whole.
        if (picture.MaskType != 0)
            FillWithMaskedTexture(target, rest, background, picture.StretchMode, picture);
        else
            FillWithTexture(target, rest, MaskOwnBitmap(picture), picture.StretchMode, picture);
    }
    // Whatever stays uncovered, for example the whole rect for an untiled masked picture, gets the
    // plain colour.
    if (!(rest == FullyCovered))
        FillRectColor(target, rest, v.C);
    // Reports true for any found texture, even one that covered nothing.
    return v.Texture.Kind != TTextureKind::None;
}

// The section's own look in r: texture, gradient over it by the shares, and
// what the shares leave to the colour. The background maps r's coordinates.
void PaintOwnBackground(const TsSkinManager& skin, const TStateValues& v, const BackgroundRef& background,
                        TBitmap& target, const TRect& r)
{
    bool textured = false;
    if (v.IP > 0)
        textured = PaintTexture(skin, v, background, target, r);
    if (v.GP > 0) {
        // Over a texture the gradient is made off-screen and blended with weight IP, for example
        // 102 for an IP of 40.
        if (textured) {
            TBitmap gradient = NewBitmap24(r.Width(), r.Height());
            const TRect whole{0, 0, r.Width(), r.Height()};
            PaintGradientOrColor(gradient, whole, v);
            BlendBitmapRect(target, gradient, WeightOfPercent(v.IP), TPoint{r.Left, r.Top}, whole);
        } else {
            PaintGradientOrColor(target, r, v);
        }
    }
    // Shares of 100 or more leave no room for the colour; for example IP 30 plus GP 40 gives 70
    // and a 70 percent tint.
    const int shares = v.IP + v.GP;
    // With nothing else to paint, a transparent section over an unready background takes the
    // background's fill colour.
    if (shares == 0)
        FillRectColor(target, r, !background.Ready && v.T != 0 ? background.FillColor : v.C);
    else if (shares <= 99)
        TintRect(target, TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1}, shares, v.C); // TintRect includes its edges
}

// What lies beneath: the parent's block at the rectangle's place, or its colour.
void PutParentBackground(const BackgroundRef& background, TBitmap& target, TPoint P, const TRect& rect)
{
    // Without a ready parent, its fill colour stands in for its pixels.
    if (!background.Ready) {
        FillRectColor(target, rect, background.FillColor);
        return;
    }
    // When the parent bitmap is the target itself nothing is copied and the target's pixels stay
    // as they are. The source block is taken at background origin plus P.
    if (background.Bmp && background.Bmp != &target)
        CopyBitmapRect(target, rect, *background.Bmp,
                       TRect{background.X + P.X, background.Y + P.Y, background.X + P.X + rect.Width(),
                             background.Y + P.Y + rect.Height()});
}

// True when each row of the own look is one colour: no texture, and a plain
// colour or a vertical gradient.
bool RowsAreUniform(const TStateValues& v)
{
    // A first step of Mode 0 is treated as a vertical gradient, so one column holds the whole
    // look.
    return v.IP == 0 && (v.GP == 0 || !v.Steps || v.Steps->empty() || v.Steps->front().Mode == 0);
}

// The parent's block for the rectangle, when it lies whole in a 24-bit bitmap
// other than the target; else nullptr.
const TBitmap* WholeParentBlock(const BackgroundRef& background, const TBitmap& target, TPoint at, const TRect& rect)
{
    // Only a 24-bit parent can be read row by row with 3 bytes per pixel next to the target.
    const TBitmap* parent = background.Ready ? background.Bmp : nullptr;
    if (!parent || parent == &target || parent->PixelFormat() != TPixelFormat::pf24bit)
        return nullptr;
    const bool inside = at.X >= 0 && at.Y >= 0 && at.X + rect.Width() <= parent->Width()
        && at.Y + rect.Height() <= parent->Height();
    return inside ? parent : nullptr;
}

// The same composition as ComposeBackground for a look whose rows are
// uniform: the look is painted one pixel wide, and each row is spread over
// the rectangle, blended with the parent in the same pass.
void ComposeUniformRows(const TsSkinManager& skin, const TStateValues& v, const BackgroundRef& background,
                        bool parentShows, TBitmap& target, TPoint P, const TRect& rect)
{
    // Called by ComposeBackground only with parentShows and T between 1 and 99, so blend is true
    // there.
    const bool blend = parentShows && v.T != 0;
    const int width = rect.Right - rect.Left, rows = rect.Bottom - rect.Top; // inside the target
    // The look of one column; each row of it is a single colour.
    TBitmap column = NewBitmap24(1, rows);
    PaintOwnBackground(skin, v, background, column, TRect{0, 0, 1, rows});
    const TPoint at{background.X + P.X, background.Y + P.Y};
    // When the parent block cannot be read directly, it is copied into the target and each row
    // blends with itself (under equals row).
    const TBitmap* parent = blend ? WholeParentBlock(background, target, at, rect) : nullptr;
    if (blend && !parent)
        PutParentBackground(background, target, P, rect);
    // A rectangle under two pixels in either direction is too small to blend into.
    const bool mix = blend && width >= 2 && rows >= 2;
    // For example T 25 gives weight 63.
    const std::uint16_t weight = std::uint16_t(WeightOfPercent(v.T));
    const std::size_t bytes = std::size_t(width) * 3;
    // Holds the precomputed colour part so that it is reused across rows.
    TOwnPart part{};
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* colour = column.ScanLine(y);
        std::uint8_t* row = target.ScanLine(rect.Top + y) + rect.Left * 3;
        const std::uint8_t* under = parent ? parent->ScanLine(at.Y + y) + at.X * 3 : row;
        // Writes the first pixel and repeats it across the row.
        if (!blend) {
            std::memcpy(row, colour, 3);
            RepeatRowStart(row, 3, bytes);
        } else if (!mix) {
            // A rectangle too thin to blend shows only the parent; memmove is used because under
            // may be row itself.
            std::memmove(row, under, bytes);
        } else {
            // Recomputed only when the colour changes from the previous row, so a plain colour
            // computes it once at y 0.
            if (y == 0 || std::memcmp(colour, column.ScanLine(y - 1), 3) != 0)
                part = OwnPart(colour, weight);
            BlendRowWithColour(row, under, part, bytes, weight);
        }
    }
}

// Own look, parent's look, or both blended by the transparency.
void ComposeBackground(const TsSkinManager& skin, const TStateValues& v, const BackgroundRef& background,
                       bool parentShows, TBitmap& target, TPoint P, const TRect& rect)
{
    // Opaque section or no parent: the own look goes straight in, with the background origin moved
    // by P.
    if (!parentShows || v.T == 0) {
        PaintOwnBackground(skin, v, Shifted(background, P.X, P.Y), target, rect);
        return;
    }
    // Fully transparent: only the parent is shown.
    if (v.T >= 100) {
        PutParentBackground(background, target, P, rect);
        return;
    }
    if (RowsAreUniform(v)) {
        ComposeUniformRows(skin, v, background, parentShows, target, P, rect);
        return;
    }
    // General case: the own look is painted off-screen, with the background shifted by the
    // rectangle's origin so that textures line up. The parent is laid into the target, then the
    // two are blended with weight T.
    TBitmap own = NewBitmap24(rect.Width(), rect.Height());
    const TRect whole{0, 0, rect.Width(), rect.Height()};
    PaintOwnBackground(skin, v, Shifted(background, P.X + rect.Left, P.Y + rect.Top), own, whole);
    PutParentBackground(background, target, P, rect);
    BlendBitmapRect(target, own, WeightOfPercent(v.T), TPoint{rect.Left, rect.Top}, whole);
}

// A masked picture drawn in discrete tiles over the finished background.
int OverlayTexture(const TsSkinManager& skin, int sectionIndex, const std::string& sectionName, int given, bool hot)
{
    // Without a given index the key is looked up by name, not through the section's cached
    // indices.
    const int index = given != -1 ? given : skin.MaskIndexOf(sectionIndex, sectionName, PatternKey(hot));
    if (!skin.IsValidMask(index))
        return -1;
    const TsMaskData& picture = skin.MaskArray[std::size_t(index)];
    // Only a masked, discrete-tiled picture is an overlay; any other picture yields -1.
    return picture.MaskType != 0 && picture.StretchMode == ftDiscreteTiled ? index : -1;
}

void PaintOverlays(const TsSkinManager& skin, int sectionIndex, const std::string& sectionName,
                   const BackgroundRef& background, int textureIndex, int hotTextureIndex, TBitmap& target, TPoint P,
                   const TRect& rect)
{
    // The normal texture is tried first, and the hot one only when the normal one gives no
    // overlay.
    int overlay = OverlayTexture(skin, sectionIndex, sectionName, textureIndex, false);
    if (overlay < 0)
        overlay = OverlayTexture(skin, sectionIndex, sectionName, hotTextureIndex, true);
    if (overlay < 0)
        return;
    // A copy is taken because the fill rewrites its rect; the uncovered rest is not used here.
    TRect area = rect;
    FillWithMaskedTexture(target, area, Shifted(background, P.X, P.Y), ftDiscreteTiled,
                          skin.MaskArray[std::size_t(overlay)]);
}

// Everything below paints inside the target: a look of uniform rows is laid
// down unclipped, and sides of a rectangle inside it need no overflow checks.
bool CanPaint(const TsSkinManager* skin, int sectionIndex, const TBitmap& target, const TRect& rect)
{
    return skin && skin->IsValidSection(sectionIndex) && target.PixelFormat() == TPixelFormat::pf24bit
        && Inside(rect, target) && rect.Right > rect.Left && rect.Bottom > rect.Top;
}

void PaintBorder(const TsSkinManager& skin, int borderIndex, const BackgroundRef& background, TBitmap& target,
                 TPoint P, const TRect& rect, int state, bool fillCenter)
{
    // An invalid border index draws nothing; cornerMode restores the corners' transparent pixels
    // from the shifted background.
    if (skin.IsValidMask(borderIndex))
        PaintBorderMask(target, rect, fillCenter, true, state, skin.MaskArray[std::size_t(borderIndex)],
                        Shifted(background, P.X, P.Y));
}

// The tile a texture repeats with as PaintTexture lays it from the rectangle's top-left; nothing for a
// picture that is stretched, cut at the rectangle's end or not painted at all.
std::optional<TPoint> TextureRepeat(const TsSkinManager& skin, const TTexture& texture)
{
    const auto sizeOf = [](const TBitmap* bitmap) {
        return bitmap && !bitmap->Empty() ? std::optional(TPoint{bitmap->Width(), bitmap->Height()}) : std::nullopt;
    };
    const auto tile = [](int width, int height) {
        return width > 0 && height > 0 ? std::optional(TPoint{width, height}) : std::nullopt;
    };
    switch (texture.Kind) {
    // A plain colour repeats at every pixel.
    case TTextureKind::None: return TPoint{1, 1};
    case TTextureKind::Pattern: return sizeOf(skin.PatternArray[std::size_t(texture.Index)].Img.get());
    case TTextureKind::Picture: break;
    }
    const TsMaskData& picture = skin.MaskArray[std::size_t(texture.Index)];
    // PaintTexture tiles such a picture's own bitmap whole, so its size is the tile.
    if (picture.MaskType == 0 && sizeOf(picture.Bmp.get()))
        return sizeOf(picture.Bmp.get()); // its own bitmap is tiled whole
    // Any other picture repeats only when it is tiled and has a bitmap to cut from.
    if (picture.StretchMode != ftTiled || !MaskSourceBitmap(picture))
        return std::nullopt;
    // A masked picture's tile is one state frame wide and half of R high, since the mask fills the
    // lower half.
    return picture.MaskType == 0 ? tile(picture.R.Width(), picture.R.Height())
                                 : tile(StateWidth(picture), picture.R.Height() / 2);
}

} // namespace

// Gives the tile after which the look repeats, or nothing when transparency, a real gradient or an
// overlay makes it depend on position.
std::optional<TPoint> SectionLookRepeat(int sectionIndex, const std::string& sectionName, TColor customColor,
                                        int textureIndex, int hotTextureIndex, TsSkinManager* manager, int state)
{
    const TsSkinManager* skin = ManagerOrDefault(manager);
    if (!skin || !skin->IsValidSection(sectionIndex))
        return std::nullopt;
    // Takes the same texture that PaintSectionBackground uses for this state.
    const TStateValues v = StateValues(*skin, sectionIndex, sectionName, customColor,
                                       state == 0 ? textureIndex : hotTextureIndex, state);
    const bool gradient = v.GP > 0 && v.Steps && !v.Steps->empty();
    // Overlays are painted only in state 0, so only then do they break the repeat.
    const bool overlay = state == 0
        && (OverlayTexture(*skin, sectionIndex, sectionName, textureIndex, false) >= 0
            || OverlayTexture(*skin, sectionIndex, sectionName, hotTextureIndex, true) >= 0);
    if (v.T != 0 || gradient || overlay)
        return std::nullopt;
    // Without a texture share the look is one colour, so every pixel repeats.
    return v.IP > 0 ? TextureRepeat(*skin, v.Texture) : TPoint{1, 1};
}

void PaintSectionCorners(const TsSkinManager& skin, const TsGeneralData& section, TBitmap& target, const TRect& rect,
                  int state)
{
    // The target serves as its own background, so a glyph's transparent pixels keep what is
    // already painted there.
    const BackgroundRef itself = MakeBackgroundRef(&target, 0, 0);
    auto corner = [&](int index, bool right, bool bottom) {
        if (!skin.IsValidMask(index))
            return;
        const TsMaskData& picture = skin.MaskArray[std::size_t(index)];
        // Right and bottom corners are placed against the rectangle's far edges by the size of one
        // state frame, for example Right - 8 for an 8-wide frame.
        const TPoint at{right ? rect.Right - StateWidth(picture) : rect.Left,
                        bottom ? rect.Bottom - StateHeight(picture) : rect.Top};
        PaintGlyphMask(target, at, state, itself, picture, 1);
    };
    corner(section.ImgTopLeft, false, false);
    corner(section.ImgTopRight, true, false);
    corner(section.ImgBtmLeft, false, true);
    corner(section.ImgBtmRight, true, true);
}

// True only when both the normal and the hot look cover every pixel of a rectangle of that many
// rows without the parent or a texture.
bool SectionLookIsOpaque(const TsSkinManager& skin, int sectionIndex, int rows)
{
    if (!skin.IsValidSection(sectionIndex) || rows < 1)
        return false;
    const auto covers = [rows](int transparency, int imagePercent, int gradientPercent, const TsGradArray& steps) {
        const bool plain = gradientPercent == 0 || steps.empty();
        // A vertical gradient counts only with at least 2 rows.
        return transparency == 0 && imagePercent == 0 && gradientPercent >= 0
            && (plain || (steps.front().Mode == 0 && rows >= 2));
    };
    const TsGeneralData& section = skin.SectionArray[std::size_t(sectionIndex)];
    return covers(section.Transparency, section.ImagePercent, section.GradientPercent, section.GradientArray)
        && covers(section.HotTransparency, section.HotImagePercent, section.HotGradientPercent,
                  section.HotGradientArray);
}

void PaintSectionBackground(int sectionIndex, const std::string& sectionName, const BackgroundRef& background,
                            TColor customColor, int textureIndex, int hotTextureIndex, TsSkinManager* manager,
                            TBitmap& target, TPoint P, TRect rect, int state)
{
    const TsSkinManager* skin = ManagerOrDefault(manager);
    if (!CanPaint(skin, sectionIndex, target, rect))
        return;
    const TStateValues v = StateValues(*skin, sectionIndex, sectionName, customColor,
                                       state == 0 ? textureIndex : hotTextureIndex, state);
    // The parent shows when its bitmap is ready or a fill colour other than clFuchsia stands in
    // for it.
    ComposeBackground(*skin, v, background, background.Ready || background.FillColor != clFuchsia, target, P, rect);
    // Overlays follow the background only in state 0.
    if (state == 0)
        PaintOverlays(*skin, sectionIndex, sectionName, background, textureIndex, hotTextureIndex, target, P, rect);
}

void PaintSectionBackgroundWithTexture(int sectionIndex, const std::string& sectionName,
                                       const BackgroundRef& background, int textureIndex, TsSkinManager* manager,
                                       TBitmap& target, TPoint P, TRect rect, int state)
{
    const TsSkinManager* skin = ManagerOrDefault(manager);
    if (!CanPaint(skin, sectionIndex, target, rect))
        return;
    // No custom colour; the parent shows only when ready, so a fill colour alone never shows, and
    // no overlays are drawn.
    const TStateValues v = StateValues(*skin, sectionIndex, sectionName, clFuchsia, textureIndex, state);
    ComposeBackground(*skin, v, background, background.Ready, target, P, rect);
}

void PaintSectionItem(int sectionIndex, const std::string& sectionName, const BackgroundRef& background,
                      int hotTextureIndex, int textureIndex, TsSkinManager* manager, TBitmap& target, TPoint P,
                      TRect rect, int state, bool fillCenter)
{
    TsSkinManager* skin = ManagerOrDefault(manager);
    if (!CanPaint(skin, sectionIndex, target, rect))
        return;
    // Order matters: background first, then corner glyphs over it, then the border over
    // everything.
    PaintSectionBackground(sectionIndex, sectionName, background, clFuchsia, textureIndex, hotTextureIndex, skin,
                           target, P, rect, state);
    const TsGeneralData& section = skin->SectionArray[std::size_t(sectionIndex)];
    PaintSectionCorners(*skin, section, target, rect, state);
    PaintBorder(*skin, section.BorderIndex, background, target, P, rect, state, fillCenter);
}

void PaintItemByIndex(int sectionIndex, int borderIndex, int textureIndex, TsSkinManager* manager, TBitmap& target,
                      TPoint P, TRect rect, int state, bool fillCenter, const BackgroundRef& background,
                      const std::string& sectionName, int hotTextureIndex)
{
    TsSkinManager* skin = ManagerOrDefault(manager);
    if (!CanPaint(skin, sectionIndex, target, rect))
        return;
    // Uses the given border instead of the section's and paints no corners; the texture index is
    // picked by state here.
    PaintSectionBackgroundWithTexture(sectionIndex, sectionName, background,
                                      state == 0 ? textureIndex : hotTextureIndex, skin, target, P, rect, state);
    PaintBorder(*skin, borderIndex, background, target, P, rect, state, fillCenter);
}

void PaintSectionToDC(int sectionIndex, const std::string& sectionName, const BackgroundRef& background,
                      TsSkinManager* manager, TBitmap& dc, TPoint P, TRect rect, int state, bool fillCenter)
{
    // Only a rectangle with non-negative origin and positive size is drawn.
    if (rect.Left < 0 || rect.Top < 0 || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The item is painted off-screen at the origin and copied into dc at rect.
    TBitmap item = NewBitmap24(rect.Width(), rect.Height());
    const TRect whole{0, 0, rect.Width(), rect.Height()};
    PaintSectionItem(sectionIndex, sectionName, background, -1, -1, manager, item, P, whole, state, fillCenter);
    CopyBitmapRect(dc, rect, item, whole);
}

int PaintSectionByName(TBitmap& target, const std::string& name, const std::string& fallbackName, const TBitmap* dc,
                       TColor fillColor, TRect rect, TsSkinManager* manager, int state)
{
    // Returns -1 without a manager, otherwise the found index or the negative result of the second
    // lookup.
    TsSkinManager* skin = ManagerOrDefault(manager);
    if (!skin)
        return -1;
    int index = skin->SectionIndexOf(name);
    if (index < 0)
        index = skin->SectionIndexOf(fallbackName);
    if (index < 0)
        return index;
    const TRect whole{0, 0, target.Width(), target.Height()};
    BackgroundRef background;
    background.FillColor = fillColor;
    // With a dc, its pixels at rect are copied into the target, which then serves as its own
    // parent, so transparency blends with what dc showed. Without one only fillColor stands in.
    if (dc) {
        CopyBitmapRect(target, whole, *dc, TRect{rect.Left, rect.Top, rect.Left + whole.Right, rect.Top + whole.Bottom});
        background = MakeBackgroundRef(&target, 0, 0);
    }
    // Passes the found section's own name so that cached indices apply even when the fallback name
    // was used.
    PaintSectionItem(index, skin->SectionArray[std::size_t(index)].SectionName, background, -1, -1, skin, target,
                     TPoint{0, 0}, whole, state, true);
    return index;
}
