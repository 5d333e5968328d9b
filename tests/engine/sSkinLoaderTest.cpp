/*
 * Tests the skin loader, which reads an options text and its images from a folder or a packed
 * archive into a TsSkinModel. The SkinFolder fixture writes one options text and a set of BMP, PNG
 * and JPEG files into a temporary folder. Its Load method loads that folder and collects every
 * loader note, and each test then checks MaskArray, PatternArray, SectionArray and SkinData. The
 * free-standing tests cover conversion errors thrown as ESkinConvertError, the version notice,
 * options files that are refused, double-density masters, and damaged images that are skipped with
 * a note. Load must run before Mask is called, because Mask looks up indexes in the loaded model.
 */
#include "engine/sSkinLoader.h"

#include "engine/sSkinSource.h"

#include "SkinFixtures.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "support/ResultText.h"

#include <gtest/gtest.h>

namespace {

// Options text shared by the fixture tests, where each section exercises one loading rule. It has
// masks laid out with "^", "@" and "~", "!FILE!" image references, a bare file name, the "#" form
// in OLD, inheritance through PARENTCLASS, and numbers written as $FF, 0xFF, plain decimals and
// non-numbers.
const char* const SkinText =
    "[GLOBALINFO]\r\n"
    "MASTERBITMAP=MASTER.BMP\r\n"
    "VERSION=6.03\r\n"
    "AUTHOR=Someone\r\n"
    "SHADOW1BLUR=2\r\n"
    "BORDERCOLOR=$FF\r\n"
    "COLOR=255\r\n"
    "BORDERSMASK=^0000^0000^0030^0030^0000^0000^0000^0000^1^0^0^0\r\n"
    "BOXCHECKED=@0030@0000@0060@0010@3@0\r\n"
    "BICONCLOSEGLOW0=!GLOW.PNG!1!0!3\r\n"
    "[FORM]\r\n"
    "COLOR=0xFF\r\n"
    "FONTCOLOR=red\r\n"
    "BORDERSMASK=^0000^0057^0042^0079^0000^0000^0000^0000^3^0^4^0\r\n"
    "[PAGECONTROL]\r\n"
    "PARENTCLASS=FORM\r\n"
    "TCLEFT=16711680\r\n"
    "SHOWFOCUS=true\r\n"
    "GRADIENTDATA=16579836;15066597;150;0;0;99\r\n"
    "[TABCONTROL]\r\n"
    "PARENTCLASS=PAGECONTROL\r\n"
    "BORDERSMASK=N/A\r\n"
    "TCLEFT=-1\r\n"
    "PATTERN=~0000~0030~0010~0040~10~1\r\n"
    "[Mixed]\r\n"
    "GlyphMask=@0000@0000@0009@0009@3@0\r\n"
    "[BUTTON]\r\n"
    "BORDERSMASK=!BUTTON.BMP!3!1!0\r\n"
    "PATTERN=!TEX.BMP!1!0!1\r\n"
    "GLYPHMASK=!lower.bmp!1!0!2\r\n"
    "IMGTOPLEFT=!NOPE.BMP!1!0!2\r\n"
    "[PANEL]\r\n"
    "BORDERSMASK=panel.bmp\r\n"
    "[OLD]\r\n"
    "BORDERSMASK=# (0,0,10,10) (3)\r\n"
    "NOTHING=#\r\n"
    "[BACK]\r\n"
    "PATTERN=big.jpg\r\n"
    "HOTPATTERN=SMALL.JPEG\r\n";

class SkinFolder : public testing::Test
{
protected:
    // The file names here differ in case from those in the text (MASTER.BMP against Master.bmp,
    // big.jpg against BIG.JPG, SMALL.JPEG against small.jpeg), so the tests show that file lookup
    // ignores case. NOPE.BMP is never written, so that reference is the one that produces a note.
    void SetUp() override
    {
        folder.write("skin/Options.dat", SkinText);
        folder.write("skin/Master.bmp", BmpBytes(64, 80, RGBColor(10, 20, 30)));
        folder.write("skin/BUTTON.BMP", BmpBytes(30, 20, RGBColor(1, 2, 3)));
        folder.write("skin/TEX.BMP", BmpBytes(4, 4, RGBColor(4, 5, 6)));
        folder.write("skin/lower.bmp", BmpBytes(4, 4, RGBColor(4, 5, 6)));
        folder.write("skin/PANEL.BMP", BmpBytes(18, 12, RGBColor(7, 8, 9)));
        // One opaque pure white pixel and one half-transparent red pixel, so the PNG test can see
        // white turned transparent while the other pixel keeps its alpha of 128.
        QImage glow(2, 1, QImage::Format_ARGB32);
        glow.setPixel(0, 0, qRgba(255, 255, 255, 255));
        glow.setPixel(1, 0, qRgba(255, 0, 0, 128));
        folder.write("skin/GLOW.PNG", ImageBytes(glow, "PNG"));
        // 300 x 300 is 90000 pixels and 299 x 300 is 89700. The two files sit on either side of
        // the size that decides between a background pattern and a texture mask.
        folder.write("skin/BIG.JPG", JpegBytes(300, 300));
        folder.write("skin/small.jpeg", JpegBytes(299, 300));
    }

