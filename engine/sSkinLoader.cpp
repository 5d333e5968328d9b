/*
 * Loads a skin into a TsSkinModel from one of two sources held by the load context: a parsed
 * options document, whose images come from the skin folder or a packed archive, or a stored skin.
 * LoadSkinModel runs three passes in a fixed order: LoadAllMasks builds the image list,
 * LoadAllPatterns adds JPEG backgrounds, and LoadAllGeneralData reads each section's values, adds
 * common sections, clamps numbers, adjusts colours and ties each section to its images by name.
 * TsImageReader decodes each file once per load, charges decoded bytes to the context's image
 * budget and reports problems through context.Notes. TsMaskLoader appends image entries to
 * context.Model.MaskArray through that reader. LoadSectionAgain reloads one section in place when
 * nothing else depends on it, and ReadOptionsFile and ReadOptionsText turn text into the document.
 */
#include "engine/sSkinLoader.h"

#include "engine/sColorAdjust.h"
#include "engine/sImageGeometry.h"
#include "engine/sSkinKeys.h"
#include "engine/sStoredSkins.h"
#include "graphics/BitmapLimits.h"
#include "graphics/BmpReader.h"
#include "graphics/GraphicErrors.h"
#include "graphics/JpegReader.h"
#include "graphics/PixelRows.h"
#include "graphics/ovPNG.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "skinfiles/sGradientData.h"
#include "skinfiles/sImageValues.h"
#include "skinfiles/sInheritance.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <fstream>
#include <optional>

namespace {

// A std::string copy of the GLOBALINFO name, used as a section argument and compared as written
// with section names; only the common-section code and LoadableAlone compare it against
// upper-cased names.
const std::string GlobalInfo = SkinKey::GlobalSection;

using Bytes = std::vector<std::uint8_t>;

// A file name of a skin is relative to the skin folder unless it is absolute
// (a "/" path, or one written with a drive letter, which is simply not found).
bool IsAbsoluteName(std::string_view name)
{
    // For example "/skins/a.bmp" and "C:\a.bmp" are absolute and used as they are, "SUB/A.BMP" is
    // joined to the skin folder, and an empty name is never absolute.
    return (!name.empty() && name.front() == '/') || name.find(':') != std::string_view::npos;
}

// Only regular files of a sane size are read: a skin naming a device or a
// huge file must not hang or exhaust the program.
std::optional<Bytes> ReadWholeFile(const std::string& path, std::uint64_t limit = std::uint64_t(MaxEntrySize))
{
    // The error_code overloads turn filesystem failures into an empty result instead of an
    // exception; a missing path and a directory both give none.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    // The size is checked before any buffer is allocated, so a file over the limit costs nothing
    // but the stat.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > limit)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // The buffer is sized exactly; if the file is shorter than reported when it is read, the read
    // fails and the result is none.
    Bytes bytes(std::size_t(size), 0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return std::nullopt;
    return bytes;
}

// The folder a skin's file name points into and the name within it.
std::pair<std::string, std::string> SkinFileFolder(const std::string& skinPath, const std::string& name)
{
    // Relative names are appended directly to skinPath, so SkinPath is expected to end in '/'. For
    // example "/s/" with "IMG/A.BMP" gives "/s/IMG/A.BMP", split into {"/s/IMG/", "A.BMP"}; a name
    // with no slash at all, such as an empty skinPath with "A.BMP", gives {".", "A.BMP"}.
    const std::string full = IsAbsoluteName(name) ? name : skinPath + name;
    const std::size_t slash = full.rfind('/');
    if (slash == std::string::npos)
        return {".", full};
    return {full.substr(0, slash + 1), full.substr(slash + 1)};
}

// The path of an existing skin file: the name inside the skin folder (its
// last part matched without regard to case), or an absolute name as it is.
std::string SkinFilePath(const std::string& skinPath, const std::string& name)
{
    const auto [folder, file] = SkinFileFolder(skinPath, name);
    return FindFileNoCase(folder, file);
}

// Glow images: pure white is the transparent part of the picture.
void MakeWhiteTransparent(TBitmap& bmp)
{
    // Any pixel whose first three bytes are all 0xFF has every byte set to zero, alpha included,
    // so with 4 bytes per pixel it becomes fully transparent black.
    const int bpp = bmp.BytesPerPixel();
    for (int y = 0; y < bmp.Height(); ++y) {
        std::uint8_t* p = bmp.ScanLine(y);
        for (int x = 0; x < bmp.Width(); ++x, p += bpp)
            if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF)
                std::fill(p, p + bpp, std::uint8_t(0));
    }
}

bool IsPngName(const std::string& name)
{
    // The test ignores case; "A.PNG" passes, while ".PNG" alone (size 4) and "A.PNG.BAK" do not.
    const std::string upper = UpperCaseAscii(name);
    return upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".PNG") == 0;
}

// Whether every pixel of a 32-bit bitmap is opaque.
bool AllOpaque(const TBitmap& bmp)
{
    // Reads byte 3 of each 4-byte pixel as alpha, so it is called only on pf32bit bitmaps; it
    // stops at the first pixel whose alpha is below 0xFF.
    for (int y = 0; y < bmp.Height(); ++y) {
        const std::uint8_t* p = bmp.ScanLine(y);
        for (int x = 0; x < bmp.Width(); ++x)
            if (p[x * 4 + 3] != 0xFF)
                return false;
    }
    return true;
}

// Reads and decodes a skin's images for one load context. Files come from the archive index when
// the skin is packed, else from the skin folder. Decoded results are cached in
// context.DecodedImages, keyed by decoder variant and name, and shared by every reader of the same
// context. Each successful decode is charged to context.DecodedBytes, and failures become notes.
class TsImageReader
{
public:
    explicit TsImageReader(TsSkinLoadContext& context) : context_(context) {}

    // The bytes of a skin file: in a packed skin the first archive entry whose
    // upper-cased name equals name (borrowed, not copied), else the file in
    // the skin folder (read into store). None when there is no such file.
    const Bytes* FileBytes(const std::string& name, std::optional<Bytes>& store)
    {
        // In a packed skin the folder is never consulted; without an archive there is no file at
        // all.
        if (context_.Model.PackedSource) {
            const TovSkinConvertor* archive = context_.Archive;
            if (!archive)
                return nullptr;
            // The index keys are upper-cased, so only a name already in upper case can match.
            const auto found = ArchiveIndex().find(name);
            // The pointer refers into the archive's own item, so it stays usable only as long as
            // the archive does.
            return found == archiveIndex_->end() ? nullptr : &archive->ImageItems[found->second].Data;
        }
        // The bytes are owned by the caller's store and the returned pointer points into it, so
        // the store must outlive every use of the pointer.
        store = ReadImageFile(SkinFilePath(context_.Model.SkinData.SkinPath, name));
        return store ? &*store : nullptr;
    }

    // No image may take more than the whole budget, and none takes less than its file.
    std::optional<Bytes> ReadImageFile(const std::string& path) const
    {
        // With a 10 MB budget and a larger MaxEntrySize, no file above 10 MB is read; this limit
        // uses the whole budget, while DecodeBytes limits what is left of it.
        return ReadWholeFile(path, std::min<std::uint64_t>(context_.ImageBudget, std::uint64_t(MaxEntrySize)));
    }

    // Decodes a skin image, once per load for every key that names the file
    // the same way; nothing (and a note) when it is missing, damaged or
    // beyond what is left of the context's image budget.
    template <typename DecodeFn>
    std::shared_ptr<TBitmap> Decode(const std::string& variant, const std::string& name, const TsValuePlace& where,
                                    DecodeFn decode)
    {
        // The key joins variant and name, for example "bmp24:A.BMP" and "bmp32:A.BMP", so the same
        // file decoded two ways gives two bitmaps. try_emplace fills an entry only the first time,
        // and failures are cached too: a bad file is read once but noted at every place that names
        // it.
        const auto [cached, added] = context_.DecodedImages.try_emplace(variant + ":" + name);
        TsDecodedImage& image = cached->second;
        if (added) {
            std::optional<Bytes> store;
            // The bytes are needed only while decoding, so their store is local and freed
            // afterwards.
            image = DecodeBytes(FileBytes(name, store), name, decode);
        }
        if (!image.Bitmap)
            Note(where, image.Failure);
        return image.Bitmap;
    }

