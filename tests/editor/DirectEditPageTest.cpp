/*
 * Tests the page that shows one section of a skin's options file as "KEY = VALUE" lines in a plain
 * text box and writes edited lines back over that section. The fixture's openOnDirectPage writes a
 * skin named Aqua, points the settings at the skins folder, starts the main form, chooses the skin
 * and turns to the direct page; every test starts from that state. memo, buttonsEnabled and
 * typeAtEnd act on the page's widgets, while written rereads the options file from disk, so a
 * check against it sees only what was saved. The tests cover line splitting, display, cancel,
 * save, leaving the page and discarding.
 */
#include "MainFormFixture.h"

#include "editor/pages/TDirectEditPage.h"
#include "skinfiles/TMemIniFile.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Options file for Aqua with CRLF line ends; BUTTON is row 0 of the section list and PANEL row 1,
// and GLOBALINFO holds VERSION and DESCRIPTION, which later tests expect to survive saves to
// BUTTON.
const QByteArray aquaOptions = "[GLOBALINFO]\r\nVERSION=6.22\r\nDESCRIPTION=Global\r\n"
                               "[BUTTON]\r\nPARENTCLASS=PANEL\r\nDESCRIPTION=My skin\r\nIMG=frame.bmp\r\n"
                               "[PANEL]\r\nCOLOR=5\r\n";
// What the page shows for BUTTON: keys and values upper-cased ("My skin" becomes "MY SKIN",
// "frame.bmp" becomes "FRAME.BMP"), joined by " = ", one per line with no trailing newline, and
// without PANEL's COLOR although BUTTON names PANEL as its parent.
const QString buttonLines = QStringLiteral("PARENTCLASS = PANEL\nDESCRIPTION = MY SKIN\nIMG = FRAME.BMP");

class DirectEditPageTest : public MainFormTest
{
protected:
    // The skin open with "BUTTON" selected and the page turned to.
    std::unique_ptr<TMainForm> openOnDirectPage()
    {
        addSkin(QStringLiteral("Aqua"), aquaOptions);
        // SkinsPath must name the folder addSkin wrote into, or the form would not list Aqua to
        // choose.
        writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n");
        auto form = start();
        chooseSkin(*form, QStringLiteral("Aqua"));
        // Turning the section tab to the direct page is what makes the page fill its text box with
        // the current section.
        Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<TDirectEditPage>(*form, "TabSheetDirect"));
        return form;
    }

    static QPlainTextEdit& memo(const TMainForm& form) { return *Control<TDirectEditPage>(form, "TabSheetDirect")->MemoDirect; }

    static bool buttonsEnabled(const TMainForm& form)
    {
        // Save (sBitBtn2) and cancel (sBitBtn3) must always be enabled together; a mismatch fails
        // the test here, and the returned value then stands for both.
        EXPECT_EQ(Control<TDirectEditPage>(form, "TabSheetDirect")->sBitBtn2->isEnabled(), Control<TDirectEditPage>(form, "TabSheetDirect")->sBitBtn3->isEnabled());
        return Control<TDirectEditPage>(form, "TabSheetDirect")->sBitBtn2->isEnabled();
    }

    std::vector<std::pair<std::string, std::string>> written(const char* section) const
    {
        // A fresh TMemIniFile on the file path reads what is on disk, not the form's copy in
        // memory.
        return TMemIniFile(program.file(QStringLiteral("Skins/Aqua/Options.dat")).toStdString()).ReadSectionValues(section);
    }

    static void typeAtEnd(TMainForm& form, const QString& text)
    {
        // Typing lands after the last character of the last line; after buttonLines, typing "2"
        // turns the line "IMG = FRAME.BMP" into "IMG = FRAME.BMP2".
        memo(form).moveCursor(QTextCursor::End);
        QTest::keyClicks(&memo(form), text);
    }
};

using Values = std::vector<std::pair<std::string, std::string>>;

} // namespace

