#pragma once

#include "graphics/GradientStep.h"
#include "graphics/PendingPixels.h"
#include "graphics/TBitmap.h"
#include "graphics/TColor.h"
#include "graphics/TRect.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TsSkinManager;

// The kind of an image of a skin.
enum TovImgType : std::uint8_t { itisaBorder, itisaTexture, itisaGlyph, itisaGlow };

// Five colours indexed 1..5 as skins number them: [1] text, [2..5] the
// contour left, top, right and bottom (-1 = not drawn on that side).
struct TsFontColors
{
    std::array<TColor, 5> Items{0, TColor(-1), TColor(-1), TColor(-1), TColor(-1)};
    TColor& operator[](int i) { return Items[std::size_t(i - 1)]; }
    TColor operator[](int i) const { return Items[std::size_t(i - 1)]; }
    bool operator==(const TsFontColors&) const = default;
};

// The data of one section, complete by itself: every value was read with
// PARENTCLASS inheritance, so painters never walk the parent chain.
struct TsGeneralData
{
    std::string ParentClass;
    std::string SectionName;
    TColor Color = clWhite;
    TsFontColors FontColor;
    TsFontColors HotFontColor;
    bool GiveOwnFont = false;
    int GlowCount = 0;
    int GlowMargin = 0;
    bool ReservedBoolean = false;
    int Transparency = 0;
    int GradientPercent = 0;
    std::string GradientData = " ";
    TsGradArray GradientArray;
    int ImagePercent = 0;
    bool ShowFocus = false;
    bool FadingEnabled = false;
    int FadingIterations = 5;
    TColor HotColor = clWhite;
    int HotTransparency = 0;
    int HotGradientPercent = 0;
    std::string HotGradientData;
    TsGradArray HotGradientArray;
    int HotImagePercent = 0;
    int BorderIndex = -1;
    int ImgTopLeft = -1;
    int ImgTopRight = -1;
    int ImgBtmLeft = -1;
    int ImgBtmRight = -1;
    // Resolved at load so that painting needs no name search: the PATTERN and
    // HOTPATTERN images (mask indices) and large backgrounds (PatternArray
    // indices) of the section, inherited like the image indices above.
    // Unresolved in a section the loader did not fill: look them up by name.
    static constexpr int Unresolved = -2;
    int PatternIndex = Unresolved;
    int HotPatternIndex = Unresolved;
    int BackgroundIndex = Unresolved;
    int HotBackgroundIndex = Unresolved;
};

// One image: either its own bitmap or the rectangle R of the master bitmap.
// A frame is one cell of the grid R is cut into: R's width / ImageCount by
// R's height / (MaskType + 1).
struct TsMaskData
{
    std::shared_ptr<TBitmap> Bmp; // shared by the images a load decoded from one file
    // Bmp's pixels, painted when first read (pictures made for a denser screen); read them through MaskOwnBitmap.
    std::shared_ptr<TPendingPixels> Pending;
    std::string SectionName;
    std::string PropertyName;
    TRect R;
    std::int16_t ImageCount = 0;
    std::int16_t MaskType = 0;
    std::int16_t BorderWidth = 0;
    std::int16_t StretchMode = 0;
    TovImgType ImgType = itisaBorder;
    TsSkinManager* Manager = nullptr;
    std::int16_t WL = 0;
    std::int16_t WT = 0;
    std::int16_t WR = 0;
    std::int16_t WB = 0;
};

// One large background image, kept decoded.
struct TsPatternData
{
    std::shared_ptr<TBitmap> Img;
    std::string SectionName;
    std::string PropertyName;
};

// Skin-wide values from GLOBALINFO and the state of the loaded skin.
struct TsSkinData
{
    std::string SkinPath;
    bool Active = false;
    double Version = 0;
    std::string Author;
    std::string Description;
    TColor Shadow1Color = 0;
    int Shadow1Offset = 0;
    int Shadow1Blur = -1;
    int Shadow1Transparency = 0;
    TColor BorderColor = 0;
    int TitleIconSpacing = 0;
    int TitleIconVAlign = 0;
    int TitleIconRight = 0;
    int TitleIconLeft = 0;
    int CloseGlowCount = 0;
    int CloseGlowMargin = 0;
    int MaxGlowCount = 0;
    int MaxGlowMargin = 0;
    int MinGlowCount = 0;
    int MinGlowMargin = 0;
};

using TsGeneralDataArray = std::vector<TsGeneralData>;
using TsMaskArray = std::vector<TsMaskData>;
using TsPatternArray = std::vector<TsPatternData>;

