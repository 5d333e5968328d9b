/*
 * Tests the section list and its tool buttons: the category filter, the list of standard sections
 * the skin lacks, and creating, cloning, deleting and clearing sections. Each test opens an
 * Options.dat given as bytes, optionally with a standard-sections file. In that file, bracketed
 * names starting with "- " are categories listing members through Count and ItemN, and the other
 * sections carry an Info text. Buttons are clicked through QTest while ScriptedDialogs holds the
 * answers to input and confirmation dialogs in advance. Results are read back from the written
 * file and from the list widgets.
 */
#include "SkinPagesFixture.h"

#include "editor/widgets/TColorBox.h"
#include "editor/pages/TSectionPages.h"
#include "support/ResultText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Two categories: "- Forms" with two members, and "- Buttons" whose Count is not a number, which
// makes its filter show nothing. PANEL-LOW contains a dash and so is no standard section; FORM,
// DIALOG, BUTTON and GAUGE are.
const QByteArray standardSections = "[- Forms]\r\nCount=2\r\nItem0=FORM\r\nItem1=DIALOG\r\n"
                                    "[- Buttons]\r\nCount=many\r\nItem0=BUTTON\r\n"
                                    "[FORM]\r\nInfo=Frame of windows.\r\n"
                                    "[DIALOG]\r\n"
                                    "[BUTTON]\r\nInfo=Push buttons.\r\n"
                                    "[PANEL-LOW]\r\nInfo=Not a section name.\r\n"
                                    "[GAUGE]\r\nInfo=Progress gauges.\r\n";

// The skin has DIALOG, EDIT and FORM; against the standard list this leaves BUTTON and GAUGE
// missing.
const QByteArray dialogEditForm = "[GLOBALINFO]\r\nVERSION=6.22\r\n[FORM]\r\nCOLOR=1\r\n[EDIT]\r\nCOLOR=2\r\n"
                                  "[DIALOG]\r\nCOLOR=3\r\n";

// Item texts of any list widget in row order.
QStringList entries(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

class SectionManagementTest : public SkinPagesTest
{
};

} // namespace

TEST_F(SectionManagementTest, TheFilterListsTheCategoryMembersTheSkinHas)
{
    // The list is sorted by name, not in file order, where FORM comes first.
    const auto form = open(dialogEditForm, standardSections);
    EXPECT_EQ(sectionEntries(*form), (QStringList{"DIALOG", "EDIT", "FORM"}));

    Control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(1); // "- Forms"
    EXPECT_EQ(sectionEntries(*form), (QStringList{"DIALOG", "FORM"}));
    // While a category filter is active the missing-sections panel is disabled, and the earlier
    // selection does not survive the filtering.
    EXPECT_FALSE(Control<QGroupBox>(*form, "MissedPanel")->isEnabled());
    EXPECT_EQ(selectedSection(*form), QString());

    Control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(3); // "- Buttons", whose count is no number
    EXPECT_EQ(sectionEntries(*form), QStringList());

    Control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(0);
    EXPECT_EQ(sectionEntries(*form), (QStringList{"DIALOG", "EDIT", "FORM"}));
    EXPECT_TRUE(Control<QGroupBox>(*form, "MissedPanel")->isEnabled());

    // Without a current section the filter is not applied.
    form->Document().CurrentSection.clear();
    Control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(1);
    EXPECT_EQ(sectionEntries(*form), (QStringList{"DIALOG", "EDIT", "FORM"}));
}

TEST_F(SectionManagementTest, WithoutTheStandardListTheFilterShowsAllAndTheInfoIsTheName)
{
    // Without a standard list every category shows the whole skin, the info label falls back to
    // the section name, and the add-all button stays disabled because nothing is missing.
    const auto form = open(dialogEditForm);
    Control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(1);
    EXPECT_EQ(sectionEntries(*form), (QStringList{"DIALOG", "EDIT", "FORM"}));
    select(*form, QStringLiteral("EDIT"));
    EXPECT_EQ(Control<QLabel>(*form, "LabelSectionInfo")->text(), QStringLiteral("EDIT"));
    EXPECT_EQ(Control<QListWidget>(*form, "ListBoxMissedSections")->count(), 0);
    EXPECT_FALSE(Control<QToolButton>(*form, "sSpeedButton7")->isEnabled());
}

