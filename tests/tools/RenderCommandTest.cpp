/*
 * Runs vespira render on a small skin built in each test's scratch folder and on the sample skins,
 * then decodes the PNG it writes and checks pixels exactly. The fixture writes an 8 x 8 green
 * MASTER.BMP with a fuchsia key pixel at (0, 0), and writeSkin adds an Options.dat whose BUTTON
 * uses that picture as a border with the given transparency. Colours are $00BBGGRR, so Red is
 * 0x0000FF.
 */
#include "graphics/BmpWriter.h"
#include "support/PixelFixtures.h"
#include "graphics/ovPNG.h"
#include "graphics/PngWriter.h"
#include "skinfiles/sImageValues.h"
#include "support/TestFiles.h"
#include "support/VespiraRun.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

ToolRun render(const QStringList& args)
{
    return RunVespira(QStringList{"render"} + args);
}

// Decodes PNG bytes, from a file or from standard output, into a bitmap that Pixel and ScanLine
// can read.
TBitmap DecodePng(const QByteArray& bytes)
{
    TPNGGraphic png;
    png.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size()));
    return png.Bitmap();
}

// A skin folder whose BUTTON has a 6 x 6 green border picture with bands of 2
// and a transparent top-left pixel.
class RenderCommand : public ::testing::Test
{
protected:
    RenderCommand()
    {
        TBitmap master = Solid(8, 8, Green);
        SetPixel(master, 0, 0, clFuchsia);
        const std::vector<std::uint8_t> bmp = EncodeBmp(master);
        dir.write("Blue/MASTER.BMP", QByteArray(reinterpret_cast<const char*>(bmp.data()), qsizetype(bmp.size())));
    }

    QString writeSkin(int transparency)
    {
        const std::string border = FormatBorderValue(TsImageValue{0, 0, 6, 6, 1, 0, 2, 0, 2, 2, 2, 2});
        // COLOR=255 is 0x0000FF, the Red constant, so the border is drawn over a red section
        // colour; both transparency keys get the same value.
        const std::string options = "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n[BUTTON]\r\nCOLOR=255\r\nTRANSPARENCY="
            + std::to_string(transparency) + "\r\nHOTTRANSPARENCY=" + std::to_string(transparency) + "\r\nBORDERSMASK=" + border + "\r\n";
        dir.write("Blue/Options.dat", QByteArray::fromStdString(options));
        return dir.file("Blue");
    }

    TestFolder dir;
};

