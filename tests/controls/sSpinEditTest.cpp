/*
 * Tests the skinned spin edit, its repeating timer button and the up-down control against a
 * fixture skin whose edit section borrows the button's state picture. SpinSkin sets the edit
 * section's colours and adds a small speed-button section. Each test builds widgets on the
 * fixture's form, rebuilds their cached bitmap where needed, and compares pixels or palette
 * colours with the fixture's constants. Input comes from QTest events or direct calls such as
 * RepeatTick and Step, so repeat timing is checked without waiting on real timers. UpDownSkin adds
 * a line edit associated with a TsUpDown that runs up to 2000 in steps of 600.
 */
#include "FamilyFixtures.h"

#include "controls/widgets/edits/sSpinEdit.h"
#include "controls/widgets/edits/sUpDown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Spin edits in an edit section framed by the button's state picture.
class SpinSkin : public FamilySkin
{
protected:
    // Expected as the palette's Base colour while the spin edit has focus.
    static constexpr TColor EditHot = RGBColor(255, 255, 200);
    // Written at index 1 of the section's font colour arrays; the tests expect them as the
    // palette's Text colour, normal and focused, so each must differ from the other.
    static constexpr TColor EditText = RGBColor(1, 2, 3), EditHotText = RGBColor(4, 5, 6);

    SpinSkin()
    {
        // Borrowing the button's border means the frame pixel at (5, 0) shows StateColor[0] or
        // StateColor[1] depending on the edit's state.
        section(edit).BorderIndex = buttonBorder;
        section(edit).HotColor = EditHot;
        section(edit).FontColor[1] = EditText;
        section(edit).HotFontColor[1] = EditHotText;
        // The timer buttons' own section; the arrow test later registers a glyph under it.
        addSection("SPEEDBUTTON_SMALL", RGBColor(30, 30, 30));
        form.resize(120, 60);
    }
};

// Pressing starts the repeat timer at FirstRepeatMs with no click yet; each RepeatTick clicks and
// switches to NextRepeatMs; the release stops the timer and clicks once more.
TEST_F(SpinSkin, TimerButtonRepeatsAfter400ThenEvery100Ms)
{
    TsTimerSpeedButton button(&form, akUp);
    button.setGeometry(0, 0, 15, 10);
    form.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(button.RepeatTimer().isActive());
    EXPECT_EQ(button.RepeatTimer().interval(), TsTimerSpeedButton::FirstRepeatMs);
    EXPECT_EQ(clicks.count(), 0);
    // Ticks are driven by hand, so the test never waits out the real intervals.
    button.RepeatTick();
    EXPECT_EQ(button.RepeatTimer().interval(), TsTimerSpeedButton::NextRepeatMs);
    button.RepeatTick();
    EXPECT_EQ(clicks.count(), 2);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.RepeatTimer().isActive());
    EXPECT_EQ(clicks.count(), 3) << "the release clicks as any button's does";
    button.RepeatTick();
    EXPECT_EQ(clicks.count(), 3) << "no repeat once released";

    // With AutoRepeat off, a press starts no timer at all.
    button.AutoRepeat = false;
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.RepeatTimer().isActive());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST_F(SpinSkin, TimerButtonArrowFromItsSectionElseTheScrollButtons)
{
    constexpr TColor Arrow = RGBColor(9, 99, 199), OwnArrow = RGBColor(199, 99, 9);
    // Two 3 x 3 patches in distinct colours; at first only the left one is registered, as
    // SCROLLBTNTOP's glyph.
    paint(TRect{40, 0, 43, 3}, Arrow);
    paint(TRect{44, 0, 47, 3}, OwnArrow);
    addSection("SCROLLBTNTOP");
    addMask(TRect{40, 0, 43, 3}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "SCROLLBTNTOP", "GLYPHMASK");
    // Run after the new section and mask are added and before the buttons resolve their indexes.
    skin.FillStdIndexes();
    TsTimerSpeedButton up(&form, akUp), down(&form, akDown);
    for (TsTimerSpeedButton* button : {&up, &down}) {
        button->setGeometry(0, 0, 15, 10);
        button->SkinData.UpdateIndexes();
    }
    up.RebuildCache();
    down.RebuildCache();
    // A 3 x 3 arrow centred in 15 x 10: columns 6 to 8, rows 3 to 5.
    EXPECT_EQ(Pixel(*up.SkinData.CacheBitmap, 6, 3), Arrow);
    EXPECT_EQ(Pixel(*up.SkinData.CacheBitmap, 8, 5), Arrow);
    EXPECT_NE(Pixel(*down.SkinData.CacheBitmap, 7, 4), Arrow) << "this skin has no arrow downwards";
    // While down, the arrow shifts one pixel right and down, so the corner at (8, 5) lands at (9,
    // 6).
    up.Down = true;
    up.RebuildCache();
    EXPECT_EQ(Pixel(*up.SkinData.CacheBitmap, 9, 6), Arrow) << "moved by one while down";

    // Once SPEEDBUTTON_SMALL has a glyph of its own, the down button shows it, even though it had
    // no scroll arrow before.
    addMask(TRect{44, 0, 47, 3}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "SPEEDBUTTON_SMALL", "GLYPHMASK");
    down.RebuildCache();
    EXPECT_EQ(Pixel(*down.SkinData.CacheBitmap, 7, 4), OwnArrow) << "the section's own glyph comes first";
}

