/*
 * Runs the vespira style set and style show commands against a style.ini kept in a temporary
 * config folder. The StyleTool fixture points XDG_CONFIG_HOME at that folder and clears
 * VESPIRA_SKIN, so only what a test writes can name a skin. set writes the skin into [General], or
 * into the section named by --app; it keeps the file's other lines, resolves skins on disk to
 * absolute paths, and refuses names it cannot find unless --force is given. show prints which file
 * and setting named the skin, and what a program would then wear. Usage errors exit with 2 and
 * leave no file behind.
 */
#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"
#include "support/VespiraRun.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The style commands on a config folder of the test's own.
class StyleTool : public ::testing::Test
{
protected:
    // Members are built in declaration order, so folder_ exists before config_ reads its path;
    // folder_ must stay declared first.
    StyleTool()
        : config_("XDG_CONFIG_HOME", QFile::encodeName(folder_.path())), skin_("VESPIRA_SKIN", QByteArray())
    {
    }
    // Reads the settings file at the path the tool uses under XDG_CONFIG_HOME.
    QByteArray StyleIni() const { return folder_.read(QStringLiteral("vespira/style.ini")); }

    TestFolder folder_;
    ScopedEnvironmentVariable config_;
    ScopedEnvironmentVariable skin_;
};

TEST_F(StyleTool, SetWritesTheGeneralSkinAndKeepsTheRest)
{
    folder_.write(QStringLiteral("vespira/style.ini"), "; mine\r\n[General]\r\nhue=20\r\n[painter]\r\nskin=Slate\r\n");
    const ToolRun run = RunVespira({"style", "set", "Vespira Dark"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // The comment line and the other sections survive. The skin is appended to the end of
    // [General], and each section is followed by a blank line, all with CRLF line ends.
    EXPECT_EQ(StyleIni(), "; mine\r\n[General]\r\nhue=20\r\nskin=Vespira Dark\r\n\r\n[painter]\r\nskin=Slate\r\n\r\n");
    // The file is written in place, with no temporary or backup file left beside it.
    EXPECT_EQ(filesIn(folder_.file(QStringLiteral("vespira"))), QStringList{QStringLiteral("style.ini")});
}

TEST_F(StyleTool, SetForOneProgramWritesItsSection)
{
    EXPECT_EQ(RunVespira({"style", "set", "vespira light", "--app", "texteditor"}).exitCode, 0);
    // The section is named after --app, and the skin name is kept as typed, in lower case here.
    EXPECT_EQ(StyleIni(), "[texteditor]\r\nskin=vespira light\r\n\r\n");
}

TEST_F(StyleTool, SetRefusesASkinItCannotFindUnlessForced)
{
    ExpectFailure(RunVespira({"style", "set", "Slate"}),
                  "vespira: \"Slate\" is neither a built-in skin nor a skin folder or .vpk file (--force sets it all "
                  "the same)");
    folder_.write(QStringLiteral("NotASkin/readme.txt"), "x");
    folder_.write(QStringLiteral("Blue.pak"), "x");
    // The second argument is the working directory, so relative names resolve inside the test
    // folder; a folder without Options.dat, a file without the .vpk ending and a missing path are
    // all refused.
    for (const char* skin : {"NotASkin", "Blue.pak", "/no/such/skin.vpk"})
        ExpectFailure(RunVespira({"style", "set", skin}, folder_.path()), "is neither a built-in skin");
    // A refused set must not create the settings file.
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("vespira/style.ini"))));

    const ToolRun forced = RunVespira({"style", "set", "--force", "Slate"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(forced.err, QString());
    EXPECT_EQ(StyleIni(), "[General]\r\nskin=Slate\r\n\r\n");
}

// Every program reads a relative path from its own folder, so the setting
// holds the skin's absolute path; one that cannot be shown is still set,
// with a warning.
TEST_F(StyleTool, SetWritesASkinOnDiskByItsAbsolutePath)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VESPIRA_SOURCE_DIR "/data/InternalSkins/VespiraDark.vpk"),
                            folder_.file(QStringLiteral("Dark.vpk"))));
    const ToolRun packed = RunVespira({"style", "set", "./Dark.vpk"}, folder_.path());
    EXPECT_EQ(packed.exitCode, 0) << packed.err.toStdString();
    EXPECT_EQ(packed.err, QString());
    // The relative "./Dark.vpk" is stored as the absolute path of the copied file.
    EXPECT_EQ(StyleIni(), "[General]\r\nskin=" + QFile::encodeName(folder_.file(QStringLiteral("Dark.vpk"))) + "\r\n\r\n");

    // An empty Options.dat cannot be shown, yet set still stores the skin and prints exactly one
    // warning line.
    folder_.write(QStringLiteral("Skins/Broken/Options.dat"), "");
    const ToolRun broken = RunVespira({"style", "set", "Skins/Broken", "--app", "painter"}, folder_.path());
    EXPECT_EQ(broken.exitCode, 0) << broken.err.toStdString();
    EXPECT_EQ(broken.err.count('\n'), 1);
    EXPECT_TRUE(broken.err.startsWith("vespira: warning: programs cannot show \"Skins/Broken\" as it is: "))
        << broken.err.toStdString();
    EXPECT_TRUE(StyleIni().endsWith("[painter]\r\nskin=" + QFile::encodeName(folder_.file(QStringLiteral("Skins/Broken"))) +
                                    "\r\n\r\n"));
}

