/*
 * Tests TsSkinManager, which finds a skin by name among packed .vpk files and folders in its skin
 * directory and its internal stored skins, loads it, and announces each change through broadcast
 * sub-commands. The ManagerTest fixture installs a process-wide broadcast hook and message handler
 * in SetUp and removes them in TearDown. It records every sub-command, its sender and every
 * message, so tests can check the exact order of SetSkin, StopFading and Refresh. Helpers build
 * folder skins, packed skins and the packed bytes for stored skins from the one options text that
 * SkinText returns. Scenarios include source precedence, fallback and deactivation, failed loads
 * that keep the earlier state, colour changes, the default manager, deferred loading, common
 * sections and directory resolution.
 */
#include "engine/sSkinManager.h"

#include "SkinFixtures.h"
#include "engine/sSkinCommand.h"
#include "skinfiles/ovSkinPack.h"
#include "support/ResultText.h"
#include "support/ScopedProcessSettings.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

// A minimal skin with a BUTTON colour and a border mask. MASTERBITMAP names MASTER.BMP while the
// folder helper writes Master.bmp, so the lookup must ignore case.
std::string SkinText(const char* color, const char* version = "6.03")
{
    return std::string("[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\nVERSION=") + version +
           "\r\n[BUTTON]\r\nCOLOR=" + color + "\r\nBORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^0^0\r\n";
}

// Records every broadcast sub-command and every message shown.
class ManagerTest : public testing::Test
{
protected:
    // Both hooks are static and capture this. TearDown must clear them so that later broadcasts
    // never reach a destroyed fixture.
    void SetUp() override
    {
        SetSkinBroadcast([this](SkinCommandEvent& e) {
            commands.push_back(e.SubCommand);
            senders.push_back(e.Param);
        });
        TsSkinManager::SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
    }
    void TearDown() override
    {
        SetSkinBroadcast({});
        TsSkinManager::SetMessageHandler({});
    }

    // A skin folder NAME in the skin directory.
    void WriteFolderSkin(const QString& name, const std::string& text)
    {
        folder.write("skins/" + name + "/Options.dat", QByteArray::fromStdString(text));
        // Every folder skin gets a 30 x 10 pure red master, which the colour tests adjust.
        folder.write("skins/" + name + "/Master.bmp", BmpBytes(30, 10, RGBColor(200, 0, 0)));
    }

    // Packs a throwaway source folder into skins/NAME.vpk. The ASSERT inside this void helper
    // returns only from the helper, not from the calling test.
    void WritePackedSkin(const QString& name, const std::string& text)
    {
        TestFolder source;
        source.write("Options.dat", QByteArray::fromStdString(text));
        source.write("MASTER.BMP", BmpBytes(30, 10, RGBColor(200, 0, 0)));
        ASSERT_EQ(ErrorOf(PackFolder(StdPath(source.path()) + "/", StdPath(folder.file("skins/" + name + ".vpk")))), "");
    }

    // Returns archive bytes for TsStoredSkin::Data. EXPECT is used because gtest's ASSERT cannot
    // sit in a function that returns a value.
    std::vector<std::uint8_t> PackedBytes(const std::string& text)
    {
        TestFolder source;
        source.write("Options.dat", QByteArray::fromStdString(text));
        source.write("MASTER.BMP", BmpBytes(30, 10, RGBColor(200, 0, 0)));
        const QString archive = source.file("x.vpk");
        EXPECT_EQ(ErrorOf(PackFolder(StdPath(source.path()) + "/", StdPath(archive))), "");
        const QByteArray bytes = readFileBytes(archive);
        return {bytes.begin(), bytes.end()};
    }

    // Must be called before SetSkinName, otherwise the manager searches its default directory.
    void Configure(TsSkinManager& manager)
    {
        manager.SetSkinDirectory(StdPath(folder.file("skins")));
    }

    TColor ButtonColor(const TsSkinManager& manager) const
    {
        return manager.SectionArray[std::size_t(manager.SectionIndexOf("BUTTON"))].Color;
    }

    TestFolder folder;
    // commands and senders grow together, one entry per broadcast.
    std::vector<int> commands;
    std::vector<std::intptr_t> senders;
    std::vector<std::string> messages;
};

