#pragma once

#include <string>
#include <vector>

class TsStoredSkins;

// A skin asked for by its folder of sources and its name.
struct TSkinChoice
{
    std::string Directory;
    std::string Name;

    bool operator==(const TSkinChoice&) const = default;
};

// What loading a skin on trial found: why it cannot be shown ("" when it
// can), the images it would be shown without, the values it would be shown
// with brought into range, and the values of its options file that the engine
// passes over (one line each).
struct TSkinTrial
{
    std::string Error;
    std::vector<std::string> Skipped;
    std::vector<std::string> Clamped;
    std::vector<std::string> BadValues;

    bool Usable() const { return Error.empty(); }
};

// Loads the skin into a scratch model the way a manager holding these
// built-in skins would, without showing it anywhere. A name the folder does
// not hold is an error here, where a manager would quietly fall back to a
// built-in skin.
TSkinTrial TrySkin(const TSkinChoice& choice, const TsStoredSkins& stored);
