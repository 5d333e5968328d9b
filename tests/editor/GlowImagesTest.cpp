/*
 * Tests the editor for glow image lists: a count key such as GLOW or BICONMAXGLOW, numbered entry
 * keys from 0 and a margin key ending in MARGIN. Each test queues a script for the glowing dialog
 * with dialogs.drive, then opens it by triggering the first action of the line edit that shows the
 * count. skinValue reads the document in memory and writtenValue rereads the file on disk, both
 * giving "(missing)" for an absent key. The tests cover adding, shrinking, empty lists,
 * cancelling, entries that are not files, resetting and a button tied to no field.
 */
#include "SelectImageFixture.h"

#include "editor/pages/GlowFields.h"
#include "skinfiles/TMemIniFile.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class GlowImagesTest : public SelectImageTest
{
protected:
    std::string skinValue(const char* section, const char* key) const
    {
        // Reads the form's document in memory, so it sees changes that are not yet saved.
        return form->Document().Ini()->ReadString(section, key, "(missing)");
    }
    // The options file as written to disk.
    std::string writtenValue(const char* section, const char* key) const
    {
        return TMemIniFile(form->Document().Ini()->FileName()).ReadString(section, key, "(missing)");
    }
    void selectSection(const QString& name)
    {
        Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetSections"));
        // findItems(...).value(0) yields null when no item matches, so an unknown name selects
        // nothing.
        Control<QListWidget>(*form, "ListBoxSections")->setCurrentItem(Control<QListWidget>(*form, "ListBoxSections")->findItems(name, Qt::MatchExactly).value(0));
    }
    // The browse action is the first action on the line edit; triggering it opens the glowing
    // dialog.
    static void triggerBrowse(QLineEdit* edit) { edit->actions().constFirst()->trigger(); }
};

} // namespace

TEST_F(GlowImagesTest, TwoImagesWithMargin3AreWrittenToTheSection)
{
    writePng(QStringLiteral("GLOW1.PNG"), 20, 20);
    writePng(QStringLiteral("Glow2.png"), 20, 20);
    selectSection(QStringLiteral("BUTTON"));
    dialogs.drive<TFormGlowing>([this](TFormGlowing& glowing) {
        EXPECT_EQ(glowing.windowTitle(), QStringLiteral("FormGlowing"));
        // With an empty list, the two buttons that act on a selected entry start disabled.
        EXPECT_FALSE(glowing.sSpeedButton8->isEnabled());
        EXPECT_FALSE(glowing.sSpeedButton9->isEnabled());
        // Each "Add" opens the selection tool: accept it with no widths.
        for (const char* file : {"/GLOW1.PNG", "/Glow2.png"}) {
            // The file answers the next file dialog, which the Add click below opens before the
            // selection tool.
            dialogs.chooseFile(skinFolder() + QString::fromLatin1(file));
            dialogs.drive<TFormSelectImage>([](TFormSelectImage& tool) {
                tool.WL->setValue(0);
                clickOk(tool);
            });
            // sSpeedButton5 adds an entry.
            QTest::mouseClick(glowing.sSpeedButton5, Qt::LeftButton);
        }
        glowing.sSpinEdit1->setValue(3);
        QTest::mouseClick(glowing.sBitBtn1, Qt::LeftButton);
    });
    triggerBrowse(Control<QLineEdit>(*form, "ComboSectionGlowing"));
    // Every scripted answer was used, so each dialog the test expected actually opened.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    // Three windows opened: the glowing dialog and one selection tool for each of the two files.
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::Window).size(), 3u);
    EXPECT_EQ(skinValue("BUTTON", "GLOW"), "2");
    // Each entry has the form "!NAME!1!0!3"; "Glow2.png" is stored upper-cased as GLOW2.PNG.
    EXPECT_EQ(skinValue("BUTTON", "GLOW0"), "!GLOW1.PNG!1!0!3");
    EXPECT_EQ(skinValue("BUTTON", "GLOW1"), "!GLOW2.PNG!1!0!3");
    EXPECT_EQ(skinValue("BUTTON", "GLOWMARGIN"), "3");
    // The margin reaches the file on disk, not only the document in memory.
    EXPECT_EQ(writtenValue("BUTTON", "GLOWMARGIN"), "3");
    EXPECT_EQ(Control<QLineEdit>(*form, "ComboSectionGlowing")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Control<QToolButton>(*form, "CheckSectionGlow")->isEnabled());
}

