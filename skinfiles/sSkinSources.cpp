/*
 * Finds the skins in a folder and locates the program's data folder. GetSkinNames lists the
 * folder, lets skinNameOf decide for each entry whether it is a skin and under which name, then
 * sorts; ProgramFolder resolves the running executable and passes its folder to
 * ProgramFolderBeside.
 */
#include "skinfiles/sSkinSources.h"

#include "skinfiles/FolderListing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

bool isPackedSkinFile(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // Only the last extension counts and its case must match: "blue.VPK" and "blue.vpk.bak" are
    // not packed skins.
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".vpk") == 0;
}

std::string skinNameOf(const TFolderEntry& entry, int kindFilter, const std::string& base)
{
    if (entry.IsFolder) {
        const bool wanted = kindFilter == skFoldersOnly || kindFilter == skAllKinds;
        return wanted && !FindFileNoCase(base + entry.Name, "Options.dat").empty() ? entry.Name : std::string();
    }
    const bool wanted = kindFilter == skPackedOnly || kindFilter == skAllKinds;
    // The name stops at the first ".", so "Blue.dark.vpk" is listed as "Blue"; a kindFilter
    // outside the three kinds takes nothing.
    return wanted && isPackedSkinFile(entry.Name) ? entry.Name.substr(0, entry.Name.find('.')) : std::string();
}

} // namespace

std::string GetSkinNames(const std::string& directory, std::vector<std::string>& names, int kindFilter)
{
    names.clear();
    const TResult<std::vector<TFolderEntry>> entries = ListFolder(directory);
    if (!entries)
        return {};
    const std::string base = IncludeTrailingSeparator(directory);
    for (const TFolderEntry& entry : entries.Value()) {
        // Hidden entries, "." and ".." among them, are skipped.
        if (entry.Name[0] == '.')
            continue;
        if (std::string name = skinNameOf(entry, kindFilter, base); !name.empty())
            names.push_back(std::move(name));
    }
    std::string firstFound = names.empty() ? std::string() : names.front();
    // The sort is stable, so names that differ only in case keep their listing order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareTextNoCase(a, b) < 0; });
    return firstFound;
}

std::string ProgramFolder()
{
    const char* overridden = std::getenv("VESPIRA_PROGRAM_DIR");
    if (overridden && *overridden)
        return IncludeTrailingSeparator(overridden);
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, "./" is used instead.
    return error ? std::string("./") : ProgramFolderBeside(program.parent_path().string());
}

std::string ProgramFolderBeside(const std::string& executableFolder)
{
    // An installed program sits in <prefix>/bin, its data in <prefix>/share/vespira.
    const std::string beside = IncludeTrailingSeparator(executableFolder);
    const std::string installed =
        IncludeTrailingSeparator((std::filesystem::path(beside) / ".." / "share" / "vespira").lexically_normal().string());
    std::error_code error;
    // The installed folder is taken only when the executable's folder lacks Sections.ini and that
    // folder has one, e.g. /usr/bin gives /usr/share/vespira/; a check that fails counts as the
    // file being absent.
    if (std::filesystem::is_regular_file(beside + "Sections.ini", error) ||
        !std::filesystem::is_regular_file(installed + "Sections.ini", error))
        return beside;
    return installed;
}
