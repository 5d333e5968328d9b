#pragma once

#include "showcase/SkinTrial.h"
#include "skinfiles/TMemIniFile.h"

#include <optional>
#include <string>
#include <vector>

class TsStoredSkins;

// The files of a skin folder as the preview last showed them: the options
// document, and the size and modification time of every other file. Taken
// again after a publish, it tells whether the edit changed one section of the
// options and nothing else, which the preview can show without a full reload.
class TShownSkinFiles
{
public:
    // The files of the folder the choice names; Empty when it names a packed
    // or built-in skin, or its options cannot be read.
    static TShownSkinFiles Read(const TSkinChoice& choice, const TsStoredSkins& stored);

    bool Empty() const { return !read_; }
    const TMemIniFile& Options() const { return options_; }
    // The one section whose values differ from earlier's (the same choice
    // read before) while no other section and no other file differs; none
    // otherwise.
    std::optional<std::string> OnlyChangedSectionSince(const TShownSkinFiles& earlier) const;

private:
    struct TFileStamp
    {
        std::string Name;
        long long Size = 0;
        long long ModifiedNs = 0;
        bool operator==(const TFileStamp&) const = default;
    };

    TSkinChoice choice_;
    TMemIniFile options_;
    std::vector<TFileStamp> others_;
    bool read_ = false;
};