// How a field of TsStdIndexes is found once a skin is loaded: the index of
// the section itself, or an image of it by key, with PARENTCLASS inheritance
// (Mask), without it (Exact), or among texture images only (Texture). A field
// is -1 when its section is missing.
enum class TsStdLookup { Section, Mask, Exact, Texture };

// The fields of TsStdIndexes with the section, key and look-up that fill
// them: written once for the record, for filling it and for whoever lists
// the fields by name (dumps).
#define VESPIRA_STD_INDEXES_16(X) \
    X(GlobalInfo, "GLOBALINFO", nullptr, Section) \
    X(TabTop, "TABTOP", nullptr, Section) \
    X(TabBottom, "TABBOTTOM", nullptr, Section) \
    X(TabLeft, "TABLEFT", nullptr, Section) \
    X(TabRight, "TABRIGHT", nullptr, Section) \
    X(TabTopMask, "TABTOP", "BORDERSMASK", Mask) \
    X(TabBottomMask, "TABBOTTOM", "BORDERSMASK", Mask) \
    X(TabLeftMask, "TABLEFT", "BORDERSMASK", Mask) \
    X(TabRightMask, "TABRIGHT", "BORDERSMASK", Mask) \
    X(ScrollBtnTop, "SCROLLBTNTOP", nullptr, Section) \
    X(ScrollBtnBottom, "SCROLLBTNBOTTOM", nullptr, Section) \
    X(ScrollBtnLeft, "SCROLLBTNLEFT", nullptr, Section) \
    X(ScrollBtnRight, "SCROLLBTNRIGHT", nullptr, Section) \
    X(ScrollBtnTopMask, "SCROLLBTNTOP", "BORDERSMASK", Mask) \
    X(ScrollBtnBottomMask, "SCROLLBTNBOTTOM", "BORDERSMASK", Mask) \
    X(ScrollBtnLeftMask, "SCROLLBTNLEFT", "BORDERSMASK", Mask) \
    X(ScrollBtnRightMask, "SCROLLBTNRIGHT", "BORDERSMASK", Mask) \
    X(ScrollBtnTopPattern, "SCROLLBTNTOP", "PATTERN", Mask) \
    X(ScrollBtnBottomPattern, "SCROLLBTNBOTTOM", "PATTERN", Mask) \
    X(ScrollBtnLeftPattern, "SCROLLBTNLEFT", "PATTERN", Mask) \
    X(ScrollBtnRightPattern, "SCROLLBTNRIGHT", "PATTERN", Mask) \
    X(ScrollBtnTopHotPattern, "SCROLLBTNTOP", "HOTPATTERN", Mask) \
    X(ScrollBtnBottomHotPattern, "SCROLLBTNBOTTOM", "HOTPATTERN", Mask) \
    X(ScrollBtnLeftHotPattern, "SCROLLBTNLEFT", "HOTPATTERN", Mask) \
    X(ScrollBtnRightHotPattern, "SCROLLBTNRIGHT", "HOTPATTERN", Mask) \
    X(ScrollBtnTopGlyph, "SCROLLBTNTOP", "GLYPHMASK", Mask) \
    X(ScrollBtnBottomGlyph, "SCROLLBTNBOTTOM", "GLYPHMASK", Mask) \
    X(ScrollBtnLeftGlyph, "SCROLLBTNLEFT", "GLYPHMASK", Mask) \
    X(ScrollBtnRightGlyph, "SCROLLBTNRIGHT", "GLYPHMASK", Mask) \
    X(ScrollSliderV, "SCROLLSLIDERV", nullptr, Section) \
    X(ScrollSliderH, "SCROLLSLIDERH", nullptr, Section) \
    X(ScrollSliderVMask, "SCROLLSLIDERV", "BORDERSMASK", Mask) \
    X(ScrollSliderHMask, "SCROLLSLIDERH", "BORDERSMASK", Mask) \
    X(ScrollSliderVGlyph, "SCROLLSLIDERV", "GLYPHMASK", Mask) \
    X(ScrollSliderHGlyph, "SCROLLSLIDERH", "GLYPHMASK", Mask) \
    X(ScrollSliderHPattern, "SCROLLSLIDERH", "PATTERN", Mask) \
    X(ScrollSliderHHotPattern, "SCROLLSLIDERH", "HOTPATTERN", Mask) \
    X(ScrollSliderVPattern, "SCROLLSLIDERV", "PATTERN", Mask) \
    X(ScrollSliderVHotPattern, "SCROLLSLIDERV", "HOTPATTERN", Mask) \
    X(ScrollBar1H, "SCROLLBAR1H", nullptr, Section) \
    X(ScrollBar1V, "SCROLLBAR1V", nullptr, Section) \
    X(ScrollBar2H, "SCROLLBAR2H", nullptr, Section) \
    X(ScrollBar2V, "SCROLLBAR2V", nullptr, Section) \
    X(ScrollBar1HMask, "SCROLLBAR1H", "BORDERSMASK", Mask) \
    X(ScrollBar1VMask, "SCROLLBAR1V", "BORDERSMASK", Mask) \
    X(ScrollBar2HMask, "SCROLLBAR2H", "BORDERSMASK", Mask) \
    X(ScrollBar2VMask, "SCROLLBAR2V", "BORDERSMASK", Mask) \
    X(ScrollBar1HPattern, "SCROLLBAR1H", "PATTERN", Mask) \
    X(ScrollBar1VPattern, "SCROLLBAR1V", "PATTERN", Mask) \
    X(ScrollBar2HPattern, "SCROLLBAR2H", "PATTERN", Mask) \
    X(ScrollBar2VPattern, "SCROLLBAR2V", "PATTERN", Mask) \
    X(ScrollBar1HHotPattern, "SCROLLBAR1H", "HOTPATTERN", Mask) \
    X(ScrollBar1VHotPattern, "SCROLLBAR1V", "HOTPATTERN", Mask) \
    X(ScrollBar2HHotPattern, "SCROLLBAR2H", "HOTPATTERN", Mask) \
    X(ScrollBar2VHotPattern, "SCROLLBAR2V", "HOTPATTERN", Mask) \
    X(CheckBoxChecked, "GLOBALINFO", "BOXCHECKED", Mask) \
    X(CheckBoxUnchecked, "GLOBALINFO", "BOXUNCHECKED", Mask) \
    X(CheckBoxGrayed, "GLOBALINFO", "BOXGRAYED", Mask) \
    X(RadioChecked, "GLOBALINFO", "RADIOCHECKED", Mask) \
    X(RadioUnchecked, "GLOBALINFO", "RADIOUNCHECKED", Mask) \
    X(RadioGrayed, "GLOBALINFO", "RADIOGRAYED", Mask) \
    X(SmallChecked, "GLOBALINFO", "SMALLCHECKED", Mask) \
    X(SmallUnchecked, "GLOBALINFO", "SMALLUNCHECKED", Mask) \
    X(SmallGrayed, "GLOBALINFO", "SMALLGRAYED", Mask)

