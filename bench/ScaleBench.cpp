// How loading and unpacking grow with the size of a skin from a stranger: a
// long PARENTCLASS chain, very many sections, an archive of very many entries
// (empty ones, and tiny images named by as many keys). Each at two sizes ten
// times apart, beside its peer in the same run: parsing the same options text,
// inflating the same streams with zlib alone.

#include "BenchResult.h"
#include "engine/sSkinLoader.h"
#include "graphics/BmpWriter.h"
#include "graphics/SafeFileWriter.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Sections S0 ... S(n-1), each inheriting from the next; only the last has values.
std::string ChainText(int n)
{
    std::string text;
    // For n = 3 the loop writes S0 with PARENTCLASS=S1 and S1 with PARENTCLASS=S2, then the line
    // after it writes S2 with the values, so a lookup from S0 must walk n - 1 links to reach them.
    for (int i = 0; i + 1 < n; ++i)
        text += "[S" + std::to_string(i) + "]\r\nPARENTCLASS=S" + std::to_string(i + 1) + "\r\n";
    text += "[S" + std::to_string(n - 1) + "]\r\nCOLOR=255\r\nTRANSPARENCY=30\r\n"
            "BORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^4^1\r\n";
    return text;
}

// n independent sections with a colour and a border image each.
std::string FlatText(int n)
{
    // The GLOBALINFO header comes before the n numbered sections, so the document holds n + 1
    // sections.
    std::string text = "[GLOBALINFO]\r\nVERSION=6.03\r\n";
    for (int i = 0; i < n; ++i)
        text += "[S" + std::to_string(i) + "]\r\nCOLOR=" + std::to_string(i) +
                "\r\nBORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^4^1\r\n";
    return text;
}

// A fresh document and model are built in each iteration, so the timed part is parsing plus
// loading; ParseText times the parsing alone on the same text. The size argument is passed to
// SetComplexityN so that Complexity() can fit the growth between the two sizes.
void LoadText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        TMemIniFile document;
        document.SetText(text);
        TsSkinModel model;
        TsSkinLoadContext context{model};
        context.SkinDocument = &document;
        LoadSkinModel(context);
        model.FillStdIndexes();
        benchmark::DoNotOptimize(model.SectionArray.data());
    }
    state.SetComplexityN(state.range(0));
}

void ParseText(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        TMemIniFile document;
        document.SetText(text);
        // Passing the lookup's result to DoNotOptimize keeps the parsed document in use, so the
        // parse cannot be dropped from the loop.
        benchmark::DoNotOptimize(document.SectionExists("S0"));
    }
    state.SetComplexityN(state.range(0));
}

// Each of these benchmarks builds its text once, before the timed loop, from its size argument.
void BM_LoadChain(benchmark::State& state) { LoadText(state, ChainText(int(state.range(0)))); }
void BM_ParseChain(benchmark::State& state) { ParseText(state, ChainText(int(state.range(0)))); }
void BM_LoadSections(benchmark::State& state) { LoadText(state, FlatText(int(state.range(0)))); }
void BM_ParseSections(benchmark::State& state) { ParseText(state, FlatText(int(state.range(0)))); }

// Writes the value low byte first. For example, 0x01020304 gives the bytes 04 03 02 01. The value
// is cast to unsigned first so that the shift is done on an unsigned value.
void AppendInt32(Bytes& out, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
}

