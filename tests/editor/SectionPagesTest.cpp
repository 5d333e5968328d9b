/*
 * Tests the section pages: how each page control reads a section's values, inherited ones
 * included, and writes its edits back to the skin document. Tests open buttonSkin or a short skin
 * of their own through the SkinPagesTest fixture, select a section, and drive colour boxes,
 * percentage bars, image fields and checkboxes with QTest or direct setters. They then read the
 * file through writtenValue, where a missing key reads as "(absent)". Mouse tests need a shown,
 * exposed window and find the slider handle through the style. Publishing, tracked with
 * forgetPublications and publishedSinceForget, is expected after each finished edit but not while
 * the mouse holds a bar, which writes the document on every move and publishes when the hold ends.
 */
#include "SkinPagesFixture.h"

#include "editor/widgets/TColorBox.h"
#include "editor/pages/TDirectEditPage.h"
#include "editor/pages/TGlobalDataPages.h"
#include "editor/widgets/TImageField.h"
#include "editor/widgets/TPercentBar.h"
#include "editor/pages/TSectionPages.h"
#include "editor/widgets/TUpperCaseMemo.h"
#include "editor/sGradBuilder.h"
#include "support/ResultText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// BUTTON stores TRANSPARENCY 45, a gradient at GRADIENTPERCENT 70, a hot pattern with
// HOTIMAGEPERCENT 30 and a lower-case fading "true"; CHILD only inherits from BUTTON; COMBOBOX
// enables fading in upper case and has no iteration count. BICONCLOSEGLOW sits in GLOBALINFO only.
const QByteArray buttonSkin = "[GLOBALINFO]\r\nVERSION=6.22\r\nBICONCLOSEGLOW=4\r\n"
                              "[BUTTON]\r\nCOLOR=14344676\r\nTRANSPARENCY=45\r\nBORDERSMASK=^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1\r\n"
                              "GRADIENTDATA=16579836;15066597;99;0;0;15066597;15066597;0;0;0\r\nGRADIENTPERCENT=70\r\n"
                              "HOTPATTERN=~0067~0141~0069~0145~10~1\r\nHOTIMAGEPERCENT=30\r\nFADINGENABLED=true\r\n"
                              "FADINGITERATIONS=7\r\n"
                              "[CHILD]\r\nPARENTCLASS=BUTTON\r\n"
                              "[COMBOBOX]\r\nFADINGENABLED=TRUE\r\n";

// Centre of the slider's handle in the slider's own coordinates, computed by the widget's current
// style so that presses land on the handle under any theme; the handle rectangle depends on the
// position and value, so both are copied from the slider.
QPoint handleCentre(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

class SectionPagesTest : public SkinPagesTest
{
protected:
    // The "BUTTON" section on the " BG " page of a shown window.
    std::unique_ptr<TMainForm> openOnBackgroundPage()
    {
        auto form = open(buttonSkin);
        form->show();
        select(*form, QStringLiteral("BUTTON"));
        Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<QWidget>(*form, "TabSheetBG"));
        // Mouse events need the window exposed, or the handle coordinates would refer to a slider
        // not yet laid out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // The BUTTON section without showing the window, enough for tests that only use setters and
    // keys.
    std::unique_ptr<TMainForm> openButton()
    {
        auto form = open(buttonSkin);
        select(*form, QStringLiteral("BUTTON"));
        return form;
    }
};

} // namespace