    // An image of the common sections, always read from disk.
    template <typename DecodeFn>
    std::shared_ptr<TBitmap> DecodeDiskFile(const std::string& name, const TsValuePlace& where, DecodeFn decode)
    {
        // Not cached and always read from the folder, even for a packed skin; a missing file is
        // silent, but a damaged one is noted.
        const std::optional<Bytes> bytes = ReadImageFile(SkinFilePath(context_.Model.SkinData.SkinPath, name));
        if (!bytes)
            return nullptr; // common sections name files that may not be there
        TsDecodedImage image = DecodeBytes(&*bytes, name, decode);
        if (!image.Bitmap)
            Note(where, image.Failure);
        return image.Bitmap;
    }

    // Turns bytes into a bitmap under whatever is left of the budget and charges what it keeps. A
    // graphic error becomes a failure text instead of an exception; any other exception propagates
    // to the caller.
    template <typename DecodeFn>
    TsDecodedImage DecodeBytes(const Bytes* bytes, const std::string& name, DecodeFn decode)
    {
        if (!bytes)
            return {nullptr, "file " + EchoQuoted(name) + " not found (or larger than the " +
                                 SizeText(context_.ImageBudget) + " a skin's images may take)"};
        // Nothing beyond the budget left is allocated, not even for a moment.
        const TBitmapLimitScope limit(MaxSkinImageSide, context_.ImageBudget - std::min(context_.ImageBudget, context_.DecodedBytes));
        try {
            auto bmp = std::make_shared<TBitmap>(decode(*bytes));
            // A zero-width result counts as empty and is not charged to the budget.
            if (bmp->Width() == 0)
                return {nullptr, "image " + EchoQuoted(name) + " is empty"};
            // The charge is stride times height; for example a stride of 300 bytes and a height of
            // 50 adds 15000 bytes.
            context_.DecodedBytes += std::uint64_t(bmp->Stride()) * std::uint64_t(bmp->Height());
            return {bmp, {}};
        } catch (const EInvalidGraphic& e) {
            // A refusal by the limit scope is told apart from a damaged file by Refused(), and is
            // reported with the refused size and the budget.
            if (const auto& refused = limit.Refused())
                return {nullptr, "image " + EchoQuoted(name) + " (" + std::to_string(refused->Width) + " x " +
                                     std::to_string(refused->Height) + ") is left out: " + BudgetText()};
            return {nullptr, "image " + EchoQuoted(name) + " cannot be read: " + e.what()};
        }
    }

    std::string BudgetText() const
    {
        // Uses the same clamped remainder as DecodeBytes, so it never reports a negative amount
        // left.
        return "a skin's images may have sides of up to " + std::to_string(MaxSkinImageSide) + " pixels and take " +
               SizeText(context_.ImageBudget) + " together, " +
               SizeText(context_.ImageBudget - std::min(context_.ImageBudget, context_.DecodedBytes)) + " of it left";
    }

    std::shared_ptr<TBitmap> Bmp(const std::string& name, const TsValuePlace& where, TBmpAlpha alpha)
    {
        // Keep and Drop use different cache variants, so a file read as both gives a 32-bit and a
        // 24-bit bitmap.
        return Decode(alpha == TBmpAlpha::Keep ? "bmp32" : "bmp24", name, where,
                      [alpha](const Bytes& b) { return ReadBmp(b.data(), b.size(), alpha); });
    }

    // A glow picture: alpha kept, pure white made transparent.
    std::shared_ptr<TBitmap> Png(const std::string& name, const TsValuePlace& where)
    {
        return Decode("png", name, where, [](const Bytes& b) {
            TPNGGraphic png;
            png.LoadFromMemory(b.data(), b.size(), TPNGAlpha::Keep);
            TBitmap bitmap = std::move(png.Bitmap());
            MakeWhiteTransparent(bitmap);
            return bitmap;
        });
    }

    // The master bitmap: a BMP in 24 bits; a PNG keeps its alpha when some
    // pixel is not opaque, so that every picture cut from it blends by it.
    std::shared_ptr<TBitmap> Master(const std::string& name, const TsValuePlace& where)
    {
        // A BMP master is decoded as "bmp24" and so shares its cache entry with other 24-bit reads
        // of the same name.
        if (!IsPngName(name))
            return Bmp(name, where, TBmpAlpha::Drop);
        // "master png" is its own variant, so a master PNG never shares the glow decode that turns
        // white pixels transparent.
        return Decode("master png", name, where, [](const Bytes& b) {
            TPNGGraphic png;
            png.LoadFromMemory(b.data(), b.size(), TPNGAlpha::Native);
            TBitmap bitmap = std::move(png.Bitmap());
            // A 32-bit PNG whose alpha is 255 everywhere becomes a 24-bit copy; one with any alpha
            // below 255 stays 32-bit.
            if (bitmap.PixelFormat() == TPixelFormat::pf32bit && AllOpaque(bitmap))
                return Bitmap24Of(bitmap);
            return bitmap;
        });
    }

    // The first of two (upper-case) names, in one folder, that the skin has a
    // file of, without reading it; "" when it has neither. The folder is
    // listed at most once.
    std::string FirstPresent(const std::string& first, const std::string& second)
    {
        // Names are tried in order, so when both exist the first one wins.
        if (context_.Model.PackedSource) {
            for (const std::string* name : {&first, &second})
                if (context_.Archive && ArchiveIndex().contains(*name))
                    return *name;
            return {};
        }
        // Only the first name's folder is searched; both names are expected to share it, as the
        // two double-master names do.
        const auto [folder, firstFile] = SkinFileFolder(context_.Model.SkinData.SkinPath, first);
        const std::string secondFile = SkinFileFolder(context_.Model.SkinData.SkinPath, second).second;
        const std::string_view files[] = {firstFile, secondFile};
        const std::string found = FindFirstFileNoCase(folder, files);
        if (found.empty())
            return {};
        const bool isFirst = found.size() >= firstFile.size()
                             && SameTextNoCase(std::string_view(found).substr(found.size() - firstFile.size()), firstFile);
        return isFirst ? first : second;
    }

    std::shared_ptr<TBitmap> Jpeg(const std::string& name, const TsValuePlace& where)
    {
        return Decode("jpeg", name, where, [](const Bytes& b) { return ReadJpeg(b.data(), b.size()); });
    }

    void Note(const TsValuePlace& where, const std::string& what,
              TsLoadNoteKind kind = TsLoadNoteKind::SkippedImage) const
    {
        // Without a notes sink the note is dropped; otherwise the text is prefixed with the
        // value's place, and the kind defaults to SkippedImage.
        if (context_.Notes)
            context_.Notes({kind, where, SkinPlace(where.Section, where.Key) + ": " + what});
    }

    void NoteClamped(const std::string& section, const std::string& key, const TsGeometryNotes& notes) const
    {
        // One ClampedValue note is made for each change the geometry code recorded.
        for (const std::string& note : notes)
            Note({section, key}, note, TsLoadNoteKind::ClampedValue);
    }

private:
    // The searched entries of the archive by upper-cased name, first one kept.
    const std::unordered_map<std::string, std::size_t>& ArchiveIndex()
    {
        // The index is built on first use. ItemCount bounds the search: with 10 items and
        // ItemCount 8 only the first 8 are indexed, and a negative ItemCount indexes none.
        // try_emplace keeps the first of two entries with the same name.
        if (!archiveIndex_) {
            const TovSkinConvertor& archive = *context_.Archive;
            archiveIndex_.emplace();
            const std::size_t searched = std::min<std::size_t>(archive.ImageItems.size(),
                                                               std::size_t(std::max(archive.ItemCount, 0)));
            for (std::size_t i = 0; i < searched; ++i)
                archiveIndex_->try_emplace(UpperCaseAscii(archive.ImageItems[i].Name), i);
        }
        return *archiveIndex_;
    }

    // A reference, so the context must outlive the reader; the model, archive, budget and cache
    // all live there.
    TsSkinLoadContext& context_;
    // Empty until ArchiveIndex first runs; it is never built for a skin read from a folder.
    std::optional<std::unordered_map<std::string, std::size_t>> archiveIndex_;
};

