// Packing and unpacking a 4 MiB skin folder beside zlib alone on the same
// bytes at the same level: the difference is what the archive code costs.
#include "BenchResult.h"
#include "skinfiles/ovSkinPack.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Skin-like content: INI text, a master bitmap of flat areas, gradients and
// some noise, and already-compressed images that zlib cannot shrink.
Bytes optionsText(std::size_t size)
{
    // The header comes first, then whole sections are added until the text reaches at least size
    // bytes. The return cuts it to exactly size, so the last section may end mid-line.
    std::string text = "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n";
    for (int i = 0; text.size() < size; ++i)
        text += "[SECTION" + std::to_string(i) + "]\r\nCOLOR=" + std::to_string(i * 7919 % 16777216) +
                "\r\nBORDERSMASK=^MASTER.BMP^" + std::to_string(i % 500) + "^" + std::to_string(i % 400) + "^3^1\r\n";
    return Bytes(text.begin(), text.begin() + std::ptrdiff_t(size));
}

Bytes masterBitmap(int width, int height, std::mt19937& random)
{
    // Three bytes a pixel, so 1024 x 1024 gives 3145728 bytes. With 256 KiB of text and two 384
    // KiB noise files, the folder totals 4194304 bytes, the 4 MiB being measured.
    Bytes bytes(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bytes.data() + (std::size_t(y) * width + x) * 3;
            // Tiles are 64 pixels square, and a tile is flat when its column plus its row is a
            // multiple of 3. For example, x=130, y=70 gives tiles 2+1=3, so that pixel is FF 00
            // FF.
            const bool flat = (x / 64 + y / 64) % 3 == 0;
            // The low three bits of a random draw put noise into the horizontal gradient.
            p[0] = flat ? 0xFF : std::uint8_t(x + (random() & 7));
            p[1] = flat ? 0x00 : std::uint8_t(y);
            p[2] = flat ? 0xFF : std::uint8_t((x + y) / 2);
        }
    return bytes;
}

// Uniform random bytes stand in for already-compressed images, which deflate cannot shrink.
Bytes noise(std::size_t size, std::mt19937& random)
{
    Bytes bytes(size);
    for (std::uint8_t& b : bytes)
        b = std::uint8_t(random());
    return bytes;
}

struct SkinFolder
{
    std::string folder;
    std::string archive;
    std::string unpacked;
    // Entries follow the order of content in the constructor, and the same index is used in
    // streams.
    std::vector<Bytes> files;    // archive order
    // streams[i] is compress(files[i]), so the inflate peers can use files[i].size() as the exact
    // output size.
    std::vector<Bytes> streams;  // the same files compressed by zlib alone
    // This is the sum of the uncompressed sizes. Every benchmark reports it per iteration, so
    // their throughputs compare on the same bytes.
    std::size_t totalSize = 0;

