/*
 * Keeps the platform's system-colour look-up and converts colours through it, to RGB and to HTML
 * text.
 */
#include "graphics/TColor.h"

#include <cstdio>

static TSystemColorLookup systemColorLookup = nullptr;

void SetSystemColorLookup(TSystemColorLookup lookup)
{
    systemColorLookup = lookup;
}

TColor ColorToRGB(TColor c)
{
    if (!IsSystemColor(c))
        return c;
    // The mask drops any top byte the look-up returns.
    return systemColorLookup ? systemColorLookup(c) & 0xFFFFFF : clBlack;
}

std::string HtmlColorString(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    char text[8];
    // Eight bytes hold "#", six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    return text;
}
