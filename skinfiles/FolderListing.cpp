/*
 * Case-insensitive name handling and folder helpers for skin folders. ASCII-only comparisons drive
 * a sorted folder listing, and the file look-ups fall back on that listing when no file has the
 * exact name asked for. PathIsInside resolves both paths before comparing them component by
 * component.
 */
#include "skinfiles/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

unsigned char upperAscii(unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

} // namespace

int CompareTextNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = upperAscii(a[i]);
        const unsigned char y = upperAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With a common prefix the shorter text sorts first, so "ab" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameTextNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareTextNoCase(a, b) == 0;
}

std::string IncludeTrailingSeparator(std::string folder)
{
    if (folder.empty())
        return folder;
    if (folder.back() == '\\')
        folder.back() = '/';
    else if (folder.back() != '/')
        folder += '/';
    return folder;
}

TResult<std::vector<TFolderEntry>> ListFolder(const std::string& folder)
{
    std::vector<TFolderEntry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        // The error-code overload of is_directory reports false when the type cannot be read, so
        // such an entry is listed as a file rather than failing the listing.
        entries.push_back({it->path().filename().string(), it->is_directory(typeError)});
    }
    if (error)
        return TResult<std::vector<TFolderEntry>>::Failure("Cannot read folder " + folder + ": " + error.message());
    std::stable_sort(entries.begin(), entries.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
        const int order = CompareTextNoCase(a.Name, b.Name);
        // Names that are equal without case fall back to byte order, so "A.png" sorts before
        // "a.png" and the result does not depend on the order the file system returns.
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
    return entries;
}

std::string FindFileNoCase(const std::string& folder, std::string_view name)
{
    return FindFirstFileNoCase(folder, std::span<const std::string_view>(&name, 1));
}

std::string FindFirstFileNoCase(const std::string& folder, std::span<const std::string_view> names)
{
    const std::string base = IncludeTrailingSeparator(folder);
    std::error_code error;
    // Exact names are tried first, in the order given, before any listing; the folder is listed,
    // and each name matched without case, only when none of them exists as given.
    for (std::string_view name : names)
        if (const std::string exact = base + std::string(name); fs::is_regular_file(exact, error))
            return exact;
    const TResult<std::vector<TFolderEntry>> entries = ListFolder(folder);
    if (!entries)
        return {};
    for (std::string_view name : names)
        for (const TFolderEntry& entry : entries.Value())
            if (!entry.IsFolder && SameTextNoCase(entry.Name, name) && fs::is_regular_file(base + entry.Name, error))
                return base + entry.Name;
    return {};
}

bool PathIsInside(const std::string& folder, const std::string& path)
{
    std::error_code error;
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error)
        return false;
    auto b = base.begin();
    auto p = resolved.begin();
    // Comparing whole components keeps "/skins/ab" from counting as inside "/skins/a". An empty
    // component ends the match, and a resolved path that runs out of components first is not
    // inside.
    for (; b != base.end() && !b->empty(); ++b, ++p)
        if (p == resolved.end() || *p != *b)
            return false;
    return true;
}
