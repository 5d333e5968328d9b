/*
 * Tests GetSkinNames and the case-insensitive folder helpers it is tested alongside. A fixture
 * builds a Skins directory mixing skin folders, .vpk files and entries that must be ignored. Each
 * filter must give a sorted name list, and the call must return the first name found before
 * sorting. The other tests cover FindFileNoCase and FindFirstFileNoCase, the sorted ListFolder
 * with its error text, and the text helpers.
 */
#include "skinfiles/sSkinSources.h"

#include "skinfiles/FolderListing.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// A skin directory with folders (with and without options file) and files.
class SkinDirectory : public testing::Test
{
protected:
    // Empty has no options file, Upper.VPK has the wrong extension case, Notes.vpk.txt does not
    // end in .vpk, and the dotted entries are hidden, so none of these may appear in any list.
    void SetUp() override
    {
        dir.write("Skins/Blue/Options.dat", "[A]");
        dir.write("Skins/Blue.vpk", "x");
        dir.write("Skins/Ab.z.vpk", "x");    // listed as "Ab"
        dir.write("Skins/Ab-c/OPTIONS.DAT", "[A]"); // any case of the options file
        dir.write("Skins/green/Options.dat", "[A]");
        dir.write("Skins/Empty/Master.bmp", "x"); // no options: not a skin
        dir.write("Skins/Upper.VPK", "x");        // extension case matters
        dir.write("Skins/Notes.vpk.txt", "x");
        dir.write("Skins/.hidden/Options.dat", "[A]");
        dir.write("Skins/.secret.vpk", "x");
        dir.write("Skins/packed.vpk/Options.dat", "[A]"); // a folder: named as a folder
    }

    // The vector starts with "stale" so every test also checks that GetSkinNames replaces the list
    // rather than appending to it.
    Names list(int filter, std::string* firstFound = nullptr) const
    {
        Names names{"stale"};
        const std::string first = GetSkinNames(dir.file("Skins").toStdString(), names, filter);
        if (firstFound)
            *firstFound = first;
        return names;
    }

    TestFolder dir;
};

} // namespace

TEST_F(SkinDirectory, ListsEachKindByTheFilter)
{
    EXPECT_EQ(list(skFoldersOnly), (Names{"Ab-c", "Blue", "green", "packed.vpk"}));
    EXPECT_EQ(list(skPackedOnly), (Names{"Ab", "Blue"}));
    // Blue is listed twice, once as a folder and once as a packed file, so names are not merged
    // across kinds.
    EXPECT_EQ(list(skAllKinds), (Names{"Ab", "Ab-c", "Blue", "Blue", "green", "packed.vpk"}));
}

TEST_F(SkinDirectory, ReturnsTheFirstNameFoundBeforeSorting)
{
    // The folder "Ab-c" is met before the file "Ab.z.vpk", but "Ab" sorts first.
    std::string first;
    const Names names = list(skAllKinds, &first);
    EXPECT_EQ(names.front(), "Ab");
    EXPECT_EQ(first, "Ab-c");
}

// A path that does not exist and an existing folder with no skins both return an empty first name
// and clear the stale entry.
TEST(sSkinSources, AMissingOrEmptyDirectoryGivesNoNames)
{
    TestFolder dir;
    Names names{"stale"};
    EXPECT_EQ(GetSkinNames(dir.file("missing").toStdString(), names, skAllKinds), "");
    EXPECT_TRUE(names.empty());
    names = {"stale"};
    EXPECT_EQ(GetSkinNames(dir.path().toStdString(), names, skAllKinds), "");
    EXPECT_TRUE(names.empty());
}

