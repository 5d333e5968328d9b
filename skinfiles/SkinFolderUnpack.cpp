#include "skinfiles/SkinFolderUnpack.h"

#include "graphics/SafeFileWriter.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/ovSkinPack.h"
#include "skinfiles/sStoreUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Hidden, so that packing and skin listings pass it by.
constexpr char markerName[] = ".vespira-unpacking";

std::string MarkerOf(const std::string& folder) { return IncludeTrailingSeparator(folder) + markerName; }

// The temporary folder goes when this does, unless it was swapped in.
struct TStagingFolder
{
    std::string Path;
    ~TStagingFolder()
    {
        if (!Path.empty())
            RemoveTemporaryFolder(Path);
    }
};

// The folder as the swap must see it: links followed, no trailing "/".
std::string ResolvedFolder(const std::string& folder)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(folder, error), error);
    std::string path = error ? folder : canonical.string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Links the files of old that no entry in fresh replaces into fresh; false
// when old holds a folder or a file cannot be linked.
bool LinkKeptFiles(const std::string& old, const std::string& fresh)
{
    const TResult<std::vector<TFolderEntry>> kept = ListFolder(old);
    const TResult<std::vector<TFolderEntry>> entries = ListFolder(fresh);
    if (!kept || !entries)
        return false;
    std::set<std::string> replaced;
    for (const TFolderEntry& entry : entries.Value())
        replaced.insert(UpperCaseAscii(entry.Name));
    for (const TFolderEntry& file : kept.Value()) {
        if (file.IsFolder)
            return false;
        if (replaced.contains(UpperCaseAscii(file.Name)) || file.Name == markerName)
            continue;
        if (link((old + "/" + file.Name).c_str(), (fresh + "/" + file.Name).c_str()) != 0)
            return false;
    }
    return true;
}

// Puts fresh in the place of the existing folder in one step; the old folder
// is then at fresh's path.
bool SwapFolders(const std::string& fresh, const std::string& folder)
{
    struct stat old;
    if (stat(folder.c_str(), &old) == 0)
        chmod(fresh.c_str(), old.st_mode & 07777);
    return renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0;
}

TResult<> UnpackInPlace(const std::string& archive, const std::string& folder)
{
    if (TResult<> marked = WriteFileSafely(MarkerOf(folder), archive.data(), archive.size()); !marked)
        return marked;
    if (TResult<> unpacked = UnpackToFolder(archive, folder); !unpacked)
        return unpacked; // the marker stays: some entries may be written
    std::error_code error;
    fs::remove(MarkerOf(folder), error);
    return {};
}

} // namespace

TResult<> UnpackReplacingFolder(const std::string& archive, const std::string& folder)
{
    if (folder.empty())
        return TResult<>::Failure("Cannot unpack " + archive + ": the folder has no name");
    const std::string target = ResolvedFolder(folder);
    std::error_code error;
    const bool exists = fs::exists(fs::symlink_status(target, error));
    if (exists && !fs::is_directory(target, error))
        return TResult<>::Failure("Cannot unpack into " + target + ": it is not a folder");
    TResult<std::string> made = MakeTemporaryFolder(target);
    if (!made) // a folder the user may write in, in a folder they may not
        return exists ? UnpackInPlace(archive, target) : TResult<>::Failure(made.Error());
    TStagingFolder staging{made.Value()};
    if (TResult<> unpacked = UnpackToFolder(archive, staging.Path); !unpacked)
        return unpacked;
    if (!exists) {
        if (std::rename(staging.Path.c_str(), target.c_str()) != 0)
            return TResult<>::Failure("Cannot create folder " + target + ": " + std::strerror(errno));
        staging.Path.clear();
        return {};
    }
    // Once swapped, staging.Path holds the old folder, which goes with it.
    if (LinkKeptFiles(target, staging.Path) && SwapFolders(staging.Path, target))
        return {};
    return UnpackInPlace(archive, target);
}

std::string InterruptedUnpackInto(const std::string& folder)
{
    const std::string marker = MarkerOf(folder);
    std::error_code error;
    if (!fs::is_regular_file(marker, error))
        return {};
    std::ifstream in(marker, std::ios::binary);
    std::string archive(std::istreambuf_iterator<char>(in), {});
    return archive.empty() ? std::string("an archive") : archive;
}
