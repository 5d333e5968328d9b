/*
 * Holds a loaded skin as three flat arrays (sections, images and patterns) and answers the
 * look-ups painters make on them: by section name, by (section, property) pair, and along
 * PARENTCLASS chains. IndexNames builds name tables that speed up these searches. A search falls
 * back to a linear scan when its table was built for a different array size, so results match
 * before and after indexing. Section and image look-ups also record which other sections were
 * reached, for LookedUpAsPart to read back. FillStdIndexes caches common indexes, and each Release
 * method clears an array together with its table and records.
 */
#include "engine/TsSkinModel.h"

#include "skinfiles/sInheritance.h"

#include <algorithm>
#include <limits>

namespace {

// System colours as the skin format names them ($FF000000 + index).
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clHighlight = 0xFF00000D;
constexpr TColor clHighlightText = 0xFF00000E;
// All bits set: the value meaning no colour, which IsUsableMenuColor rejects.
constexpr TColor clNoColor = TColor(-1);

// The key of a (section, property) pair in a name index: unambiguous for
// any bytes in either name.
std::string PairKey(std::string_view section, std::string_view prop)
{
    // The length prefix marks where the section ends: ("AB","C") gives "2:ABC" and ("A","BC")
    // gives "1:ABC", so the two pairs never collide.
    std::string key = std::to_string(section.size());
    key.append(":").append(section).append(prop);
    return key;
}

bool AnyMask(const TsMaskData&) { return true; }
bool TextureMask(const TsMaskData& mask) { return mask.ImgType == itisaTexture; }
bool AnyPattern(const TsPatternData&) { return true; }

bool IsUsableMenuColor(TColor c)
{
    // A menu colour that is none, fuchsia or white is refused, and the callers then fall back to a
    // system colour.
    return c != clNoColor && c != clFuchsia && c != clWhite;
}

std::int16_t Index16(int index)
{
    // Indexes beyond int16 range become -1 instead of wrapping: 40000 stores -1. Negative inputs
    // pass through unchanged.
    return index > std::numeric_limits<std::int16_t>::max() ? std::int16_t(-1) : std::int16_t(index);
}

} // namespace

int MaskFrameWidth(const TsMaskData& mask)
{
    // Frames lie side by side: width 300 with ImageCount 3 gives 100. A count of 0 or less divides
    // by 1.
    return mask.R.Width() / std::max<int>(mask.ImageCount, 1);
}

int MaskFrameHeight(const TsMaskData& mask)
{
    // States are stacked vertically, MaskType + 1 of them: height 90 with MaskType 2 gives 30.
    return mask.R.Height() / std::max<int>(mask.MaskType + 1, 1);
}

const int* TsSkinModel::TNameIndex::Find(const std::string& key, std::size_t arraySize) const
{
    static const int none = -1;
    // nullptr means the table is stale and the caller must scan. A pointer to -1 means the current
    // table lacks the key, so the caller can stop.
    if (ForSize != arraySize)
        return nullptr;
    const auto found = First.find(key);
    return found == First.end() ? &none : &found->second;
}

void TsSkinModel::IndexNames()
{
    // A table built for the array's present size is current: arrays are only
    // appended to, or released together with their tables.
    auto build = [](TNameIndex& index, const auto& items, auto key, auto accept) {
        if (index.ForSize == items.size())
            return;
        index.First.clear();
        index.First.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (accept(items[i]))
                index.First.try_emplace(key(items[i]), int(i));
        index.ForSize = items.size();
    };
    auto pair = [](const auto& item) { return PairKey(item.SectionName, item.PropertyName); };
    build(sectionIndex_, SectionArray, [](const TsGeneralData& d) { return d.SectionName; }, [](const auto&) { return true; });
    build(maskIndex_, MaskArray, pair, AnyMask);
    // Textures get their own table because it accepts only textures, so its first hit for a pair
    // can differ from maskIndex_'s.
    build(textureIndex_, MaskArray, pair, TextureMask);
    build(patternIndex_, PatternArray, pair, AnyPattern);
}

// First match of (name, prop) among the entries accepted.
template <typename Array, typename Accept>
int TsSkinModel::FirstNamed(const Array& items, const TNameIndex& index, std::string_view name,
                            std::string_view prop, Accept accept) const
{
    // A stale table falls through to the scan. A current table answers outright, including -1.
    if (const int* found = index.Find(PairKey(name, prop), items.size()))
        return *found;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (accept(item) && item.SectionName == name && item.PropertyName == prop)
            return int(i);
    }
    return -1;
}

