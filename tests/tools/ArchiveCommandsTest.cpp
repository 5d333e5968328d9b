/*
 * Runs the real vespira binary through its pack, unpack, list, help and version commands in
 * scratch folders, and checks exit codes, standard output and standard error exactly. Archives are
 * compared with archiveBytes, so each expectation spells out which files are packed and in what
 * order. One test kills unpack --force at timed moments, and another runs pack under a shell
 * file-size limit.
 */
#include "support/ArchiveBytes.h"
#include "support/TestFiles.h"
#include "support/VespiraRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>


TEST(VespiraTool, PackUnpackAndListASkin)
{
    TestFolder dir;
    // notes.txt sits in the skin folder, yet the archive is expected to hold only Options.dat and
    // MASTER.BMP.
    dir.write("Skins/Blue/Options.dat", "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n");
    dir.write("Skins/Blue/MASTER.BMP", QByteArray(5000, 'm'));
    dir.write("Skins/Blue/notes.txt", "not packed");
    dir.write("Skins/Red.old.vpk", "x");

    // The relative paths resolve against the scratch folder, which is given as the working
    // directory; success prints nothing.
    const ToolRun pack = RunVespira({"pack", "Skins/Blue", "Skins/Blue.vpk"}, dir.path());
    EXPECT_EQ(pack.exitCode, 0) << pack.err.toStdString();
    EXPECT_TRUE(pack.out.isEmpty() && pack.err.isEmpty());
    EXPECT_EQ(dir.read("Skins/Blue.vpk"),
              archiveBytes({{"Options.dat", dir.read("Skins/Blue/Options.dat")}, {"MASTER.BMP", QByteArray(5000, 'm')}}));

    const ToolRun unpack = RunVespira({"unpack", dir.file("Skins/Blue.vpk"), dir.file("Blue unpacked")});
    EXPECT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
    EXPECT_EQ(QDir(dir.file("Blue unpacked")).entryList(QDir::Files), (QStringList{"MASTER.BMP", "Options.dat"}));
    EXPECT_EQ(dir.read("Blue unpacked/MASTER.BMP"), QByteArray(5000, 'm'));

    // Skins now holds the folder Blue, Blue.vpk and Red.old.vpk; with no flag or with --all, all
    // three are listed (Red.old.vpk as Red), while --folders and --packed each keep one kind.
    for (const auto& [flag, listing] : std::vector<std::pair<QString, QString>>{
             {"", "Blue\nBlue\nRed\n"}, {"--all", "Blue\nBlue\nRed\n"}, {"--folders", "Blue\n"}, {"--packed", "Blue\nRed\n"}}) {
        QStringList args{"list", dir.file("Skins")};
        if (!flag.isEmpty())
            args << flag;
        const ToolRun list = RunVespira(args);
        EXPECT_EQ(list.exitCode, 0) << flag.toStdString();
        EXPECT_EQ(list.out, listing) << flag.toStdString();
        EXPECT_TRUE(list.err.isEmpty());
    }
}

TEST(VespiraTool, FailuresExitWithOneLine)
{
    TestFolder dir;
    dir.write("ABCD.vpk", "ABCD");
    dir.write("evil.vpk", archiveBytes({{"Options.dat", "[A]"}, {"../evil.bmp", "evil"}}));
    dir.write("cut.vpk", archiveBytes({{"Options.dat", "[A]"}}).chopped(3));
    dir.write("text/readme.txt", "x");

    // Each failure must exit 1 with one stderr line and an empty stdout, and must leave nothing
    // behind: no out folder, no evil.bmp in the scratch folder where ../ would put it, and no
    // text.vpk.
    ExpectFailure(RunVespira({"unpack", dir.file("ABCD.vpk"), dir.file("out")}),
                  dir.file("ABCD.vpk") + " is not packed Vespira file");
    EXPECT_FALSE(QFileInfo::exists(dir.file("out")));
    ExpectFailure(RunVespira({"unpack", dir.file("evil.vpk"), dir.file("out")}), "not a plain file name");
    EXPECT_FALSE(QFileInfo::exists(dir.file("evil.bmp")));
    ExpectFailure(RunVespira({"unpack", dir.file("cut.vpk"), dir.file("out2")}), "is cut off");
    ExpectFailure(RunVespira({"unpack", dir.file("missing.vpk"), dir.file("out3")}), "Cannot open");
    ExpectFailure(RunVespira({"pack", dir.file("text"), dir.file("text.vpk")}), "is not a skin folder: it has no Options.dat");
    EXPECT_FALSE(QFileInfo::exists(dir.file("text.vpk")));
    ExpectFailure(RunVespira({"pack", dir.file("missing"), dir.file("m.vpk")}), "is not a folder");
    ExpectFailure(RunVespira({"list", dir.file("missing")}), "is not a folder");
}

