/*
 * Tests ReadSkinVersion and UpgradeSkinDocument, which takes a skin through three steps in order:
 * 4.33, 4.66 and 5.40. It warns after each step it applies and asks for confirmation before the
 * 4.66 conversion of legacy "#(...)" values. The upgrade returns the resulting version and calls a
 * callback whenever it saves; the fixture counts those calls as writes. Answers are queued on the
 * fixture's ScriptedDialogs before each call, and the recorded kinds and texts are then compared
 * in order. The last tests run the same upgrade through the main form when an old skin is opened.
 */
#include "MainFormFixture.h"

#include "editor/document/SkinUpgrade.h"
#include "skinfiles/TMemIniFile.h"

#include <QCheckBox>

#include <string>
#include <vector>

namespace {

using Kind = ScriptedDialogs::Kind;

// The messages are compared exactly, so any change to the upgrade's wording must be made here as
// well.
const QString updated433 = QStringLiteral("Current skin has been updated for using with OV v4.33 and newer!");
const QString question466 =
    QStringLiteral("Warning! This skin requires updating to v4.66. Would you like to update automatically it now?");
const QString updated466 = QStringLiteral("Current skin has been updated for using with OV v4.66 and newer!");
const QString updated540 = QStringLiteral("Current skin has been updated for using with OV v5.40 and newer!");

// This holds the version the upgrade returned and how many times its save callback ran.
struct Upgraded
{
    double version;
    int writes;
};

class SkinUpgradeTest : public testing::Test
{
protected:
    Upgraded upgrade(double version)
    {
        int writes = 0;
        const double after = UpgradeSkinDocument(skin, version, [&] { ++writes; });
        return {after, writes};
    }

    // This flattens the recorded questions to kind and text, in the order they were asked.
    std::vector<std::pair<Kind, QString>> questions() const
    {
        std::vector<std::pair<Kind, QString>> result;
        for (const ScriptedDialogs::Question& question : dialogs.asked())
            result.emplace_back(question.kind, question.text);
        return result;
    }

    // The "(missing)" default marks keys the upgrade did not create, such as MAINMENU in a
    // declined upgrade.
    std::string value(const char* section, const char* key) const { return skin.ReadString(section, key, "(missing)"); }

    TMemIniFile skin;
    ScriptedDialogs dialogs;
};

struct ValueCase
{
    const char* section;
    const char* key;
    const char* stored;
    const char* upgraded;
};

} // namespace

TEST_F(SkinUpgradeTest, LegacyValuesAreRewrittenInTheCurrentSyntaxesWhenTheUserAgrees)
{
    // Rectangles become four 4-digit fields, and borders gain four zero band fields. For example,
    // "#(4,51,7,57)(1,0,4)" becomes ^0004^0051^0007^0057, then four ^0000, then ^1^0^1^4. A fourth
    // bracket number is dropped: (2,1,3,4) gives ^2^1^1^3.
    const ValueCase cases[] = {
        {"PANEL", "BORDERSMASK", "#(4,51,7,57)(1,0,4)", "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^1^4"},
        {"TRACKBAR", "SLIDERCHANNEL", "# (4,51,7,57) (2,1,3,4)", "^0004^0051^0007^0057^0000^0000^0000^0000^2^1^1^3"},
        // Blanks inside the brackets split the rectangle over several words.
        {"TRACKBAR", "SLIDERCHANNEL", "# (4, 51, 7, 57) (2, 1)", "# (4, 51, 7, 57) (2, 1)"},
        // No border width: 0 (the 5.40 step then clears the fill flag outside buttons).
        {"EDIT", "BORDERSMASK", "#(1,2,3,4)(2,1)", "^0001^0002^0003^0004^0000^0000^0000^0000^2^1^1^0"},
        {"BUTTON", "GLYPHMASK", "#(10,20,30,40)(3,1)", "@0010@0020@0030@0040@3@1"},
        {"GLOBALINFO", "CHECK", "#(0,0,16,16)", "@0000@0000@0016@0016@1@0"},
        {"FORM", "PATTERN", "#(0,0,64,64)", "~0000~0000~0064~0064~00~0"},
        {"FORM", "HOTPATTERN", "#(1,2,300,4000)(3,1,2)", "~0001~0002~0300~4000~00~0"},
        {"BUTTON", "COLOR", "14344676", "14344676"},
        {"BUTTON", "IMGTOPLEFT", "frame.bmp", "!FRAME.BMP!3!1!2"},
        {"GLOBALINFO", "MASTERBITMAP", "master.bmp", "master.bmp"},
        {"FORM", "PATTERN", "back.bmp", "back.bmp"},
        {"FORM", "BORDERSMASK", "N/A", "N/A"},
        {"BUTTON", "GLOW0", "!GLOW.PNG!1!0!3", "!GLOW.PNG!1!0!3"},
        {"BUTTON", "FONTCOLOR", "#FF0000", "#FF0000"},
        // Numbers that do not fit their fields stay legacy values, which the
        // engine still reads (shifted fixed fields would stop the load).
        {"PANEL", "BORDERSMASK", "#(10000,0,10010,10)(1,0,4)", "#(10000,0,10010,10)(1,0,4)"},
        {"PANEL", "GLYPHMASK", "#(0,0,10,10)(12,0)", "#(0,0,10,10)(12,0)"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.stored);
        skin.Clear();
        // At version 4.5 only the 4.66 and 5.40 steps apply. With a yes answer, that means two
        // saves and a returned version of 5.4.
        skin.WriteString("GLOBALINFO", "VERSION", "4.5");
        skin.WriteString(c.section, c.key, c.stored);
        dialogs.answerYes();
        const Upgraded result = upgrade(4.5);
        EXPECT_EQ(value(c.section, c.key), c.upgraded);
        EXPECT_EQ(result.version, 5.4);
        EXPECT_EQ(result.writes, 2);
    }
}