TEST_F(SectionManagementTest, MissedSectionsAreTheStandardOnesTheSkinLacksAndAreAdded)
{
    const auto form = open(dialogEditForm, standardSections);
    // Names with "-" are categories, never standard sections.
    EXPECT_EQ(entries(Control<QListWidget>(*form, "ListBoxMissedSections")), (QStringList{"BUTTON", "GAUGE"}));
    // Adding a single missing section needs a row chosen in the missed list, so that button starts
    // disabled while add-all is enabled.
    EXPECT_FALSE(Control<QToolButton>(*form, "sSpeedButton6")->isEnabled());
    EXPECT_TRUE(Control<QToolButton>(*form, "sSpeedButton7")->isEnabled());

    select(*form, QStringLiteral("FORM"));
    EXPECT_EQ(Control<QLabel>(*form, "LabelSectionInfo")->text(), QStringLiteral("Frame of windows."));
    // Row 1 is GAUGE; choosing it shows GAUGE's Info in place of the selected FORM's.
    Control<QListWidget>(*form, "ListBoxMissedSections")->setCurrentRow(1);
    EXPECT_EQ(Control<QLabel>(*form, "LabelSectionInfo")->text(), QStringLiteral("Progress gauges."));
    EXPECT_TRUE(Control<QToolButton>(*form, "sSpeedButton6")->isEnabled());

    // Adding writes only BORDERSMASK=N/A, inserts GAUGE into the sorted list and leaves FORM
    // selected.
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton6"), Qt::LeftButton);
    EXPECT_EQ(writtenValue("GAUGE", "BORDERSMASK"), "N/A");
    EXPECT_EQ(sectionEntries(*form), (QStringList{"DIALOG", "EDIT", "FORM", "GAUGE"}));
    EXPECT_EQ(selectedSection(*form), QStringLiteral("FORM"));
    EXPECT_EQ(entries(Control<QListWidget>(*form, "ListBoxMissedSections")), (QStringList{"BUTTON"}));

    // Add-all writes each remaining missing section the same way and empties the missed list,
    // which disables the button again.
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton7"), Qt::LeftButton);
    EXPECT_EQ(writtenValue("BUTTON", "BORDERSMASK"), "N/A");
    EXPECT_EQ(Control<QListWidget>(*form, "ListBoxMissedSections")->count(), 0);
    EXPECT_FALSE(Control<QToolButton>(*form, "sSpeedButton7")->isEnabled());
}

TEST_F(SectionManagementTest, NewCreatesAnUpperCaseSectionAndNeverTouchesAnExistingOne)
{
    const auto form = open(dialogEditForm, standardSections);
    // The typed name is stored upper-cased: my_Panel becomes MY_PANEL, which then becomes the
    // current section.
    dialogs.answerInput(QStringLiteral("my_Panel"));
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton2"), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::InputQuery).size(), 1u);
    EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("New section creating"));
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Enter section name :"));
    EXPECT_EQ(dialogs.asked().back().value, QString());
    EXPECT_EQ(writtenValue("MY_PANEL", "BORDERSMASK"), "N/A");
    EXPECT_EQ(selectedSection(*form), QStringLiteral("MY_PANEL"));
    EXPECT_EQ(form->Document().CurrentSection, QStringLiteral("MY_PANEL"));

    // The filter hides FORM, but FORM exists: it is selected, not overwritten.
    Control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(3);
    // Filter index 3 shows nothing, yet typing the existing name "form" only selects FORM;
    // comparing the file bytes proves nothing was written.
    const QByteArray before = optionsBytes();
    dialogs.answerInput(QStringLiteral("form"));
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton2"), Qt::LeftButton);
    EXPECT_EQ(optionsBytes(), before);

    Control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(0);
    dialogs.answerInput(QStringLiteral("edit"));
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton2"), Qt::LeftButton);
    EXPECT_EQ(optionsBytes(), before);
    EXPECT_EQ(selectedSection(*form), QStringLiteral("EDIT"));

    // A name of only spaces is refused with one warning, and the list keeps its four entries.
    dialogs.answerInput(QStringLiteral("  "));
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton2"), Qt::LeftButton);
    EXPECT_EQ(optionsBytes(), before);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::Warning).size(), 1u);
    EXPECT_EQ(sectionEntries(*form).size(), 4);
}

