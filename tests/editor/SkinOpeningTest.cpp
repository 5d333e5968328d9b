/*
 * Tests how the main form scans a skins folder into a menu split into columns, opens the chosen
 * skin's options file into the sorted section list, and publishes edits back to disk. Each test
 * builds skin folders under the fixture's program folder and starts the form with a settings file
 * whose SkinsPath points at them. It then drives the form through chooseSkin, triggered actions,
 * or direct calls such as OpenSkin, ScanSkins and PublishSkin. Publication is checked in three
 * places: the written Options.dat, the fixture's registry file, and the CurrentWork settings
 * values. Dialogs are scripted, so tests also count which questions the form asked.
 */
#include "MainFormFixture.h"

#include "skinfiles/TMemIniFile.h"
#include "support/ResultText.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// The sections are deliberately out of order and in mixed case, so the section list's
// case-insensitive order (BUTTON, combobox, EDIT) and its first selected entry can be checked.
// GLOBALINFO must not appear in that list. The file uses LF line endings, which is why rewritten
// files are compared with asWritten of this text rather than with its raw bytes.
const QByteArray threeSections = "; a comment\n[GLOBALINFO]\nVERSION=6.22\n[EDIT]\nCOLOR=2\n[BUTTON]\nCOLOR=1\n[combobox]\nCOLOR=3\n";

class SkinOpeningTest : public MainFormTest
{
protected:
    // The caller's extra options are appended inside the same [Options] section after the CRLF
    // that ends SkinsPath, so each caller's text must end with its own CRLF, as "Preview=1\r\n"
    // does.
    std::unique_ptr<TMainForm> startInSkins(const QByteArray& moreOptions = {})
    {
        writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n" + moreOptions);
        return start();
    }

    // This reads the raw bytes of the exactly-cased Options.dat, so a skin whose file is named in
    // another case is read by its own name instead.
    QByteArray options(const QString& skin) const
    {
        return program.read(QStringLiteral("Skins/") + skin + QStringLiteral("/Options.dat"));
    }
};

} // namespace

TEST_F(SkinOpeningTest, TheSkinsMenuListsSkinFoldersSortedTwentyToAColumn)
{
    // There are 45 folders whose names alternate between upper and lower case. The menu must sort
    // them case-insensitively while keeping each name as written.
    for (int i = 0; i < 45; ++i)
        addSkin(QString::asprintf(i % 2 ? "skin%02d" : "SKIN%02d", i));
    // The hidden folder, the folder holding only a .bak file and the loose Options.dat in Skins
    // itself must all be left out. OPTIONS.DAT in another case still counts, which gives 45 + 1 =
    // 46 items.
    addSkin(QStringLiteral(".hidden"));
    program.makeDir(QStringLiteral("Skins/NoOptions"));
    program.write(QStringLiteral("Skins/NoOptions/Options.dat.bak"), "[GLOBALINFO]\r\n");
    program.write(QStringLiteral("Skins/Upper/OPTIONS.DAT"), "[GLOBALINFO]\r\n");
    program.write(QStringLiteral("Skins/Options.dat"), "[GLOBALINFO]\r\n");
    const auto form = startInSkins();

    const QList<QAction*> items = form->SkinMenuItems();
    ASSERT_EQ(items.size(), 46);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(items[i]->text().toUpper(), QString::asprintf("SKIN%02d", i));
    // "Upper" sorts after every "SKINnn" because U comes after S.
    EXPECT_EQ(skinMenuNames(*form).last(), QStringLiteral("Upper"));

    // With 46 items at twenty per column, the columns hold 20, 20 and 46 - 40 = 6 items.
    int perColumn[3] = {0, 0, 0};
    for (QAction* item : items)
        ++perColumn[item->property("MenuColumn").toInt()];
    EXPECT_EQ(perColumn[0], 20);
    EXPECT_EQ(perColumn[1], 20);
    EXPECT_EQ(perColumn[2], 6);
    // The first column is the menu itself, the others are submenus of it.
    QList<int> submenuSizes;
    // The top menu holds column 0 directly, so only columns 1 and 2 show up here, as submenus.
    for (QAction* action : Control<QMenu>(*form, "SkinsMenu")->actions()) {
        if (action->menu())
            submenuSizes.append(action->menu()->actions().size());
    }
    EXPECT_EQ(submenuSizes, (QList<int>{20, 6}));
}