TEST_F(ManagerTest, CreatedStateAndDefaults)
{
    TsSkinManager manager;
    EXPECT_TRUE(manager.Active());
    EXPECT_FALSE(manager.SkinData.Active);
    EXPECT_TRUE(manager.SectionArray.empty());
    EXPECT_EQ(manager.SkinDirectory(), "c:\\Skins");
    EXPECT_EQ(manager.SkinInfo(), "N/A");
    EXPECT_EQ(TsSkinManager::Version(), "6.22");
    EXPECT_TRUE(manager.SkinnedPopups());
    EXPECT_TRUE(manager.AllowGlowing());
    EXPECT_EQ(manager.SkinningRules(), srStdForms | srStdDialogs | srThirdParty);
    EXPECT_EQ(manager.AnimEffects.SkinChanging.Time, 100);
    EXPECT_EQ(manager.MenuSupport.ExtraLineWidth, 32);
    // List 1 defaults to "TButton" and list 0 to the single space " ". ThirdPartyClasses splits a
    // list into class names and gives nothing for an unused index such as 16.
    EXPECT_EQ(manager.ThirdParty().Lists[1], "TButton");
    EXPECT_EQ(manager.ThirdParty().Lists[0], " ");
    EXPECT_EQ(manager.ThirdPartyClasses(1), std::vector<std::string>{"TButton"});
    EXPECT_TRUE(manager.ThirdPartyClasses(16).empty());
    EXPECT_EQ(TsThirdPartyList::PropertyNames[16], std::string("ThirdStatusBar"));
}

TEST_F(ManagerTest, LoadingAppliesAndBroadcastsSetSkinThenRepaint)
{
    WriteFolderSkin("Blue", SkinText("255"));
    TsSkinManager manager;
    Configure(manager);
    int before = 0, after = 0;
    manager.OnBeforeChange = [&](TsSkinManager*) { ++before; };
    // The after-change callback runs once loading has finished and the skin is already active.
    manager.OnAfterChange = [&](TsSkinManager* m) {
        ++after;
        EXPECT_FALSE(TsSkinManager::SkinLoading());
        EXPECT_TRUE(m->SkinData.Active);
    };
    manager.SetSkinName("Blue");
    EXPECT_TRUE(manager.SkinData.Active);
    EXPECT_FALSE(manager.PackedSource);
    EXPECT_EQ(manager.SkinInfo(), "6.03");
    EXPECT_EQ(manager.SkinData.SkinPath, StdPath(folder.file("skins/Blue")) + "/");
    EXPECT_EQ(ButtonColor(manager), 255u);
    EXPECT_EQ(manager.MasterBitmap->Width(), 30);
    EXPECT_EQ(manager.MaskArray[0].Manager, &manager);
    // One load broadcasts SetSkin, then StopFading, then Refresh, with the manager's address as
    // the parameter.
    EXPECT_EQ(commands, (std::vector<int>{SkinCmdSetSkin, SkinCmdStopFading, SkinCmdRefresh}));
    EXPECT_EQ(senders[0], reinterpret_cast<std::intptr_t>(&manager));
    // The same name again reloads and re-applies.
    manager.SetSkinName("Blue");
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    // The second SetSkinName with the same name adds another three broadcasts, making six.
    EXPECT_EQ(commands.size(), 6u);
}

// Blue exists as a folder with colour 1 and as a packed file with colour 2. Green exists as a
// folder with colour 3 and as a stored skin with colour 4. Red is stored only, with colour 5.
TEST_F(ManagerTest, PackedFileWinsOverFolderAndFolderOverBuiltIn)
{
    WriteFolderSkin("Blue", SkinText("1"));
    WritePackedSkin("Blue", SkinText("2"));
    WriteFolderSkin("Green", SkinText("3"));
    TsSkinManager manager;
    Configure(manager);
    TsStoredSkins stored;
    stored.Add("Green").Data = PackedBytes(SkinText("4"));
    stored.Add("Red").Data = PackedBytes(SkinText("5"));
    manager.SetInternalSkins(stored);

    manager.SetSkinName("Blue");
    EXPECT_EQ(ButtonColor(manager), 2u);
    EXPECT_TRUE(manager.PackedSource);
    // For a packed file, SkinPath is the skin directory. For a stored skin it is empty.
    EXPECT_EQ(manager.SkinData.SkinPath, StdPath(folder.file("skins")) + "/");
    manager.SetSkinName("Green");
    EXPECT_EQ(ButtonColor(manager), 3u);
    EXPECT_FALSE(manager.PackedSource);
    manager.SetSkinName("Red");
    EXPECT_EQ(ButtonColor(manager), 5u);
    EXPECT_TRUE(manager.PackedSource);
    EXPECT_EQ(manager.SkinData.SkinPath, "");
    EXPECT_EQ(manager.MasterBitmap->Width(), 30); // from the archive in the stored data
}