TEST_F(SectionManagementTest, CloneCopiesTheStoredKeysButNotOntoAnExistingName)
{
    // BUTTON inherits from PANEL and stores its own COLOR and BORDERSMASK; PANEL's TRANSPARENCY
    // belongs to PANEL alone.
    const auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nPARENTCLASS=PANEL\r\nCOLOR=5\r\nBORDERSMASK=^x\r\n[PANEL]\r\n"
                           "TRANSPARENCY=20\r\n");
    select(*form, QStringLiteral("BUTTON"));
    dialogs.answerInput(QStringLiteral("button2"));
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("Clone SkinSection"));
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Enter new section name :"));
    // The clone dialog offers the current section's name as its starting value.
    EXPECT_EQ(dialogs.asked().back().value, QStringLiteral("BUTTON"));
    const TMemIniFile document = written();
    // The clone holds exactly BUTTON's stored keys, PARENTCLASS included, without PANEL's
    // inherited TRANSPARENCY, and becomes selected.
    EXPECT_EQ(document.ReadSectionValues("BUTTON2"), document.ReadSectionValues("BUTTON"));
    EXPECT_EQ(selectedSection(*form), QStringLiteral("BUTTON2"));

    select(*form, QStringLiteral("BUTTON"));
    const QByteArray before = optionsBytes();
    // Lower-case "button" names the existing BUTTON, so the clone is refused without writing and
    // BUTTON stays selected.
    dialogs.answerInput(QStringLiteral("button"));
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(optionsBytes(), before);
    EXPECT_EQ(selectedSection(*form), QStringLiteral("BUTTON"));

    Control<QListWidget>(*form, "ListBoxSections")->clearSelection();
    // With nothing selected the clone button opens no dialog at all.
    const std::size_t asked = dialogs.asked().size();
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked().size(), asked);
}

TEST_F(SectionManagementTest, DeletingSelectsTheEntryAtTheSamePlaceOrTheLastOne)
{
    const auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\n[A]\r\nCOLOR=1\r\n[B]\r\nCOLOR=2\r\n[C]\r\nCOLOR=3\r\n");
    const struct
    {
        const char* deleted;
        const char* selectedAfter;
    } cases[] = {{"A", "B"}, {"C", "B"}};
    for (const auto& c : cases) {
        select(*form, QString::fromLatin1(c.deleted));
        dialogs.answerYes();
        QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton4"), Qt::LeftButton);
        EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Delete the %1 SkinSection?").arg(c.deleted));
        EXPECT_FALSE(written().SectionExists(c.deleted));
        EXPECT_EQ(selectedSection(*form), QString::fromLatin1(c.selectedAfter));
        EXPECT_EQ(form->Document().CurrentSection, QString::fromLatin1(c.selectedAfter));
    }

    // Declining the confirmation keeps the selected B.
    dialogs.answerNo();
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton4"), Qt::LeftButton);
    EXPECT_TRUE(written().SectionExists("B"));
}

TEST_F(SectionManagementTest, DeletingTheOnlyEntryLeavesThePagesAndLaterEditsGoNowhere)
{
    const auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\nCOLOR=7\r\n[ONLY]\r\nCOLOR=255\r\n");
    ASSERT_EQ(selectedSection(*form), QStringLiteral("ONLY"));
    dialogs.answerYes();
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(Control<QListWidget>(*form, "ListBoxSections")->count(), 0);
    EXPECT_EQ(selectedSection(*form), QString());
    // The pages are not cleared: the colour box still shows the deleted section's 255.
    EXPECT_EQ(form->SectionPages().ColorBoxBg->Color(), 255u);

    // The pages still show the deleted section; an edit must not bring it back.
    const QByteArray before = optionsBytes();
    form->SectionPages().ColorBoxBg->SetColor(0x00FF00);
    EXPECT_EQ(optionsBytes(), before);
    // Flushing the document to disk before reading it back proves the deleted section stays gone
    // rather than waiting in memory.
    EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), "");
    EXPECT_FALSE(written().SectionExists("ONLY"));

    // "Delete" and "Clear" with nothing selected ask nothing.
    const std::size_t asked = dialogs.asked().size();
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton4"), Qt::LeftButton);
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked().size(), asked);
}

TEST_F(SectionManagementTest, ClearLeavesOnlyAnEmptyBorderAndDropsTheInheritance)
{
    // CHILD inherits COLOR 255 from BUTTON, so before the clear its box shows 255.
    const auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nCOLOR=255\r\n[CHILD]\r\nPARENTCLASS=BUTTON\r\nHOTCOLOR=9\r\n");
    select(*form, QStringLiteral("CHILD"));
    ASSERT_EQ(form->SectionPages().ColorBoxBg->Color(), 255u);
    dialogs.answerYes();
    QTest::mouseClick(Control<QToolButton>(*form, "sSpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("Clear the CHILD SkinSection?"));
    // Clear keeps only BORDERSMASK=N/A; with PARENTCLASS gone nothing is inherited, so the colour
    // box drops to AbsentColor and offers no reset.
    EXPECT_EQ(written().ReadSectionValues("CHILD"),
              (std::vector<std::pair<std::string, std::string>>{{"BORDERSMASK", "N/A"}}));
    EXPECT_EQ(selectedSection(*form), QStringLiteral("CHILD"));
    EXPECT_EQ(form->SectionPages().ColorBoxBg->Color(), TColorBox::AbsentColor);
    EXPECT_FALSE(form->SectionPages().ColorBoxBg->CheckReset->isEnabled());
}