TEST_F(SectionPagesTest, AnInheritingSectionShowsItsParentsValuesAndResetsOnlyItsOwnKey)
{
    const auto form = open(buttonSkin);
    // CHILD has only PARENTCLASS, so everything shown comes from BUTTON: the colour, the border
    // mask, and the transparency 45 shown snapped to 50.
    select(*form, QStringLiteral("CHILD"));
    TSectionPages& pages = form->SectionPages();
    EXPECT_EQ(pages.ColorBoxBg->Color(), 14344676u);
    EXPECT_TRUE(pages.ColorBoxBg->CheckReset->isEnabled());
    EXPECT_EQ(pages.ComboMask->Text(), QStringLiteral("^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1"));
    EXPECT_TRUE(pages.ComboMask->CheckReset->isEnabled());
    // BUTTON has no LRGN, so there is nothing inherited and no reset to offer.
    EXPECT_FALSE(pages.ComboRgn->CheckReset->isEnabled());
    EXPECT_EQ(pages.TrackBarTransBG->Position(), 50);
    EXPECT_TRUE(pages.TrackBarTransBG->CheckReset->isEnabled());
    EXPECT_EQ(pages.CheckGradEdit->isEnabled(), true);
    EXPECT_EQ(pages.GradientArray.size(), 2u);
    // BUTTON has no hot gradient, which shows as N/A with an empty array.
    EXPECT_EQ(pages.HotGradientText, QStringLiteral("N/A"));
    EXPECT_TRUE(pages.HotGradientArray.empty());

    // Reloading the pages (as the tools do) never makes inherited values the section's own.
    form->LoadSectionPages();
    EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), "");
    // After flushing, CHILD still holds only its PARENTCLASS.
    EXPECT_EQ(written().ReadSectionValues("CHILD"),
              (std::vector<std::pair<std::string, std::string>>{{"PARENTCLASS", "BUTTON"}}));

    forgetPublications();
    // The reset is enabled for an inherited value; clicking it leaves BUTTON's COLOR as it is,
    // keeps CHILD without one, and the box then shows AbsentColor rather than the parent's colour.
    QTest::mouseClick(pages.ColorBoxBg->CheckReset, Qt::LeftButton);
    EXPECT_EQ(writtenValue("BUTTON", "COLOR"), "14344676");
    EXPECT_EQ(writtenValue("CHILD", "COLOR"), "(absent)");
    EXPECT_EQ(pages.ColorBoxBg->Color(), TColorBox::AbsentColor);
    EXPECT_FALSE(pages.ColorBoxBg->CheckReset->isEnabled());
    EXPECT_TRUE(publishedSinceForget());
}

TEST_F(SectionPagesTest, AStoredPercentageIsShownSnappedButStaysInTheFileUntilMoved)
{
    const auto form = openButton();
    TPercentBar& bar = *form->SectionPages().TrackBarTransBG;
    // The stored 45 is shown as 50, yet the file keeps 45 until the bar itself moves.
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(bar.Label->text(), QStringLiteral("50%"));
    EXPECT_EQ(writtenValue("BUTTON", "TRANSPARENCY"), "45");

    const struct
    {
        int moved;
        int shown;
    } cases[] = {{5, 0}, {8, 8}, {42, 42}, {43, 50}, {57, 50}, {58, 58}, {92, 92}, {93, 100}};
    for (const auto& c : cases) {
        bar.TrackBar->setValue(c.moved);
        EXPECT_EQ(bar.Position(), c.shown) << c.moved;
        EXPECT_EQ(bar.Label->text(), QString::number(c.shown) + QLatin1Char('%')) << c.moved;
        EXPECT_EQ(writtenValue("BUTTON", "TRANSPARENCY"), QByteArray::number(c.shown)) << c.moved;
        EXPECT_EQ(bar.CheckReset->isEnabled(), c.shown != 0) << c.moved;
    }

    // The reset writes 0; it does not remove the key.
    bar.TrackBar->setValue(30);
    QTest::mouseClick(bar.CheckReset, Qt::LeftButton);
    EXPECT_EQ(writtenValue("BUTTON", "TRANSPARENCY"), "0");
    EXPECT_FALSE(bar.CheckReset->isEnabled());
}

