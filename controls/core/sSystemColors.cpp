/*
 * Points the skin system colours at the platform table, filling it from the palette only when a
 * GUI application exists.
 */
#include "controls/core/sSystemColors.h"

#include "graphics/TColor.h"
#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

TColor PlatformSystemColor(TColor systemColor)
{
    // The colour's low byte is the table index.
    return SystemColorOf(int(systemColor & 0xFF));
}

} // namespace

void InstallSystemColors()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        FillSystemColorsFromPalette(QGuiApplication::palette());
    SetSystemColorLookup(PlatformSystemColor);
}
