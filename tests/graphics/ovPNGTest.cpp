/*
 * Tests TPNGGraphic's PNG reader against libpng and against small files built inside the test. The
 * reference test decodes each sample file with libpng into raw samples and converts them as the
 * reader should: 8-bit scaling, gamma, palette and transparency, and blue-green-red-alpha order.
 * It then compares every pixel in both alpha modes. Malformed sample files must either load or
 * throw EInvalidGraphic with one of the known messages. Hand-built files, assembled with chunk,
 * ihdr, deflate and pngFile, each pin down one behaviour: the error message for each defect,
 * filters, split image data, sample conversion, background and transparent colours, gamma, and
 * keeping the old image after a failed load.
 */
#include "graphics/ovPNG.h"

#include "graphics/GraphicErrors.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Reference pixels: libpng's samples, converted as the reader promises ----

struct Reference
{
    int width = 0;
    int height = 0;
    int colorType = 0;
    int bitDepth = 0;
    int channels = 0;
    std::vector<unsigned> samples; // channels per pixel, at the file's bit depth
    // The palette comes from PLTE and its alpha table from tRNS. For images without a palette,
    // tRNS instead sets hasTransparentColor and the single transparentColor sample.
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;
    bool hasTransparentColor = false;
    png_color_16 transparentColor{};
};

// libpng's read callback. The io pointer is a (file, offset) pair, and a request past the end
// raises png_error, which jumps back to the setjmp in readWithLibpng.
void readFromBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<std::pair<const Bytes*, std::size_t>*>(png_get_io_ptr(png));
    // The check subtracts the position from the size, so it cannot overflow the way position +
    // length could.
    if (cursor->first->size() - cursor->second < length)
        png_error(png, "short file");
    std::memcpy(out, cursor->first->data() + cursor->second, length);
    cursor->second += length;
}

void ignoreWarning(png_structp, png_const_charp)
{
}

bool readWithLibpng(const Bytes& file, Reference& ref)
{
    // Warnings are silenced; errors still go through png_error and the setjmp below.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    png_infop info = png_create_info_struct(png);
    std::pair<const Bytes*, std::size_t> cursor{&file, 0};
    std::vector<png_bytep> rows;
    Bytes pixels;
    // The jump target must be set before any libpng call that can fail. Landing there frees the
    // structs and reports the file as unreadable.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &cursor, readFromBytes);
    png_read_info(png, info);
    ref.width = int(png_get_image_width(png, info));
    ref.height = int(png_get_image_height(png, info));
    ref.colorType = png_get_color_type(png, info);
    ref.bitDepth = png_get_bit_depth(png, info);
    ref.channels = png_get_channels(png, info);
    png_colorp palette = nullptr;
    int paletteCount = 0;
    if (png_get_PLTE(png, info, &palette, &paletteCount))
        ref.palette.assign(palette, palette + paletteCount);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p color = nullptr;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, &color)) {
        if (ref.colorType == PNG_COLOR_TYPE_PALETTE)
            ref.paletteAlpha.assign(alpha, alpha + alphaCount);
        else {
            ref.hasTransparentColor = true;
            ref.transparentColor = *color;
        }
    }
    // Depths below 8 are unpacked to one byte per sample without scaling, so a 2-bit sample keeps
    // a raw value from 0 to 3 for to8 to scale.
    if (ref.bitDepth < 8)
        png_set_packing(png);
    // libpng de-interlaces the image, so png_read_image returns the final rows.
    png_set_interlace_handling(png);
    // Row size is read after the transformations are set, so the buffer fits the unpacked rows.
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    pixels.resize(rowBytes * std::size_t(ref.height));
    for (int y = 0; y < ref.height; ++y)
        rows.push_back(pixels.data() + rowBytes * std::size_t(y));
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);

    // 16-bit samples are stored high byte first and are joined in that order.
    const int bytesPerSample = ref.bitDepth == 16 ? 2 : 1;
    ref.samples.resize(std::size_t(ref.width) * std::size_t(ref.height) * std::size_t(ref.channels));
    // After unpacking, each row holds exactly width * channels samples with no gap, so the samples
    // are indexed straight through the buffer across rows.
    for (std::size_t i = 0; i < ref.samples.size(); ++i) {
        const std::uint8_t* p = pixels.data() + i * std::size_t(bytesPerSample);
        ref.samples[i] = bytesPerSample == 2 ? unsigned(p[0] << 8 | p[1]) : p[0];
    }
    return true;
}