// Runs a read that may meet a malformed number and reports it with its place.
template <typename Read>
auto Converted(std::string_view section, std::string_view key, Read read) -> decltype(read())
{
    // Only EConvertError is turned into ESkinConvertError carrying section, key and value; other
    // exceptions pass through unchanged. The return type follows read, so lambdas returning
    // nothing work too.
    try {
        return read();
    } catch (const EConvertError& e) {
        throw ESkinConvertError(std::string(section), std::string(key), e.Value());
    }
}

// A 24-bit copy of a bitmap: the colour bytes of each pixel, alpha dropped.
std::unique_ptr<TBitmap> Copy24(const TBitmap& source) { return std::make_unique<TBitmap>(Bitmap24Of(source)); }

// Appends image entries to context.Model.MaskArray, one per image value, through its own
// TsImageReader, whose cache and budget live in the shared context. Entries are laid out by Lay,
// which clamps geometry and turns each change into a note.
class TsMaskLoader
{
public:
    explicit TsMaskLoader(TsSkinLoadContext& context) : context_(context), images_(context) {}

    // Returns a reference into MaskArray; the next emplace_back may reallocate the array, so each
    // caller finishes with one entry before appending another.
    TsMaskData& Append(std::string section, std::string key, TovImgType type)
    {
        TsMaskData& mask = context_.Model.MaskArray.emplace_back();
        mask.SectionName = std::move(section);
        mask.PropertyName = std::move(key);
        mask.ImgType = type;
        mask.Manager = context_.Manager;
        return mask;
    }

    // Counts that would divide a frame by zero are noted; the engine's
    // layout keeps at least one frame.
    void CheckCounts(std::string_view section, std::string_view key, int imageCount, int maskType) const
    {
        // Bad counts are only noted; the values are still passed on and laid out.
        if (imageCount < 1 || maskType < 0)
            images_.Note({std::string(section), std::string(key)},
                         "image count " + std::to_string(imageCount) + ", mask type " + std::to_string(maskType));
    }

    TsImageValue Checked(const TsImageValue& v, std::string_view section, std::string_view key) const
    {
        // The value comes back unchanged; the only effect of the check is a note.
        CheckCounts(section, key, v.ImageCount, v.MaskType);
        return v;
    }

    // A value's rectangle cut to the master bitmap, noted in notes.
    TsImageValue InMaster(TsImageValue v, TsGeometryNotes& notes) const
    {
        // Without a master bitmap, the rectangle is clamped to a 0 x 0 area.
        const TBitmap* master = context_.Model.MasterBitmap.get();
        ClampToMaster(v, master ? master->Width() : 0, master ? master->Height() : 0, notes);
        return v;
    }

    // Gives the image its layout, counts and bands brought inside its
    // rectangle first, and notes every change made on the way.
    void Lay(TsMaskData& mask, TsImageValue layout, TsGeometryNotes& notes) const
    {
        // Frames and bands are clamped within the rectangle first, then SetMaskLayout fits each
        // count into 16 bits, and all the notes are reported together at the end.
        ClampFramesAndBands(layout, notes);
        SetMaskLayout(mask, layout, &notes);
        images_.NoteClamped(mask.SectionName, mask.PropertyName, notes);
    }

    void LoadMasterBitmap()
    {
        const TMemIniFile& ini = *context_.SkinDocument;
        std::string name = ini.ReadString(GlobalInfo, SkinKey::MasterBitmap.Name, "");
        auto& master = context_.Model.MasterBitmap;
        // The master is replaced by an empty bitmap before anything is read, so it exists even
        // when the key is absent or the file fails, and later clipping works on a 0 x 0 master.
        master = std::make_unique<TBitmap>();
        if (!name.empty())
            if (auto bmp = images_.Master(name, {GlobalInfo, SkinKey::MasterBitmap.Name}))
                master = std::move(bmp);
    }

    // The master at double density, NAME@2X.BMP or .PNG beside NAME.EXT: read
    // after every other image, so that it is the one the image budget leaves
    // out, and kept only at exactly twice the master's size.
    void LoadDoubleMaster()
    {
        // The name is upper-cased so that the derived names can match archive index keys.
        const std::string name =
            UpperCaseAscii(context_.SkinDocument->ReadString(GlobalInfo, SkinKey::MasterBitmap.Name, ""));
        const TBitmap* master = context_.Model.MasterBitmap.get();
        if (name.empty() || !master || master->Empty())
            return;
        const std::string stem = name.substr(0, name.rfind('.')) + "@2X";
        const std::string file = images_.FirstPresent(stem + ".BMP", stem + ".PNG");
        if (file.empty())
            return;
        const TsValuePlace where{GlobalInfo, SkinKey::MasterBitmap.Name};
        std::shared_ptr<TBitmap> bmp = images_.Master(file, where);
        // A 400 x 300 master needs exactly 800 x 600; an 800 x 601 picture is noted and dropped.
        if (bmp && (bmp->Width() != 2 * master->Width() || bmp->Height() != 2 * master->Height())) {
            images_.Note(where, "image " + EchoQuoted(file) + " (" + std::to_string(bmp->Width()) + " x " +
                                    std::to_string(bmp->Height()) + ") is not twice the master bitmap (" +
                                    std::to_string(master->Width()) + " x " + std::to_string(master->Height()) +
                                    ") and is left out");
            bmp.reset();
        }
        // Always assigned, so a failed or rejected picture leaves MasterBitmap2x empty rather than
        // stale.
        context_.Model.MasterBitmap2x = std::move(bmp);
    }

    void LoadValue(const std::string& section, const std::string& key, const std::string& value)
    {
        // Classification of the value decides the loader. JPEG files are skipped here because
        // LoadAllPatterns reads them, and values of kind None are ignored.
        switch (ClassifyImageValue(value)) {
        case TsImageValueKind::File: LoadFileValue(section, key, value); break;
        case TsImageValueKind::Glyph: {
            TsGeometryNotes notes;
            // A malformed number throws ESkinConvertError, which ends the whole load.
            const TsImageValue v = Checked(Converted(section, key, [&] { return ParseGlyphValue(value); }), section, key);
            TsImageValue layout = EngineImageValue(InMaster(v, notes));
            // Glyphs keep their rectangle and counts but never have a border width, stretch mode
            // or bands.
            layout.BorderWidth = layout.StretchMode = layout.WL = layout.WT = layout.WR = layout.WB = 0;
            Lay(Append(section, key, itisaGlyph), layout, notes);
            break;
        }
        case TsImageValueKind::Border: {
            TsGeometryNotes notes;
            const TsImageValue v = Checked(Converted(section, key, [&] { return ParseBorderValue(value); }), section, key);
            Lay(Append(section, key, itisaBorder), EngineImageValue(InMaster(v, notes)), notes);
            break;
        }
        case TsImageValueKind::Texture: {
            TsGeometryNotes notes;
            // Textures are neither count-checked nor passed through EngineImageValue; the parsed
            // value, clipped to the master, is laid as it is.
            const TsImageValue v = Converted(section, key, [&] { return ParseTextureValue(value); });
            Lay(Append(section, key, itisaTexture), InMaster(v, notes), notes);
            break;
        }
        // The whole value, upper-cased, is taken as the file name.
        case TsImageValueKind::BitmapFile: LoadPlainBitmap(section, key, UpperCaseAscii(value)); break;
        case TsImageValueKind::Legacy: LoadLegacy(section, key, value); break;
        case TsImageValueKind::JpegFile:
        case TsImageValueKind::None: break;
        }
    }

