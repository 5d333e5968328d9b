/*
 * Tests for the editor's main window at start, at exit and in its first-run path, driven through
 * the MainFormTest fixture. Each test prepares the program folder: it writes a settings file or
 * leaves it out, adds skins and scripts the dialog answers. It then calls start() to build the
 * window and checks its captions, menus, focus order, option lists and stored position. Exit tests
 * close the window and read back the settings file and the registry text the run produced; some
 * then start again to see that the values survive. A last test checks the StartSize helper on its
 * own, without any window.
 */
#include "MainFormFixture.h"

#include "editor/widgets/TUpperCaseMemo.h"
#include "engine/sSkinManager.h"
#include "platform/TPathDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QKeySequence>
#include <QLocale>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A caption as shown: its mnemonic marker left out.
QString shown(QString caption) { return caption.remove(QLatin1Char('&')); }

// Captions of every tab in page order with the '&' markers removed, so the expected lists do not
// depend on which letter is the mnemonic; leading and trailing spaces are kept.
QStringList tabCaptions(const QTabWidget* pages)
{
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions.append(shown(pages->tabText(i)));
    return captions;
}

// The letter after the one "&" of each caption, in upper case; "" for a
// caption without exactly one.
QStringList mnemonics(const QStringList& captions)
{
    QStringList letters;
    // For example "&File" gives "F" and "Save &as" gives "A", while "A&&B", "Exit" and "&A&B" all
    // give "" because their count of '&' is not one.
    for (const QString& caption : captions)
        letters.append(caption.count(QLatin1Char('&')) == 1 ? caption.mid(caption.indexOf(QLatin1Char('&')) + 1, 1).toUpper()
                                                             : QString());
    return letters;
}

// Same walk as tabCaptions but keeps the '&' markers, which mnemonics() needs.
QStringList rawTabCaptions(const QTabWidget* pages)
{
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions.append(pages->tabText(i));
    return captions;
}

// The eleven glyph names MemoGlyph is expected to hold when no stored count is usable: a missing
// count or a count of 0.
const QStringList defaultGlyphList = {
    QStringLiteral("COMBOBOX"),      QStringLiteral("SCROLLBAR1H"),   QStringLiteral("SCROLLBAR1V"),
    QStringLiteral("SCROLLBAR2H"),   QStringLiteral("SCROLLBAR2V"),   QStringLiteral("SCROLLSLIDERV"),
    QStringLiteral("SCROLLSLIDERH"), QStringLiteral("SCROLLBTNLEFT"), QStringLiteral("SCROLLBTNTOP"),
    QStringLiteral("SCROLLBTNRIGHT"), QStringLiteral("SCROLLBTNBOTTOM")};

} // namespace

