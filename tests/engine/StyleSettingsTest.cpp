/*
 * Tests how the style settings are chosen and stored. The skin name, hue, saturation and title-bar
 * mode are resolved from an environment value, the file's [General] section and the section of the
 * named program, together with where the chosen skin came from. The file is read from the user's
 * config folder, and oversized, missing or non-file paths read as empty. WriteStyleSkin changes
 * only the skin line, follows symbolic links to the real file and refuses directories, oversized
 * files and loops of links. PlaceOfStyleSkin and BuiltInSkinNamed turn a setting's value into a
 * built-in skin, a skin folder or a packed skin file, or into a failure message.
 */
#include "engine/StyleSettings.h"
#include "engine/sBuiltInSkins.h"
#include "skinfiles/TMemIniFile.h"
#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Each call parses its text into a fresh in-memory document, so no case sees another case's lines.
TMemIniFile Document(std::string_view text)
{
    TMemIniFile document;
    document.SetText(text);
    return document;
}

// One row of the precedence table: the environment value, the file text and the program name whose
// section is read, along with the settings and the skin origin that should come out of them.
struct PrecedenceCase
{
    const char* What;
    const char* Environment;
    const char* Ini;
    const char* Application;
    TStyleSettings Expected;
    TStyleSkinOrigin Origin;
};

// Worked rows: the environment value replaces only the skin, so hue 30 still comes from the file.
// Hue 9999 is pinned to 360 and saturation -500 to -100. hue=warm counts as absent, so the general
// 40 stays. An empty program value empties the skin, and for title bars it gives Auto. A title-bar
// word other than true or auto reads as Off. In the last row, "[General" lacks its closing
// bracket, so skin=Slate is not in [General] and nothing is found.
const PrecedenceCase precedenceCases[] = {
    {"nothing: the first built-in skin", "", "", "texteditor", {}, TStyleSkinOrigin::Nothing},
    {"general section", "", "[General]\nskin=Slate\nhue=30\nsaturation=-20\ntitlebars=true\n", "texteditor",
     {"Slate", 30, -20, TTitleBars::On}, TStyleSkinOrigin::GeneralSection},
    {"environment beats the file", "/skins/Sunrise", "[General]\nskin=Slate\nhue=30\n", "texteditor",
     {"/skins/Sunrise", 30, 0, TTitleBars::Auto}, TStyleSkinOrigin::Environment},
    {"program section overrides key by key", "", "[General]\nskin=Slate\nhue=30\n[texteditor]\nskin=Sunrise\n",
     "texteditor", {"Sunrise", 30, 0, TTitleBars::Auto}, TStyleSkinOrigin::ProgramSection},
    {"program section names are matched without case", "", "[General]\nskin=Slate\n[TextEditor]\nhue=-40\n",
     "texteditor", {"Slate", -40, 0, TTitleBars::Auto}, TStyleSkinOrigin::GeneralSection},
    {"another program's section is not read", "", "[General]\nskin=Slate\n[painter]\nskin=Sunrise\n",
     "texteditor", {"Slate", 0, 0, TTitleBars::Auto}, TStyleSkinOrigin::GeneralSection},
    {"environment beats the program section", "Vespira Dark", "[texteditor]\nskin=Sunrise\ntitlebars=TRUE\n",
     "texteditor", {"Vespira Dark", 0, 0, TTitleBars::On}, TStyleSkinOrigin::Environment},
    {"an empty program value overrides", "", "[General]\nskin=Slate\n[texteditor]\nskin=\n", "texteditor", {}, TStyleSkinOrigin::Nothing},
    {"no program name reads only the general section", "", "[General]\nskin=Slate\n[texteditor]\nskin=Sunrise\n",
     "", {"Slate", 0, 0, TTitleBars::Auto}, TStyleSkinOrigin::GeneralSection},
    {"numbers out of range are brought in", "", "[General]\nhue=9999\nsaturation=-500\n", "x", {"", 360, -100, TTitleBars::Auto}, TStyleSkinOrigin::Nothing},
    {"values that are no numbers count as absent", "", "[General]\nhue=40\n[x]\nhue=warm\nsaturation=\xff\n", "x",
     {"", 40, 0, TTitleBars::Auto}, TStyleSkinOrigin::Nothing},
    {"title bars off in general, auto for a program", "", "[General]\ntitlebars=false\n[a]\ntitlebars=Auto\n",
     "a", {"", 0, 0, TTitleBars::Auto}, TStyleSkinOrigin::Nothing},
    {"title bars off in general, an empty value for a program", "", "[General]\ntitlebars=false\n[a]\ntitlebars=\n",
     "a", {"", 0, 0, TTitleBars::Auto}, TStyleSkinOrigin::Nothing},
    {"title bars off", "", "[General]\ntitlebars=FALSE\n", "a", {"", 0, 0, TTitleBars::Off}, TStyleSkinOrigin::Nothing},
    {"title bars a word that means nothing", "", "[General]\ntitlebars=maybe\n", "a", {"", 0, 0, TTitleBars::Off},
     TStyleSkinOrigin::Nothing},
    {"garbage lines are ignored", "", "\x01\x02garbage\n=\n[[[\n[General\nskin=Slate\n", "x", {}, TStyleSkinOrigin::Nothing},
};