    void LoadFileValue(const std::string& section, const std::string& key, const std::string& value)
    {
        const TsFileImageValue file = Converted(section, key, [&] { return ParseFileValue(value); });
        // Values whose file name is not an image name are dropped without a note.
        if (!IsFileValueImageName(file.FileName))
            return;
        const auto type = TovImgType(FileValueImageType(file.Kind));
        const TsValuePlace where{section, key};
        // A name containing ".BMP" is decoded as a BMP, keeping alpha only for textures; any other
        // name is decoded as a glow PNG.
        const std::shared_ptr<TBitmap> bmp =
            file.FileName.find(".BMP") != std::string::npos
                ? images_.Bmp(file.FileName, where, type == itisaTexture ? TBmpAlpha::Keep : TBmpAlpha::Drop)
                : images_.Png(file.FileName, where);
        if (!bmp)
            return;
        // Counts are checked only after the picture has decoded, so a missing file gives a single
        // note.
        CheckCounts(section, key, file.ImageCount, file.MaskType);
        TsMaskData& mask = Append(section, key, type);
        TsGeometryNotes notes;
        // A picture with its own alpha has no mask band below it.
        TsFileImageValue laid = file;
        if (bmp->PixelFormat() == TPixelFormat::pf32bit)
            laid.MaskType = 0;
        // The layout is measured against the picture's own size, not the master's.
        Lay(mask, FileEngineImageValue(laid, bmp->Width(), bmp->Height()), notes);
        // The bitmap is shared with the cache, so two keys naming the same file in the same way
        // share one bitmap.
        mask.Bmp = bmp;
    }

    // A whole bitmap file: three frames over an image and a mask band.
    void LoadPlainBitmap(const std::string& section, const std::string& key, const std::string& name)
    {
        auto bmp = images_.Bmp(name, {section, key}, TBmpAlpha::Drop);
        if (!bmp)
            return;
        // The entry stores section and key upper-cased, while notes use them as written in the
        // file.
        TsMaskData& mask = Append(UpperCaseAscii(section), UpperCaseAscii(key), itisaBorder);
        TsGeometryNotes notes;
        // The layout follows from the picture's width and height alone.
        Lay(mask, PlainBitmapEngineImageValue(bmp->Width(), bmp->Height()), notes);
        mask.Bmp = std::move(bmp);
    }

    void LoadLegacy(const std::string& section, const std::string& key, const std::string& value)
    {
        TsGeometryNotes notes;
        // A legacy value that does not parse is skipped without a note.
        if (const std::optional<TsImageValue> v = ParseLegacyValue(value))
            Lay(Append(UpperCaseAscii(section), UpperCaseAscii(key), itisaBorder), EngineImageValue(InMaster(*v, notes)),
                notes);
    }

    void LoadDocument()
    {
        const TMemIniFile& ini = *context_.SkinDocument;
        // The master is loaded first so that every rectangle read afterwards is clipped to its
        // real size; MASTERBITMAP itself is skipped in the loop. Sections and keys are visited in
        // document order, which fixes the order of MaskArray.
        LoadMasterBitmap();
        for (std::size_t i = 0; i < ini.SectionCount(); ++i) {
            const std::string& section = ini.SectionName(i);
            ini.ForEachValue(i, [&](const std::string& key, const std::string& value) {
                if (!(section == GlobalInfo && key == SkinKey::MasterBitmap.Name))
                    LoadValue(section, key, value);
            });
        }
        LoadDoubleMaster();
    }

    void LoadStoredSkin(const TsStoredSkin& stored)
    {
        // A stored skin's master is always kept as a 24-bit copy.
        context_.Model.MasterBitmap = Copy24(stored.MasterBitmap);
        for (const TsSkinImage& item : stored.Images) {
            TsMaskData& mask = Append(UpperCaseAscii(item.SectionName), UpperCaseAscii(item.PropertyName), item.ImgType);
            TsImageValue v{item.Left, item.Top, item.Right, item.Bottom, item.ImageCount, item.MaskType,
                           item.BorderWidth, item.StretchMode, item.WL, item.WT, item.WR, item.WB};
            TsGeometryNotes notes;
            // An item with its own picture uses that whole picture as its rectangle; an item
            // without one has its rectangle clipped to the master.
            if (!item.Name.empty()) {
                mask.Bmp = Copy24(item.Image);
                v.Left = v.Top = 0;
                v.Right = mask.Bmp->Width();
                v.Bottom = mask.Bmp->Height();
            } else {
                v = InMaster(v, notes);
            }
            // A count of 0 is laid as three frames with mask type 1.
            if (v.ImageCount == 0) {
                v.ImageCount = 3;
                v.MaskType = 1;
            }
            // Every stored item, textures included, goes through EngineImageValue, unlike textures
            // read from the document.
            Lay(mask, EngineImageValue(v), notes);
        }
    }

    // Of common sections only whole .BMP files and legacy rectangles count.
    void LoadCommonSections(const TMemIniFile& common)
    {
        for (const std::string& section : common.ReadSections()) {
            // Here GLOBALINFO is matched whatever the case of the section name.
            if (UpperCaseAscii(section) == GlobalInfo)
                continue;
            for (const std::string& key : common.ReadSection(section)) {
                // An absent key reads as "-", which names no .BMP file and holds no '#', so it is
                // skipped.
                const std::string value = common.ReadString(section, key, "-");
                // Without a master, or with no '#' in it, a value counts only as a .BMP file name.
                // With a master and a '#', a lone "#" is skipped and anything else is read as a
                // legacy rectangle.
                if (!context_.Model.MasterBitmap || value.find('#') == std::string::npos) {
                    const std::string name = UpperCaseAscii(value);
                    if (name.find(".BMP") == std::string::npos)
                        continue;
                    if (auto bmp = images_.DecodeDiskFile(name, {section, key}, [](const Bytes& b) {
                            return ReadBmp(b.data(), b.size(), TBmpAlpha::Drop);
                        }))
                        Append(UpperCaseAscii(section), UpperCaseAscii(key), itisaBorder).Bmp = std::move(bmp);
                } else if (value != "#") {
                    LoadLegacy(section, key, value);
                }
            }
        }
    }

private:
    // A reference to the shared context; images_ reads through the same context, so cache and
    // budget are shared.
    TsSkinLoadContext& context_;
    TsImageReader images_;
};

// Joins the lines with "\n" into a new document each time it is called, and it is called several
// times per load. No lines give none, while any non-empty list gives a document, even one without
// sections.
std::optional<TMemIniFile> CommonSectionsDocument(const TsSkinLoadContext& context)
{
    if (context.CommonSections.empty())
        return std::nullopt;
    std::string text;
    for (const std::string& line : context.CommonSections)
        text += line + "\n";
    TMemIniFile common;
    common.SetText(text);
    return common;
}

// Fills indices 1 to 5 with the main colour, then the left, top, right and bottom colours, using
// each key's default (0 or -1) when the key is absent; index 0 is left as default-constructed.
TsFontColors FontColors(TsInheritedValues& values, std::size_t s, const TsSkinKey* const keys[5])
{
    TsFontColors colors;
    for (int i = 1; i <= 5; ++i)
        colors[i] = TColor(values.Integer(s, keys[i - 1]->Name, keys[i - 1]->Default));
    return colors;
}

const TsSkinKey* const FontColorKeys[5] = {&SkinKey::FontColor, &SkinKey::TextLeft, &SkinKey::TextTop,
                                           &SkinKey::TextRight, &SkinKey::TextBottom};
const TsSkinKey* const HotFontColorKeys[5] = {&SkinKey::HotFontColor, &SkinKey::HotTextLeft, &SkinKey::HotTextTop,
                                              &SkinKey::HotTextRight, &SkinKey::HotTextBottom};

void ParseGradients(TsGeneralData& d)
{
    // Both arrays are emptied first, so a gradient that parses to nothing leaves no old steps
    // behind.
    d.GradientArray.clear();
    d.HotGradientArray.clear();
    Converted(d.SectionName, SkinKey::GradientData.Name, [&] {
        // " " is GRADIENTDATA's default meaning no gradient, so it is never parsed; malformed data
        // throws with this section and key.
        if (d.GradientData != " ")
            ParseGradientData(d.GradientData, d.GradientArray);
    });
    Converted(d.SectionName, SkinKey::HotGradientData.Name, [&] {
        if (d.HotGradientData != " ")
            ParseGradientData(d.HotGradientData, d.HotGradientArray);
    });
}