TEST_F(SectionPagesTest, PartnerBarsNeverAddUpToMoreThanAHundred)
{
    const auto form = openButton();
    TSectionPages& pages = form->SectionPages();
    ASSERT_EQ(pages.TrackBarGradPercent->Position(), 70);
    // Six PageUp presses bring the image bar to 60; the gradient bar's 70 would then make 130, so
    // it is pushed down to 40 and both values are written.
    pages.TrackBarImgPercent->TrackBar->setFocus();
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(pages.TrackBarImgPercent->TrackBar, Qt::Key_PageUp);
    EXPECT_EQ(pages.TrackBarImgPercent->Position(), 60);
    EXPECT_EQ(pages.TrackBarGradPercent->Position(), 40);
    EXPECT_EQ(writtenValue("BUTTON", "IMAGEPERCENT"), "60");
    EXPECT_EQ(writtenValue("BUTTON", "GRADIENTPERCENT"), "40");

    // The transparency bars have no partner.
    pages.TrackBarTransBG->SetPosition(100);
    EXPECT_EQ(pages.TrackBarGradPercent->Position(), 40);
}

TEST_F(SectionPagesTest, DraggingWritesEveryPositionButPublishesOnlyOnRelease)
{
    const auto form = open(buttonSkin);
    form->show();
    select(*form, QStringLiteral("COMBOBOX"));
    QSlider* slider = form->SectionPages().TrackBarGradPercent->TrackBar;
    Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<QWidget>(*form, "TabSheetBG"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    forgetPublications();
    // Handle position before the press; every move is measured from it.
    const QPoint start = handleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    ASSERT_TRUE(slider->isSliderDown());
    std::vector<bool> published;
    QByteArray lastWritten;
    for (int dx : {10, 20, 30}) { // short steps: on a small screen the window, and the bar, are narrower
        QTest::mouseMove(slider, start + QPoint(dx, 0));
        EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), ""); // what the document holds, without publishing
        published.push_back(publishedSinceForget());
        // Each move writes a new value, so the document follows the drag step by step.
        EXPECT_NE(writtenValue("COMBOBOX", "GRADIENTPERCENT"), lastWritten);
        lastWritten = writtenValue("COMBOBOX", "GRADIENTPERCENT");
    }
    // None of the moves published anything.
    EXPECT_EQ(published, (std::vector<bool>{false, false, false}));
    // The release is at the last move's point, so the value published is the final one.
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 0));
    EXPECT_TRUE(publishedSinceForget());
    EXPECT_EQ(writtenValue("COMBOBOX", "GRADIENTPERCENT"), QByteArray::number(slider->value()));
}

