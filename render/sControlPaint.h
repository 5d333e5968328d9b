#pragma once

#include "engine/TsSkinModel.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "graphics/BackgroundRef.h"
#include "graphics/TBitmap.h"
#include "graphics/TColor.h"
#include "graphics/TRect.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the painters read of a control's skin state. The control's whole
// state, with the message protocol, builds on this (TsCommonData).
class TsControlSkin
{
public:
    explicit TsControlSkin(QObject* owner);

    // Always upper case; "UNKNOWN" stands for an empty name.
    const std::string& SkinSection() const { return skinSection_; }
    // The manager set for this control (nullptr: the default manager).
    TsSkinManager* SkinManager() const { return skinManager_; }
    TsSkinManager* ActiveManager() const;
    // The owner as given at creation, and the owner when it is a widget.
    QObject* OwnerObject() const { return ownerObject_; }
    QWidget* OwnerControl() const { return ownerControl_; }
    // A valid section of the active manager's model, or nullptr.
    const TsGeneralData* Section() const;
    // The owner's own colour as RGB; for an owner that is no widget (a form's
    // skinning object), the colour of the form it belongs to.
    TColor OwnerColor() const;
    // The colour the control paints with instead of its section while
    // CustomColor is set; clFuchsia otherwise.
    TColor CustomColorValue() const;

    bool CustomColor = false;
    int BorderMaskIndex = -1;
    int SectionIndex = -1;
    int TextureIndex = -1;
    int HotTextureIndex = -1;
    std::unique_ptr<TBitmap> CacheBitmap;

protected:
    std::string skinSection_;
    QPointer<TsSkinManager> skinManager_;
    QPointer<QObject> ownerObject_;
    QPointer<QWidget> ownerControl_;
};

// A widget's own background colour as RGB.
TColor WidgetColor(const QWidget* widget);

// A plain child widget that paints no background of its own (a layout
// holder): what shows there is its parent's.
bool ShowsParentThrough(const QWidget* widget);

// Asks parent for its background with SkinCmdGetBackground. True when the
// parent answered. Unanswered with drawIt, the parent paints itself (without
// its children) into request.DC at request.Area; unanswered without, the
// request takes the parent's colour (its answer to SkinCmdGetColor, else its
// own colour). A parent that shows its own parent through hands the
// question on. Without a parent the request stays unanswered.
bool RequestParentBackground(BackgroundRequest& request, QWidget* parent, bool drawIt);

// The answer as a background reference: a bitmap answer is ready at its
// offsets, a colour answer is that fill colour.
BackgroundRef BackgroundOfAnswer(const BackgroundRequest& answer);

// The control's parent's background, as PaintControlItemFromParent asks for it.
BackgroundRef ParentBackgroundOf(const QWidget* control);

// The section's background for a control: its section, texture indices and
// custom colour.
void PaintControlBackground(const TsControlSkin& control, const BackgroundRef& background, int state,
                            TBitmap& target, TPoint P, TRect rect);

// Background, border picture (unless "Active only" in state 0) and corner
// pictures, in that order.
void PaintControlItem(const TsControlSkin& control, const BackgroundRef& background, bool cornerMode,
                      bool fillCenter, TBitmap& target, TPoint P, TRect rect, int state);

// The same with the background painted only in the given parts of rect (each
// inside target): the rest of rect holds it already. rect may reach past
// target's edges: only its part inside is painted.
void PaintControlItemIn(const TsControlSkin& control, const BackgroundRef& background, bool fillCenter,
                        TBitmap& target, TPoint P, TRect rect, int state, const std::vector<TRect>& backgroundAreas);

// For two rectangles with one top-left corner: the part of after, inside
// limit, where PaintControlItem paints the same pixels over before as over
// after and where the painting around it may be left out. That is the
// background alone in both (inside the border picture's bands, clear of the
// corner pictures), a background that repeats from the corner, and edges on
// whole steps of that repeat from the corner, so that the background painted
// in AreasAround the part comes out as over the whole. Empty when that
// cannot be shown.
TRect ControlItemKeptArea(const TsControlSkin& control, int state, TRect before, TRect after, TRect limit);

// The part of rect, inside limit, whose pixels repeat every Period.X by
// Period.Y when PaintControlItem paints the control over all of rect: the
// background alone (as ControlItemKeptArea finds it), or the centre a 24-bit
// border picture tiles unchanged over it. Its edges lie on whole steps of the
// background's repeat from rect's corner, so that the background painted in
// AreasAround it comes out as over the whole. Nothing when no part repeats.
// Without borderPainted the background alone is painted over rect.
struct TRepeatingPart
{
    TRect Part;
    TPoint Period;
};
std::optional<TRepeatingPart> ControlItemRepeatingPart(const TsControlSkin& control, int state, TRect rect, TRect limit,
                                                       bool borderPainted);

// The largest rectangle inside both parts and limit with edges on whole
// steps of repeat from origin; empty when there is none.
TRect OnStepsInside(TRect part, TRect other, TRect limit, TPoint origin, TPoint repeat);

// The parts of rect outside keep, which lies inside it: the bands above and
// below it whole, and left and right of it between them.
std::vector<TRect> AreasAround(TRect rect, TRect keep);

// The same over the background control's parent answers.
void PaintControlItemFromParent(const TsControlSkin& skin, const QWidget* control, bool cornerMode, bool fillCenter,
                                TBitmap& target, TPoint P, TRect rect, int state);

// Paints only the border of a container into its cache bitmap and copies the
// band onto dc (unless dc is the cache). effectiveColor fills what the
// picture leaves; clientRect becomes rect less the border.
void PaintControlFrame(TBitmap& dc, TRect rect, int frameWidth, TRect& clientRect, int state,
                       TsControlSkin& control, TColor effectiveColor);

// After the cache was painted: the key-colour pixels of the border picture's
// corners (bits: 1 top-left, 2 bottom-left, 4 top-right, 8 bottom-right)
// show what lies beneath the control again.
void RestoreCacheCorners(TsControlSkin& control, int state, int corners);

// The colours an edit field shows in a state (0 normal, else active): the
// section's Color or HotColor behind its text colour of that state.
struct TsEditColors
{
    TColor Base = clWhite;
    TColor Text = clBlack;
};
TsEditColors EditColorsOf(const TsGeneralData& section, int state);

// The widths of the border picture's four bands (the frame an edit's text
// stays inside); fallback on every side without a picture.
TRect BorderBands(const TsControlSkin& skin, int fallback);
