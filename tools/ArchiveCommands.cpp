#include "tools/ArchiveCommands.h"

#include "engine/sSkinLoader.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "skinfiles/sStoreUtils.h"
#include "skinfiles/sSkinSources.h"

#include <cstdio>
#include <filesystem>

namespace {

int runPack(const std::vector<std::string>& args);
int runUnpack(const std::vector<std::string>& args);
int runList(const std::vector<std::string>& args);

const TToolCommand packCommand{"pack", "FOLDER ARCHIVE", "pack the skin folder FOLDER into the file ARCHIVE", runPack};
const TToolCommand unpackCommand{"unpack", "ARCHIVE FOLDER [--force]",
                                 "unpack ARCHIVE into FOLDER (created when missing); --force replaces the files of a "
                                 "skin already there",
                                 runUnpack};
const TToolCommand listCommand{"list", "DIR [--folders|--packed|--all]",
                               "list the skins in DIR, one name a line (default --all)", runList};

bool isFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// A skin folder holds "Options.dat"; its master bitmap should be there too,
// but an archive may lack images, so that is only a warning.
TResult<> CheckSkinFolder(const std::string& folder)
{
    const std::string options = FindFileNoCase(folder, "Options.dat");
    if (options.empty())
        return TResult<>::Failure(folder + " is not a skin folder: it has no Options.dat");
    TMemIniFile document;
    if (TResult<> read = ReadOptionsFile(options, document); !read)
        return read;
    const std::string master = document.ReadString("GLOBALINFO", "MASTERBITMAP", "");
    if (master.empty())
        Warn(options + " names no master bitmap (GLOBALINFO MASTERBITMAP)");
    else if (FindFileNoCase(folder, master).empty())
        Warn("the master bitmap " + EchoQuoted(master) + " is not in " + folder + "; packing without it");
    return {};
}

int runPack(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return WrongUsage(packCommand);
    const std::string& folder = args[0];
    const std::string& archive = args[1];
    if (!isFolder(folder))
        return FailWith(folder + " is not a folder");
    if (PathIsInside(folder, archive))
        return FailWith("cannot pack " + folder + " into " + archive + ", which lies inside it");
    if (TResult<> checked = CheckSkinFolder(folder); !checked)
        return FailWith(checked.Error());
    if (TResult<> packed = PackFolder(folder, archive); !packed)
        return FailWith(packed.Error());
    return exitSuccess;
}

int runUnpack(const std::vector<std::string>& args)
{
    const bool force = args.size() == 3 && args[2] == "--force";
    if (args.size() != 2 && !force)
        return WrongUsage(unpackCommand);
    const std::string& folder = args[1];
    if (!force && !FindFileNoCase(folder, "Options.dat").empty())
        return FailWith(folder + " already holds a skin (Options.dat); add --force to replace its files");
    if (TResult<> unpacked = UnpackToFolder(args[0], folder); !unpacked)
        return FailWith(unpacked.Error());
    return exitSuccess;
}

int runList(const std::vector<std::string>& args)
{
    if (args.empty() || args.size() > 2)
        return WrongUsage(listCommand);
    int filter = skAllKinds;
    if (args.size() == 2) {
        if (args[1] == "--folders")
            filter = skFoldersOnly;
        else if (args[1] == "--packed")
            filter = skPackedOnly;
        else if (args[1] != "--all")
            return WrongUsage(listCommand);
    }
    if (!isFolder(args[0]))
        return FailWith(args[0] + " is not a folder");
    std::vector<std::string> names;
    GetSkinNames(args[0], names, filter);
    for (const std::string& name : names)
        std::printf("%s\n", name.c_str());
    return exitSuccess;
}

} // namespace

std::vector<TToolCommand> ArchiveCommands() { return {packCommand, unpackCommand, listCommand}; }