TEST(VespiraTool, WrongUsageExitsWithTwo)
{
    // No arguments, too few or too many, list without a folder, an unknown list flag and an
    // unknown command must all exit 2 with a message and no output.
    for (const QStringList& args : {QStringList{}, QStringList{"pack", "a"}, QStringList{"unpack", "a", "b", "c"},
                                    QStringList{"list"}, QStringList{"list", ".", "--everything"},
                                    QStringList{"frobnicate"}}) {
        const ToolRun run = RunVespira(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(VespiraTool, HelpNamesEveryCommand)
{
    const ToolRun help = RunVespira({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* usage : {"pack FOLDER ARCHIVE", "unpack ARCHIVE FOLDER", "list DIR [--folders|--packed|--all]",
                              "help COMMAND", "--version"})
        EXPECT_TRUE(help.out.contains(usage)) << usage;
    // Both ways of asking for one command's help must print the same usage line, and that line
    // names --force too.
    for (const QStringList& args : {QStringList{"unpack", "--help"}, QStringList{"help", "unpack"}}) {
        const ToolRun commandHelp = RunVespira(args);
        EXPECT_EQ(commandHelp.exitCode, 0);
        EXPECT_TRUE(commandHelp.out.startsWith("usage: vespira unpack ARCHIVE FOLDER [--force]"))
            << commandHelp.out.toStdString();
    }
    EXPECT_EQ(RunVespira({"help", "frobnicate"}).exitCode, 2);
    const ToolRun version = RunVespira({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vespira 6.22\n");
}

// What pack refuses, and what it packs with a warning.
TEST(VespiraTool, PackTakesOnlyTheRegularFilesOfASkinFolder)
{
    TestFolder dir;
    const QByteArray options = "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n";
    dir.write("Blue/Options.dat", options);
    dir.write("Blue/MASTER.BMP", "M");
    // The archive is expected to hold exactly Options.dat and MASTER.BMP, so the named pipe
    // PIPE.BMP is skipped while the pack still exits 0.
    ASSERT_EQ(mkfifo(dir.file("Blue/PIPE.BMP").toLocal8Bit().constData(), 0600), 0);
    const ToolRun pipe = RunVespira({"pack", dir.file("Blue"), dir.file("Blue.vpk")});
    EXPECT_EQ(pipe.exitCode, 0) << pipe.err.toStdString();
    EXPECT_EQ(dir.read("Blue.vpk"), archiveBytes({{"Options.dat", options}, {"MASTER.BMP", "M"}}));

    // An archive path inside the folder being packed is refused, and nothing is written.
    ExpectFailure(RunVespira({"pack", dir.file("Blue"), dir.file("Blue/Blue.vpk")}), "which lies inside it");
    EXPECT_FALSE(QFileInfo::exists(dir.file("Blue/Blue.vpk")));

    dir.write("secret.png", "outside");
    // A symbolic link that leads outside the folder fails the whole pack and is named in the
    // message; a link to a file inside the folder packs with exit 0.
    ASSERT_TRUE(QFile::link(dir.file("secret.png"), dir.file("Blue/LINK.PNG")));
    ExpectFailure(RunVespira({"pack", dir.file("Blue"), dir.file("Linked.vpk")}),
                  dir.file("Blue") + "/LINK.PNG: it links to a file outside the folder");
    EXPECT_FALSE(QFileInfo::exists(dir.file("Linked.vpk")));
    QFile::remove(dir.file("Blue/LINK.PNG"));
    ASSERT_TRUE(QFile::link(dir.file("Blue/MASTER.BMP"), dir.file("Blue/INSIDE.PNG")));
    EXPECT_EQ(RunVespira({"pack", dir.file("Blue"), dir.file("Inside.vpk")}).exitCode, 0);

    dir.write("NoMaster/Options.dat", options);
    const ToolRun noMaster = RunVespira({"pack", dir.file("NoMaster"), dir.file("NoMaster.vpk")});
    EXPECT_EQ(noMaster.exitCode, 0);
    // A missing master bitmap is only a warning: exit 0, one warning line, and an archive holding
    // Options.dat alone.
    EXPECT_EQ(noMaster.err, "vespira: warning: the master bitmap \"MASTER.BMP\" is not in " + dir.file("NoMaster") +
                                "; packing without it\n");
    EXPECT_EQ(dir.read("NoMaster.vpk"), archiveBytes({{"Options.dat", options}}));
}

TEST(VespiraTool, UnpackOverASkinNeedsForce)
{
    TestFolder dir;
    dir.write("a.vpk", archiveBytes({{"Options.dat", "[NEW]"}}));
    dir.write("Skin/OPTIONS.DAT", "[OLD]");
    // The old file is OPTIONS.DAT in upper case, so a listing of only Options.dat after --force
    // shows that the old files are replaced and not kept beside the new ones.
    ExpectFailure(RunVespira({"unpack", dir.file("a.vpk"), dir.file("Skin")}), "add --force to replace its files");
    EXPECT_EQ(dir.read("Skin/OPTIONS.DAT"), "[OLD]");
    EXPECT_EQ(RunVespira({"unpack", dir.file("a.vpk"), dir.file("Skin"), "--force"}).exitCode, 0);
    EXPECT_EQ(QDir(dir.file("Skin")).entryList(QDir::Files), QStringList{"Options.dat"});
    EXPECT_EQ(dir.read("Skin/Options.dat"), "[NEW]");
}

// Killed at any moment, unpack --force leaves one whole skin in the folder,
// the old or the new, never files of both; where the folder cannot be
// swapped whole (it holds a folder), an unpack cut off in place is named by
// the next run, and check reports it.
TEST(VespiraTool, AKilledUnpackNeverLeavesTwoSkinsMixedUnsaid)
{
    TestFolder dir;
    QList<RawEntry> oldSkin{{"Options.dat", "[OLD]"}}, newSkin{{"Options.dat", "[NEW]"}};
    // The fixed seed gives the same 120 images of 64 KiB of noise on every run; the OLD or NEW
    // prefix lets the first three bytes tell which skin a file came from.
    QRandomGenerator random(11);
    for (int i = 0; i < 120; ++i) {
        QByteArray noise(64 * 1024, '\0');
        for (char& c : noise)
            c = char(random.bounded(256));
        const QByteArray name = QByteArray("IMAGE") + QByteArray::number(i) + ".BMP";
        oldSkin.append({name, "OLD" + noise});
        newSkin.append({name, "NEW" + noise});
    }
    dir.write("old.vpk", archiveBytes(oldSkin));
    dir.write("new.vpk", archiveBytes(newSkin));
    const QStringList unpackNew{"unpack", dir.file("new.vpk"), dir.file("Skin"), "--force"};
    QElapsedTimer clock;
    clock.start();
    // A full unpack is timed first, so the kills below are spread across its whole duration.
    ASSERT_EQ(RunVespira(unpackNew).exitCode, 0);
    const qint64 whole = clock.elapsed();

    for (const bool withFolder : {false, true}) {
        // Steps 0..12 kill the run after step tenths of that time, from at once to 20 % past it;
        // with a 500 ms unpack, step 3 sleeps 150 ms.
        for (int step = 0; step <= 12; ++step) {
            SCOPED_TRACE((withFolder ? "in place, " : "swapped, ") + std::to_string(step));
            ASSERT_EQ(RunVespira({"unpack", dir.file("old.vpk"), dir.file("Skin"), "--force"}).exitCode, 0);
            // The subfolder keeps Skin from being swapped whole, so the unpack has to work in
            // place.
            if (withFolder)
                dir.write("Skin/Sources/master.xcf", "layers");
            QProcess run;
            run.start(QStringLiteral(VESPIRA_TOOL_PATH), unpackNew);
            QThread::msleep(unsigned(whole * step / 10));
            run.kill();
            run.waitForFinished();

            QSet<QByteArray> kinds;
            const QStringList files = QDir(dir.file("Skin")).entryList(QDir::Files);
            for (const QString& file : files)
                kinds.insert(dir.read("Skin/" + file).replace('[', "").left(3));
            EXPECT_EQ(files.size(), 121);
            if (kinds.size() == 1)
                continue;
            // Mixed files are allowed only in place, and then a plain unpack must refuse with the
            // cut-off message and check must exit 1 and report it.
            EXPECT_TRUE(withFolder) << "two skins mixed in a folder that could be swapped";
            ExpectFailure(RunVespira({"unpack", dir.file("new.vpk"), dir.file("Skin")}),
                          dir.file("Skin") + " may hold files of two skins: unpacking " + dir.file("new.vpk") +
                              " into it was cut off; add --force to unpack again");
            const ToolRun check = RunVespira({"check", dir.file("Skin")});
            EXPECT_EQ(check.exitCode, 1);
            EXPECT_TRUE(check.out.contains("was cut off")) << check.out.toStdString();
        }
        ASSERT_EQ(RunVespira(unpackNew).exitCode, 0);
        EXPECT_EQ(dir.read("Skin/IMAGE7.BMP").left(3), "NEW");
        // After a final whole unpack, no leftover entry, hidden ones included, may remain beside
        // the two archives and Skin.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"new.vpk", "old.vpk", "Skin"}));
        // unpack --force keeps the Sources subfolder; where it was never written, the missing file
        // reads as empty.
        EXPECT_EQ(dir.read("Skin/Sources/master.xcf"), withFolder ? "layers" : "");
    }
}

// Over the file-size limit the write fails with a message; no temporary file
// stays, and temporaries of writers that were killed are cleared away.
TEST(VespiraTool, WritesBeyondTheFileSizeLimitFailCleanly)
{
    TestFolder dir;
    dir.write("Blue/Options.dat", "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n");
    QByteArray noise(64 * 1024, '\0');
    QRandomGenerator random(7);
    for (char& c : noise)
        c = char(random.bounded(256)); // does not compress below the limit
    dir.write("Blue/MASTER.BMP", noise);
    dir.write("out/.vespira-4194399-0.tmp", "left by a killed run");
    dir.write("out/.vespira-1-0.tmp", "a running writer's");
    // The shell lowers its own file-size limit and then execs vespira in its place, with the tool
    // path as $0 and the pack arguments as $@.
    const ToolRun run = RunProgram("/bin/sh", {"-c", "ulimit -f 16; exec \"$0\" \"$@\"", QStringLiteral(VESPIRA_TOOL_PATH),
                                               "pack", dir.file("Blue"), dir.file("out/Blue.vpk")});
    ExpectFailure(run, "File too large");
    // Of the two temporaries planted beforehand, only .vespira-1-0.tmp may stay; the other one and
    // the failed pack's own temporaries must be gone, and no Blue.vpk may be left.
    EXPECT_EQ(QDir(dir.file("out")).entryList(QDir::Files | QDir::Hidden), QStringList{".vespira-1-0.tmp"});
}