    // Returns the result's Error(), which is empty on success. The note callback appends each
    // note's text so that tests can count the files that were skipped.
    std::string Load()
    {
        return LoadSkinFromPath(model, StdPath(folder.file("skin")), [this](const TsLoadNote& note) {
            notes.push_back(note.Text);
        }).Error();
    }

    // Index into model.MaskArray for the exact section and property pair, or -1 when the pair is
    // absent. Tests cast it to size_t only for pairs that the expected list shows are loaded.
    int Mask(const char* section, const char* prop) const { return model.MaskIndexExact(section, prop); }

    TestFolder folder;
    TsSkinModel model;
    std::vector<std::string> notes;
};

// Masks keep the order in which they appear in the options file, whatever their type. Entries that
// yield no image are left out of MaskArray.
TEST_F(SkinFolder, ImagesInFileOrderWithTheirLayout)
{
    ASSERT_EQ(Load(), "");
    ASSERT_TRUE(model.MasterBitmap);
    EXPECT_EQ(model.MasterBitmap->Width(), 64); // "MASTER.BMP" found as "Master.bmp"
    EXPECT_EQ(model.MasterBitmap->PixelFormat(), TPixelFormat::pf24bit);

    std::vector<std::pair<std::string, std::string>> names;
    for (const TsMaskData& m : model.MaskArray)
        names.emplace_back(m.SectionName, m.PropertyName);
    // PAGECONTROL contributes no mask. BACK's PATTERN goes to PatternArray, so only HOTPATTERN
    // appears from BACK.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GLOBALINFO", "BORDERSMASK"}, {"GLOBALINFO", "BOXCHECKED"}, {"GLOBALINFO", "BICONCLOSEGLOW0"},
        {"FORM", "BORDERSMASK"},       {"TABCONTROL", "PATTERN"},    {"Mixed", "GlyphMask"},
        {"BUTTON", "BORDERSMASK"},     {"BUTTON", "PATTERN"},        {"PANEL", "BORDERSMASK"},
        {"OLD", "BORDERSMASK"},        {"BACK", "HOTPATTERN"}};
    EXPECT_EQ(names, expected);

