/*
 * Decides where a skin's files come from and loads them into a model. ChooseSkinSource (by name,
 * with fallbacks) and SkinSourceOfPath (by path) each produce a TsSkinSource. LoadSkinSource then
 * reads an options file, unpacks a packed file or built-in archive, or hands over a legacy
 * built-in skin, and points the load context at what it read before calling LoadSkinModel. The
 * context's document, archive and stored-skin pointers are set only for that call and are cleared
 * when LoadSkinSource returns. ReadSkinOptions reuses the path lookup to read only the options
 * document.
 */
#include "engine/sSkinSource.h"

#include "engine/sStoredSkins.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"

#include <filesystem>

namespace {

bool IsFile(const std::string& path)
{
    // The error_code overload keeps a missing or unreadable path from throwing; such a path simply
    // counts as not a file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

TsSkinSource FolderSource(const std::string& name, const std::string& folder)
{
    const std::string path = IncludeTrailingSeparator(folder);
    // The options file is found without regard to case; a folder without one yields a None source,
    // so ChooseSkinSource falls through to the built-in skins.
    const std::string options = FindFileNoCase(path, "Options.dat");
    if (options.empty())
        return {};
    // SkinPath is the folder with a trailing separator, so the skin's file names resolve inside
    // it.
    return {TsSkinSourceKind::Folder, name, options, path, nullptr};
}

TsSkinSource StoredSource(const TsStoredSkin& stored)
{
    const auto kind = stored.IsPacked() ? TsSkinSourceKind::StoredPacked : TsSkinSourceKind::StoredLegacy;
    // Built-in skins have no file or skin path; the loaders reach their data through the Stored
    // pointer, which must outlive the source.
    return {kind, stored.Name, {}, {}, &stored};
}

// The options document of an unpacked archive, named after the archive when
// it is none.
TResult<> ReadArchiveOptions(const TovSkinConvertor& archive, const std::string& archiveName, TMemIniFile& document)
{
    // Dereferences OptionsData without a check, so it must only be called after a successful
    // unpack has set it; the label is used for messages about that document.
    const std::vector<std::uint8_t>& data = *archive.OptionsData;
    return ReadOptionsText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                           "Options.dat in " + archiveName, document);
}

// Unpacks a packed file, or a built-in skin where it lies.
TResult<> UnpackSource(const TsSkinSource& source, TovSkinConvertor& archive)
{
    if (source.Kind == TsSkinSourceKind::PackedFile)
        return LoadPackedFile(source.File, archive, true);
    // Reached only for StoredPacked, where Stored is set. Compiled data is unpacked where it lies;
    // otherwise Data is assigned into the archive's Source first.
    const TsStoredSkin& stored = *source.Stored;
    if (!stored.CompiledData.empty())
        return archive.UnpackCompiled(stored.CompiledData);
    archive.Source = stored.Data;
    return archive.Unpack();
}

// Runs the loaders on the options of an unpacked archive.
TResult<> LoadArchive(const TovSkinConvertor& archive, const std::string& archiveName, TsSkinLoadContext& context)
{
    TMemIniFile document;
    if (TResult<> read = ReadArchiveOptions(archive, archiveName, document); !read)
        return read;
    // Both pointers refer to locals of this call; the guard in LoadSkinSource clears them once
    // loading ends.
    context.SkinDocument = &document;
    context.Archive = &archive;
    LoadSkinModel(context);
    return {};
}

} // namespace

TsSkinSource ChooseSkinSource(const std::string& name, const std::string& normalizedDirectory,
                              const std::string& resolvedDirectory, const TsStoredSkins& stored)
{
    // Nothing is inserted between directory and name, so normalizedDirectory must end in a
    // separator: "skins/" and "Dark" give "skins/Dark.vpk". The packed file's SkinPath still comes
    // from the resolved directory.
    const std::string packed = normalizedDirectory + name + ".vpk";
    if (IsFile(packed))
        return {TsSkinSourceKind::PackedFile, name, packed, IncludeTrailingSeparator(resolvedDirectory), nullptr};
    if (TsSkinSource folder = FolderSource(name, IncludeTrailingSeparator(resolvedDirectory) + name);
        folder.Kind != TsSkinSourceKind::None)
        return folder;
    if (const int index = stored.IndexOf(name); index >= 0)
        return StoredSource(stored.Items[std::size_t(index)]);
    // An unknown name falls back to the first built-in skin, whose Name replaces the one asked
    // for.
    if (!stored.Empty())
        return StoredSource(stored.Items.front());
    return {};
}

