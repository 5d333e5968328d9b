/*
 * Packs the skin files of a folder into one archive and reads such archives back, either into
 * memory for the skin loader or as files of a folder. An archive holds a four-byte magic and an
 * entry count, then for each entry a name length, the name, the unpacked size and a zlib stream;
 * all integers are little-endian 32-bit values. ArchiveReader pulls bytes from memory or from a
 * file in blocks and feeds each entry through an EntryTarget in the order begin, write, finish.
 * MemoryTarget fills a TovSkinConvertor and FolderTarget writes files. Each size the archive
 * claims is checked against what is left of it before any memory is reserved.
 */
#include "skinfiles/ovSkinPack.h"

#include "graphics/SafeFileWriter.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr char packMagic[4] = {'V', 'P', 'a', 'k'};
const char* const optionsFileName = "Options.dat";
// PackedFileNames collects files extension by extension in this order, so ".dat" files,
// Options.dat among them, come first in an archive.
const char* const packedExtensions[] = {".dat", ".bmp", ".png", ".jpg"};
// The smallest entry: a one-byte name, two sizes and the smallest zlib stream
// (2-byte header, 2 bytes of deflate data, 4-byte check). Counts that cannot fit
// in what is left of the archive are refused before anything is read.
constexpr std::uint64_t minimumEntrySize = 4 + 1 + 4 + 8;
constexpr std::size_t readBlockSize = 65536;
// The output buffer for one inflate call; smaller entries get a buffer of size + 1 instead.
constexpr std::size_t inflateChunkSize = 256 * 1024;

void appendInt32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // Least significant byte first: 0x01020304 is written as 04 03 02 01, the order readInt32
    // reads back.
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
}