TEST_F(ManagerTest, UnknownNamesFallBackToTheFirstBuiltInSkin)
{
    // A folder without Options.dat is not a source, so the stored "Bare" is loaded instead.
    folder.makeDir("skins/Bare"); // a folder without "Options.dat"
    TsSkinManager manager;
    Configure(manager);
    TsStoredSkins stored;
    stored.Add("First (internal)").Data = PackedBytes(SkinText("7"));
    stored.Add("Bare").Data = PackedBytes(SkinText("8"));
    manager.SetInternalSkins(stored);

    manager.SetSkinName("Bare");
    EXPECT_EQ(ButtonColor(manager), 8u);
    EXPECT_EQ(manager.SkinData.SkinPath, "");
    // The lower-case name matches nothing, so the first stored skin is used and SkinName reports
    // its real name.
    manager.SetSkinName("first (internal)"); // names compare exactly
    EXPECT_EQ(manager.SkinName(), "First (internal)");
    EXPECT_EQ(ButtonColor(manager), 7u);
    EXPECT_TRUE(messages.empty()); // an unknown name is never reported
}

TEST_F(ManagerTest, NoSourceAtAllDeactivates)
{
    TsSkinManager manager;
    Configure(manager);
    // No folder, archive or stored skin has this name. The manager turns itself off, broadcasts
    // only RemoveSkin and clears its standard indexes.
    manager.SetSkinName("Nowhere");
    EXPECT_FALSE(manager.Active());
    EXPECT_FALSE(manager.SkinData.Active);
    EXPECT_EQ(commands, std::vector<int>{SkinCmdRemoveSkin});
    EXPECT_EQ(manager.StdIndexes.GlobalInfo, -1);
    // Inactive: a new name is only stored.
    WriteFolderSkin("Blue", SkinText("255"));
    // While inactive, the name is only kept, and SetActive(true) loads it.
    manager.SetSkinName("Blue");
    EXPECT_TRUE(manager.SectionArray.empty());
    manager.SetActive(true);
    EXPECT_EQ(ButtonColor(manager), 255u);
}

