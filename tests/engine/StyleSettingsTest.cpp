#include "engine/StyleSettings.h"
#include "engine/sBuiltInSkins.h"
#include "skinfiles/TMemIniFile.h"
#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TMemIniFile Document(std::string_view text)
{
    TMemIniFile document;
    document.SetText(text);
    return document;
}

struct PrecedenceCase
{
    const char* What;
    const char* Environment;
    const char* Ini;
    const char* Application;
    TStyleSettings Expected;
};

const PrecedenceCase precedenceCases[] = {
    {"nothing: the first built-in skin", "", "", "texteditor", {}},
    {"general section", "", "[General]\nskin=Slate\nhue=30\nsaturation=-20\ntitlebars=true\n", "texteditor",
     {"Slate", 30, -20, true}},
    {"environment beats the file", "/skins/Sunrise", "[General]\nskin=Slate\nhue=30\n", "texteditor",
     {"/skins/Sunrise", 30, 0, false}},
    {"program section overrides key by key", "", "[General]\nskin=Slate\nhue=30\n[texteditor]\nskin=Sunrise\n",
     "texteditor", {"Sunrise", 30, 0, false}},
    {"program section names are matched without case", "", "[General]\nskin=Slate\n[TextEditor]\nhue=-40\n",
     "texteditor", {"Slate", -40, 0, false}},
    {"another program's section is not read", "", "[General]\nskin=Slate\n[painter]\nskin=Sunrise\n",
     "texteditor", {"Slate", 0, 0, false}},
    {"environment beats the program section", "Vespira Dark", "[texteditor]\nskin=Sunrise\ntitlebars=TRUE\n",
     "texteditor", {"Vespira Dark", 0, 0, true}},
    {"an empty program value overrides", "", "[General]\nskin=Slate\n[texteditor]\nskin=\n", "texteditor", {}},
    {"no program name reads only the general section", "", "[General]\nskin=Slate\n[texteditor]\nskin=Sunrise\n",
     "", {"Slate", 0, 0, false}},
    {"numbers out of range are brought in", "", "[General]\nhue=9999\nsaturation=-500\n", "x", {"", 360, -100, false}},
    {"values that are no numbers count as absent", "", "[General]\nhue=40\n[x]\nhue=warm\nsaturation=\xff\n", "x",
     {"", 40, 0, false}},
    {"garbage lines are ignored", "", "\x01\x02garbage\n=\n[[[\n[General\nskin=Slate\n", "x", {}},
};

TEST(StyleSettings, PrecedenceOfEnvironmentGeneralAndProgramSections)
{
    for (const PrecedenceCase& test : precedenceCases)
        EXPECT_EQ(ResolveStyleSettings(test.Environment, Document(test.Ini), test.Application), test.Expected)
            << test.What;
}

TEST(StyleSettings, TheFileLivesInTheUsersConfigFolder)
{
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(StyleIniPath(), "/somewhere/config/vespira/style.ini");
}

TEST(StyleSettings, CurrentSettingsReadTheEnvironmentAndTheFile)
{
    TestFolder folder;
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    folder.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=Slate\nhue=10\n");
    {
        ScopedEnvironmentVariable skin("VESPIRA_SKIN", QByteArray());
        EXPECT_EQ(CurrentStyleSettings("x"), (TStyleSettings{"Slate", 10, 0, false}));
    }
    ScopedEnvironmentVariable skin("VESPIRA_SKIN", "Sunrise");
    EXPECT_EQ(CurrentStyleSettings("x"), (TStyleSettings{"Sunrise", 10, 0, false}));
}

TEST(StyleSettings, AnOversizedOrMissingFileCountsAsEmpty)
{
    TestFolder folder;
    const QString huge = folder.write(QStringLiteral("huge.ini"), "[General]\nskin=Slate\n" + QByteArray(2 << 20, 'x'));
    EXPECT_FALSE(ReadStyleIni(QFile::encodeName(huge).toStdString()).SectionExists("General"));
    EXPECT_FALSE(ReadStyleIni("/no/such/style.ini").SectionExists("General"));
    EXPECT_FALSE(ReadStyleIni(QFile::encodeName(folder.path()).toStdString()).SectionExists("General"));
}

TEST(StyleSettings, WritingASkinKeepsEveryOtherLine)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("style.ini"),
                                      "; my settings\r\n[General]\r\nskin=Slate\r\nhue=20\r\n[painter]\r\nsaturation=5\r\n");
    const std::string name = QFile::encodeName(file).toStdString();
    ASSERT_TRUE(WriteStyleSkin(name, "Sunrise", ""));
    ASSERT_TRUE(WriteStyleSkin(name, "Vespira Dark", "texteditor"));
    EXPECT_EQ(folder.read(QStringLiteral("style.ini")),
              "; my settings\r\n[General]\r\nskin=Sunrise\r\nhue=20\r\n\r\n[painter]\r\nsaturation=5\r\n\r\n"
              "[texteditor]\r\nskin=Vespira Dark\r\n\r\n");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("style.ini")}); // no temporary file left
}

TEST(StyleSettings, WritingCreatesTheFileAndItsFolder)
{
    TestFolder folder;
    const std::string name = QFile::encodeName(folder.file(QStringLiteral("config/vespira/style.ini"))).toStdString();
    ASSERT_TRUE(WriteStyleSkin(name, "Slate", ""));
    EXPECT_EQ(ResolveStyleSettings("", ReadStyleIni(name), "x").Skin, "Slate");
}

TEST(StyleSettings, WritingRefusesWhatIsNotASettingsFile)
{
    TestFolder folder;
    EXPECT_FALSE(WriteStyleSkin(QFile::encodeName(folder.makeDir(QStringLiteral("dir"))).toStdString(), "Slate", ""));
    const QString huge = folder.write(QStringLiteral("huge.ini"), QByteArray(2 << 20, 'x'));
    EXPECT_FALSE(WriteStyleSkin(QFile::encodeName(huge).toStdString(), "Slate", ""));
    EXPECT_EQ(readFileBytes(huge).size(), 2 << 20);
}

TEST(StyleSettings, BuiltInSkinsAreNamedWithOrWithoutTheirEnding)
{
    const TsStoredSkins stored = BuiltInSkins();
    const struct
    {
        const char* Value;
        const char* Expected;
    } cases[] = {
        {"Vespira Dark (internal)", "Vespira Dark (internal)"},
        {"vespira dark", "Vespira Dark (internal)"},
        {"VESPIRA LIGHT", "Vespira Light (internal)"},
        {"Vespira", ""},
        {"", ""},
        {"/skins/Vespira Dark", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(BuiltInSkinNamed(stored, test.Value), test.Expected) << test.Value;
}

} // namespace