TEST(StyleSettings, PrecedenceOfEnvironmentGeneralAndProgramSections)
{
    for (const PrecedenceCase& test : precedenceCases) {
        EXPECT_EQ(ResolveStyleSettings(test.Environment, Document(test.Ini), test.Application), test.Expected)
            << test.What;
        // The origin follows the skin value only: in the case-insensitive row the hue comes from
        // [TextEditor], but the skin, and so the origin, comes from the general section.
        EXPECT_EQ(StyleSkinOrigin(test.Environment, Document(test.Ini), test.Application), test.Origin) << test.What;
    }
}

TEST(StyleSettings, AutoTitleBarsAreSkinnedWhereTheWindowSystemDrawsNoFrame)
{
    // Auto gives skinned title bars only when the second argument is true; On and Off ignore that
    // argument entirely.
    EXPECT_TRUE(SkinnedTitleBars(TTitleBars::Auto, true));
    EXPECT_FALSE(SkinnedTitleBars(TTitleBars::Auto, false));
    for (const bool clientsDrawFrames : {false, true}) {
        EXPECT_TRUE(SkinnedTitleBars(TTitleBars::On, clientsDrawFrames));
        EXPECT_FALSE(SkinnedTitleBars(TTitleBars::Off, clientsDrawFrames));
    }
    // These are the words written to the file, and they match what the precedence table reads back
    // as Auto, On and Off.
    EXPECT_STREQ(TitleBarsValue(TTitleBars::Auto), "auto");
    EXPECT_STREQ(TitleBarsValue(TTitleBars::On), "true");
    EXPECT_STREQ(TitleBarsValue(TTitleBars::Off), "false");
}

TEST(StyleSettings, TheFileLivesInTheUsersConfigFolder)
{
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", "/somewhere/config");
    // The path is a fixed subfolder and file name placed directly under XDG_CONFIG_HOME.
    EXPECT_EQ(StyleIniPath(), "/somewhere/config/vespira/style.ini");
}

TEST(StyleSettings, CurrentSettingsReadTheEnvironmentAndTheFile)
{
    TestFolder folder;
    // Pointing the config home at the test folder makes CurrentStyleSettings read the file written
    // on the next line.
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    folder.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=Slate\nhue=10\n");
    {
        // With the skin variable given an empty QByteArray, the file alone decides the settings.
        ScopedEnvironmentVariable skin("VESPIRA_SKIN", QByteArray());
        EXPECT_EQ(CurrentStyleSettings("x"), (TStyleSettings{"Slate", 10, 0, TTitleBars::Auto}));
    }
    ScopedEnvironmentVariable skin("VESPIRA_SKIN", "Sunrise");
    // Once the variable names a skin, only the skin changes; hue 10 still comes from the file.
    EXPECT_EQ(CurrentStyleSettings("x"), (TStyleSettings{"Sunrise", 10, 0, TTitleBars::Auto}));
}

TEST(StyleSettings, AnOversizedOrMissingFileCountsAsEmpty)
{
    TestFolder folder;
    // 2 << 20 is 2 MiB of x after a valid header. The file is refused as a whole, so even the
    // [General] at its start is not seen.
    const QString huge = folder.write(QStringLiteral("huge.ini"), "[General]\nskin=Slate\n" + QByteArray(2 << 20, 'x'));
    EXPECT_FALSE(ReadStyleIni(QFile::encodeName(huge).toStdString()).SectionExists("General"));
    EXPECT_FALSE(ReadStyleIni("/no/such/style.ini").SectionExists("General"));
    // The folder path itself, a directory, also reads as an empty document.
    EXPECT_FALSE(ReadStyleIni(QFile::encodeName(folder.path()).toStdString()).SectionExists("General"));
}

