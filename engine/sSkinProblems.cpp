#include "engine/sSkinProblems.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinSource.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sImageValues.h"
#include "skinfiles/sInheritance.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

namespace {

using TProblems = std::vector<TsSkinProblem>;

void AddError(TProblems& problems, const std::string& section, const std::string& key, const std::string& what)
{
    problems.push_back({TsProblemSeverity::Error, section, key, SkinPlace(section, key) + what});
}

// Cutting a region into its states must leave no pixels over: the frames of
// the later states would slide.
void CheckStateDivisions(const TsSkinModel& model, TProblems& problems)
{
    for (const TsMaskData& m : model.MaskArray) {
        if (m.ImageCount > 1 && m.R.Width() > 0 && m.R.Width() % m.ImageCount != 0)
            AddError(problems, m.SectionName, m.PropertyName,
                     ": width " + std::to_string(m.R.Width()) + " does not divide into " +
                         std::to_string(m.ImageCount) + " states");
    }
}

// A PARENTCLASS chain that comes back to a section it passed through.
void CheckParentLoops(const TsSkinModel& model, TProblems& problems)
{
    for (const std::vector<int>& loop : ParentLoops(model.ParentIndexes())) {
        std::string text;
        for (int section : loop)
            text += EchoText(model.SectionArray[std::size_t(section)].SectionName) + " -> ";
        const std::string& first = model.SectionArray[std::size_t(loop.front())].SectionName;
        AddError(problems, first, "PARENTCLASS", " loop: " + text + EchoText(first));
    }
}

// Section names are looked up without case, as the options file does.
void CheckParentsExist(const TsSkinModel& model, TProblems& problems)
{
    std::set<std::string> names;
    for (const TsGeneralData& d : model.SectionArray)
        names.insert(UpperCaseAscii(d.SectionName));
    for (const TsGeneralData& d : model.SectionArray) {
        if (!d.ParentClass.empty() && !names.contains(UpperCaseAscii(d.ParentClass)))
            AddError(problems, d.SectionName, "PARENTCLASS", " names the missing section " + EchoText(d.ParentClass));
    }
}

// Keys read as numbers; the ones that are percentages come first.
constexpr std::string_view percentKeys[] = {"TRANSPARENCY",       "GRADIENTPERCENT",  "IMAGEPERCENT",
                                            "HOTTRANSPARENCY",    "HOTGRADIENTPERCENT", "HOTIMAGEPERCENT",
                                            "SHADOW1TRANSPARENCY"};
constexpr std::string_view otherNumberKeys[] = {
    "COLOR",         "HOTCOLOR",     "FONTCOLOR",     "TCLEFT",         "TCTOP",          "TCRIGHT",
    "TCBOTTOM",      "HOTFONTCOLOR", "HOTTCLEFT",     "HOTTCTOP",       "HOTTCRIGHT",     "HOTTCBOTTOM",
    "GLOW",          "GLOWMARGIN",   "FADINGITERATIONS", "BORDERCOLOR", "SHADOW1COLOR", "SHADOW1OFFSET",
    "SHADOW1BLUR",   "BILEFT",       "BIRIGHT",       "BISPACE",        "BIVALIGN",       "BICONCLOSEGLOW",
    "BICONCLOSEGLOWMARGIN", "BICONMAXGLOW", "BICONMAXGLOWMARGIN", "BICONMINGLOW", "BICONMINGLOWMARGIN"};
constexpr std::string_view textKeys[] = {"PARENTCLASS",  "GRADIENTDATA", "HOTGRADIENTDATA", "GIVEOWNFONT",
                                         "RESERVEDBOOLEAN", "SHOWFOCUS",  "FADINGENABLED",   "VERSION",
                                         "AUTHOR",       "DESCRIPTION",  "MASTERBITMAP",
                                         "SUID"}; // unread, but every built-in skin carries it

template <std::size_t N>
bool IsOneOf(const std::string& key, const std::string_view (&keys)[N])
{
    const std::string upper = UpperCaseAscii(key);
    return std::find(std::begin(keys), std::end(keys), upper) != std::end(keys);
}

bool SamePlace(const std::optional<TsValuePlace>& a, const std::string& section, const std::string& key)
{
    return a && UpperCaseAscii(a->Section) == UpperCaseAscii(section) && UpperCaseAscii(a->Key) == UpperCaseAscii(key);
}

// Numbers that do not read as numbers are passed over by the engine, which
// then takes the parent's value or the default without a word. The place a
// conversion error stopped the load at is reported already.
void CheckNumbers(const TMemIniFile& ini, const std::optional<TsValuePlace>& reported, TProblems& problems)
{
    for (const std::string& section : ini.ReadSections()) {
        for (const auto& [key, value] : ini.ReadSectionValues(section)) {
            const bool percent = IsOneOf(key, percentKeys);
            if ((!percent && !IsOneOf(key, otherNumberKeys)) || SamePlace(reported, section, key))
                continue;
            int number = 0;
            if (!TryStrToSkinInt(value, number))
                AddError(problems, section, key, ": " + EchoQuoted(value) + " is not a number");
            else if (percent && number != -1 && (number < 0 || number > 100))
                AddError(problems, section, key, ": " + EchoText(value) + " lies outside 0-100");
        }
    }
}

// A key the engine never reads is most often a typing error.
void CheckUnknownKeys(const TMemIniFile& ini, TProblems& warnings)
{
    for (const std::string& section : ini.ReadSections()) {
        for (const auto& [key, value] : ini.ReadSectionValues(section)) {
            if (IsOneOf(key, percentKeys) || IsOneOf(key, otherNumberKeys) || IsOneOf(key, textKeys))
                continue;
            // Image keys are free names; an unset one reads "N/A".
            if (ClassifyImageValue(value) != TsImageValueKind::None || UpperCaseAscii(value) == "N/A")
                continue;
            // Glow image lists hold their count under the prefix itself.
            int count = 0;
            if (TryStrToDecimal(value, count) && ini.ValueExists(section, key + "0"))
                continue;
            warnings.push_back({TsProblemSeverity::Warning, section, key, SkinPlace(section, key) + ": unknown key"});
        }
    }
}

// The checks of the loaded model; a load that stops says where and why.
TResult<> CheckModel(const std::string& path, TProblems& problems, std::optional<TsValuePlace>& stoppedAt)
{
    TsSkinModel model;
    const auto notes = [&](const TsLoadNote& note) {
        // Rectangles outside the master bitmap, bands wider than their frame,
        // numbers out of range: the loader noted them as it brought them in.
        if (note.Kind != TsLoadNoteKind::VersionNotice)
            problems.push_back({TsProblemSeverity::Error, note.Place.Section, note.Place.Key, note.Text});
    };
    try {
        if (TResult<> loaded = LoadSkinFromPath(model, path, notes); !loaded)
            return loaded;
        CheckStateDivisions(model, problems);
        CheckParentLoops(model, problems);
        CheckParentsExist(model, problems);
    } catch (const ESkinConvertError& e) {
        problems.push_back({TsProblemSeverity::Error, e.Section, e.Key, std::string(e.what()) + " (the load stops here)"});
        stoppedAt = TsValuePlace{e.Section, e.Key};
    } catch (const ESkinLoadError& e) {
        problems.push_back({TsProblemSeverity::Error, {}, {}, std::string(e.what()) + " (the load stops here)"});
    }
    return {};
}

} // namespace

TResult<std::vector<TsSkinProblem>> FindSkinProblems(const std::string& path)
{
    TProblems problems;
    std::optional<TsValuePlace> stoppedAt;
    if (const TResult<> checked = CheckModel(path, problems, stoppedAt); !checked)
        return TResult<TProblems>::Failure(checked.Error());
    TProblems warnings;
    TMemIniFile options;
    if (ReadSkinOptions(path, options)) {
        CheckNumbers(options, stoppedAt, problems);
        CheckUnknownKeys(options, warnings);
    }
    problems.insert(problems.end(), warnings.begin(), warnings.end());
    return problems;
}

std::string ProblemLine(const TsSkinProblem& problem)
{
    return (problem.Severity == TsProblemSeverity::Warning ? "warning: " : "") + problem.Message;
}