TEST_F(SectionPagesTest, ADragThatPushesThePartnerDownPublishesBothOnRelease)
{
    const auto form = openOnBackgroundPage();
    QSlider* slider = form->SectionPages().TrackBarImgPercent->TrackBar;
    forgetPublications();
    const QPoint start = handleCentre(slider);
    // Near the right edge, so the value rises above 30 and the partner must drop to keep the sum
    // at 100.
    const QPoint end(slider->width() - 2, start.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(slider, end);
    ASSERT_TRUE(slider->isSliderDown());
    EXPECT_GT(slider->value(), 30);
    // During the drag the partner already shows 100 minus the value, but neither bar is published.
    EXPECT_EQ(form->SectionPages().TrackBarGradPercent->Position(), 100 - slider->value());
    EXPECT_FALSE(publishedSinceForget()) << "nothing is published from inside a drag";
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_TRUE(publishedSinceForget());
    EXPECT_EQ(writtenValue("BUTTON", "IMAGEPERCENT"), QByteArray::number(slider->value()));
    EXPECT_EQ(writtenValue("BUTTON", "GRADIENTPERCENT"), QByteArray::number(100 - slider->value()));
}

namespace {

// The two ways the mouse holds a bar: dragging its handle, and pressing the
// groove beside it (the bar pages towards the pointer while held).
struct MouseHold
{
    // Label for the failure messages.
    const char* name;
    // True to drag the handle, false to press the groove.
    bool onHandle;
};
// Every hold test runs once for each way of holding.
const MouseHold mouseHolds[] = {{"handle dragged", true}, {"groove pressed", false}};

// Presses the bar as the hold says and, for the handle, drags it 40 pixels on;
// gives the point where the mouse is.
QPoint hold(QSlider* slider, const MouseHold& how)
{
    // The handle is dragged 40 pixels right; the groove is pressed 3 pixels from the right end,
    // where the bar pages towards the pointer.
    const QPoint handle = handleCentre(slider);
    const QPoint point = how.onHandle ? handle + QPoint(40, 0) : QPoint(slider->width() - 3, handle.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, how.onHandle ? handle : point);
    if (how.onHandle)
        QTest::mouseMove(slider, point);
    return point;
}

} // namespace

// With the preview switched on and no preview program, publishing asks for
// the program: that question must not come up while the mouse holds a bar.
TEST_F(SectionPagesTest, WithThePreviewOnAHeldBarAsksForThePreviewProgramOnlyAfterTheRelease)
{
    for (const MouseHold& how : mouseHolds) {
        const auto form = openOnBackgroundPage();
        // Previews on; with no preview program set, the first publish opens a file dialog asking
        // for it.
        Control<QCheckBox>(*form, "CheckBoxUpd")->setChecked(true);
        // Baseline count of open-file dialogs, so that only questions raised by the hold are
        // counted.
        const std::size_t asked = dialogs.asked(ScriptedDialogs::Kind::OpenFile).size();
        QSlider* slider = form->SectionPages().TrackBarTransBG->TrackBar;
        const QPoint point = hold(slider, how);
        const int held = slider->value();
        // Either hold must have moved the bar off the stored 45.
        EXPECT_NE(held, 45) << how.name;
        EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::OpenFile).size(), asked) << how.name;
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, point);
        // Exactly one question, asked by the publish on release, and the release leaves the value
        // where the hold left it.
        EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::OpenFile).size(), asked + 1) << how.name;
        EXPECT_EQ(slider->value(), held) << how.name;
        EXPECT_EQ(writtenValue("BUTTON", "TRANSPARENCY"), QByteArray::number(held)) << how.name;
        form->close();
    }
}

TEST_F(SectionPagesTest, AModalWindowOpeningWhileABarIsHeldEndsTheHoldWhereTheBarIs)
{
    for (const MouseHold& how : mouseHolds) {
        const auto form = openOnBackgroundPage();
        QSlider* slider = form->SectionPages().TrackBarTransBG->TrackBar;
        forgetPublications();
        const QPoint point = hold(slider, how);
        const int held = slider->value();

        // WindowBlocked reaches a window when a modal window opens over it; the bar must then end
        // the hold, publish, and keep the value it had.
        QEvent blocked(QEvent::WindowBlocked);
        QApplication::sendEvent(form.get(), &blocked);
        EXPECT_FALSE(form->SectionPages().TrackBarTransBG->Dragging()) << how.name;
        EXPECT_TRUE(publishedSinceForget()) << how.name;
        EXPECT_EQ(writtenValue("BUTTON", "TRANSPARENCY"), QByteArray::number(held)) << how.name;

        // The release went to the modal window: the bar neither pages on
        // (its repeat starts after half a second) nor follows the mouse
        // moving on and coming up later.
        QTest::qWait(700);
        QTest::mouseMove(slider, QPoint(2, point.y()));
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, point.y()));
        EXPECT_EQ(slider->value(), held) << how.name;
        EXPECT_EQ(writtenValue("BUTTON", "TRANSPARENCY"), QByteArray::number(held)) << how.name;
        form->close();
    }
}

