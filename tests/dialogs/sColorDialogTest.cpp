/*
 * Drives the colour dialog through its real widgets and checks that every way of choosing a colour
 * keeps the colour, the channel bars and spin edits, the HTML text and the swatch in step. Most
 * tests share a fixture that opens the form without a modal loop, so clicks and key presses reach
 * it directly and result() can be read after Ok or Cancel. The recent-colours list is static and
 * outlives each form, so every test that looks at it first fills it with white. Further tests
 * cover reading and writing HTML colour text, the colour select control calling the dialog through
 * the dialogs service, and the eyedropper's picture picker.
 */
#include "dialogs/sColorDialog.h"

#include "ModalDriver.h"
#include "controls/widgets/sButton.h"
#include "controls/widgets/sColorSelect.h"
#include "controls/widgets/edits/sComboBoxes.h"
#include "controls/widgets/edits/sEdit.h"
#include "controls/widgets/sPanel.h"
#include "controls/widgets/edits/sSpinEdit.h"
#include "controls/widgets/sTrackBar.h"
#include "dialogs/PicturePicker.h"
#include "support/PixelFixtures.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Its HTML text is "#0A141E", since 10, 20 and 30 are 0A, 14 and 1E in hex.
constexpr TColor Start = RGBColor(10, 20, 30);

void clickCell(TsColorsPanel& panel, int index)
{
    // Clicks two pixels in from the cell's top-left corner, so the press falls inside the item's
    // rect.
    const TRect cell = panel.ItemRect(index);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(cell.Left + 2, cell.Top + 2));
}

void retype(QLineEdit& edit, const QString& text)
{
    // Focus comes first so the key clicks go to this edit; selecting all makes the typed text
    // replace the old text instead of being added to it.
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}