// A settings file linked from elsewhere stays linked.
TEST_F(StyleTool, SetWritesThroughALinkedSettingsFile)
{
    folder_.write(QStringLiteral("dotfiles/style.ini"), "[General]\r\nhue=20\r\n");
    folder_.makeDir(QStringLiteral("vespira"));
    // The link is relative to the link's own folder, vespira.
    ASSERT_TRUE(QFile::link(QStringLiteral("../dotfiles/style.ini"), folder_.file(QStringLiteral("vespira/style.ini"))));
    EXPECT_EQ(RunVespira({"style", "set", "Vespira Dark"}).exitCode, 0);
    // The settings file is still a link, and the new line lands in the file it points to.
    EXPECT_TRUE(QFileInfo(folder_.file(QStringLiteral("vespira/style.ini"))).isSymLink());
    EXPECT_EQ(folder_.read(QStringLiteral("dotfiles/style.ini")), "[General]\r\nhue=20\r\nskin=Vespira Dark\r\n\r\n");
}

TEST_F(StyleTool, SetRefusesToReplaceWhatItCannotRead)
{
    // A folder in place of style.ini makes set fail rather than replace it.
    folder_.makeDir(QStringLiteral("vespira/style.ini"));
    ExpectFailure(RunVespira({"style", "set", "Vespira Dark"}), "is not a file");
}

TEST_F(StyleTool, ShowSaysWhatAProgramWouldWear)
{
    folder_.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=Slate\nhue=20\n[texteditor]\ntitlebars=true\n");
    const ToolRun run = RunVespira({"style", "show", "--app", "texteditor"});
    EXPECT_EQ(run.exitCode, 0);
    // The [General] values are merged with the program's own section, and saturation, which the
    // file never sets, is printed as 0.
    EXPECT_TRUE(run.out.endsWith("hue=20\nsaturation=0\ntitlebars=true\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.startsWith("file=" + folder_.path() + "/vespira/style.ini\nskin=Slate\n")) << run.out.toStdString();
}

// Which setting names the skin, and what a program then wears: the skin, or
// the default style when the skin cannot be shown.
TEST_F(StyleTool, ShowSaysWhereTheSkinComesFromAndWhatIsWorn)
{
    // Each case sets VESPIRA_SKIN, the file's text and the --app option, and gives the expected
    // source= and wears= values.
    const QString slate = QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins/Slate");
    const struct
    {
        QByteArray Environment;
        QByteArray Ini;
        QStringList App;
        QString Source, Wears; // the lines' values
    } cases[] = {
        {"", "", {}, "nothing names a skin: the first built-in skin", "Vespira Light (internal)"},
        {"", "[General]\nskin=vespira dark\n", {}, "[General] in the file", "Vespira Dark (internal)"},
        {"", "[General]\nskin=Slate\n[painter]\nskin=" + QFile::encodeName(slate) + "\n", {"--app", "painter"},
         "[painter] in the file", slate},
        {"Vespira Dark", "[General]\nskin=Slate\n", {}, "VESPIRA_SKIN (over skin=Slate in the file)",
         "Vespira Dark (internal)"},
        {"/no/such/skin", "", {}, "VESPIRA_SKIN",
         "the default style, since the skin cannot be shown: /no/such/skin is neither a skin folder nor a packed skin "
         "file"},
        {"", "[General]\nskin=Slate\n", {}, "[General] in the file",
         "the default style, since the skin cannot be shown: " + folder_.path() +
             "/Slate is neither a skin folder nor a packed skin file"},
    };
    for (const auto& test : cases) {
        folder_.write(QStringLiteral("vespira/style.ini"), test.Ini);
        // Scoped to one iteration, so each case starts from its own environment value;
        // VESPIRA_SKIN takes precedence over the file.
        ScopedEnvironmentVariable skin("VESPIRA_SKIN", test.Environment);
        // The folder is the working directory, so the last case's relative "Slate" resolves to a
        // missing path inside it, and show falls back to the default style.
        const ToolRun run = RunVespira(QStringList{"style", "show"} + test.App, folder_.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("\nsource=" + test.Source + "\nwears=" + test.Wears + "\n")) << run.out.toStdString();
    }
}

TEST_F(StyleTool, ShowNamesTheFirstBuiltInSkinWithoutSettings)
{
    const ToolRun run = RunVespira({"style", "show"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("\nskin=Vespira Light (internal)\n")) << run.out.toStdString();
}

TEST_F(StyleTool, WrongUsageSaysWhatIsWrong)
{
    const struct
    {
        QStringList Args;
        QString FirstLine;
    } cases[] = {
        {{"style"}, "vespira style: say set or show"},
        {{"style", "paint"}, "vespira style: \"paint\" is neither set nor show"},
        {{"style", "set"}, "vespira style: SKIN is missing"},
        {{"style", "set", ""}, "vespira style: SKIN is empty"},
        {{"style", "set", "X", "--app"}, "vespira style: --app: NAME is missing"},
        {{"style", "set", "X", "--app", ""}, "vespira style: --app: NAME is missing"},
        {{"style", "set", "X", "--force", "--force"}, "vespira style: --force is given twice"},
        {{"style", "show", "extra"}, "vespira style: \"extra\" is one argument too many"},
        {{"style", "show", "--force"}, "vespira style: --force is not an option"},
    };
    for (const auto& test : cases) {
        const ToolRun run = RunVespira(test.Args);
        EXPECT_EQ(run.exitCode, 2) << test.Args.join(' ').toStdString();
        EXPECT_EQ(run.err.section('\n', 0, 0), test.FirstLine) << test.Args.join(' ').toStdString();
        // The usage line follows the first line, whatever went wrong.
        EXPECT_TRUE(run.err.section('\n', 1).startsWith("usage: vespira style set SKIN [--app NAME] [--force] | show"))
            << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("vespira/style.ini"))));
}

} // namespace
