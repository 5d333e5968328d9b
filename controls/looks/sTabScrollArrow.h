#pragma once

#include "graphics/TBitmap.h"

class QToolButton;
class TsSkinManager;

// A tab bar's scroll arrow: an item of "UPDOWNBTN" (else "BUTTON") over what
// the bar shows there (barImage, in the bar's coordinates), the arrow glyph
// of the bar's direction centred in it.
TBitmap TabScrollArrowImage(const QToolButton& button, const TBitmap* barImage, TsSkinManager& skin,
                            bool vertical);