// A stored skin without packed Data is built from its collections. Lower-case section and property
// names come out upper-cased.
TEST_F(ManagerTest, LegacyStoredSkinLoadsFromItsCollections)
{
    TsSkinManager manager;
    Configure(manager);
    TsStoredSkins stored;
    TsStoredSkin& skin = stored.Add("Old");
    skin.Version = 5.5;
    skin.Shadow1Blur = 3;
    skin.MasterBitmap = Solid(40, 20, RGBColor(0, 0, 200));
    TsSkinGeneral& button = skin.GeneralData.emplace_back();
    button.SectionName = "BUTTON";
    button.Color = 0x123456;
    button.FontColor = "1 2 3 4 5";
    button.HotFontColor = "1 2 3";
    TsSkinImage& border = skin.Images.emplace_back();
    border.SectionName = "button";
    border.PropertyName = "bordersmask";
    border.Right = 30;
    border.Bottom = 20;
    border.ImageCount = 0; // read as 3 frames over a mask band
    TsSkinImage& own = skin.Images.emplace_back();
    own.SectionName = "BUTTON";
    own.PropertyName = "GLYPHMASK";
    own.Name = "Glyph";
    own.Image = Solid(9, 4, RGBColor(1, 2, 3) | 0xFF000000u, TPixelFormat::pf32bit);
    own.ImageCount = 3;
    own.ImgType = itisaGlyph;
    TsSkinPattern& back = skin.Patterns.emplace_back();
    back.SectionName = "button";
    back.PropertyName = "pattern";
    back.Name = "Back";
    back.Image = Solid(5, 5, RGBColor(9, 9, 9));
    TsSkinPattern& again = skin.Patterns.emplace_back();
    again.SectionName = "FORM";
    again.PropertyName = "PATTERN";
    again.Name = "Back"; // without an image: takes the first one named so
    manager.SetInternalSkins(stored);

    manager.SetSkinName("Old");
    EXPECT_FALSE(manager.PackedSource);
    EXPECT_EQ(manager.SkinInfo(), "5.5");
    EXPECT_EQ(manager.SkinData.Shadow1Blur, 3);
    EXPECT_EQ(manager.MasterBitmap->Width(), 40);
    const std::vector<std::uint8_t> masterRow = PixelBytes(*manager.MasterBitmap);
    // PixelBytes lists blue, green, red, so RGBColor(0, 0, 200) starts with 200.
    EXPECT_EQ(std::vector<std::uint8_t>(masterRow.begin(), masterRow.begin() + 3), (std::vector<std::uint8_t>{200, 0, 0}));
    const TsGeneralData& b = manager.SectionArray.at(0);
    EXPECT_EQ(b.Color, 0x123456u);
    // "1 2 3 4 5" fills FontColor indexes 1 to 5. HotFontColor's three words are ignored and its
    // defaults kept.
    EXPECT_EQ(b.FontColor[5], 5u);
    EXPECT_EQ(b.HotFontColor[1], 0u); // three words: the defaults
    EXPECT_EQ(b.HotFontColor[2], TColor(-1));
    ASSERT_EQ(manager.MaskArray.size(), 2u);
    EXPECT_EQ(manager.MaskArray[0].SectionName, "BUTTON");
    EXPECT_EQ(manager.MaskArray[0].PropertyName, "BORDERSMASK");
    EXPECT_EQ(manager.MaskArray[0].ImageCount, 3);
    EXPECT_EQ(manager.MaskArray[0].MaskType, 1);
    EXPECT_EQ(manager.MaskArray[0].WL, 3); // 30 / 3 / 3
    // BUTTON's border resolves to mask 0, the legacy border image.
    EXPECT_EQ(b.BorderIndex, 0);
    ASSERT_TRUE(manager.MaskArray[1].Bmp);
    EXPECT_EQ(manager.MaskArray[1].Bmp->PixelFormat(), TPixelFormat::pf24bit);
    std::vector<std::uint8_t> ownRow;
    // The glyph came in as 32-bit. It is stored as 24-bit, with each pixel's blue, green, red
    // kept.
    for (int x = 0; x < 9; ++x)
        ownRow.insert(ownRow.end(), {3, 2, 1}); // the colour kept, the alpha dropped
    EXPECT_EQ(PixelBytes(*manager.MaskArray[1].Bmp), ownRow);
    EXPECT_EQ(manager.MaskArray[1].R, (TRect{0, 0, 9, 4}));
    // The second pattern has no image and takes the first one named "Back", so both exist.
    ASSERT_EQ(manager.PatternArray.size(), 2u);
    EXPECT_EQ(manager.PatternArray[0].SectionName, "BUTTON");
    EXPECT_EQ(manager.PatternArray[1].Img->Width(), 5);
}

// The exception passes out of SetSkinName. Nothing is announced or activated, the manager stays
// active, and the loading flag is cleared, so the next load works.
TEST_F(ManagerTest, ConversionErrorLeavesTheSkinUnapplied)
{
    WriteFolderSkin("Bad", "[GLOBALINFO]\r\nSHADOW1OFFSET=x1\r\n[BUTTON]\r\nCOLOR=1\r\n");
    WriteFolderSkin("Good", SkinText("255"));
    TsSkinManager manager;
    Configure(manager);
    manager.SetSkinName("Good");
    int after = 0;
    manager.OnAfterChange = [&](TsSkinManager*) { ++after; };
    commands.clear();
    try {
        manager.SetSkinName("Bad");
        ADD_FAILURE() << "no conversion error";
    } catch (const ESkinConvertError& e) {
        EXPECT_EQ(e.Section, "GLOBALINFO");
        EXPECT_EQ(e.Key, "SHADOW1OFFSET");
        EXPECT_EQ(e.Value, "x1");
    }
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(manager.SkinData.Active);
    EXPECT_TRUE(manager.Active());
    EXPECT_EQ(manager.SkinInfo(), "N/A");
    EXPECT_TRUE(commands.empty()); // no window was told about the broken skin
    EXPECT_FALSE(TsSkinManager::SkinLoading()); // fading is not blocked for good
    manager.SetSkinName("Good");
    EXPECT_TRUE(manager.SkinData.Active);
    EXPECT_EQ(after, 1);
}

