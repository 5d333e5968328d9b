/*
 * Defines the pack, unpack and list commands of the vespira tool and returns them from
 * ArchiveCommands. Each command is a TToolCommand whose Usage string also serves as the grammar:
 * its run function passes that string to ParseToolArguments, so operands and options are checked
 * before any file is touched, and a parse error goes to WrongUsage. After parsing, each command
 * checks its paths, fails through FailWith with a one-line message, and otherwise returns
 * exitSuccess.
 */
#include "tools/ArchiveCommands.h"

#include "engine/sSkinLoader.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/SkinFolderUnpack.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "skinfiles/sStoreUtils.h"
#include "skinfiles/sSkinSources.h"
#include "tools/ToolArguments.h"

#include <cstdio>
#include <filesystem>

namespace {

// Declared ahead because the command tables below refer to these functions before their bodies.
int runPack(const std::vector<std::string>& args);
int runUnpack(const std::vector<std::string>& args);
int runList(const std::vector<std::string>& args);

const TToolCommand packCommand{"pack", "FOLDER ARCHIVE", "pack the skin folder FOLDER into the file ARCHIVE", runPack};
// The operand names and the bracketed option in this usage string are what ParseToolArguments
// accepts for unpack.
const TToolCommand unpackCommand{"unpack", "ARCHIVE FOLDER [--force]",
                                 "unpack ARCHIVE into FOLDER (created when missing); --force replaces the files of a "
                                 "skin already there, all at once",
                                 runUnpack};
// The three options stand in one bracket as alternatives, so the parser accepts at most one of
// them.
const TToolCommand listCommand{"list", "DIR [--folders|--packed|--all]",
                               "list the skins in DIR, one name a line (default --all)", runList};

// The error_code overload reports a missing or unreadable path as false instead of throwing.
bool isFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// A skin folder holds "Options.dat"; its master bitmap should be there too,
// but an archive may lack images, so that is only a warning.
TResult<> CheckSkinFolder(const std::string& folder)
{
    // The name is matched without regard to case; an empty result means no such file.
    const std::string options = FindFileNoCase(folder, "Options.dat");
    if (options.empty())
        return TResult<>::Failure(folder + " is not a skin folder: it has no Options.dat");
    TMemIniFile document;
    if (TResult<> read = ReadOptionsFile(options, document); !read)
        return read;
    // A missing master bitmap only warns, so packing still goes ahead.
    const std::string master = document.ReadString("GLOBALINFO", "MASTERBITMAP", "");
    if (master.empty())
        Warn(options + " names no master bitmap (GLOBALINFO MASTERBITMAP)");
    else if (FindFileNoCase(folder, master).empty())
        Warn("the master bitmap " + EchoQuoted(master) + " is not in " + folder + "; packing without it");
    return {};
}

int runPack(const std::vector<std::string>& args)
{
    const TResult<TToolArguments> parsed = ParseToolArguments(packCommand.Usage, args);
    if (!parsed)
        return WrongUsage(packCommand, parsed.Error());
    const std::string& folder = parsed.Value().Operands[0];
    const std::string& archive = parsed.Value().Operands[1];
    if (!isFolder(folder))
        return FailWith(folder + " is not a folder");
    // Packing a folder into an archive inside it is refused before anything is written.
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
    const TResult<TToolArguments> parsed = ParseToolArguments(unpackCommand.Usage, args);
    if (!parsed)
        return WrongUsage(unpackCommand, parsed.Error());
    const std::string& archive = parsed.Value().Operands[0];
    const std::string& folder = parsed.Value().Operands[1];
    // Without --force, an unpack that was cut off earlier, or a skin already in the folder, stops
    // the command so files of two skins cannot mix.
    if (!parsed.Value().Has("--force")) {
        if (const std::string cut = InterruptedUnpackInto(folder); !cut.empty())
            return FailWith(folder + " may hold files of two skins: unpacking " + EchoText(cut) +
                            " into it was cut off; add --force to unpack again");
        if (!FindFileNoCase(folder, "Options.dat").empty())
            return FailWith(folder + " already holds a skin (Options.dat); add --force to replace its files");
    }
    if (TResult<> unpacked = UnpackReplacingFolder(archive, folder); !unpacked)
        return FailWith(unpacked.Error());
    return exitSuccess;
}

int runList(const std::vector<std::string>& args)
{
    const TResult<TToolArguments> parsed = ParseToolArguments(listCommand.Usage, args);
    if (!parsed)
        return WrongUsage(listCommand, parsed.Error());
    const std::string& folder = parsed.Value().Operands[0];
    const TToolArguments& kind = parsed.Value();
    // --folders is tested first, then --packed, and --all or no option falls through to every
    // kind.
    const int filter = kind.Has("--folders") ? skFoldersOnly : kind.Has("--packed") ? skPackedOnly : skAllKinds;
    if (!isFolder(folder))
        return FailWith(folder + " is not a folder");
    std::vector<std::string> names;
    // The names are printed in the order GetSkinNames returns them, one to a line.
    GetSkinNames(folder, names, filter);
    for (const std::string& name : names)
        std::printf("%s\n", name.c_str());
    return exitSuccess;
}

} // namespace

// Order here is the order in which the commands are listed.
std::vector<TToolCommand> ArchiveCommands() { return {packCommand, unpackCommand, listCommand}; }
