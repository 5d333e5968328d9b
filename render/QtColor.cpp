/*
 * Turns a colour of ours into a QColor, resolving system colours first.
 */
#include "render/QtColor.h"

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
