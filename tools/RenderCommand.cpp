/*
 * Implements the render tool command. It reads a skin path and paint options, loads the skin and
 * finds the named section. It then paints that section over a solid background into a 24-bit
 * bitmap and writes the bitmap as PNG to a file or to standard output. ParseOptions fills
 * TRenderOptions and reports the first wrong argument. runRender then loads the skin, builds a
 * second manager for the device density when a scale is given, and paints from whichever manager
 * applies, checking the pixel limit both on the requested size and on the scaled one.
 */
#include "tools/RenderCommand.h"

#include "engine/sSkinManager.h"
#include "graphics/PngWriter.h"
#include "graphics/sGraphUtils.h"
#include "render/sDevicePictures.h"
#include "render/sSectionPaint.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/sStoreUtils.h"
#include "engine/sSkinSource.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

int runRender(const std::vector<std::string>& args);

const TToolCommand renderCommand{
    "render", "SKIN --section NAME --size WxH [--state N] [--background RRGGBB] [--scale R] [--out FILE.png]",
    "paint one section of SKIN (a skin folder or a .vpk file) over a background colour (default FFFFFF) "
    "and write it as PNG to FILE.png, or to standard output; with --scale, at R device pixels a pixel "
    "(1 to 4, e.g. 1.5), as a screen of that density shows it",
    runRender};

// Large enough for any control, small enough that a typing error cannot eat the memory.
constexpr int MaxSide = 16384;
// A limit of 16384 a side alone would allow about 268 million pixels, so for large images this 64
// Mi pixel total is the tighter limit. For example, 8192x8192 passes and 10000x10000 does not.
constexpr long long MaxPixels = 64LL * 1024 * 1024;

struct TRenderOptions
{
    std::string Skin;
    std::string Section;
    int Width = 0;
    int Height = 0;
    int State = 0;
    TColor Background = clWhite;
    double Scale = 1;
    std::string Out;
};

std::optional<int> ParseInt(std::string_view text, int base = 10)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // A value must use the whole text: trailing characters, an empty string or an out-of-range
    // number all give no value. from_chars accepts a leading minus but no plus sign or spaces.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

TResult<> ParseSize(std::string_view text, int& width, int& height)
{
    const std::size_t x = text.find_first_of("xX");
    // Without x or X there is no height, so a lone number fails. "120x40" splits into 120 and 40,
    // while "120x" fails because its empty height does not parse.
    const auto w = ParseInt(text.substr(0, x)), h = x == std::string_view::npos ? std::nullopt : ParseInt(text.substr(x + 1));
    if (!w || !h)
        return TResult<>::Failure("--size: give the size as WIDTHxHEIGHT, e.g. 120x40");
    if (*w < 1 || *h < 1 || *w > MaxSide || *h > MaxSide)
        return TResult<>::Failure("--size: width and height must be 1.." + std::to_string(MaxSide));
    // The cast to long long keeps the product of two sides of up to 16384 from overflowing int.
    if ((long long)*w * *h > MaxPixels)
        return TResult<>::Failure("--size: at most " + std::to_string(MaxPixels) + " pixels");
    width = *w;
    height = *h;
    return {};
}

std::optional<double> ParseScale(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated range test also rejects NaN, which from_chars can parse, because every
    // comparison with NaN is false.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 1 && value <= 4))
        return std::nullopt;
    return value;
}

std::optional<TColor> ParseHexColour(std::string_view text)
{
    // The text must be exactly six characters with no sign, since base-16 from_chars accepts a
    // leading minus. FF8000 then splits by shifts into red FF, green 80 and blue 00, each cast
    // keeping only the low byte.
    if (text.size() != 6 || text.find_first_of("+-") != std::string_view::npos)
        return std::nullopt;
    const auto rgb = ParseInt(text, 16);
    if (!rgb)
        return std::nullopt;
    return RGBColor(std::uint8_t(*rgb >> 16), std::uint8_t(*rgb >> 8), std::uint8_t(*rgb));
}

bool EndsWithPng(const std::string& name)
{
    // The name must be longer than four characters, so a bare .png is refused. The extension is
    // compared without regard to case, so A.PNG passes.
    return name.size() > 4 && SameTextNoCase(std::string_view(name).substr(name.size() - 4), ".png");
}