TEST_F(SpinSkin, FrameAndColoursComeFromTheSection)
{
    auto* spin = new TsSpinEdit(&form);
    spin->setGeometry(4, 4, 60, 21);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(spin->SkinData.SkinSection(), "EDIT");
    EXPECT_TRUE(spin->Button.isVisible());
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    // The button sits inside the one-pixel frame at the right: x = 60 - 1 - ButtonWidth, and its
    // height is 21 - 2 = 19.
    EXPECT_EQ(spin->Button.geometry(), QRect(60 - 1 - SpinEditParts::ButtonWidth, 1, SpinEditParts::ButtonWidth, 19));

    // Neither focused nor under the mouse, whatever the window did when shown.
    spin->clearFocus();
    // Both focus and hover are cleared, so the cache shows the normal frame colour.
    Leave(*spin);
    spin->RebuildCache();
    EXPECT_EQ(Pixel(*spin->SkinData.CacheBitmap, 5, 0), StateColor[0]);
    EXPECT_EQ(spin->palette().color(QPalette::Text), ToQColor(EditText));
    spin->setFocus();
    QApplication::processEvents();
    spin->RebuildCache();
    EXPECT_EQ(Pixel(*spin->SkinData.CacheBitmap, 5, 0), StateColor[1]) << "active while focused";
    EXPECT_EQ(spin->palette().color(QPalette::Base), ToQColor(EditHot));
    EXPECT_EQ(spin->palette().color(QPalette::Text), ToQColor(EditHotText));
    auto* other = new QLineEdit(&form);
    other->show();
    other->setFocus();
    QApplication::processEvents();
    spin->RebuildCache();
    EXPECT_EQ(Pixel(*spin->SkinData.CacheBitmap, 5, 0), StateColor[0]) << "normal again once the focus moved on";
    // Disabled text is the edit text colour mixed with the skin's global colour at 0.4.
    EXPECT_EQ(spin->palette().color(QPalette::Disabled, QPalette::Text),
              ToQColor(MixColor(EditText, skin.GlobalColor(), 0.4)));

    // With a custom font, rebuilding leaves the palette's text colour as the control set it.
    spin->SkinData.SetCustomFont(true);
    spin->setPalette(QPalette(Qt::gray));
    const QColor own = spin->palette().color(QPalette::Text);
    spin->RebuildCache();
    EXPECT_EQ(spin->palette().color(QPalette::Text), own) << "CustomFont keeps the control's text colour";
}