TEST_F(SkinUpgradeTest, StretchFlagsOfBorderImagesFollowTheSectionAtTheStepOf540)
{
    // At 5.0 only the 5.40 step runs, which changes the fill flag according to the section. For
    // example, BUTTON goes from 1 to 5, PANEL from 5 to 1, BUTTON_BIG from 0 to 4, and MENUITEM
    // from 1 or 5 to 3. GLYPHMASK and values outside the exact layout are left alone.
    const ValueCase cases[] = {
        {"BUTTON", "BORDERSMASK", "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1^0",
         "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^5^0"},
        {"PANEL", "BORDERSMASK", "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^5^0",
         "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1^0"},
        {"BUTTON_BIG", "SLIDERCHANNEL", "^0004^0051^0007^0057^0002^0000^0000^0000^1^0^0^1",
         "^0004^0051^0007^0057^0002^0000^0000^0000^1^0^4^1"},
        // Border width 1 without band widths: the fill flag stays as it is.
        {"PANEL", "BORDERSMASK", "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^5^1",
         "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^5^1"},
        {"PANEL", "BORDERSMASK", "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^1^4",
         "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^1^4"},
        {"MENUITEM", "BORDERSMASK", "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^1^4",
         "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^3^4"},
        {"MENUITEM", "BORDERSMASK", "^0004^0051^0007^0057^0001^0001^0001^0001^1^0^5^1",
         "^0004^0051^0007^0057^0001^0001^0001^0001^1^0^3^1"},
        // Outside the 48-character layout: left as it is.
        {"BUTTON", "BORDERSMASK", "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1",
         "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1"},
        {"BUTTON", "BORDERSMASK", "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^x^0",
         "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^x^0"},
        {"BUTTON", "BORDERSMASK", "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1^0^9",
         "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1^0^9"},
        // A flag digit that would need two digits with the fill flag.
        {"BUTTON", "BORDERSMASK", "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^9^0",
         "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^9^0"},
        {"BUTTON", "GLYPHMASK", "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1^0",
         "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1^0"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.stored);
        skin.Clear();
        skin.WriteString(c.section, c.key, c.stored);
        const Upgraded result = upgrade(5.0);
        EXPECT_EQ(value(c.section, c.key), c.upgraded);
        // The skin is stamped 5.40 and saved once even when its value did not change.
        EXPECT_EQ(value("GLOBALINFO", "VERSION"), "5.40");
        EXPECT_EQ(result.version, 5.4);
        EXPECT_EQ(result.writes, 1);
    }
    EXPECT_EQ(dialogs.asked(Kind::Confirm).size(), 0u);
    // The 5.40 step warns once per case and never asks for confirmation.
    EXPECT_EQ(dialogs.asked(Kind::Warning).size(), std::size(cases));
}