TsGeneralData SectionData(const TMemIniFile& ini, TsInheritedValues& values, std::size_t s)
{
    using namespace SkinKey;
    TsGeneralData d;
    // Values come through TsInheritedValues, so a key the section lacks takes its parent's value,
    // while PARENTCLASS itself is read from the section alone.
    d.SectionName = ini.SectionName(s);
    const std::string* parent = ini.ValueAt(s, ParentClass.Name);
    d.ParentClass = parent ? *parent : std::string();
    auto integer = [&](const TsSkinKey& key) { return values.Integer(s, key.Name, key.Default); };
    // A boolean key's default is true exactly when its integer Default is non-zero.
    auto boolean = [&](const TsSkinKey& key) { return values.Bool(s, key.Name, key.Default != 0); };
    auto text = [&](const TsSkinKey& key) { return values.String(s, key.Name, key.TextDefault); };
    // Only COLOR goes through ColorToRGB; HOTCOLOR is kept as read.
    d.Color = ColorToRGB(TColor(integer(Color)));
    d.FontColor = FontColors(values, s, FontColorKeys);
    d.HotFontColor = FontColors(values, s, HotFontColorKeys);
    d.GiveOwnFont = boolean(GiveOwnFont);
    d.GlowCount = integer(Glow);
    d.GlowMargin = integer(GlowMargin);
    d.ReservedBoolean = boolean(ReservedBoolean);
    d.Transparency = integer(Transparency);
    d.GradientPercent = integer(GradientPercent);
    d.GradientData = text(GradientData);
    d.ImagePercent = integer(ImagePercent);
    d.ShowFocus = boolean(ShowFocus);
    d.FadingEnabled = boolean(FadingEnabled);
    d.FadingIterations = integer(FadingIterations);
    d.HotColor = TColor(integer(HotColor));
    d.HotTransparency = integer(HotTransparency);
    d.HotGradientPercent = integer(HotGradientPercent);
    d.HotGradientData = text(HotGradientData);
    d.HotImagePercent = integer(HotImagePercent);
    ParseGradients(d);
    return d;
}

// "a b c d e": five colours; any other number of words gives the defaults.
TsFontColors StoredFontColors(const std::string& text)
{
    TsFontColors colors;
    // For example "0 -1 -1 -1 -1" sets colours 1 to 5 to 0, -1, -1, -1, -1; "0 -1" or "0 x -1 -1
    // -1" leaves every colour at its default, since it is all or nothing.
    const auto words = SplitWords(text, " ");
    int values[5];
    if (words.size() != 5)
        return colors;
    for (int i = 0; i < 5; ++i)
        if (!TryStrToSkinInt(words[std::size_t(i)], values[i]))
            return colors;
    for (int i = 0; i < 5; ++i)
        colors[i + 1] = TColor(values[i]);
    return colors;
}

// Copies the stored fields and then parses the gradient texts, so malformed stored gradient data
// throws just as document data does.
TsGeneralData StoredSectionData(const TsSkinGeneral& g)
{
    TsGeneralData d;
    d.SectionName = g.SectionName;
    d.ParentClass = g.ParentClass;
    d.Color = g.Color;
    d.FontColor = StoredFontColors(g.FontColor);
    d.HotFontColor = StoredFontColors(g.HotFontColor);
    d.GiveOwnFont = g.GiveOwnFont;
    d.GlowCount = g.GlowCount;
    d.GlowMargin = g.GlowMargin;
    d.ReservedBoolean = g.ReservedBoolean;
    d.Transparency = g.Transparency;
    d.GradientPercent = g.GradientPercent;
    d.GradientData = g.GradientData;
    d.ImagePercent = g.ImagePercent;
    d.ShowFocus = g.ShowFocus;
    d.FadingEnabled = g.FadingEnabled;
    d.FadingIterations = g.FadingIterations;
    d.HotColor = g.HotColor;
    d.HotTransparency = g.HotTransparency;
    d.HotGradientPercent = g.HotGradientPercent;
    d.HotGradientData = g.HotGradientData;
    d.HotImagePercent = g.HotImagePercent;
    ParseGradients(d);
    return d;
}

// The parent a common section names, in upper case; "-1" for none.
std::string ParentClassOf(const TMemIniFile& common, const std::string& c)
{
    const char* key = SkinKey::ParentClass.Name;
    // The parent name is upper-cased for comparison with upper-cased section names; "-1" stands
    // for no PARENTCLASS key.
    return common.ValueExists(c, key) ? UpperCaseAscii(common.ReadString(c, key, "")) : "-1";
}

// A section of the common sections that the skin lacks: its own values, else
// those of its parent section in the skin, else the defaults.
TsGeneralData CommonSectionData(const TMemIniFile& common, const std::string& c, const TsGeneralData* parent)
{
    // The parent is a section already in the model, with its values already resolved; without one,
    // default-constructed values are used.
    const TsGeneralData defaults;
    const TsGeneralData& p = parent ? *parent : defaults;
    auto own = [&](const TsSkinKey& key) -> std::optional<int> {
        int v;
        // An own number counts only if it is present, parses and is not -1. TRANSPARENCY=30 gives
        // 30, while TRANSPARENCY=-1 or TRANSPARENCY=abc gives the parent's value; a colour of -1
        // can therefore come only from the parent.
        if (common.ValueExists(c, key.Name) && TryStrToSkinInt(common.ReadString(c, key.Name, ""), v) && v != -1)
            return v;
        return std::nullopt;
    };
    auto integer = [&](const TsSkinKey& key, int inherited) { return own(key).value_or(inherited); };
    auto color = [&](const TsSkinKey& key, TColor inherited) { return TColor(own(key).value_or(int(inherited))); };
    auto text = [&](const TsSkinKey& key, const std::string& inherited) {
        // Text and booleans take the section's own value whenever the key is present, whatever it
        // holds.
        return common.ValueExists(c, key.Name) ? common.ReadString(c, key.Name, "") : inherited;
    };
    auto boolean = [&](const TsSkinKey& key, bool inherited) {
        return common.ValueExists(c, key.Name) ? common.ReadBool(c, key.Name, false) : inherited;
    };
    // GLOW and GLOWMARGIN: absent is 0; only -1 asks the parent.
    auto glow = [&](const TsSkinKey& key, int inherited) {
        // Unlike the other numbers, an absent glow key gives 0 instead of the parent's value.
        const int v = common.ReadInteger(c, key.Name, 0);
        return v == -1 ? inherited : v;
    };

    TsGeneralData d;
    // The section name is kept as written, while the parent name is upper-cased.
    d.SectionName = c;
    d.ParentClass = ParentClassOf(common, c);
    d.Color = color(SkinKey::Color, p.Color);
    for (int i = 1; i <= 5; ++i) {
        d.FontColor[i] = color(*FontColorKeys[i - 1], p.FontColor[i]);
        d.HotFontColor[i] = color(*HotFontColorKeys[i - 1], p.HotFontColor[i]);
    }
    d.GiveOwnFont = boolean(SkinKey::GiveOwnFont, p.GiveOwnFont);
    d.GlowCount = glow(SkinKey::Glow, p.GlowCount);
    d.GlowMargin = glow(SkinKey::GlowMargin, p.GlowMargin);
    d.ReservedBoolean = boolean(SkinKey::ReservedBoolean, p.ReservedBoolean);
    d.Transparency = integer(SkinKey::Transparency, p.Transparency);
    d.GradientPercent = integer(SkinKey::GradientPercent, p.GradientPercent);
    d.GradientData = text(SkinKey::GradientData, p.GradientData);
    d.ImagePercent = integer(SkinKey::ImagePercent, p.ImagePercent);
    d.ShowFocus = boolean(SkinKey::ShowFocus, p.ShowFocus);
    d.FadingEnabled = boolean(SkinKey::FadingEnabled, p.FadingEnabled);
    d.FadingIterations = integer(SkinKey::FadingIterations, p.FadingIterations);
    d.HotColor = color(SkinKey::HotColor, p.HotColor);
    d.HotTransparency = integer(SkinKey::HotTransparency, p.HotTransparency);
    d.HotGradientPercent = integer(SkinKey::HotGradientPercent, p.HotGradientPercent);
    d.HotGradientData = text(SkinKey::HotGradientData, p.HotGradientData);
    d.HotImagePercent = integer(SkinKey::HotImagePercent, p.HotImagePercent);
    ParseGradients(d);
    return d;
}

