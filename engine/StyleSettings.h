#pragma once

#include "graphics/TResult.h"

#include <string>

class TMemIniFile;
class TsStoredSkins;

// Whether top-level windows get skinned title bars and frames: Auto gives
// them where the window system draws no frame of its own (Wayland).
enum class TTitleBars
{
    Auto,
    On,
    Off,
};

// What the style plugin shows in one program: a skin (a built-in skin's
// name, a skin folder or a packed ".vpk" file; empty: the first built-in
// skin), its colour changes, whether top-level windows get skinned title
// bars, and the key that opens the inspector (none unless asked for).
struct TStyleSettings
{
    std::string Skin;
    int Hue = 0;        // degrees, -360 .. 360
    int Saturation = 0; // percent, -100 .. 100
    TTitleBars TitleBars = TTitleBars::Auto;
    std::string InspectKey; // inspect=: a key sequence, "1"/"true" for Ctrl+Shift+I

    bool operator==(const TStyleSettings&) const = default;
};

// Whether windows wear skinned title bars under those settings, given whether
// the window system leaves frames to its clients.
bool SkinnedTitleBars(TTitleBars setting, bool clientsDrawFrames);
// The settings value of a titlebars setting: "auto", "true" or "false".
const char* TitleBarsValue(TTitleBars setting);

// The skin VESPIRA_SKIN names, which overrides the settings file ("" when unset).
std::string EnvironmentStyleSkin();

// The settings file every program using the style plugin follows:
// $XDG_CONFIG_HOME/vespira/style.ini, else ~/.config/vespira/style.ini.
std::string StyleIniPath();

// The settings of the program named applicationName: [General] of the
// document, overridden key by key by the program's own section; then a
// non-empty environmentSkin (VESPIRA_SKIN) names the skin whatever the
// document says. Values that are not numbers count as absent; numbers out of
// range are brought into it.
TStyleSettings ResolveStyleSettings(const std::string& environmentSkin, const TMemIniFile& document,
                                    const std::string& applicationName);

// Which setting names the skin of those settings.
enum class TStyleSkinOrigin
{
    Environment,    // VESPIRA_SKIN, whatever the file says
    ProgramSection, // skin= in the program's own section of the file
    GeneralSection, // skin= in [General]
    Nothing,        // no skin is named: the first built-in skin
};
TStyleSkinOrigin StyleSkinOrigin(const std::string& environmentSkin, const TMemIniFile& document,
                                 const std::string& applicationName);

// The same from the process's environment and the settings file. A file that
// cannot be read, or is far too large to be a settings file, counts as empty.
TStyleSettings CurrentStyleSettings(const std::string& applicationName);

// Reads the settings file for a change: an unreadable or oversized file
// gives an empty document.
TMemIniFile ReadStyleIni(const std::string& fileName);

// Where a program finds the skin a settings value names, as a skin manager
// is given it: a built-in skin by its full name (Directory ""), or a skin
// folder or packed ".vpk" file by the folder holding it and its name there.
struct TStyleSkinPlace
{
    std::string Directory;
    std::string Name;
};

// The place of the skin a settings value names (empty: the first built-in
// skin). A path (a relative one from the current folder) is loaded on trial
// first, since a manager shows a built-in skin in place of one it cannot
// find: a failure is the line saying why that skin cannot be shown.
TResult<TStyleSkinPlace> PlaceOfStyleSkin(const std::string& skin, const TsStoredSkins& stored);

// Stores skin= in [General], or in the program's section when applicationName
// is given, keeping every other key, section and comment; the file (and its
// folder) is created when missing and replaced through a temporary file.
TResult<> WriteStyleSkin(const std::string& fileName, const std::string& skin, const std::string& applicationName);

// The built-in skin a settings value means: its full name or its name without
// the " (internal)" ending, in any letter case; "" when none.
std::string BuiltInSkinNamed(const TsStoredSkins& stored, const std::string& value);