// SplitDirectLine splits at the first "=", trims both sides and keeps the case; a line with no "="
// is all key, so "NAME = A = B" gives NAME and "A = B", and "NOVALUE" gives an empty value.
TEST(DirectLineTest, TheKeyIsTheFirstWordAndTheValueTheRestOfTheLine)
{
    const struct
    {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"DESCRIPTION = MY SKIN", "DESCRIPTION", "MY SKIN"},
        {"COLOR=2", "COLOR", "2"},
        {"  IMG  =  FRAME.BMP  ", "IMG", "FRAME.BMP"},
        {"NAME = A = B", "NAME", "A = B"},
        {"NOVALUE", "NOVALUE", ""},
        {"KEY =", "KEY", ""},
        {"", "", ""},
        {" = ", "", ""},
    };
    for (const auto& c : cases) {
        const auto [key, value] = SplitDirectLine(c.line);
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST_F(DirectEditPageTest, ThePageShowsTheSectionsOwnKeysInUpperCase)
{
    const auto form = openOnDirectPage();
    EXPECT_EQ(memo(*form).toPlainText(), buttonLines);
    EXPECT_FALSE(buttonsEnabled(*form));
    // Both scroll bars stay on, so long lines scroll sideways rather than wrapping.
    EXPECT_EQ(memo(*form).horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo(*form).verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(DirectEditPageTest, TypingEnablesSaveAndCancelAndCancelBringsTheSectionBack)
{
    const auto form = openOnDirectPage();
    typeAtEnd(*form, QStringLiteral("X"));
    EXPECT_TRUE(buttonsEnabled(*form));
    // Cancel reloads the section from the document, which drops the typed "X" and disables both
    // buttons again.
    QTest::mouseClick(Control<TDirectEditPage>(*form, "TabSheetDirect")->sBitBtn3, Qt::LeftButton);
    EXPECT_EQ(memo(*form).toPlainText(), buttonLines);
    EXPECT_FALSE(buttonsEnabled(*form));
}

TEST_F(DirectEditPageTest, SaveWritesTheLinesAsTheWholeSectionAndShowsItAgain)
{
    const auto form = openOnDirectPage();
    // The text ends with a newline, so the "novalue" typed next forms its own last line; the blank
    // line, the repeated COLOR and the absent PARENTCLASS are what the save must resolve.
    memo(*form).setPlainText(QStringLiteral("DESCRIPTION = MY SKIN\nIMG = FRAME.BMP\n\nCOLOR = 1\nCOLOR=2\nNAME = A = B\n"));
    typeAtEnd(*form, QStringLiteral("novalue"));
    QTest::mouseClick(Control<TDirectEditPage>(*form, "TabSheetDirect")->sBitBtn2, Qt::LeftButton);

    // Saving replaces the whole section: the blank line is dropped, COLOR keeps the last value 2
    // at the place of its first line, PARENTCLASS is gone because no line names it, and "novalue"
    // is stored in its typed case with an empty value.
    EXPECT_EQ(written("BUTTON"), (Values{{"DESCRIPTION", "MY SKIN"}, {"IMG", "FRAME.BMP"}, {"COLOR", "2"},
                                         {"NAME", "A = B"}, {"novalue", ""}}));
    EXPECT_EQ(written("GLOBALINFO"), (Values{{"VERSION", "6.22"}, {"DESCRIPTION", "Global"}}));
    // Redisplayed after saving, the same section is upper-cased and the empty value leaves a
    // trailing "NOVALUE = ".
    EXPECT_EQ(memo(*form).toPlainText(),
              QStringLiteral("DESCRIPTION = MY SKIN\nIMG = FRAME.BMP\nCOLOR = 2\nNAME = A = B\nNOVALUE = "));
    EXPECT_FALSE(buttonsEnabled(*form));
}

TEST_F(DirectEditPageTest, SavingNoLinesErasesTheKeysButKeepsTheListEntry)
{
    const auto form = openOnDirectPage();
    memo(*form).clear();
    QTest::mouseClick(Control<TDirectEditPage>(*form, "TabSheetDirect")->sBitBtn2, Qt::LeftButton);
    // Saving an empty text removes the section from memory and disk, yet sectionEntries still
    // lists BUTTON, so the user can keep editing it.
    EXPECT_TRUE(written("BUTTON").empty());
    EXPECT_FALSE(form->Document().Ini()->SectionExists("BUTTON"));
    EXPECT_EQ(sectionEntries(*form), (QStringList{QStringLiteral("BUTTON"), QStringLiteral("PANEL")}));
    EXPECT_EQ(memo(*form).toPlainText(), QString());
}

TEST_F(DirectEditPageTest, LeavingThePageForAnotherPageWritesTheTypingIntoItsSection)
{
    const struct
    {
        const char* name;
        void (*leave)(TMainForm&);
    } cases[] = {
        {"the BG page", [](TMainForm& form) { Control<QTabWidget>(form, "PageControlSection")->setCurrentWidget(Control<QWidget>(form, "TabSheetBG")); }},
        // Leaving makes GLOBALINFO current; the text still belongs to BUTTON.
        {"the Global data page", [](TMainForm& form) { Control<QTabWidget>(form, "PageControlMain")->setCurrentWidget(Control<QWidget>(form, "TabSheetGlobalData")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto form = openOnDirectPage();
        typeAtEnd(*form, QStringLiteral("2"));
        // Each case leaves for a different target, and both must write the pending typing to
        // BUTTON before anything else becomes current.
        c.leave(*form);
        EXPECT_EQ(written("BUTTON"), (Values{{"PARENTCLASS", "PANEL"}, {"DESCRIPTION", "MY SKIN"}, {"IMG", "FRAME.BMP2"}}));
        EXPECT_EQ(written("GLOBALINFO"), (Values{{"VERSION", "6.22"}, {"DESCRIPTION", "Global"}}));
        EXPECT_FALSE(buttonsEnabled(*form));

        // Coming back shows the section again.
        Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetSections"));
        Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<TDirectEditPage>(*form, "TabSheetDirect"));
        // Returning reloads from the saved section, so the typed "2" now appears at the end of the
        // IMG line.
        EXPECT_EQ(memo(*form).toPlainText(), buttonLines + QStringLiteral("2"));
    }
}

TEST_F(DirectEditPageTest, SelectingAnotherSectionOrReopeningTheSkinDiscardsTheTyping)
{
    const auto form = openOnDirectPage();
    const QByteArray before = program.read(QStringLiteral("Skins/Aqua/Options.dat"));
    typeAtEnd(*form, QStringLiteral("2"));
    // Row 1 is PANEL; changing the section reloads the box without saving the typed "2".
    Control<QListWidget>(*form, "ListBoxSections")->setCurrentRow(1);
    EXPECT_EQ(memo(*form).toPlainText(), QStringLiteral("COLOR = 5"));
    EXPECT_FALSE(buttonsEnabled(*form));

    typeAtEnd(*form, QStringLiteral("0"));
    // Choosing the same skin again reopens it, which drops the typed "0" as well.
    chooseSkin(*form, QStringLiteral("Aqua"));
    EXPECT_EQ(memo(*form).toPlainText(), QStringLiteral("COLOR = 5"));
    // Leaving the page would save any pending typing, so an unchanged file proves that none was
    // left.
    Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<QWidget>(*form, "TabSheetBG"));
    EXPECT_EQ(program.read(QStringLiteral("Skins/Aqua/Options.dat")), before);
}