    SkinFolder()
    {
        // The process id in the name keeps runs that happen at the same time from sharing a
        // folder.
        const fs::path root = fs::temp_directory_path() / ("vespira-packbench-" + std::to_string(getpid()));
        fs::create_directories(root / "skin");
        folder = (root / "skin").string() + "/";
        archive = (root / "skin.vpk").string();
        unpacked = (root / "out").string();
        // A fixed seed makes the noise, and so every byte, the same from run to run.
        std::mt19937 random(42);
        const std::vector<std::pair<std::string, Bytes>> content{
            {"Options.dat", optionsText(256 * 1024)},
            {"MASTER.BMP", masterBitmap(1024, 1024, random)},
            {"glow.png", noise(384 * 1024, random)},
            {"BACK.JPG", noise(384 * 1024, random)}};
        for (const auto& [name, bytes] : content) {
            // The temporary stream is closed at the end of the statement, so each file is complete
            // on disk before any benchmark packs the folder.
            std::ofstream(folder + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            files.push_back(bytes);
            streams.push_back(compress(bytes));
            totalSize += bytes.size();
        }
    }
    // This removes the root folder, the archive's parent. The skin folder, the archive and the
    // unpacked output go with it.
    ~SkinFolder() { fs::remove_all(fs::path(archive).parent_path()); }

    static Bytes compress(const Bytes& bytes)
    {
        // compressBound gives the worst-case size. compress2 lowers size to the real length, and
        // resize trims the buffer to it.
        uLongf size = compressBound(uLong(bytes.size()));
        Bytes out(size);
        compress2(out.data(), &size, bytes.data(), uLong(bytes.size()), Z_DEFAULT_COMPRESSION);
        out.resize(size);
        return out;
    }
};

SkinFolder& skin()
{
    // The folder is built on the first call, outside the timed loops. It is destroyed, and its
    // files removed, when the program exits.
    static SkinFolder instance;
    return instance;
}

Bytes readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    // The whole file is read; a file that cannot be opened gives an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void BM_PackFolder(benchmark::State& state)
{
    // Iteration stops at the first call for which Succeeded returns false.
    for (auto _ : state)
        if (!Succeeded(state, PackFolder(skin().folder, skin().archive)))
            break;
    state.SetBytesProcessed(std::int64_t(state.iterations() * skin().totalSize));
}

void BM_ZlibCompressSameBytes(benchmark::State& state)
{
    // One buffer is reused for every file and iteration. Its capacity stays at the largest bound,
    // so later resizes do not allocate.
    Bytes out;
    for (auto _ : state)
        for (const Bytes& file : skin().files) {
            uLongf size = compressBound(uLong(file.size()));
            out.resize(size);
            compress2(out.data(), &size, file.data(), uLong(file.size()), Z_DEFAULT_COMPRESSION);
            benchmark::DoNotOptimize(out.data());
        }
    state.SetBytesProcessed(std::int64_t(state.iterations() * skin().totalSize));
}

void BM_UnpackInMemory(benchmark::State& state)
{
    // The archive is packed once, before timing, so only unpacking is measured.
    RequireSuccess(PackFolder(skin().folder, skin().archive));
    TovSkinConvertor convertor;
    const Bytes source = readFile(skin().archive);
    for (auto _ : state) {
        // Source is set again from the same archive bytes on each iteration, so every Unpack
        // starts from the full archive.
        convertor.Source = source;
        if (!Succeeded(state, convertor.Unpack()))
            break;
        benchmark::DoNotOptimize(convertor.ImageItems.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * skin().totalSize));
}

void BM_UnpackToFolder(benchmark::State& state)
{
    RequireSuccess(PackFolder(skin().folder, skin().archive));
    for (auto _ : state)
        if (!Succeeded(state, UnpackToFolder(skin().archive, skin().unpacked)))
            break;
    state.SetBytesProcessed(std::int64_t(state.iterations() * skin().totalSize));
}

void BM_ZlibInflateSameBytes(benchmark::State& state)
{
    std::vector<Bytes> out(skin().files.size());
    for (auto _ : state)
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Fresh buffers, as the unpacker gives the loader fresh streams.
            out[i] = Bytes(skin().files[i].size());
            // The destination is exactly the original size, which is enough because each stream
            // was made from those bytes.
            uLongf size = uLongf(out[i].size());
            uncompress(out[i].data(), &size, skin().streams[i].data(), uLong(skin().streams[i].size()));
            benchmark::DoNotOptimize(out[i].data());
        }
    state.SetBytesProcessed(std::int64_t(state.iterations() * skin().totalSize));
}

// The folder benchmarks also read or write files; these peers add the same
// plain file input and output to zlib, to tell file costs from archive costs.
void writeFile(const std::string& name, const Bytes& bytes)
{
    // Mode "wb" truncates, so each iteration replaces the previous file.
    std::FILE* file = std::fopen(name.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void BM_ZlibCompressWithFileIO(benchmark::State& state)
{
    const std::vector<std::string> names{"Options.dat", "MASTER.BMP", "glow.png", "BACK.JPG"};
    for (auto _ : state) {
        Bytes archive;
        for (const std::string& name : names) {
            // Each file is read from disk again on every iteration. The compressed streams are
            // joined and written as one file, like an archive.
            const Bytes stream = SkinFolder::compress(readFile(skin().folder + name));
            archive.insert(archive.end(), stream.begin(), stream.end());
        }
        writeFile(skin().archive + ".peer", archive);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * skin().totalSize));
}

void BM_ZlibInflateWithFileIO(benchmark::State& state)
{
    // The output folder is created once, outside the timed loop.
    fs::create_directories(skin().unpacked + "-peer");
    for (auto _ : state)
        for (std::size_t i = 0; i < skin().files.size(); ++i) {
            Bytes out(skin().files[i].size());
            uLongf size = uLongf(out.size());
            uncompress(out.data(), &size, skin().streams[i].data(), uLong(skin().streams[i].size()));
            // Each inflated file is named by its index in files.
            writeFile(skin().unpacked + "-peer/" + std::to_string(i), out);
        }
    state.SetBytesProcessed(std::int64_t(state.iterations() * skin().totalSize));
}

} // namespace

// Benchmarks run in this registration order, not in the order they are defined above.
BENCHMARK(BM_PackFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompressSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompressWithFileIO)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackToFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateWithFileIO)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
