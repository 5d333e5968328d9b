// Skins from strangers: long chains, loops, images named many times, and
// files that claim more memory than a skin may take.
#include "engine/sSkinLoader.h"

#include "SkinFixtures.h"
#include "engine/sColorAdjust.h"
#include "engine/sSkinSource.h"
#include "skinfiles/TMemIniFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds a section record with only its name and parent set, which are the two fields the name
// tables and the parent-chain searches read.
TsGeneralData Section(const std::string& name, const std::string& parent)
{
    TsGeneralData d;
    d.SectionName = name;
    d.ParentClass = parent;
    return d;
}

// emplace_back leaves every other field of the image record at its default, so only the look-ups
// by section and key can see it.
void AddMask(TsSkinModel& model, const std::string& section, const std::string& prop)
{
    TsMaskData& mask = model.MaskArray.emplace_back();
    mask.SectionName = section;
    mask.PropertyName = prop;
}

// Loads the skin folder with the settings configure gives the load.
template <typename Configure>
TsSkinModel LoadFolder(const TestFolder& folder, Configure configure)
{
    TsSkinModel model;
    TsSkinLoadContext context{model};
    // configure runs on the context before loading, so budgets, hue offsets and note sinks are
    // already set when images are decoded.
    configure(context);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; the model is returned even after a failed load, so the caller's own checks
    // still report.
    EXPECT_TRUE(LoadSkinSource(SkinSourceOfPath(StdPath(folder.path())), context).Ok());
    return model;
}

} // namespace

// The one-pass resolution of every section's images must give what the chain
// search gives for each section alone.
TEST(SkinLimits, ImageIndexesOfAllSectionsAgreeWithTheChainSearch)
{
    TsSkinModel model;
    // The sections form a plain chain A to B to C, a two-section loop with TAIL leading into it, a
    // section that is its own parent, one with an empty name, one whose parent does not exist, and
    // NAMEONLY, which has a parent but no images of its own.
    for (const auto& [name, parent] : std::vector<std::pair<std::string, std::string>>{
             {"A", "B"}, {"B", "C"}, {"C", ""}, {"LOOPA", "LOOPB"}, {"LOOPB", "LOOPA"}, {"TAIL", "LOOPA"},
             {"SELF", "SELF"}, {"", "C"}, {"ORPHAN", "NONE"}, {"NAMEONLY", "C"}})
        model.SectionArray.push_back(Section(name, parent));
    AddMask(model, "C", "BORDERSMASK");
    AddMask(model, "B", "BORDERSMASK");
    AddMask(model, "LOOPB", "BORDERSMASK");
    AddMask(model, "NONE", "BORDERSMASK"); // images of a name that is no section
    // The first pass runs before IndexNames and the second after it, so the search with name
    // tables and the search without them are both held to the same answers.
    for (bool indexed : {false, true}) {
        if (indexed)
            model.IndexNames();
        // MaskIndexesOf returns one entry per section, in SectionArray order, which is why it is
        // indexed by i below.
        const std::vector<int> all = model.MaskIndexesOf("BORDERSMASK");
        for (int i = 0; i < int(model.SectionArray.size()); ++i)
            EXPECT_EQ(all[std::size_t(i)],
                      model.MaskIndexOf(i, model.SectionArray[std::size_t(i)].SectionName, "BORDERSMASK"))
                << model.SectionArray[std::size_t(i)].SectionName;
    }
    // A owns no image, so B's image (MaskArray index 1) is found before C's (index 0): the nearest
    // ancestor wins.
    EXPECT_EQ(model.MaskIndexOf(0, "A", "BORDERSMASK"), 1);
    // TAIL's search goes to LOOPA and then LOOPB, which owns index 2; the loop back to LOOPA must
    // end the walk instead of repeating it.
    EXPECT_EQ(model.MaskIndexOf(5, "TAIL", "BORDERSMASK"), 2);
}

