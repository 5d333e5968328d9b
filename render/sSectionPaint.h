#pragma once

#include "graphics/BackgroundRef.h"
#include "graphics/TBitmap.h"
#include "graphics/TColor.h"
#include "graphics/TRect.h"

#include <optional>
#include <string>

class TsSkinManager;
struct TsGeneralData;

// Painting a skin section (its colour, texture, gradient, transparency towards
// the parent, corner pictures and border picture) into a 24-bit bitmap.
//
// Common arguments: the section by index (and name, for image look-ups), the
// manager (nullptr: the default manager), the target and the rectangle in it,
// P the rectangle's position in the parent's coordinates (where its part of
// the parent's background lies), the parent's background, the state (0
// normal, any other hot), and texture indices already resolved by the caller
// (-1: looked up by name). Nothing is painted unless the rectangle lies inside
// the target.

// The background only. customColor (clFuchsia = none) replaces the section's
// look with a plain colour.
void PaintSectionBackground(int sectionIndex, const std::string& sectionName, const BackgroundRef& background,
                            TColor customColor, int textureIndex, int hotTextureIndex, TsSkinManager* manager,
                            TBitmap& target, TPoint P, TRect rect, int state);

// The window adapters' variant: the texture index is the one to use in this
// state, the parent's bitmap is used only when the background is ready, and
// no overlay textures are drawn.
void PaintSectionBackgroundWithTexture(int sectionIndex, const std::string& sectionName,
                                       const BackgroundRef& background, int textureIndex, TsSkinManager* manager,
                                       TBitmap& target, TPoint P, TRect rect, int state);

// Background, corner pictures and border picture.
void PaintSectionItem(int sectionIndex, const std::string& sectionName, const BackgroundRef& background,
                      int hotTextureIndex, int textureIndex, TsSkinManager* manager, TBitmap& target, TPoint P,
                      TRect rect, int state, bool fillCenter);

// For standard parts whose indices are resolved once per skin: background
// with the given texture (textureIndex in state 0, hotTextureIndex otherwise)
// and the border picture borderIndex; no corners.
void PaintItemByIndex(int sectionIndex, int borderIndex, int textureIndex, TsSkinManager* manager, TBitmap& target,
                      TPoint P, TRect rect, int state, bool fillCenter, const BackgroundRef& background,
                      const std::string& sectionName, int hotTextureIndex);

// True when the section's own look, active or not, paints every pixel of a
// rectangle rows tall whatever lies beneath it: opaque, untextured, and a
// plain colour or a vertical gradient (which needs two rows to cover).
bool SectionLookIsOpaque(const TsSkinManager& skin, int sectionIndex, int rows);

// The step in x and y after which the background PaintSectionBackground
// paints repeats: 1 x 1 for a plain colour, the tile for a tiled picture.
// Painted into rectangles whose top-left corners lie a whole number of steps
// apart, every pixel the rectangles share comes out the same, whatever their
// sizes. Nothing for a look that depends on the rectangle's size or place
// (stretched or cut pictures, gradients, overlays) or that shows the parent
// through it.
std::optional<TPoint> SectionLookRepeat(int sectionIndex, const std::string& sectionName, TColor customColor,
                                        int textureIndex, int hotTextureIndex, TsSkinManager* manager, int state);

// The section's four corner pictures at the corners of rect, each over what
// the target already shows there.
void PaintSectionCorners(const TsSkinManager& skin, const TsGeneralData& section, TBitmap& target, const TRect& rect,
                         int state);

// Paints the item into a bitmap of the rectangle's size and copies it onto dc
// at the rectangle.
void PaintSectionToDC(int sectionIndex, const std::string& sectionName, const BackgroundRef& background,
                      TsSkinManager* manager, TBitmap& dc, TPoint P, TRect rect, int state, bool fillCenter);

// Paints the section called name (else fallbackName) of manager over the whole
// target, with the centre filled. With dc, the target first takes what dc
// shows at rect's top-left, which then serves as the ready background;
// otherwise fillColor is the background. Returns the section index found (-1
// when neither name exists, and then nothing is painted).
int PaintSectionByName(TBitmap& target, const std::string& name, const std::string& fallbackName, const TBitmap* dc,
                       TColor fillColor, TRect rect, TsSkinManager* manager, int state);