// The chain search shared by the image, texture and background look-ups:
// first match of (name, prop), else the same search under the section's
// PARENTCLASS. A chain never visits more sections than exist, so a
// PARENTCLASS loop ends instead of recursing forever.
template <typename Array, typename Accept>
int TsSkinModel::ChainIndexOf(const Array& items, const TNameIndex& index, int sectionIndex, std::string_view name,
                              std::string_view prop, Accept accept) const
{
    // The bound allows one more pass than there are sections, so a chain like A → B → A stops
    // instead of looping.
    for (std::size_t hops = 0; hops <= SectionArray.size(); ++hops) {
        // The starting index must be valid as well. A parent name that no section carries arrives
        // here as -1 and ends the search.
        if (sectionIndex < 0 || name.empty())
            return -1;
        if (const int found = FirstNamed(items, index, name, prop, accept); found >= 0)
            return found;
        if (!IsValidSection(sectionIndex))
            return -1;
        const std::string& parent = SectionArray[std::size_t(sectionIndex)].ParentClass;
        // A section naming itself as parent ends the chain at once.
        if (parent.empty() || parent == name)
            return -1;
        sectionIndex = SectionIndexOf(parent);
        name = parent;
    }
    return -1;
}

int TsSkinModel::SectionIndexOf(std::string_view sectionName) const
{
    int index = -1;
    if (const int* found = sectionIndex_.Find(std::string(sectionName), SectionArray.size()))
        index = *found;
    // The scan runs whenever the table gave no index, whether the table was stale or answered
    // none.
    for (std::size_t i = 0; index < 0 && i < SectionArray.size(); ++i)
        if (SectionArray[i].SectionName == sectionName)
            index = int(i);
    NoteSectionLookup(index);
    return index;
}

int TsSkinModel::MaskIndexOf(int index, std::string_view name, std::string_view prop) const
{
    const int found = ChainIndexOf(MaskArray, maskIndex_, index, name, prop, AnyMask);
    NoteImageLookup(found);
    return found;
}

int TsSkinModel::MaskIndexExact(std::string_view sectionName, std::string_view prop) const
{
    // An empty name gives -1 without searching. No parent chain is followed here.
    const int found = sectionName.empty() ? -1 : FirstNamed(MaskArray, maskIndex_, sectionName, prop, AnyMask);
    NoteImageLookup(found);
    return found;
}

int TsSkinModel::TextureIndexOf(int index, std::string_view name, std::string_view prop) const
{
    const int found = ChainIndexOf(MaskArray, textureIndex_, index, name, prop, TextureMask);
    NoteImageLookup(found);
    return found;
}

void TsSkinModel::NoteSectionLookup(int index) const
{
    // No record is kept while ownSection_ is allSections, and the inspected section itself is
    // never marked. The flag vector grows to the array's size on demand.
    if (index < 0 || ownSection_ == allSections || index == ownSection_)
        return;
    if (sectionsLooked_.size() < SectionArray.size())
        sectionsLooked_.resize(SectionArray.size());
    sectionsLooked_[std::size_t(index)] = true;
}

void TsSkinModel::NoteImageLookup(int index) const
{
    if (index < 0 || ownSection_ == allSections)
        return;
    // Images owned by the inspected section are not recorded. Only those borrowed from other
    // sections are.
    if (IsValidSection(ownSection_)
        && MaskArray[std::size_t(index)].SectionName == SectionArray[std::size_t(ownSection_)].SectionName)
        return;
    if (masksLooked_.size() < MaskArray.size())
        masksLooked_.resize(MaskArray.size());
    masksLooked_[std::size_t(index)] = true;
}

bool TsSkinModel::LookedUpAsPart(int sectionIndex) const
{
    // A section counts as looked up when it was reached directly or when any image it owns was.
    // Image records are matched to it by section name.
    if (!IsValidSection(sectionIndex))
        return false;
    if (std::size_t(sectionIndex) < sectionsLooked_.size() && sectionsLooked_[std::size_t(sectionIndex)])
        return true;
    const std::string& name = SectionArray[std::size_t(sectionIndex)].SectionName;
    for (std::size_t i = 0; i < masksLooked_.size() && i < MaskArray.size(); ++i)
        if (masksLooked_[i] && MaskArray[i].SectionName == name)
            return true;
    return false;
}

