/*
 * Drives the main form through each kind of skin edit and checks that it lands as one step on the
 * document's QUndoStack. Undo and redo must rewrite and publish the options file, the Edit menu
 * must name the steps, and the history must go with the skin. Modal dialogs are answered through
 * the fixture's dialogs, so each answer or drive call comes before the click that opens its
 * dialog.
 */
#include "SkinPagesFixture.h"

#include "editor/widgets/TColorBox.h"
#include "editor/pages/TDirectEditPage.h"
#include "editor/widgets/TPercentBar.h"
#include "editor/pages/TSectionPages.h"
#include "editor/sGradBuilder.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

namespace {

// PANEL names FORM and EDIT names it in lower case, and the delete question counts both. BUTTON's
// COLOR 14344676 and GRADIENTPERCENT 70 are the values undo must restore.
const QByteArray skin = "[GLOBALINFO]\r\nVERSION=6.22\r\n"
                        "[FORM]\r\nCOLOR=1\r\n"
                        "[BUTTON]\r\nCOLOR=14344676\r\nTRANSPARENCY=45\r\nGRADIENTPERCENT=70\r\n"
                        "[PANEL]\r\nPARENTCLASS=FORM\r\n"
                        "[EDIT]\r\nPARENTCLASS=form\r\nCOLOR=2\r\n";

class UndoTest : public SkinPagesTest
{
protected:
    // Most tests start with BUTTON selected, so the section pages show its keys.
    std::unique_ptr<TMainForm> openButton()
    {
        auto form = open(skin);
        select(*form, QStringLiteral("BUTTON"));
        return form;
    }
    static QUndoStack& history(TMainForm& form) { return form.Document().History(); }
    static void trigger(TMainForm& form, const char* action) { Control<QAction>(form, action)->trigger(); }
};

void clickSectionButton(TMainForm& form, const char* button)
{
    QTest::mouseClick(Control<QToolButton>(form, button), Qt::LeftButton);
}

} // namespace

// Every kind of edit is one step: undo puts the file back byte for byte and
// publishes it, redo brings the edit back.
TEST_F(UndoTest, EachKindOfEditIsOneStepThatUndoAndRedoWriteBack)
{
    const struct
    {
        const char* name;
        std::function<void(TMainForm&)> edit;
    } edits[] = {
        {"colour box",
         [](TMainForm& form) { form.SectionPages().ColorBoxBg->SetColor(0x00FF00); }},
        {"percentage reset",
         [](TMainForm& form) {
             QTest::mouseClick(form.SectionPages().TrackBarTransBG->CheckReset, Qt::LeftButton);
         }},
        {"gradient builder",
         [this](TMainForm& form) {
             // The builder is modal, so its handler is registered before the click that opens it;
             // sButton1 accepts the gradient.
             dialogs.drive<TGradBuilder>([](TGradBuilder& builder) {
                 QTest::mouseClick(builder.findChild<QPushButton*>("sButton1"), Qt::LeftButton);
             });
             QTest::mouseClick(form.SectionPages().PanelHotGradEdit, Qt::LeftButton);
         }},
        {"direct editing",
         [](TMainForm& form) {
             auto* page = Control<TDirectEditPage>(form, "TabSheetDirect");
             Control<QTabWidget>(form, "PageControlSection")->setCurrentWidget(page);
             // Replaces the section's text with a changed COLOR and a new key, then clicks
             // sBitBtn2; the loop then requires the file to have changed.
             page->MemoDirect->setPlainText(QStringLiteral("COLOR = 5\nNEWKEY = 1"));
             QTest::mouseClick(page->sBitBtn2, Qt::LeftButton);
         }},
        {"new section",
         [this](TMainForm& form) {
             // The name is queued before the click because the input dialog is modal.
             dialogs.answerInput(QStringLiteral("CHECKBOX"));
             clickSectionButton(form, "sSpeedButton2");
         }},
        {"clone", [this](TMainForm& form) {
             dialogs.answerInput(QStringLiteral("BUTTON2"));
             clickSectionButton(form, "sSpeedButton3");
         }},
        {"clear", [this](TMainForm& form) {
             // Clear and delete both ask first; a queued yes lets them go through.
             dialogs.answerYes();
             clickSectionButton(form, "sSpeedButton1");
         }},
        {"delete", [this](TMainForm& form) {
             dialogs.answerYes();
             clickSectionButton(form, "sSpeedButton4");
         }},
    };
    for (const auto& c : edits) {
        SCOPED_TRACE(c.name);
        // A fresh form per edit keeps each case's history at the one step that edit makes.
        const auto form = openButton();
        const QByteArray before = optionsBytes();
        c.edit(*form);
        const QByteArray after = optionsBytes();
        // An edit that wrote nothing would let the undo checks below pass without testing
        // anything, so the case stops here.
        ASSERT_NE(after, before);
        EXPECT_EQ(history(*form).count(), 1);

        // Clearing the record first lets publishedSinceForget show that undo itself published the
        // file.
        forgetPublications();
        trigger(*form, "ActionUndo");
        EXPECT_EQ(optionsBytes(), before);
        EXPECT_TRUE(publishedSinceForget());
        // After delete or a new section BUTTON need not be current, so the restored colour is
        // checked only while the pages show it.
        if (form->Document().CurrentSection == QStringLiteral("BUTTON"))
            EXPECT_EQ(form->SectionPages().ColorBoxBg->Color(), 14344676u) << "the pages show the restored skin";
        // Every case must end with the original four sections: undo removes an added CHECKBOX or
        // BUTTON2 and brings a deleted BUTTON back.
        EXPECT_EQ(sectionEntries(*form), (QStringList{"BUTTON", "EDIT", "FORM", "PANEL"}));

        forgetPublications();
        trigger(*form, "ActionRedo");
        EXPECT_EQ(optionsBytes(), after);
        EXPECT_TRUE(publishedSinceForget());
        // Putting a step back is no new step.
        EXPECT_EQ(history(*form).count(), 1);
        // Index 1 of a count of 1 means redo moved back to the top of the stack rather than
        // pushing a step.
        EXPECT_EQ(history(*form).index(), 1);
    }
}

