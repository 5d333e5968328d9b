/*
 * Checks that after InstallSystemColors, ColorToRGB resolves the tested system colour values to
 * the application palette's Base and Button colours, while a plain RGB value passes through
 * unchanged. Afterwards the palette is restored, the lookup is cleared and the system colours are
 * reset, so later tests see the defaults.
 */
#include "controls/core/sSystemColors.h"

#include "graphics/TColor.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

// In a program with windows, skins' system colours are the application palette's.
TEST(sSystemColors, SkinColoursFollowTheApplicationPalette)
{
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Button, QColor(0x65, 0x43, 0x21));
    QApplication::setPalette(palette);
    InstallSystemColors();
    EXPECT_EQ(ColorToRGB(0xFF000005), RGBColor(0x12, 0x34, 0x56));
    EXPECT_EQ(ColorToRGB(0xFF00000F), RGBColor(0x65, 0x43, 0x21));
    EXPECT_EQ(ColorToRGB(0x00ABCDEF), 0x00ABCDEFu);
    QApplication::setPalette(saved);
    SetSystemColorLookup(nullptr);
    ResetSystemColors();
}