std::string extensionOf(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // The extension starts at the last dot: "a.b.png" gives ".png", and a name without a dot gives
    // "".
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// A name that can only mean a file inside the target folder. Control
// characters are refused too: no skin file name holds them, and messages
// naming the entry must stay on one line.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::string errnoText() { return std::strerror(errno); }

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string openForReading(const std::string& fileName, FileHandle& file, std::uint64_t& size)
{
    std::error_code error;
    if (fs::is_directory(fileName, error))
        return "Cannot open " + fileName + ": it is a folder";
    file.reset(std::fopen(fileName.c_str(), "rb"));
    if (!file)
        return "Cannot open " + fileName + ": " + errnoText();
    // The size comes from the file system after opening; readers still check what fread returns,
    // since the file may change in the meantime.
    size = fs::file_size(fileName, error);
    if (error)
        return "Cannot open " + fileName + ": " + error.message();
    return {};
}

std::string readWholeFile(const std::string& fileName, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes)
{
    FileHandle file;
    std::uint64_t size = 0;
    if (std::string error = openForReading(fileName, file, size); !error.empty())
        return error;
    // The size is checked before any allocation, so an oversize file costs no memory.
    if (size > maxSize)
        return fileName + " is larger than " + SizeText(maxSize);
    bytes.resize(std::size_t(size));
    // ferror tells a read error apart from a file that shrank after its size was taken.
    if (size != 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return "Cannot read " + fileName + ": " + (std::ferror(file.get()) ? errnoText() : "it became shorter");
    return {};
}

// Where the bytes of one archive entry go.
class EntryTarget
{
public:
    // Each method returns "" on success or one line of error text. The reader stops at the first
    // error; otherwise it calls begin, then write zero or more times, then finish for each entry.
    virtual ~EntryTarget() = default;
    // inputLeft: the archive bytes not yet read, the stream of this entry included.
    virtual std::string begin(const std::string& name, std::int32_t size, std::uint64_t inputLeft) = 0;
    virtual std::string write(const std::uint8_t* data, std::size_t size) = 0;
    virtual std::string finish() = 0;
};

// Reads an archive from memory or from a file in blocks. Input the inflater
// has not used stays in the window, so each entry starts right behind the
// check of the stream before it.
class ArchiveReader
{
public:
    // From memory: the whole archive is the window from the start and file_ stays null, so refill
    // never reads.
    ArchiveReader(const std::uint8_t* data, std::size_t size, std::string sourceName, bool compiledIn)
        : next_(data), avail_(size), sourceName_(std::move(sourceName)), compiledIn_(compiledIn)
    {
    }
    // From a file: the window starts empty and is filled readBlockSize bytes at a time; the caller
    // keeps ownership of the file.
    ArchiveReader(std::FILE* file, std::uint64_t size, std::string sourceName)
        : file_(file), fileLeft_(size), block_(readBlockSize), sourceName_(std::move(sourceName))
    {
    }

    bool readMagic();
    // Reads the count and every entry into target.
    std::string readEntries(EntryTarget& target, int& entryCount);

private:
    bool read(void* destination, std::size_t size);
    bool readInt32(std::int32_t& value);
    bool refill();
    std::uint64_t remaining() const { return avail_ + fileLeft_; }
    std::string damaged(const std::string& what) const { return sourceName_ + " is damaged: " + what; }
    std::string readEntry(EntryTarget& target, int index);
    std::string inflateEntry(EntryTarget& target, std::int32_t size, const std::string& name);
    std::optional<std::string> copyStoredEntry(EntryTarget& target, std::int32_t size);

    const std::uint8_t* next_ = nullptr;
    std::size_t avail_ = 0;
    std::FILE* file_ = nullptr;
    std::uint64_t fileLeft_ = 0;
    std::vector<std::uint8_t> block_;
    std::string sourceName_;
    bool compiledIn_ = false;
};

bool ArchiveReader::refill()
{
    // Unused bytes are never dropped; a refill happens only once the window is empty.
    if (avail_ != 0)
        return true;
    if (!file_ || fileLeft_ == 0)
        return false;
    // No more is read than the file size says is left, so remaining() never counts bytes beyond
    // it.
    const std::size_t got = std::fread(block_.data(), 1, std::min<std::uint64_t>(block_.size(), fileLeft_), file_);
    if (got == 0)
        return false;
    fileLeft_ -= got;
    next_ = block_.data();
    avail_ = got;
    return true;
}

bool ArchiveReader::read(void* destination, std::size_t size)
{
    auto* out = static_cast<std::uint8_t*>(destination);
    while (size != 0) {
        // read copies across block boundaries; false means the archive ended before size bytes
        // were read.
        if (!refill())
            return false;
        const std::size_t n = std::min(size, avail_);
        std::memcpy(out, next_, n);
        out += n;
        next_ += n;
        avail_ -= n;
        size -= n;
    }
    return true;
}

bool ArchiveReader::readInt32(std::int32_t& value)
{
    std::uint8_t bytes[4];
    if (!read(bytes, 4))
        return false;
    value = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                         std::uint32_t(bytes[3]) << 24);
    return true;
}

bool ArchiveReader::readMagic()
{
    char magic[4];
    return read(magic, 4) && std::memcmp(magic, packMagic, 4) == 0;
}

std::string ArchiveReader::readEntries(EntryTarget& target, int& entryCount)
{
    std::int32_t count = 0;
    if (!readInt32(count))
        return damaged("the entry count is cut off");
    // Each entry needs at least minimumEntrySize bytes (17), so 100 bytes left allow at most 5
    // entries. A larger count is refused before any entry is read.
    if (count < 0 || std::uint64_t(count) > remaining() / minimumEntrySize)
        return damaged("it cannot hold " + std::to_string(count) + " entries");
    for (int index = 0; index < count; ++index)
        if (std::string error = readEntry(target, index); !error.empty())
            return error;
    // entryCount is set only after every entry has succeeded.
    entryCount = count;
    return {};
}

std::string ArchiveReader::readEntry(EntryTarget& target, int index)
{
    // Messages number entries from 1.
    const std::string which = "entry " + std::to_string(index + 1);
    std::int32_t nameLength = 0;
    if (!readInt32(nameLength))
        return damaged(which + " is cut off");
    // A name cannot be longer than the rest of the archive, which bounds the string allocated just
    // below.
    if (nameLength <= 0 || std::uint64_t(nameLength) > remaining())
        return damaged(which + " has a name length of " + std::to_string(nameLength));
    std::string name(std::size_t(nameLength), '\0');
    if (!read(name.data(), name.size()))
        return damaged(which + " is cut off");
    if (!isPlainFileName(name))
        return damaged(which + " is named \"" + EchoText(name) + "\", which is not a plain file name");
    std::int32_t size = 0;
    if (!readInt32(size))
        return damaged(which + " is cut off");
    // This is checked before begin, so a target never reserves room for more than MaxEntrySize.
    if (size < 0 || size > MaxEntrySize)
        return damaged(EchoText(name) + " claims " + std::to_string(size) + " bytes");
    if (std::string error = target.begin(name, size, remaining()); !error.empty())
        return error;
    if (std::string error = inflateEntry(target, size, name); !error.empty())
        return error;
    // finish runs only once the stream has unpacked to exactly size bytes.
    return target.finish();
}

// The stored blocks of a zlib stream starting at p: each payload in turn to
// visit(data, length), and where the stream's check value starts; nullptr
// when the stream holds a compressed block, a preset dictionary or anything
// that does not add up (inflate then reads it and says what is wrong), or
// when its blocks hold more than size bytes together.
template <typename Visit>
const std::uint8_t* walkStoredBlocks(const std::uint8_t* p, const std::uint8_t* end, std::uint64_t size, Visit visit)
{
    // The header bytes are checked for the deflate method in the low nibble and no
    // preset-dictionary bit. Read as a big-endian number, the two bytes must also divide by 31.
    if (end - p < 2 || (p[0] & 0x0F) != Z_DEFLATED || (p[1] & 0x20) != 0 || (p[0] * 256u + p[1]) % 31 != 0)
        return nullptr;
    p += 2;
    std::uint64_t total = 0;
    for (bool last = false; !last;) {
        // Each block needs its 5-byte header; nonzero type bits mean a compressed block, which
        // this walk leaves to inflate.
        if (end - p < 5 || (p[0] & 0x06) != 0)
            return nullptr;
        last = (p[0] & 0x01) != 0;
        const unsigned length = p[1] | unsigned(p[2]) << 8;
        // The second length must be the ones' complement of the first, and the payload must lie
        // inside the data at hand.
        if ((p[3] | unsigned(p[4]) << 8) != (~length & 0xFFFFu) || std::size_t(end - p - 5) < length)
            return nullptr;
        total += length;
        if (total > size)
            return nullptr;
        visit(p + 5, length);
        p += 5 + length;
    }
    // All blocks together must come to exactly size, and 4 bytes must remain for the check value
    // that follows them.
    return total == size && end - p >= 4 ? p : nullptr;
}

// A compiled-in entry made of stored blocks goes from the archive straight
// into the target, block by block, with no inflater and no buffer between;
// its check value is not computed, as for every compiled-in entry. Nothing
// happens (nullopt) when the entry is anything else.
std::optional<std::string> ArchiveReader::copyStoredEntry(EntryTarget& target, std::int32_t size)
{
    // Only a compiled-in archive held in memory qualifies, because a file reader's window may end
    // in the middle of a stream.
    if (!compiledIn_ || file_)
        return std::nullopt;
    const std::uint8_t* const end = next_ + avail_;
    // A first pass with a no-op visitor validates the whole stream, so nothing reaches the target
    // unless the copy can finish. Otherwise inflate takes over with the window untouched.
    const std::uint8_t* const check = walkStoredBlocks(next_, end, std::uint64_t(size), [](const std::uint8_t*, unsigned) {});
    if (!check)
        return std::nullopt;
    std::string error;
    walkStoredBlocks(next_, end, std::uint64_t(size), [&](const std::uint8_t* data, unsigned length) {
        // After the first failed write, later blocks are skipped; empty blocks are not passed on.
        if (error.empty() && length != 0)
            error = target.write(data, length);
    });
    // The 4-byte check value is skipped unread, which leaves the window at the next entry.
    next_ = check + 4;
    avail_ = std::size_t(end - next_);
    return error;
}

std::string ArchiveReader::inflateEntry(EntryTarget& target, std::int32_t size, const std::string& name)
{
    if (std::optional<std::string> copied = copyStoredEntry(target, size))
        return *copied;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return "Cannot start decompression";
    std::unique_ptr<z_stream, int (*)(z_streamp)> guard(&zs, inflateEnd);
    // For compiled-in data the check value is not verified, which matches the stored-block path.
    if (compiledIn_)
        inflateValidate(&zs, 0);
    // One byte more than the entry needs: size 10 gives an 11-byte chunk, while large entries use
    // inflateChunkSize bytes.
    std::vector<std::uint8_t> chunk(std::min<std::size_t>(inflateChunkSize, std::size_t(size) + 1));
    const std::uint64_t expected = std::uint64_t(size);
    std::uint64_t produced = 0;
    for (;;) {
        if (avail_ == 0 && !refill())
            return damaged(name + " is cut off");
        zs.next_in = const_cast<Bytef*>(next_);
        // avail_in is a uInt, so at most 1 << 30 bytes are offered per call; the rest stays in the
        // window.
        zs.avail_in = uInt(std::min<std::size_t>(avail_, 1u << 30));
        // Room for one byte more than announced, so a longer stream shows at once.
        zs.next_out = chunk.data();
        // Output room never exceeds what is still expected plus one byte. With 10 expected and 10
        // produced the room is 1, and any byte written there exposes an overlong stream.
        zs.avail_out = uInt(std::min<std::uint64_t>(chunk.size(), expected - produced + 1));
        const uInt roomBefore = zs.avail_out;
        const uInt inBefore = zs.avail_in;
        const int status = inflate(&zs, Z_NO_FLUSH);
        // The window advances by exactly what inflate consumed, so bytes after the stream's end
        // stay for the next entry.
        next_ += inBefore - zs.avail_in;
        avail_ -= inBefore - zs.avail_in;
        const std::size_t got = roomBefore - zs.avail_out;
        produced += got;
        if (produced > expected)
            return damaged(name + " unpacks to more than " + std::to_string(size) + " bytes");
        if (got != 0)
            if (std::string error = target.write(chunk.data(), got); !error.empty())
                return error;
        if (status == Z_STREAM_END)
            break;
        // Z_BUF_ERROR with all input used only means inflate needs more, so the loop refills; any
        // other status means damage.
        if (status != Z_OK && !(status == Z_BUF_ERROR && zs.avail_in == 0))
            return damaged(name + " holds corrupt compressed data");
    }
    // A stream that ends early is caught here: 8 bytes produced for a claimed 10 fails.
    if (produced != expected)
        return damaged(name + " unpacks to " + std::to_string(produced) + " bytes instead of " +
                       std::to_string(size));
    return {};
}

// Collects the entries in memory for the skin loader.
class MemoryTarget : public EntryTarget
{
public:
    MemoryTarget(TovSkinConvertor& convertor, std::string sourceName)
        : convertor_(convertor), sourceName_(std::move(sourceName))
    {
    }

    std::string begin(const std::string& name, std::int32_t size, std::uint64_t inputLeft) override
    {
        // The sizes of all entries are summed against ByteBudget before each entry is read, so an
        // archive that is too large fails at the entry that tips it over.
        convertor_.UnpackedBytes += std::uint64_t(size);
        if (convertor_.UnpackedBytes > convertor_.ByteBudget)
            return sourceName_ + " is too large: with " + EchoText(name) + " its entries unpack to more than " +
                   SizeText(convertor_.ByteBudget);
        // Options.dat is matched without case and may appear only once. Every other entry becomes
        // an image item, marked as a bitmap when its extension is .bmp in any case.
        if (SameTextNoCase(name, optionsFileName)) {
            if (convertor_.OptionsData)
                return sourceName_ + " holds " + std::string(optionsFileName) + " more than once";
            if (std::uint64_t(size) > MaxOptionsSize)
                return sourceName_ + " is too large: its " + std::string(optionsFileName) + " has more than " +
                       SizeText(MaxOptionsSize);
            current_ = &convertor_.OptionsData.emplace();
        } else {
            TovSkinItem& item = convertor_.ImageItems.emplace_back();
            item.Name = name;
            item.IsBitmap = SameTextNoCase(extensionOf(name), ".BMP");
            current_ = &item.Data;
        }
        // Reserve for a usual compression ratio only: a size the stream does
        // not back up must not allocate ahead of the data; more grows as needed.
        // A compiled-in archive's sizes are known good.
        const std::uint64_t backed = convertor_.CompiledIn ? std::uint64_t(size) : 4 * inputLeft + 65536;
        // Example: a claimed 10 MB entry with 1000 archive bytes left reserves 4 * 1000 + 65536 =
        // 69536 bytes; write grows the vector past that as data arrives.
        current_->reserve(std::size_t(std::min<std::uint64_t>(std::uint64_t(size), backed)));
        return {};
    }
    std::string write(const std::uint8_t* data, std::size_t size) override
    {
        // current_ points into OptionsData or into the newest ImageItems entry, as set by begin;
        // the next begin moves it on.
        current_->insert(current_->end(), data, data + size);
        return {};
    }
    std::string finish() override { return {}; }

private:
    TovSkinConvertor& convertor_;
    std::string sourceName_;
    std::vector<std::uint8_t>* current_ = nullptr;
};

// Writes each entry as a file of the target folder through a temporary file.
class FolderTarget : public EntryTarget
{
public:
    // folder must end with a separator, since entry names are appended to it directly.
    explicit FolderTarget(std::string folder) : folder_(std::move(folder))
    {
        // A folder that cannot be listed fails at the first write instead.
        TResult<std::vector<TFolderEntry>> entries = ListFolder(folder_);
        if (!entries)
            return;
        // Files are grouped by upper-cased name, so "Logo.png" and "LOGO.PNG" share one list of
        // case twins.
        for (TFolderEntry& entry : entries.Value())
            if (!entry.IsFolder)
                files_[UpperCaseAscii(entry.Name)].push_back(std::move(entry.Name));
    }

    std::string begin(const std::string& name, std::int32_t, std::uint64_t) override
    {
        name_ = name;
        // Each entry gets its own writer; any previous writer is released here.
        writer_ = std::make_unique<TSafeFileWriter>(folder_ + name);
        return writer_->Open() ? std::string() : writer_->Error();
    }
    std::string write(const std::uint8_t* data, std::size_t size) override
    {
        return writer_->Write(data, size) ? std::string() : writer_->Error();
    }
    std::string finish() override
    {
        if (!writer_->Commit())
            return writer_->Error();
        // Twins are removed only after the new file is committed, so a failed write leaves the old
        // variants in place.
        replaceCaseTwins();
        return {};
    }

private:
    // The name stands for the same file as any of its case variants, so those
    // are replaced too rather than left beside the new file.
    void replaceCaseTwins()
    {
        std::vector<std::string>& twins = files_[UpperCaseAscii(name_)];
        std::error_code error;
        for (const std::string& file : twins)
            if (file != name_)
                fs::remove(folder_ + file, error);
        // The list now holds only the new name, so a later entry with another case of it removes
        // this file in turn: "a.png" followed by "A.PNG" leaves only "A.PNG".
        twins.assign(1, name_);
    }

    std::string folder_;
    std::unordered_map<std::string, std::vector<std::string>> files_; // upper-cased name -> files of that name
    std::string name_;
    std::unique_ptr<TSafeFileWriter> writer_;
};

// Unpacks what reader reads into convertor; on failure convertor is cleared.
std::string unpackInto(TovSkinConvertor& convertor, ArchiveReader& reader, const std::string& sourceName)
{
    // The fields are reset before reading, so an earlier failed unpack or byte count does not
    // carry over.
    convertor.ItemCount = 0;
    convertor.ImageItems.clear();
    convertor.OptionsData.reset();
    convertor.UnpackedBytes = 0;
    MemoryTarget target(convertor, sourceName);
    int entryCount = 0;
    std::string error = reader.readMagic() ? reader.readEntries(target, entryCount)
                                           : "Loaded data is not packed Vespira file";
    // An archive without Options.dat is refused even when all of its entries read well.
    if (error.empty() && !convertor.OptionsData)
        error = sourceName + " holds no " + std::string(optionsFileName);
    if (!error.empty()) {
        convertor.Clear();
        return error;
    }
    // On success Options.dat occurs exactly once, so ItemCount equals the number of image items.
    convertor.ItemCount = entryCount - 1;
    return {};
}

bool hasPackedExtension(const std::string& name, const char* extension)
{
    return SameTextNoCase(extensionOf(name), extension);
}

// The archive's readers report "" for success, one line of text otherwise.
TResult<> resultOf(std::string error)
{
    return error.empty() ? TResult<>() : TResult<>::Failure(std::move(error));
}

} // namespace

