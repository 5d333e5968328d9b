#pragma once

#include <span>

// What the value of a key of a skin's options file holds.
enum class TsKeyType
{
    Colour,      // $00BBGGRR as a decimal integer; $FF0000xx a system colour
    Integer,     // a whole number
    Percent,     // 0 .. 100
    Boolean,     // TRUE / FALSE (or 1 / 0)
    Number,      // a number with "." as decimal separator
    Text,        // free text
    Gradient,    // the steps of a gradient
    FileName,    // a picture file in the skin
    SectionName, // the name of another section
    Picture,     // a picture value: a piece of the master picture or a file
};

// One key the loader reads: its name, what it holds, and what an absent key
// stands for (Default for numbers, colours and booleans, TextDefault for
// text).
struct TsSkinKey
{
    const char* Name;
    TsKeyType Type;
    int Default = 0;
    const char* TextDefault = "";
};

// Every key the loader reads, by name. The loader asks for keys through these
// and nothing else, so the tables below are the whole of what a skin can say.
namespace SkinKey {
inline constexpr const char* GlobalSection = "GLOBALINFO";

// Read in every section, a section without its own value taking its parent's.
inline constexpr TsSkinKey ParentClass{"PARENTCLASS", TsKeyType::SectionName};
inline constexpr TsSkinKey Color{"COLOR", TsKeyType::Colour, 0xFFFFFF};
inline constexpr TsSkinKey FontColor{"FONTCOLOR", TsKeyType::Colour, 0};
inline constexpr TsSkinKey TextLeft{"TCLEFT", TsKeyType::Colour, -1};
inline constexpr TsSkinKey TextTop{"TCTOP", TsKeyType::Colour, -1};
inline constexpr TsSkinKey TextRight{"TCRIGHT", TsKeyType::Colour, -1};
inline constexpr TsSkinKey TextBottom{"TCBOTTOM", TsKeyType::Colour, -1};
inline constexpr TsSkinKey HotFontColor{"HOTFONTCOLOR", TsKeyType::Colour, 0};
inline constexpr TsSkinKey HotTextLeft{"HOTTCLEFT", TsKeyType::Colour, -1};
inline constexpr TsSkinKey HotTextTop{"HOTTCTOP", TsKeyType::Colour, -1};
inline constexpr TsSkinKey HotTextRight{"HOTTCRIGHT", TsKeyType::Colour, -1};
inline constexpr TsSkinKey HotTextBottom{"HOTTCBOTTOM", TsKeyType::Colour, -1};
inline constexpr TsSkinKey GiveOwnFont{"GIVEOWNFONT", TsKeyType::Boolean};
inline constexpr TsSkinKey Glow{"GLOW", TsKeyType::Integer};
inline constexpr TsSkinKey GlowMargin{"GLOWMARGIN", TsKeyType::Integer};
inline constexpr TsSkinKey ReservedBoolean{"RESERVEDBOOLEAN", TsKeyType::Boolean};
inline constexpr TsSkinKey Transparency{"TRANSPARENCY", TsKeyType::Percent};
inline constexpr TsSkinKey GradientPercent{"GRADIENTPERCENT", TsKeyType::Percent};
inline constexpr TsSkinKey GradientData{"GRADIENTDATA", TsKeyType::Gradient, 0, " "};
inline constexpr TsSkinKey ImagePercent{"IMAGEPERCENT", TsKeyType::Percent};
inline constexpr TsSkinKey ShowFocus{"SHOWFOCUS", TsKeyType::Boolean};
inline constexpr TsSkinKey FadingEnabled{"FADINGENABLED", TsKeyType::Boolean};
inline constexpr TsSkinKey FadingIterations{"FADINGITERATIONS", TsKeyType::Integer, 5};
inline constexpr TsSkinKey HotColor{"HOTCOLOR", TsKeyType::Colour, 0xFFFFFF};
inline constexpr TsSkinKey HotTransparency{"HOTTRANSPARENCY", TsKeyType::Percent};
inline constexpr TsSkinKey HotGradientPercent{"HOTGRADIENTPERCENT", TsKeyType::Percent};
inline constexpr TsSkinKey HotGradientData{"HOTGRADIENTDATA", TsKeyType::Gradient};
inline constexpr TsSkinKey HotImagePercent{"HOTIMAGEPERCENT", TsKeyType::Percent};

// Pictures the loader ties to every section by name.
inline constexpr TsSkinKey BordersMask{"BORDERSMASK", TsKeyType::Picture};
inline constexpr TsSkinKey ImgTopLeft{"IMGTOPLEFT", TsKeyType::Picture};
inline constexpr TsSkinKey ImgTopRight{"IMGTOPRIGHT", TsKeyType::Picture};
inline constexpr TsSkinKey ImgBtmLeft{"IMGBTMLEFT", TsKeyType::Picture};
inline constexpr TsSkinKey ImgBtmRight{"IMGBTMRIGHT", TsKeyType::Picture};
inline constexpr TsSkinKey Pattern{"PATTERN", TsKeyType::Picture};
inline constexpr TsSkinKey HotPattern{"HOTPATTERN", TsKeyType::Picture};

// Read in GLOBALINFO only.
inline constexpr TsSkinKey MasterBitmap{"MASTERBITMAP", TsKeyType::FileName};
inline constexpr TsSkinKey Version{"VERSION", TsKeyType::Number};
inline constexpr TsSkinKey Author{"AUTHOR", TsKeyType::Text};
inline constexpr TsSkinKey Description{"DESCRIPTION", TsKeyType::Text};
inline constexpr TsSkinKey Shadow1Color{"SHADOW1COLOR", TsKeyType::Colour, 0};
inline constexpr TsSkinKey Shadow1Offset{"SHADOW1OFFSET", TsKeyType::Integer};
inline constexpr TsSkinKey Shadow1Blur{"SHADOW1BLUR", TsKeyType::Integer, -1};
inline constexpr TsSkinKey Shadow1Transparency{"SHADOW1TRANSPARENCY", TsKeyType::Percent};
inline constexpr TsSkinKey BorderColor{"BORDERCOLOR", TsKeyType::Colour, 0};
inline constexpr TsSkinKey TitleIconSpacing{"BISPACE", TsKeyType::Integer};
inline constexpr TsSkinKey TitleIconVAlign{"BIVALIGN", TsKeyType::Integer};
inline constexpr TsSkinKey TitleIconRight{"BIRIGHT", TsKeyType::Integer};
inline constexpr TsSkinKey TitleIconLeft{"BILEFT", TsKeyType::Integer};
inline constexpr TsSkinKey CloseGlow{"BICONCLOSEGLOW", TsKeyType::Integer};
inline constexpr TsSkinKey CloseGlowMargin{"BICONCLOSEGLOWMARGIN", TsKeyType::Integer};
inline constexpr TsSkinKey MaxGlow{"BICONMAXGLOW", TsKeyType::Integer};
inline constexpr TsSkinKey MaxGlowMargin{"BICONMAXGLOWMARGIN", TsKeyType::Integer};
inline constexpr TsSkinKey MinGlow{"BICONMINGLOW", TsKeyType::Integer};
inline constexpr TsSkinKey MinGlowMargin{"BICONMINGLOWMARGIN", TsKeyType::Integer};
} // namespace SkinKey

// The keys above by where they stand: the values of every section, the
// pictures tied to every section, and the values of GLOBALINFO.
std::span<const TsSkinKey> SectionKeys();
std::span<const TsSkinKey> SectionPictureKeys();
std::span<const TsSkinKey> GlobalKeys();