TEST(SkinLimits, NameTablesNeverAnswerForArraysThatChanged)
{
    TsSkinModel model;
    model.SectionArray.push_back(Section("A", ""));
    AddMask(model, "A", "GLYPHMASK");
    model.IndexNames();
    model.SectionArray.push_back(Section("B", ""));
    AddMask(model, "B", "GLYPHMASK");
    // B was added after IndexNames, so getting 1 back shows that the tables are not used once the
    // arrays differ from what was indexed.
    EXPECT_EQ(model.SectionIndexOf("B"), 1);
    EXPECT_EQ(model.MaskIndexExact("B", "GLYPHMASK"), 1);
    model.ClearModel();
    model.SectionArray.push_back(Section("C", ""));
    AddMask(model, "C", "GLYPHMASK");
    // After ClearModel, A must not be found, although the old table would still have mapped it to
    // 0.
    EXPECT_EQ(model.SectionIndexOf("A"), -1);
    EXPECT_EQ(model.MaskIndexExact("C", "GLYPHMASK"), 0);
}

TEST(SkinLimits, LongChainsGiveEverySectionItsInheritedValues)
{
    std::string text;
    constexpr int depth = 3000;
    for (int i = 0; i < depth; ++i)
        text += "[S" + std::to_string(i) + "]\r\nPARENTCLASS=S" + std::to_string(i + 1) + "\r\n";
    text += "[S" + std::to_string(depth) + "]\r\nPARENTCLASS=S0\r\nTRANSPARENCY=30\r\n"
            "BORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^4^1\r\n";
    TMemIniFile document;
    document.SetText(text);
    TsSkinModel model;
    TsSkinLoadContext context{model};
    // The document is handed over already parsed, so LoadSkinModel runs without any folder or
    // image files.
    context.SkinDocument = &document;
    LoadSkinModel(context);
    ASSERT_EQ(model.SectionArray.size(), std::size_t(depth + 1));
    for (const TsGeneralData& d : model.SectionArray) {
        // Every section, however far it is from S3000, must arrive at the same inherited
        // transparency and border index.
        EXPECT_EQ(d.Transparency, 30) << d.SectionName;
        EXPECT_EQ(d.BorderIndex, 0) << d.SectionName;
    }
}

// One file named by several keys is decoded once: the images share it, and
// colour adjustment changes it once.
TEST(SkinLimits, AnImageNamedByManyKeysIsDecodedOnce)
{
    TestFolder folder;
    // Three keys in two sections all name G.PNG, so a single decode has to serve all of them.
    folder.write("Options.dat", "[A]\r\nGLOW0=!G.PNG!1!0!3\r\nGLOW1=!G.PNG!1!0!3\r\n[B]\r\nGLYPHMASK=!G.PNG!1!0!2\r\n");
    QImage glow(1, 1, QImage::Format_ARGB32);
    glow.setPixel(0, 0, qRgba(200, 40, 40, 255));
    folder.write("G.PNG", ImageBytes(glow, "PNG"));
    // Each call builds a fresh model, so the plain load and the hue-turned load share no bitmaps.
    auto load = [&](int hue) { return LoadFolder(folder, [hue](TsSkinLoadContext& c) { c.HueOffset = hue; }); };
    const TsSkinModel plain = load(0);
    ASSERT_EQ(plain.MaskArray.size(), 3u);
    // Equal shared pointers mean that every key points at one decoded bitmap object, not at copies
    // of it.
    EXPECT_EQ(plain.MaskArray[0].Bmp, plain.MaskArray[1].Bmp);
    EXPECT_EQ(plain.MaskArray[0].Bmp, plain.MaskArray[2].Bmp);
    const TsSkinModel turned = load(120);
    // The reference is a copy of the plain bitmap turned once by ApplyHueOffset; if the shared
    // image had been turned once per key, the loaded result would differ from it.
    TBitmap once = *plain.MaskArray[0].Bmp;
    TsSkinModel single;
    single.MaskArray.emplace_back().Bmp = std::make_shared<TBitmap>(once);
    ApplyHueOffset(single, 120);
    EXPECT_EQ(PixelBytes(*turned.MaskArray[2].Bmp), PixelBytes(*single.MaskArray[0].Bmp));
}