TResult<> TovSkinConvertor::Unpack()
{
    // Reads from Source during this call; CompiledIn decides whether check values are verified and
    // stored entries copied straight.
    ArchiveReader reader(Source.data(), Source.size(), "Packed data", CompiledIn);
    return resultOf(unpackInto(*this, reader, "Packed data"));
}

TResult<> TovSkinConvertor::UnpackCompiled(std::span<const std::uint8_t> packed)
{
    Source.clear();
    // Source is emptied because the data comes from packed, and CompiledIn is set so stored
    // entries are copied straight and checks are skipped.
    CompiledIn = true;
    ArchiveReader reader(packed.data(), packed.size(), "Packed data", true);
    return resultOf(unpackInto(*this, reader, "Packed data"));
}

TResult<> TovSkinConvertor::UnpackFile(const std::string& fileName)
{
    FileHandle file;
    std::uint64_t size = 0;
    if (std::string error = openForReading(fileName, file, size); !error.empty()) {
        // An open failure clears the convertor too, just as a failed unpack does.
        Clear();
        return TResult<>::Failure(error);
    }
    ArchiveReader reader(file.get(), size, fileName);
    return resultOf(unpackInto(*this, reader, fileName));
}

void TovSkinConvertor::Clear()
{
    ItemCount = 0;
    UnpackedBytes = 0;
    ImageItems.clear();
    // shrink_to_fit hands the memory back instead of only emptying the vectors.
    ImageItems.shrink_to_fit();
    OptionsData.reset();
    Source.clear();
    Source.shrink_to_fit();
}

