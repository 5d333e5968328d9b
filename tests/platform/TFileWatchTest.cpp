/*
 * Drives TFileWatch through the ways programs change files on disk and counts how often its
 * Changed signal fires. Each case builds files in a fresh TestFolder, starts a watch, changes the
 * files, then waits settleMs so any burst of events has ended before the spy is counted. The waits
 * run the event loop, which lets the watch read its events. KernelMasksOn reads this process's
 * inotify watches from /proc, so one test can check what the watch asks the kernel for, not only
 * what it reports.
 */
#include "platform/TFileWatch.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Long enough for any burst to end and be told.
constexpr int settleMs = TFileWatch::BurstMilliseconds * 10;

// std::rename puts the new file onto the name in one step, so the watch sees a move onto the
// watched name rather than a write.
void Rename(const QString& from, const QString& to)
{
    ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

// Written in several pieces through one open file, as writers that do not
// rename write.
void WriteInPieces(const QString& path)
{
    // "wb" empties the file first. The three flushed writes then reach the kernel separately,
    // giving one burst of several modify events on one open file.
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_NE(file, nullptr);
    for (int i = 0; i < 3; ++i) {
        std::fputs("[General]\n", file);
        std::fflush(file);
    }
    std::fclose(file);
}

// What this process's inotify watches on the file or folder at path ask the
// kernel for, one mask per watch, as /proc tells.
QList<std::uint32_t> KernelMasksOn(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // The inode in hex with a space on each side, so that ino:1a cannot match inside ino:1ab.
    const QByteArray inode = " ino:" + QByteArray::number(qulonglong(info.st_ino), 16) + ' ';
    QList<std::uint32_t> masks;
    const QString fdInfo = QStringLiteral("/proc/self/fdinfo/");
    // Every open descriptor is scanned; only inotify ones have lines starting with "inotify wd:".
    for (const QString& fd : QDir(fdInfo).entryList(QDir::Files)) {
        QFile file(fdInfo + fd);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype mask = line.indexOf(" mask:");
            // mask > 0 also rules out -1 when the line has no mask field. The value starts after "
            // mask:" (6 characters), ends at the next space, and is parsed as hex.
            if (line.startsWith("inotify wd:") && line.contains(inode) && mask > 0)
                masks.append(line.mid(mask + 6, line.indexOf(' ', mask + 6) - mask - 6).toUInt(nullptr, 16));
        }
    }
    return masks;
}

struct WatchCase
{
    const char* what;
    std::function<void(const TestFolder&)> before; // done before the watch starts
    std::function<void(const TestFolder&)> change;
    // -1 suits cases whose event count depends on timing, such as a folder made before its file.
    int told; // times Changed is told; -1: at least once
};

void PrintTo(const WatchCase& c, std::ostream* out)
{
    *out << c.what;
}

class TFileWatchTest : public testing::TestWithParam<WatchCase>
{
};

TEST_P(TFileWatchTest, TellsWhatChangedTheWatchedFile)
{
    const WatchCase& c = GetParam();
    TestFolder folder;
    c.before(folder);
    TFileWatch watch;
    // Two files in different folders are watched in every case, so a change to one also checks
    // that the other adds no extra signal.
    watch.Watch({folder.file(QStringLiteral("sub/style.ini")), folder.file(QStringLiteral("other.ini"))});
    // The spy is made after Watch, so anything emitted while the watch starts is not counted.
    QSignalSpy told(&watch, &TFileWatch::Changed);
    c.change(folder);
    QTest::qWait(settleMs);
    if (c.told < 0)
        EXPECT_GE(told.count(), 1) << c.what;
    else
        EXPECT_EQ(told.count(), c.told) << c.what;
}

const WatchCase watchCases[] = {
    {"written in place in pieces", [](const TestFolder& f) { f.write("sub/style.ini", "old"); },
     [](const TestFolder& f) { WriteInPieces(f.file("sub/style.ini")); }, 1},
    {"renamed over", [](const TestFolder& f) { f.write("sub/style.ini", "old"); },
     [](const TestFolder& f) {
         f.write("sub/style.ini.new", "new");
         Rename(f.file("sub/style.ini.new"), f.file("sub/style.ini"));
     },
     1},
    {"removed", [](const TestFolder& f) { f.write("sub/style.ini", "old"); },
     [](const TestFolder& f) { QFile::remove(f.file("sub/style.ini")); }, 1},
    {"moved aside and written anew", [](const TestFolder& f) { f.write("sub/style.ini", "old"); },
     [](const TestFolder& f) {
         Rename(f.file("sub/style.ini"), f.file("sub/style.ini~"));
         WriteInPieces(f.file("sub/style.ini"));
     },
     1},
    {"another file of its folder written", [](const TestFolder& f) { f.write("sub/style.ini", "old"); },
     [](const TestFolder& f) { f.write("sub/notes.txt", "x"); }, 0},
    {"its folder made later, then the file", [](const TestFolder&) {},
     [](const TestFolder& f) {
         f.makeDir("sub");
         // The wait lets the watch take up the new folder before the file appears in it. Because
         // the folder's creation may itself be told, the case accepts any count from one.
         QTest::qWait(settleMs);
         f.write("sub/style.ini", "new");
     },
     -1},
    {"its folder moved into place with the file", [](const TestFolder& f) { f.write("made/style.ini", "new"); },
     [](const TestFolder& f) { Rename(f.file("made"), f.file("sub")); }, 1},
    {"a second watched file in another folder", [](const TestFolder&) {},
     [](const TestFolder& f) { f.write("other.ini", "x"); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Writers, TFileWatchTest, testing::ValuesIn(watchCases));

TEST(TFileWatch, ABurstOfWritesIsToldAtMostTwice)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("Options.dat"), "old");
    TFileWatch watch;
    watch.Watch({file});
    QSignalSpy told(&watch, &TFileWatch::Changed);
    // Two hundred bursts, with events handled between them, must be folded into at most two
    // signals rather than one per burst.
    for (int i = 0; i < 200; ++i) {
        WriteInPieces(file);
        // The program sees the events as they come, as a running one would.
        QCoreApplication::processEvents();
    }
    QTest::qWait(settleMs);
    EXPECT_GE(told.count(), 1);
    EXPECT_LE(told.count(), 2);
}