TEST_F(SectionPagesTest, ColourBoxesWriteDecimalColoursAndFuchsiaRemovesTheKey)
{
    const auto form = openButton();
    TSectionPages& pages = form->SectionPages();
    // All twelve colour boxes of the page, plain and hot.
    const QList<TColorBox*> boxes = {pages.ColorBoxBg,        pages.ColorBoxHotBG,       pages.ColorBoxFont,
                                     pages.ColorBoxTCLeft,    pages.ColorBoxTCTop,       pages.ColorBoxTCRight,
                                     pages.ColorBoxTCBottom,  pages.ColorBoxHotFont,     pages.ColorBoxHotTCLeft,
                                     pages.ColorBoxHotTCTop,  pages.ColorBoxHotTCRight,  pages.ColorBoxHotTCBottom};
    for (TColorBox* box : boxes) {
        const std::string key = box->Key().toStdString();
        // Selects an entry as a user would: setting the index alone does not emit activated, so
        // the test emits it as well.
        const auto choose = [box](const QString& entry) {
            const int index = box->Box->findText(entry);
            ASSERT_GE(index, 0) << entry.toStdString();
            box->Box->setCurrentIndex(index);
            emit box->Box->activated(index);
        };
        choose(QStringLiteral("Navy"));
        // Named colours are written in decimal: Navy as 8388608.
        EXPECT_EQ(writtenValue("BUTTON", key.c_str()), "8388608") << key;
        EXPECT_TRUE(box->CheckReset->isEnabled()) << key;
        // Fuchsia means no colour: the key is removed and the reset disabled.
        choose(QStringLiteral("Fuchsia"));
        EXPECT_EQ(writtenValue("BUTTON", key.c_str()), "(absent)") << key;
        EXPECT_FALSE(box->CheckReset->isEnabled()) << key;

        // The scripted dialog answers 0x123456, written as its decimal 1193046; since the key was
        // just removed, the dialog opens on AbsentColor.
        dialogs.chooseColor(0x123456);
        choose(QStringLiteral("Custom..."));
        EXPECT_EQ(dialogs.asked().back().color, TColorBox::AbsentColor);
        EXPECT_EQ(writtenValue("BUTTON", key.c_str()), "1193046") << key;
        EXPECT_EQ(box->Color(), 0x123456u);
        // A cancelled colour dialog changes nothing.
        choose(QStringLiteral("Custom..."));
        EXPECT_EQ(box->Color(), 0x123456u);
        EXPECT_EQ(writtenValue("BUTTON", key.c_str()), "1193046") << key;
    }

    // Which boxes offer what.
    EXPECT_LT(pages.ColorBoxBg->Box->findText(QStringLiteral("None")), 0);
    // HotBG offers None but not Button Face, BG lacks None, and TCLeft offers Button Face, which
    // is written as a negative value.
    EXPECT_GE(pages.ColorBoxHotBG->Box->findText(QStringLiteral("None")), 0);
    EXPECT_LT(pages.ColorBoxHotBG->Box->findText(QStringLiteral("Button Face")), 0);
    const int buttonFace = pages.ColorBoxTCLeft->Box->findText(QStringLiteral("Button Face"));
    ASSERT_GE(buttonFace, 0);
    pages.ColorBoxTCLeft->Box->setCurrentIndex(buttonFace);
    emit pages.ColorBoxTCLeft->Box->activated(buttonFace);
    EXPECT_EQ(writtenValue("BUTTON", "TCLEFT"), "-16777201");

    // The keyboard picks colours too.
    pages.ColorBoxBg->Box->setCurrentIndex(pages.ColorBoxBg->Box->findText(QStringLiteral("Black")));
    // Down from Black selects Maroon, written as 128, without any explicit activation.
    QTest::keyClick(pages.ColorBoxBg->Box, Qt::Key_Down);
    EXPECT_EQ(pages.ColorBoxBg->Box->currentText(), QStringLiteral("Maroon"));
    EXPECT_EQ(writtenValue("BUTTON", "COLOR"), "128");
}