TEST_F(SkinOpeningTest, RescanningReplacesTheMenuItems)
{
    addSkin(QStringLiteral("Aqua"));
    const auto form = startInSkins();
    addSkin(QStringLiteral("Bronze"));
    // The rescan must replace the items rather than append to them, or Aqua would be listed twice.
    form->ScanSkins();
    EXPECT_EQ(skinMenuNames(*form), (QStringList{QStringLiteral("Aqua"), QStringLiteral("Bronze")}));
}

TEST_F(SkinOpeningTest, ChoosingASkinOpensAndPublishesIt)
{
    addSkin(QStringLiteral("Aqua"), threeSections);
    addSkin(QStringLiteral("Bronze"));
    // Preview=1 is what turns on the CheckBoxUpd switch at opening.
    const auto form = startInSkins("Preview=1\r\n");
    chooseSkin(*form, QStringLiteral("Aqua"));

    EXPECT_EQ(form->CurrentSkinName, QStringLiteral("Aqua"));
    // The version in the title comes from GLOBALINFO/VERSION of the opened file.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vespira Editor v6.22 - Aqua"));
    EXPECT_TRUE(Control<QTabWidget>(*form, "PageControlMain")->isEnabled());
    EXPECT_TRUE(Control<QAction>(*form, "Saveaspacked1")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(*form, "CheckBoxUpd")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(*form, "CheckBoxUpd")->isChecked());
    EXPECT_TRUE(skinItem(*form, QStringLiteral("Aqua"))->isChecked());
    EXPECT_FALSE(skinItem(*form, QStringLiteral("Bronze"))->isChecked());

    // Opening selects the first section and makes it the document's current one.
    EXPECT_EQ(sectionEntries(*form), (QStringList{QStringLiteral("BUTTON"), QStringLiteral("combobox"), QStringLiteral("EDIT")}));
    EXPECT_EQ(selectedSection(*form), QStringLiteral("BUTTON"));
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("BUTTON"));
    // Both guard flags must be lowered again once opening finishes, or later edits would not be
    // published.
    EXPECT_FALSE(form->Document().SkinOpening);
    EXPECT_FALSE(form->Document().PageLoading);

    // Opening rewrites Options.dat in the writer's own format, records the skins folder and skin
    // name in the registry file, and records the skin and its section under CurrentWork.
    EXPECT_EQ(options(QStringLiteral("Aqua")), asWritten(threeSections));
    EXPECT_EQ(registry(), "[Software\\Vespira\\Editor]\nSourcesPath=" + skinsPath().toLocal8Bit() + "\nSkinName=Aqua\n");
    EXPECT_EQ(settingValues("CurrentWork"), (std::vector<std::pair<std::string, std::string>>{
                                                 {"SkinName", "Aqua"}, {"SkinSection", "BUTTON"}}));

    chooseSkin(*form, QStringLiteral("Bronze"));
    EXPECT_FALSE(skinItem(*form, QStringLiteral("Aqua"))->isChecked());
    EXPECT_TRUE(skinItem(*form, QStringLiteral("Bronze"))->isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vespira Editor v6.22 - Bronze"));
    // With the preview switch on and no preview program, each opening asks for
    // one; closing Aqua packs it, asking first where packed skins go.
    EXPECT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::OpenFile).size(), 2u);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::SelectFolder).size(), 1u);
}

TEST_F(SkinOpeningTest, ThePreviewSwitchFollowsTheStoredSettingAtEveryOpening)
{
    addSkin(QStringLiteral("Aqua"));
    const auto form = startInSkins("Preview=0\r\n");
    {
        // Checked without its handler, which would store the new state.
        const QSignalBlocker quiet(Control<QCheckBox>(*form, "CheckBoxUpd"));
        Control<QCheckBox>(*form, "CheckBoxUpd")->setChecked(true);
    }
    chooseSkin(*form, QStringLiteral("Aqua"));
    EXPECT_FALSE(Control<QCheckBox>(*form, "CheckBoxUpd")->isChecked());
}