    const TsMaskData& border = model.MaskArray[std::size_t(Mask("FORM", "BORDERSMASK"))];
    EXPECT_EQ(border.ImgType, itisaBorder);
    // The first four "^" numbers are left, top, right and bottom: a 42 x 22 rect cut from the
    // master. The ninth value, 3, becomes ImageCount and the eleventh, 4, becomes StretchMode.
    EXPECT_EQ(border.R, (TRect{0, 57, 42, 79}));
    EXPECT_EQ(border.ImageCount, 3);
    EXPECT_EQ(border.StretchMode, 4);
    // Worked: each frame is 42 / 3 = 14 wide, and a third of that is 4. With mask type 0 the full
    // height of 22 counts, and 22 / 3 gives 7.
    EXPECT_EQ(border.WL, 4); // all bands 0 and no border width: thirds of a frame
    EXPECT_EQ(border.WT, 7);
    // A layout cut from the master bitmap gets no bitmap of its own.
    EXPECT_FALSE(border.Bmp);

    const TsMaskData& texture = model.MaskArray[std::size_t(Mask("TABCONTROL", "PATTERN"))];
    EXPECT_EQ(texture.ImgType, itisaTexture);
    // "~0000~0030~0010~0040~10~1" gives R {0, 30, 10, 40}, StretchMode 10 from the fifth value and
    // MaskType 1 from the sixth. ImageCount takes the value 1.
    EXPECT_EQ(texture.StretchMode, 10);
    EXPECT_EQ(texture.MaskType, 1);
    EXPECT_EQ(texture.ImageCount, 1);

    const TsMaskData& glyph = model.MaskArray[std::size_t(Mask("GLOBALINFO", "BOXCHECKED"))];
    EXPECT_EQ(glyph.ImgType, itisaGlyph);
    // "@0030@0000@0060@0010@3@0" gives R {30, 0, 60, 10} and 3 frames. Glyphs get no border band,
    // so WL stays 0.
    EXPECT_EQ(glyph.R, (TRect{30, 0, 60, 10}));
    EXPECT_EQ(glyph.ImageCount, 3);
    EXPECT_EQ(glyph.WL, 0);
}

TEST_F(SkinFolder, ImageFilesGetTheirOwnBitmaps)
{
    ASSERT_EQ(Load(), "");
    const TsMaskData& button = model.MaskArray[std::size_t(Mask("BUTTON", "BORDERSMASK"))];
    ASSERT_TRUE(button.Bmp);
    // An image file reference covers the whole file, which is 30 x 20 here, and is kept in the
    // mask's own Bmp.
    EXPECT_EQ(button.R, (TRect{0, 0, 30, 20}));
    EXPECT_EQ(button.ImageCount, 3);
    EXPECT_EQ(button.MaskType, 1);
    EXPECT_EQ(button.StretchMode, 4);
    EXPECT_EQ(button.WL, 3);  // 30 / (3 x 3)
    EXPECT_EQ(button.WT, 3);  // 20 / (2 x 3)
    EXPECT_EQ(model.MaskArray[std::size_t(Mask("BUTTON", "PATTERN"))].ImgType, itisaTexture);

    const TsMaskData& panel = model.MaskArray[std::size_t(Mask("PANEL", "BORDERSMASK"))];
    ASSERT_TRUE(panel.Bmp);
    // The bare name "panel.bmp" is found as PANEL.BMP. As a border it is read as 3 frames over a
    // mask band, giving ImageCount 3 and MaskType 1.
    EXPECT_EQ(panel.ImageCount, 3);
    EXPECT_EQ(panel.MaskType, 1);
    EXPECT_EQ(panel.WL, 2); // 18 / 9
    EXPECT_EQ(panel.WT, 2); // 12 / 6

    const TsMaskData& old = model.MaskArray[std::size_t(Mask("OLD", "BORDERSMASK"))];
    // "# (0,0,10,10) (3)" takes R from the first parentheses and the frame count from the second,
    // with StretchMode 1 and BorderWidth 0.
    EXPECT_EQ(old.R, (TRect{0, 0, 10, 10}));
    EXPECT_EQ(old.ImageCount, 3);
    EXPECT_EQ(old.StretchMode, 1);
    EXPECT_EQ(old.BorderWidth, 0);

    // ".bmp" in lower case names no image; a missing file is skipped with a note.
    EXPECT_EQ(Mask("BUTTON", "GLYPHMASK"), -1);
    EXPECT_EQ(Mask("BUTTON", "IMGTOPLEFT"), -1);
    // Exactly one note: the lower-case ".bmp" reference is dropped without one, and only the
    // missing NOPE.BMP is reported.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("NOPE.BMP"), std::string::npos);
}

