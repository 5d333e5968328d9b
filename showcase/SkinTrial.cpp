/*
 * Tries a chosen skin by loading it into a scratch model, so problems are reported before the skin
 * is applied. TrySkin resolves the folder and picks a source; it returns a readable error when
 * nothing is found or a built-in skin was chosen in its place. Otherwise it loads into a throwaway
 * TsSkinModel, collects skipped images and clamped values from the load notes, and, when the trial
 * is usable, lists the option values that FindValueProblems rejects.
 */
#include "showcase/SkinTrial.h"

#include "engine/sSkinProblems.h"
#include "engine/sSkinSource.h"
#include "engine/sStoredSkins.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sSkinSources.h"

#include <filesystem>

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string MissingSkinError(const TSkinChoice& choice, const std::string& resolvedDirectory)
{
    std::error_code error;
    // The error_code overload does not throw; when the check fails, the folder is reported as
    // missing.
    if (!std::filesystem::is_directory(resolvedDirectory, error))
        return "the folder " + Quoted(resolvedDirectory) + " does not exist";
    return "there is no skin " + Quoted(choice.Name) + " in " + Quoted(resolvedDirectory);
}

// A value that does not read shows the parent's or the default look without
// a word from the engine: the designer must hear of it.
std::vector<std::string> BadValuesOf(const TsSkinSource& source)
{
    // Only folder and packed skins carry an options document to check; any other source yields no
    // lines.
    if (source.Kind != TsSkinSourceKind::Folder && source.Kind != TsSkinSourceKind::PackedFile)
        return {};
    TMemIniFile options;
    // A folder skin is read from its skin path, a packed skin from its file.
    if (!ReadSkinOptions(source.Kind == TsSkinSourceKind::Folder ? source.SkinPath : source.File, options))
        return {};
    std::vector<std::string> lines;
    for (const TsSkinProblem& problem : FindValueProblems(options))
        lines.push_back(problem.Message);
    return lines;
}

} // namespace

TSkinTrial TrySkin(const TSkinChoice& choice, const TsStoredSkins& stored)
{
    if (choice.Name.empty())
        return {"no skin is named", {}, {}, {}};
    const std::string resolved = ResolveSkinDirectory(choice.Directory, ProgramFolder());
    const TsSkinSource source =
        ChooseSkinSource(choice.Name, IncludeTrailingSeparator(choice.Directory), resolved, stored);
    // Another name means the fallback to a built-in skin.
    if (source.Kind == TsSkinSourceKind::None || source.Name != choice.Name)
        return {MissingSkinError(choice, resolved), {}, {}, {}};

    TSkinTrial trial;
    TsSkinModel scratch;
    TsSkinLoadContext context{scratch};
    // The callback captures trial by reference; context lives only inside this function, so the
    // callback never outlives trial. Note kinds other than the two listed are dropped.
    context.Notes = [&trial](const TsLoadNote& note) {
        if (note.Kind == TsLoadNoteKind::SkippedImage)
            trial.Skipped.push_back(note.Text);
        else if (note.Kind == TsLoadNoteKind::ClampedValue)
            trial.Clamped.push_back(note.Text);
    };
    // A failure arrives either as a failed TResult or as a thrown ESkinLoadError, and both end up
    // in trial.Error.
    try {
        if (const TResult<> loaded = LoadSkinSource(source, context); !loaded)
            trial.Error = loaded.Error();
    } catch (const ESkinLoadError& error) {
        trial.Error = error.what();
    }
    // The options are read a second time, and only for a usable trial.
    if (trial.Usable())
        trial.BadValues = BadValuesOf(source);
    return trial;
}