int TsSkinModel::PatternIndexOf(int index, std::string_view name, std::string_view prop) const
{
    // No patterns means no chain walk at all.
    if (PatternArray.empty())
        return -1;
    return ChainIndexOf(PatternArray, patternIndex_, index, name, prop, AnyPattern);
}

std::vector<int> TsSkinModel::ParentIndexes() const
{
    // Each parent is -1 when the section has none, names itself, or names an unknown section.
    // Every SectionIndexOf call here also passes through NoteSectionLookup.
    std::vector<int> parents(SectionArray.size(), -1);
    for (std::size_t i = 0; i < SectionArray.size(); ++i) {
        const TsGeneralData& d = SectionArray[i];
        if (!d.ParentClass.empty() && d.ParentClass != d.SectionName)
            parents[i] = SectionIndexOf(d.ParentClass);
    }
    return parents;
}

// For every section, own(its name) when that is an index, else the same for
// its parent, grandparent ...
template <typename Own>
std::vector<int> TsSkinModel::IndexesAlongParents(Own own) const
{
    std::vector<int> parents = ParentIndexes();
    std::vector<bool> has(SectionArray.size());
    std::vector<int> owned(SectionArray.size());
    for (std::size_t i = 0; i < SectionArray.size(); ++i) {
        // Each section's own answer comes first, and an unnamed section owns nothing.
        owned[i] = SectionArray[i].SectionName.empty() ? -1 : own(SectionArray[i].SectionName);
        has[i] = owned[i] >= 0;
        if (SectionArray[i].SectionName.empty())
            parents[i] = -1; // an unnamed section finds nothing, not even through a parent
    }
    // FirstAlongParents picks, for each section, a section along its parent chain that has an
    // answer, or a negative value when none is found. That section's own answer is then used.
    std::vector<int> result = FirstAlongParents(parents, has);
    for (int& owner : result)
        owner = owner < 0 ? -1 : owned[std::size_t(owner)];
    return result;
}

std::vector<int> TsSkinModel::MaskIndexesOf(std::string_view prop) const
{
    // MaskIndexExact searches one section only, because IndexesAlongParents walks the chain
    // itself.
    return IndexesAlongParents([&](const std::string& name) { return MaskIndexExact(name, prop); });
}

std::vector<int> TsSkinModel::PatternIndexesOf(std::string_view prop) const
{
    return IndexesAlongParents(
        [&](const std::string& name) { return FirstNamed(PatternArray, patternIndex_, name, prop, AnyPattern); });
}

bool TsSkinModel::IsValidSection(int index) const
{
    return index >= 0 && std::size_t(index) < SectionArray.size();
}

bool TsSkinModel::IsValidMask(int index) const
{
    return index >= 0 && std::size_t(index) < MaskArray.size();
}

int TsSkinModel::MaskWL(int maskIndex) const
{
    return EffectiveBand(maskIndex, &TsMaskData::WL, MaskFrameWidth);
}

int TsSkinModel::MaskWT(int maskIndex) const
{
    return EffectiveBand(maskIndex, &TsMaskData::WT, MaskFrameHeight);
}

int TsSkinModel::MaskWR(int maskIndex) const
{
    return EffectiveBand(maskIndex, &TsMaskData::WR, MaskFrameWidth);
}

int TsSkinModel::MaskWB(int maskIndex) const
{
    return EffectiveBand(maskIndex, &TsMaskData::WB, MaskFrameHeight);
}

// A band's own width, else the common border width, else a third of the
// frame side it runs along.
int TsSkinModel::EffectiveBand(int maskIndex, std::int16_t TsMaskData::*band, int (*frameSide)(const TsMaskData&)) const
{
    if (!IsValidMask(maskIndex))
        return 0;
    const TsMaskData& m = MaskArray[std::size_t(maskIndex)];
    // The band's own width wins. With WL and BorderWidth both 0 and a frame width of 90, the
    // result is 30.
    if (m.*band > 0)
        return m.*band;
    if (m.BorderWidth > 0)
        return m.BorderWidth;
    return frameSide(m) / 3;
}

TSize TsSkinModel::MaskCellSize(int maskIndex) const
{
    if (!IsValidMask(maskIndex))
        return {};
    const TsMaskData& m = MaskArray[std::size_t(maskIndex)];
    // With a bitmap the cell is a third of its width and half of its height: 120 × 80 gives 40 ×
    // 40. Without one, the frame size is used.
    if (m.Bmp)
        return {m.Bmp->Width() / 3, m.Bmp->Height() / 2};
    return {MaskFrameWidth(m), MaskFrameHeight(m)};
}