TEST_F(SectionPagesTest, APatternWithItsOwnMaskHasNoPercentage)
{
    const auto form = openButton();
    TSectionPages& pages = form->SectionPages();
    // BUTTON's hot pattern has its own mask, so the hot image bar is disabled and shows 0 while
    // the file keeps HOTIMAGEPERCENT 30; BUTTON has no plain pattern, so the plain pattern's clear
    // button is disabled.
    EXPECT_FALSE(pages.TrackBarHotImgPercent->isEnabled());
    EXPECT_EQ(pages.TrackBarHotImgPercent->Position(), 0);
    EXPECT_EQ(writtenValue("BUTTON", "HOTIMAGEPERCENT"), "30");
    EXPECT_TRUE(pages.CheckHotImgEdit->isEnabled());
    EXPECT_TRUE(pages.TrackBarImgPercent->isEnabled());
    EXPECT_FALSE(pages.CheckImgEdit->isEnabled());

    // Clearing the hot pattern removes the key, shows N/A and enables the percentage bar again.
    QTest::mouseClick(pages.CheckHotImgEdit, Qt::LeftButton);
    EXPECT_EQ(writtenValue("BUTTON", "HOTPATTERN"), "(absent)");
    EXPECT_EQ(pages.HotPatternText, QStringLiteral("N/A"));
    EXPECT_TRUE(pages.TrackBarHotImgPercent->isEnabled());
    EXPECT_FALSE(pages.CheckHotImgEdit->isEnabled());

    // The gradient's clear button works the same way for GRADIENTDATA.
    QTest::mouseClick(pages.CheckGradEdit, Qt::LeftButton);
    EXPECT_EQ(writtenValue("BUTTON", "GRADIENTDATA"), "(absent)");
    EXPECT_TRUE(pages.GradientArray.empty());
}

TEST_F(SectionPagesTest, FadingIsOnOnlyForUpperCaseTrue)
{
    const auto form = openButton();
    TSectionPages& pages = form->SectionPages();
    // The stored lower-case "true" does not count, so fading is off, and the iteration spin box,
    // though it shows the stored 7, is disabled.
    EXPECT_FALSE(pages.CheckBoxFading->isChecked());
    EXPECT_FALSE(pages.SpinEditIters->isEnabled());
    EXPECT_EQ(pages.SpinEditIters->value(), 7);

    // Toggling writes upper-case TRUE and enables the spin box.
    QTest::keyClick(pages.CheckBoxFading, Qt::Key_Space);
    EXPECT_EQ(writtenValue("BUTTON", "FADINGENABLED"), "TRUE");
    EXPECT_TRUE(pages.SpinEditIters->isEnabled());
    pages.SpinEditIters->setValue(12);
    EXPECT_EQ(writtenValue("BUTTON", "FADINGITERATIONS"), "12");

    select(*form, QStringLiteral("COMBOBOX"));
    EXPECT_TRUE(pages.CheckBoxFading->isChecked());
    // COMBOBOX has no FADINGITERATIONS, so the box shows 5 without writing it.
    EXPECT_EQ(pages.SpinEditIters->value(), 5);
    EXPECT_EQ(writtenValue("COMBOBOX", "FADINGITERATIONS"), "(absent)");
}

