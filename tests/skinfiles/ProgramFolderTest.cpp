/*
 * Checks how the program folder is found: by default it is the folder of the running binary, an
 * environment variable can override it, and for a given binary folder the choice between that
 * folder and an installed data folder depends on where a Sections.ini file exists. Every result
 * ends in exactly one slash, whatever the input had.
 */
#include "skinfiles/sSkinSources.h"

#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramWithATrailingSlash)
{
    // The variable is given an empty value for this scope, so an override in the environment
    // running the tests cannot change the result.
    ScopedEnvironmentVariable unset("VESPIRA_PROGRAM_DIR", QByteArray());
    EXPECT_EQ(ProgramFolder(), (QCoreApplication::applicationDirPath() + QStringLiteral("/")).toStdString());
}

TEST(ProgramFolder, TheEnvironmentVariableOverridesIt)
{
    {
        // The value without a trailing slash and the one with it must both give the same
        // single-slash result.
        ScopedEnvironmentVariable set("VESPIRA_PROGRAM_DIR", "/opt/vespira");
        EXPECT_EQ(ProgramFolder(), "/opt/vespira/");
    }
    ScopedEnvironmentVariable set("VESPIRA_PROGRAM_DIR", "/opt/vespira/");
    EXPECT_EQ(ProgramFolder(), "/opt/vespira/");
}

// An installed program finds its data in <prefix>/share/vespira; a build tree
// keeps it beside the binaries, and that always wins.
TEST(ProgramFolder, BesideTheProgramElseTheInstalledDataFolder)
{
    struct Case
    {
        const char* name;
        QStringList sectionLists; // where a "Sections.ini" is written
        QString expected;         // relative to the prefix
    };
    // In "neither", no Sections.ini exists anywhere, so the result falls back to prefix/bin/. In
    // the last case the data folder exists but holds no section list, which is not enough to
    // choose it.
    const Case cases[] = {
        {"build tree", {"bin/Sections.ini"}, "bin/"},
        {"build tree beside an install", {"bin/Sections.ini", "share/vespira/Sections.ini"}, "bin/"},
        {"installed", {"share/vespira/Sections.ini"}, "share/vespira/"},
        {"neither", {}, "bin/"},
        {"data folder without the section list", {"share/vespira/Skins/Options.dat"}, "bin/"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh prefix, so files written for one case cannot decide the next.
        const TestFolder prefix;
        prefix.makeDir(QStringLiteral("bin"));
        for (const QString& file : c.sectionLists)
            prefix.write(file, "[x]\n");
        const std::string expected = (prefix.path() + QStringLiteral("/") + c.expected).toStdString();
        // The binary folder is passed once without and once with a trailing slash, and both must
        // give the same answer.
        EXPECT_EQ(ProgramFolderBeside(prefix.file(QStringLiteral("bin")).toStdString()), expected) << c.name;
        EXPECT_EQ(ProgramFolderBeside(prefix.file(QStringLiteral("bin/")).toStdString()), expected) << c.name;
    }
}
