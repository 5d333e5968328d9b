#include "engine/sSkinProblems.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinSource.h"
#include "skinfiles/SkinFolderUnpack.h"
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

// Images cut from the master bitmap must lie inside it.
void CheckRectangles(const TsSkinModel& model, TProblems& problems)
{
    const int width = model.MasterBitmap ? model.MasterBitmap->Width() : 0;
    const int height = model.MasterBitmap ? model.MasterBitmap->Height() : 0;
    for (const TsMaskData& m : model.MaskArray) {
        if (m.Bmp)
            continue;
        const TRect& r = m.R;
        if (r.Left < 0 || r.Top < 0 || r.Right > width || r.Bottom > height || r.Width() <= 0 || r.Height() <= 0)
            AddError(problems, m.SectionName, m.PropertyName,
                     ": rectangle (" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " +
                         std::to_string(r.Right) + ", " + std::to_string(r.Bottom) +
                         ") lies outside the master bitmap (" + std::to_string(width) + " x " +
                         std::to_string(height) + ")");
    }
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

// The fixed bands of a border picture must fit in one state's frame.
void CheckBands(const TsSkinModel& model, TProblems& problems)
{
    for (const TsMaskData& m : model.MaskArray) {
        if (m.ImgType != itisaBorder)
            continue;
        const int width = MaskFrameWidth(m);
        const int height = MaskFrameHeight(m);
        if (m.WL + m.WR > width)
            AddError(problems, m.SectionName, m.PropertyName,
                     ": left and right bands (" + std::to_string(m.WL) + " + " + std::to_string(m.WR) +
                         ") are wider than the frame (" + std::to_string(width) + ")");
        if (m.WT + m.WB > height)
            AddError(problems, m.SectionName, m.PropertyName,
                     ": top and bottom bands (" + std::to_string(m.WT) + " + " + std::to_string(m.WB) +
                         ") are taller than the frame (" + std::to_string(height) + ")");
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

// A folder an unpack was cut off in may hold files of two skins.
void CheckInterruptedUnpack(const std::string& path, TProblems& problems)
{
    if (const std::string archive = InterruptedUnpackInto(path); !archive.empty())
        problems.push_back({TsProblemSeverity::Error, {}, {},
                            EchoText(path) + ": unpacking " + EchoText(archive) +
                                " into it was cut off, so it may hold files of two skins; unpack it again"});
}

// The checks of the loaded model; a load that stops says where and why.
TResult<> CheckModel(const std::string& path, TProblems& problems, std::optional<TsValuePlace>& stoppedAt)
{
    TsSkinModel model;
    const auto notes = [&](const TsLoadNote& note) {
        if (note.Kind == TsLoadNoteKind::SkippedImage)
            problems.push_back({TsProblemSeverity::Error, note.Place.Section, note.Place.Key, note.Text});
    };
    try {
        if (TResult<> loaded = LoadSkinFromPath(model, path, notes); !loaded)
            return loaded;
        CheckRectangles(model, problems);
        CheckStateDivisions(model, problems);
        CheckBands(model, problems);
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
    CheckInterruptedUnpack(path, problems);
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