#define VESPIRA_STD_INDEXES_32(X) \
    X(ComboBtn, "COMBOBTN", nullptr, Section) \
    X(ComboBtnMask, "COMBOBTN", "BORDERSMASK", Exact) \
    X(ComboBtnPattern, "COMBOBTN", "PATTERN", Texture) \
    X(ComboBtnHotPattern, "COMBOBTN", "HOTPATTERN", Texture) \
    X(ComboBoxGlyph, "COMBOBOX", "GLYPHMASK", Exact)

// Indices of the standard sections and images, resolved once per applied
// skin so that the parts drawn most often need no name search. Section
// fields hold section indices, the others mask indices; -1 is none.
struct TsStdIndexes
{
#define VESPIRA_FIELD16(name, ...) std::int16_t name = -1;
#define VESPIRA_FIELD32(name, ...) std::int32_t name = -1;
    VESPIRA_STD_INDEXES_16(VESPIRA_FIELD16)
    VESPIRA_STD_INDEXES_32(VESPIRA_FIELD32)
#undef VESPIRA_FIELD16
#undef VESPIRA_FIELD32
};

struct TSize
{
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize&) const = default;
};

// The in-memory model of one loaded skin and every look-up on it. Look-ups
// compare names exactly and return the first match in array order; indices
// become invalid when another skin is loaded.
class TsSkinModel
{
public:
    TsGeneralDataArray SectionArray;
    TsMaskArray MaskArray;
    TsPatternArray PatternArray;
    std::shared_ptr<TBitmap> MasterBitmap;
    // The master drawn at double density (the same layout at twice the
    // size), when the skin carries one beside its master; else none.
    std::shared_ptr<TBitmap> MasterBitmap2x;
    TsSkinData SkinData;
    TsStdIndexes StdIndexes;
    bool PackedSource = false;

    int SectionIndexOf(std::string_view sectionName) const;
    // The first image of (name, prop); failing that, the same search under
    // the PARENTCLASS of section index, up the chain. The name, not the
    // entry at index, is searched: index only leads to the parent.
    int MaskIndexOf(int index, std::string_view name, std::string_view prop) const;
    int MaskIndexExact(std::string_view sectionName, std::string_view prop) const;
    // As MaskIndexOf, counting texture images only.
    int TextureIndexOf(int index, std::string_view name, std::string_view prop) const;
    // As MaskIndexOf, over PatternArray.
    int PatternIndexOf(int index, std::string_view name, std::string_view prop) const;