// Colours are adjusted from the skin's stored originals. Worked: red at hue 0 plus 240 is blue,
// whereas from green at 120 it would give 360, which is red again.
TEST_F(ManagerTest, HueAndSaturationReloadFromTheStoredColours)
{
    WriteFolderSkin("Blue", SkinText("255"));
    TsSkinManager manager;
    Configure(manager);
    manager.SetActive(false);
    manager.SetHueOffset(120); // inactive: only stored
    manager.SetSkinName("Blue");
    EXPECT_TRUE(manager.SectionArray.empty());
    manager.SetActive(true);
    EXPECT_EQ(ButtonColor(manager), RGBColor(0, 255, 0)); // applied on load
    commands.clear();
    manager.SetHueOffset(240);
    EXPECT_EQ(ButtonColor(manager), RGBColor(0, 0, 255)); // from red, not from green
    // A colour change re-applies without SetSkin and only stops fading and repaints.
    EXPECT_EQ(commands, (std::vector<int>{SkinCmdStopFading, SkinCmdRefresh}));
    manager.SetHueOffset(0);
    EXPECT_EQ(ButtonColor(manager), RGBColor(255, 0, 0));
    manager.SetSaturation(-100);
    // Saturation -100 turns (255, 0, 0) into grey 85, which is 255 / 3. The master bitmap is
    // adjusted too.
    EXPECT_EQ(ButtonColor(manager), RGBColor(85, 85, 85));
    const std::uint8_t* master = manager.MasterBitmap->ScanLine(0);
    EXPECT_EQ(master[0], 67); // (200, 0, 0) -> grey 66.67
    EXPECT_EQ(master[2], 67);
}

// Each load is announced once: hue and saturation set together, or with a
// skin name, load the skin once, not once per value.
TEST_F(ManagerTest, ColoursSetTogetherLoadTheSkinOnce)
{
    // 16711680 is pure blue. With saturation -100 it becomes grey 85.
    WriteFolderSkin("Blue", SkinText("16711680"));
    WriteFolderSkin("Red", SkinText("255"));
    TsSkinManager manager;
    Configure(manager);
    manager.SetSkinName("Blue");
    commands.clear();
    manager.SetColouring(120, -100);
    EXPECT_EQ(commands, (std::vector<int>{SkinCmdStopFading, SkinCmdRefresh}));
    EXPECT_EQ(ButtonColor(manager), RGBColor(85, 85, 85));
    commands.clear();
    // Setting the same hue and saturation again changes nothing, so nothing is broadcast.
    manager.SetColouring(120, -100);
    EXPECT_TRUE(commands.empty());

    // The name and both colour values are taken together and give one load sequence.
    manager.SetSkinName("Red", 120, 0);
    EXPECT_EQ(commands, (std::vector<int>{SkinCmdSetSkin, SkinCmdStopFading, SkinCmdRefresh}));
    EXPECT_EQ(ButtonColor(manager), RGBColor(0, 255, 0));
    EXPECT_EQ(manager.HueOffset(), 120);
    EXPECT_EQ(manager.Saturation(), 0);
}

TEST_F(ManagerTest, TwoManagersAndTheDefault)
{
    WriteFolderSkin("Blue", SkinText("255"));
    // No manager may be left over from earlier tests. The first manager constructed becomes the
    // default.
    ASSERT_EQ(TsSkinManager::DefaultManager(), nullptr);
    {
        TsSkinManager first;
        TsSkinManager second;
        Configure(first);
        Configure(second);
        EXPECT_TRUE(first.IsDefault());
        EXPECT_FALSE(second.IsDefault());
        second.SetSkinName("Blue");
        second.SetIsDefault(false);
        EXPECT_TRUE(first.IsDefault());
        // SetIsDefault(false) on the current default has no effect.
        first.SetIsDefault(false); // the default stays the default
        EXPECT_TRUE(first.IsDefault());
        commands.clear();
        // Moving the default to second re-applies its skin, and these five broadcasts are
        // recorded.
        second.SetIsDefault(true);
        EXPECT_TRUE(second.IsDefault());
        EXPECT_FALSE(first.IsDefault());
        EXPECT_EQ(TsSkinManager::DefaultManager(), &second);
        // Re-applied and repainted.
        EXPECT_EQ(commands, (std::vector<int>{SkinCmdSetSkin, SkinCmdStopFading, SkinCmdRefresh, SkinCmdStopFading,
                                               SkinCmdRefresh}));
    }
    // When both managers are destroyed, no default remains.
    EXPECT_EQ(TsSkinManager::DefaultManager(), nullptr);
}