TEST_F(MainFormTest, WindowCarriesTheCaptionsAndStartsWithOnlyTheFileMenuUsable)
{
    // A stored SkinsPath, even to a missing folder, keeps start() from asking for a folder, so no
    // dialog is recorded by the end of the test.
    writeSettings("[Options]\r\nSkinsPath=/nowhere\r\n");
    const auto form = start();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vespira Editor v6.22"));
    EXPECT_EQ(form->BaseCaption, QStringLiteral("Vespira Editor v6.22"));
    EXPECT_EQ(form->DemoCaption, QStringLiteral("Orvalen preview v6.22"));
    // As large as its texts need with the font in use where the screen has
    // room (the offscreen screen is smaller than that), and at least 584 x 425.
    const QSize available = form->screen()->availableGeometry().size();
    // Worked case from StartSize: a hint of 1240 x 300 on a 1100 x 780 screen is bounded to 1100 x
    // 300, then raised to 1100 x 425.
    EXPECT_EQ(form->size(), form->sizeHint().boundedTo(available).expandedTo(QSize(584, 425)));
    EXPECT_EQ(form->size().boundedTo(available), form->size());
    // The user may shrink the window to 400 high, though it never starts lower than 425.
    EXPECT_EQ(form->minimumSize(), QSize(584, 400));
    // start() is expected to leave the default locale with '.' as its decimal point.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));

    QStringList menus;
    // Hidden menu-bar entries are skipped, so the list is what the user actually sees.
    for (QAction* menu : form->menuBar()->actions()) {
        if (menu->isVisible())
            menus.append(shown(menu->text()));
    }
    EXPECT_EQ(menus, (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                                  QStringLiteral("Available unpacked skins")}));
    // Nothing to undo or redo before a skin is edited.
    EXPECT_FALSE(Control<QAction>(*form, "ActionUndo")->isEnabled());
    // Before a skin is chosen only creating and extracting skins are usable; the pages, the update
    // check box, the About menu and packing stay disabled, and auto-pack starts checked.
    EXPECT_FALSE(Control<QAction>(*form, "ActionRedo")->isEnabled());
    QStringList fileItems;
    for (QAction* item : Control<QMenu>(*form, "File1")->actions()) {
        if (item->isVisible() && !item->isSeparator())
            fileItems.append(shown(item->text()));
    }
    EXPECT_EQ(fileItems, (QStringList{QStringLiteral("Select folder with skins (sources)"),
                                      QStringLiteral("Make new skin"), QStringLiteral("Save as packed..."),
                                      QStringLiteral("Extract packed skin"), QStringLiteral("Exit")}));
    EXPECT_EQ(Control<QAction>(*form, "ActionSelectDir")->text(), QStringLiteral("Skins diectory changing"));
    EXPECT_EQ(Control<QAction>(*form, "ActionClearSection")->text(), QStringLiteral("Clear section"));
    EXPECT_FALSE(Control<QAction>(*form, "ActionOptions")->isVisible());
    EXPECT_FALSE(Control<QMenu>(*form, "About1")->isEnabled());
    EXPECT_TRUE(Control<QAction>(*form, "Extraskin1")->isEnabled());
    EXPECT_FALSE(Control<QAction>(*form, "Saveaspacked1")->isEnabled());
    EXPECT_FALSE(Control<QTabWidget>(*form, "PageControlMain")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(*form, "CheckBoxUpd")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(*form, "CheckAutoPack")->isChecked());

    // Captions keep their padding spaces, since shown() removes only the '&'.
    EXPECT_EQ(tabCaptions(Control<QTabWidget>(*form, "PageControlMain")),
              (QStringList{QStringLiteral(" Sections managing "), QStringLiteral(" Global data "),
                           QStringLiteral("Editor options")}));
    EXPECT_EQ(tabCaptions(Control<QTabWidget>(*form, "PageControlSection")),
              (QStringList{QStringLiteral("Info"), QStringLiteral(" BG "), QStringLiteral(" 'Hot' BG "),
                           QStringLiteral(" Font "), QStringLiteral(" 'Hot' font "), QStringLiteral("Animation"),
                           QStringLiteral(" Glyph "), QStringLiteral(" TrackBar data "), QStringLiteral("Corners Images"),
                           QStringLiteral(" Direct editing ")}));
    EXPECT_EQ(tabCaptions(Control<QTabWidget>(*form, "PageControlGlobal")),
              (QStringList{QStringLiteral(" Main info "), QStringLiteral(" Colors "), QStringLiteral(" Glyphs 1 "),
                           QStringLiteral(" Glyphs 2 "), QStringLiteral(" Shadows ")}));
    // The section filter offers nine entries and starts on the all-sections one.
    EXPECT_EQ(Control<QComboBox>(*form, "sComboBox2")->count(), 9);
    EXPECT_EQ(Control<QComboBox>(*form, "sComboBox2")->currentText(), QStringLiteral("- All sections"));
    EXPECT_EQ(Control<QLabel>(*form, "LabelWelcome1")->text(), QStringLiteral("Welcome to the Vespira edit tool!"));
    EXPECT_EQ(Control<QLabel>(*form, "LabelWelcome2")->text(),
              QStringLiteral("If is this your first time of work with program - please select directory with skins."));
    EXPECT_EQ(Control<QLabel>(*form, "LabelWelcome3")->text(), QStringLiteral("And please choose a skin to edit (if exists)."));
    // No dialog of any kind was raised during this start.
    EXPECT_TRUE(dialogs.asked().empty());
}