void CheckVersion(const TsSkinLoadContext& context)
{
    const std::string notice = VersionNotice(context.Model.SkinData.Version);
    // The notice has no place, and nothing is sent when there is no sink or the notice is empty.
    if (!notice.empty() && context.Notes)
        context.Notes({TsLoadNoteKind::VersionNotice, {}, notice});
}

void ReadSkinData(const TMemIniFile& ini, TsSkinData& data)
{
    using namespace SkinKey;
    // Strict keys throw ESkinConvertError naming GLOBALINFO and the key when their value is
    // malformed; the other integers are read with ReadInteger without that check.
    auto strict = [&](const TsSkinKey& key) {
        return Converted(GlobalInfo, key.Name, [&] { return ReadStrictInteger(ini, GlobalInfo, key.Name, key.Default); });
    };
    auto integer = [&](const TsSkinKey& key) { return ini.ReadInteger(GlobalInfo, key.Name, key.Default); };
    auto text = [&](const TsSkinKey& key) { return ini.ReadString(GlobalInfo, key.Name, key.TextDefault); };
    // VERSION is read as a number, 0 when absent.
    data.Version = ini.ReadFloat(GlobalInfo, Version.Name, Version.Default);
    data.Author = text(Author);
    data.Description = text(Description);
    data.Shadow1Color = TColor(integer(Shadow1Color));
    data.Shadow1Offset = strict(Shadow1Offset);
    data.Shadow1Blur = strict(Shadow1Blur);
    data.Shadow1Transparency = strict(Shadow1Transparency);
    data.BorderColor = TColor(integer(BorderColor));
    data.TitleIconSpacing = integer(TitleIconSpacing);
    data.TitleIconVAlign = integer(TitleIconVAlign);
    data.TitleIconRight = integer(TitleIconRight);
    data.TitleIconLeft = integer(TitleIconLeft);
    data.CloseGlowCount = strict(CloseGlow);
    data.CloseGlowMargin = strict(CloseGlowMargin);
    data.MaxGlowCount = strict(MaxGlow);
    data.MaxGlowMargin = strict(MaxGlowMargin);
    data.MinGlowCount = strict(MinGlow);
    data.MinGlowMargin = strict(MinGlowMargin);
}

void ReadStoredSkinData(const TsStoredSkin& stored, TsSkinData& data)
{
    // Only version, author, description, shadow and border colour come from a stored skin; the
    // title-icon and glow fields of data are left as they were.
    data.Version = stored.Version;
    data.Author = stored.Author;
    data.Description = stored.Description;
    data.Shadow1Color = stored.Shadow1Color;
    data.Shadow1Offset = stored.Shadow1Offset;
    data.Shadow1Blur = stored.Shadow1Blur;
    data.Shadow1Transparency = stored.Shadow1Transparency;
    data.BorderColor = stored.BorderColor;
}

void AddCommonSections(const TMemIniFile& common, TsSkinModel& model)
{
    for (const std::string& c : common.ReadSections()) {
        // Sections the skin already has are never replaced by common ones.
        if (model.SectionIndexOf(c) >= 0)
            continue;
        const std::string parentName = ParentClassOf(common, c);
        const TsGeneralData* parent = nullptr;
        // The parent is sought by upper-case name among all sections so far, including common
        // sections added earlier in this loop; the first match wins.
        for (const TsGeneralData& d : model.SectionArray)
            if (UpperCaseAscii(d.SectionName) == parentName) {
                parent = &d;
                break;
            }
        // The parent pointer is used before push_back, which may reallocate the array and
        // invalidate it.
        TsGeneralData d = CommonSectionData(common, c, parent);
        model.SectionArray.push_back(std::move(d));
    }
}

void ResolveImageIndexes(TsSkinModel& model)
{
    // Each vector is indexed by section position, so sections and image names must already be
    // final and indexed.
    const std::vector<int> borders = model.MaskIndexesOf(SkinKey::BordersMask.Name);
    const std::vector<int> topLefts = model.MaskIndexesOf(SkinKey::ImgTopLeft.Name);
    const std::vector<int> topRights = model.MaskIndexesOf(SkinKey::ImgTopRight.Name);
    const std::vector<int> bottomLefts = model.MaskIndexesOf(SkinKey::ImgBtmLeft.Name);
    const std::vector<int> bottomRights = model.MaskIndexesOf(SkinKey::ImgBtmRight.Name);
    const std::vector<int> patterns = model.MaskIndexesOf(SkinKey::Pattern.Name);
    const std::vector<int> hotPatterns = model.MaskIndexesOf(SkinKey::HotPattern.Name);
    const std::vector<int> backgrounds = model.PatternIndexesOf(SkinKey::Pattern.Name);
    const std::vector<int> hotBackgrounds = model.PatternIndexesOf(SkinKey::HotPattern.Name);
    for (std::size_t i = 0; i < model.SectionArray.size(); ++i) {
        TsGeneralData& d = model.SectionArray[i];
        d.PatternIndex = patterns[i];
        d.HotPatternIndex = hotPatterns[i];
        d.BackgroundIndex = backgrounds[i];
        d.HotBackgroundIndex = hotBackgrounds[i];
        // GLOBALINFO gets its pattern and background indexes, but its border and corner indexes
        // are left as they are.
        if (d.SectionName == GlobalInfo)
            continue;
        d.BorderIndex = borders[i];
        d.ImgTopLeft = topLefts[i];
        d.ImgTopRight = topRights[i];
        d.ImgBtmLeft = bottomLefts[i];
        d.ImgBtmRight = bottomRights[i];
    }
}

// Sizes, margins, offsets and counts are kept within what an image may
// measure, percentages within -1..100: painters add them to coordinates and
// multiply them into weights. What the options file itself wrote out of range
// is noted (percentages excepted: checking skins reports those already).
void FitNumbers(const TsSkinLoadContext& context, TsSkinModel& model)
{
    const TMemIniFile* ini = context.SkinDocument;
    // Clamps a value into low..high. A note is made only when a document exists, the key is
    // written in that section and the range is not a percentage; for example TRANSPARENCY=150
    // becomes 100 silently, while a GLOW above MaxSkinImageSide is noted.
    auto fit = [&](int& value, int low, int high, const std::string& section, const char* key) {
        const int fitted = std::clamp(value, low, high);
        if (fitted == value)
            return;
        if (context.Notes && ini && high != 100 && ini->ValueExists(section, key))
            context.Notes({TsLoadNoteKind::ClampedValue, {section, key},
                           SkinPlace(section, key) + ": " + std::to_string(value) + " lies outside " +
                               std::to_string(low) + ".." + std::to_string(high) + "; " + std::to_string(fitted) + " used"});
        value = fitted;
    };
    // Every size, margin, offset and count is held within plus or minus MaxSkinImageSide.
    const int side = MaxSkinImageSide;
    for (TsGeneralData& d : model.SectionArray) {
        const std::string& n = d.SectionName;
        fit(d.GlowCount, -side, side, n, SkinKey::Glow.Name);
        fit(d.GlowMargin, -side, side, n, SkinKey::GlowMargin.Name);
        fit(d.FadingIterations, -side, side, n, SkinKey::FadingIterations.Name);
        for (auto [value, key] : {std::pair{&d.Transparency, SkinKey::Transparency.Name}, {&d.GradientPercent, SkinKey::GradientPercent.Name},
                                  {&d.ImagePercent, SkinKey::ImagePercent.Name}, {&d.HotTransparency, SkinKey::HotTransparency.Name},
                                  {&d.HotGradientPercent, SkinKey::HotGradientPercent.Name}, {&d.HotImagePercent, SkinKey::HotImagePercent.Name}})
            fit(*value, -1, 100, n, key);
    }
    TsSkinData& g = model.SkinData;
    // SHADOW1TRANSPARENCY follows the percentage rule, so it is clamped without a note.
    fit(g.Shadow1Transparency, -1, 100, GlobalInfo, SkinKey::Shadow1Transparency.Name);
    for (auto [value, key] : {std::pair{&g.Shadow1Offset, SkinKey::Shadow1Offset.Name}, {&g.Shadow1Blur, SkinKey::Shadow1Blur.Name},
                              {&g.TitleIconSpacing, SkinKey::TitleIconSpacing.Name}, {&g.TitleIconVAlign, SkinKey::TitleIconVAlign.Name},
                              {&g.TitleIconRight, SkinKey::TitleIconRight.Name}, {&g.TitleIconLeft, SkinKey::TitleIconLeft.Name},
                              {&g.CloseGlowCount, SkinKey::CloseGlow.Name}, {&g.CloseGlowMargin, SkinKey::CloseGlowMargin.Name},
                              {&g.MaxGlowCount, SkinKey::MaxGlow.Name}, {&g.MaxGlowMargin, SkinKey::MaxGlowMargin.Name},
                              {&g.MinGlowCount, SkinKey::MinGlow.Name}, {&g.MinGlowMargin, SkinKey::MinGlowMargin.Name}})
        fit(*value, -side, side, GlobalInfo, key);
}

