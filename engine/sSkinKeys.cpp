/*
 * Groups the skin file's keys into three fixed lists: the values read for each section, the
 * picture keys of a section, and the global keys. Each list is handed out as a read-only span over
 * static storage, so callers can walk it without a copy, and the span stays valid for the whole
 * life of the program.
 */
#include "engine/sSkinKeys.h"

#include <array>

namespace {

using namespace SkinKey;

// The element type is deduced from the SkinKey constants, and that shared type lets each array
// convert to the returned span.
constexpr std::array sectionKeys{ParentClass,     Color,          FontColor,       TextLeft,         TextTop,
                                 TextRight,       TextBottom,     HotFontColor,    HotTextLeft,      HotTextTop,
                                 HotTextRight,    HotTextBottom,  GiveOwnFont,     Glow,             GlowMargin,
                                 ReservedBoolean, Transparency,   GradientPercent, GradientData,     ImagePercent,
                                 ShowFocus,       FadingEnabled,  FadingIterations, HotColor,        HotTransparency,
                                 HotGradientPercent, HotGradientData, HotImagePercent};
constexpr std::array pictureKeys{BordersMask, ImgTopLeft, ImgTopRight, ImgBtmLeft, ImgBtmRight, Pattern, HotPattern};
constexpr std::array globalKeys{MasterBitmap,    Version,        Author,          Description,   Shadow1Color,
                                Shadow1Offset,   Shadow1Blur,    Shadow1Transparency, BorderColor, TitleIconSpacing,
                                TitleIconVAlign, TitleIconRight, TitleIconLeft,   CloseGlow,     CloseGlowMargin,
                                MaxGlow,         MaxGlowMargin,  MinGlow,         MinGlowMargin};

} // namespace

// Callers see the keys in the order they are listed above.
std::span<const TsSkinKey> SectionKeys()
{
    return sectionKeys;
}

std::span<const TsSkinKey> SectionPictureKeys()
{
    return pictureKeys;
}

std::span<const TsSkinKey> GlobalKeys()
{
    return globalKeys;
}
