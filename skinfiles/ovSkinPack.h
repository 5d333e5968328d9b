#pragma once

#include "graphics/TResult.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The packed skin archive (".vpk"): "VPak", a little-endian 32-bit entry count,
// then per entry the name length, the name bytes, the unpacked size and a zlib
// stream. Stream sizes are not stored: each entry starts right behind the
// Adler-32 check of the one before.
//
// Every operation returns a result whose failure is one line for the user
// saying what went wrong. Entry names must be plain file names (no "/", "\" or
// control characters, not "", "." or ".."), and an entry may unpack to at most MaxEntrySize bytes;
// anything else is refused as a damaged archive.

constexpr std::int32_t MaxEntrySize = 256 * 1024 * 1024;
// What one skin may take in memory once unpacked and decoded, all its entries
// and images together: a small file must not be able to claim gigabytes.
constexpr std::uint64_t MaxSkinBytes = 512ull * 1024 * 1024;
// The largest options file a skin may have.
constexpr std::uint64_t MaxOptionsSize = 16ull * 1024 * 1024;

struct TovSkinItem
{
    std::string Name; // as stored
    bool IsBitmap = false; // the upper-cased extension is ".BMP"
    std::vector<std::uint8_t> Data;
};

// Unpacks an archive held in memory for the skin loader.
class TovSkinConvertor
{
public:
    // Number of entries the loader searches: the images, as the archive holds
    // exactly one "Options.dat" entry once Unpack has succeeded.
    int ItemCount = 0;
    std::vector<TovSkinItem> ImageItems; // every entry but "Options.dat", archive order
    std::optional<std::vector<std::uint8_t>> OptionsData;
    std::vector<std::uint8_t> Source; // the packed bytes
    std::uint64_t UnpackedBytes = 0; // of every entry together
    std::uint64_t ByteBudget = MaxSkinBytes; // what UnpackedBytes may reach
    // An archive compiled into the program, whose checksums a test checks: its
    // entries unpack without computing their checksums, each into room of its
    // announced size. Every other check (sizes, names, budget, damaged
    // streams) still applies.
    bool CompiledIn = false;

    // Unpacks Source into ImageItems and OptionsData. On failure the unpacker
    // is cleared (Source too) and the failure says why; a wrong magic gives
    // "Loaded data is not packed Vespira file". An archive without an
    // "Options.dat" entry or with more than one is refused, and so is one
    // whose entries unpack to more than ByteBudget together or whose
    // "Options.dat" is larger than MaxOptionsSize.
    TResult<> Unpack();
    // The same for an archive compiled into the program, read where it lies
    // (Source stays empty, nothing is copied but the entries themselves), as
    // CompiledIn, which it sets. Entries written as stored blocks are copied
    // straight into their items.
    TResult<> UnpackCompiled(std::span<const std::uint8_t> packed);
    // The same, reading the packed bytes from a file entry by entry (Source
    // stays empty), so a damaged archive is refused without reading it whole.
    TResult<> UnpackFile(const std::string& fileName);
    // Releases the items, the options data and the source.
    void Clear();
};

// The files of folder that PackFolder packs, in archive order: the "*.dat",
// then "*.bmp", "*.png" and "*.jpg" files (extensions without regard to case),
// each group sorted by name; names starting with "." and anything but regular
// files (folders, pipes, devices) are left out. A link to a file outside the
// folder is refused with a message naming it.
TResult<std::vector<std::string>> PackedFileNames(const std::string& folder);

// How PackFolder writes each entry's zlib stream: compressed at the default
// level, or as stored blocks, which any reader of the archive reads alike and
// which unpack by copying: for archives compiled into the program, where
// unpacking time counts and size hardly does.
enum class TPackMode
{
    Compressed,
    Stored,
};

// Packs those files of folder into archive, through a temporary file renamed
// over archive at the end. A folder without any such file writes nothing and
// is no error; an archive that is one of the files packed is refused.
TResult<> PackFolder(const std::string& folder, const std::string& archive, TPackMode mode = TPackMode::Compressed);

// Writes every entry of archive as a file into folder (created when missing,
// one level), each through a temporary file that replaces a file of the same
// name (without regard to case). A wrong magic gives archive followed by
// " is not packed Vespira file". Entries written before an error stay.
TResult<> UnpackToFolder(const std::string& archive, const std::string& folder);

// Clears convertor and unpacks fileName into it. Without releaseSource the
// packed bytes are kept in Source; with it they are read entry by entry and
// never held whole.
TResult<> LoadPackedFile(const std::string& fileName, TovSkinConvertor& convertor, bool releaseSource);
