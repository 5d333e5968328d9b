/*
 * Tests the two built-in skins. BuiltInSkins returns them as packed archives held in the program's
 * memory; each archive passes every checksum when unpacked with full checks, and stores its
 * entries uncompressed. A skin manager whose skin folder is empty loads each one by name, resolves
 * every standard section and picture, and falls back to the light skin for an unknown name. The
 * parameterised fixture installs a do-nothing skin broadcast in SetUp and clears it in TearDown,
 * so the global broadcast is the same before and after each test.
 */
#include "engine/sBuiltInSkins.h"

#include "SkinFixtures.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "skinfiles/ovSkinPack.h"

#include <gtest/gtest.h>

namespace {

// A manager that can only find the built-in skins (an empty skin directory).
class BuiltInSkinsTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // The broadcast is set before the manager is configured and reset in TearDown, because
        // SetSkinBroadcast changes a setting shared by the whole process.
        SetSkinBroadcast([](SkinCommandEvent&) {});
        manager.SetSkinDirectory(StdPath(folder.path()));
        manager.SetInternalSkins(BuiltInSkins());
    }
    void TearDown() override { SetSkinBroadcast({}); }

    // The folder stays empty, so the manager can find no skins on disk and only the internal ones
    // remain.
    TestFolder folder;
    TsSkinManager manager;
};

TEST(BuiltInSkins, AreTheLightAndTheDarkSkinInThePackedForm)
{
    const TsStoredSkins skins = BuiltInSkins();
    ASSERT_EQ(skins.Items.size(), 2u);
    EXPECT_EQ(skins.Items[0].Name, "Vespira Light (internal)");
    EXPECT_EQ(skins.Items[1].Name, "Vespira Dark (internal)");
    for (const TsStoredSkin& skin : skins.Items) {
        // At least five bytes, so the four-byte tag can be read and something follows it.
        ASSERT_GT(skin.CompiledData.size(), 4u);
        EXPECT_EQ(std::string(skin.CompiledData.begin(), skin.CompiledData.begin() + 4), "VPak");
        EXPECT_TRUE(skin.IsPacked());
        // A packed item carries only its archive; the unpacked fields stay empty until it is
        // loaded.
        EXPECT_TRUE(skin.GeneralData.empty() && skin.Images.empty() && skin.Patterns.empty());
    }
}

// However often a program asks for them (the editor, each preview and the
// style plugin do), the archives stay where the program holds them.
TEST(BuiltInSkins, AreNeverCopied)
{
    const TsStoredSkins first = BuiltInSkins();
    const TsStoredSkins second = BuiltInSkins();
    for (std::size_t i = 0; i < first.Items.size(); ++i) {
        EXPECT_TRUE(first.Items[i].Data.empty());
        // Two calls return the same data pointer, so both lists refer to one set of bytes rather
        // than to copies.
        EXPECT_EQ(first.Items[i].CompiledData.data(), second.Items[i].CompiledData.data());
    }
}

// Loading them skips the checksums because they are compiled in: each one
// must pass the full check here. Their entries are stored rather than
// compressed (they unpack by copying), which the archive's size shows.
TEST(BuiltInSkins, PassEveryChecksumAndAreStoredUncompressed)
{
    for (const TsStoredSkin& skin : BuiltInSkins().Items) {
        SCOPED_TRACE(skin.Name);
        TovSkinConvertor archive;
        // The bytes are assigned into Source, and CompiledIn is false, so Unpack runs the checksum
        // checks that loading a built-in skin skips.
        archive.Source.assign(skin.CompiledData.begin(), skin.CompiledData.end());
        ASSERT_FALSE(archive.CompiledIn);
        EXPECT_TRUE(archive.Unpack());
        EXPECT_TRUE(archive.OptionsData);
        // The archive is larger than everything it unpacks to, as it would not be if its entries
        // were compressed.
        EXPECT_GT(skin.CompiledData.size(), archive.UnpackedBytes);
    }
}