TResult<std::vector<std::string>> PackedFileNames(const std::string& folder)
{
    using TNames = TResult<std::vector<std::string>>;
    const TResult<std::vector<TFolderEntry>> entries = ListFolder(folder);
    if (!entries)
        return TNames::Failure(entries.Error());
    std::vector<std::string> names;
    const std::string base = IncludeTrailingSeparator(folder);
    for (const char* extension : packedExtensions)
        for (const TFolderEntry& entry : entries.Value()) {
            // Hidden files, such as the unpack marker, are skipped. Names from ListFolder are
            // never empty, so Name[0] exists.
            if (entry.IsFolder || entry.Name[0] == '.' || !hasPackedExtension(entry.Name, extension))
                continue;
            // Only regular files: reading a pipe or a device could block for ever.
            std::error_code error;
            const std::string path = base + entry.Name;
            if (!fs::is_regular_file(path, error))
                continue;
            // A link is packed only if it resolves inside the folder; a link that points outside
            // fails the whole listing instead of being skipped.
            if (fs::is_symlink(fs::symlink_status(path, error)) && !PathIsInside(base, path))
                return TNames::Failure("Cannot pack " + EchoText(path) + ": it links to a file outside the folder");
            names.push_back(entry.Name);
        }
    return names;
}

TResult<> PackFolder(const std::string& folder, const std::string& archive, TPackMode mode)
{
    const std::string base = IncludeTrailingSeparator(folder);
    const TResult<std::vector<std::string>> listed = PackedFileNames(base);
    if (!listed)
        return TResult<>::Failure(listed.Error());
    const std::vector<std::string>& names = listed.Value();
    // An empty folder writes no archive at all and still succeeds.
    if (names.empty())
        return {};
    for (const std::string& name : names) {
        std::error_code error;
        // equivalent compares files, not names, so a link to an input or another spelling of its
        // path given as archive is caught too.
        if (fs::equivalent(base + name, archive, error))
            return TResult<>::Failure("Cannot pack " + base + " into " + archive + ": the archive would replace a file of the folder");
    }
    TSafeFileWriter writer(archive);
    if (!writer.Open())
        return TResult<>::Failure(writer.Error());
    std::vector<std::uint8_t> header(packMagic, packMagic + 4);
    // The count is written up front from the listing; each listed name is then written, or the
    // whole pack fails.
    appendInt32(header, std::int32_t(names.size()));
    if (!writer.Write(header.data(), header.size()))
        return TResult<>::Failure(writer.Error());
    std::vector<std::uint8_t> content;
    std::vector<std::uint8_t> packed;
    for (const std::string& name : names) {
        // On Linux a name may hold "\", which isPlainFileName refuses, so such a file fails the
        // pack here rather than an unpack later.
        if (!isPlainFileName(name))
            return TResult<>::Failure("Cannot pack " + base + EchoText(name) + ": the name holds a \"\\\" or a control character");
        if (std::string error = readWholeFile(base + name, MaxEntrySize, content); !error.empty())
            return TResult<>::Failure(error);
        uLongf packedSize = compressBound(uLong(content.size()));
        packed.resize(packedSize);
        // Z_NO_COMPRESSION yields a zlib stream of stored blocks, the form copyStoredEntry can
        // pass through without inflating.
        if (compress2(packed.data(), &packedSize, content.data(), uLong(content.size()),
                      mode == TPackMode::Stored ? Z_NO_COMPRESSION : Z_DEFAULT_COMPRESSION) != Z_OK)
            return TResult<>::Failure("Cannot compress " + base + name);
        header.clear();
        appendInt32(header, std::int32_t(name.size()));
        header.insert(header.end(), name.begin(), name.end());
        appendInt32(header, std::int32_t(content.size()));
        if (!writer.Write(header.data(), header.size()) || !writer.Write(packed.data(), packedSize))
            return TResult<>::Failure(writer.Error());
    }
    // Commit runs only after every entry has been written; any earlier return leaves it uncalled.
    return writer.Commit() ? TResult<>() : TResult<>::Failure(writer.Error());
}

