#pragma once

#include "engine/TsSkinModel.h"
#include "engine/sImageGeometry.h"
#include "graphics/TResult.h"
#include "skinfiles/ovSkinPack.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMemIniFile;
class TovSkinConvertor;
struct TsImageValue;
struct TsStoredSkin;

// A skin that cannot be loaded at all: the load stops there. The message is
// one line for the user, skin text in it made safe to print.
class ESkinLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A value that had to be a number and is not. Carries where it was found so
// that it can be reported once, whole.
class ESkinConvertError : public ESkinLoadError
{
public:
    ESkinConvertError(std::string section, std::string key, std::string value);

    const std::string Section;
    const std::string Key;
    const std::string Value;
};

// Where in the options file a value stands.
struct TsValuePlace
{
    std::string Section;
    std::string Key;
};

// What a load says besides its result: the version notices (for the user),
// and, for whoever checks or shows skins, the images and files it had to
// skip and the values it had to bring into range.
enum class TsLoadNoteKind { VersionNotice, SkippedImage, ClampedValue };
struct TsLoadNote
{
    TsLoadNoteKind Kind;
    TsValuePlace Place; // of a skipped image or a clamped value
    std::string Text;   // one line for the user; beginning with its place unless a version notice
};
using TsLoadNotes = std::function<void(const TsLoadNote& note)>;

struct TsDecodedImage
{
    std::shared_ptr<TBitmap> Bitmap;
    std::string Failure; // without a bitmap: what the note says after the file name
};

// Everything one load reads. Exactly one of SkinDocument (an options file,
// its images in the folder SkinPath or in Archive) and StoredSkin (a built-in
// skin in the legacy form) is set.
struct TsSkinLoadContext
{
    explicit TsSkinLoadContext(TsSkinModel& model) : Model(model) {}

    TsSkinModel& Model;
    TsSkinManager* Manager = nullptr; // stamped on every image
    const TMemIniFile* SkinDocument = nullptr;
    const TovSkinConvertor* Archive = nullptr; // images of a packed skin
    const TsStoredSkin* StoredSkin = nullptr;
    std::string SkinName; // for the version notice
    std::vector<std::string> CommonSections; // INI lines added to every skin
    int HueOffset = 0;
    int Saturation = 0;
    TsLoadNotes Notes;
    // Images decoded so far, by decoding and file name, shared by every key
    // naming the same file (or why there is none); and the bytes they take,
    // which stay within ImageBudget: an image beyond it is left out. A packed
    // skin's entries may unpack to ByteBudget together, else it is refused.
    std::unordered_map<std::string, TsDecodedImage> DecodedImages;
    std::uint64_t DecodedBytes = 0;
    std::uint64_t ImageBudget = MaxSkinImageBytes;
    std::uint64_t ByteBudget = 2 * MaxSkinImageBytes;
};

// The three loaders, run in this order; each first clears its part of the
// model. SkinData.SkinPath and PackedSource must be set before.
void LoadAllMasks(TsSkinLoadContext& context);
void LoadAllPatterns(TsSkinLoadContext& context);
void LoadAllGeneralData(TsSkinLoadContext& context);
void LoadSkinModel(TsSkinLoadContext& context);
// Loads one section of context.SkinDocument (its values and images) again
// over context.Model, a model loaded from an earlier text of the same
// document in which only that section differed. False, with the model
// untouched, when the section cannot be loaded alone: it is missing, another
// section inherits from it, it names a JPEG background, its images are not
// the same keys in the same order as before (every image keeps its index),
// its transparency changed or colours are adjusted. Image files it names are read again.
bool LoadSectionAgain(TsSkinLoadContext& context, const std::string& section);

// Gives an image the layout the engine keeps for its value (as made by
// EngineImageValue and its kin); a field beyond 16 bits is pinned, and said
// in notes when given.
void SetMaskLayout(TsMaskData& mask, const TsImageValue& layout, TsGeometryNotes* notes = nullptr);

// Skin-wide version notices; "" when the version needs none.
std::string VersionNotice(double version);

// Reads a skin's options file into document; a failure says why it cannot be
// used (missing, unreadable, larger than MaxOptionsSize, or not an options
// file as ReadOptionsText finds).
TResult<> ReadOptionsFile(const std::string& fileName, TMemIniFile& document);
// Reads the text of an options file (name: where it comes from, for the
// failure) into document. Refused: text that is empty (blank lines only),
// binary (a zero byte) or without one [SECTION] line, as no skin is made of it.
TResult<> ReadOptionsText(std::string_view text, const std::string& name, TMemIniFile& document);