// gAMA as the file states it, read directly so no colour-space logic interferes.
double fileGamma(const Bytes& file)
{
    // Chunks are walked from just after the 8-byte signature. Each chunk is a 4-byte length, a
    // 4-byte type, its data and a 4-byte CRC, so the step is 12 plus the length. The walk stops at
    // IDAT, and 0 means no gamma correction.
    for (std::size_t pos = 8; pos + 12 <= file.size();) {
        const std::uint32_t length = std::uint32_t(file[pos] << 24 | file[pos + 1] << 16 | file[pos + 2] << 8 | file[pos + 3]);
        if (std::memcmp(&file[pos + 4], "gAMA", 4) == 0 && length == 4) {
            const std::uint8_t* v = &file[pos + 8];
            // gAMA stores the gamma times 100000, so 45455 gives 0.45455.
            return std::uint32_t(v[0] << 24 | v[1] << 16 | v[2] << 8 | v[3]) / 100000.0;
        }
        if (std::memcmp(&file[pos + 4], "IDAT", 4) == 0)
            break;
        pos += 12 + std::size_t(length);
    }
    return 0;
}

std::uint8_t to8(unsigned sample, int depth)
{
    // Scaling truncates. The 16-bit 0x8080 becomes 128, and the 2-bit sample 1 becomes 1 * 255 / 3
    // = 85.
    if (depth == 16)
        return std::uint8_t(sample * 255 / 65535);
    return std::uint8_t(sample * 255 / ((1u << depth) - 1));
}

// The pixel the reader must produce: blue, green, red, alpha.
std::array<std::uint8_t, 4> expectedPixel(const Reference& ref, const std::uint8_t* gamma, std::size_t index)
{
    const unsigned* s = &ref.samples[index * std::size_t(ref.channels)];
    const int depth = ref.bitDepth;
    auto grey = [&](unsigned v, std::uint8_t a) {
        // Grey is scaled to 8 bits before the gamma lookup; the alpha passed in is not gamma
        // mapped.
        const std::uint8_t g = gamma[to8(v, depth)];
        return std::array<std::uint8_t, 4>{g, g, g, a};
    };
    // The transparent colour is compared with the raw samples at the file's depth, before scaling,
    // so only exact matches count.
    const bool transparent = ref.hasTransparentColor
        && (ref.channels == 1 ? s[0] == ref.transparentColor.gray
                              : s[0] == ref.transparentColor.red && s[1] == ref.transparentColor.green
                                    && s[2] == ref.transparentColor.blue);
    switch (ref.colorType) {
    case PNG_COLOR_TYPE_GRAY:
        return grey(s[0], transparent ? 0 : 255);
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return grey(s[0], to8(s[1], depth));
    case PNG_COLOR_TYPE_PALETTE: {
        // Indices past the palette give black, and indices past the alpha table are opaque.
        const png_color c = s[0] < ref.palette.size() ? ref.palette[s[0]] : png_color{0, 0, 0};
        const std::uint8_t a = s[0] < ref.paletteAlpha.size() ? ref.paletteAlpha[s[0]] : 255;
        return {gamma[c.blue], gamma[c.green], gamma[c.red], a};
    }
    default: {
        // For RGB and RGBA the file's red, green, blue become blue, green, red. Alpha comes from
        // the fourth channel, or for three channels from the transparent-colour match.
        const std::uint8_t a = ref.channels == 4 ? to8(s[3], depth) : transparent ? 0 : 255;
        return {gamma[to8(s[2], depth)], gamma[to8(s[1], depth)], gamma[to8(s[0], depth)], a};
    }
    }
}