TResult<> UnpackToFolder(const std::string& archive, const std::string& folder)
{
    FileHandle file;
    std::uint64_t size = 0;
    if (std::string error = openForReading(archive, file, size); !error.empty())
        return TResult<>::Failure(error);
    ArchiveReader reader(file.get(), size, archive);
    // The magic is read before the folder is created, so a file that is not an archive leaves no
    // new folder behind.
    if (!reader.readMagic())
        return TResult<>::Failure(archive + " is not packed Vespira file");
    const std::string target = IncludeTrailingSeparator(folder);
    std::error_code error;
    // create_directory makes only the last level of the path, so a missing parent makes this fail.
    if (!fs::is_directory(target, error) && !fs::create_directory(target, error))
        return TResult<>::Failure("Cannot create folder " + target + ": " + (error ? error.message() : std::string("it is a file")));
    // The folder is listed once here to learn its existing case twins.
    FolderTarget entries(target);
    int entryCount = 0;
    return resultOf(reader.readEntries(entries, entryCount));
}

TResult<> LoadPackedFile(const std::string& fileName, TovSkinConvertor& convertor, bool releaseSource)
{
    convertor.Clear();
    if (releaseSource)
        return convertor.UnpackFile(fileName);
    // No size cap applies here: the whole file becomes Source and then unpacks from memory. With
    // releaseSource the entries stream from the file instead and no copy is kept.
    if (std::string error = readWholeFile(fileName, UINT64_MAX, convertor.Source); !error.empty()) {
        convertor.Clear();
        return TResult<>::Failure(error);
    }
    return convertor.Unpack();
}
