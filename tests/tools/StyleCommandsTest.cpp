#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"
#include "support/VespiraRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The style commands on a config folder of the test's own.
class StyleTool : public ::testing::Test
{
protected:
    StyleTool()
        : config_("XDG_CONFIG_HOME", QFile::encodeName(folder_.path())), skin_("VESPIRA_SKIN", QByteArray())
    {
    }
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
    EXPECT_EQ(StyleIni(), "; mine\r\n[General]\r\nhue=20\r\nskin=Vespira Dark\r\n\r\n[painter]\r\nskin=Slate\r\n\r\n");
    EXPECT_EQ(filesIn(folder_.file(QStringLiteral("vespira"))), QStringList{QStringLiteral("style.ini")});
}

TEST_F(StyleTool, SetForOneProgramWritesItsSection)
{
    EXPECT_EQ(RunVespira({"style", "set", "vespira light", "--app", "texteditor"}).exitCode, 0);
    EXPECT_EQ(StyleIni(), "[texteditor]\r\nskin=vespira light\r\n\r\n");
}

TEST_F(StyleTool, SetWarnsAboutASkinItCannotFindButWritesIt)
{
    const ToolRun run = RunVespira({"style", "set", "/no/such/skin"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.err.startsWith("vespira: warning: ")) << run.err.toStdString();
    EXPECT_EQ(StyleIni(), "[General]\r\nskin=/no/such/skin\r\n\r\n");
}

TEST_F(StyleTool, SetRefusesToReplaceWhatItCannotRead)
{
    folder_.makeDir(QStringLiteral("vespira/style.ini"));
    ExpectFailure(RunVespira({"style", "set", "Vespira Dark"}), "is not a file");
}

TEST_F(StyleTool, ShowSaysWhatAProgramWouldWear)
{
    folder_.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=Slate\nhue=20\n[texteditor]\ntitlebars=true\n");
    const ToolRun run = RunVespira({"style", "show", "--app", "texteditor"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.endsWith("skin=Slate\nhue=20\nsaturation=0\ntitlebars=true\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.startsWith("file=" + folder_.path() + "/vespira/style.ini\n")) << run.out.toStdString();
}

TEST_F(StyleTool, ShowNamesTheFirstBuiltInSkinWithoutSettings)
{
    const ToolRun run = RunVespira({"style", "show"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("\nskin=Vespira Light (internal)\n")) << run.out.toStdString();
}

TEST_F(StyleTool, WrongUsage)
{
    for (const QStringList& args : {QStringList{"style"}, QStringList{"style", "set"}, QStringList{"style", "paint"},
                                    QStringList{"style", "set", "X", "--app"}, QStringList{"style", "show", "extra"},
                                    QStringList{"style", "set", "X", "--app", ""}}) {
        const ToolRun run = RunVespira(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("usage: vespira style ")) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("vespira/style.ini"))));
}

} // namespace