TEST_F(ManagerTest, ConfiguredWhileLoadingIsAppliedOnceByLoaded)
{
    WriteFolderSkin("Blue", SkinText("255"));
    TsSkinManager manager;
    // Between BeginLoading and Loaded, configuration is only stored: the name loads sections at
    // once, but nothing is activated or broadcast.
    manager.BeginLoading();
    Configure(manager);
    TsThirdPartyList third = manager.ThirdParty();
    third.Lists[1] = "";
    third.Lists[0] = "TEdit\r\nTMemo\r\n";
    manager.SetThirdParty(third);
    manager.SetSkinName("Blue");
    EXPECT_FALSE(manager.SectionArray.empty()); // loaded as soon as the name is read
    EXPECT_FALSE(manager.SkinData.Active);
    EXPECT_TRUE(manager.ThirdPartyClasses(1).empty());
    EXPECT_TRUE(commands.empty());
    // Loaded activates the skin and broadcasts SetSkin only. It also restores defaults, so an
    // emptied list 1 and the menu line skin take their default values.
    manager.Loaded();
    EXPECT_TRUE(manager.SkinData.Active);
    EXPECT_EQ(commands, std::vector<int>{SkinCmdSetSkin}); // without repainting
    EXPECT_EQ(manager.MenuSupport.IcoLineSkin, "ICOLINE");
    EXPECT_EQ(manager.ThirdParty().Lists[1], "TButton"); // empty reverts to the default
    // List 0 is split on CRLF into class names.
    EXPECT_EQ(manager.ThirdPartyClasses(0), (std::vector<std::string>{"TEdit", "TMemo"}));
}

TEST_F(ManagerTest, CommonSectionsAddSectionsAndImages)
{
    WriteFolderSkin("Blue", "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n"
                            "[COMBOBOX]\r\nCOLOR=100\r\nFONTCOLOR=7\r\nGLOW=2\r\n"
                            "BORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^0^0\r\n");
    folder.write("skins/Blue/EXTRA.BMP", BmpBytes(6, 4, RGBColor(1, 1, 1)));
    TsSkinManager manager;
    Configure(manager);
    manager.SetSkinName("Blue");
    commands.clear();
    // Section headers lose their spaces and comments are kept. Assigning the list reloads the
    // skin.
    manager.SetCommonSections({"; comment stays as it is", "[EMPTY COMBO]", "PARENTCLASS = combobox", "COLOR=-1", "BORDERSMASK=", "",
                               "[COMBOBOX]", "COLOR=5", "BORDERSMASK=# (0,0,10,10) (1)",
                               "[WHITEPANEL]", "COLOR=0", "HOTCOLOR=0", "GLOW=-1", "PATTERN=extra.bmp"});
    EXPECT_EQ(manager.CommonSections()[0], "; comment stays as it is");
    EXPECT_EQ(manager.CommonSections()[1], "[EMPTYCOMBO]");
    EXPECT_EQ(commands.front(), SkinCmdSetSkin); // assigned: the skin is reloaded

    const TsGeneralData& combo = manager.SectionArray[std::size_t(manager.SectionIndexOf("COMBOBOX"))];
    // A section the skin already has ignores the common entries for it.
    EXPECT_EQ(combo.Color, 100u); // a section the skin has is not changed
    const TsGeneralData& empty = manager.SectionArray[std::size_t(manager.SectionIndexOf("EMPTYCOMBO"))];
    EXPECT_EQ(empty.ParentClass, "COMBOBOX");
    // PARENTCLASS is trimmed and upper-cased. COLOR -1 and the absent FONTCOLOR take the parent's
    // values, absent GLOW stays 0, and an empty BORDERSMASK takes the parent's mask.
    EXPECT_EQ(empty.Color, 100u);    // -1: the parent's
    EXPECT_EQ(empty.FontColor[1], 7u);
    EXPECT_EQ(empty.GlowCount, 0);   // absent GLOW is 0, not the parent's
    EXPECT_EQ(empty.BorderIndex, manager.MaskIndexExact("COMBOBOX", "BORDERSMASK"));
    const TsGeneralData& white = manager.SectionArray[std::size_t(manager.SectionIndexOf("WHITEPANEL"))];
    // Without a PARENTCLASS the parent is "-1". Explicit zeros are kept, while absent keys take
    // defaults such as 5 fading iterations.
    EXPECT_EQ(white.ParentClass, "-1");
    EXPECT_EQ(white.Color, 0u);
    EXPECT_EQ(white.HotColor, 0u);
    EXPECT_EQ(white.FadingIterations, 5);
    // The skin's own image comes first; the common one is appended after it.
    const int first = manager.MaskIndexExact("COMBOBOX", "BORDERSMASK");
    EXPECT_EQ(manager.MaskArray[std::size_t(first)].R, (TRect{0, 0, 30, 10}));
    EXPECT_EQ(manager.MaskArray.back().SectionName, "WHITEPANEL");
    ASSERT_TRUE(manager.MaskArray.back().Bmp);
    // extra.bmp is found as EXTRA.BMP and is appended after the skin's own masks.
    EXPECT_EQ(manager.MaskArray.back().ImageCount, 0); // whole files carry no layout
}