TEST_F(SkinOpeningTest, AFolderNameWithAnAmpersandIsShownAndOpenedAsItIs)
{
    // "R&B" and "RB" differ only by the ampersand, so opening the wrong one would show up in the
    // AUTHOR value.
    addSkin(QStringLiteral("R&B"), "[GLOBALINFO]\r\nVERSION=6.22\r\nAUTHOR=with ampersand\r\n");
    addSkin(QStringLiteral("RB"), "[GLOBALINFO]\r\nVERSION=6.22\r\nAUTHOR=without\r\n[FORM]\r\n");
    const auto form = startInSkins();
    EXPECT_EQ(skinMenuNames(*form), (QStringList{QStringLiteral("R&B"), QStringLiteral("RB")}));
    // "&&" is how a menu shows one "&" instead of underlining the next letter.
    EXPECT_EQ(form->SkinMenuItems().front()->text(), QStringLiteral("R&&B"));
    chooseSkin(*form, QStringLiteral("R&B"));

    EXPECT_EQ(form->CurrentSkinName, QStringLiteral("R&B"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vespira Editor v6.22 - R&B"));
    ASSERT_TRUE(form->Document().Ini());
    EXPECT_EQ(form->Document().Ini()->ReadString("GLOBALINFO", "AUTHOR", ""), "with ampersand");
    EXPECT_EQ(registry(), "[Software\\Vespira\\Editor]\nSourcesPath=" + skinsPath().toLocal8Bit() + "\nSkinName=R&B\n");
    // RB's file keeps its CRLF bytes unchanged, which shows that only the opened skin's file is
    // rewritten.
    EXPECT_EQ(options(QStringLiteral("RB")), "[GLOBALINFO]\r\nVERSION=6.22\r\nAUTHOR=without\r\n[FORM]\r\n");
    // No dialog is expected, because there is no preview switch and no previously open skin to
    // pack.
    EXPECT_TRUE(dialogs.asked().empty());
}

// The file is found despite its case and rewritten under the same name. No second Options.dat may
// appear beside it, which matters on case-sensitive file systems.
TEST_F(SkinOpeningTest, AnOptionsFileInAnotherCaseIsOpenedAndRewrittenInPlace)
{
    program.write(QStringLiteral("Skins/Upper/OPTIONS.DAT"), "[GLOBALINFO]\nVERSION=6.22\n[FORM]\nCOLOR=1\n");
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Upper"));
    EXPECT_EQ(sectionEntries(*form), QStringList{QStringLiteral("FORM")});
    EXPECT_EQ(QDir(skinsPath() + QStringLiteral("/Upper")).entryList(QDir::Files), QStringList{QStringLiteral("OPTIONS.DAT")});
    EXPECT_EQ(program.read(QStringLiteral("Skins/Upper/OPTIONS.DAT")), asWritten("[GLOBALINFO]\nVERSION=6.22\n[FORM]\nCOLOR=1\n"));
}

TEST_F(SkinOpeningTest, ASkinWithoutOptionsFileOpensEmptyAndTheFirstPublicationCreatesIt)
{
    program.makeDir(QStringLiteral("Skins/Fresh"));
    const auto form = startInSkins();
    form->CurrentSkinName = QStringLiteral("Fresh");
    form->OpenSkin();
    ASSERT_TRUE(form->Document().Ini());
    EXPECT_TRUE(sectionEntries(*form).isEmpty());
    EXPECT_EQ(selectedSection(*form), QString());
    EXPECT_TRUE(QFileInfo::exists(skinsPath() + QStringLiteral("/Fresh/Options.dat")));
}

// Each case raises at most one guard flag, through a pointer to member, around a single Changed
// call. It then checks whether the edit reached the file.
TEST_F(SkinOpeningTest, EditsArePublishedOnlyWithACurrentSectionAndNoGuardFlagRaised)
{
    addSkin(QStringLiteral("Aqua"), threeSections);
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    ASSERT_EQ(form->Document().CurrentSection, QStringLiteral("BUTTON"));

    const struct
    {
        const char* name;
        bool TSkinDocument::*flag;
        const char* section;
        bool published;
    } cases[] = {
        {"current section", nullptr, "BUTTON", true},
        {"no current section", nullptr, "", false},
        {"pages loading", &TSkinDocument::PageLoading, "BUTTON", false},
        {"skin opening", &TSkinDocument::SkinOpening, "BUTTON", false},
        {"window destroyed", &TSkinDocument::Destroying, "BUTTON", false},
        {"new skin", &TSkinDocument::NewSkinMaking, "BUTTON", false},
    };
    // COLOR gets a new value in every case, 101, 102 and so on. A value published by an earlier
    // case therefore cannot satisfy a later check: after case one writes 101, case two looks for
    // COLOR=102.
    int value = 100;
    for (const auto& c : cases) {
        const QByteArray before = options(QStringLiteral("Aqua"));
        form->Document().CurrentSection = QString::fromLatin1(c.section);
        if (c.flag)
            form->Document().*c.flag = true;
        form->Document().Ini()->WriteInteger("BUTTON", "COLOR", ++value);
        form->Document().Changed();
        // The flag is lowered right away so that the next case starts with every guard down.
        if (c.flag)
            form->Document().*c.flag = false;
        EXPECT_EQ(options(QStringLiteral("Aqua")).contains("COLOR=" + QByteArray::number(value)), c.published) << c.name;
        // An unpublished edit must leave the file byte-for-byte as it was before the case.
        if (!c.published)
            EXPECT_EQ(options(QStringLiteral("Aqua")), before) << c.name;
    }
}

TEST_F(SkinOpeningTest, PublishingWhileANewSkinIsMadeWritesOnlyTheRegistry)
{
    addSkin(QStringLiteral("Aqua"), threeSections);
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    // The registry file is emptied first, so finding SkinName afterwards proves that this
    // PublishSkin call wrote it.
    program.write(QStringLiteral("config/registry.ini"), "");
    form->Document().NewSkinMaking = true;
    form->Document().Ini()->WriteInteger("BUTTON", "COLOR", 77);
    form->PublishSkin();
    // While NewSkinMaking is raised, the in-memory COLOR=77 must not reach Options.dat.
    EXPECT_EQ(options(QStringLiteral("Aqua")), asWritten(threeSections));
    EXPECT_TRUE(registry().contains("SkinName=Aqua"));
}

TEST_F(SkinOpeningTest, ReopeningKeepsTheSelectedSectionAndAnotherSkinLackingItSelectsNothing)
{
    addSkin(QStringLiteral("Aqua"), threeSections);
    addSkin(QStringLiteral("Bronze"), "[GLOBALINFO]\r\n[BUTTON]\r\n[FORM]\r\n");
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    // Row 2 of BUTTON, combobox, EDIT is EDIT. Changing the row stores the section under
    // CurrentWork at once.
    Control<QListWidget>(*form, "ListBoxSections")->setCurrentRow(2);
    ASSERT_EQ(form->Document().CurrentSection, QStringLiteral("EDIT"));
    EXPECT_EQ(settingValue("CurrentWork", "SkinSection"), "EDIT");

    // A section is added and saved straight through the ini object (an empty error text means
    // success). Reopening must therefore read four sections from disk and still select EDIT.
    form->Document().Ini()->WriteString("ADDED", "BORDERSMASK", "N/A");
    EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), "");
    form->OpenSkin();
    EXPECT_EQ(sectionEntries(*form).size(), 4);
    EXPECT_EQ(selectedSection(*form), QStringLiteral("EDIT"));
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("EDIT"));

    // Bronze has no EDIT section, so nothing is selected, yet the document's current section keeps
    // the old name.
    chooseSkin(*form, QStringLiteral("Bronze"));
    EXPECT_EQ(selectedSection(*form), QString());
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("EDIT"));
}