bool IsJpegName(const std::string& upper)
{
    // Matches ".JPG" or ".JPEG" anywhere in the upper-case name, not only at its end.
    return upper.find(".JPG") != std::string::npos || upper.find(".JPEG") != std::string::npos;
}

// Backgrounds of 90000 pixels and more stay decoded backgrounds; smaller ones
// become texture images.
constexpr long long PatternMinPixels = 90000;

} // namespace

// Copies the rectangle as it is and fits each count and band into 16 bits through Fit16, recording
// each change; when notes is null the changes are still made but not reported.
void SetMaskLayout(TsMaskData& mask, const TsImageValue& v, TsGeometryNotes* notes)
{
    TsGeometryNotes unheard;
    TsGeometryNotes& said = notes ? *notes : unheard;
    mask.R = {v.Left, v.Top, v.Right, v.Bottom};
    mask.ImageCount = Fit16(v.ImageCount, "image count", said);
    mask.MaskType = Fit16(v.MaskType, "mask type", said);
    mask.BorderWidth = Fit16(v.BorderWidth, "border width", said);
    mask.StretchMode = Fit16(v.StretchMode, "stretch mode", said);
    mask.WL = Fit16(v.WL, "left band", said);
    mask.WT = Fit16(v.WT, "top band", said);
    mask.WR = Fit16(v.WR, "right band", said);
    mask.WB = Fit16(v.WB, "bottom band", said);
}

// The message names the place, echoes the value and says it is not a valid number; section, key
// and value are also kept as fields for callers.
ESkinConvertError::ESkinConvertError(std::string section, std::string key, std::string value)
    : ESkinLoadError(SkinPlace(section, key) + "=" + EchoText(value) + ": " + EchoQuoted(value) + " is not a valid number"),
      Section(std::move(section)), Key(std::move(key)), Value(std::move(value))
{
}

std::string VersionNotice(double version)
{
    // A version of 6.30 gets the notice; 6.29 and below, and an absent version read as 0, give "".
    if (version > 6.29)
        return "This version of skin have not complete supported by the Orvalen package.\r\n"
               "Components must be updated to latest version for using this skin.";
    return "";
}

void LoadAllMasks(TsSkinLoadContext& context)
{
    TsSkinModel& model = context.Model;
    // Earlier images are released first. The document wins over a stored skin; with neither, the
    // model is left without images and common sections are not read.
    model.ReleaseImages();
    TsMaskLoader loader(context);
    if (context.SkinDocument)
        loader.LoadDocument();
    else if (context.StoredSkin)
        loader.LoadStoredSkin(*context.StoredSkin);
    else
        return;
    if (const auto common = CommonSectionsDocument(context))
        loader.LoadCommonSections(*common);
    // Names are indexed after the common-section images are appended, so those images can be found
    // by name as well.
    model.IndexNames();
}

void LoadAllPatterns(TsSkinLoadContext& context)
{
    TsSkinModel& model = context.Model;
    model.ReleasePatterns();
    // A reader of its own, but the cache and budget in the context are shared with the mask pass.
    TsImageReader images(context);
    if (context.SkinDocument) {
        const TMemIniFile& ini = *context.SkinDocument;
        for (std::size_t i = 0; i < ini.SectionCount(); ++i) {
            const std::string& section = ini.SectionName(i);
            ini.ForEachValue(i, [&](const std::string& key, const std::string& value) {
                const std::string name = UpperCaseAscii(value);
                // Every value of every section is tested, so a JPEG name under any key is read
                // here.
                if (!IsJpegName(name))
                    return;
                std::shared_ptr<TBitmap> jpeg = images.Jpeg(name, {section, key});
                if (!jpeg)
                    return;
                // The product is taken in long long so it cannot overflow int. 300 x 300 = 90000
                // is kept as a background; 200 x 200 = 40000 becomes a texture.
                if ((long long)jpeg->Width() * jpeg->Height() >= PatternMinPixels) {
                    model.PatternArray.push_back({std::move(jpeg), UpperCaseAscii(section), UpperCaseAscii(key)});
                    return;
                }
                // The entry is filled directly without Lay: one frame covering the whole picture.
                // It is appended after the mask pass, and its name is indexed by the IndexNames
                // call in LoadAllGeneralData.
                TsMaskData& mask = model.MaskArray.emplace_back();
                mask.R = {0, 0, jpeg->Width(), jpeg->Height()};
                mask.Bmp = std::move(jpeg);
                mask.PropertyName = UpperCaseAscii(key);
                mask.SectionName = UpperCaseAscii(section);
                mask.ImgType = itisaTexture;
                mask.ImageCount = 1;
                mask.Manager = context.Manager;
            });
        }
    } else if (context.StoredSkin) {
        const auto& patterns = context.StoredSkin->Patterns;
        for (const TsSkinPattern& item : patterns) {
            const TBitmap* image = &item.Image;
            // A stored pattern without a picture borrows the first non-empty picture with the same
            // Name; if none exists, an empty copy is kept.
            if (image->Empty()) {
                auto named = std::find_if(patterns.begin(), patterns.end(), [&](const TsSkinPattern& other) {
                    return other.Name == item.Name && !other.Image.Empty();
                });
                if (named != patterns.end())
                    image = &named->Image;
            }
            // Each pattern gets its own copy of the bitmap.
            model.PatternArray.push_back({std::make_unique<TBitmap>(*image), UpperCaseAscii(item.SectionName),
                                          UpperCaseAscii(item.PropertyName)});
        }
    }
    if (const auto common = CommonSectionsDocument(context)) {
        // Common JPEGs always become backgrounds, whatever their size; they are read from the
        // folder, and GLOBALINFO is not skipped here.
        for (const std::string& section : common->ReadSections())
            for (const std::string& key : common->ReadSection(section)) {
                const std::string name = UpperCaseAscii(common->ReadString(section, key, "-"));
                if (!IsJpegName(name))
                    continue;
                if (auto jpeg = images.DecodeDiskFile(name, {section, key}, [](const Bytes& b) {
                        return ReadJpeg(b.data(), b.size());
                    }))
                    model.PatternArray.push_back({std::move(jpeg), UpperCaseAscii(section), UpperCaseAscii(key)});
            }
    }
}

void LoadAllGeneralData(TsSkinLoadContext& context)
{
    TsSkinModel& model = context.Model;
    // Earlier sections are released first; with neither document nor stored skin, the model is
    // left with no sections.
    model.ReleaseSections();
    if (context.SkinDocument) {
        const TMemIniFile& ini = *context.SkinDocument;
        ReadSkinData(ini, model.SkinData);
        CheckVersion(context);
        TsInheritedValues values(ini);
        // Sections are appended in document order, so a section's index in the model equals its
        // index in the document.
        model.SectionArray.reserve(ini.SectionCount());
        for (std::size_t i = 0; i < ini.SectionCount(); ++i)
            model.SectionArray.push_back(SectionData(ini, values, i));
    } else if (context.StoredSkin) {
        ReadStoredSkinData(*context.StoredSkin, model.SkinData);
        CheckVersion(context);
        for (const TsSkinGeneral& g : context.StoredSkin->GeneralData)
            model.SectionArray.push_back(StoredSectionData(g));
    } else {
        return;
    }
    if (const auto common = CommonSectionsDocument(context))
        AddCommonSections(*common, model);
    // Numbers are clamped before colours are adjusted, and ResolveImageIndexes runs last because
    // it needs the final sections and the indexed names.
    FitNumbers(context, model);
    ApplyHueOffset(model, context.HueOffset);
    ApplySaturation(model, context.Saturation);
    model.IndexNames();
    ResolveImageIndexes(model);
}

