/*
 * Loads a skin, or only its options document, from a path given on the command line, choosing the
 * folder or packed-file reader by what the path is on disk.
 */
#include "tools/SkinPath.h"

#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"

#include <filesystem>

std::string LoadSkinPath(TsSkinModel& model, const std::string& skin, TsLoadNotes notes)
{
    std::error_code error;
    // The error_code overloads make a missing or unreadable path test false instead of throwing,
    // so it reaches the final message.
    if (std::filesystem::is_directory(skin, error))
        return LoadSkinFolder(model, skin, std::move(notes));
    if (std::filesystem::is_regular_file(skin, error))
        return LoadSkinArchive(model, skin, std::move(notes));
    return skin + " is neither a skin folder nor a packed skin file";
}

std::string LoadSkinOptions(TMemIniFile& document, const std::string& skin)
{
    std::error_code error;
    if (std::filesystem::is_directory(skin, error)) {
        const std::string options = FindFileNoCase(IncludeTrailingSeparator(skin), "Options.dat");
        if (options.empty() || !document.LoadFromFile(options))
            return "No \"Options.dat\" in " + skin;
        return "";
    }
    // Any path that is not a directory, including one that does not exist, is opened as a packed
    // file, and that loader reports the failure.
    TovSkinConvertor archive;
    if (std::string failure = LoadPackedFile(skin, archive, true); !failure.empty())
        return failure;
    document.SetText(std::string_view(reinterpret_cast<const char*>(archive.OptionsData->data()),
                                      archive.OptionsData->size()));
    return "";
}
