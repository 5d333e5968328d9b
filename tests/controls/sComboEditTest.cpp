/*
 * Tests the edits that carry a button: where the combo edit puts its button and what triggers it,
 * the filename and directory edits that ask for paths through ScriptedDialogs, palette restore on
 * skin removal, FormatFloat's display formats, the currency edit, and its calculator popup. The
 * ComboEdits fixture owns a ScriptedDialogs object that records every dialog a control asks for
 * and answers from queued choices. A request with nothing queued behaves as cancelled, which the
 * tests use to check that a cancel keeps the old value.
 */
#include "EditFixtures.h"

#include "controls/widgets/sButton.h"
#include "controls/widgets/edits/sComboEdit.h"
#include "controls/widgets/edits/sCurrencyEdit.h"
#include "controls/widgets/edits/sTooledit.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedDialogs::Kind;

class ComboEdits : public EditSkin
{
protected:
    // This object lives for the whole test, so dialogs.asked() lists every request the controls
    // made, in order, together with the arguments they passed.
    ScriptedDialogs dialogs;
};

TEST_F(ComboEdits, ButtonAtTheRightCallsOnButtonClickAlsoFromTheKeyboard)
{
    TsComboEdit edit(&form);
    edit.setGeometry(4, 4, 100, 21);
    form.show();
    EXPECT_EQ(edit.SkinData.SkinSection(), "EDIT");
    EXPECT_EQ(edit.Button()->SkinData.SkinSection(), "SPEEDBUTTON_SMALL");
    const QRect button = edit.Button()->geometry();
    // The button's right edge is the edit width of 100, minus a 2-pixel inset, minus 1 because
    // QRect::right() is inclusive, giving 97.
    EXPECT_EQ(button.right(), 100 - 2 - 1);
    EXPECT_EQ(button.top(), 2);
    // The right text margin equals the button's width, so typed text stops before the button.
    // Hiding the button later sets this margin back to 0.
    EXPECT_EQ(edit.textMargins().right(), button.width());
    int clicks = 0;
    edit.OnButtonClick = [&] { ++clicks; };
    QTest::mouseClick(edit.Button(), Qt::LeftButton);
    // Alt+Down calls OnButtonClick just as a mouse click does, which is why two clicks are
    // counted.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(clicks, 2);
    // With direct input off, typed characters are refused and the text stays empty.
    edit.SetDirectInput(false);
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    EXPECT_TRUE(edit.text().isEmpty());
    edit.SetShowButton(false);
    EXPECT_FALSE(edit.Button()->isVisibleTo(&edit));
    EXPECT_EQ(edit.textMargins().right(), 0);
}

TEST_F(ComboEdits, FilenameEditAsksThroughTheDialogsService)
{
    // With no queued answer, the open dialog would return nothing. The initial directory is
    // expected to be the folder of the current name, so "/tmp/old.txt" gives "/tmp".
    TsFilenameEdit edit(&form);
    edit.SetFileName(QStringLiteral("/tmp/old.txt"));
    dialogs.chooseFile(QStringLiteral("/data/new.ini"));
    edit.ButtonClick();
    EXPECT_EQ(edit.FileName(), QStringLiteral("/data/new.ini"));
    const auto opened = dialogs.asked(Kind::OpenFile);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file.Filter, QStringLiteral("All files (*.*)|*.*"));
    EXPECT_EQ(opened[0].file.FileName, QStringLiteral("/tmp/old.txt"));
    EXPECT_EQ(opened[0].file.InitialDir, QStringLiteral("/tmp"));
    // Cancelled: the name stays.
    edit.ButtonClick();
    EXPECT_EQ(edit.FileName(), QStringLiteral("/data/new.ini"));
    // With dkSave, the save dialog is used instead, and the chosen name is placed first in
    // HistoryList.
    edit.DialogKind = dkSave;
    dialogs.chooseFile(QStringLiteral("/data/saved.ini"));
    edit.ButtonClick();
    EXPECT_EQ(dialogs.asked(Kind::SaveFile).size(), 1u);
    EXPECT_EQ(edit.FileName(), QStringLiteral("/data/saved.ini"));
    EXPECT_EQ(edit.HistoryList.first(), QStringLiteral("/data/saved.ini"));
}