TEST_F(SkinOpeningTest, ChoosingAnotherFolderKeepsTheOpenSkinEditable)
{
    addSkin(QStringLiteral("Aqua"), threeSections);
    const QString other = program.makeDir(QStringLiteral("Other"));
    program.write(QStringLiteral("Other/Zinc/Options.dat"), "[GLOBALINFO]\r\n");
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    const TMemIniFile* document = form->Document().Ini();

    // The scripted dialog returns the other folder. The test also checks that the dialog opened at
    // the current skins path.
    dialogs.chooseFolder(other);
    Control<QAction>(*form, "Selectfolderwithskinssources1")->trigger();

    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::SelectFolder).size(), 1u);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::SelectFolder).front().value, skinsPath());
    EXPECT_EQ(form->SkinsPath, other);
    // The settings file stores the path relative to the program folder, while the registry file
    // gets the absolute path.
    EXPECT_EQ(settingValue("Options", "SkinsPath"), "Other"); // relative to the program folder
    EXPECT_EQ(registry(), "[Software\\Vespira\\Editor]\nSourcesPath=" + other.toLocal8Bit() + "\nSkinName=Aqua\n");
    EXPECT_EQ(skinMenuNames(*form), QStringList{QStringLiteral("Zinc")});

    // Changing folders keeps the open document. Its edits are still published to Aqua's file in
    // the old folder, which the test checks by parsing that file.
    EXPECT_EQ(form->Document().Ini(), document);
    form->Document().Ini()->WriteInteger("EDIT", "COLOR", 9);
    form->Document().Changed();
    TMemIniFile written;
    written.SetText(options(QStringLiteral("Aqua")).toStdString());
    EXPECT_EQ(written.ReadString("EDIT", "COLOR", ""), "9");
}