TEST(StyleSettings, WritingASkinKeepsEveryOtherLine)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("style.ini"),
                                      "; my settings\r\n[General]\r\nskin=Slate\r\nhue=20\r\n[painter]\r\nsaturation=5\r\n");
    const std::string name = QFile::encodeName(file).toStdString();
    // An empty program name writes to [General], replacing skin=Slate where it stands.
    ASSERT_TRUE(WriteStyleSkin(name, "Sunrise", ""));
    ASSERT_TRUE(WriteStyleSkin(name, "Vespira Dark", "texteditor"));
    // The comment line, hue and [painter] all survive. A blank line follows each section, and the
    // new [texteditor] section is appended at the end.
    EXPECT_EQ(folder.read(QStringLiteral("style.ini")),
              "; my settings\r\n[General]\r\nskin=Sunrise\r\nhue=20\r\n\r\n[painter]\r\nsaturation=5\r\n\r\n"
              "[texteditor]\r\nskin=Vespira Dark\r\n\r\n");
    // The folder holds only the settings file, so anything written beside it during the write has
    // been removed.
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("style.ini")}); // no temporary file left
}

TEST(StyleSettings, WritingCreatesTheFileAndItsFolder)
{
    TestFolder folder;
    const std::string name = QFile::encodeName(folder.file(QStringLiteral("config/vespira/style.ini"))).toStdString();
    // Both missing folders are created, and reading the file back resolves the skin written to it.
    ASSERT_TRUE(WriteStyleSkin(name, "Slate", ""));
    EXPECT_EQ(ResolveStyleSettings("", ReadStyleIni(name), "x").Skin, "Slate");
}

TEST(StyleSettings, WritingRefusesWhatIsNotASettingsFile)
{
    TestFolder folder;
    // Neither a directory nor a file over the size limit is written to.
    EXPECT_FALSE(WriteStyleSkin(QFile::encodeName(folder.makeDir(QStringLiteral("dir"))).toStdString(), "Slate", ""));
    const QString huge = folder.write(QStringLiteral("huge.ini"), QByteArray(2 << 20, 'x'));
    EXPECT_FALSE(WriteStyleSkin(QFile::encodeName(huge).toStdString(), "Slate", ""));
    // The refused file keeps its full 2 MiB, so the refusal happens before anything is changed.
    EXPECT_EQ(readFileBytes(huge).size(), 2 << 20);
}

// A settings file kept elsewhere through a link is changed where the link
// points; the link itself stays a link.
TEST(StyleSettings, WritingGoesThroughLinks)
{
    const struct
    {
        const char* What;
        // LinkTarget is relative to the test folder; it is prefixed with "../" when the link is
        // made, because the link lives in the vespira subfolder.
        QString LinkTarget; // as the link holds it
        QString Written;    // below the folder
    } cases[] = {
        {"relative link", QStringLiteral("dotfiles/style.ini"), QStringLiteral("dotfiles/style.ini")},
        {"link to a link", QStringLiteral("second.ini"), QStringLiteral("dotfiles/style.ini")},
        {"dangling link into a missing folder", QStringLiteral("new/style.ini"), QStringLiteral("new/style.ini")},
    };
    for (const auto& test : cases) {
        TestFolder folder;
        folder.write(QStringLiteral("dotfiles/style.ini"), "; mine\r\n[General]\r\nskin=Slate\r\n");
        // second.ini links to the real file, which gives the link-to-a-link case a second hop.
        ASSERT_TRUE(QFile::link(QStringLiteral("dotfiles/style.ini"), folder.file(QStringLiteral("second.ini"))));
        const QString link = folder.file(QStringLiteral("vespira/style.ini"));
        folder.makeDir(QStringLiteral("vespira"));
        // Every case builds a fresh folder, so the link made here is the only thing in that
        // subfolder.
        ASSERT_TRUE(QFile::link(QStringLiteral("../") + test.LinkTarget, link));
        ASSERT_TRUE(WriteStyleSkin(QFile::encodeName(link).toStdString(), "Sunrise", "")) << test.What;
        // After writing, the link still points where it did, so the write neither replaced nor
        // retargeted the link.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), folder.file(test.LinkTarget)) << test.What;
        EXPECT_EQ(ResolveStyleSettings("", ReadStyleIni(QFile::encodeName(link).toStdString()), "").Skin, "Sunrise")
            << test.What;
        // The new skin line lands at the end of the chain; in the dangling case, the missing new
        // folder and its file are created.
        EXPECT_TRUE(folder.read(test.Written).contains("skin=Sunrise")) << test.What;
        // The link's folder holds only the link, with nothing left beside it.
        EXPECT_EQ(filesIn(folder.file(QStringLiteral("vespira"))), QStringList{QStringLiteral("style.ini")});
    }
}

