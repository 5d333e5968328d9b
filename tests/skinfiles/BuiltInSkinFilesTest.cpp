// The generated built-in skins, read with the skin file parsers: every section
// the built-in skins carry is there, every image value parses and names a
// rectangle inside the master bitmap (or a file of the skin), and the packed
// archives hold exactly the committed folders.

#include "graphics/BmpReader.h"
#include "skinfiles/FolderListing.h"
#include "skinfiles/TMemIniFile.h"
#include "skinfiles/ovSkinPack.h"
#include "skinfiles/sImageValues.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Pairs a committed skin folder with the packed archive built from it.
struct TBuiltInSkin
{
    const char* Folder;
    const char* Archive;
};

const TBuiltInSkin builtInSkins[] = {
    {VESPIRA_SOURCE_DIR "/data/Skins/Vespira Light", VESPIRA_SOURCE_DIR "/data/InternalSkins/VespiraLight.vpk"},
    {VESPIRA_SOURCE_DIR "/data/Skins/Vespira Dark", VESPIRA_SOURCE_DIR "/data/InternalSkins/VespiraDark.vpk"},
};

// Lets the test framework print a parameter as its folder path in failure messages, not as raw
// bytes.
void PrintTo(const TBuiltInSkin& skin, std::ostream* out)
{
    *out << skin.Folder;
}

// The sections each built-in skin must carry; extra sections are allowed.
const char* const builtInSections[] = {
    "GLOBALINFO", "MENULINE", "SPLITTER", "DIVIDER", "DIVIDERV", "MAINMENU", "DIALOG", "EDIT", "BARPANEL",
    "WEBBUTTON", "EXTRALINE", "GRIPH", "ROUNDTBN", "STATUSBAR", "HINT", "TRACKBAR", "GAUGE", "CHECKBOX",
    "RADIOBUTTON", "PAGECONTROL", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "PAGECONTROLRIGHT", "ORVAEDIT",
    "ORVACOMBOBOX", "COMBOBOX", "COMBOBTN", "TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT", "TABCONTROL",
    "TABCONTROLBOTTOM", "TABCONTROLLEFT", "TABCONTROLRIGHT", "SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H",
    "SCROLLBAR2V", "SCROLLBTNTOP", "SCROLLBTNBOTTOM", "SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLSLIDERH",
    "SCROLLSLIDERV", "TOOLBUTTON", "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "BUTTON", "BUTTON_BIG", "BUTTON_HUGE",
    "PANEL", "PANEL_LOW", "ICOLINE", "FORM", "FORMTITLE", "BARTITLE", "BAR", "DRAGBAR", "TOOLBAR", "GROUPBOX",
    "MENUITEM", "COLHEADER", "PROGRESSH", "PROGRESSV",
};

// GLOBALINFO keys whose values must classify as glyphs.
const char* const globalImageKeys[] = {
    "BOXCHECKED", "BOXUNCHECKED", "BOXGRAYED", "RADIOCHECKED", "RADIOUNCHECKED", "RADIOGRAYED", "SMALLCHECKED",
    "SMALLUNCHECKED", "SMALLGRAYED", "CHECK", "GRIPIMAGE", "BICONCLOSE", "BICONMAX", "BICONMIN", "BICONNORM",
    "BICONHELP", "SICONCLOSE", "SICONMAX", "SICONMIN", "SICONNORM", "SICONHELP", "TITLEBUTTON",
};

class BuiltInSkinFiles : public testing::TestWithParam<TBuiltInSkin>
{
protected:
    void SetUp() override
    {
        // Loads Options.dat, then decodes the master bitmap named by MASTERBITMAP, found by name
        // without regard to case. An empty or unreadable file stops the test before any check
        // runs.
        folder = GetParam().Folder;
        ASSERT_TRUE(options.LoadFromFile(folder + "/Options.dat"));
        const std::string masterName = options.ReadString("GLOBALINFO", "MASTERBITMAP", "");
        const std::vector<std::uint8_t> bytes = fileBytes(QString::fromStdString(FindFileNoCase(folder, masterName)));
        ASSERT_FALSE(bytes.empty()) << masterName;
        master = ReadBmp(bytes.data(), bytes.size());
    }

    // A rectangle value lies inside the master bitmap and splits into whole frames.
    void expectInsideMaster(const std::string& where, const TsImageValue& image) const
    {
        EXPECT_GE(image.ImageCount, 1) << where;
        // The rectangle must be non-empty and begin at or after the bitmap's origin.
        EXPECT_TRUE(image.Left >= 0 && image.Top >= 0 && image.Left < image.Right && image.Top < image.Bottom) << where;
        EXPECT_LE(image.Right, master.Width()) << where;
        EXPECT_LE(image.Bottom, master.Height()) << where;
        // Guards the modulo against an image count of zero, which the first check has already
        // reported.
        if (image.ImageCount >= 1) {
            // Frames lie side by side: a width of 60 with ImageCount 3 gives three frames of 20.
            EXPECT_EQ((image.Right - image.Left) % image.ImageCount, 0) << where;
        }
        // With MaskType 1 the height must split into two equal halves, so it must be even.
        EXPECT_EQ((image.Bottom - image.Top) % (image.MaskType + 1), 0) << where;
    }