// Every menu and tab has one letter for Alt, none taken twice among what is
// shown together; the file commands have shortcuts.
TEST_F(MainFormTest, MenusAndTabsHaveMnemonicsAndTheFileCommandsShortcuts)
{
    writeSettings("[Options]\r\nSkinsPath=/nowhere\r\n");
    const auto form = start();
    QStringList bar;
    for (QAction* menu : form->menuBar()->actions()) {
        if (menu->isVisible())
            bar.append(menu->text());
    }
    QStringList fileItems;
    for (QAction* item : Control<QMenu>(*form, "File1")->actions()) {
        if (item->isVisible() && !item->isSeparator())
            fileItems.append(item->text());
    }
    QStringList viewItems;
    for (QAction* item : Control<QMenu>(*form, "ViewMenu")->actions())
        viewItems.append(item->text());
    // The top page row is shared by both groups checked below, since it is always visible next to
    // the menu bar.
    const QStringList main = rawTabCaptions(Control<QTabWidget>(*form, "PageControlMain"));
    // Shown together: the menu bar, the top pages and one of the nested page rows.
    for (const QStringList& together :
         {bar + main + rawTabCaptions(Control<QTabWidget>(*form, "PageControlSection")),
          bar + main + rawTabCaptions(Control<QTabWidget>(*form, "PageControlGlobal")), fileItems, viewItems}) {
        // Each group must give every caption exactly one mnemonic letter, and no letter may repeat
        // within the group.
        const QStringList letters = mnemonics(together);
        EXPECT_FALSE(letters.contains(QString())) << together.join(QLatin1Char('|')).toStdString();
        // Duplicates collapse in the set: "&File" and "&Font" both give "F", so the set has 1
        // element against a list of 2 and the check fails.
        EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size())
            << letters.join(QLatin1Char(' ')).toStdString();
    }
    // The shortcuts are compared as key sequences, so the check does not depend on how they are
    // written.
    EXPECT_EQ(Control<QAction>(*form, "Makenewskin1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(Control<QAction>(*form, "Saveaspacked1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Control<QAction>(*form, "Extraskin1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    EXPECT_EQ(Control<QAction>(*form, "ActionOpenSkin")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
}

// Tab walks through every button of the sections page.
TEST_F(MainFormTest, TabReachesTheSectionButtons)
{
    addSkin(QStringLiteral("Aqua"), "[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nCOLOR=1\r\n");
    // Sections.ini names sections the skin does not hold, so ListBoxMissedSections has a row 0 to
    // select below.
    program.write(QStringLiteral("Sections.ini"), "[BUTTON]\r\n[EDIT]\r\n[PANEL]\r\n");
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n");
    const auto form = start();
    form->show();
    // Focus changes and key clicks only reach a window that is shown and exposed, so the test
    // stops here if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    chooseSkin(*form, QStringLiteral("Aqua"));
    form->activateWindow();
    Control<QListWidget>(*form, "ListBoxMissedSections")->setCurrentRow(0); // "<- Add" needs a choice
    Control<QWidget>(*form, "ListBoxSections")->setFocus();
    QSet<QString> reached;
    // 200 Tab presses is a bound well above the number of controls on the page, so the focus chain
    // wraps around; a null focus widget adds nothing to the set.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget())
            reached.insert(QApplication::focusWidget()->objectName());
    }
    // Order does not matter here: each button only has to be reached at some point during the
    // walk.
    for (const char* button : {"sSpeedButton2", "sSpeedButton3", "sSpeedButton4", "sSpeedButton1", "sSpeedButton6",
                               "sSpeedButton7"})
        EXPECT_TRUE(reached.contains(QLatin1String(button))) << button;
}

TEST_F(MainFormTest, FirstRunAsksForTheFolderAndACancelFallsBackToTheProgramsSkins)
{
    // No settings file is written, which makes this a first run; the scripted dialogs then answer
    // the folder question with a cancel.
    addSkin(QStringLiteral("Aqua"));
    const auto form = start();

    ASSERT_EQ(dialogs.asked().size(), 1u);
    const ScriptedDialogs::Question& question = dialogs.asked().front();
    EXPECT_EQ(question.kind, ScriptedDialogs::Kind::SelectFolder);
    EXPECT_EQ(question.caption, QStringLiteral("Select folder with skins sources :"));
    // The folder dialog opens at the platform root.
    EXPECT_EQ(question.value, TPathDialog::Root());
    // After the cancel the skins folder falls back to "Skins" inside the program folder, where
    // addSkin put Aqua.
    EXPECT_EQ(form->SkinsPath, program.path() + QStringLiteral("/Skins"));
    EXPECT_TRUE(Control<QMenu>(*form, "SkinsMenu")->isEnabled());
    EXPECT_TRUE(Control<QAction>(*form, "Makenewskin1")->isEnabled());
    EXPECT_EQ(skinMenuNames(*form), QStringList{QStringLiteral("Aqua")});
    EXPECT_EQ(form->DemoFileName, program.path() + QStringLiteral("/VespiraShowcase"));
    // Nothing was chosen, so nothing was published or stored.
    EXPECT_TRUE(registry().isNull());
    EXPECT_TRUE(settings().isNull());
}

TEST_F(MainFormTest, FirstRunWithoutASkinsFolderLeavesAnEmptyButUsableSkinsMenu)
{
    // With no settings and no skins folder the menu stays enabled but lists no skins.
    const auto form = start();
    EXPECT_TRUE(Control<QMenu>(*form, "SkinsMenu")->isEnabled());
    EXPECT_TRUE(form->SkinMenuItems().isEmpty());
}

TEST_F(MainFormTest, AFolderChosenAtFirstRunIsStoredAndPublishedAtOnce)
{
    // The chosen folder lies inside the program folder, which is why the stored path below is the
    // relative "Elsewhere".
    const QString chosen = program.makeDir(QStringLiteral("Elsewhere"));
    program.write(QStringLiteral("Elsewhere/Mint/Options.dat"), "[GLOBALINFO]\r\n");
    dialogs.chooseFolder(chosen);
    const auto form = start();

    EXPECT_EQ(form->SkinsPath, chosen);
    // Inside the program folder, stored relative to it.
    EXPECT_EQ(settingValues("Options"), (std::vector<std::pair<std::string, std::string>>{{"SkinsPath", "Elsewhere"}}));
    // The registry gets the full path and an empty SkinName, because no skin has been chosen yet.
    EXPECT_EQ(registry(), "[Software\\Vespira\\Editor]\nSourcesPath=" + chosen.toLocal8Bit() + "\nSkinName=\n");
    EXPECT_EQ(skinMenuNames(*form), QStringList{QStringLiteral("Mint")});
}

// Worked cases: no count or a count of 0 gives the defaults; a count of 2 with one item pads with
// an empty line; stored lower case stays as it is; "$2" is taken as a count of 2; "two" gives an
// empty list rather than the defaults.
TEST_F(MainFormTest, OptionListsFollowTheirStoredCount)
{
    const struct
    {
        const char* stored;
        QStringList expected;
    } cases[] = {
        {"", defaultGlyphList},
        {"OptionGlyphCount=0\r\nOptionGlyphItem0=EDIT\r\n", defaultGlyphList},
        {"OptionGlyphCount=2\r\nOptionGlyphItem0=EDIT\r\n", {QStringLiteral("EDIT"), QString()}},
        {"OptionGlyphCount=1\r\nOptionGlyphItem0=button\r\n", {QStringLiteral("button")}},
        {"OptionGlyphCount=$2\r\nOptionGlyphItem0=A\r\nOptionGlyphItem1=B\r\n", {QStringLiteral("A"), QStringLiteral("B")}},
        {"OptionGlyphCount=two\r\nOptionGlyphItem0=EDIT\r\n", {}},
    };
    for (const auto& c : cases) {
        // The option lists live in [Editor]; [Options] only carries the skins path here.
        writeSettings(QByteArray("[Options]\r\nSkinsPath=/nowhere\r\n[Editor]\r\n") + c.stored);
        const auto form = start();
        EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoGlyph")->Lines(), c.expected) << c.stored;
        // The other lists do not depend on the glyph keys: eight animation lines ending in " ",
        // twelve corner images, nine glow lines, and one line each for the form and track-bar
        // lists.
        EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoAnimation")->Lines().size(), 8) << c.stored;
        EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoAnimation")->Lines().last(), QStringLiteral(" "));
        EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoCornerImg")->Lines().size(), 12);
        EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoGlow")->Lines().size(), 9);
        EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoForm")->Lines(), QStringList{QStringLiteral("FORM")});
        EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoTrackBar")->Lines(), QStringList{QStringLiteral("TRACKBAR")});
    }
}

// Only "false" in any letter case unchecks the box; "no", an empty value or a missing key keep it
// checked.
TEST_F(MainFormTest, MasterOnlyIsCheckedUnlessStoredAsFalse)
{
    const struct
    {
        const char* stored;
        bool checked;
    } cases[] = {
        {"", true}, {"MasterOnly=FALSE\r\n", false}, {"MasterOnly=false\r\n", false},
        {"MasterOnly=TRUE\r\n", true}, {"MasterOnly=no\r\n", true}, {"MasterOnly=\r\n", true},
    };
    for (const auto& c : cases) {
        writeSettings(QByteArray("[Options]\r\nSkinsPath=/nowhere\r\n") + c.stored);
        // The form made by start() lives until the end of this statement, so the box is read
        // before it is destroyed.
        EXPECT_EQ(Control<QCheckBox>(*start(), "CheckBoxMasterOnly")->isChecked(), c.checked) << c.stored;
    }
}

TEST_F(MainFormTest, StoredPositionsApplyAndOnesThatAreNoNumbersKeepTheDefault)
{
    writeSettings("[Options]\r\nSkinsPath=/nowhere\r\n");
    // A start without stored coordinates gives the default position used in the checks below.
    const QPoint defaultPosition = start()->pos();

    // MainFormTop sets y and MainFormLeft sets x, each read on its own.
    writeSettings("[Options]\r\nSkinsPath=/nowhere\r\nMainFormTop=40\r\nMainFormLeft=60\r\n");
    EXPECT_EQ(start()->pos(), QPoint(60, 40));
    writeSettings("[Options]\r\nSkinsPath=/nowhere\r\nMainFormTop=high\r\nMainFormLeft=37\r\n");
    // "high" is not a number, so only y keeps its default while x takes 37.
    EXPECT_EQ(start()->pos(), QPoint(37, defaultPosition.y()));
    writeSettings("[Options]\r\nSkinsPath=/nowhere\r\nMainFormTop=25\r\nMainFormLeft=1.5\r\n");
    // "1.5" is not an integer, so x keeps its default while y takes 25.
    EXPECT_EQ(start()->pos(), QPoint(defaultPosition.x(), 25));
}

TEST_F(MainFormTest, ExitWritesTheSettingsAndKeepsWhatWasWrittenDuringTheRun)
{
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit()
                  + "\r\nAppSkin=Vespira Dark (internal)\r\nMasterOnly=FALSE\r\nOptionGlyphCount=9\r\n"
                    "[Editor]\r\nOptionGlyphCount=3\r\nOptionGlyphItem0=A\r\nOptionGlyphItem1=B\r\nOptionGlyphItem2=C\r\n"
                    "[Custom]\r\nKept=yes\r\n");
    addSkin(QStringLiteral("Aqua"));
    auto form = start();
    chooseSkin(*form, QStringLiteral("Aqua"));
    Control<TUpperCaseMemo>(*form, "MemoGlyph")->SetLines({QStringLiteral("EDIT"), QString()});
    Control<QLineEdit>(*form, "DirectoryOutput")->setText(QStringLiteral("/packed"));
    Control<QCheckBox>(*form, "CheckBoxMasterOnly")->setChecked(true);
    form->move(12, 34);
    // Closing the window writes the settings file checked below.
    form->close();

    using Values = std::vector<std::pair<std::string, std::string>>;
    // Paths inside the program folder are stored relative to it, others whole.
    EXPECT_EQ(settingValues("Options"),
              (Values{{"SkinsPath", "Skins"}, {"AppSkin", "Vespira Dark (internal)"}, {"MasterOnly", "TRUE"}, {"OptionGlyphCount", "9"},
                      {"MainFormTop", "34"}, {"MainFormLeft", "12"}, {"OutputPath", "/packed"}, {"DemoFileName", "VespiraShowcase"}}));
    const Values editor = settingValues("Editor");
    // Every list stores a count key plus one key per line: 2 glyph lines give 3, 12 corner images
    // give 13, 8 animation lines give 9, 9 glow lines give 10, and the form and track-bar lists
    // give 2 each, 39 keys in all.
    ASSERT_EQ(editor.size(), 3u + 13u + 9u + 10u + 2u + 2u);
    EXPECT_EQ(Values(editor.begin(), editor.begin() + 4),
              (Values{{"OptionGlyphCount", "2"}, {"OptionGlyphItem0", "EDIT"}, {"OptionGlyphItem1", ""},
                      {"OptionCornerImgCount", "12"}}));
    EXPECT_EQ(settingValue("Editor", "OptionAnimationCount"), "8");
    EXPECT_EQ(settingValue("Editor", "OptionTrackBarItem0"), "TRACKBAR");
    // A section the editor does not use survives the rewrite.
    EXPECT_EQ(settingValue("Custom", "Kept"), "yes");
    // The chosen skin is recorded for the next start.
    EXPECT_EQ(settingValue("CurrentWork", "SkinName"), "Aqua");

    // What exit stored is what the next start reads.
    form.reset();
    form = start();
    EXPECT_EQ(Control<TUpperCaseMemo>(*form, "MemoGlyph")->Lines(), (QStringList{QStringLiteral("EDIT"), QString()}));
    EXPECT_EQ(form->pos(), QPoint(12, 34));
    EXPECT_EQ(Control<QLineEdit>(*form, "DirectoryOutput")->text(), QStringLiteral("/packed"));
    // The AppSkin read at the first start is written back and worn again.
    EXPECT_EQ(form->sSkinManager1->SkinName(), "Vespira Dark (internal)");
    EXPECT_TRUE(Control<QCheckBox>(*form, "CheckBoxMasterOnly")->isChecked());
}