TEST_F(SkinFolder, PngGlowImagesMakePureWhiteTransparent)
{
    ASSERT_EQ(Load(), "");
    const TsMaskData& glow = model.MaskArray[std::size_t(Mask("GLOBALINFO", "BICONCLOSEGLOW0"))];
    EXPECT_EQ(glow.ImgType, itisaGlow);
    ASSERT_TRUE(glow.Bmp);
    ASSERT_EQ(glow.Bmp->PixelFormat(), TPixelFormat::pf32bit);
    // The bytes are in blue, green, red, alpha order. The white pixel becomes all zero, while the
    // half-transparent red keeps 255 red and alpha 128 without premultiplying.
    EXPECT_EQ(PixelBytes(*glow.Bmp), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 255, 128}));
}

TEST_F(SkinFolder, JpegsFrom90000PixelsStayBackgrounds)
{
    ASSERT_EQ(Load(), "");
    // big.jpg, at 90000 pixels, becomes the only background pattern. small.jpeg, at 89700 pixels,
    // becomes a texture mask that holds its own bitmap.
    ASSERT_EQ(model.PatternArray.size(), 1u);
    EXPECT_EQ(model.PatternArray[0].SectionName, "BACK");
    EXPECT_EQ(model.PatternArray[0].PropertyName, "PATTERN");
    EXPECT_EQ(model.PatternArray[0].Img->Width(), 300);
    const TsMaskData& small = model.MaskArray.back();
    EXPECT_EQ(small.PropertyName, "HOTPATTERN");
    EXPECT_EQ(small.ImgType, itisaTexture);
    ASSERT_TRUE(small.Bmp);
    EXPECT_EQ(small.Bmp->Width(), 299);
    EXPECT_EQ(small.R, (TRect{0, 0, 299, 300}));
}

TEST_F(SkinFolder, SectionsAreCompleteWithInheritance)
{
    ASSERT_EQ(Load(), "");
    // SkinData is filled from GLOBALINFO. The absent SHADOW1OFFSET stays 0, "$FF" reads as 255,
    // and SkinPath gets a trailing slash.
    EXPECT_EQ(model.SkinData.Version, 6.03);
    EXPECT_EQ(model.SkinData.Author, "Someone");
    EXPECT_EQ(model.SkinData.Shadow1Blur, 2);
    EXPECT_EQ(model.SkinData.Shadow1Offset, 0);
    EXPECT_EQ(model.SkinData.BorderColor, 255u);
    EXPECT_EQ(model.SkinData.SkinPath, StdPath(folder.file("skin")) + "/");

    const TsGeneralData& form = model.SectionArray[std::size_t(model.SectionIndexOf("FORM"))];
    // In FORM, a colour that is no number quietly falls back to the default instead of throwing.
    // An absent GRADIENTDATA is stored as " " with no gradient entries, and FadingIterations and
    // HotColor take their defaults.
    EXPECT_EQ(form.Color, 255u);       // 0xFF
    EXPECT_EQ(form.FontColor[1], 0u);  // "red" is no number: default
    EXPECT_EQ(form.GradientData, " ");
    EXPECT_TRUE(form.GradientArray.empty());
    EXPECT_EQ(form.FadingIterations, 5);
    EXPECT_EQ(form.HotColor, clWhite);

    const TsGeneralData& page = model.SectionArray[std::size_t(model.SectionIndexOf("PAGECONTROL"))];
    EXPECT_EQ(page.ParentClass, "FORM");
    // PAGECONTROL has no COLOR of its own and takes FORM's 255 through PARENTCLASS. Its gradient
    // text yields a single entry.
    EXPECT_EQ(page.Color, 255u);
    EXPECT_TRUE(page.ShowFocus);
    ASSERT_EQ(page.GradientArray.size(), 1u);
    EXPECT_EQ(page.GradientArray[0].Percent, 100u);

    const TsGeneralData& tab = model.SectionArray[std::size_t(model.SectionIndexOf("TABCONTROL"))];
    // TABCONTROL inherits along TABCONTROL to PAGECONTROL to FORM. TCLEFT=-1 keeps PAGECONTROL's
    // 16711680, and BORDERSMASK=N/A resolves to FORM's border index.
    EXPECT_EQ(tab.FontColor[2], 16711680u); // -1 cannot switch off the parent's contour
    EXPECT_EQ(tab.FontColor[3], TColor(-1));
    EXPECT_EQ(tab.BorderIndex, Mask("FORM", "BORDERSMASK")); // "N/A" is no image
    EXPECT_EQ(tab.ImgTopLeft, -1);

    const TsGeneralData& global = model.SectionArray[0];
    EXPECT_EQ(global.SectionName, "GLOBALINFO");
    // GLOBALINFO is the first section, and its BorderIndex keeps -1.
    EXPECT_EQ(global.BorderIndex, -1); // never resolved for GLOBALINFO
}