TEST_F(ManagerTest, RejectedArchiveIsReportedAndNotUsed)
{
    folder.write("skins/Broken.vpk", "ABCD and more");
    // The packed file takes precedence even when it is unreadable. Its rejection is reported, and
    // the folder is not tried.
    WriteFolderSkin("Broken", SkinText("255")); // the packed file still wins
    TsSkinManager manager;
    Configure(manager);
    manager.SetSkinName("Broken");
    EXPECT_EQ(messages, std::vector<std::string>{"Loaded data is not packed Vespira file"});
    EXPECT_TRUE(manager.Active());
    // The manager stays active but holds no sections or masks.
    EXPECT_TRUE(manager.SectionArray.empty());
    EXPECT_TRUE(manager.MaskArray.empty());
}

TEST_F(ManagerTest, VersionNoticeGoesToTheMessageHandler)
{
    WriteFolderSkin("New", SkinText("1", "7"));
    WriteFolderSkin("Older", SkinText("1", "5.5"));
    TsSkinManager manager;
    Configure(manager);
    manager.SetSkinName("Older");
    EXPECT_TRUE(messages.empty());
    // Only the version 7 skin yields the notice, sent once through the message handler.
    manager.SetSkinName("New");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("This version of skin have not complete supported", 0), 0u);
    EXPECT_TRUE(manager.SkinData.Active); // it only informs
}

class HotWindowRecorder : public QObject
{
public:
    // Records the sub-command of each skin command event and passes every event on to QObject.
    bool event(QEvent* e) override
    {
        if (e->type() == SkinCommandEvent::EventType())
            received.push_back(static_cast<SkinCommandEvent*>(e)->SubCommand);
        return QObject::event(e);
    }
    std::vector<int> received;
};

TEST_F(ManagerTest, HotWindowTracking)
{
    TsSkinManager manager;
    HotWindowRecorder a, b;
    // Repeating the same window sends no second enter. Switching sends leave to the old window and
    // enter to the new one, and nullptr sends only leave.
    manager.SetHotWindow(&a);
    manager.SetHotWindow(&a);
    manager.SetHotWindow(&b);
    manager.SetHotWindow(nullptr);
    // The checks follow straight after the calls without an event loop, so the events arrive
    // during the calls.
    EXPECT_EQ(a.received, (std::vector<int>{SkinCmdMouseEnterWindow, SkinCmdMouseLeaveWindow}));
    EXPECT_EQ(b.received, (std::vector<int>{SkinCmdMouseEnterWindow, SkinCmdMouseLeaveWindow}));
    EXPECT_EQ(manager.HotWindow(), nullptr);
}

TEST(SkinDirectory, ResolvedAgainstTheProgramFolder)
{
    struct Case { const char* dir; const char* resolved; };
    // "../" and "..\\" go to the program folder's parent. "./" and bare names go under the program
    // folder. POSIX, drive and UNC paths stay unchanged.
    for (const Case c : {Case{"../Skins", "/apps/Skins"}, Case{"..\\Skins", "/apps/Skins"},
                         Case{"./Skins", "/apps/editor/Skins"}, Case{"Skins", "/apps/editor/Skins"},
                         Case{"/srv/skins", "/srv/skins"}, Case{"c:\\Skins", "c:\\Skins"},
                         Case{"\\\\server\\skins", "\\\\server\\skins"}}) {
        EXPECT_EQ(ResolveSkinDirectory(c.dir, "/apps/editor/"), c.resolved) << c.dir;
    }
}