// A failure says what the arguments get wrong.
TResult<> ParseOptions(const std::vector<std::string>& args, TRenderOptions& options)
{
    // The skin must come first as a plain operand, and everything after it is read as name and
    // value pairs.
    if (args.empty() || args[0].starts_with("--"))
        return TResult<>::Failure("give the skin first");
    options.Skin = args[0];
    bool haveSize = false;
    // Steps by two over name/value pairs. A repeated option overwrites its earlier value, so
    // --state 1 --state 2 renders state 2.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (i + 1 >= args.size())
            return TResult<>::Failure(name + ": the value is missing");
        const std::string& value = args[i + 1];
        if (name == "--section") {
            options.Section = value;
        } else if (name == "--size") {
            if (TResult<> size = ParseSize(value, options.Width, options.Height); !size)
                return size;
            haveSize = true;
        } else if (name == "--state") {
            const auto state = ParseInt(value);
            if (!state || *state < 0)
                return TResult<>::Failure("--state: the state must be a number from 0");
            options.State = *state;
        } else if (name == "--background") {
            const auto colour = ParseHexColour(value);
            if (!colour)
                return TResult<>::Failure("--background: give the colour as six hex digits RRGGBB, e.g. FFFFFF");
            options.Background = *colour;
        } else if (name == "--scale") {
            const auto scale = ParseScale(value);
            if (!scale)
                return TResult<>::Failure("--scale: give the device pixels a pixel as a number from 1 to 4, e.g. 1.5");
            options.Scale = *scale;
        } else if (name == "--out") {
            if (!EndsWithPng(value))
                return TResult<>::Failure("--out: the image is written as PNG, so the file name must end in .png");
            options.Out = value;
        } else {
            return TResult<>::Failure("unknown option " + EchoQuoted(name));
        }
    }
    // Section and size are required. State, background, scale and output keep their defaults of 0,
    // white, 1 and standard output.
    if (options.Section.empty())
        return TResult<>::Failure("--section is missing");
    if (!haveSize)
        return TResult<>::Failure("--size is missing");
    return {};
}

// A section name that differs only in case, to suggest.
std::string SameNameOtherCase(const TsSkinModel& skin, const std::string& name)
{
    for (const TsGeneralData& d : skin.SectionArray)
        if (SameTextNoCase(d.SectionName, name))
            return d.SectionName;
    return {};
}

int WritePng(const TBitmap& bitmap, const std::string& out)
{
    if (!out.empty()) {
        if (TResult<> saved = SavePngFile(out, bitmap); !saved)
            return FailWith(saved.Error());
        return exitSuccess;
    }
    const std::vector<std::uint8_t> bytes = EncodePng(bitmap);
    // Flushing before reporting success catches write errors that fwrite alone would not report.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        return FailWith("cannot write the image to standard output");
    return exitSuccess;
}

int runRender(const std::vector<std::string>& args)
{
    TRenderOptions options;
    if (const TResult<> parsed = ParseOptions(args, options); !parsed)
        return WrongUsage(renderCommand, parsed.Error());
    TsSkinManager manager;
    try {
        // Ordinary load failures come back as a result and conversion failures are thrown as
        // ESkinLoadError; both end the command with their message.
        if (const TResult<> loaded = LoadSkinIntoManager(manager, options.Skin); !loaded)
            return FailWith(loaded.Error());
    } catch (const ESkinLoadError& e) {
        return FailWith(e.what());
    }
    const int section = manager.SectionIndexOf(options.Section);
    // When the lookup fails, a section whose name differs only in case is offered as a suggestion,
    // if one exists.
    if (section < 0) {
        const std::string other = SameNameOtherCase(manager, options.Section);
        return FailWith("no section " + EchoText(options.Section) + " in " + options.Skin +
                        (other.empty() ? "" : "; did you mean " + EchoText(other) + "?"));
    }
    TsSkinManager device;
    // At scale 1 the loaded manager is painted directly and device stays empty; otherwise device
    // receives the skin made for that density.
    if (options.Scale != 1)
        MakeDeviceSkin(manager, options.Scale, device);
    TsSkinManager* shown = options.Scale != 1 ? &device : &manager;
    const TRect whole = DeviceRect({0, 0, options.Width, options.Height}, options.Scale);
    // The scaled rectangle can exceed what the requested size passed. For example, 4096x4096 at
    // scale 4 would be 16384x16384.
    if ((long long)whole.Width() * whole.Height() > MaxPixels)
        return FailWith("--scale: the image would have more than " + std::to_string(MaxPixels) + " pixels");
    TBitmap bitmap = NewBitmap24(whole.Width(), whole.Height());
    // The whole bitmap is filled first, so pixels the section does not paint show the chosen
    // background.
    FillRectColor(bitmap, whole, options.Background);
    PaintSectionItem(section, options.Section, MakeBackgroundRef(&bitmap, 0, 0), -1, -1, shown, bitmap, TPoint{0, 0},
                     whole, options.State, true);
    return WritePng(bitmap, options.Out);
}

} // namespace

std::vector<TToolCommand> RenderCommands()
{
    return {renderCommand};
}
