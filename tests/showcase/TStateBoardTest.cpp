/*
 * Checks TStateBoard, the preview page that shows each kind of control fixed in one state: normal,
 * hot, pressed, focused or disabled. The test skin gives every section the board uses one plain
 * colour and one hot colour, so a single sampled pixel tells the states apart. The fixture
 * publishes that skin, builds an edit-mode form on it and shows the board page before each test.
 */
#include "ShowcaseFixture.h"

#include "controls/widgets/sTrackBar.h"
#include "showcase/TStateBoard.h"

#include <QTabWidget>
#include <QTest>

namespace {

const QColor plain(0, 128, 255);
const QColor hot(200, 20, 40);

// Every section the board's controls wear: one colour normally, another when hot.
QByteArray TwoColourSkin()
{
    // Same packing as the fixture: hot (200, 20, 40) gives 200 | 20<<8 | 40<<16 = 2626760.
    const auto rgb = [](const QColor& c) { return QByteArray::number(c.red() | c.green() << 8 | c.blue() << 16); };
    // The form and the page control beneath them are grey (the default colour),
    // so that the disabled blend differs from both.
    QByteArray text = "[GLOBALINFO]\r\nVERSION=6.22\r\n[FORM]\r\nCOLOR=8421504\r\nTRANSPARENCY=0\r\n";
    // Both the normal and hot keys have zero transparency, gradient and image percent, so the
    // sampled pixel equals the colour exactly in either state.
    for (const char* section : {"BUTTON", "CHECKBOX", "RADIOBUTTON", "EDIT", "COMBOBOX", "TRACKBAR", "TABTOP",
                                "GROUPBOX", "PANEL"})
        text += QByteArray("[") + section + "]\r\nCOLOR=" + rgb(plain) + "\r\nHOTCOLOR=" + rgb(hot)
                + "\r\nTRANSPARENCY=0\r\nHOTTRANSPARENCY=0\r\nGRADIENTPERCENT=0\r\nHOTGRADIENTPERCENT=0"
                  "\r\nIMAGEPERCENT=0\r\nHOTIMAGEPERCENT=0\r\n";
    return text;
}

class StateBoardTest : public ShowcaseTest
{
protected:
    StateBoardTest()
    {
        addSkinText(QStringLiteral("Two colours"), TwoColourSkin());
        publish(QStringLiteral("Two colours"));
        // The form is built after publishing, since an edit-mode form reads the published skin
        // when it is constructed.
        form = std::make_unique<TShowcaseForm>(true);
        QTabWidget* pages = form->Pages();
        board = pages->findChild<TStateBoard*>();
        pages->setCurrentWidget(board);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QImage picture(const QString& kind, TBoardState state) const
    {
        QWidget* control = board->Control(kind, state);
        EXPECT_NE(control, nullptr) << kind.toStdString();
        // After recording the failure it returns a null image, so callers never dereference a
        // missing control.
        return control ? control->grab().toImage() : QImage();
    }
    // The colour a control shows away from its text, as painted on screen.
    QColor shown(const QString& kind, TBoardState state) const
    {
        const QImage image = picture(kind, state);
        // Samples three pixels in from the right edge at half height, away from the text on the
        // left.
        return image.pixelColor(image.width() - 3, image.height() / 2);
    }

    std::unique_ptr<TShowcaseForm> form;
    TStateBoard* board = nullptr;
};

} // namespace

TEST_F(StateBoardTest, EveryStateShowsTheColourTheSectionHasForIt)
{
    struct Case
    {
        const char* kind;
        bool hasHotLook; // containers have none and never take the focus
    };
    for (const Case& c : {Case{"Button", true}, Case{"Check box", true}, Case{"Radio button", true}, Case{"Edit", true},
                          Case{"Combo box", true}, Case{"Spin edit", true}, Case{"Track bar", true},
                          Case{"Group box", false}, Case{"Panel", false}}) {
        const QString kind = QString::fromLatin1(c.kind);
        // Containers show the plain colour in every state, since they have no hot look.
        const QColor lit = c.hasHotLook ? hot : plain;
        EXPECT_EQ(shown(kind, TBoardState::Normal), plain) << c.kind;
        EXPECT_EQ(shown(kind, TBoardState::Hot), lit) << c.kind;
        EXPECT_EQ(shown(kind, TBoardState::Pressed), lit) << c.kind;
        EXPECT_EQ(shown(kind, TBoardState::Focused), lit) << c.kind;
        // Each control on the board takes no keyboard focus, so typing cannot move the states
        // shown.
        EXPECT_EQ(board->Control(kind, TBoardState::Normal)->focusPolicy(), Qt::NoFocus) << "kept from the keyboard";
        // Disabled: the normal colour, its text greyed.
        EXPECT_EQ(shown(kind, TBoardState::Disabled), plain) << c.kind;
        // The sampled colour matches normal, but the whole picture must differ, which shows that
        // the text is greyed.
        EXPECT_NE(picture(kind, TBoardState::Disabled), picture(kind, TBoardState::Normal)) << c.kind;
    }
}

TEST_F(StateBoardTest, PressedControlsShowTheirPressedLookAndStatesSurviveTheMouseAndAReload)
{
    auto* button = static_cast<TsButton*>(board->Control(QStringLiteral("Button"), TBoardState::Pressed));
    auto* bar = static_cast<TsTrackBar*>(board->Control(QStringLiteral("Track bar"), TBoardState::Pressed));
    // The pressed button reports state index 2, and the pressed track bar holds its slider down.
    EXPECT_EQ(button->StateIndex(), 2);
    EXPECT_TRUE(bar->isSliderDown());

    QWidget* hotButton = board->Control(QStringLiteral("Button"), TBoardState::Hot);
    QTest::mouseMove(hotButton);
    // The mouse enters and leaves the hot button, and the reload follows; the fixed looks must
    // outlast both.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(hotButton, &leave);
    form->ReloadSkin();
    EXPECT_EQ(shown(QStringLiteral("Button"), TBoardState::Hot), hot);
    EXPECT_EQ(shown(QStringLiteral("Button"), TBoardState::Normal), plain);
    EXPECT_EQ(button->StateIndex(), 2);
}

TEST_F(StateBoardTest, ClickingAControlNamesItsSectionAndTheKeysItReadsWithoutChangingIt)
{
    auto* check = static_cast<QAbstractButton*>(board->Control(QStringLiteral("Check box"), TBoardState::Hot));
    // A click must not toggle the check box; it only fills the board's info text.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(check->isChecked());
    const QString info = board->InfoText();
    EXPECT_TRUE(info.startsWith(QStringLiteral("Check box, hot\nSection: CHECKBOX\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("HOTCOLOR=") + QString::number(hot.red() | hot.green() << 8 | hot.blue() << 16)))
        << info.toStdString();
    // Searching for "\nCOLOR=" does not match the HOTCOLOR line, so this shows the hot control
    // names only its hot keys.
    EXPECT_FALSE(info.contains(QStringLiteral("\nCOLOR="))) << info.toStdString();
    EXPECT_EQ(shown(QStringLiteral("Check box"), TBoardState::Hot), hot);

    QTest::mouseClick(board->Control(QStringLiteral("Edit"), TBoardState::Normal), Qt::LeftButton);
    // A normal control's info has a blank line after the section, then its plain keys starting
    // with COLOR.
    EXPECT_TRUE(board->InfoText().startsWith(QStringLiteral("Edit, normal\nSection: EDIT\n\nCOLOR=")))
        << board->InfoText().toStdString();
}