TEST_F(ComboEdits, SkinRemovedTheEditTakesTheApplicationsColoursAgain)
{
    TsFilenameEdit edit(&form);
    // While the edit is skinned, its palette base colour is the section's edit colour. Removing
    // the skin must hand back exactly the application palette's base and text colours.
    EXPECT_EQ(edit.palette().color(QPalette::Base), ToQColor(EditColor));
    RemoveSkin(edit);
    EXPECT_FALSE(edit.Skinned());
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette(&edit).color(QPalette::Base));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QApplication::palette(&edit).color(QPalette::Text));
    SetSkin(edit);
    EXPECT_EQ(edit.palette().color(QPalette::Text), ToQColor(FontColor));
}

TEST_F(ComboEdits, InvalidFileNameIsReportedAndNoDialogOpens)
{
    TsFilenameEdit edit(&form);
    // A name containing '*' and '?' produces a single Error request with this text. No open dialog
    // is requested, and the name is kept as typed.
    edit.SetFileName(QStringLiteral("a*b?.txt"));
    edit.ButtonClick();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, Kind::Error);
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("Invalid file name"));
    EXPECT_EQ(edit.FileName(), QStringLiteral("a*b?.txt"));
}

TEST_F(ComboEdits, BeforeAndAfterDialogEventsMayChangeOrStopIt)
{
    TsFilenameEdit edit(&form);
    // OnBeforeDialog can replace the name the dialog starts with. OnAfterDialog can refuse the
    // chosen name by clearing action, in which case the edit keeps its previous name, empty here.
    edit.OnBeforeDialog = [](QString& name, bool&) { name = QStringLiteral("/start/here"); };
    edit.OnAfterDialog = [](QString& name, bool& action) { action = !name.endsWith(".bad"); };
    dialogs.chooseFile(QStringLiteral("/x.bad"));
    edit.ButtonClick();
    EXPECT_EQ(dialogs.asked(Kind::OpenFile)[0].file.FileName, QStringLiteral("/start/here"));
    EXPECT_TRUE(edit.FileName().isEmpty()) << "not taken";
    // Clearing action before the dialog stops it from opening, so the open-dialog count stays at
    // 1.
    edit.OnBeforeDialog = [](QString&, bool& action) { action = false; };
    edit.ButtonClick();
    EXPECT_EQ(dialogs.asked(Kind::OpenFile).size(), 1u);
}

TEST_F(ComboEdits, DirectoryEditAsksForAFolder)
{
    TsDirectoryEdit edit(&form);
    edit.InitialDir = QStringLiteral("/home");
    dialogs.chooseFolder(QStringLiteral("/srv/skins"));
    // Alt+Down opens the folder dialog with the fixed caption and InitialDir as its starting
    // value. The chosen folder becomes the text.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("/srv/skins"));
    const auto asked = dialogs.asked(Kind::SelectFolder);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Select directory"));
    EXPECT_EQ(asked[0].value, QStringLiteral("/home"));
}