TEST_F(SectionPagesTest, ImageFieldsWriteTheirTextAndResetRemovesTheKey)
{
    const auto form = openButton();
    TSectionPages& pages = form->SectionPages();
    forgetPublications();
    // SetText writes the key, enables the reset and publishes.
    pages.ComboRgn->SetText(QStringLiteral("@0001@0002@0003@0004@1@0"));
    EXPECT_EQ(writtenValue("BUTTON", "LRGN"), "@0001@0002@0003@0004@1@0");
    EXPECT_TRUE(pages.ComboRgn->CheckReset->isEnabled());
    EXPECT_TRUE(publishedSinceForget());

    // Until the image tool answers, browsing keeps the value.
    QTest::mouseClick(pages.ComboRgn->ButtonBrowse, Qt::LeftButton);
    EXPECT_EQ(pages.ComboRgn->Text(), QStringLiteral("@0001@0002@0003@0004@1@0"));

    // The mask's reset removes BORDERSMASK and shows N/A.
    QTest::mouseClick(pages.ComboMask->CheckReset, Qt::LeftButton);
    EXPECT_EQ(pages.ComboMask->Text(), QStringLiteral("N/A"));
    EXPECT_EQ(writtenValue("BUTTON", "BORDERSMASK"), "(absent)");
    EXPECT_FALSE(pages.ComboMask->CheckReset->isEnabled());

    // The title-bar glow counts come from GLOBALINFO whatever the section.
    EXPECT_EQ(Control<QLineEdit>(*form, "ComboCloseGlowing")->text(), QStringLiteral("4"));
    EXPECT_TRUE(Control<QToolButton>(*form, "CheckCloseGlow")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(*form, "ComboMaxGlowing")->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(Control<QToolButton>(*form, "CheckMaxGlow")->isEnabled());
}

TEST_F(SectionPagesTest, TheOptionListsDecideWhichPagesAreShown)
{
    const auto form = open(buttonSkin);
    QTabWidget* pages = Control<QTabWidget>(*form, "PageControlSection");
    // A hidden tab stays in the tab widget, so visibility is asked by its index.
    const auto shown = [pages](QWidget* page) { return pages->isTabVisible(pages->indexOf(page)); };

    select(*form, QStringLiteral("BUTTON"));
    // BUTTON gets the animation page but not the glyph, track bar or corners pages, while the six
    // pages in the loop are all shown.
    EXPECT_TRUE(shown(Control<QWidget>(*form, "TabSheetAnimation")));
    EXPECT_FALSE(shown(Control<QWidget>(*form, "TabSheetGlyph")));
    EXPECT_FALSE(shown(Control<QWidget>(*form, "TabSheetTrackBar")));
    EXPECT_FALSE(shown(Control<QWidget>(*form, "TabSheetCorners")));
    EXPECT_TRUE(Control<QLineEdit>(*form, "ComboSectionGlowing")->isEnabled());
    for (QWidget* always : {Control<QWidget>(*form, "TabSheetInfo"), Control<QWidget>(*form, "TabSheetBG"), Control<QWidget>(*form, "TabSheetHotBG"), Control<QWidget>(*form, "TabSheetFont"),
                            Control<QWidget>(*form, "TabSheetHotFont"), static_cast<QWidget*>(Control<TDirectEditPage>(*form, "TabSheetDirect"))})
        EXPECT_TRUE(shown(always));

    select(*form, QStringLiteral("COMBOBOX"));
    EXPECT_TRUE(shown(Control<QWidget>(*form, "TabSheetGlyph")));
    EXPECT_FALSE(shown(Control<QWidget>(*form, "TabSheetAnimation")));

    // Exact comparison: a lower-case line does not match.
    Control<TUpperCaseMemo>(*form, "MemoTrackBar")->SetLines({QStringLiteral("CHILD"), QStringLiteral("combobox")});
    select(*form, QStringLiteral("CHILD"));
    // CHILD is now listed, so the track bar page appears and the section glowing field is
    // disabled.
    EXPECT_TRUE(shown(Control<QWidget>(*form, "TabSheetTrackBar")));
    EXPECT_FALSE(Control<QLineEdit>(*form, "ComboSectionGlowing")->isEnabled());
}

TEST_F(SectionPagesTest, EditsWithoutACurrentSectionWriteNothing)
{
    const auto form = openButton();
    // Leaving the section page and clearing the list while away leaves the document with no
    // current section once the page is shown again.
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetGlobalData"));
    Control<QListWidget>(*form, "ListBoxSections")->clearSelection();
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetSections"));
    ASSERT_EQ(form->Document().CurrentSection, QString());
    // Bar, colour box and image field edits are flushed to disk and must leave the file byte for
    // byte as before.
    const QByteArray before = optionsBytes();
    form->SectionPages().TrackBarTransBG->SetPosition(20);
    form->SectionPages().ColorBoxBg->SetColor(0xFF);
    form->SectionPages().ComboRgn->SetText(QStringLiteral("@0001@0002@0003@0004@1@0"));
    EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), "");
    EXPECT_EQ(optionsBytes(), before);
}