TEST_F(MainFormTest, AStoredSkinThatCannotBeWornIsReportedAndTheEditorKeepsItsOwn)
{
    // The editor's own skins are looked for in "../Skins" beside the program.
    ScopedEnvironmentVariable programInBin("VESPIRA_PROGRAM_DIR", program.file(QStringLiteral("bin")).toLocal8Bit());
    // SHADOW1BLUR holds text where a number is needed, so loading this skin fails.
    program.write(QStringLiteral("Skins/Broken/Options.dat"), "[GLOBALINFO]\r\nSHADOW1BLUR=abc\r\n");
    program.write(QStringLiteral("bin/VespiraStudio.ini"), "[Options]\r\nSkinsPath=/nowhere\r\nAppSkin=Broken\r\n");
    const auto form = start();
    // Exactly one warning names the skin and the failing key.
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::Warning).size(), 1u);
    const QString warning = dialogs.asked(ScriptedDialogs::Kind::Warning).front().text;
    EXPECT_TRUE(warning.startsWith(QStringLiteral("The skin Broken cannot be used: "))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("SHADOW1BLUR"))) << warning.toStdString();
    EXPECT_NE(form->sSkinManager1->SkinName(), "Broken");
    // The editor keeps wearing a skin of its own that is active.
    EXPECT_TRUE(form->sSkinManager1->SkinData.Active);
}

