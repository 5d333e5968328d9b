#include "engine/sSkinProblems.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinSource.h"
#include "skinfiles/SkinFolderUnpack.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sImageValues.h"
#include "skinfiles/sInheritance.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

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

// Where a border picture's frames are read from, and the frame of one state.
struct TBandView
{
    const TBitmap& Source;
    const TsMaskData& Mask;
    TPoint Frame;

    int Width() const { return MaskFrameWidth(Mask); }
    int Height() const { return MaskFrameHeight(Mask); }
    int MiddleWidth() const { return Width() - Mask.WL - Mask.WR; }
    int MiddleHeight() const { return Height() - Mask.WT - Mask.WB; }

    // Row (or column) at of the frame across the middle piece, with its mask
    // line for a masked picture: what the painter tiles between the bands.
    std::vector<std::uint8_t> Line(bool row, int at) const
    {
        const int length = row ? MiddleWidth() : MiddleHeight();
        const int pixel = Source.BytesPerPixel();
        std::vector<std::uint8_t> line;
        for (int half = 0; half <= (Mask.MaskType > 0 ? 1 : 0); ++half) {
            const int maskRows = half * (Mask.R.Height() / 2);
            for (int i = 0; i < length; ++i) {
                const int x = Frame.X + (row ? Mask.WL + i : at);
                const int y = Frame.Y + maskRows + (row ? at : Mask.WT + i);
                const std::uint8_t* p = Source.ScanLine(y) + std::ptrdiff_t(x) * pixel;
                line.insert(line.end(), p, p + pixel);
            }
        }
        return line;
    }
};

struct TBandSide
{
    const char* Name;
    bool Row;    // the side's lines are rows (top, bottom) or columns (left, right)
    bool Near;   // the band lies at the start of the frame (top, left)
    std::int16_t TsMaskData::*Band;
};

constexpr TBandSide bandSides[] = {{"top", true, true, &TsMaskData::WT},
                                   {"bottom", true, false, &TsMaskData::WB},
                                   {"left", false, true, &TsMaskData::WL},
                                   {"right", false, false, &TsMaskData::WR}};

// How many lines of the middle piece, next to the side's band, repeat the
// band's inner line before the middle proper begins: lines the painter tiles
// or stretches through the whole middle as stripes. 0 when none do or the
// whole middle is that line (a flat picture).
int LinesPastBand(const TBandView& view, const TBandSide& side)
{
    const int band = view.Mask.*side.Band;
    const int frameLength = side.Row ? view.Height() : view.Width();
    const int middle = side.Row ? view.MiddleHeight() : view.MiddleWidth();
    const int along = side.Row ? view.MiddleWidth() : view.MiddleHeight();
    if (band < 1 || middle < 2 || along < 1)
        return 0;
    const auto lineAt = [&](int fromBand) { // 0 = the band's inner line, 1 = the first middle line ...
        return view.Line(side.Row, side.Near ? band - 1 + fromBand : frameLength - band - fromBand);
    };
    const std::vector<std::uint8_t> inner = lineAt(0);
    int extra = 0;
    while (extra < middle && lineAt(extra + 1) == inner)
        ++extra;
    return extra == middle ? 0 : extra;
}

// Declared bands must end where the picture's own border does: a border line
// left inside the middle piece repeats through every control as a stripe.
void CheckBandEdges(const TsSkinModel& model, TProblems& warnings)
{
    for (const TsMaskData& m : model.MaskArray) {
        const TBitmap* source = m.Bmp ? m.Bmp.get() : model.MasterBitmap.get();
        if (m.ImgType != itisaBorder || !source || m.ImageCount < 1 || m.R.Left < 0 || m.R.Top < 0 ||
            m.R.Right > source->Width() || m.R.Bottom > source->Height())
            continue;
        for (const TBandSide& side : bandSides) {
            for (int state = 0; state < m.ImageCount; ++state) {
                const TBandView view{*source, m, TPoint{m.R.Left + state * MaskFrameWidth(m), m.R.Top}};
                const int extra = LinesPastBand(view, side);
                if (extra == 0)
                    continue;
                const int band = m.*side.Band;
                const std::string where = m.ImageCount > 1 ? " in state " + std::to_string(state) : "";
                warnings.push_back({TsProblemSeverity::Warning, m.SectionName, m.PropertyName,
                                    SkinPlace(m.SectionName, m.PropertyName) + ": the " + side.Name + " band is " +
                                        std::to_string(band) + " px, but the picture's " + side.Name +
                                        " border is " + std::to_string(band + extra) + " px" + where +
                                        "; its extra lines repeat through the middle as stripes"});
                break;
            }
        }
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
TResult<> CheckModel(const std::string& path, TProblems& problems, TProblems& warnings,
                     std::optional<TsValuePlace>& stoppedAt)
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
        CheckBandEdges(model, warnings);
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
    TProblems warnings;
    std::optional<TsValuePlace> stoppedAt;
    CheckInterruptedUnpack(path, problems);
    if (const TResult<> checked = CheckModel(path, problems, warnings, stoppedAt); !checked)
        return TResult<TProblems>::Failure(checked.Error());
    TMemIniFile options;
    if (ReadSkinOptions(path, options)) {
        CheckNumbers(options, stoppedAt, problems);
        CheckUnknownKeys(options, warnings);
    }
    problems.insert(problems.end(), warnings.begin(), warnings.end());
    return problems;
}

std::vector<TsSkinProblem> FindValueProblems(const TMemIniFile& options)
{
    TProblems problems;
    CheckNumbers(options, std::nullopt, problems);
    return problems;
}

std::string ProblemLine(const TsSkinProblem& problem)
{
    return (problem.Severity == TsProblemSeverity::Warning ? "warning: " : "") + problem.Message;
}