namespace {

// The skin has no VERSION key, so its version reads as 0. FORM inherits from BASEFORM through
// PARENTCLASS and holds an empty BICONMIN. EDIT keeps a legacy border, while BUTTON already uses
// the new syntax and is only touched by the 5.40 step.
const char* const versionZeroSkin = "[GLOBALINFO]\r\n"
                                    "MASTERBITMAP=master.bmp\r\n"
                                    "BICONMIN=#(5,5,6,6)(3,0)\r\n"
                                    "[BASEFORM]\r\n"
                                    "GRIPIMAGE=#(1,1,2,2)(1,0)\r\n"
                                    "[FORM]\r\n"
                                    "PARENTCLASS=BASEFORM\r\n"
                                    "BICONCLOSE=#(0,0,10,10)(3,0)\r\n"
                                    "BICONMIN=\r\n"
                                    "[EDIT]\r\n"
                                    "BORDERSMASK=#(4,51,7,57)(1,0,4)\r\n"
                                    "[BUTTON]\r\n"
                                    "BORDERSMASK=^0004^0051^0007^0057^0002^0002^0002^0002^1^0^1^0\r\n";

} // namespace

TEST_F(SkinUpgradeTest, AVersionZeroSkinGoesThroughAllThreeStepsWhenTheUserAgrees)
{
    skin.SetText(versionZeroSkin);
    ASSERT_EQ(ReadSkinVersion(skin), 0);
    dialogs.answerYes();
    const Upgraded result = upgrade(ReadSkinVersion(skin));

    EXPECT_EQ(questions(), (std::vector<std::pair<Kind, QString>>{
                               {Kind::Warning, updated433}, {Kind::Confirm, question466},
                               {Kind::Warning, updated466}, {Kind::Warning, updated540}}));
    EXPECT_EQ(result.version, 5.4);
    // Three steps run but only two saves are counted.
    EXPECT_EQ(result.writes, 2);
    EXPECT_EQ(value("GLOBALINFO", "VERSION"), "5.40");
    // Glyphs of FORM (inherited ones too) are copied before they are converted;
    // an empty one leaves GLOBALINFO's own.
    EXPECT_EQ(value("GLOBALINFO", "GRIPIMAGE"), "@0001@0001@0002@0002@1@0");
    EXPECT_EQ(value("GLOBALINFO", "BICONCLOSE"), "@0000@0000@0010@0010@3@0");
    EXPECT_EQ(value("FORM", "BICONCLOSE"), "@0000@0000@0010@0010@3@0");
    // GLOBALINFO's own BICONMIN is converted in place, because FORM's empty value does not replace
    // it.
    EXPECT_EQ(value("GLOBALINFO", "BICONMIN"), "@0005@0005@0006@0006@3@0");
    EXPECT_EQ(value("GLOBALINFO", "MASTERBITMAP"), "master.bmp");
    // The main menu takes the edit's border.
    EXPECT_EQ(value("EDIT", "BORDERSMASK"), "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^1^4");
    // MAINMENU does not exist before the upgrade and is created from EDIT's converted border.
    EXPECT_EQ(value("MAINMENU", "BORDERSMASK"), "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^1^4");
    EXPECT_EQ(value("BUTTON", "BORDERSMASK"), "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^5^0");
}

TEST_F(SkinUpgradeTest, DecliningTheQuestionKeepsLegacyValuesButStillStampsTheSkin)
{
    skin.SetText(versionZeroSkin);
    dialogs.answerNo();
    // Declining skips only the 4.66 conversion and its warning. The 5.40 flag change and the stamp
    // still happen, with one save.
    const Upgraded result = upgrade(0);

    EXPECT_EQ(questions(), (std::vector<std::pair<Kind, QString>>{
                               {Kind::Warning, updated433}, {Kind::Confirm, question466}, {Kind::Warning, updated540}}));
    EXPECT_EQ(result.version, 5.4);
    EXPECT_EQ(result.writes, 1);
    EXPECT_EQ(value("GLOBALINFO", "VERSION"), "5.40");
    EXPECT_EQ(value("GLOBALINFO", "BICONCLOSE"), "#(0,0,10,10)(3,0)");
    EXPECT_EQ(value("EDIT", "BORDERSMASK"), "#(4,51,7,57)(1,0,4)");
    EXPECT_EQ(value("MAINMENU", "BORDERSMASK"), "(missing)");
    EXPECT_EQ(value("BUTTON", "BORDERSMASK"), "^0004^0051^0007^0057^0002^0002^0002^0002^1^0^5^0");

    // Stamped, the skin is never upgraded again.
    dialogs.answerYes();
    EXPECT_EQ(upgrade(ReadSkinVersion(skin)).writes, 0);
    // The second run asks nothing, so the record stays at the three earlier questions even though
    // yes is now queued.
    EXPECT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(value("EDIT", "BORDERSMASK"), "#(4,51,7,57)(1,0,4)");
}