// The dialog opened with Start, as a window of its own, without a modal loop.
class ColorDialogTest : public testing::Test
{
protected:
    ColorDialogTest()
    {
        // Reset because the list is shared by all forms and keeps what earlier tests accepted.
        TsColorDialogForm::RecentColors().fill(clWhite);
        form.SetStartColor(Start);
        form.open();
        form.activateWindow();
        // Waiting for activation lets the focus changes and key clicks in the tests land on the
        // form.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TsColorDialogForm form;
};

struct TChoice
{
    // Also used as the generated test name, so it has to be a valid identifier.
    const char* name;
    std::function<void(TsColorDialogForm&)> choose;
    TColor expected;
};

class ColorDialogChoice : public ColorDialogTest, public testing::WithParamInterface<TChoice>
{
};

TEST_P(ColorDialogChoice, OkReturnsTheChosenColourAndShowsItEverywhere)
{
    GetParam().choose(form);
    QTest::mouseClick(form.OkButton, Qt::LeftButton);

    const TColor expected = GetParam().expected;
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Color(), expected);
    // Bars and spin edits are checked in turn across the three channels, so both kinds of control
    // are seen to follow the colour.
    EXPECT_EQ(form.ChannelBars[0]->value(), GetRValue(expected));
    EXPECT_EQ(form.ChannelEdits[1]->value(), GetGValue(expected));
    EXPECT_EQ(form.ChannelBars[2]->value(), GetBValue(expected));
    EXPECT_EQ(form.HtmlEdit->text(), HtmlColorText(expected));
    // The swatch keeps the start colour in its first cell and shows the chosen one beside it.
    EXPECT_EQ(form.Swatch->Colors, (std::vector<TColor>{Start, expected}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColorDialogChoice,
    testing::Values(
        TChoice{"StandardCell", [](TsColorDialogForm& f) { clickCell(*f.StandardPanel, 9); },
                RGBColor(255, 0, 0)},
        TChoice{"HtmlText", [](TsColorDialogForm& f) { retype(*f.HtmlEdit, "#a0B1c2"); },
                RGBColor(0xA0, 0xB1, 0xC2)},
        TChoice{"HtmlTextWithoutHash", [](TsColorDialogForm& f) { retype(*f.HtmlEdit, "0000ff"); },
                RGBColor(0, 0, 255)},
        TChoice{"GreenBarEnd",
                [](TsColorDialogForm& f) {
                    // End moves the bar to its maximum, 255, while red and blue keep their start
                    // values.
                    f.ChannelBars[1]->setFocus();
                    QTest::keyClick(f.ChannelBars[1], Qt::Key_End);
                },
                RGBColor(10, 255, 30)},
        TChoice{"BlueNumber",
                [](TsColorDialogForm& f) {
                    // A spin edit is typed into through its inner line edit.
                    retype(*f.ChannelEdits[2]->findChild<QLineEdit*>(), "200");
                },
                RGBColor(10, 20, 200)},
        TChoice{"NothingChanged", [](TsColorDialogForm&) {}, Start}),
    [](const testing::TestParamInfo<TChoice>& info) { return info.param.name; });

TEST_F(ColorDialogTest, OpensShowingTheStartColour)
{
    EXPECT_EQ(form.Color(), Start);
    EXPECT_EQ(form.ChannelBars[0]->value(), 10);
    EXPECT_EQ(form.ChannelEdits[1]->value(), 20);
    EXPECT_EQ(form.ChannelBars[2]->value(), 30);
    EXPECT_EQ(form.HtmlEdit->text(), QStringLiteral("#0A141E"));
    // No standard cell is marked, because the start colour matches none of them.
    EXPECT_EQ(form.StandardPanel->ItemIndex(), -1);
}

TEST_F(ColorDialogTest, CancelLeavesTheResultRejected)
{
    clickCell(*form.StandardPanel, 9);
    QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Cancel adds nothing to the recent colours, even after a colour was picked.
    EXPECT_EQ(TsColorDialogForm::RecentColors().front(), clWhite);
}

TEST_F(ColorDialogTest, TheStartSwatchTakesTheStartColourBack)
{
    clickCell(*form.StandardPanel, 9);
    // Cell 0 of the swatch holds the start colour, so clicking it brings Start back after either
    // standard cell.
    clickCell(*form.Swatch, 0);
    EXPECT_EQ(form.Color(), Start);
    clickCell(*form.StandardPanel, 10);
    clickCell(*form.Swatch, 0);
    EXPECT_EQ(form.Color(), Start);
}

TEST_F(ColorDialogTest, AHalfTypedColourIsPutRightWhenTheFieldIsLeft)
{
    retype(*form.HtmlEdit, "#12");
    // Three digits do not make a colour, so the colour stays Start while the text is being typed.
    EXPECT_EQ(form.Color(), Start);
    form.OkButton->setFocus();
    // Leaving the field rewrites its text from the current colour.
    EXPECT_EQ(form.HtmlEdit->text(), QStringLiteral("#0A141E"));
}

TEST_F(ColorDialogTest, AStandardColourMarksItsCell)
{
    form.SetColor(RGBColor(0, 128, 0));
    // A cell is marked only on an exact match: green 129 instead of 128 marks none.
    EXPECT_EQ(form.StandardPanel->ItemIndex(), 2);
    form.SetColor(RGBColor(0, 129, 0));
    EXPECT_EQ(form.StandardPanel->ItemIndex(), -1);
}

TEST(ColorDialog, AcceptedColoursLeadTheRecentOnesWithoutRepeats)
{
    TsColorDialogForm::RecentColors().fill(clWhite);
    // Each accepted colour moves to the front; accepting (1,1,1) again moves it ahead of (2,2,2)
    // instead of adding a second copy, so the third place still holds white.
    for (const TColor color : {RGBColor(1, 1, 1), RGBColor(2, 2, 2), RGBColor(1, 1, 1)}) {
        TsColorDialogForm form;
        form.SetStartColor(color);
        form.open();
        form.accept();
    }
    const auto& recent = TsColorDialogForm::RecentColors();
    EXPECT_EQ(recent[0], RGBColor(1, 1, 1));
    EXPECT_EQ(recent[1], RGBColor(2, 2, 2));
    EXPECT_EQ(recent[2], clWhite);

    TsColorDialogForm next;
    // A new form fills its recent panel from the shared list when it is built.
    EXPECT_EQ(next.RecentPanel->Colors[0], RGBColor(1, 1, 1));
}

TEST(ColorDialog, HtmlColourTexts)
{
    // Writing uses a hash and upper-case digits; reading trims spaces, takes either case and an
    // optional hash, and needs exactly six hex digits, so too few or too many digits, a doubled
    // hash, a dollar prefix or non-hex letters give no colour.
    EXPECT_EQ(HtmlColorText(RGBColor(0x12, 0xAB, 0x0F)), QStringLiteral("#12AB0F"));
    const struct
    {
        const char* text;
        std::optional<TColor> color;
    } cases[] = {
        {"#12AB0F", RGBColor(0x12, 0xAB, 0x0F)},
        {" 12ab0f ", RGBColor(0x12, 0xAB, 0x0F)},
        {"#FFFFFF", clWhite},
        {"", std::nullopt},
        {"#12AB0", std::nullopt},
        {"#12AB0F0", std::nullopt},
        {"##12AB0F", std::nullopt},
        {"$0012AB", std::nullopt},
        {"#GGGGGG", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHtmlColor(QString::fromLatin1(c.text)), c.color) << c.text;
}

// The colour select control asks the real service, which shows our dialog.
TEST(ColorDialog, TheColourSelectOpensItThroughTheDialogsService)
{
    // Held for the whole test, as both clicks below open the dialog through the service.
    ScopedSkinnedDialogs dialogs;
    TsColorSelect select;
    select.SetColorValue(Start);
    int changes = 0;
    select.OnChange = [&] { ++changes; };

    // The script is registered before the click that opens the modal dialog, and it answers that
    // dialog from inside its loop.
    DriveNextModal<TsColorDialogForm>([](TsColorDialogForm& dialog) {
        EXPECT_EQ(dialog.StartColor(), Start);
        dialog.SetColor(RGBColor(1, 2, 3));
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(&select, Qt::LeftButton);
    EXPECT_EQ(select.ColorValue(), RGBColor(1, 2, 3));
    // OnChange fires once, for the accepted colour.
    EXPECT_EQ(changes, 1);

    DriveNextModal<TsColorDialogForm>([](TsColorDialogForm& dialog) {
        dialog.SetColor(RGBColor(4, 5, 6));
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    QTest::mouseClick(&select, Qt::LeftButton);
    // A cancelled dialog leaves the value as it was and fires no change.
    EXPECT_EQ(select.ColorValue(), RGBColor(1, 2, 3));
    EXPECT_EQ(changes, 1);
}

// The eyedropper opens the picture enlarged; a real click on one of its
// pixels makes that pixel's colour the dialog's. Without a picture there is
// no eyedropper.
TEST(ColorDialog, EyedropperPicksFromThePicture)
{
    {
        TsColorDialogForm plain;
        // With no pick source set, the eyedropper button is hidden.
        EXPECT_TRUE(plain.PickButton->isHidden());
    }
    TBitmap picture(3, 2, TPixelFormat::pf24bit);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(picture, x, y, RGBColor(std::uint8_t(224 + x), std::uint8_t(80 + y), 80));
    TsColorDialogForm::PickSource() = [&picture] { return picture; };
    // The deleter clears the static pick source when the scope ends, also when an ASSERT leaves
    // early, so later forms do not see this local picture.
    const std::unique_ptr<void, void (*)(void*)> forget(&picture, [](void*) { TsColorDialogForm::PickSource() = nullptr; });
    ScriptedDialogs dialogs;
    TsColorDialogForm form;
    form.SetStartColor(Start);
    form.open();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_FALSE(form.PickButton->isHidden());
    dialogs.drive<TsPicturePicker>([](TsPicturePicker& picker) {
        const int zoom = picker.Zoom();
        // With each source pixel drawn as a zoom-sized cell, the point (2*zoom+1, zoom+1) lies
        // inside pixel (2, 1), which is (226, 81, 80), or #E25150.
        QTest::mouseClick(picker.View(), Qt::LeftButton, {}, QPoint(2 * zoom + 1, zoom + 1));
    });
    QTest::mouseClick(form.PickButton, Qt::LeftButton);
    EXPECT_EQ(form.Color(), RGBColor(226, 81, 80));
    EXPECT_EQ(form.HtmlEdit->text(), QStringLiteral("#E25150"));

    // Opened from the keyboard and cancelled, the colour stays.
    dialogs.driveWindow([](QDialog& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    EXPECT_EQ(form.PickButton->shortcut(), QKeySequence(QStringLiteral("Alt+P")));
    form.PickButton->setFocus();
    QTest::keyClick(form.PickButton, Qt::Key_Space);
    // Two window questions show that Space opened the picker again; Escape cancelled it, so the
    // colour is unchanged.
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::Window).size(), 2u);
    EXPECT_EQ(form.Color(), RGBColor(226, 81, 80));
}

} // namespace