TEST(FormatFloat, WritesTheSectionsOfTheDisplayFormat)
{
    // Sections are separated by ';' and give the positive, negative and zero forms. In a digit
    // pattern, '0' always prints a digit, '#' prints one only when it is needed, and the spaces
    // separate groups of three digits.
    const QString standard = QStringLiteral("### ### ##0.00;-### ### ##0.00;0");
    struct Case
    {
        QString format;
        double value;
        QString text;
    };
    // 0.004 rounds to 0.00 at two decimals and takes the zero section "0". 1234567890.5 has more
    // integer digits than the pattern, so the surplus stays in the leftmost group, giving "1234
    // 567 890.50". A negative section such as "(0.00)" prints no minus sign of its own. Quoted
    // text is copied literally. An empty format prints the plain number.
    const Case cases[] = {
        {standard, 1234567.891, QStringLiteral("1 234 567.89")},
        {standard, 5, QStringLiteral("5.00")},
        {standard, 0.5, QStringLiteral("0.50")},
        {standard, -1234.5, QStringLiteral("-1 234.50")},
        {standard, 0, QStringLiteral("0")},
        {standard, 0.004, QStringLiteral("0")},
        {standard, 1234567890.5, QStringLiteral("1234 567 890.50")},
        {QStringLiteral("#,##0.0#"), 1234567.25, QStringLiteral("1,234,567.25")},
        {QStringLiteral("#,##0.0#"), 7.5, QStringLiteral("7.5")},
        {QStringLiteral("0000"), 42, QStringLiteral("0042")},
        {QStringLiteral("#.##"), 0.5, QStringLiteral(".5")},
        {QStringLiteral("0.00"), -3.14159, QStringLiteral("-3.14")},
        {QStringLiteral("\"$\"0.00;(0.00)"), -2.5, QStringLiteral("(2.50)")},
        {QStringLiteral("\"$\"0.00;(0.00)"), 2.5, QStringLiteral("$2.50")},
        {QStringLiteral("0 \"kg\""), 12, QStringLiteral("12 kg")},
        {QString(), 1.5, QStringLiteral("1.5")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format.toStdString() << " " << c.value;
}

TEST_F(ComboEdits, CurrencyEditShowsItsValueWithTheDisplayFormat)
{
    TsCurrencyEdit edit(&form);
    EXPECT_EQ(edit.SkinData.SkinSection(), "EDIT");
    // The currency edit starts 80 pixels wide with its button hidden. SetValue rounds to two
    // decimals, so 1234.567 becomes 1234.57, shown as "1 234.57" in the default grouped format.
    EXPECT_EQ(edit.width(), 80);
    EXPECT_FALSE(edit.Button()->isVisibleTo(&edit)) << "its button is hidden";
    edit.SetValue(1234.567);
    EXPECT_DOUBLE_EQ(edit.Value(), 1234.57);
    EXPECT_EQ(edit.text(), QStringLiteral("1 234.57"));
    edit.SetMinValue(0);
    edit.SetMaxValue(100);
    // Setting a maximum below the current value clamps the held value to 100.
    EXPECT_DOUBLE_EQ(edit.Value(), 100);
    edit.SetDisplayFormat(QStringLiteral("0.0 \"EUR\""));
    // The display format changes only the shown text. EditText keeps the plain two-decimal form
    // used while editing.
    EXPECT_EQ(edit.text(), QStringLiteral("100.0 EUR"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("100.00"));
}

TEST_F(ComboEdits, CurrencyEditTakesWhatWasTypedWhenItLosesTheFocus)
{
    form.show();
    TsCurrencyEdit edit(&form);
    edit.BeepOnError = false;
    edit.show();
    edit.setFocus();
    // Focus events are sent directly so the edit handles them at once. On focus in, it switches
    // from the display format to the plain edit text "0.00".
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&edit, &in);
    EXPECT_EQ(edit.text(), QStringLiteral("0.00"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("12a.5"));
    EXPECT_EQ(edit.text(), QStringLiteral("12.5")) << "letters are refused";
    QFocusEvent out(QEvent::FocusOut);
    // On focus out, the typed text is parsed into Value and shown again with the display format.
    QApplication::sendEvent(&edit, &out);
    EXPECT_DOUBLE_EQ(edit.Value(), 12.5);
    EXPECT_EQ(edit.text(), QStringLiteral("12.50"));
}

TEST_F(ComboEdits, CalculatorKeypadHandsItsResultToTheEdit)
{
    TsCurrencyEdit edit(&form);
    edit.SetValue(4);
    int changes = 0;
    edit.OnButtonClick = [&] { ++changes; };
    // Alt+Down opens the calculator showing the current value, 4. The keys are evaluated left to
    // right: 4 * 25 = 100, then + 1.5 = 101.5.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    TsCalculatorPopup* calculator = edit.Calculator();
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_EQ(calculator->Display(), QStringLiteral("4"));
    for (const char* key : {"*", "2", "5", "+", "1", ".", "5", "="})
        QTest::mouseClick(calculator->Key(QString::fromLatin1(key)), Qt::LeftButton);
    EXPECT_EQ(calculator->Display(), QStringLiteral("101.5"));
    // OK hides the popup, hands 101.5 to the edit and calls OnButtonClick once.
    QTest::mouseClick(calculator->Key(QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_FALSE(calculator->isVisible());
    EXPECT_DOUBLE_EQ(edit.Value(), 101.5);
    EXPECT_EQ(changes, 1);
    // Start sets the display to 1 directly, and 1 / 0 then shows "0".
    calculator->Start(1);
    calculator->Press(QStringLiteral("/"));
    calculator->Press(QStringLiteral("0"));
    calculator->Press(QStringLiteral("="));
    EXPECT_EQ(calculator->Display(), QStringLiteral("0")) << "division by zero gives 0";
}

} // namespace