    std::string folder;
    TMemIniFile options;
    TBitmap master;
};

TEST_P(BuiltInSkinFiles, CarriesVersionAuthorDescriptionAndEveryBuiltInSection)
{
    // The built-in skins carry version 6.03, not the 6.22 written by the test skins.
    EXPECT_EQ(options.ReadString("GLOBALINFO", "VERSION", ""), "6.03");
    EXPECT_NE(options.ReadString("GLOBALINFO", "AUTHOR", ""), "");
    EXPECT_NE(options.ReadString("GLOBALINFO", "DESCRIPTION", ""), "");
    for (const char* section : builtInSections)
        EXPECT_TRUE(options.SectionExists(section)) << section;
    for (const char* key : globalImageKeys)
        EXPECT_EQ(ClassifyImageValue(options.ReadString("GLOBALINFO", key, "")), TsImageValueKind::Glyph) << key;
}

TEST_P(BuiltInSkinFiles, EveryImageValueParsesAndLiesInsideTheMasterBitmap)
{
    int images = 0;
    for (const std::string& section : options.ReadSections())
        for (const auto& [key, value] : options.ReadSectionValues(section)) {
            // MASTERBITMAP names the bitmap file itself, not a rectangle, so it is skipped.
            if (section == "GLOBALINFO" && key == "MASTERBITMAP")
                continue;
            const std::string where = section + "/" + key + "=" + value;
            switch (ClassifyImageValue(value)) {
            case TsImageValueKind::Border:
                expectInsideMaster(where, ParseBorderValue(value));
                break;
            case TsImageValueKind::Glyph:
                expectInsideMaster(where, ParseGlyphValue(value));
                break;
            case TsImageValueKind::Texture:
                expectInsideMaster(where, ParseTextureValue(value));
                break;
            case TsImageValueKind::File: {
                const TsFileImageValue file = ParseFileValue(value);
                EXPECT_TRUE(IsFileValueImageName(file.FileName)) << where;
                EXPECT_NE(FindFileNoCase(folder, file.FileName), "") << where;
                break;
            }
            case TsImageValueKind::None:
                // Cancels the increment below, so only values that are images are counted.
                --images;
                break;
            default:
                // Any other kind, including legacy and plain file images, fails the test.
                ADD_FAILURE() << "a legacy or plain file image: " << where;
            }
            ++images;
        }
    // A skin with fewer than 61 image values fails, even if every value it has passes.
    EXPECT_GT(images, 60);
}

TEST_P(BuiltInSkinFiles, GlowListsNameOneKindThreeImageEach)
{
    const std::pair<std::string, std::string> lists[] = {
        {"BUTTON", "GLOW"}, {"GLOBALINFO", "BICONCLOSEGLOW"}, {"GLOBALINFO", "BICONMAXGLOW"}, {"GLOBALINFO", "BICONMINGLOW"}};
    for (const auto& [section, key] : lists) {
        // The key holds the count and the items follow with an index suffix: GLOW=2 means GLOW0
        // and GLOW1 are read.
        const int count = options.ReadInteger(section, key, 0);
        EXPECT_GE(count, 1) << section << "/" << key;
        for (int i = 0; i < count; ++i) {
            const std::string value = options.ReadString(section, key + std::to_string(i), "");
            ASSERT_EQ(ClassifyImageValue(value), TsImageValueKind::File) << value;
            // Each listed glow must be a file image value of kind 3.
            EXPECT_EQ(ParseFileValue(value).Kind, 3) << value;
        }
    }
}

TEST_P(BuiltInSkinFiles, PackedArchiveHoldsTheFolderAsCommitted)
{
    TovSkinConvertor archive;
    // An empty error text means the archive loaded.
    ASSERT_EQ(ErrorOf(LoadPackedFile(GetParam().Archive, archive, true)), "");
    ASSERT_TRUE(archive.OptionsData);
    // The archive's Options.dat must equal the folder's byte for byte.
    EXPECT_EQ(*archive.OptionsData, fileBytes(QString::fromStdString(folder + "/Options.dat")));
    const TResult<std::vector<std::string>> names = PackedFileNames(folder);
    ASSERT_EQ(ErrorOf(names), "");
    // Every folder file but Options.dat is an image item, so the archive has one item fewer than
    // the listing.
    ASSERT_EQ(archive.ImageItems.size() + 1, names.Value().size());
    for (const TovSkinItem& item : archive.ImageItems)
        EXPECT_EQ(item.Data, fileBytes(QString::fromStdString(folder + "/" + item.Name))) << item.Name;
}

INSTANTIATE_TEST_SUITE_P(Generated, BuiltInSkinFiles, testing::ValuesIn(builtInSkins),
                         [](const testing::TestParamInfo<TBuiltInSkin>& info) {
                             // Names the instances by their position in builtInSkins: Light first,
                             // then Dark.
                             return std::string(info.index == 0 ? "Light" : "Dark");
                         });

} // namespace
