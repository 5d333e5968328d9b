/*
 * Lists, for one section of a loaded skin, the keys its look reads, with each value and where that
 * value was written. SectionKeysRead finds the section in the model and emits PARENTCLASS when it
 * names a parent. It then takes the normal or hot values from ValuesRead and asks TOrigins,
 * working on the options document, where each one came from. Last, AddImages adds image keys by
 * walking the parent chain. ImageKeyRead answers the origin question for one image through the
 * model's own chain look-up, and KeySourceText turns an origin into words.
 */
#include "engine/SectionKeys.h"

#include "engine/TsSkinModel.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sInheritance.h"
#include "skinfiles/sStoreUtils.h"

#include <cstdint>
#include <optional>
#include <set>

namespace {

// Casting to a signed 32-bit integer first makes an all-ones colour print as -1, as the skin file
// writes it, not as a large unsigned number.
std::string ColorText(TColor color) { return std::to_string(std::int32_t(color)); }

std::string FontColorsText(const TsFontColors& colors)
{
    std::string text;
    // Slots 1 through 5 are written and slot 0 never is: five colours become "a b c d e", with no
    // leading space.
    for (int i = 1; i <= 5; ++i)
        text += (i > 1 ? " " : "") + ColorText(colors[i]);
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // Only spaces are stripped, not tabs. An empty or all-space string gives an empty result,
    // because find_first_not_of returns npos.
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Selects which owner look-up TOrigins asks: text keys and integer keys go through separate
// inheritance queries.
enum class TValueKind { Text, Integer };

struct TKeyValue
{
    const char* Key;
    std::string Value;
    TValueKind Kind;
};

// Any state above 0 picks the HOT keys, and 0 or below picks the plain ones. Only the plain
// gradient data is trimmed.
std::vector<TKeyValue> ValuesRead(const TsGeneralData& d, int state, bool focused)
{
    std::vector<TKeyValue> values;
    const auto integer = [](const char* key, int value) { return TKeyValue{key, std::to_string(value), TValueKind::Integer}; };
    if (state > 0) {
        values = {{"HOTCOLOR", ColorText(d.HotColor), TValueKind::Integer},
                  {"HOTFONTCOLOR", FontColorsText(d.HotFontColor), TValueKind::Integer},
                  integer("HOTTRANSPARENCY", d.HotTransparency), integer("HOTGRADIENTPERCENT", d.HotGradientPercent),
                  {"HOTGRADIENTDATA", d.HotGradientData, TValueKind::Text},
                  integer("HOTIMAGEPERCENT", d.HotImagePercent)};
    } else {
        values = {{"COLOR", ColorText(d.Color), TValueKind::Integer},
                  {"FONTCOLOR", FontColorsText(d.FontColor), TValueKind::Integer},
                  integer("TRANSPARENCY", d.Transparency), integer("GRADIENTPERCENT", d.GradientPercent),
                  {"GRADIENTDATA", Trimmed(d.GradientData), TValueKind::Text}, integer("IMAGEPERCENT", d.ImagePercent)};
    }
    // Flags are written as "1"/"0" and marked Text, so their origin goes through the text owner
    // rule. FADINGENABLED always comes last.
    if (focused)
        values.push_back({"SHOWFOCUS", d.ShowFocus ? "1" : "0", TValueKind::Text});
    values.push_back({"FADINGENABLED", d.FadingEnabled ? "1" : "0", TValueKind::Text});
    return values;
}

std::optional<std::size_t> DocumentSection(const TMemIniFile& document, const std::string& section)
{
    // Names compare after ASCII upper-casing, so [button] matches BUTTON. The first match wins,
    // and nullopt means the document has no such section.
    const std::string wanted = UpperCaseAscii(section);
    for (std::size_t i = 0; i < document.SectionCount(); ++i)
        if (UpperCaseAscii(document.SectionName(i)) == wanted)
            return i;
    return std::nullopt;
}

// Where each value was written: asked of the options file with the loader's
// own inheritance rule, so the answer is the value's true origin.
class TOrigins
{
public:
    TOrigins(const TMemIniFile* document, const std::string& section)
        : document_(document), inherited_(document ? *document : empty_)
    {
        if (document)
            own_ = DocumentSection(*document, section);
    }

    // The checks run from coarse to fine. No document means a built-in skin, and a document
    // without the section means the standard list supplied it. Only then is the owner asked: owner
    // 3 with own_ 5 gives Parent, with From set to section 3's name.
    void Fill(TSectionKey& key, TValueKind kind)
    {
        if (!document_) {
            key.Source = TKeySource::BuiltIn;
            return;
        }
        if (!own_) {
            key.Source = TKeySource::CommonSections;
            return;
        }
        const int owner = kind == TValueKind::Text ? inherited_.TextOwner(*own_, key.Key)
                                                   : inherited_.IntegerOwner(*own_, key.Key);
        // No section on the chain writes the key, so the loader's default applies and From stays
        // empty.
        if (owner < 0) {
            key.Source = TKeySource::Default;
            return;
        }
        key.From = document_->SectionName(std::size_t(owner));
        key.Source = std::size_t(owner) == *own_ ? TKeySource::Section : TKeySource::Parent;
    }

private:
    const TMemIniFile empty_;
    const TMemIniFile* document_;
    TsInheritedValues inherited_;
    std::optional<std::size_t> own_;
};

// The images of the section, then those of its ancestors it does not name
// itself, as the painters find them.
void AddImages(const TsSkinModel& skin, int index, std::vector<TSectionKey>& keys)
{
    const std::vector<int> parents = skin.ParentIndexes();
    std::set<std::string> named;
    std::set<int> visited;
    // visited.insert returns false on a repeat, which ends a PARENTCLASS loop. A parent index of
    // -1 ends the walk at the root.
    for (int at = index; at >= 0 && visited.insert(at).second; at = parents[std::size_t(at)]) {
        const std::string& owner = skin.SectionArray[std::size_t(at)].SectionName;
        // named keeps only the first occurrence of a property name, so a key in the section hides
        // the same key in any ancestor. A key repeated within one section is also listed once.
        for (const TsMaskData& image : skin.MaskArray)
            if (image.SectionName == owner && named.insert(image.PropertyName).second)
                keys.push_back({image.PropertyName, {}, at == index ? TKeySource::Section : TKeySource::Parent,
                                owner, true});
    }
}

} // namespace

std::vector<TSectionKey> SectionKeysRead(const TsSkinModel& skin, const std::string& section, int state,
                                         bool focused, const TMemIniFile* document)
{
    const int index = skin.SectionIndexOf(section);
    // An unknown section gives an empty list.
    if (!skin.IsValidSection(index))
        return {};
    const TsGeneralData& d = skin.SectionArray[std::size_t(index)];
    std::vector<TSectionKey> keys;
    TOrigins origins(document, d.SectionName);
    // PARENTCLASS is listed only when it is neither empty nor "-1". Its origin is the section
    // itself, or BuiltIn without a document.
    if (!d.ParentClass.empty() && d.ParentClass != "-1") {
        keys.push_back({"PARENTCLASS", d.ParentClass, TKeySource::Section, d.SectionName, false});
        if (!document)
            keys.back().Source = TKeySource::BuiltIn;
    }
    for (TKeyValue& value : ValuesRead(d, state, focused)) {
        TSectionKey key;
        key.Key = value.Key;
        key.Value = std::move(value.Value);
        origins.Fill(key, value.Kind);
        keys.push_back(std::move(key));
    }
    AddImages(skin, index, keys);
    return keys;
}

std::string KeySourceText(const TSectionKey& key)
{
    switch (key.Source) {
    case TKeySource::Section:
        return "section";
    case TKeySource::Parent:
        return "PARENTCLASS " + key.From;
    case TKeySource::CommonSections:
        return "standard section list";
    case TKeySource::BuiltIn:
        return "built-in skin";
    case TKeySource::Default:
        return "default";
    }
    // Reached only for a Source outside the enumerators, giving an empty string.
    return {};
}

TSectionKey ImageKeyRead(const TsSkinModel& skin, const std::string& section, const std::string& key)
{
    // MaskIndexOf walks the PARENTCLASS chain, so the image found may belong to an ancestor. An
    // exact, case-sensitive match of its owner's name with section then decides Section versus
    // Parent.
    const int image = skin.MaskIndexOf(skin.SectionIndexOf(section), section, key);
    if (!skin.IsValidMask(image))
        return {key, {}, TKeySource::Default, {}, true};
    const std::string& owner = skin.MaskArray[std::size_t(image)].SectionName;
    return {key, {}, owner == section ? TKeySource::Section : TKeySource::Parent, owner, true};
}