Bytes Compressed(const Bytes& content)
{
    // compressBound gives the largest size the stream can take. compress2 writes the real length
    // back into size, and the buffer is then cut to that length.
    uLongf size = compressBound(uLong(content.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, content.data(), uLong(content.size()), Z_DEFAULT_COMPRESSION);
    packed.resize(size);
    return packed;
}

Bytes TinyBitmap()
{
    return EncodeBmp(FilledPaletteImage(1, 1, 0x336699));
}

// An archive of "Options.dat" and n entries of the same content, the streams
// kept apart for the peer.
struct TArchive
{
    Bytes bytes;
    std::vector<Bytes> streams;
};

// The layout is "VPak", then the entry count n + 1 (Options.dat plus n images). Each entry follows
// as the name length, the name, the uncompressed size and the zlib stream, and the stream has no
// length field of its own.
TArchive ManyEntries(int n, const Bytes& content, const std::string& options)
{
    TArchive archive;
    archive.bytes = {'V', 'P', 'a', 'k'};
    AppendInt32(archive.bytes, n + 1);
    auto add = [&](const std::string& name, const Bytes& data) {
        AppendInt32(archive.bytes, std::int32_t(name.size()));
        archive.bytes.insert(archive.bytes.end(), name.begin(), name.end());
        AppendInt32(archive.bytes, std::int32_t(data.size()));
        // The streams are kept in archive order, Options.dat first, so that BM_InflateEntries
        // inflates exactly the bytes the archive holds.
        archive.streams.push_back(Compressed(data));
        archive.bytes.insert(archive.bytes.end(), archive.streams.back().begin(), archive.streams.back().end());
    };
    add("Options.dat", Bytes(options.begin(), options.end()));
    for (int i = 0; i < n; ++i)
        add("E" + std::to_string(i) + ".BMP", content);
    return archive;
}

void BM_UnpackToFolder(benchmark::State& state)
{
    // Only the unpacking is timed here, so Options.dat is still written as an entry but with an
    // empty text.
    const TArchive archive = ManyEntries(int(state.range(0)), TinyBitmap(), "");
    QTemporaryDir dir;
    const std::string file = dir.filePath("many.vpk").toStdString();
    RequireSuccess(WriteFileSafely(file, archive.bytes.data(), archive.bytes.size()));
    for (auto _ : state) {
        // Timing is paused while each iteration's new empty target folder is made.
        state.PauseTiming();
        QTemporaryDir target;
        state.ResumeTiming();
        if (!Succeeded(state, UnpackToFolder(file, target.path().toStdString())))
            break;
    }
    state.SetComplexityN(state.range(0));
}

// "!" keys naming every entry, a tiny bitmap each.
std::string KeysForEntries(int n)
{
    std::string text = "[GLOBALINFO]\r\nVERSION=6.03\r\n[IMAGES]\r\n";
    for (int i = 0; i < n; ++i)
        text += "K" + std::to_string(i) + "=!E" + std::to_string(i) + ".BMP!1!0!0\r\n";
    return text;
}

void BM_LoadArchiveImages(benchmark::State& state)
{
    const int n = int(state.range(0));
    const TArchive archive = ManyEntries(n, TinyBitmap(), KeysForEntries(n));
    for (auto _ : state) {
        TovSkinConvertor convertor;
        convertor.Source = archive.bytes;
        // On the first failed unpack the loop ends early.
        if (!Succeeded(state, convertor.Unpack()))
            break;
        TMemIniFile document;
        // OptionsData holds the unpacked Options.dat bytes, read here as text. Its keys name every
        // entry, so the load pulls each image through context.Archive.
        document.SetText(std::string_view(reinterpret_cast<const char*>(convertor.OptionsData->data()),
                                          convertor.OptionsData->size()));
        TsSkinModel model;
        model.PackedSource = true;
        TsSkinLoadContext context{model};
        context.SkinDocument = &document;
        context.Archive = &convertor;
        LoadSkinModel(context);
        benchmark::DoNotOptimize(model.MaskArray.data());
    }
    state.SetComplexityN(n);
}

// The peer of both archive benchmarks: inflating the same streams.
void BM_InflateEntries(benchmark::State& state)
{
    const TArchive archive = ManyEntries(int(state.range(0)), TinyBitmap(), "");
    // One 4096-byte buffer is reused for every entry. The size is reset before each call because
    // uncompress writes the inflated length back into it.
    Bytes out(4096);
    for (auto _ : state)
        for (const Bytes& stream : archive.streams) {
            uLongf size = uLongf(out.size());
            benchmark::DoNotOptimize(uncompress(out.data(), &size, stream.data(), uLong(stream.size())));
        }
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b, int small)
{
    // Each benchmark runs at small and at ten times small, for at least 0.2 s each, and
    // Complexity() fits the growth from these two points. For example, 6000 gives 6000 and 60000
    // entries.
    b->Arg(small)->Arg(small * 10)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Complexity();
}

} // namespace

BENCHMARK(BM_LoadChain)->Apply([](auto* b) { Sizes(b, 200); });
BENCHMARK(BM_ParseChain)->Apply([](auto* b) { Sizes(b, 200); });
// The 2000-section chain is registered on its own, without MinTime or Complexity, so it is
// measured as a single size outside the fit.
BENCHMARK(BM_LoadChain)->Name("BM_LoadChain2000")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSections)->Apply([](auto* b) { Sizes(b, 10000); });
BENCHMARK(BM_ParseSections)->Apply([](auto* b) { Sizes(b, 10000); });
BENCHMARK(BM_UnpackToFolder)->Apply([](auto* b) { Sizes(b, 6000); });
BENCHMARK(BM_LoadArchiveImages)->Apply([](auto* b) { Sizes(b, 4000); });
BENCHMARK(BM_InflateEntries)->Apply([](auto* b) { Sizes(b, 6000); });

BENCHMARK_MAIN();