TEST_F(ManagerTest, RelativeDirectoryMeansProgramFolderForFoldersAndCurrentFolderForPackedFiles)
{
    // The scoped objects restore the environment variable and the current folder when they go out
    // of scope.
    const ScopedEnvironmentVariable programFolder("VESPIRA_PROGRAM_DIR", folder.file("program").toLocal8Bit());
    const ScopedCurrentFolder current(folder.makeDir("current"));
    folder.makeDir("current/Skins");
    folder.write("program/Skins/Blue/Options.dat", QByteArray::fromStdString(SkinText("1")));
    TestFolder source;
    source.write("Options.dat", QByteArray::fromStdString(SkinText("2")));
    ASSERT_EQ(ErrorOf(PackFolder(StdPath(source.path()) + "/", StdPath(folder.file("current/Skins/Packed.vpk")))), "");
    {
        TsSkinManager manager;
        manager.SetSkinDirectory("Skins");
        // Folder skins resolve under the program folder named by VESPIRA_PROGRAM_DIR, while
        // NormalizedSkinDirectory keeps the relative form with a slash.
        EXPECT_EQ(manager.ResolvedSkinDirectory(), StdPath(folder.file("program/Skins")));
        EXPECT_EQ(manager.NormalizedSkinDirectory(), "Skins/");
        manager.SetSkinName("Blue");
        EXPECT_EQ(ButtonColor(manager), 1u);
        // The packed file is found under the current folder, not under the program folder.
        manager.SetSkinName("Packed");
        EXPECT_EQ(ButtonColor(manager), 2u);
        std::vector<std::string> names;
        // Only the folder skin under the program folder is listed.
        EXPECT_EQ(manager.GetSkinNames(names, 2), "Blue");
        EXPECT_EQ(names, std::vector<std::string>{"Blue"});
    }
}

TEST_F(ManagerTest, AllSkinNamesPutBuiltInSkinsFirst)
{
    WriteFolderSkin("Blue", SkinText("1"));
    WritePackedSkin("Blue", SkinText("2"));
    WritePackedSkin("azure.old", SkinText("2"));
    TsSkinManager manager;
    Configure(manager);
    std::vector<std::string> names;
    // The names come out alphabetically without regard to case. The folder and packed Blue both
    // appear, and "azure.old.vpk" is listed as "azure".
    EXPECT_NE(manager.GetAllSkinNames(names, 2), "");
    EXPECT_EQ(names, (std::vector<std::string>{"azure", "Blue", "Blue"}));
    TsStoredSkins stored;
    stored.Add("Zeta (internal)");
    stored.Add("Alpha (internal)");
    manager.SetInternalSkins(stored);
    // Stored skins are merged into the same alphabetical list.
    EXPECT_EQ(manager.GetAllSkinNames(names, 1), "Zeta (internal)");
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha (internal)", "azure", "Blue", "Zeta (internal)"}));
}

} // namespace

// A skin that breaks while the windows show it: the reload fails and the
// skin that was showing stays, whole and applied.
TEST_F(ManagerTest, AFailedReloadKeepsTheSkinThatWasShowing)
{
    WriteFolderSkin("Blue", SkinText("255"));
    TsSkinManager manager;
    Configure(manager);
    manager.SetSkinName("Blue");
    const std::size_t sections = manager.SectionArray.size();
    const int button = manager.SectionIndexOf("BUTTON");
    // Blue's options file is replaced on disk by a broken one, so the next reload fails.
    WriteFolderSkin("Blue", "[GLOBALINFO]\r\nSHADOW1OFFSET=x1\r\n");
    commands.clear();
    // Changing the hue reloads from disk and throws. Sections, indexes, colours and active state
    // stay as they were, and nothing is broadcast.
    EXPECT_THROW(manager.SetHueOffset(120), ESkinConvertError);
    EXPECT_TRUE(manager.SkinData.Active);
    EXPECT_EQ(manager.SectionArray.size(), sections);
    EXPECT_EQ(manager.SectionIndexOf("BUTTON"), button);
    EXPECT_EQ(ButtonColor(manager), RGBColor(255, 0, 0)); // not half adjusted
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(TsSkinManager::SkinLoading());

    folder.write("skins/Blue.vpk", "ABCD"); // now a damaged archive wins
    // The damaged archive is rejected and reported. The skin that was showing stays active with
    // its colours unchanged.
    manager.SetSaturation(-100);
    EXPECT_EQ(messages.back(), "Loaded data is not packed Vespira file");
    EXPECT_TRUE(manager.SkinData.Active);
    EXPECT_EQ(ButtonColor(manager), RGBColor(255, 0, 0));
}