TEST_F(MainFormTest, ASettingsFileThatCannotBeWrittenAtExitIsLeftAsItWas)
{
    const QByteArray old = "[Options]\r\nSkinsPath=/nowhere\r\n";
    writeSettings(old);
    auto form = start();
    {
        // Writes are limited in size only while this scope is open, so the close fails to write
        // the file.
        FileSizeLimit fullDisk;
        form->close();
    }
    // The failed write leaves the old file byte for byte.
    EXPECT_EQ(settings(), old);
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::Warning).size(), 1u);
    const QString warning = dialogs.asked(ScriptedDialogs::Kind::Warning).front().text;
    EXPECT_TRUE(warning.contains(QStringLiteral("VespiraStudio.ini")));
    EXPECT_TRUE(warning.contains(QStringLiteral("File too large"))) << warning.toStdString(); // the writer's reason
    // No temporary or backup file is left behind, hidden ones included.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("VespiraStudio.ini")});
}

TEST_F(MainFormTest, PageChangesAndShowingTheWindowSetTheCurrentSection)
{
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n");
    addSkin(QStringLiteral("Aqua"), "[GLOBALINFO]\r\n[BUTTON]\r\nCOLOR=1\r\n[EDIT]\r\nCOLOR=2\r\n");
    const auto form = start();
    form->show();
    // Showing the window before any skin is chosen makes GLOBALINFO the current section.
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("GLOBALINFO"));

    chooseSkin(*form, QStringLiteral("Aqua"));
    // Choosing a skin makes its first section, BUTTON, current.
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("BUTTON"));
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetGlobalData"));
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("GLOBALINFO"));
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetSections"));
    // Coming back to the sections page restores the section selected in the list.
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("BUTTON"));

    Control<QListWidget>(*form, "ListBoxSections")->clearSelection();
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetOptions"));
    // On the options page, with no section selected, there is no current section.
    EXPECT_TRUE(form->Document().CurrentSection.isEmpty());
}