TEST(TFileWatch, AWriteIsToldBeforeTheBurstWaitAndAFolderRemovedIsFollowedBack)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("skin/Options.dat"), "old");
    TFileWatch watch;
    watch.Watch({file});
    QSignalSpy told(&watch, &TFileWatch::Changed);
    WriteInPieces(file);
    // Told as the events are read, not after the burst's pause.
    ASSERT_TRUE(told.wait(1000));
    // Exactly one: the later events of the same burst are folded into that first signal.
    EXPECT_EQ(told.count(), 1);
    QTest::qWait(settleMs);
    // Removing the watched file's folder must not end the watch. Writing the file again in a
    // recreated folder still fires.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("skin"))).removeRecursively());
    QTest::qWait(settleMs);
    told.clear();
    folder.write(QStringLiteral("skin/Options.dat"), "back");
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.count() >= 1; }, 1000));
}

TEST(TFileWatch, AFileStillOpenForWritingHoldsTheNewsBackUntilItIsClosed)
{
    TestFolder folder;
    const QString half = folder.write(QStringLiteral("skin/Options.dat"), "old");
    const QString other = folder.write(QStringLiteral("skin/Button.bmp"), "old");
    TFileWatch watch;
    watch.Watch({half, other});
    QSignalSpy told(&watch, &TFileWatch::Changed);
    // The writer stays open across the sibling's write. While a watched file is open for writing,
    // nothing is told and Settled stays false, even for the other file's finished write.
    std::FILE* writer = std::fopen(QFile::encodeName(half).constData(), "wb");
    ASSERT_NE(writer, nullptr);
    std::fputs("[General]\n", writer);
    std::fflush(writer);
    folder.write(QStringLiteral("skin/Button.bmp"), "new");
    QTest::qWait(settleMs);
    EXPECT_EQ(told.count(), 0);
    EXPECT_FALSE(watch.Settled());
    std::fclose(writer);
    // Closing the writer releases the news that was held back.
    EXPECT_TRUE(told.wait(1000));
}

TEST(TFileWatch, OnlyTheWatchedFilesWritesAreAskedForAndTheyFollowTheFileUnderTheName)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("style.ini"), "old");
    TFileWatch watch;
    watch.Watch({file});
    // A sibling's writes never wake the program.
    const QList<std::uint32_t> onFolder = KernelMasksOn(folder.path());
    ASSERT_EQ(onFolder.size(), 1);
    EXPECT_EQ(onFolder.front() & IN_MODIFY, 0u);
    ASSERT_EQ(KernelMasksOn(file).size(), 1);
    EXPECT_NE(KernelMasksOn(file).front() & IN_MODIFY, 0u);
    // The old file moved aside is no longer followed; the new one is.
    QSignalSpy told(&watch, &TFileWatch::Changed);
    Rename(file, folder.file(QStringLiteral("style.ini~")));
    folder.write(QStringLiteral("style.ini"), "new");
    EXPECT_TRUE(told.wait(1000));
    // The moved-aside file keeps its inode but has no watch left; the new file under the name has
    // one with IN_MODIFY.
    EXPECT_TRUE(KernelMasksOn(folder.file(QStringLiteral("style.ini~"))).isEmpty());
    ASSERT_EQ(KernelMasksOn(file).size(), 1);
    EXPECT_NE(KernelMasksOn(file).front() & IN_MODIFY, 0u);
}

TEST(TFileWatch, WatchingNothingOrTheSameFilesAgainChangesNothing)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("style.ini"), "old");
    TFileWatch watch;
    // An empty list followed by the same list twice leaves a single watch, so one burst is told
    // once, not twice.
    watch.Watch({});
    watch.Watch({file});
    watch.Watch({file});
    QSignalSpy told(&watch, &TFileWatch::Changed);
    WriteInPieces(file);
    QTest::qWait(settleMs);
    EXPECT_EQ(told.count(), 1);
    // Watching an empty list drops the earlier watch, so the next burst tells nothing.
    watch.Watch({});
    WriteInPieces(file);
    QTest::qWait(settleMs);
    EXPECT_EQ(told.count(), 1);
}

} // namespace