TEST_F(GlowImagesTest, ShrinkingAListRemovesTheKeysOfItsOldLength)
{
    // Three entries under the BICONMAXGLOW prefix, with margin 4; the max field on the global page
    // reads these.
    form->Document().Ini()->SetText("[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\nBICONMAXGLOW=3\r\nBICONMAXGLOW0=!A.PNG!1!0!3\r\n"
                            "BICONMAXGLOW1=!B.PNG!1!0!3\r\nBICONMAXGLOW2=!C.PNG!1!0!3\r\nBICONMAXGLOWMARGIN=4\r\n");
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetGlobalData"));
    dialogs.drive<TFormGlowing>([](TFormGlowing& glowing) {
        EXPECT_EQ(glowing.Lines(), (QStringList{"!A.PNG!1!0!3", "!B.PNG!1!0!3", "!C.PNG!1!0!3"}));
        EXPECT_EQ(glowing.sSpinEdit1->value(), 4);
        // Removing row 0 twice drops A and then B, leaving only C.
        for (int row : {0, 0}) {
            glowing.ListBoxGlow->setCurrentRow(row);
            EXPECT_TRUE(glowing.sSpeedButton9->isEnabled());
            QTest::mouseClick(glowing.sSpeedButton9, Qt::LeftButton);
        }
        EXPECT_FALSE(glowing.sSpeedButton9->isEnabled());
        QTest::mouseClick(glowing.sBitBtn1, Qt::LeftButton);
    });
    triggerBrowse(Control<QLineEdit>(*form, "ComboMaxGlowing"));
    // With the list down to one entry, the count becomes 1, C moves to key 0, and keys 1 and 2 are
    // deleted; the margin is kept.
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONMAXGLOW"), "1");
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONMAXGLOW0"), "!C.PNG!1!0!3");
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONMAXGLOW1"), "(missing)");
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONMAXGLOW2"), "(missing)");
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONMAXGLOWMARGIN"), "4");
    EXPECT_EQ(Control<QLineEdit>(*form, "ComboMaxGlowing")->text(), QStringLiteral("1"));
}

TEST_F(GlowImagesTest, AnAcceptedEmptyListWritesCountZeroAndShowsNA)
{
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetGlobalData"));
    // The field shows 2 although the file has no BICONCLOSEGLOW keys; the dialog reads the keys,
    // not the field.
    Control<QLineEdit>(*form, "ComboCloseGlowing")->setText(QStringLiteral("2"));
    dialogs.drive<TFormGlowing>([](TFormGlowing& glowing) {
        EXPECT_EQ(glowing.ListBoxGlow->count(), 0);
        // With no margin key, the dialog starts with margin 1.
        EXPECT_EQ(glowing.sSpinEdit1->value(), 1);
        QTest::mouseClick(glowing.sBitBtn1, Qt::LeftButton);
    });
    triggerBrowse(Control<QLineEdit>(*form, "ComboCloseGlowing"));
    // Accepting an empty list still writes count 0 and the margin, and the field shows N/A instead
    // of 0.
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONCLOSEGLOW"), "0");
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONCLOSEGLOWMARGIN"), "1");
    EXPECT_EQ(Control<QLineEdit>(*form, "ComboCloseGlowing")->text(), QStringLiteral("N/A"));
}