void LoadSkinModel(TsSkinLoadContext& context)
{
    // The passes run in this order because the last one looks up every section's images and
    // backgrounds by name, so those must already be loaded.
    LoadAllMasks(context);
    LoadAllPatterns(context);
    LoadAllGeneralData(context);
}

namespace {

std::optional<std::size_t> DocumentSectionIndex(const TMemIniFile& ini, const std::string& upperName)
{
    // The first section whose upper-case name matches wins.
    for (std::size_t i = 0; i < ini.SectionCount(); ++i)
        if (UpperCaseAscii(ini.SectionName(i)) == upperName)
            return i;
    return std::nullopt;
}

// Whether section s alone can be loaded again over a model of the same
// document: it is an ordinary section, no other section inherits from it,
// the common sections do not name it, colours are not adjusted (that works on
// the whole model) and it names no JPEG background (those are read apart).
bool LoadableAlone(const TsSkinLoadContext& context, std::size_t s, const std::string& upperName)
{
    // Any hue or saturation adjustment makes every section unloadable alone.
    if (upperName == GlobalInfo || context.HueOffset != 0 || context.Saturation != 0)
        return false;
    for (const TsGeneralData& d : context.Model.SectionArray)
        if (UpperCaseAscii(d.ParentClass) == upperName)
            return false;
    if (const auto common = CommonSectionsDocument(context))
        for (const std::string& section : common->ReadSections())
            if (UpperCaseAscii(section) == upperName)
                return false;
    bool jpeg = false;
    // Every value of the section is scanned; a single JPEG value refuses the reload.
    context.SkinDocument->ForEachValue(s, [&](const std::string&, const std::string& value) {
        jpeg = jpeg || ClassifyImageValue(value) == TsImageValueKind::JpegFile;
    });
    return !jpeg;
}

// The bytes the model's images outside the section take, each bitmap once:
// the section's own files are read again within what the skin has left.
std::uint64_t BytesOutside(const TsSkinModel& model, const std::string& upperName)
{
    std::unordered_set<const TBitmap*> counted;
    std::uint64_t bytes = 0;
    // Each bitmap is counted once, since cached pictures may be shared. For example a 3 MB master,
    // 1 MB of other sections' images and 2 MB of backgrounds give 6 MB, so the section's files are
    // read within the budget minus 6 MB.
    auto count = [&](const TBitmap* bitmap) {
        if (bitmap && counted.insert(bitmap).second)
            bytes += std::uint64_t(bitmap->Stride()) * std::uint64_t(bitmap->Height());
    };
    count(model.MasterBitmap.get());
    for (const TsMaskData& mask : model.MaskArray)
        if (UpperCaseAscii(mask.SectionName) != upperName)
            count(mask.Bmp.get());
    for (const TsPatternData& pattern : model.PatternArray)
        count(pattern.Img.get());
    return bytes;
}

// Where the section's images stand in the model, in order.
std::vector<std::size_t> SectionImagePlaces(const TsSkinModel& model, const std::string& upperName)
{
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < model.MaskArray.size(); ++i)
        if (UpperCaseAscii(model.MaskArray[i].SectionName) == upperName)
            places.push_back(i);
    return places;
}

// Moves the images appended from first on into places when they are the
// same keys in the same order, so that no image of the model changes its
// index (windows keep indices); else drops them. Says whether it moved them.
bool PutInPlace(TsMaskArray& images, std::size_t first, const std::vector<std::size_t>& places)
{
    // The new entries replace the old ones only when their count matches and their keys match in
    // order: old entries at {4, 9} with PATTERN and BORDERSMASK are replaced by new PATTERN and
    // BORDERSMASK entries. Either way the tail is cut back to first, so a mismatch leaves the old
    // entries unchanged.
    bool same = images.size() - first == places.size();
    for (std::size_t i = 0; same && i < places.size(); ++i)
        same = images[first + i].PropertyName == images[places[i]].PropertyName;
    for (std::size_t i = 0; same && i < places.size(); ++i)
        images[places[i]] = std::move(images[first + i]);
    images.resize(first);
    return same;
}

} // namespace

// Reloads one section's values and images from the document into the existing model. A false
// result leaves the model's sections and images as they were, though the image budget count and
// the decode cache may have changed.
bool LoadSectionAgain(TsSkinLoadContext& context, const std::string& section)
{
    TsSkinModel& model = context.Model;
    const std::string upperName = UpperCaseAscii(section);
    const int current = model.SectionIndexOf(section);
    const std::optional<std::size_t> s =
        context.SkinDocument ? DocumentSectionIndex(*context.SkinDocument, upperName) : std::nullopt;
    if (current < 0 || !s || !LoadableAlone(context, *s, upperName))
        return false;
    // Sections that own backgrounds are refused, since their pictures are read by the pattern
    // pass.
    for (const TsPatternData& pattern : model.PatternArray)
        if (UpperCaseAscii(pattern.SectionName) == upperName)
            return false;
    TsInheritedValues values(*context.SkinDocument);
    // A malformed gradient throws here, before the model has been touched.
    TsGeneralData data = SectionData(*context.SkinDocument, values, *s);
    // Transparency decides which windows show their parents through; windows
    // settle that when a skin is applied.
    const TsGeneralData& shown = model.SectionArray[std::size_t(current)];
    if (data.Transparency != shown.Transparency || data.HotTransparency != shown.HotTransparency)
        return false;
    // The budget already used is recounted from everything outside this section, so the section's
    // new images may take only what remains.
    context.DecodedBytes = BytesOutside(model, upperName);
    const std::vector<std::size_t> places = SectionImagePlaces(model, upperName);
    const std::size_t first = model.MaskArray.size();
    try {
        TsMaskLoader loader(context);
        const std::string& name = context.SkinDocument->SectionName(*s);
        context.SkinDocument->ForEachValue(*s, [&](const std::string& key, const std::string& value) {
            loader.LoadValue(name, key, value);
        });
    } catch (...) {
        model.MaskArray.resize(first);
        throw;
    }
    if (!PutInPlace(model.MaskArray, first, places))
        return false;
    // The section's values are replaced only once its images are in place.
    model.SectionArray[std::size_t(current)] = std::move(data);
    // Refitting sections already within range changes nothing and makes no new notes.
    FitNumbers(context, model);
    model.IndexNames();
    ResolveImageIndexes(model);
    return true;
}

TResult<> ReadOptionsFile(const std::string& fileName, TMemIniFile& document)
{
    std::error_code error;
    // The size check runs only when the size can be read; otherwise ReadFileText reports the
    // failure. A file over MaxOptionsSize is refused before any of it is read.
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (!error && size > MaxOptionsSize)
        return TResult<>::Failure(fileName + " is larger than " + SizeText(MaxOptionsSize));
    std::string text;
    if (!TMemIniFile::ReadFileText(fileName, text))
        return TResult<>::Failure("Cannot read " + fileName);
    // The file name is set before parsing, so the document carries it even when parsing then
    // fails.
    document.SetFileName(fileName);
    return ReadOptionsText(text, fileName, document);
}

TResult<> ReadOptionsText(std::string_view text, const std::string& name, TMemIniFile& document)
{
    // Text holding only spaces, tabs and line breaks, such as "\r\n \t", counts as empty. The
    // document is changed only after both this check and the zero-byte check pass.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return TResult<>::Failure(name + " is empty");
    // Text never holds a zero byte; images and archives nearly always do.
    if (text.find('\0') != std::string_view::npos)
        return TResult<>::Failure(name + " is binary, not the text of an options file");
    document.SetText(text);
    // Text that has keys but no section header fails here, after the document has already been
    // filled with it.
    if (document.SectionCount() == 0)
        return TResult<>::Failure(name + " has no [SECTION] line, so it is no skin's options file");
    return {};
}
