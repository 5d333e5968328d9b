/*
 * Keeps a snapshot of a skin folder: its options document, plus the name, size and modification
 * time of each other file. Read resolves the choice to a source in the same way TrySkin does, and
 * fills the snapshot only for folder skins whose options can be read. OnlyChangedSectionSince
 * compares two snapshots, first the choice and the file stamps, then the options section by
 * section.
 */
#include "showcase/ShownSkinFiles.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinSource.h"
#include "engine/sStoredSkins.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/sSkinSources.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace {

using TValues = std::vector<std::pair<std::string, std::string>>;

TValues ValuesOf(const TMemIniFile& ini, const std::string& section)
{
    return ini.SectionExists(section) ? ini.ReadSectionValues(section) : TValues{};
}

// Sections of either document whose values (names, order and text) differ.
std::vector<std::string> ChangedSections(const TMemIniFile& before, const TMemIniFile& after)
{
    // The union of both documents' section names: after's sections, plus those that exist only in
    // before, each name once.
    std::vector<std::string> names = after.ReadSections();
    for (const std::string& name : before.ReadSections())
        if (!after.SectionExists(name))
            names.push_back(name);
    std::vector<std::string> changed;
    // Vectors of pairs compare in order, so reordered keys in a section count as a change, as do
    // added or removed sections.
    for (const std::string& name : names)
        if (!before.SectionExists(name) || !after.SectionExists(name)
            || ValuesOf(before, name) != ValuesOf(after, name))
            changed.push_back(name);
    return changed;
}

} // namespace

TShownSkinFiles TShownSkinFiles::Read(const TSkinChoice& choice, const TsStoredSkins& stored)
{
    TShownSkinFiles files;
    files.choice_ = choice;
    const std::string resolved = ResolveSkinDirectory(choice.Directory, ProgramFolder());
    const TsSkinSource source =
        ChooseSkinSource(choice.Name, IncludeTrailingSeparator(choice.Directory), resolved, stored);
    if (source.Kind != TsSkinSourceKind::Folder || !ReadOptionsFile(source.File, files.options_))
        return files;
    const std::filesystem::path optionsName = std::filesystem::path(source.File).filename();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(source.SkinPath, error)) {
        struct stat status{};
        // The options file is compared through its parsed content, not its stamp; files that
        // cannot be stat-ed are left out.
        if (entry.path().filename() == optionsName || ::stat(entry.path().c_str(), &status) != 0)
            continue;
        // The time is kept in nanoseconds: seconds times 1000000000 plus the nanosecond part, so
        // an edit within the same second still counts.
        files.others_.push_back({entry.path().filename().string(), (long long)status.st_size,
                                 (long long)status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec});
    }
    // Sorting by name makes the comparison independent of the order in which the folder is listed.
    std::sort(files.others_.begin(), files.others_.end(),
              [](const TFileStamp& a, const TFileStamp& b) { return a.Name < b.Name; });
    // A listing error leaves the snapshot Empty even though the options were read, so it never
    // matches.
    files.read_ = !error;
    return files;
}

std::optional<std::string> TShownSkinFiles::OnlyChangedSectionSince(const TShownSkinFiles& earlier) const
{
    if (Empty() || earlier.Empty() || !(choice_ == earlier.choice_) || others_ != earlier.others_)
        return std::nullopt;
    const std::vector<std::string> changed = ChangedSections(earlier.options_, options_);
    // A section that exists only in the newer reading returns none, so an added section still
    // needs a full reload.
    if (changed.size() != 1 || !earlier.options_.SectionExists(changed.front()))
        return std::nullopt;
    return changed.front();
}