// Compares the reader's bitmap with libpng's pixels; returns the first difference.
std::string compareWithLibpng(const Bytes& file, TPNGAlpha alpha)
{
    Reference ref;
    if (!readWithLibpng(file, ref))
        return "libpng cannot read it";
    TPNGGraphic graphic;
    try {
        graphic.LoadFromMemory(file.data(), file.size(), alpha);
    } catch (const EInvalidGraphic& e) {
        return std::string("rejected: ") + e.what();
    }
    const TBitmap& bmp = graphic.Bitmap();
    if (bmp.Width() != ref.width || bmp.Height() != ref.height)
        return "size differs";
    // The reader must give 32-bit output when alpha is kept or the file is RGBA, and 24-bit in
    // every other case.
    const bool wide = alpha == TPNGAlpha::Keep || ref.colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    if ((bmp.PixelFormat() == TPixelFormat::pf32bit) != wide)
        return "pixel format differs";

    std::uint8_t gamma[256];
    // Each expected byte is raised to 1 / (file gamma * 2.2) and rounded; with no gAMA chunk the
    // table is the identity. At file gamma 1.0, 128 maps to round(0.502 ^ 0.4545 * 255) = 186.
    const double g = fileGamma(file);
    for (int i = 0; i < 256; ++i)
        gamma[i] = g > 0 ? std::uint8_t(std::nearbyint(std::pow(i / 255.0, 1.0 / (g * 2.2)) * 255.0)) : std::uint8_t(i);

    const int bpp = bmp.BytesPerPixel();
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) {
            const auto want = expectedPixel(ref, gamma, std::size_t(y) * std::size_t(ref.width) + std::size_t(x));
            const std::uint8_t* got = bmp.ScanLine(y) + x * bpp;
            // Only BytesPerPixel bytes are compared, so for 24-bit output the alpha in want is
            // ignored.
            if (std::memcmp(got, want.data(), std::size_t(bpp)) != 0)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
        }
    return {};
}

QStringList pngFilesBelow(const QString& folder, bool recursive)
{
    QStringList files;
    // Subfolders are searched only when recursive is set. Sorting keeps failures in the same order
    // from run to run.
    QDirIterator it(sharedTestData(folder), {"*.png"}, QDir::Files,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QStringList referenceImages()
{
    // pngsuite is searched with its subfolders; the two testpngs folders are searched without.
    QStringList files = pngFilesBelow("png/pngsuite", true);
    files << pngFilesBelow("png/testpngs", false) << pngFilesBelow("png/testpngs/png-3", false);
    return files;
}

// Every message a rejected malformed file may carry; any other message fails the malformed-file
// test.
const std::set<std::string> ReaderMessages = {
    "Cannot load image. Invalid or unexpected PNG image format.",
    "Cannot load image. The compression scheme is not supported for PNG files.",
    "Cannot load image. CRC error found in PNG file.",
    "Cannot load image. Palette in PNG file is invalid.",
    "Cannot load PNG image. Unexpected but critical chunk detected.",
    "Invalid color format in PNG file.",
    "Cannot load image. Compression error found in PNG file.",
    "Cannot load image. Extra compressed data found in PNG file.",
    "LZ77 decompression error.",
};

// ---- Small files built in the test ----

std::string chunk(const char* type, const std::string& data)
{
    // A chunk is its big-endian length, its type, its data, then a CRC-32 over the type and data
    // together, made by chaining crc32 over both parts.
    std::string out;
    const std::uint32_t length = std::uint32_t(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(length >> shift);
    out += std::string(type, 4) + data;
    const uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(type), 4),
                            reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(crc >> shift);
    return out;
}

std::string be32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string ihdr(std::uint32_t width, std::uint32_t height, int depth, int colorType, int compression = 0,
                 int interlace = 0)
{
    return chunk("IHDR", be32(width) + be32(height) + char(depth) + char(colorType) + char(compression) + char(0)
                             + char(interlace));
}

// zlib's compress produces a zlib stream with its header and Adler-32, which is what IDAT carries.
// The buffer is cut to the size compress reports.
std::string deflate(const std::string& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    out.resize(size);
    return out;
}

const std::string PngSignature = "\x89PNG\r\n\x1a\n";

// The signature, the header chunk, the body chunks and an empty IEND, in that order.
std::string pngFile(const std::string& header, const std::string& body)
{
    return PngSignature + header + body + chunk("IEND", "");
}

// A 2 x 2 RGB image, filter "none": red, green / blue, white.
const std::string RgbRows = std::string("\0\xFF\0\0\0\xFF\0", 7) + std::string("\0\0\0\xFF\xFF\xFF\xFF", 7);

// Returns the reader's exception message, or an empty string if the file loads.
std::string loadError(const std::string& file)
{
    TPNGGraphic graphic;
    try {
        graphic.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
    } catch (const EInvalidGraphic& e) {
        return e.what();
    }
    return {};
}

// Loads with Native alpha unless Keep is asked for; a load error throws out of this helper.
TPNGGraphic load(const std::string& file, TPNGAlpha alpha = TPNGAlpha::Native)
{
    TPNGGraphic graphic;
    graphic.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), alpha);
    return graphic;
}