TEST_F(SkinOpeningTest, ACancelledFolderChoiceChangesNothingButStillEnablesTheMenus)
{
    addSkin(QStringLiteral("Aqua"));
    const auto form = startInSkins();
    // No folder is scripted, so the choice ends with none and every setting stays as before. A
    // null registry means the registry file was never written.
    Control<QAction>(*form, "ActionSelectDir")->trigger();
    EXPECT_EQ(form->SkinsPath, skinsPath());
    EXPECT_EQ(form->SkinMenuItems().size(), 1);
    EXPECT_TRUE(registry().isNull());
    EXPECT_TRUE(Control<QAction>(*form, "Makenewskin1")->isEnabled());
}

TEST_F(SkinOpeningTest, AnOptionsFileThatCannotBeWrittenIsLeftAsItWas)
{
    addSkin(QStringLiteral("Aqua"), threeSections);
    const auto form = startInSkins();
    chooseSkin(*form, QStringLiteral("Aqua"));
    // The 200-character value makes the rewritten file larger than the 100-byte limit set below,
    // so the write fails.
    form->Document().Ini()->WriteString("BUTTON", "DESCRIPTION", std::string(200, 'x'));
    {
        // The limit only lasts for this scope, so the later reads and directory listing run
        // without it.
        FileSizeLimit fullDisk(100);
        form->Document().Changed();
    }
    // A failed write must leave the old file intact and give exactly one warning that names the
    // file and the writer's own error text.
    EXPECT_EQ(options(QStringLiteral("Aqua")), asWritten(threeSections));
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::Warning).size(), 1u);
    const QString warning = dialogs.asked(ScriptedDialogs::Kind::Warning).front().text;
    EXPECT_TRUE(warning.contains(QStringLiteral("Aqua/Options.dat")));
    EXPECT_TRUE(warning.contains(QStringLiteral("File too large"))) << warning.toStdString(); // the writer's reason
    // Hidden files are listed too, so a leftover dot-file from the failed write would also be
    // caught.
    EXPECT_EQ(QDir(skinsPath() + QStringLiteral("/Aqua")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Options.dat")});
}