TEST_F(SectionPagesTest, TheWheelChangesOnlyTheFocusedControl)
{
    const auto form = open(buttonSkin);
    form->show();
    select(*form, QStringLiteral("BUTTON"));
    Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<QWidget>(*form, "TabSheetBG"));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QComboBox* box = form->SectionPages().ColorBoxBg->Box;
    QSlider* bar = form->SectionPages().TrackBarGradPercent->TrackBar;
    // One downward wheel notch at the control's centre, sent straight to it.
    const auto wheel = [](QWidget* control) {
        const QPointF centre = QRectF(control->rect()).center();
        QWheelEvent event(centre, control->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &event);
    };

    // With the focus in the section list, wheeling over the colour box and the bar changes
    // neither, so scrolling over the page does not alter values.
    Control<QListWidget>(*form, "ListBoxSections")->setFocus();
    const QByteArray before = optionsBytes();
    wheel(box);
    wheel(bar);
    EXPECT_EQ(form->SectionPages().ColorBoxBg->Color(), 14344676u);
    EXPECT_EQ(bar->value(), 70);
    EXPECT_EQ(optionsBytes(), before);

    // Once the bar holds the focus, the same wheel moves it and writes.
    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    wheel(bar);
    EXPECT_NE(bar->value(), 70);
    EXPECT_NE(optionsBytes(), before);
}

TEST_F(SectionPagesTest, TheGradientPanelsOpenTheBuilderAndWriteWhatItGives)
{
    const auto form = openButton();
    TSectionPages& pages = form->SectionPages();
    // Scripts the next gradient builder to be closed by the named button as soon as it opens.
    const auto answerBuilder = [this](const char* button) {
        dialogs.drive<TGradBuilder>([button](TGradBuilder& builder) {
            QTest::mouseClick(builder.findChild<QPushButton*>(button), Qt::LeftButton);
        });
    };

    forgetPublications();
    answerBuilder("sButton1"); // OK
    // OK writes the builder's gradient as HOTGRADIENTDATA, mirrored in HotGradientText, fills the
    // array, enables the clear button and publishes.
    QTest::mouseClick(pages.PanelHotGradEdit, Qt::LeftButton);
    EXPECT_NE(writtenValue("BUTTON", "HOTGRADIENTDATA"), "(absent)");
    EXPECT_EQ(pages.HotGradientText.toLatin1(), writtenValue("BUTTON", "HOTGRADIENTDATA"));
    EXPECT_FALSE(pages.HotGradientArray.empty());
    EXPECT_TRUE(pages.CheckHotGradEdit->isEnabled());
    EXPECT_TRUE(publishedSinceForget());

    answerBuilder("sButton2"); // Clear
    dialogs.answerYes();       // the builder asks before clearing
    // After the yes, Clear removes GRADIENTDATA, empties the array and disables its clear button.
    QTest::mouseClick(pages.PanelGradEdit, Qt::LeftButton);
    EXPECT_EQ(writtenValue("BUTTON", "GRADIENTDATA"), "(absent)");
    EXPECT_TRUE(pages.GradientArray.empty());
    EXPECT_FALSE(pages.CheckGradEdit->isEnabled());
}

// The gradient panel shows the section's gradient in the editor's own skin,
// not the skinned button's picture over it.
TEST_F(SectionPagesTest, TheGradientPanelShowsTheCurrentGradient)
{
    // Both gradient colours are 255 at 100, and the gradient takes half of the background.
    const auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nGRADIENTDATA=255;255;100;0;0\r\nGRADIENTPERCENT=50\r\n");
    form->show();
    select(*form, QStringLiteral("BUTTON"));
    TSectionPages& pages = form->SectionPages();
    Control<QTabWidget>(*form, "PageControlSection")->setCurrentWidget(Control<QWidget>(*form, "TabSheetBG"));
    ASSERT_FALSE(pages.GradientArray.empty());
    const QImage shown = pages.PanelGradEdit->grab().toImage();
    // The panel's centre is pure red, the gradient itself, not a blend with the section's picture.
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(255, 0, 0));
}
