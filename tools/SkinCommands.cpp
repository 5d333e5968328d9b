#include "tools/SkinCommands.h"

#include "engine/sSkinLoader.h"
#include "engine/sSkinSource.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sImageValues.h"
#include "skinfiles/sInheritance.h"
#include "skinfiles/sStoreUtils.h"
#include "tools/ModelDump.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

namespace {

int runDump(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);

const TToolCommand dumpCommand{"dump", "SKIN [--json]",
                               "print the in-memory model of SKIN (a skin folder or a .vpk file)", runDump};
const TToolCommand checkCommand{"check", "SKIN",
                                "list what must be fixed in SKIN, one line each (exit 1 when anything is found)",
                                runCheck};

int runDump(const std::vector<std::string>& args)
{
    const bool json = args.size() == 2 && args[1] == "--json";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !json))
        return WrongUsage(dumpCommand);
    TsSkinModel model;
    try {
        if (const TResult<> loaded = LoadSkinFromPath(model, args[0]); !loaded)
            return FailWith(loaded.Error());
    } catch (const ESkinLoadError& e) {
        return FailWith(e.what());
    }
    model.FillStdIndexes();
    const TDumpNode node = ModelNode(model);
    if (!(json ? WriteDumpJson(node, stdout) : WriteDumpText(node, stdout)))
        return FailWith("cannot write to standard output");
    return exitSuccess;
}

// Images cut from the master bitmap must lie inside it.
void CheckRectangles(const TsSkinModel& model, std::vector<std::string>& findings)
{
    const int width = model.MasterBitmap ? model.MasterBitmap->Width() : 0;
    const int height = model.MasterBitmap ? model.MasterBitmap->Height() : 0;
    for (const TsMaskData& m : model.MaskArray) {
        if (m.Bmp)
            continue;
        const TRect& r = m.R;
        if (r.Left < 0 || r.Top < 0 || r.Right > width || r.Bottom > height || r.Width() <= 0 || r.Height() <= 0)
            findings.push_back(SkinPlace(m.SectionName, m.PropertyName) + ": rectangle (" + std::to_string(r.Left) +
                               ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
                               std::to_string(r.Bottom) + ") lies outside the master bitmap (" +
                               std::to_string(width) + " x " + std::to_string(height) + ")");
    }
}

// A PARENTCLASS chain that comes back to a section it passed through.
void CheckParentLoops(const TsSkinModel& model, std::vector<std::string>& findings)
{
    for (const std::vector<int>& loop : ParentLoops(model.ParentIndexes())) {
        std::string text;
        for (int section : loop)
            text += EchoText(model.SectionArray[std::size_t(section)].SectionName) + " -> ";
        const std::string first = EchoText(model.SectionArray[std::size_t(loop.front())].SectionName);
        findings.push_back("[" + first + "] PARENTCLASS loop: " + text + first);
    }
}

std::string Where(const std::string& section, const std::string& key)
{
    return "[" + section + "] " + key;
}

// Cutting a region into its states must leave no pixels over: the frames of
// the later states would slide.
void CheckStateDivisions(const TsSkinModel& model, std::vector<std::string>& findings)
{
    for (const TsMaskData& m : model.MaskArray) {
        if (m.ImageCount > 1 && m.R.Width() > 0 && m.R.Width() % m.ImageCount != 0)
            findings.push_back(Where(m.SectionName, m.PropertyName) + ": width " + std::to_string(m.R.Width()) +
                               " does not divide into " + std::to_string(m.ImageCount) + " states");
    }
}