    bool IsValidSection(int index) const;
    bool IsValidMask(int index) const;

    // Effective band widths of a border image: its own width, else its
    // BorderWidth, else a third of the frame.
    int MaskWL(int maskIndex) const;
    int MaskWT(int maskIndex) const;
    int MaskWR(int maskIndex) const;
    int MaskWB(int maskIndex) const;
    TSize MaskCellSize(int maskIndex) const;

    TColor GlobalColor() const;
    TColor GlobalFontColor() const;
    TColor GlobalHotColor() const;
    TColor EditHotFontColor() const;
    TColor MenuHotColor() const;
    TColor MenuHotFontColor() const;

    // The section of that name, or none.
    const TsGeneralData* SectionNamed(std::string_view sectionName) const;

    // For every section, the index of its PARENTCLASS section, or -1 (also
    // for a section naming itself).
    std::vector<int> ParentIndexes() const;
    // MaskIndexOf(i, name of section i, prop) for every section i at once,
    // each PARENTCLASS chain walked once; PatternIndexesOf the same over
    // PatternArray.
    std::vector<int> MaskIndexesOf(std::string_view prop) const;
    std::vector<int> PatternIndexesOf(std::string_view prop) const;

    void FillStdIndexes();
    void ClearStdIndexes();
    // Releases every image, background and section.
    void ClearModel();
    void ReleaseImages();
    void ReleasePatterns();
    void ReleaseSections();

    // Hash tables over the names in the arrays, so that look-ups need not
    // scan them; the loaders build them once the arrays are filled. While an
    // array has no table, or has grown or shrunk since its table was built,
    // look-ups scan it. Names are not changed in place once indexed.
    void IndexNames();

    // While one lives, look-ups are a control's for its own section, or the
    // loader's: they do not count as the section drawn as a part of another.
    class TOwnLookups
    {
    public:
        // Every look-up.
        explicit TOwnLookups(const TsSkinModel& model) : TOwnLookups(model, allSections) {}
        // Look-ups that land on the section or its images: a control painting itself.
        TOwnLookups(const TsSkinModel& model, int sectionIndex) : model_(model), outer_(model.ownSection_)
        {
            model_.ownSection_ = sectionIndex;
        }
        ~TOwnLookups() { model_.ownSection_ = outer_; }
        TOwnLookups(const TOwnLookups&) = delete;
        TOwnLookups& operator=(const TOwnLookups&) = delete;

    private:
        const TsSkinModel& model_;
        int outer_;
    };
    // Whether the section, or one of its images, was looked up by name since
    // the model was filled other than by a control for its own section: the
    // section may show in other controls' pictures (a slider's thumb drawn
    // as a button, a form's title bar, the standard parts).
    bool LookedUpAsPart(int sectionIndex) const;

private:
    static constexpr int allSections = INT_MAX;
    void NoteSectionLookup(int index) const;
    void NoteImageLookup(int index) const;

    // First entry of each name (section) or name pair (images, backgrounds),
    // for the array size it was built for.
    struct TNameIndex
    {
        std::unordered_map<std::string, int> First;
        std::size_t ForSize = SIZE_MAX;
        const int* Find(const std::string& key, std::size_t arraySize) const;
    };

    int EffectiveBand(int maskIndex, std::int16_t TsMaskData::*band, int (*frameSide)(const TsMaskData&)) const;
    int StdIndexOf(const char* section, const char* prop, TsStdLookup lookup) const;
    template <typename Own>
    std::vector<int> IndexesAlongParents(Own own) const;
    template <typename Array, typename Accept>
    int FirstNamed(const Array& items, const TNameIndex& index, std::string_view name, std::string_view prop,
                   Accept accept) const;
    template <typename Array, typename Accept>
    int ChainIndexOf(const Array& items, const TNameIndex& index, int sectionIndex, std::string_view name,
                     std::string_view prop, Accept accept) const;

    mutable std::vector<bool> sectionsLooked_; // by section index
    mutable std::vector<bool> masksLooked_;    // by image index
    mutable int ownSection_ = -1; // allSections: every look-up is own
    TNameIndex sectionIndex_;
    TNameIndex maskIndex_;
    TNameIndex textureIndex_;
    TNameIndex patternIndex_;
};

// Frame of an image: its rectangle cut into ImageCount columns and MaskType + 1
// rows; counts below 1 count as 1 so that damaged values never divide by zero.
int MaskFrameWidth(const TsMaskData& mask);
int MaskFrameHeight(const TsMaskData& mask);
