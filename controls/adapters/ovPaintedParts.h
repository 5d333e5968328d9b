#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TRect.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <string>

class TsSkinManager;
struct BackgroundRef;

// Pieces every adapter painted from its cache uses.

// Buttons show their mnemonic marks as underlines, not as text.
std::string CaptionText(const QString& text);

// A disabled button: 60 % of the parent's background over it, or 40 % of
// it over the parent's colour.
void DimDisabled(TBitmap& cache, const BackgroundRef& beneath, TPoint P);

TPoint PointOf(QPoint p);
TRect RectOf(const QRect& r);

// A section painted into rect of the cache over what the cache shows there;
// returns the section found (-1: nothing painted).
int PaintSectionInto(TBitmap& cache, const TRect& rect, const std::string& section, TsSkinManager* skin, int state);
