#pragma once

#include "skinfiles/TMemIniFile.h"

#include <string_view>

// An INI document read from text, as if from a file.
inline TMemIniFile FromText(std::string_view text)
{
    TMemIniFile ini;
    ini.SetText(text);
    return ini;
}