TsSkinSource SkinSourceOfPath(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return FolderSource(path, path);
    if (!IsFile(path))
        return {};
    // A packed file's names are relative to its own folder: "a/b/x.vpk" gives "a/b/", a bare
    // "x.vpk" gives "./". Only '/' is looked for, and Name is the whole path.
    const std::size_t slash = path.rfind('/');
    return {TsSkinSourceKind::PackedFile, path, path, slash == std::string::npos ? "./" : path.substr(0, slash + 1),
            nullptr};
}

TResult<> LoadSkinSource(const TsSkinSource& source, TsSkinLoadContext& context)
{
    TsSkinModel& model = context.Model;
    model.SkinData.SkinPath = source.SkinPath;
    // Both packed kinds count as packed sources, whether the archive came from a file or was built
    // in.
    model.PackedSource = source.Kind == TsSkinSourceKind::PackedFile || source.Kind == TsSkinSourceKind::StoredPacked;
    context.SkinName = source.Name;
    // The documents below live only for the load; the context must not keep them.
    struct TForget
    {
        TsSkinLoadContext& context;
        ~TForget() { context.SkinDocument = nullptr, context.Archive = nullptr, context.StoredSkin = nullptr; }
    } forget{context};
    switch (source.Kind) {
    case TsSkinSourceKind::Folder: {
        TMemIniFile document;
        if (TResult<> read = ReadOptionsFile(source.File, document); !read)
            return read;
        context.SkinDocument = &document;
        LoadSkinModel(context);
        return {};
    }
    case TsSkinSourceKind::PackedFile:
    case TsSkinSourceKind::StoredPacked: {
        TovSkinConvertor archive;
        // Passing the context's budget lets the unpacker refuse a skin that is too large before
        // the loaders run.
        archive.ByteBudget = context.ByteBudget;
        TResult<> unpacked = UnpackSource(source, archive);
        if (!unpacked)
            return unpacked;
        // Messages name the archive by its file path for a packed file and by the skin name for a
        // built-in skin.
        return LoadArchive(archive, source.Kind == TsSkinSourceKind::PackedFile ? source.File : source.Name, context);
    }
    case TsSkinSourceKind::StoredLegacy:
        context.StoredSkin = source.Stored;
        LoadSkinModel(context);
        return {};
    case TsSkinSourceKind::None:
        break;
    }
    return TResult<>::Failure("there is no such skin");
}

TResult<> LoadSkinFromPath(TsSkinModel& model, const std::string& path, TsLoadNotes notes)
{
    const TsSkinSource source = SkinSourceOfPath(path);
    std::error_code error;
    // The failure message tells a folder that lacks Options.dat apart from a path that is neither
    // a folder nor a file.
    if (source.Kind == TsSkinSourceKind::None)
        return TResult<>::Failure(path + (std::filesystem::is_directory(path, error)
                                              ? " has no Options.dat"
                                              : " is neither a skin folder nor a packed skin file"));
    TsSkinLoadContext context{model};
    context.Notes = std::move(notes);
    return LoadSkinSource(source, context);
}

TResult<> ReadSkinOptions(const std::string& path, TMemIniFile& document)
{
    const TsSkinSource source = SkinSourceOfPath(path);
    if (source.Kind == TsSkinSourceKind::Folder)
        return ReadOptionsFile(source.File, document);
    if (source.Kind != TsSkinSourceKind::PackedFile)
        return TResult<>::Failure(path + " is neither a skin folder nor a packed skin file");
    TovSkinConvertor archive;
    if (TResult<> unpacked = LoadPackedFile(source.File, archive, true); !unpacked)
        return unpacked;
    return ReadArchiveOptions(archive, source.File, document);
}
