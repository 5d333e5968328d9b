#include "platform/SystemColors.h"

#include <QPalette>

#include <array>

namespace {

constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b)
{
    return r | (g << 8) | (b << 16);
}

constexpr std::array<std::uint32_t, SystemColorCount> DefaultScheme = {
    Rgb(212, 208, 200), // 0 scroll bar
    Rgb(58, 110, 165),  // 1 desktop
    Rgb(10, 36, 106),   // 2 active caption
    Rgb(128, 128, 128), // 3 inactive caption
    Rgb(212, 208, 200), // 4 menu
    Rgb(255, 255, 255), // 5 window
    Rgb(0, 0, 0),       // 6 window frame
    Rgb(0, 0, 0),       // 7 menu text
    Rgb(0, 0, 0),       // 8 window text
    Rgb(255, 255, 255), // 9 caption text
    Rgb(212, 208, 200), // 10 active border
    Rgb(212, 208, 200), // 11 inactive border
    Rgb(128, 128, 128), // 12 application workspace
    Rgb(10, 36, 106),   // 13 highlight
    Rgb(255, 255, 255), // 14 highlight text
    Rgb(212, 208, 200), // 15 button face
    Rgb(128, 128, 128), // 16 button shadow
    Rgb(128, 128, 128), // 17 gray text
    Rgb(0, 0, 0),       // 18 button text
    Rgb(212, 208, 200), // 19 inactive caption text
    Rgb(255, 255, 255), // 20 button highlight
    Rgb(64, 64, 64),    // 21 3D dark shadow
    Rgb(212, 208, 200), // 22 3D light
    Rgb(0, 0, 0),       // 23 info text
    Rgb(255, 255, 225), // 24 info background
    Rgb(181, 181, 181), // 25 (unused)
    Rgb(0, 0, 128),     // 26 hot light
    Rgb(166, 202, 240), // 27 gradient active caption
    Rgb(192, 192, 192), // 28 gradient inactive caption
    Rgb(10, 36, 106),   // 29 menu highlight
    Rgb(212, 208, 200), // 30 menu bar
};

std::array<std::uint32_t, SystemColorCount>& Table()
{
    static std::array<std::uint32_t, SystemColorCount> table = DefaultScheme;
    return table;
}

// The palette role that plays each system colour's part.
struct TRoleOf
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

constexpr std::array<TRoleOf, SystemColorCount> PaletteRoles = {{
    {QPalette::Active, QPalette::Button},          {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},       {QPalette::Inactive, QPalette::Dark},
    {QPalette::Active, QPalette::Window},          {QPalette::Active, QPalette::Base},
    {QPalette::Active, QPalette::Shadow},          {QPalette::Active, QPalette::WindowText},
    {QPalette::Active, QPalette::Text},            {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Window},          {QPalette::Inactive, QPalette::Window},
    {QPalette::Active, QPalette::Mid},             {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::HighlightedText}, {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},            {QPalette::Disabled, QPalette::Text},
    {QPalette::Active, QPalette::ButtonText},      {QPalette::Inactive, QPalette::Light},
    {QPalette::Active, QPalette::Light},           {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::Midlight},        {QPalette::Active, QPalette::ToolTipText},
    {QPalette::Active, QPalette::ToolTipBase},     {QPalette::Active, QPalette::Mid},
    {QPalette::Active, QPalette::Link},            {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Dark},          {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
}};

} // namespace

std::uint32_t SystemColorOf(int index)
{
    return index >= 0 && index < SystemColorCount ? Table()[std::size_t(index)] : 0;
}

void FillSystemColorsFromPalette(const QPalette& palette)
{
    for (std::size_t i = 0; i < PaletteRoles.size(); ++i) {
        const QColor c = palette.color(PaletteRoles[i].Group, PaletteRoles[i].Role);
        Table()[i] = Rgb(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
    }
}

void ResetSystemColors()
{
    Table() = DefaultScheme;
}