TEST(SkinLoad, ConversionErrorsNameSectionKeyAndValue)
{
    // Each case holds one malformed value: a border with only three numbers, a glyph whose fourth
    // number is cut short, a non-number, and a fraction where an integer is read. The exception
    // must carry the section, the key and the raw value, and what() must quote that value.
    struct Case { const char* text; const char* section; const char* key; const char* value; };
    for (const Case c : {Case{"[A]\r\nBORDERSMASK=^0000^0000^0030\r\n", "A", "BORDERSMASK", "^0000^0000^0030"},
                         Case{"[A]\r\nGLYPHMASK=@0000@0000@0030@001\r\n", "A", "GLYPHMASK", "@0000@0000@0030@001"},
                         Case{"[GLOBALINFO]\r\nSHADOW1BLUR=abc\r\n", "GLOBALINFO", "SHADOW1BLUR", "abc"},
                         Case{"[GLOBALINFO]\r\nBICONMINGLOWMARGIN=1.5\r\n", "GLOBALINFO", "BICONMINGLOWMARGIN", "1.5"}}) {
        TestFolder folder;
        folder.write("Options.dat", c.text);
        TsSkinModel model;
        try {
            (void)LoadSkinFromPath(model, StdPath(folder.path()));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ESkinConvertError& e) {
            EXPECT_EQ(e.Section, c.section);
            EXPECT_EQ(e.Key, c.key);
            EXPECT_EQ(e.Value, c.value);
            EXPECT_NE(std::string(e.what()).find(c.value), std::string::npos);
        }
    }
}

TEST(SkinLoad, VersionNotices)
{
    // 5.5 and 6.29 give an empty notice. 7 gives the fixed two-line text.
    EXPECT_EQ(VersionNotice(5.5), "");
    EXPECT_EQ(VersionNotice(6.29), "");
    EXPECT_EQ(VersionNotice(7),
              "This version of skin have not complete supported by the Orvalen package.\r\n"
              "Components must be updated to latest version for using this skin.");
}

TEST(SkinLoad, FolderWithoutOptionsIsRefused)
{
    TestFolder folder;
    TsSkinModel model;
    // A folder without Options.dat is refused with its path in the message, and the model is left
    // untouched.
    EXPECT_EQ(LoadSkinFromPath(model, StdPath(folder.path())).Error(), StdPath(folder.path()) + " has no Options.dat");
    EXPECT_TRUE(model.SectionArray.empty());
}