// BACK.JPG and Back.jpg both exist, so an exact-case match must win over a case-folded one. The
// folder Folder.bmp is not reported as a file, and a trailing separator on the folder is accepted.
TEST(FolderListing, FindsFilesWithoutRegardToCaseExactMatchFirst)
{
    TestFolder dir;
    dir.write("skin/MASTER.BMP", "upper");
    dir.write("skin/Back.jpg", "one");
    dir.write("skin/BACK.JPG", "two");
    dir.makeDir("skin/Folder.bmp");
    const std::string skin = dir.file("skin").toStdString();

    EXPECT_EQ(FindFileNoCase(skin, "Master.bmp"), skin + "/MASTER.BMP");
    EXPECT_EQ(FindFileNoCase(skin + "/", "master.BMP"), skin + "/MASTER.BMP");
    EXPECT_EQ(FindFileNoCase(skin, "BACK.JPG"), skin + "/BACK.JPG");
    EXPECT_EQ(FindFileNoCase(skin, "Back.jpg"), skin + "/Back.jpg");
    EXPECT_EQ(FindFileNoCase(skin, "folder.bmp"), "");
    EXPECT_EQ(FindFileNoCase(skin, "missing.bmp"), "");
    EXPECT_EQ(FindFileNoCase(dir.file("none").toStdString(), "x"), "");
}

// The order of the requested names decides the result, not which file exists on disk, and an empty
// list finds nothing.
TEST(FolderListing, FindsTheFirstOfSeveralNamesInTheirOrder)
{
    TestFolder dir;
    dir.write("skin/master@2x.png", "png");
    dir.write("skin/Master@2x.bmp", "bmp");
    dir.write("skin/ONLY.PNG", "png");
    const std::string skin = dir.file("skin").toStdString();
    const auto first = [&](std::initializer_list<std::string_view> names) {
        return FindFirstFileNoCase(skin, std::span<const std::string_view>(names.begin(), names.size()));
    };

    EXPECT_EQ(first({"MASTER@2X.BMP", "MASTER@2X.PNG"}), skin + "/Master@2x.bmp");
    EXPECT_EQ(first({"MASTER@2X.PNG", "MASTER@2X.BMP"}), skin + "/master@2x.png");
    EXPECT_EQ(first({"ONLY.BMP", "ONLY.PNG"}), skin + "/ONLY.PNG");
    EXPECT_EQ(first({"NONE.BMP", "NONE.PNG"}), "");
    EXPECT_EQ(first({}), "");
}

// Entries come back as A.dat, b.png, C, which is a case-insensitive order, since plain byte order
// would put C before b.
TEST(FolderListing, ListsEntriesWithoutRegardToCaseOrSaysWhyItCannot)
{
    TestFolder dir;
    dir.write("skin/b.png", "x");
    dir.write("skin/A.dat", "x");
    dir.makeDir("skin/C");
    const TResult<std::vector<TFolderEntry>> listed = ListFolder(dir.file("skin").toStdString());
    ASSERT_EQ(ErrorOf(listed), "");
    std::vector<std::pair<std::string, bool>> entries;
    for (const TFolderEntry& entry : listed.Value())
        entries.emplace_back(entry.Name, entry.IsFolder);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, bool>>{{"A.dat", false}, {"b.png", false}, {"C", true}}));

    const std::string missing = dir.file("none").toStdString();
    // rfind from position 0 returning 0 checks that the error starts with the folder path and a
    // colon, whatever the system reason after it.
    EXPECT_EQ(ErrorOf(ListFolder(missing)).rfind("Cannot read folder " + missing + ": ", 0), 0u);
}

// CompareTextNoCase puts a string after an equal prefix of itself, and IncludeTrailingSeparator
// leaves empty text empty, turns a final backslash into a slash and never doubles one.
TEST(FolderListing, TextComparisonAndTrailingSeparator)
{
    EXPECT_TRUE(SameTextNoCase("Options.DAT", "OPTIONS.dat"));
    EXPECT_FALSE(SameTextNoCase("Options.dat", "Options.da"));
    EXPECT_LT(CompareTextNoCase("alpha", "Beta"), 0);
    EXPECT_GT(CompareTextNoCase("alpha2", "ALPHA"), 0);
    EXPECT_EQ(CompareTextNoCase("\xe9", "\xc9"), 1); // only ASCII letters fold
    for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"/a", "/a/"}, {"/a/", "/a/"}, {"skins\\", "skins/"}, {"C", "C/"}})
        EXPECT_EQ(IncludeTrailingSeparator(in), out) << in;
}