TEST_F(GlowImagesTest, CancellingWritesNothing)
{
    selectSection(QStringLiteral("BUTTON"));
    const std::string before = form->Document().Ini()->Text();
    dialogs.drive<TFormGlowing>([](TFormGlowing& glowing) {
        glowing.ListBoxGlow->addItem(QStringLiteral("!X.PNG!1!0!3"));
        // Escape closes the dialog without accepting, so the entry added above is never written.
        QTest::keyClick(&glowing, Qt::Key_Escape);
    });
    triggerBrowse(Control<QLineEdit>(*form, "ComboSectionGlowing"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_EQ(form->Document().Ini()->Text(), before);
    EXPECT_EQ(Control<QLineEdit>(*form, "ComboSectionGlowing")->text(), QStringLiteral("N/A"));
}

TEST_F(GlowImagesTest, EditingAValueThatIsNoFileValueLeavesIt)
{
    form->Document().Ini()->WriteString("BUTTON", "GLOW", "1");
    // This entry does not have the "!file!" form, so editing it cannot open a file.
    form->Document().Ini()->WriteString("BUTTON", "GLOW0", "^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1");
    selectSection(QStringLiteral("BUTTON"));
    dialogs.drive<TFormGlowing>([](TFormGlowing& glowing) {
        glowing.ListBoxGlow->setCurrentRow(0);
        QTest::mouseClick(glowing.sSpeedButton8, Qt::LeftButton);
        // sSpeedButton8 edits the selected entry; here the entry is left as it was.
        EXPECT_EQ(glowing.Lines(), QStringList{"^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1"});
        QTest::mouseClick(glowing.sBitBtn2, Qt::LeftButton);
    });
    triggerBrowse(Control<QLineEdit>(*form, "ComboSectionGlowing"));
    // No file dialog was consumed, since the only queued answer was the glowing script.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(GlowImagesTest, ResetRemovesTheListAndItsMargin)
{
    selectSection(QStringLiteral("BUTTON"));
    form->Document().Ini()->SetText("[BUTTON]\r\nGLOW=2\r\nGLOW0=!A.PNG!1!0!3\r\nGLOW1=!B.PNG!1!0!3\r\nGLOWMARGIN=5\r\nCOLOR=1\r\n");
    // The field and reset button are set by hand to match the replaced options text.
    Control<QToolButton>(*form, "CheckSectionGlow")->setEnabled(true);
    Control<QLineEdit>(*form, "ComboSectionGlowing")->setText(QStringLiteral("2"));
    QTest::mouseClick(Control<QToolButton>(*form, "CheckSectionGlow"), Qt::LeftButton);
    // Reset removes the count, every numbered entry and the margin, keeping COLOR.
    EXPECT_EQ(form->Document().Ini()->ReadSectionValues("BUTTON"),
              (std::vector<std::pair<std::string, std::string>>{{"COLOR", "1"}}));
    EXPECT_EQ(writtenValue("BUTTON", "GLOW0"), "(missing)");
    EXPECT_EQ(Control<QLineEdit>(*form, "ComboSectionGlowing")->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(Control<QToolButton>(*form, "CheckSectionGlow")->isEnabled());
}

TEST_F(GlowImagesTest, ResetWithoutACountKeyStillRemovesTheMargin)
{
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetGlobalData"));
    form->Document().Ini()->SetText("[GLOBALINFO]\r\nBICONMINGLOWMARGIN=2\r\n");
    Control<QToolButton>(*form, "CheckMinGlow")->setEnabled(true);
    // With no BICONMINGLOW count key, reset still removes BICONMINGLOWMARGIN and saves the file.
    QTest::mouseClick(Control<QToolButton>(*form, "CheckMinGlow"), Qt::LeftButton);
    EXPECT_EQ(skinValue("GLOBALINFO", "BICONMINGLOWMARGIN"), "(missing)");
    EXPECT_EQ(writtenValue("GLOBALINFO", "BICONMINGLOWMARGIN"), "(missing)");
    EXPECT_FALSE(Control<QToolButton>(*form, "CheckMinGlow")->isEnabled());
}

TEST_F(GlowImagesTest, AButtonWithoutAGlowFieldDoesNothing)
{
    const std::string before = form->Document().Ini()->Text();
    QToolButton stray;
    stray.setEnabled(true);
    // A button that belongs to no glow field changes neither the options text nor its own enabled
    // state.
    form->GlowFields().ResetClick(&stray);
    EXPECT_TRUE(stray.isEnabled());
    EXPECT_EQ(form->Document().Ini()->Text(), before);
}
