/*
 * Checks the process-wide table of system colours that SystemColorOf reads by index. After
 * ResetSystemColors the table holds a built-in scheme, and FillSystemColorsFromPalette copies Qt
 * palette roles into it. Indexes outside 0 to SystemColorCount - 1 read as zero.
 */
#include "platform/SystemColors.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Packs a colour the way the table stores it: red in the low byte, green next, blue in bits 16 to
// 23, so QColor(1, 2, 3) gives 0x030201.
std::uint32_t Bgr(const QColor& c)
{
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

} // namespace

TEST(SystemColors, ARealSchemeUntilAPaletteIsGiven)
{
    ResetSystemColors();
    EXPECT_EQ(SystemColorOf(5), 0xFFFFFFu);  // window
    EXPECT_EQ(SystemColorOf(8), 0u);         // window text
    EXPECT_NE(SystemColorOf(15), 0u);        // button face
    EXPECT_NE(SystemColorOf(13), SystemColorOf(5)); // highlight stands out from the window
    EXPECT_EQ(SystemColorOf(-1), 0u);
    EXPECT_EQ(SystemColorOf(SystemColorCount), 0u);
}

TEST(SystemColors, ThePaletteFillsTheTable)
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    palette.setColor(QPalette::Highlight, QColor(10, 11, 12));
    // Only the disabled group's Text is set to this colour, so index 17 must be read from the
    // disabled group, not the active one.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(13, 14, 15));
    FillSystemColorsFromPalette(palette);
    EXPECT_EQ(SystemColorOf(5), Bgr(QColor(1, 2, 3)));
    EXPECT_EQ(SystemColorOf(8), Bgr(QColor(4, 5, 6)));
    EXPECT_EQ(SystemColorOf(15), Bgr(QColor(7, 8, 9)));
    EXPECT_EQ(SystemColorOf(13), Bgr(QColor(10, 11, 12)));
    EXPECT_EQ(SystemColorOf(17), Bgr(QColor(13, 14, 15))); // gray text
    // Resetting brings back the built-in scheme, so later tests do not see this palette.
    ResetSystemColors();
    EXPECT_EQ(SystemColorOf(5), 0xFFFFFFu);
}