// Images beyond what is left of the budget, or wider than any skin image may
// be, are left out with a note; the rest of the skin loads.
TEST(SkinLimits, ImagesBeyondTheBudgetAreLeftOutNamingThem)
{
    TestFolder folder;
    // B3 names a file with a raw escape byte in its name, which the note has to show escaped.
    folder.write("Options.dat", "[A]\r\nB1=!ONE.BMP!1!0!0\r\nB2=!ONE.BMP!1!0!0\r\nB3=!T\x1bWO.BMP!1!0!0\r\n"
                                "B4=!WIDE.BMP!1!0!0\r\nB5=!SMALL.BMP!1!0!0\r\n");
    folder.write("ONE.BMP", BmpBytes(100, 100, RGBColor(1, 2, 3)));
    folder.write("T\x1bWO.BMP", BmpBytes(100, 100, RGBColor(1, 2, 3)));
    folder.write("WIDE.BMP", BmpBytes(MaxSkinImageSide + 1, 1, RGBColor(1, 2, 3)));
    folder.write("SMALL.BMP", BmpBytes(10, 10, RGBColor(1, 2, 3)));
    std::vector<std::string> notes;
    // The shared image and the small one fit the budget, the second large one does not.
    const TsSkinModel model = LoadFolder(folder, [&](TsSkinLoadContext& c) {
        // 100 * 100 * 3 + 10 * 10 * 4 = 30400 bytes. ONE.BMP counts once although both B1 and B2
        // name it, and it leaves 400 bytes, which is just what SMALL.BMP takes. The second 100 x
        // 100 image therefore no longer fits.
        c.ImageBudget = 100 * 100 * 3 + 10 * 10 * 4;
        c.Notes = [&](const TsLoadNote& note) { notes.push_back(note.Text); };
    });
    std::vector<std::string> keys;
    for (const TsMaskData& m : model.MaskArray)
        keys.push_back(m.PropertyName);
    // The kept keys stay in their file order, with the two left-out keys simply missing.
    EXPECT_EQ(keys, (std::vector<std::string>{"B1", "B2", "B5"}));
    ASSERT_EQ(notes.size(), 2u);
    // The note names the section and key, shows the escape byte as the text \x1B, and gives both
    // the total budget and what was left of it.
    EXPECT_EQ(notes[0], "[A] B3: image \"T\\x1BWO.BMP\" (100 x 100) is left out: a skin's images may have sides of up "
                        "to 8192 pixels and take 30400 bytes together, 400 bytes of it left");
    // WIDE.BMP is MaxSkinImageSide + 1 = 8193 pixels wide, so it is refused by its side alone,
    // before the budget is considered.
    EXPECT_TRUE(notes[1].starts_with("[A] B4: image \"WIDE.BMP\" (8193 x 1) is left out")) << notes[1];
}

TEST(SkinLimits, OversizedOptionsFilesAreRefused)
{
    TestFolder folder;
    QFile options(folder.file("Options.dat"));
    // resize makes the file one byte larger than MaxOptionsSize without writing any content, so
    // the refusal can only come from the size.
    ASSERT_TRUE(options.open(QIODevice::WriteOnly) && options.resize(qint64(MaxOptionsSize) + 1));
    options.close();
    TsSkinModel model;
    EXPECT_EQ(LoadSkinFromPath(model, StdPath(folder.path())).Error(),
              StdPath(folder.file("Options.dat")) + " is larger than 16 MiB");
    // A refused file adds nothing to the model.
    EXPECT_TRUE(model.SectionArray.empty());
}

