/*
 * Checks writing a file through a temporary file beside its target. While a TSafeFileWriter is
 * open, the target keeps its old content. Dropping the writer without Commit removes the temporary
 * file, and WriteFileSafely replaces the target in one call. New files get permissions from the
 * umask, and failures begin "Cannot create" or "Cannot replace" with the path and leave no file.
 * MakeTemporaryFolder and RemoveTemporaryFolder create and remove hidden folders beside a path;
 * making one also clears leftover folders that hold only files.
 */
#include "graphics/SafeFileWriter.h"

#include "support/ResultText.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(SafeFileWriter, TargetChangesOnlyOnCommit)
{
    TestFolder dir;
    const std::string target = dir.write("a.dat", "old").toStdString();
    {
        TSafeFileWriter writer(target);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("new content", 11));
        EXPECT_EQ(dir.read("a.dat"), "old");
        // The target and the open temporary file sit side by side in the same folder.
        EXPECT_EQ(filesIn(dir.path()).size(), 2);
    }
    // Dropped without Commit: the old file stays and the temporary file is gone.
    EXPECT_EQ(dir.read("a.dat"), "old");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"a.dat"});

    EXPECT_EQ(ErrorOf(WriteFileSafely(target, "new", 3)), "");
    EXPECT_EQ(dir.read("a.dat"), "new");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"a.dat"});
}

TEST(SafeFileWriter, NewFilesGetTheUsualPermissions)
{
    TestFolder dir;
    // Under umask 022 a 0666 file becomes 0644. The old mask is restored before the ASSERT, which
    // would otherwise return with the mask still changed.
    const mode_t old = umask(022);
    const std::string error = ErrorOf(WriteFileSafely(dir.file("b.dat").toStdString(), "x", 1));
    umask(old);
    ASSERT_EQ(error, "");
    // The 0x7777 mask keeps only Qt's permission flags.
    EXPECT_EQ(QFileInfo(dir.file("b.dat")).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup |
                  QFile::ReadOther);
}

TEST(SafeFileWriter, FailuresNameTheTargetAndLeaveNothing)
{
    TestFolder dir;
    dir.makeDir("folder");
    const std::string missing = dir.file("missing/c.dat").toStdString();
    // rfind with position 0 is a starts-with check on the message.
    EXPECT_EQ(ErrorOf(WriteFileSafely(missing, "x", 1)).rfind("Cannot create " + missing + ": ", 0), 0u);
    const std::string folder = dir.file("folder").toStdString();
    // A folder at the target path cannot be replaced by a file.
    EXPECT_EQ(ErrorOf(WriteFileSafely(folder, "x", 1)).rfind("Cannot replace " + folder + ": ", 0), 0u);
    // Neither failure leaves a file behind.
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

// A temporary folder lies hidden beside its path and goes with its files;
// one of a killed process goes when the next is made beside it, unless it
// holds a folder, which is not ours to empty.
TEST(SafeFileWriter, TemporaryFoldersBesideAPath)
{
    TestFolder dir;
    dir.write(".vespira-4194399-0.tmp/a", "left by a killed run");
    // A leftover folder that holds a subfolder must survive, unlike the file-only one beside it.
    dir.write(".vespira-4194399-1.tmp/sub/b", "not only files");
    const std::string besides = dir.file("Skin").toStdString();
    const TResult<std::string> made = MakeTemporaryFolder(besides);
    ASSERT_TRUE(made) << made.Error();
    // The new folder is hidden in the same folder as the given path.
    EXPECT_EQ(made.Value().rfind(dir.path().toStdString() + "/.vespira-", 0), 0u) << made.Value();
    EXPECT_TRUE(QFileInfo(QString::fromStdString(made.Value())).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.file(".vespira-4194399-0.tmp")));
    EXPECT_TRUE(QFileInfo::exists(dir.file(".vespira-4194399-1.tmp/sub/b")));

    // A file inside checks that removing the folder also removes its contents.
    dir.write(QString::fromStdString(made.Value()).mid(dir.path().size() + 1) + "/file", "x");
    RemoveTemporaryFolder(made.Value());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(made.Value())));
    // Fails when the path's parent folder does not exist.
    EXPECT_FALSE(MakeTemporaryFolder(dir.file("missing/Skin").toStdString()));
}