const TsGeneralData* TsSkinModel::SectionNamed(std::string_view sectionName) const
{
    const int i = SectionIndexOf(sectionName);
    return i < 0 ? nullptr : &SectionArray[std::size_t(i)];
}

TColor TsSkinModel::GlobalColor() const
{
    const TsGeneralData* global = SectionNamed("GLOBALINFO");
    // Without GLOBALINFO the system button face is used, and ColorToRGB resolves both cases.
    return ColorToRGB(global ? global->Color : clBtnFace);
}

TColor TsSkinModel::GlobalFontColor() const
{
    const TsGeneralData* global = SectionNamed("GLOBALINFO");
    // Without GLOBALINFO, fuchsia is returned as it is, not passed through ColorToRGB.
    return global ? ColorToRGB(global->FontColor[1]) : clFuchsia;
}

TColor TsSkinModel::GlobalHotColor() const
{
    const TsGeneralData* global = SectionNamed("GLOBALINFO");
    return ColorToRGB(global ? global->HotColor : clWindow);
}

TColor TsSkinModel::EditHotFontColor() const
{
    const TsGeneralData* edit = SectionNamed("EDIT");
    return edit ? ColorToRGB(edit->HotFontColor[1]) : clFuchsia;
}

TColor TsSkinModel::MenuHotColor() const
{
    const TsGeneralData* item = SectionNamed("MENUITEM");
    return ColorToRGB(item && IsUsableMenuColor(item->HotColor) ? item->HotColor : clHighlight);
}

TColor TsSkinModel::MenuHotFontColor() const
{
    const TsGeneralData* item = SectionNamed("MENUITEM");
    if (item) {
        const TColor font = item->HotFontColor[1];
        // The hot font colour is used only with a usable hot colour beside it, so the two are
        // taken from the skin together or not at all. Black is also refused.
        if (IsUsableMenuColor(font) && font != clBlack && IsUsableMenuColor(item->HotColor))
            return ColorToRGB(font);
    }
    return ColorToRGB(clHighlightText);
}

int TsSkinModel::StdIndexOf(const char* section, const char* prop, TsStdLookup lookup) const
{
    const int s = SectionIndexOf(section);
    // An unknown section gives -1 for every kind of look-up.
    if (s < 0)
        return -1;
    switch (lookup) {
    case TsStdLookup::Section: return s;
    // Mask follows the chain from the stored section name. Exact searches only the name given.
    case TsStdLookup::Mask: return MaskIndexOf(s, SectionArray[std::size_t(s)].SectionName, prop);
    case TsStdLookup::Exact: return MaskIndexExact(section, prop);
    case TsStdLookup::Texture: return TextureIndexOf(s, section, prop);
    }
    return -1;
}

void TsSkinModel::FillStdIndexes()
{
// Each entry of the index lists expands to one assignment. The 16-bit fields go through Index16,
// so an out-of-range index stores -1.
#define VESPIRA_FILL16(name, section, prop, lookup) StdIndexes.name = Index16(StdIndexOf(section, prop, TsStdLookup::lookup));
#define VESPIRA_FILL32(name, section, prop, lookup) StdIndexes.name = StdIndexOf(section, prop, TsStdLookup::lookup);
    VESPIRA_STD_INDEXES_16(VESPIRA_FILL16)
    VESPIRA_STD_INDEXES_32(VESPIRA_FILL32)
#undef VESPIRA_FILL16
#undef VESPIRA_FILL32
}

void TsSkinModel::ClearStdIndexes()
{
    StdIndexes = TsStdIndexes();
}

void TsSkinModel::ReleaseImages()
{
    MaskArray.clear();
    masksLooked_.clear();
    MasterBitmap.reset();
    MasterBitmap2x.reset();
    // The tables must be reset with the array: a table counts as current whenever its ForSize
    // equals the array size, so a new array of the same length would otherwise read old positions.
    maskIndex_ = {};
    textureIndex_ = {};
}

void TsSkinModel::ReleasePatterns()
{
    PatternArray.clear();
    patternIndex_ = {};
}

void TsSkinModel::ReleaseSections()
{
    SectionArray.clear();
    sectionsLooked_.clear();
    sectionIndex_ = {};
}

void TsSkinModel::ClearModel()
{
    // Clears images, then patterns, then sections, each with its own tables and look-up records.
    ReleaseImages();
    ReleasePatterns();
    ReleaseSections();
}
