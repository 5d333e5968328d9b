#include "skinfiles/SkinFolderUnpack.h"

#include "support/ArchiveBytes.h"
#include "support/ResultText.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::string str(const QString& path) { return QFile::encodeName(path).toStdString(); }

const QByteArray newOptions = "[NEW]\r\n";

// The files of a folder, hidden ones too, with their contents.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = readFileBytes(folder + "/" + name);
    return files;
}

class SkinFolderUnpack : public ::testing::Test
{
protected:
    SkinFolderUnpack()
    {
        dir.write("new.vpk", archiveBytes({{"Options.dat", newOptions}, {"MASTER.BMP", "new master"}}));
    }
    TResult<> Unpack(const QString& folder) const { return UnpackReplacingFolder(str(dir.file("new.vpk")), str(folder)); }
    // Nothing of ours is left beside the skin folders.
    void ExpectNoTemporaries() const
    {
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(".vespira-"),
                  QStringList());
    }

    TestFolder dir;
};

// The archive's files replace those of the same name without regard to case;
// the others stay, and so do the folder's own permissions.
TEST_F(SkinFolderUnpack, ReplacesTheSkinAndKeepsTheRest)
{
    const struct
    {
        const char* What;
        QMap<QString, QByteArray> Before; // empty: no folder at all
        QMap<QString, QByteArray> After;
    } cases[] = {
        {"no folder", {}, {{"Options.dat", newOptions}, {"MASTER.BMP", "new master"}}},
        {"an old skin",
         {{"OPTIONS.DAT", "[OLD]"}, {"Master.bmp", "old master"}, {"notes.txt", "mine"}, {"GLOW.PNG", "old glow"}},
         {{"Options.dat", newOptions}, {"MASTER.BMP", "new master"}, {"notes.txt", "mine"}, {"GLOW.PNG", "old glow"}}},
        {"a marker of a cut-off unpack", {{"Options.dat", "[OLD]"}, {".vespira-unpacking", "old.vpk"}},
         {{"Options.dat", newOptions}, {"MASTER.BMP", "new master"}}},
    };
    for (const auto& test : cases) {
        const QString folder = dir.file("Skin");
        QDir(folder).removeRecursively();
        for (auto file = test.Before.begin(); file != test.Before.end(); ++file)
            dir.write("Skin/" + file.key(), file.value());
        if (!test.Before.isEmpty())
            ASSERT_EQ(chmod(str(folder).c_str(), 0750), 0);
        ASSERT_EQ(ErrorOf(Unpack(folder)), "") << test.What;
        EXPECT_EQ(Contents(folder), test.After) << test.What;
        EXPECT_EQ(InterruptedUnpackInto(str(folder)), "") << test.What;
        if (!test.Before.isEmpty())
            EXPECT_FALSE(QFileInfo(folder).permissions() & QFile::ReadOther) << test.What;
        ExpectNoTemporaries();
    }
}

TEST_F(SkinFolderUnpack, ALinkToAFolderStaysALink)
{
    dir.write("Real/Options.dat", "[OLD]");
    ASSERT_TRUE(QFile::link(dir.file("Real"), dir.file("Link")));
    ASSERT_EQ(ErrorOf(Unpack(dir.file("Link"))), "");
    EXPECT_TRUE(QFileInfo(dir.file("Link")).isSymLink());
    EXPECT_EQ(dir.read("Real/Options.dat"), newOptions);
}

TEST_F(SkinFolderUnpack, ADamagedArchiveLeavesTheFolderAsItWas)
{
    dir.write("Skin/Options.dat", "[OLD]");
    dir.write("cut.vpk", archiveBytes({{"Options.dat", newOptions}, {"MASTER.BMP", "new master"}}).chopped(3));
    const TResult<> unpacked = UnpackReplacingFolder(str(dir.file("cut.vpk")), str(dir.file("Skin")));
    EXPECT_TRUE(ErrorOf(unpacked).ends_with("is cut off")) << ErrorOf(unpacked);
    EXPECT_EQ(Contents(dir.file("Skin")), (QMap<QString, QByteArray>{{"Options.dat", "[OLD]"}}));
    ExpectNoTemporaries();
}

// A folder holding a folder cannot be swapped whole: the entries are written
// in place, and the sub-folder stays.
TEST_F(SkinFolderUnpack, AFolderWithAFolderInItIsUnpackedInPlace)
{
    dir.write("Skin/Options.dat", "[OLD]");
    dir.write("Skin/Sources/master.xcf", "layers");
    ASSERT_EQ(ErrorOf(Unpack(dir.file("Skin"))), "");
    EXPECT_EQ(Contents(dir.file("Skin")),
              (QMap<QString, QByteArray>{{"Options.dat", newOptions}, {"MASTER.BMP", "new master"}}));
    EXPECT_EQ(dir.read("Skin/Sources/master.xcf"), "layers");
    ExpectNoTemporaries();
}

// What a killed unpack leaves: its temporary folder beside the skin (new
// files, or the old skin once swapped) is cleared away by the next one; the
// marker of one cut off in place names its archive until an unpack succeeds.
TEST_F(SkinFolderUnpack, WhatAKilledUnpackLeftIsClearedOrNamed)
{
    dir.write("Skin/Options.dat", "[OLD]");
    dir.write(".vespira-4194399-0.tmp/Options.dat", newOptions);          // killed before the swap
    dir.write(".vespira-4194399-1.tmp/Options.dat", "[OLDER]");           // killed after it
    dir.write(".vespira-1-0.tmp/Options.dat", "a running unpack's");      // still at work
    dir.write(".vespira-4194399-2.tmp/Sources/x.xcf", "not only files"); // not ours to empty
    dir.write("Other/Options.dat", "[OTHER]");
    dir.write("Other/.vespira-unpacking", "/skins/other.vpk");
    EXPECT_EQ(InterruptedUnpackInto(str(dir.file("Other"))), "/skins/other.vpk");
    EXPECT_EQ(InterruptedUnpackInto(str(dir.file("Skin"))), "");

    ASSERT_EQ(ErrorOf(Unpack(dir.file("Skin"))), "");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter(".vespira-"),
              (QStringList{".vespira-1-0.tmp", ".vespira-4194399-2.tmp"}));
    ASSERT_EQ(ErrorOf(Unpack(dir.file("Other"))), "");
    EXPECT_EQ(InterruptedUnpackInto(str(dir.file("Other"))), "");
}

TEST_F(SkinFolderUnpack, WhatIsNoFolderIsRefused)
{
    dir.write("file", "x");
    EXPECT_TRUE(ErrorOf(Unpack(dir.file("file"))).ends_with("file: it is not a folder"));
    EXPECT_EQ(dir.read("file"), "x");
    EXPECT_FALSE(Unpack(QString()));
    ExpectNoTemporaries();
}

} // namespace