TEST_F(SkinUpgradeTest, EachStepRunsBelowItsOwnVersionOnly)
{
    const struct
    {
        const char* version;
        // This is the expected sequence of questions for each stored version text.
        std::vector<std::pair<Kind, QString>> asked;
    } cases[] = {
        {"4.32", {{Kind::Warning, updated433}, {Kind::Confirm, question466}, {Kind::Warning, updated540}}},
        {"4.33", {{Kind::Confirm, question466}, {Kind::Warning, updated540}}},
        {"4,65", {{Kind::Confirm, question466}, {Kind::Warning, updated540}}},
        {"4.66", {{Kind::Warning, updated540}}},
        {"5.39", {{Kind::Warning, updated540}}},
        {"5.4", {}},
        {"5.40", {}},
        {"6.22", {}},
        {"not a number", {{Kind::Warning, updated433}, {Kind::Confirm, question466}, {Kind::Warning, updated540}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Each case gets its own ScriptedDialogs, and questions are read from that object, so
        // every case's record starts empty.
        ScriptedDialogs answers;
        skin.Clear();
        skin.WriteString("GLOBALINFO", "VERSION", c.version);
        const std::string before = skin.Text();
        upgrade(ReadSkinVersion(skin));
        std::vector<std::pair<Kind, QString>> asked;
        for (const ScriptedDialogs::Question& question : answers.asked())
            asked.emplace_back(question.kind, question.text);
        EXPECT_EQ(asked, c.asked);
        // When nothing is asked, the upgrade must leave the text untouched and must not even stamp
        // the version.
        if (c.asked.empty())
            EXPECT_EQ(skin.Text(), before);
    }
}

TEST_F(SkinUpgradeTest, TheVersionReadsACommaAsAPointAndAnythingElseAsZero)
{
    // A comma is read as a decimal point, whole numbers are accepted, and empty or non-numeric
    // text gives 0.
    const std::pair<const char*, double> cases[] = {{"5.40", 5.4}, {"4,66", 4.66}, {"", 0}, {"v5", 0}, {"6", 6}};
    for (const auto& [text, version] : cases) {
        skin.Clear();
        skin.WriteString("GLOBALINFO", "VERSION", text);
        EXPECT_EQ(ReadSkinVersion(skin), version) << text;
    }
    skin.Clear();
    // A missing VERSION key also reads as 0.
    EXPECT_EQ(ReadSkinVersion(skin), 0);
}

namespace {

// This subclass reuses MainFormTest unchanged, only to group these tests under their own name.
class SkinUpgradeOnOpenTest : public MainFormTest
{
};

} // namespace

TEST_F(SkinUpgradeOnOpenTest, OpeningAnOldSkinUpgradesAndRewritesItsOptionsFile)
{
    addSkin(QStringLiteral("Old"), versionZeroSkin);
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n");
    const auto form = start();
    dialogs.answerYes();
    chooseSkin(*form, QStringLiteral("Old"));

    // The form passes the skin's version to the upgrade, and with a yes answer all four questions
    // appear, as in the direct test.
    EXPECT_EQ(dialogs.asked().size(), 4u);
    EXPECT_EQ(form->Document().Version, 5.4);
    TMemIniFile written(program.file(QStringLiteral("Skins/Old/Options.dat")).toStdString());
    EXPECT_EQ(written.ReadString("GLOBALINFO", "VERSION", ""), "5.40");
    EXPECT_EQ(written.ReadString("EDIT", "BORDERSMASK", ""), "^0004^0051^0007^0057^0000^0000^0000^0000^1^0^1^4");

    // Reopened, the stamped skin asks nothing (closing it packs nothing either).
    Control<QCheckBox>(*form, "CheckAutoPack")->setChecked(false);
    chooseSkin(*form, QStringLiteral("Old"));
    EXPECT_EQ(dialogs.asked().size(), 4u);
}

TEST_F(SkinUpgradeOnOpenTest, NoUpgradeRunsWhileANewSkinIsMade)
{
    addSkin(QStringLiteral("Old"), versionZeroSkin);
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n");
    const auto form = start();
    form->Document().NewSkinMaking = true;
    // The raised flag stops any upgrade: nothing is asked, the in-memory value stays legacy, and
    // the file keeps its original bytes.
    chooseSkin(*form, QStringLiteral("Old"));
    form->Document().NewSkinMaking = false;

    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(form->Document().Ini()->ReadString("EDIT", "BORDERSMASK", ""), "#(4,51,7,57)(1,0,4)");
    EXPECT_EQ(program.read(QStringLiteral("Skins/Old/Options.dat")), QByteArray(versionZeroSkin));
}
