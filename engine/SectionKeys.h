#pragma once

#include <string>
#include <vector>

class TMemIniFile;
class TsSkinModel;

// Where the value a section's look reads comes from.
enum class TKeySource
{
    Section,        // written in the section itself
    Parent,         // written in a PARENTCLASS ancestor (From names it)
    CommonSections, // the section comes from the standard section list, not the skin
    BuiltIn,        // a built-in skin: stored resolved, no file to tell
    Default,        // written nowhere: the loader's default
};

// One key a section's look reads: its name, its value in the loaded skin (as
// the skin file writes it: colours signed, so that "none" reads -1), and
// where that value comes from. Images are listed by key with an empty value.
struct TSectionKey
{
    std::string Key;
    std::string Value;
    TKeySource Source = TKeySource::Default;
    std::string From; // the section the value was read from
    bool Image = false;
};

// The keys the look of section reads in a state (0 normal, above it the hot
// keys), with SHOWFOCUS when the control has the focus, then the images the
// section and its ancestors name. document is the skin's options file, which
// tells where each value was written; without it (a built-in skin) values
// count as built in. Empty when the skin has no such section.
std::vector<TSectionKey> SectionKeysRead(const TsSkinModel& skin, const std::string& section, int state,
                                         bool focused, const TMemIniFile* document);

// "section", "PARENTCLASS BUTTON", "default" ...: where a key's value comes from, in words.
std::string KeySourceText(const TSectionKey& key);

// The image key of section as the painters find it: the section's own, else
// the nearest ancestor's; Default with an empty From when there is none.
TSectionKey ImageKeyRead(const TsSkinModel& skin, const std::string& section, const std::string& key);