TEST_F(UndoTest, TheEditMenuNamesTheStepAndTheKeysAreTheUsualOnes)
{
    const auto form = openButton();
    QAction* undo = Control<QAction>(*form, "ActionUndo");
    QAction* redo = Control<QAction>(*form, "ActionRedo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));

    form->SectionPages().ColorBoxBg->SetColor(0x00FF00);
    EXPECT_TRUE(undo->isEnabled());
    // The step name is section, key and new value: 0x00FF00 prints as 65280.
    EXPECT_EQ(undo->text(), QStringLiteral("Undo BUTTON COLOR 65280"));
    QTest::mouseClick(form->SectionPages().TrackBarTransBG->CheckReset, Qt::LeftButton);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo BUTTON TRANSPARENCY 0"));
    // Undoing the last step moves its name to redo and shows the earlier step's name on undo.
    undo->trigger();
    EXPECT_EQ(redo->text(), QStringLiteral("Redo BUTTON TRANSPARENCY 0"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo BUTTON COLOR 65280"));

    dialogs.answerYes();
    clickSectionButton(*form, "sSpeedButton4");
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Delete BUTTON"));
    // A new step drops what could be redone.
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(UndoTest, ADragIsOneStep)
{
    const auto form = openButton();
    // The form is shown and exposed so the slider has real geometry for the mouse positions.
    form->show();
    Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<QWidget>(*form, "TabSheetBG"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QByteArray before = optionsBytes();
    QSlider* slider = form->SectionPages().TrackBarGradPercent->TrackBar;
    slider->setFocus();
    const QPoint start = QPoint(slider->width() / 2, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    for (int dx : {-30, -60, -90})
        QTest::mouseMove(slider, start + QPoint(dx, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, start + QPoint(-90, 0));
    ASSERT_NE(optionsBytes(), before);
    EXPECT_EQ(history(*form).count(), 1);
    trigger(*form, "ActionUndo");
    EXPECT_EQ(optionsBytes(), before);
    // 70 is BUTTON's GRADIENTPERCENT in the skin, so the slider returns to the file's value.
    EXPECT_EQ(form->SectionPages().TrackBarGradPercent->Position(), 70);
}

TEST_F(UndoTest, TheHistoryBelongsToTheOpenSkin)
{
    const auto form = openButton();
    form->SectionPages().ColorBoxBg->SetColor(0x00FF00);
    ASSERT_EQ(history(*form).count(), 1);
    addSkin(QStringLiteral("Other"));
    form->ScanSkins();
    chooseSkin(*form, QStringLiteral("Other"));
    // Switching to another skin empties the stack, so no edit of one skin can be undone into
    // another.
    EXPECT_EQ(history(*form).count(), 0);
    EXPECT_FALSE(Control<QAction>(*form, "ActionUndo")->isEnabled());
}

TEST_F(UndoTest, DeletingASectionOthersInheritFromNamesThem)
{
    const auto form = open(skin);
    // EDIT counts as an heir of FORM although it writes "form" in lower case; BUTTON has no heirs,
    // so only the bare question is asked.
    const struct
    {
        const char* section;
        QString question;
    } cases[] = {
        {"FORM", QStringLiteral("Delete the FORM SkinSection?\nPANEL, EDIT name it as PARENTCLASS and will lose "
                                "what they inherit.")},
        {"BUTTON", QStringLiteral("Delete the BUTTON SkinSection?")},
    };
    for (const auto& c : cases) {
        select(*form, QString::fromLatin1(c.section));
        dialogs.answerNo();
        clickSectionButton(*form, "sSpeedButton4");
        EXPECT_EQ(dialogs.asked().back().text, c.question);
        EXPECT_TRUE(written().SectionExists(c.section));
    }
}

// The file cannot be written while the skin folder is gone: undo still moves
// through the history with the document, and the next write catches up.
TEST_F(UndoTest, UndoPastAFailedWriteKeepsTheHistoryAndTheDocumentTogether)
{
    const auto form = openButton();
    const QByteArray before = optionsBytes();
    form->SectionPages().ColorBoxBg->SetColor(0x00FF00);
    const QByteArray after = optionsBytes();
    const QString folder = form->SkinFolder();
    // With the folder renamed away, every write fails until it is renamed back.
    ASSERT_TRUE(QDir(folder).rename(folder, folder + QStringLiteral(".away")));

    trigger(*form, "ActionUndo");
    // The failed write is reported as a warning, yet the history index and the in-memory COLOR
    // still move back.
    EXPECT_FALSE(dialogs.asked(ScriptedDialogs::Kind::Warning).empty());
    EXPECT_EQ(history(*form).index(), 0);
    EXPECT_EQ(form->Document().ReadOwn(QStringLiteral("BUTTON"), QStringLiteral("COLOR"), {}),
              QStringLiteral("14344676"));

    ASSERT_TRUE(QDir(folder).rename(folder + QStringLiteral(".away"), folder));
    // The file still holds the edited bytes because the undo never reached it; the redo and undo
    // that follow write it again.
    EXPECT_EQ(optionsBytes(), after);
    trigger(*form, "ActionRedo");
    EXPECT_EQ(optionsBytes(), after);
    trigger(*form, "ActionUndo");
    EXPECT_EQ(optionsBytes(), before);
}
