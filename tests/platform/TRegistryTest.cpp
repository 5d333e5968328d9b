/*
 * Checks TRegistry, which keeps keys and string values in an INI file whose section names are key
 * paths. Lookups ignore case in both key and value names. The fixture points it at a file inside a
 * fresh TestFolder and clears the name afterwards. Writes must create a missing folder and file
 * and keep everything they do not change. A failed write must leave the old file intact, and a
 * write that changes nothing must not rewrite the file.
 */
#include "platform/TRegistry.h"

#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Backslashes separate the key's parts, just as they appear in the written section header.
const QString editorKey = QStringLiteral("Software\\Vespira\\Editor");

class TRegistryTest : public testing::Test
{
protected:
    void SetUp() override { TRegistry::SetFileName(folder.file(QStringLiteral("config/vespira/registry.ini"))); }
    // Clearing the name keeps this test's file name from leaking into later tests.
    void TearDown() override { TRegistry::SetFileName({}); }

    TestFolder folder;
};

} // namespace

TEST_F(TRegistryTest, CreatesFileAndKeyOnTheFirstWrite)
{
    ASSERT_TRUE(TRegistry::WriteStrings(editorKey, {{QStringLiteral("SourcesPath"), QStringLiteral("/home/u/Skins")},
                                                    {QStringLiteral("SkinName"), QStringLiteral("Aqua")}}));
    // A first write uses \n line ends and keeps the values in the order given.
    EXPECT_EQ(folder.read(QStringLiteral("config/vespira/registry.ini")),
              "[Software\\Vespira\\Editor]\nSourcesPath=/home/u/Skins\nSkinName=Aqua\n");
    EXPECT_EQ(TRegistry::ReadString(editorKey, QStringLiteral("SkinName")), QStringLiteral("Aqua"));
}

TEST_F(TRegistryTest, RewritingKeepsOtherKeysAndValuesAndIgnoresCase)
{
    folder.write(QStringLiteral("config/vespira/registry.ini"),
                 "[Other]\r\nA= keep me \r\n[software\\vespira\\editor]\r\nSKINNAME=Old\r\nExtra=1\r\n");
    ASSERT_TRUE(TRegistry::WriteStrings(editorKey, {{QStringLiteral("SkinName"), QStringLiteral("New")},
                                                    {QStringLiteral("SourcesPath"), QStringLiteral("/s")}}));
    EXPECT_EQ(folder.read(QStringLiteral("config/vespira/registry.ini")),
              "[Other]\nA= keep me \n[software\\vespira\\editor]\nSKINNAME=New\nExtra=1\nSourcesPath=/s\n");
    EXPECT_EQ(TRegistry::ReadString(QStringLiteral("OTHER"), QStringLiteral("a")), QStringLiteral(" keep me "));
    EXPECT_TRUE(TRegistry::ReadString(editorKey, QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(TRegistry::ReadString(QStringLiteral("Nope"), QStringLiteral("SkinName")).isEmpty());
}

TEST_F(TRegistryTest, AValueStaysOneLine)
{
    ASSERT_TRUE(TRegistry::WriteStrings(editorKey, {{QStringLiteral("SkinName"), QStringLiteral("a\r\n[b]\nc=d")}}));
    // Each line-break character becomes a space ("\r\n" gives two), so the value can never open a
    // section [b].
    EXPECT_EQ(TRegistry::ReadString(editorKey, QStringLiteral("SkinName")), QStringLiteral("a  [b] c=d"));
    EXPECT_TRUE(TRegistry::ReadString(QStringLiteral("b"), QStringLiteral("c")).isEmpty());
}

TEST_F(TRegistryTest, AFailedWriteLeavesTheOldFile)
{
    const QByteArray old = "[Software\\Vespira\\Editor]\nSkinName=Old\n";
    folder.write(QStringLiteral("config/vespira/registry.ini"), old);
    bool written = true;
    {
        // Writes fail within fullDisk's scope, as the false result shows. The listing that
        // follows, hidden files included, checks that no leftover file remains beside the old one.
        FileSizeLimit fullDisk;
        written = TRegistry::WriteStrings(editorKey, {{QStringLiteral("SkinName"), QStringLiteral("New")}});
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.read(QStringLiteral("config/vespira/registry.ini")), old);
    EXPECT_EQ(QDir(folder.file(QStringLiteral("config/vespira"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("registry.ini")});
}

// Values written again as they stand leave the file alone: no rewrite (it
// would succeed nowhere on a full disk) and its own line ends stay.
TEST_F(TRegistryTest, WritingTheValuesItHoldsRewritesNothing)
{
    const QByteArray held = "[Software\\Vespira\\Editor]\r\nSkinName=Aqua\r\nSourcesPath=/s\r\n";
    folder.write(QStringLiteral("config/vespira/registry.ini"), held);
    bool written = false;
    {
        FileSizeLimit fullDisk;
        written = TRegistry::WriteStrings(editorKey, {{QStringLiteral("skinname"), QStringLiteral("Aqua")},
                                                      {QStringLiteral("SourcesPath"), QStringLiteral("/s")}});
    }
    // The values match despite the name's case (skinname), so WriteStrings reports success without
    // writing, and the \r\n line ends stay.
    EXPECT_TRUE(written);
    EXPECT_EQ(folder.read(QStringLiteral("config/vespira/registry.ini")), held);

    // A real change, made outside the limit, is still written.
    ASSERT_TRUE(TRegistry::WriteStrings(editorKey, {{QStringLiteral("SkinName"), QStringLiteral("Aqua2")}}));
    EXPECT_EQ(TRegistry::ReadString(editorKey, QStringLiteral("SkinName")), QStringLiteral("Aqua2"));
}

TEST(TRegistryFile, LivesInTheUsersConfigFolder)
{
    {
        // With XDG_CONFIG_HOME set the file lies under it; with it empty, under ~/.config.
        ScopedEnvironmentVariable config("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(TRegistry::FileName(), QStringLiteral("/somewhere/config/vespira/registry.ini"));
    }
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", QByteArray());
    EXPECT_EQ(TRegistry::FileName(), QDir::homePath() + QStringLiteral("/.config/vespira/registry.ini"));
}
