#pragma once

#include <QColor>
#include <QPalette>

class TsSkinModel;

// The Qt palette a skin implies, for everything the skin does not paint
// itself (the base style draws those widgets with it). One derivation for
// every role and colour group:
//
//   Window, WindowText          FORM colour and text (GLOBALINFO, else fallback)
//   Base, Text                  EDIT colour and text (else Base eased from Window)
//   AlternateBase               Base moved a little towards Text
//   Button, ButtonText          BUTTON colour and text (else Window, WindowText)
//   Highlight, HighlightedText  MENUITEM's hot colour and hot text (else fallback)
//   ToolTipBase, ToolTipText    HINT colour and text (else Base, Text)
//   PlaceholderText             halfway from Text to Base
//   Link, LinkVisited           the fallback's, made readable on Base
//   Light, Midlight, Mid,
//   Dark, Shadow, BrightText    shades of Button
//   Inactive                    as Active
//   Disabled                    text roles halfway to their ground
//
// Every text role is then moved towards black or white, keeping its hue,
// until it stands out from its ground: 4.5:1 (placeholder, disabled text
// and links 3:1). fallback is the palette the program has without a skin.
QPalette SkinPalette(const TsSkinModel& skin, const QPalette& fallback);

// The colours set in own (its resolve mask) put over palette.
void CopyColorsSetIn(QPalette& palette, const QPalette& own);

// The colours a program set itself (own) put over palette, alternate rows
// following the program's field colour.
void KeepColorsSetIn(QPalette& palette, const QPalette& own);

// Moves every text role of palette that own does not set, as SkinPalette
// does, until it stands out from its ground.
void KeepTextReadable(QPalette& palette, const QPalette& own);

// The colours set in own follow the application's palette from before to
// after when the program took them all from it: each plain colour equal to
// before's colour of a role of its kind (a ground or a text; the same role
// first, the same group before the active one) becomes after's colour of that
// role. One colour or brush before did not have leaves every colour as it is,
// and so does a colour equal to before's in its own role unless the role is
// the only one own sets (a white page with black text is chosen, even in a
// skin of those colours). true when one changed.
bool FollowPaletteChange(QPalette& own, const QPalette& before, const QPalette& after);

// Contrast of two colours by their relative luminance, 1 to 21.
double ContrastRatio(const QColor& first, const QColor& second);

// text, or text moved towards black or white (whichever stands out more
// from ground) just far enough to reach the contrast least.
QColor ReadableOn(const QColor& text, const QColor& ground, double least);