// An options file that cannot be one (empty, binary, without a section)
// gives no skin at all, in a folder and packed, rather than a skin of
// defaults painted over nothing.
TEST(SkinLoad, OptionsThatAreNoOptionsFileAreRefused)
{
    const struct
    {
        const char* What;
        QByteArray Text;
        // Said is appended to the options path for a folder, or to "Options.dat in <archive>" for
        // a packed skin. The explicit lengths 23 and 29 keep the embedded zero bytes, which a bare
        // char pointer would stop at.
        std::string Said; // after the options file's name
    } cases[] = {
        {"empty", "", " is empty"},
        {"blank lines", " \r\n\r\n\t\r\n", " is empty"},
        {"an image", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\r\n[A]\r\n", 23), " is binary, not the text of an options file"},
        {"a section after a zero byte", QByteArray("BM\0\0\r\n[GLOBALINFO]\r\nCOLOR=1\r\n", 29),
         " is binary, not the text of an options file"},
        {"text without sections", "some words\r\nCOLOR=255\r\n", " has no [SECTION] line, so it is no skin's options file"},
        {"a section in a comment", ";[GLOBALINFO]\r\n", " has no [SECTION] line, so it is no skin's options file"},
    };
    // Each case is checked three ways: loading the folder, loading the packed archive, and reading
    // the options alone with ReadSkinOptions.
    for (const auto& test : cases) {
        TestFolder folder;
        folder.write("skin/Options.dat", test.Text);
        const std::string options = StdPath(folder.file("skin/Options.dat"));
        TsSkinModel model;
        EXPECT_EQ(LoadSkinFromPath(model, StdPath(folder.file("skin"))).Error(), options + test.Said) << test.What;
        EXPECT_TRUE(model.SectionArray.empty()) << test.What;

        const std::string archive = StdPath(folder.file("skin.vpk"));
        // Packing succeeds even for unusable options. The refusal comes only when the archive is
        // read.
        ASSERT_EQ(ErrorOf(PackFolder(StdPath(folder.file("skin")), archive)), "") << test.What;
        EXPECT_EQ(LoadSkinFromPath(model, archive).Error(), "Options.dat in " + archive + test.Said) << test.What;
        TMemIniFile document;
        EXPECT_EQ(ErrorOf(ReadSkinOptions(archive, document)), "Options.dat in " + archive + test.Said) << test.What;
    }
    // Counter-check: an options file holding only "[A]" loads and yields one section, so the
    // refusals above are not caused by a lack of keys.
    TestFolder folder;
    folder.write("skin/Options.dat", "[A]\r\n");
    TsSkinModel model;
    EXPECT_EQ(LoadSkinFromPath(model, StdPath(folder.file("skin"))).Error(), "");
    EXPECT_EQ(model.SectionArray.size(), 1u);
}

TEST_F(SkinFolder, PackedSkinLoadsTheSameImagesFromTheArchive)
{
    ASSERT_EQ(Load(), "");
    const std::string archive = StdPath(folder.file("Packed.vpk"));
    // The source folder is given with a trailing slash here.
    ASSERT_EQ(ErrorOf(PackFolder(StdPath(folder.file("skin")) + "/", archive)), "");
    TsSkinModel packed;
    ASSERT_EQ(LoadSkinFromPath(packed, archive).Error(), "");
    EXPECT_TRUE(packed.PackedSource);
    // A packed skin's SkinPath is the folder that holds the archive, with a trailing slash.
    EXPECT_EQ(packed.SkinData.SkinPath, StdPath(folder.path()) + "/");
    EXPECT_EQ(packed.MasterBitmap->Width(), 64);
    // Packing takes no ".jpeg" files, so the small background is missing there.
    ASSERT_EQ(packed.MaskArray.size(), model.MaskArray.size() - 1);
    EXPECT_EQ(model.MaskArray.back().PropertyName, "HOTPATTERN");
    // Masks must appear in the same order in both loads, and each must have its own bitmap in
    // exactly the same cases.
    for (std::size_t i = 0; i < packed.MaskArray.size(); ++i) {
        EXPECT_EQ(packed.MaskArray[i].PropertyName, model.MaskArray[i].PropertyName);
        EXPECT_EQ(bool(packed.MaskArray[i].Bmp), bool(model.MaskArray[i].Bmp)) << i;
    }
    EXPECT_EQ(packed.PatternArray.size(), 1u);
    EXPECT_EQ(packed.SectionArray.size(), model.SectionArray.size());
}

// A master drawn at double density sits beside the master under the same
// name with "@2x" (any case, BMP or PNG) and is kept at exactly twice its size.
TEST(SkinLoad, DoubleDensityMasterIsFoundBesideTheMaster)
{
    // 40 x 20 is exactly twice the 20 x 10 master written below.
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(QColor(1, 2, 3));
    const struct
    {
        const char* file;
        QByteArray bytes;
        int width; // 0: none kept
        const char* note;
    } cases[] = {
        {"Master@2x.bmp", BmpBytes(40, 20, RGBColor(9, 9, 9)), 40, nullptr},
        {"MASTER@2X.PNG", ImageBytes(png, "PNG"), 40, nullptr},
        {"master@2x.bmp", BmpBytes(41, 20, RGBColor(9, 9, 9)), 0,
         "[GLOBALINFO] MASTERBITMAP: image \"MASTER@2X.BMP\" (41 x 20) is not twice the master bitmap (20 x 10) and is left out"},
        {"Other@2x.bmp", BmpBytes(40, 20, RGBColor(9, 9, 9)), 0, nullptr},
    };
    // Each case gets a fresh folder, so only one candidate file lies beside the master.
    for (const auto& c : cases) {
        TestFolder folder;
        folder.write("Options.dat", "[GLOBALINFO]\r\nMASTERBITMAP=Master.bmp\r\n");
        folder.write("Master.bmp", BmpBytes(20, 10, RGBColor(1, 1, 1)));
        folder.write(c.file, c.bytes);
        TsSkinModel model;
        std::vector<std::string> notes;
        ASSERT_EQ(LoadSkinFromPath(model, StdPath(folder.path()), [&](const TsLoadNote& note) { notes.push_back(note.Text); })
                      .Error(),
                  "");
        EXPECT_EQ(model.MasterBitmap2x ? model.MasterBitmap2x->Width() : 0, c.width) << c.file;
        EXPECT_EQ(notes, c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{}) << c.file;
        // A kept double-density master is stored as 24-bit, even when it comes from a PNG.
        if (model.MasterBitmap2x)
            EXPECT_EQ(model.MasterBitmap2x->PixelFormat(), TPixelFormat::pf24bit);
    }
}

// All four images are damaged, yet loading succeeds. The master stays as an empty bitmap, no mask
// or pattern is made, both sections remain, and each damaged file gives one note, four in all.
TEST(SkinLoad, DamagedImagesAreSkippedNotFatal)
{
    TestFolder folder;
    folder.write("Options.dat", "[GLOBALINFO]\r\nMASTERBITMAP=M.BMP\r\n[A]\r\nBORDERSMASK=!X.BMP!1!0!0\r\n"
                                "PATTERN=Y.JPG\r\nGLOW0=!Z.PNG!1!0!3\r\n");
    folder.write("M.BMP", "BM not really");
    folder.write("X.BMP", "BM\x10\x00");
    folder.write("Y.JPG", "\xFF\xD8\xFF garbage");
    folder.write("Z.PNG", "\x89PNG\r\n\x1a\n");
    TsSkinModel model;
    std::vector<std::string> notes;
    ASSERT_EQ(LoadSkinFromPath(model, StdPath(folder.path()),
                               [&](const TsLoadNote& note) { notes.push_back(note.Text); })
                  .Error(),
              "");
    EXPECT_TRUE(model.MasterBitmap && model.MasterBitmap->Empty());
    EXPECT_TRUE(model.MaskArray.empty());
    EXPECT_TRUE(model.PatternArray.empty());
    EXPECT_EQ(model.SectionArray.size(), 2u);
    EXPECT_EQ(notes.size(), 4u);
}

} // namespace