// The bytes of one pixel as hex in memory order, so a 24-bit pixel reads blue, green, red.
std::string pixelHex(const TBitmap& bmp, int x, int y)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < bmp.BytesPerPixel(); ++i) {
        const std::uint8_t b = bmp.ScanLine(y)[x * bmp.BytesPerPixel() + i];
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

TEST(ovPNG, ReferenceImagesGiveLibpngsPixels)
{
    const QStringList files = referenceImages();
    // A missing data folder would otherwise pass with nothing checked.
    ASSERT_GT(files.size(), 150);
    for (const QString& path : files) {
        const Bytes file = fileBytes(path);
        // Both alpha modes are checked, since the output format depends on the mode.
        for (TPNGAlpha alpha : {TPNGAlpha::Native, TPNGAlpha::Keep})
            EXPECT_EQ(compareWithLibpng(file, alpha), "")
                << path.toStdString() << (alpha == TPNGAlpha::Keep ? " (alpha kept)" : "");
    }
}

TEST(ovPNG, MalformedFilesAreRejectedWithAMessageOrLoadSafely)
{
    QStringList files = pngFilesBelow("png/testpngs/crashers", false) + pngFilesBelow("png/testpngs/badpal", false);
    // Guards against an empty folder passing with nothing checked.
    ASSERT_GT(files.size(), 30);
    for (const QString& path : files) {
        const Bytes file = fileBytes(path);
        TPNGGraphic graphic;
        try {
            graphic.LoadFromMemory(file.data(), file.size(), TPNGAlpha::Keep);
            // A file that loads must give a bitmap as wide as the image properties it reports.
            EXPECT_EQ(graphic.Bitmap().Width(), graphic.ImageProperties().Width) << path.toStdString();
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(ReaderMessages.count(e.what())) << path.toStdString() << ": " << e.what();
        }
    }
}

TEST(ovPNG, BrokenChecksumsAreReported)
{
    struct Case { const char* file; const char* message; };
    // The checks are a broken chunk CRC and a broken zlib Adler checksum, each with its own
    // message, and huge_IDAT.png, which gets the general format message.
    for (const Case c : {Case{"badcrc.png", "Cannot load image. CRC error found in PNG file."},
                         Case{"badadler.png", "Cannot load image. Compression error found in PNG file."},
                         Case{"huge_IDAT.png", "Cannot load image. Invalid or unexpected PNG image format."}}) {
        const Bytes file = fileBytes(sharedTestData(QString("png/testpngs/crashers/") + c.file));
        EXPECT_EQ(loadError(std::string(file.begin(), file.end())), c.message) << c.file;
    }
}

TEST(ovPNG, HeaderAndChunkErrorsGiveTheirMessages)
{
    const std::string idat = chunk("IDAT", deflate(RgbRows));
    const std::string invalid = "Cannot load image. Invalid or unexpected PNG image format.";
    struct Case { const char* name; std::string file; std::string message; };
    // Each case changes one thing in an otherwise valid 2 x 2 RGB file. Missing rows claims three
    // rows for data of two, and data after the last row claims one. Filter type 5 replaces the
    // first filter byte with a value outside 0 to 4, and the tEXt chunk claims a length far beyond
    // the file.
    const Case cases[] = {
        {"first chunk is not IHDR", PngSignature + chunk("gAMA", be32(45455)) + ihdr(2, 2, 8, 2) + idat + chunk("IEND", ""), invalid},
        {"bad signature", "\x89PNX\r\n\x1a\n" + ihdr(2, 2, 8, 2) + idat + chunk("IEND", ""), invalid},
        {"zero width", pngFile(ihdr(0, 2, 8, 2), idat), invalid},
        {"compression method 1", pngFile(ihdr(2, 2, 8, 2, 1), idat), "Cannot load image. The compression scheme is not supported for PNG files."},
        {"palette of 10 bytes", pngFile(ihdr(2, 2, 8, 2), chunk("PLTE", std::string(10, '\1')) + idat), "Cannot load image. Palette in PNG file is invalid."},
        {"unknown critical chunk", pngFile(ihdr(2, 2, 8, 2), chunk("ABCD", "x") + idat), "Cannot load PNG image. Unexpected but critical chunk detected."},
        {"RGB with 4 bits", pngFile(ihdr(2, 2, 4, 2), idat), "Invalid color format in PNG file."},
        {"colour type 5", pngFile(ihdr(2, 2, 8, 5), idat), "Invalid color format in PNG file."},
        {"missing rows", pngFile(ihdr(2, 3, 8, 2), idat), "Cannot load image. Compression error found in PNG file."},
        {"data after the last row", pngFile(ihdr(2, 1, 8, 2), idat), "Cannot load image. Extra compressed data found in PNG file."},
        {"not deflate data", pngFile(ihdr(2, 2, 8, 2), chunk("IDAT", "garbage data")), "Cannot load image. Compression error found in PNG file."},
        {"filter type 5", pngFile(ihdr(2, 2, 8, 2), chunk("IDAT", deflate("\5" + RgbRows.substr(1)))), invalid},
        {"no image data", pngFile(ihdr(2, 2, 8, 2), ""), invalid},
        {"no end chunk", PngSignature + ihdr(2, 2, 8, 2) + idat, invalid},
        {"chunk longer than the file", pngFile(ihdr(2, 2, 8, 2), be32(0x7FFFFFF0) + "tEXt" + idat), invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadError(c.file), c.message) << c.name;
}

TEST(ovPNG, HugeSizesAreRejectedBeforeAllocating)
{
    // Both oversize headers must get the format message rather than a compression error, so their
    // size is refused before any data is decompressed.
    const std::string idat = chunk("IDAT", deflate(RgbRows));
    // Sides and pixel counts beyond any skin image.
    EXPECT_EQ(loadError(pngFile(ihdr(0x7FFFFFFF, 0x7FFFFFFF, 8, 6), idat)),
              "Cannot load image. Invalid or unexpected PNG image format.");
    EXPECT_EQ(loadError(pngFile(ihdr(30000, 30000, 8, 6), idat)),
              "Cannot load image. Invalid or unexpected PNG image format.");
    // A plausible size that a few bytes of data cannot fill.
    EXPECT_EQ(loadError(pngFile(ihdr(8000, 8000, 8, 6), idat)),
              "Cannot load image. Compression error found in PNG file.");
}

TEST(ovPNG, ChunkTypesAreMatchedIgnoringCase)
{
    // A lower-case idat chunk must still be read as image data.
    const std::string file = pngFile(ihdr(2, 2, 8, 2), chunk("idat", deflate(RgbRows)));
    const TPNGGraphic graphic = load(file);
    // Red in the file reads 0000FF because memory runs blue, green, red.
    EXPECT_EQ(pixelHex(graphic.Bitmap(), 0, 0), "0000FF");
    EXPECT_EQ(pixelHex(graphic.Bitmap(), 1, 1), "FFFFFF");
}

TEST(ovPNG, UnknownAncillaryChunksAreSkipped)
{
    const std::string file = pngFile(ihdr(2, 2, 8, 2), chunk("abCD", "anything") + chunk("IDAT", deflate(RgbRows)));
    // The unknown chunk has a lower-case first letter, marking it ancillary, so it is skipped and
    // the image still loads.
    EXPECT_EQ(pixelHex(load(file).Bitmap(), 1, 0), "00FF00");
}

TEST(ovPNG, ImageDataSplitOverManyChunksAndFilters)
{
    // Rows: sub, up, average, Paeth over a 3-pixel RGB image.
    const std::string rows = std::string("\1\x10\x20\x30\x01\x01\x01\x01\x01\x01", 10)
                           + std::string("\2\x01\x01\x01\x02\x02\x02\x03\x03\x03", 10)
                           + std::string("\3\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10)
                           + std::string("\4\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);
    const std::string data = deflate(rows);
    std::string body;
    // Cutting the deflate stream into 3-byte IDAT chunks forces the reader to join consecutive
    // chunks into one stream.
    for (std::size_t i = 0; i < data.size(); i += 3)
        body += chunk("IDAT", data.substr(i, 3));
    const TBitmap bmp = load(pngFile(ihdr(3, 4, 8, 2), body)).Bitmap();
    // Row 0: 10 20 30, 11 21 31, 12 22 32 (red green blue).
    EXPECT_EQ(pixelHex(bmp, 0, 0) + pixelHex(bmp, 1, 0) + pixelHex(bmp, 2, 0), "302010312111322212");
    // Row 1 adds 1, 2, 3 to the row above.
    EXPECT_EQ(pixelHex(bmp, 0, 1) + pixelHex(bmp, 2, 1), "312111352515");
    // Row 2 averages left and above: 11 / 2 = 08, (08 + 13) / 2 = 0D ...
    EXPECT_EQ(pixelHex(bmp, 0, 2) + pixelHex(bmp, 1, 2), "18100825190D");
    // Row 3, Paeth: each byte equals the one above, so above is always chosen.
    EXPECT_EQ(pixelHex(bmp, 0, 3) + pixelHex(bmp, 2, 3), "1810082D1F11");
}

TEST(ovPNG, SixteenBitRgbaKeepsItsAlphaIn32Bits)
{
    // One 16-bit RGBA pixel after filter byte 0: red FFFF, green 0000, blue 8080, alpha 4040.
    const std::string row = std::string("\0", 1) + std::string("\xFF\xFF\x00\x00\x80\x80\x40\x40", 8);
    const TPNGGraphic graphic = load(pngFile(ihdr(1, 1, 16, 6), chunk("IDAT", deflate(row))));
    EXPECT_EQ(graphic.Bitmap().PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_TRUE(graphic.ImageProperties().HasAlpha);
    // 0x8080 * 255 div 65535 = 0x80, 0x4040 -> 0x40.
    EXPECT_EQ(pixelHex(graphic.Bitmap(), 0, 0), "8000FF40");
}

TEST(ovPNG, GreyWithAlphaDropsTheAlphaUnlessAsked)
{
    // One grey-alpha pixel, grey 0x64 and alpha 0x20. Native drops the alpha and repeats the grey
    // three times; Keep appends the alpha.
    const std::string file = pngFile(ihdr(1, 1, 8, 4), chunk("IDAT", deflate(std::string("\0\x64\x20", 3))));
    const TPNGGraphic plain = load(file);
    EXPECT_EQ(plain.Bitmap().PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(pixelHex(plain.Bitmap(), 0, 0), "646464");
    EXPECT_EQ(pixelHex(load(file, TPNGAlpha::Keep).Bitmap(), 0, 0), "64646420");
}

TEST(ovPNG, BackgroundAndTransparentColoursAreScaledToBytes)
{
    // bKGD sample 2 scales to 2 * 255 / 3 = 170 and tRNS sample 1 to 85. The pixel with sample 1
    // becomes fully transparent, and the one with sample 2 stays opaque.
    const std::string grey2 = deflate(std::string("\0\x1B", 2)); // samples 0, 1, 2, 3
    const TPNGGraphic g2 = load(pngFile(ihdr(4, 1, 2, 0), chunk("bKGD", std::string("\0\2", 2)) + chunk("tRNS", std::string("\0\1", 2)) + chunk("IDAT", grey2)),
                                TPNGAlpha::Keep);
    EXPECT_EQ(g2.BackgroundColor(), RGBColor(170, 170, 170));
    EXPECT_EQ(g2.TransparentColor(), RGBColor(85, 85, 85));
    EXPECT_EQ(pixelHex(g2.Bitmap(), 1, 0), "55555500");
    EXPECT_EQ(pixelHex(g2.Bitmap(), 2, 0), "AAAAAAFF");

    const std::string rgb16 = deflate(std::string(7, '\0'));
    // The 16-bit background is red 0x8080, green 0xFFFF, blue 0, which scales to 128, 255, 0. With
    // no tRNS chunk the transparent colour is clNone.
    const TPNGGraphic c16 = load(pngFile(ihdr(1, 1, 16, 2), chunk("bKGD", std::string("\x80\x80\xFF\xFF\0\0", 6))
                                                                 + chunk("IDAT", rgb16)));
    EXPECT_EQ(c16.BackgroundColor(), RGBColor(128, 255, 0));
    EXPECT_EQ(c16.TransparentColor(), clNone);

    const TPNGGraphic none = load(pngFile(ihdr(2, 2, 8, 2), chunk("IDAT", deflate(RgbRows))));
    // With no bKGD chunk the background is white.
    EXPECT_EQ(none.BackgroundColor(), clWhite);
}

TEST(ovPNG, PaletteImagesUseTheirTransparencyTable)
{
    const std::string palette = chunk("PLTE", std::string("\xFF\0\0\0\xFF\0\0\0\xFF", 9));
    // The palette is red, green, blue, and tRNS gives index 0 alpha 0 and index 1 alpha 0x80.
    // Index 2 lies past the table and is opaque, as Transparency()[2] shows, and without Keep the
    // alpha byte is dropped.
    const std::string file = pngFile(ihdr(3, 1, 8, 3), palette + chunk("tRNS", std::string("\x00\x80", 2))
                                                           + chunk("IDAT", deflate(std::string("\0\0\1\2", 4))));
    const TPNGGraphic graphic = load(file, TPNGAlpha::Keep);
    EXPECT_EQ(pixelHex(graphic.Bitmap(), 0, 0) + pixelHex(graphic.Bitmap(), 1, 0) + pixelHex(graphic.Bitmap(), 2, 0),
              "0000FF0000FF0080FF0000FF");
    EXPECT_EQ(graphic.Transparency()[2], 255);
    EXPECT_EQ(pixelHex(load(file).Bitmap(), 2, 0), "FF0000");
}

TEST(ovPNG, GammaMapsEverySample)
{
    // A file gamma of 1.0 against a display gamma of 2.2.
    std::string row("\0", 1);
    for (int v : {0, 64, 128, 255})
        row += char(v);
    // gAMA 100000 stands for a file gamma of 1.0, so 64 maps to 136 and 128 to 186, while 0 and
    // 255 stay fixed.
    const TPNGGraphic graphic = load(pngFile(ihdr(4, 1, 8, 0), chunk("gAMA", be32(100000)) + chunk("IDAT", deflate(row))));
    EXPECT_TRUE(graphic.ImageProperties().UseGamma);
    EXPECT_DOUBLE_EQ(graphic.ImageProperties().FileGamma, 1.0);
    // round((v / 255) ^ (1 / 2.2) * 255)
    EXPECT_EQ(pixelHex(graphic.Bitmap(), 0, 0) + pixelHex(graphic.Bitmap(), 1, 0) + pixelHex(graphic.Bitmap(), 2, 0)
                  + pixelHex(graphic.Bitmap(), 3, 0),
              "000000888888BABABAFFFFFF");
}

TEST(ovPNG, AFailedLoadLeavesTheGraphicAsItWas)
{
    TPNGGraphic graphic = load(pngFile(ihdr(2, 2, 8, 2), chunk("IDAT", deflate(RgbRows))));
    // A broken file of another size must not disturb the graphic: the earlier 2 x 2 image and its
    // pixels must survive the exception.
    const std::string broken = pngFile(ihdr(5, 5, 8, 2), chunk("IDAT", "nonsense"));
    EXPECT_THROW(graphic.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size()),
                 EInvalidGraphic);
    EXPECT_EQ(graphic.Bitmap().Width(), 2);
    EXPECT_EQ(pixelHex(graphic.Bitmap(), 0, 0), "0000FF");
}

TEST(ovPNG, IndicesBeyondAShortPaletteAreBlack)
{
    // The palette has a single entry. Index 0 gives that entry in blue, green, red order, and
    // index 7 lies past it and must read as black.
    const std::string file = pngFile(ihdr(2, 1, 8, 3), chunk("PLTE", std::string("\x10\x20\x30", 3))
                                                           + chunk("IDAT", deflate(std::string("\0\0\7", 3))));
    const TPNGGraphic graphic = load(file);
    EXPECT_EQ(pixelHex(graphic.Bitmap(), 0, 0) + pixelHex(graphic.Bitmap(), 1, 0), "302010000000");
}