// The up button, the keyboard and the wheel each move the value by one; OnUpClick fires for the up
// button.
TEST_F(SpinSkin, ButtonsKeyboardAndWheelSpin)
{
    auto* spin = new TsSpinEdit(&form);
    spin->setGeometry(4, 4, 60, 21);
    spin->setRange(0, 100);
    int ups = 0;
    spin->OnUpClick = [&] { ++ups; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(&spin->Button.UpButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(spin->value(), 1);
    EXPECT_EQ(ups, 1);
    QTest::mouseClick(&spin->Button.DownButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(spin->value(), 0);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 2);
    // A vertical delta of -120 is one notch downwards, taking the value from 2 to 1.
    QWheelEvent wheel(QPointF(10, 10), spin->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    EXPECT_EQ(spin->value(), 1);
    // The line edit inside the spin box still accepts typed text.
    QTest::keyClicks(spin->findChild<QLineEdit*>(), QStringLiteral("7"));
    EXPECT_EQ(spin->findChild<QLineEdit*>()->text().right(1), QStringLiteral("7")) << "typing still works";

    // With the editor disabled, the buttons still change the value.
    spin->SetEditorEnabled(false);
    QTest::mouseClick(&spin->Button.UpButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_GT(spin->value(), 1) << "spinning works without the editor";
}

// With an unknown section, the control is not skinned: its own button is hidden and Qt's arrows
// and frame come back.
TEST_F(SpinSkin, WithoutTheSectionItIsQtsSpinBox)
{
    auto* spin = new TsSpinEdit(&form);
    spin->SkinData.SetSkinSection("NOSUCHEDIT");
    EXPECT_FALSE(spin->Skinned());
    EXPECT_FALSE(spin->Button.isVisibleTo(spin));
    EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    EXPECT_TRUE(spin->hasFrame());
    form.show();
    // Even unskinned, the control renders to a non-empty pixmap.
    EXPECT_FALSE(spin->grab().isNull());
}

TEST_F(SpinSkin, DecimalSpinEditSeparator)
{
    // Defaults to two decimals; once the system separator is off, the text uses a point.
    auto* spin = new TsDecimalSpinEdit(&form);
    EXPECT_EQ(spin->decimals(), 2);
    spin->SetUseSystemDecSeparator(false);
    spin->setValue(1.5);
    EXPECT_EQ(spin->text(), QStringLiteral("1.50"));
}

class UpDownSkin : public SpinSkin
{
protected:
    UpDownSkin()
    {
        // The edit spans x 10 to 60, so SetAssociate places the up-down at (60, 10) with the
        // edit's height.
        associate = new QLineEdit(&form);
        associate->setGeometry(10, 10, 50, 21);
        upDown = new TsUpDown(&form);
        // With Increment 600, steps from 0 give 600, 1200 and 1800, and the next step is clamped
        // to 2000.
        upDown->Max = 2000;
        upDown->Increment = 600;
        upDown->SetAssociate(associate);
    }

    QLineEdit* associate = nullptr;
    TsUpDown* upDown = nullptr;
};

TEST_F(UpDownSkin, StepsShowsAndStopsAtTheEnds)
{
    EXPECT_EQ(upDown->geometry(), QRect(60, 10, 17, 21)) << "at the edit's right";
    EXPECT_EQ(upDown->UpButton().SkinData.SkinSection(), "SCROLLBTNTOP");
    EXPECT_EQ(upDown->DownButton().SkinData.SkinSection(), "SCROLLBTNBOTTOM");
    // At the start nothing lies below Min, so the down button is disabled.
    EXPECT_FALSE(upDown->DownButton().isEnabled()) << "nothing below Min";
    upDown->Step(1);
    upDown->Step(1);
    // The text is formatted through QLocale, so grouping follows the locale while Thousands is on.
    EXPECT_EQ(associate->text(), QLocale().toString(1200));
    upDown->Step(1);
    upDown->Step(1);
    // The fourth step from 1800 stops at Max rather than reaching 2400, and the up button is then
    // disabled.
    EXPECT_EQ(upDown->Position(), 2000);
    EXPECT_FALSE(upDown->UpButton().isEnabled());
    upDown->Wrap = true;
    // With Wrap on, a step past Max goes round to 0.
    upDown->Step(1);
    EXPECT_EQ(upDown->Position(), 0);
    // The handler accepts only upward changes, so the step down from 0 is refused.
    upDown->OnChangingEx = [](int, int direction) { return direction > 0; };
    upDown->Step(-1);
    EXPECT_EQ(upDown->Position(), 0) << "refused";
    // With Thousands off, the text has plain digits with no grouping.
    upDown->Thousands = false;
    upDown->SetPosition(1500);
    EXPECT_EQ(associate->text(), QStringLiteral("1500"));
}

TEST_F(UpDownSkin, ArrowKeysOnTheEditAndSections)
{
    form.show();
    associate->setFocus();
    // Up in the associated edit steps the up-down by one Increment.
    QTest::keyClick(associate, Qt::Key_Up);
    EXPECT_EQ(upDown->Position(), 600);
    // Horizontal orientation switches to the right and left scroll sections; SetButtonSkin then
    // overrides them.
    upDown->SetOrientation(Qt::Horizontal);
    EXPECT_EQ(upDown->UpButton().SkinData.SkinSection(), "SCROLLBTNRIGHT");
    EXPECT_EQ(upDown->DownButton().SkinData.SkinSection(), "SCROLLBTNLEFT");
    upDown->SetButtonSkin("BUTTON");
    EXPECT_EQ(upDown->UpButton().SkinData.SkinSection(), "BUTTON");
    // A click on the down button takes the position from 600 back to 0.
    QTest::mouseClick(&upDown->DownButton(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(upDown->Position(), 0);
}

} // namespace