TEST(StyleSettings, ALoopOfLinksIsRefused)
{
    TestFolder folder;
    // a.ini and b.ini point at each other, so following the links never reaches a file.
    ASSERT_TRUE(QFile::link(QStringLiteral("b.ini"), folder.file(QStringLiteral("a.ini"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("a.ini"), folder.file(QStringLiteral("b.ini"))));
    const TResult<> written = WriteStyleSkin(QFile::encodeName(folder.file(QStringLiteral("a.ini"))).toStdString(), "X", "");
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.Error().ends_with("a.ini is a loop of links")) << written.Error();
    // The refused write leaves a.ini as a link.
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("a.ini"))).isSymLink());
}

// What a program is given for a settings value, and why it cannot be shown.
TEST(StyleSettings, PlaceOfTheSkinASettingNames)
{
    TestFolder folder;
    // A built-in archive from the source tree is copied under a .vpk name and then under a .pak
    // name, so the two differ only in their ending.
    QFile::copy(QStringLiteral(VESPIRA_SOURCE_DIR "/data/InternalSkins/VespiraDark.vpk"), folder.file(QStringLiteral("Dark.vpk")));
    QFile::copy(folder.file(QStringLiteral("Dark.vpk")), folder.file(QStringLiteral("Dark.pak")));
    // Damaged.vpk holds only a few header bytes, too few for the entry count that should follow.
    folder.write(QStringLiteral("Damaged.vpk"), "VPak\x02");
    const std::string base = QFile::encodeName(folder.path()).toStdString();
    const std::string slate = VESPIRA_SOURCE_DIR "/data/Skins/Slate";
    const struct
    {
        std::string Value;
        // For a success, Directory and Name describe the place: a skin folder gives its parent
        // folder and its own name, and a packed file gives its folder and its name without .vpk.
        // An empty value gives the first built-in skin, and a built-in name matches without regard
        // to case.
        std::string Directory, Name; // of the place, or
        std::string Failure;         // the end of the failure
    } cases[] = {
        {"", "", "Vespira Light (internal)", ""},
        {"vespira dark", "", "Vespira Dark (internal)", ""},
        {slate, VESPIRA_SOURCE_DIR "/data/Skins", "Slate", ""},
        {slate + "/", VESPIRA_SOURCE_DIR "/data/Skins", "Slate", ""},
        {base + "/Dark.vpk", base, "Dark", ""},
        {base + "/Dark.pak", "", "", "Dark.pak is a file whose name does not end in .vpk"},
        {base + "/Damaged.vpk", "", "", "Damaged.vpk is damaged: the entry count is cut off"},
        {base + "/Missing", "", "", "Missing is neither a skin folder nor a packed skin file"},
        {base, "", "", " has no Options.dat"},
    };
    for (const auto& test : cases) {
        const TResult<TStyleSkinPlace> place = PlaceOfStyleSkin(test.Value, BuiltInSkins());
        // For failures only the end of the error is compared, because its start holds the full
        // path, which changes from run to run.
        if (!test.Failure.empty()) {
            ASSERT_FALSE(place) << test.Value;
            EXPECT_TRUE(place.Error().ends_with(test.Failure)) << place.Error();
            continue;
        }
        ASSERT_TRUE(place) << test.Value << ": " << place.Error();
        EXPECT_EQ(place.Value().Directory, test.Directory) << test.Value;
        EXPECT_EQ(place.Value().Name, test.Name) << test.Value;
    }
}

TEST(StyleSettings, BuiltInSkinsAreNamedWithOrWithoutTheirEnding)
{
    // Built-in names match without regard to case, with or without the " (internal)" ending; a
    // partial name, an empty value or a path gives "".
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