// The fixed bands of a border picture must fit in one state's frame.
void CheckBands(const TsSkinModel& model, std::vector<std::string>& findings)
{
    for (const TsMaskData& m : model.MaskArray) {
        if (m.ImgType != itisaBorder)
            continue;
        const int width = MaskFrameWidth(m);
        const int height = MaskFrameHeight(m);
        if (m.WL + m.WR > width)
            findings.push_back(Where(m.SectionName, m.PropertyName) + ": left and right bands (" +
                               std::to_string(m.WL) + " + " + std::to_string(m.WR) + ") are wider than the frame (" +
                               std::to_string(width) + ")");
        if (m.WT + m.WB > height)
            findings.push_back(Where(m.SectionName, m.PropertyName) + ": top and bottom bands (" +
                               std::to_string(m.WT) + " + " + std::to_string(m.WB) + ") are taller than the frame (" +
                               std::to_string(height) + ")");
    }
}

// Section names are looked up without case, as the options file does.
void CheckParentsExist(const TsSkinModel& model, std::vector<std::string>& findings)
{
    std::set<std::string> names;
    for (const TsGeneralData& d : model.SectionArray)
        names.insert(UpperCaseAscii(d.SectionName));
    for (const TsGeneralData& d : model.SectionArray) {
        if (!d.ParentClass.empty() && !names.contains(UpperCaseAscii(d.ParentClass)))
            findings.push_back("[" + d.SectionName + "] PARENTCLASS names the missing section " + d.ParentClass);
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

// Numbers that do not read as numbers are passed over by the engine, which
// then takes the parent's value or the default without a word. The place a
// conversion error stopped the load at is reported already.
void CheckNumbers(const TMemIniFile& ini, const std::string& reported, std::vector<std::string>& findings)
{
    for (const std::string& section : ini.ReadSections()) {
        for (const auto& [key, value] : ini.ReadSectionValues(section)) {
            const bool percent = IsOneOf(key, percentKeys);
            if (!percent && !IsOneOf(key, otherNumberKeys))
                continue;
            int number = 0;
            if (UpperCaseAscii(Where(section, key)) == reported)
                continue;
            if (!TryStrToSkinInt(value, number))
                findings.push_back(Where(section, key) + ": \"" + value + "\" is not a number");
            else if (percent && number != -1 && (number < 0 || number > 100))
                findings.push_back(Where(section, key) + ": " + value + " lies outside 0-100");
        }
    }
}

// A key the engine never reads is most often a typing error.
void CheckUnknownKeys(const TMemIniFile& ini, std::vector<std::string>& warnings)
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
            warnings.push_back("warning: " + Where(section, key) + ": unknown key");
        }
    }
}

int runCheck(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return WrongUsage(checkCommand);
    TsSkinModel model;
    std::vector<std::string> findings;
    std::vector<std::string> warnings;
    std::string stoppedAt;
    const auto notes = [&](TsLoadNoteKind kind, const std::string& text) {
        if (kind == TsLoadNoteKind::SkippedImage)
            findings.push_back(text);
    };
    try {
        if (const TResult<> loaded = LoadSkinFromPath(model, args[0], notes); !loaded)
            return FailWith(loaded.Error());
        CheckRectangles(model, findings);
        CheckStateDivisions(model, findings);
        CheckBands(model, findings);
        CheckParentLoops(model, findings);
        CheckParentsExist(model, findings);
    } catch (const ESkinConvertError& e) {
        findings.push_back(std::string(e.what()) + " (the load stops here)");
        stoppedAt = UpperCaseAscii(Where(e.Section, e.Key));
    } catch (const ESkinLoadError& e) {
        findings.push_back(std::string(e.what()) + " (the load stops here)");
    }
    TMemIniFile options;
    if (ReadSkinOptions(args[0], options)) {
        CheckNumbers(options, stoppedAt, findings);
        CheckUnknownKeys(options, warnings);
    }
    for (const std::string& line : findings)
        std::printf("%s\n", line.c_str());
    for (const std::string& line : warnings)
        std::printf("%s\n", line.c_str());
    return findings.empty() ? exitSuccess : exitFailure;
}

} // namespace

std::vector<TToolCommand> SkinCommands()
{
    return {dumpCommand, checkCommand};
}