TEST_P(BuiltInSkinsTest, LoadsThroughTheManagerFromItsEmbeddedData)
{
    manager.SetSkinName(GetParam());
    EXPECT_EQ(manager.SkinName(), GetParam());
    EXPECT_TRUE(manager.SkinData.Active);
    EXPECT_TRUE(manager.PackedSource);
    // An embedded skin has no path on disk.
    EXPECT_EQ(manager.SkinData.SkinPath, "");
    EXPECT_DOUBLE_EQ(manager.SkinData.Version, 6.03);
    EXPECT_NE(manager.SkinData.Author, "");
    EXPECT_NE(manager.SkinData.Description, "");
    ASSERT_TRUE(manager.MasterBitmap);
    EXPECT_GT(manager.MasterBitmap->Width(), 0);
    // Each built-in skin must define at least 65 sections.
    EXPECT_GE(manager.SectionArray.size(), 65u);
    // Glow images come from PNG entries of the archive.
    for (const char* section : {"BUTTON", "BUTTON_BIG", "BUTTON_HUGE"})
        EXPECT_GE(manager.MaskIndexExact(section, "GLOW0"), 0) << section;
    for (const char* key : {"BICONCLOSEGLOW0", "BICONMAXGLOW0", "BICONMINGLOW0"})
        EXPECT_GE(manager.MaskIndexExact("GLOBALINFO", key), 0) << key;
}

TEST_P(BuiltInSkinsTest, EveryStandardSectionAndPictureResolves)
{
    manager.SetSkinName(GetParam());
    // StdIndexes are filled in when the skin loads; a negative value means the section or picture
    // was not found.
    const TsStdIndexes& i = manager.StdIndexes;
    const std::pair<const char*, int> resolved[] = {
        {"GlobalInfo", i.GlobalInfo}, {"TabTop", i.TabTop}, {"TabBottom", i.TabBottom}, {"TabLeft", i.TabLeft},
        {"TabRight", i.TabRight}, {"TabTopMask", i.TabTopMask}, {"TabBottomMask", i.TabBottomMask},
        {"TabLeftMask", i.TabLeftMask}, {"TabRightMask", i.TabRightMask}, {"ScrollBtnTop", i.ScrollBtnTop},
        {"ScrollBtnBottom", i.ScrollBtnBottom}, {"ScrollBtnLeft", i.ScrollBtnLeft}, {"ScrollBtnRight", i.ScrollBtnRight},
        {"ScrollBtnTopMask", i.ScrollBtnTopMask}, {"ScrollBtnBottomMask", i.ScrollBtnBottomMask},
        {"ScrollBtnLeftMask", i.ScrollBtnLeftMask}, {"ScrollBtnRightMask", i.ScrollBtnRightMask},
        {"ScrollBtnTopGlyph", i.ScrollBtnTopGlyph}, {"ScrollBtnBottomGlyph", i.ScrollBtnBottomGlyph},
        {"ScrollBtnLeftGlyph", i.ScrollBtnLeftGlyph}, {"ScrollBtnRightGlyph", i.ScrollBtnRightGlyph},
        {"ScrollSliderV", i.ScrollSliderV}, {"ScrollSliderH", i.ScrollSliderH},
        {"ScrollSliderVMask", i.ScrollSliderVMask}, {"ScrollSliderHMask", i.ScrollSliderHMask},
        {"ScrollBar1H", i.ScrollBar1H}, {"ScrollBar1V", i.ScrollBar1V}, {"ScrollBar2H", i.ScrollBar2H},
        {"ScrollBar2V", i.ScrollBar2V}, {"CheckBoxChecked", i.CheckBoxChecked}, {"CheckBoxUnchecked", i.CheckBoxUnchecked},
        {"CheckBoxGrayed", i.CheckBoxGrayed}, {"RadioChecked", i.RadioChecked}, {"RadioUnchecked", i.RadioUnchecked},
        {"RadioGrayed", i.RadioGrayed}, {"SmallChecked", i.SmallChecked}, {"SmallUnchecked", i.SmallUnchecked},
        {"SmallGrayed", i.SmallGrayed}, {"ComboBtn", i.ComboBtn}, {"ComboBtnMask", i.ComboBtnMask},
        {"ComboBoxGlyph", i.ComboBoxGlyph},
    };
    for (const auto& [field, index] : resolved)
        EXPECT_GE(index, 0) << field;
    for (const char* section : {"EDIT", "MENUITEM", "ICOLINE", "COMBOBOX"})
        EXPECT_GE(manager.SectionIndexOf(section), 0) << section;
}

TEST_F(BuiltInSkinsTest, AnUnknownNameWearsTheLightSkin)
{
    // A name that matches no skin makes the manager wear the first built-in skin, which is active
    // as usual.
    manager.SetSkinName("No such skin");
    EXPECT_EQ(manager.SkinName(), "Vespira Light (internal)");
    EXPECT_TRUE(manager.SkinData.Active);
}

INSTANTIATE_TEST_SUITE_P(Embedded, BuiltInSkinsTest, testing::Values("Vespira Light (internal)", "Vespira Dark (internal)"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Light" : "Dark");
                         });

} // namespace