TEST_F(RenderCommand, PaintsTheSectionWithItsBorderOverTheBackgroundColour)
{
    const QString out = dir.file("button.png");
    const ToolRun run = render({writeSkin(0), "--section", "BUTTON", "--size", "8x7", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    const TBitmap image = DecodePng(readFileBytes(out));
    ASSERT_EQ(image.Width(), 8);
    ASSERT_EQ(image.Height(), 7);
    // With bands of 2 on an 8 x 7 image, columns 0..1 and 6..7 and rows 0..1 and 5..6 are border,
    // so (1, 0) and (7, 6) are green and (3, 3) is the red middle.
    EXPECT_EQ(Pixel(image, 0, 0), Red) << "the key pixel keeps what lies beneath: the section colour";
    EXPECT_EQ(Pixel(image, 1, 0), Green);
    EXPECT_EQ(Pixel(image, 3, 3), Red);
    EXPECT_EQ(Pixel(image, 7, 6), Green);
}

TEST_F(RenderCommand, TransparentSectionShowsTheBackgroundAndPngGoesToStandardOutput)
{
    // The background 0000ff is read as RRGGBB, which is blue and is 0xFF0000 as a TColor; without
    // --out the PNG goes to standard output and is read as raw bytes.
    const ToolRun run =
        render({writeSkin(100), "--section", "BUTTON", "--size", "8x7", "--background", "0000ff", "--state", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const TBitmap image = DecodePng(run.outBytes);
    // At transparency 100, the key pixel and the middle show the background while the border stays
    // green.
    EXPECT_EQ(Pixel(image, 0, 0), Blue);
    EXPECT_EQ(Pixel(image, 3, 3), Blue);
    EXPECT_EQ(Pixel(image, 1, 0), Green);
}

// A key-colour border at twice the density is drawn pixel by pixel: every
// pixel of the 1x image becomes two by two.
TEST_F(RenderCommand, ScaleTwoDoublesEveryPixelOfAPixelDrawnBorder)
{
    const QString skin = writeSkin(0);
    const ToolRun once = render({skin, "--section", "BUTTON", "--size", "8x7"});
    const ToolRun twice = render({skin, "--section", "BUTTON", "--size", "8x7", "--scale", "2"});
    ASSERT_EQ(twice.exitCode, 0) << twice.err.toStdString();
    const TBitmap small = DecodePng(once.outBytes), large = DecodePng(twice.outBytes);
    ASSERT_EQ(large.Width(), 16);
    ASSERT_EQ(large.Height(), 14);
    int wrong = 0;
    // Each large pixel (x, y) must equal the small pixel (x / 2, y / 2); for example, (5, 3) maps
    // to (2, 1).
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 16; ++x)
            wrong += Pixel(large, x, y) != Pixel(small, x / 2, y / 2);
    EXPECT_EQ(wrong, 0);
    // A fractional scale is accepted too: 8 x 1.5 gives a width of 12.
    const ToolRun half = render({skin, "--section", "BUTTON", "--size", "8x7", "--scale", "1.5"});
    ASSERT_EQ(half.exitCode, 0) << half.err.toStdString();
    EXPECT_EQ(DecodePng(half.outBytes).Width(), 12);
}

TEST_F(RenderCommand, WrongUsageAndFailures)
{
    const QString skin = writeSkin(0);
    struct Wrong { QStringList args; const char* what; };
    const Wrong wrong[] = {
        {{skin, "--section", "BUTTON"}, "--size is missing"},
        {{skin, "--size", "5x5"}, "--section is missing"},
        {{skin, "--section", "BUTTON", "--size", "0x5"}, "--size: width and height must be 1..16384"},
        {{skin, "--section", "BUTTON", "--size", "99999x99999"}, "--size: width and height must be 1..16384"},
        {{skin, "--section", "BUTTON", "--size", "5"}, "--size: give the size as WIDTHxHEIGHT"},
        {{skin, "--section", "BUTTON", "--size", "5x5", "--background", "red"}, "--background: give the colour as six hex"},
        {{skin, "--section", "BUTTON", "--size", "5x5", "--state", "-1"}, "--state: the state must be a number from 0"},
        {{skin, "--section", "BUTTON", "--size", "5x5", "--colour", "1"}, "unknown option \"--colour\""},
        {{skin, "--section", "BUTTON", "--size", "5x5", "--out", "z.jpg"}, "--out: the image is written as PNG"},
        {{skin, "--section", "BUTTON", "--size"}, "--size: the value is missing"},
        {{skin, "--section", "BUTTON", "--size", "5x5", "--scale", "0.5"}, "--scale: give the device pixels a pixel"},
        {{skin, "--section", "BUTTON", "--size", "5x5", "--scale", "2x"}, "--scale: give the device pixels a pixel"},
        {{"--section", "BUTTON", "--size", "5x5"}, "give the skin first"},
    };
    // Every usage error must exit 2, and stderr must start with "vespira render: " and the reason,
    // followed later by the usage text.
    for (const Wrong& w : wrong) {
        const ToolRun run = render(w.args);
        EXPECT_EQ(run.exitCode, 2) << w.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vespira render: ") + w.what)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("\nusage: vespira render SKIN")) << run.err.toStdString();
    }
    // A section name in the wrong case is a failure, not a usage error: it exits 1 and suggests
    // the right name.
    const ToolRun wrongCase = render({skin, "--section", "button", "--size", "5x5"});
    EXPECT_EQ(wrongCase.exitCode, 1);
    EXPECT_TRUE(wrongCase.err.endsWith("; did you mean BUTTON?\n")) << wrongCase.err.toStdString();
    const QStringList failing[] = {
        {skin, "--section", "EDIT", "--size", "5x5"},
        {dir.file("Missing"), "--section", "BUTTON", "--size", "5x5"},
        {skin, "--section", "BUTTON", "--size", "5x5", "--out", dir.file("no/such/folder/out.png")},
    };
    // A section missing from Options.dat, a missing skin folder and an output path in a missing
    // folder each exit 1 with a single stderr line.
    for (const QStringList& args : failing) {
        const ToolRun run = render(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// The sample skins' framed sections have a plain middle: every row inside
// the bands is the same, whatever the size, so nothing repeats as a stripe.
TEST_F(RenderCommand, SampleSkinsPaintTheirMiddlesWithoutStripes)
{
    for (const char* skin : {"Slate", "Sunrise"}) {
        for (const char* section : {"FORM", "BUTTON", "EDIT"}) {
            SCOPED_TRACE(std::string(skin) + " " + section);
            const QString out = dir.file("section.png");
            // The sample skins are read from the source tree at 120 x 100, so the middle is large.
            const ToolRun run = render({QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins/") + skin, "--section", section,
                                        "--size", "120x100", "--out", out});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            const TBitmap image = DecodePng(readFileBytes(out));
            ASSERT_EQ(image.Height(), 100);
            // The middle is 104 pixels starting at column 8, which leaves 8 on each side of 120;
            // rows 8..91 likewise leave 8 above and below 100, and each must match row 8 exactly.
            const auto middle = [&image](int y) {
                const std::uint8_t* row = image.ScanLine(y) + 8 * image.BytesPerPixel();
                return std::vector<std::uint8_t>(row, row + 104 * image.BytesPerPixel());
            };
            for (int y = 8; y < 92; ++y)
                ASSERT_EQ(middle(y), middle(8)) << "row " << y;
        }
    }
}

} // namespace

// A PNG border picture's alpha reaches the picture exactly: a 25 % black
// shadow over white is 191, an opaque colour stays that colour, even when
// the skin declares a mask for the picture.
TEST_F(RenderCommand, PngBorderPicturesAreBlendedAsTheirAlphaSays)
{
    // The frame is black at alpha 64 everywhere except an opaque 4 x 4 square at 4..7; over white,
    // alpha 64 gives 255 - 64 = 191 in each channel.
    TBitmap frame = Solid(12, 12, 64u << 24, TPixelFormat::pf32bit);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            SetPixel(frame, x, y, RGBColor(224, 96, 80) | 255u << 24);
    const std::vector<std::uint8_t> png = EncodePng(frame, TPngAlpha::Keep);
    dir.write("Shadow/FRAME.PNG", QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size())));
    // Mask types 0 and 1 must render the same; COLOR=16777215 is 0xFFFFFF, the white that the
    // shadow falls on.
    for (const char* maskType : {"0", "1"}) {
        SCOPED_TRACE(maskType);
        dir.write("Shadow/Options.dat", QByteArray("[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nCOLOR=16777215\r\n"
                                                   "BORDERSMASK=!FRAME.PNG!1!") + maskType + "!0\r\n");
        const ToolRun run = render({dir.file("Shadow"), "--section", "BUTTON", "--size", "12x12"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const TBitmap image = DecodePng(run.outBytes);
        ASSERT_EQ(image.Width(), 12);
        // (0, 0) and (11, 5) lie in the shadow and (5, 5) in the opaque square, whose colour must
        // come through unchanged.
        EXPECT_EQ(Pixel(image, 0, 0), Gray(191));
        EXPECT_EQ(Pixel(image, 11, 5), Gray(191));
        EXPECT_EQ(Pixel(image, 5, 5), RGBColor(224, 96, 80));
    }
}
