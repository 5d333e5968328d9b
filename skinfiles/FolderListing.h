#pragma once

#include "graphics/TResult.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Folder helpers shared by the archive and the skin sources. Skins come from a
// case-insensitive file system, so names inside a skin folder are matched
// without regard to case here and nowhere else.

struct TFolderEntry
{
    std::string Name;
    bool IsFolder = false;
};

// ASCII letters compared without case; other bytes by value.
int CompareTextNoCase(std::string_view a, std::string_view b);
bool SameTextNoCase(std::string_view a, std::string_view b);

// The folder with a trailing "/": "" stays "", a final "\" becomes "/".
std::string IncludeTrailingSeparator(std::string folder);

// Lists the entries of a folder (without "." and ".."), sorted by name without
// regard to case so that listings are the same on every machine.
TResult<std::vector<TFolderEntry>> ListFolder(const std::string& folder);

// The path of the file in folder whose name equals name without regard to
// case (an exact match wins), or "" when there is none.
std::string FindFileNoCase(const std::string& folder, std::string_view name);

// The same for the first of names (in their order) that is there; the folder
// is listed once however many names are asked for.
std::string FindFirstFileNoCase(const std::string& folder, std::span<const std::string_view> names);

// True when path, with links and "." or ".." resolved as far as it exists,
// lies inside folder (or is folder itself).
bool PathIsInside(const std::string& folder, const std::string& path);