TEST_F(MainFormTest, OptionListsTurnTypedAndPastedTextToUpperCase)
{
    writeSettings("[Options]\r\nSkinsPath=/nowhere\r\n");
    const auto form = start();
    // The pages are enabled by hand, since no skin has been chosen to enable them.
    Control<QTabWidget>(*form, "PageControlMain")->setEnabled(true);
    TUpperCaseMemo* memo = Control<TUpperCaseMemo>(*form, "MemoForm");
    // The memo is emptied first, so the expected lines come only from the typing and the paste.
    memo->SetLines({});
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("dialog"));
    QTest::keyClick(memo, Qt::Key_Return);
    QApplication::clipboard()->setText(QStringLiteral("mdiArea"));
    // Pasted text is upper-cased just as typed text is.
    memo->paste();
    EXPECT_EQ(memo->Lines(), (QStringList{QStringLiteral("DIALOG"), QStringLiteral("MDIAREA")}));
}

TEST_F(MainFormTest, TheEditorWearsItsFirstBuiltInSkinUnlessTheSettingsNameAnother)
{
    // Neither a settings file nor a skins folder exists, so the built-in default skin is the one
    // worn.
    auto form = start();
    EXPECT_EQ(form->sSkinManager1->SkinName(), "Vespira Light (internal)");
    EXPECT_TRUE(form->sSkinManager1->SkinData.Active);
    EXPECT_GE(form->sSkinManager1->SectionIndexOf("EMPTYCOMBO"), 0);
    EXPECT_GE(form->sSkinManager1->SectionIndexOf("WHITEPANEL"), 0);
}

// The size is the wanted one bounded by the available area, then raised to the smallest allowed.
// An empty available size, meaning no screen, leaves the wanted size unbounded. For example 900 x
// 700 on a 500 x 400 screen is bounded to 500 x 400 and then raised to 584 x 425.
TEST(StartSizeTest, FollowsTheContentsWithinTheScreenAndNeverBelowTheSmallestSize)
{
    struct Case
    {
        QSize wanted, smallest, available, expected;
    };
    for (const Case& c : {Case{{900, 700}, {584, 425}, {1920, 1080}, {900, 700}},    // room for all
                          Case{{1240, 860}, {584, 425}, {1100, 780}, {1100, 780}},   // a small screen
                          Case{{1240, 300}, {584, 425}, {1100, 780}, {1100, 425}},   // one side small
                          Case{{900, 700}, {584, 425}, {500, 400}, {584, 425}},      // smaller than the smallest
                          Case{{900, 700}, {584, 425}, QSize(), {900, 700}}}) {      // no screen
        EXPECT_EQ(StartSize(c.wanted, c.smallest, c.available), c.expected)
            << c.available.width() << "x" << c.available.height();
    }
}
