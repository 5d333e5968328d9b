#pragma once

#include "engine/sSkinLoader.h"
#include "graphics/TResult.h"

#include <string>

class TsStoredSkins;

// Where the files of one skin come from.
enum class TsSkinSourceKind
{
    None,         // no skin of the name and no built-in skin to fall back to
    PackedFile,   // a ".vpk" file
    Folder,       // a skin folder with "Options.dat"
    StoredPacked, // a built-in skin held as a packed archive
    StoredLegacy, // a built-in skin held in the legacy collections
};

struct TsSkinSource
{
    TsSkinSourceKind Kind = TsSkinSourceKind::None;
    std::string Name;                   // the skin's name; a fallback to a built-in skin changes it
    std::string File;                   // the packed file, or the folder's options file
    std::string SkinPath;               // what the skin's file names are relative to
    const TsStoredSkin* Stored = nullptr; // the built-in skin
};

// The source of the skin a manager is asked for by name: the packed file
// name + ".vpk" in the skin directory as written (normalizedDirectory), else
// the folder of that name with an options file in the resolved directory,
// else the built-in skin of that name, else the first built-in skin.
TsSkinSource ChooseSkinSource(const std::string& name, const std::string& normalizedDirectory,
                              const std::string& resolvedDirectory, const TsStoredSkins& stored);

// The source of a skin named by its path, as the command line names skins: a
// skin folder, or a packed file whose folder its file names are relative to.
TsSkinSource SkinSourceOfPath(const std::string& path);

// Loads the source into context.Model, which should be a fresh model: reads
// the options file or unpacks the archive, then runs the loaders. Fails when
// the source cannot be read (missing, not a packed skin, too large); a value
// that must be a number and is not throws ESkinConvertError, and a skin beyond
// the memory budget ESkinLoadError, as the loaders do.
TResult<> LoadSkinSource(const TsSkinSource& source, TsSkinLoadContext& context);

// SkinSourceOfPath and LoadSkinSource into model, with no common sections
// and no colour change.
TResult<> LoadSkinFromPath(TsSkinModel& model, const std::string& path, TsLoadNotes notes = {});