TEST(SkinLimits, EchoedSkinTextIsEscapedAndCut)
{
    TMemIniFile document;
    // The value is A, raw control bytes with ]0;x between them, 10000 nines and z: 1 + 1 + 4 + 1 +
    // 10000 + 1 = 10008 bytes.
    document.SetText("[GLOBALINFO]\r\nSHADOW1BLUR=A\x1b]0;x\x07" + std::string(10000, '9') + "z\r\n");
    TsSkinModel model;
    TsSkinLoadContext context{model};
    context.SkinDocument = &document;
    try {
        // SHADOW1BLUR cannot be converted from this text, so the load has to throw
        // ESkinConvertError; falling through to the next line is a failure.
        LoadSkinModel(context);
        ADD_FAILURE() << "no conversion error";
    } catch (const ESkinConvertError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find('\x1b'), std::string::npos);
        EXPECT_EQ(message.find('\x07'), std::string::npos);
        // In the message, the control bytes appear as \xNN text, and the start of the digit run is
        // kept.
        EXPECT_NE(message.find("A\\x1B]0;x\\x07999"), std::string::npos) << message;
        // Under 300 characters, so the message is cut well short of the 10000 digits, while
        // e.Value keeps all of them.
        EXPECT_LT(message.size(), 300u);
        EXPECT_EQ(e.Value.size(), 10008u); // the whole value stays available to callers
    }
}

// Painting takes a section's textures from the indices resolved at load; they
// must be what the look-ups by name give.
TEST(SkinLimits, TextureIndexesResolvedAtLoadMatchTheLookUps)
{
    TestFolder folder;
    // A takes PATTERN from a master-bitmap rectangle and HOTPATTERN from BIG.JPG, B overrides only
    // HOTPATTERN, C has nothing of its own, and LOOPA gets its PATTERN only through its loop with
    // LOOPB.
    folder.write("Options.dat", "[GLOBALINFO]\r\nMASTERBITMAP=M.BMP\r\n"
                                "[A]\r\nPATTERN=~0000~0000~0004~0004~00~0\r\nHOTPATTERN=BIG.JPG\r\n"
                                "[B]\r\nPARENTCLASS=A\r\nHOTPATTERN=~0000~0000~0002~0002~01~0\r\n"
                                "[C]\r\nPARENTCLASS=B\r\n"
                                "[LOOPA]\r\nPARENTCLASS=LOOPB\r\n[LOOPB]\r\nPARENTCLASS=LOOPA\r\nPATTERN=BIG.JPG\r\n");
    folder.write("M.BMP", BmpBytes(8, 8, RGBColor(1, 2, 3)));
    folder.write("BIG.JPG", JpegBytes(300, 300));
    TsSkinModel model;
    ASSERT_EQ(LoadSkinFromPath(model, StdPath(folder.path())).Error(), "");
    ASSERT_EQ(model.PatternArray.size(), 2u);
    for (int i = 0; i < int(model.SectionArray.size()); ++i) {
        const TsGeneralData& d = model.SectionArray[std::size_t(i)];
        // Each index resolved at load is compared with the name look-up for its own array: the
        // Pattern fields with MaskIndexOf, and the Background fields with PatternIndexOf.
        EXPECT_EQ(d.PatternIndex, model.MaskIndexOf(i, d.SectionName, "PATTERN")) << d.SectionName;
        EXPECT_EQ(d.HotPatternIndex, model.MaskIndexOf(i, d.SectionName, "HOTPATTERN")) << d.SectionName;
        EXPECT_EQ(d.BackgroundIndex, model.PatternIndexOf(i, d.SectionName, "PATTERN")) << d.SectionName;
        EXPECT_EQ(d.HotBackgroundIndex, model.PatternIndexOf(i, d.SectionName, "HOTPATTERN")) << d.SectionName;
    }
    // Sections keep their file order with GLOBALINFO first, so index 3 is C and index 4 is LOOPA.
    EXPECT_GE(model.SectionArray[3].PatternIndex, 0);      // C inherits A's texture
    EXPECT_GE(model.SectionArray[4].BackgroundIndex, 0);   // LOOPA through its loop
}
