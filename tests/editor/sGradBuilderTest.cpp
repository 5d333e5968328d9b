/*
 * Exercises the gradient builder window through its widgets. Markers on a strip are added,
 * dragged, deleted and recoloured with mouse events, and the resulting Steps(), GetDataString()
 * and Result() are checked. Colour choices and confirmations are queued in advance on
 * ScriptedDialogs. The fixture keeps one shown builder; tests with their own data build a fresh
 * one, call SetData before show, and read it back. EditGradient is run modally through EditWith.
 */
#include "editor/sGradBuilder.h"

#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string_view>

namespace {

// The end colour a fresh builder uses, compared in the data string and in the preview's bottom
// pixel.
const TColor Shadow = ColorToRGB(0xFF000010);

std::string Num(TColor c)
{
    // Printed as signed 32-bit, as the data string writes colours, so a value with the top bit set
    // comes out negative.
    return std::to_string(std::int32_t(c));
}

class GradBuilder : public ::testing::Test
{
protected:
    // Shown at once so the child widgets are visible and take mouse events.
    GradBuilder() { builder.show(); }

    template <class W>
    W* child(const char* name)
    {
        W* w = builder.findChild<W*>(name);
        // A missing child is reported by its name but still returned as null.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    TGradPoint* addPoint(int top)
    {
        // Clicks 14 pixels in from the strip's left at height top; the new marker is taken from
        // the end of Points().
        QTest::mouseClick(builder.Strip(), Qt::LeftButton, {}, QPoint(14, top));
        return builder.Points().back();
    }

    void openMenu(TGradPoint* point)
    {
        QTest::mousePress(point, Qt::RightButton, {}, QPoint(3, 3));
        QTest::mouseRelease(point, Qt::RightButton, {}, QPoint(3, 3));
        // The menu is opened by sending the context-menu event directly at the same point the
        // mouse pressed.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), point->mapToGlobal(QPoint(3, 3)));
        // The offscreen platform reports that pop-ups cannot raise or grab the keyboard.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QApplication::sendEvent(point, &menu);
        qInstallMessageHandler(previous);
    }

    void deletePoint(TGradPoint* point)
    {
        openMenu(point);
        builder.DeleteAction()->trigger();
        builder.PointMenu()->close();
    }

    std::vector<int> tops() const
    {
        std::vector<int> result;
        // Points() lists the two end markers first and added markers in the order added, as the
        // expected tops show.
        for (const TGradPoint* p : builder.Points())
            result.push_back(p->y());
        return result;
    }

    std::vector<std::uint32_t> percents() const
    {
        std::vector<std::uint32_t> result;
        for (const GradientStep& s : builder.Steps())
            result.push_back(s.Percent);
        return result;
    }

    ScriptedDialogs dialogs;
    TGradBuilder builder;
};

TEST_F(GradBuilder, FreshBuilderAcceptedAtOnceGivesWhiteToShadow)
{
    EXPECT_EQ(builder.windowTitle(), "Gradient builder");
    // The end markers sit at 0 and 214, the markers' full travel.
    EXPECT_EQ(tops(), (std::vector<int>{0, 214}));
    EXPECT_TRUE(child<QRadioButton>("sRadioButton1")->isChecked());
    click("sButton1");
    EXPECT_EQ(builder.Result(), TGradBuilder::mrOK);
    // Two steps of five fields: white to Shadow at 100 percent, then a closing Shadow-to-Shadow
    // step with 0.
    EXPECT_EQ(builder.GetDataString(), "16777215;" + Num(Shadow) + ";100;0;0;" + Num(Shadow) + ";" + Num(Shadow) + ";0;0;0");
}

TEST_F(GradBuilder, MarkerTwentyTwoPixelsDownMakesATenPercentStep)
{
    addPoint(22);
    // 22 of 214 pixels is about 10.3 percent, giving 10; the remaining 90 goes to the next step
    // and the closing step keeps 0.
    EXPECT_EQ(percents(), (std::vector<std::uint32_t>{10, 90, 0}));
    EXPECT_EQ(builder.Steps()[0].Color2, clWhite);
}

TEST_F(GradBuilder, HorizontalChangesOnlyTheModes)
{
    addPoint(21);
    addPoint(107);
    const TsGradArray before = builder.Steps();
    // Going horizontal leaves marker positions, shares and colours as they were and only sets
    // every step's Mode to 1.
    click("sRadioButton2");
    EXPECT_EQ(tops(), (std::vector<int>{0, 214, 21, 107}));
    ASSERT_EQ(builder.Steps().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(builder.Steps()[i].Mode, 1);
        EXPECT_EQ(builder.Steps()[i].Percent, before[i].Percent);
        EXPECT_EQ(builder.Steps()[i].Color1, before[i].Color1);
    }
}

TEST_F(GradBuilder, DiagonalSelectorChangeMakesFiveTriangleSteps)
{
    // The triangles direction has no markers; the centre colour ends the first step and starts the
    // second.
    click("sRadioButton3");
    EXPECT_TRUE(builder.Points().empty());
    dialogs.chooseColor(0x123456);
    click("sColorSelect5"); // the centre
    // Four shares of 24 and a closing 0 step, whose two colours are equal.
    EXPECT_EQ(percents(), (std::vector<std::uint32_t>{24, 24, 24, 24, 0}));
    for (const GradientStep& s : builder.Steps())
        EXPECT_EQ(s.Mode, 2);
    EXPECT_EQ(builder.Steps()[0].Color2, 0x123456u);
    EXPECT_EQ(builder.Steps()[1].Color1, 0x123456u);
    EXPECT_EQ(builder.Steps()[0].Color1, clWhite);
    EXPECT_EQ(builder.Steps()[4].Color1, builder.Steps()[4].Color2);
}

TEST_F(GradBuilder, DeletingTwoMarkersLeavesTheRest)
{
    TGradPoint* a = addPoint(44);
    addPoint(107);
    TGradPoint* c = addPoint(176);
    // 107 of 214 pixels is 50 percent, so the middle marker splits the strip evenly once the other
    // two are gone.
    deletePoint(a);
    deletePoint(c);
    EXPECT_EQ(tops(), (std::vector<int>{0, 214, 107}));
    EXPECT_EQ(percents(), (std::vector<std::uint32_t>{50, 50, 0}));
    openMenu(builder.Points()[0]);
    // Points()[0] is an end marker, whose menu offers no delete.
    EXPECT_FALSE(builder.DeleteAction()->isEnabled()) << "the end markers stay";
    builder.PointMenu()->close();
}

TEST_F(GradBuilder, MarkersAtTheSameHeightPassThroughTheLaterOne)
{
    addPoint(64);
    dialogs.chooseColor(0x0000FF);
    // The second marker at 64 is the one double-clicked; 64 of 214 gives 30, and the first step
    // ends in the queued colour.
    QTest::mouseDClick(addPoint(64), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(percents(), (std::vector<std::uint32_t>{30, 70, 0, 0}));
    EXPECT_EQ(builder.Steps()[0].Color2, 0x0000FFu);
}

TEST_F(GradBuilder, DraggingMovesMiddleMarkersVerticallyOnly)
{
    TGradPoint* point = addPoint(50);
    QTest::mousePress(point, Qt::LeftButton, {}, QPoint(5, 3));
    QTest::mouseMove(point, QPoint(9, 47));
    QTest::mouseRelease(point, Qt::LeftButton, {}, QPoint(9, 47));
    // The 44-pixel vertical move carries the marker from 50 to 94 while x stays at 5; the 4-pixel
    // sideways move is dropped.
    EXPECT_EQ(point->pos(), QPoint(5, 94));
    EXPECT_EQ(percents().front(), 44u); // 94 of the markers' 214 pixels of travel
    TGradPoint* first = builder.Points()[0];
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(5, 3));
    QTest::mouseMove(first, QPoint(5, 60));
    QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(5, 60));
    // An end marker stays at the top however far it is dragged.
    EXPECT_EQ(first->y(), 0);
}

TEST_F(GradBuilder, ShortOrAbsentGradientsOpenVerticalWithTheEndMarkers)
{
    // An empty list and a single step both open with only the two end markers and direction 0,
    // even though that single step carries Mode 1.
    for (const TsGradArray& input : {TsGradArray{}, TsGradArray{{clBlack, clWhite, 50, 1, 0}}}) {
        TGradBuilder fresh;
        fresh.SetData(input);
        fresh.show();
        EXPECT_EQ(fresh.Points().size(), 2u);
        EXPECT_EQ(fresh.GetDirection(), 0);
    }
}

TEST_F(GradBuilder, GivenGradientComesBackThroughTheMarkers)
{
    TGradBuilder fresh;
    fresh.SetData({{clBlack, 0x00FF00, 20, 1, 0}, {0x00FF00, clWhite, 80, 1, 0}, {clWhite, clWhite, 0, 1, 0}});
    fresh.show();
    // All three steps carry Mode 1, so the builder opens horizontal, and the string gives the
    // steps back field for field.
    EXPECT_EQ(fresh.GetDirection(), 1);
    EXPECT_EQ(fresh.GetDataString(), "0;65280;20;1;0;65280;16777215;80;1;0;16777215;16777215;0;1;0");
}

// Opening a gradient, or recolouring one of its stops, keeps every step's share.
TEST_F(GradBuilder, SharesSurviveOpeningAndADoubleClickOnAnyStop)
{
    const std::vector<std::vector<std::uint32_t>> cases{{100}, {1, 99}, {99, 1}, {33, 33, 34}, {10, 20, 30, 40},
                                                        {5, 5, 5, 5, 5, 75}};
    for (const auto& shares : cases) {
        TsGradArray steps;
        for (std::uint32_t share : shares)
            steps.push_back({clBlack, clWhite, share, 0, 0});
        // Each list ends with a 0-share closing step, as GetDataString writes it.
        steps.push_back({clWhite, clWhite, 0, 0, 0});
        TGradBuilder fresh;
        fresh.SetData(steps);
        fresh.show();
        std::vector<std::uint32_t> expected = shares;
        expected.push_back(0);
        // With the single share of 100 there are only two markers, so Points()[1] and back() are
        // the same stop, double-clicked twice.
        for (TGradPoint* stop : {fresh.Points()[0], fresh.Points()[1], fresh.Points().back()}) {
            dialogs.chooseColor(0x00FF00);
            QTest::mouseDClick(stop, Qt::LeftButton, {}, QPoint(3, 3));
            std::vector<std::uint32_t> got;
            for (const GradientStep& s : fresh.Steps())
                got.push_back(s.Percent);
            EXPECT_EQ(got, expected) << "stop " << stop->objectName().toStdString() << " of " << shares.size() << " shares";
        }
    }
}

// Shares from a damaged value can add up to far more than the whole.
TEST_F(GradBuilder, SharesPastTheWholeLeaveTheMarkersOnTheStrip)
{
    TGradBuilder fresh;
    // The first share alone is far past 100, yet the third marker still ends at 214, the bottom of
    // its travel.
    fresh.SetData({{clBlack, clWhite, 4000000000u, 0, 0}, {clWhite, clBlack, 70, 0, 0}, {clBlack, clBlack, 0, 0, 0}});
    fresh.show();
    ASSERT_EQ(fresh.Points().size(), 3u);
    EXPECT_EQ(fresh.Points()[2]->y(), 214);
}

TEST_F(GradBuilder, PreviewIsPaintedWithTheGradientPainter)
{
    const QImage preview = child<QWidget>("PaintBox1")->grab().toImage();
    // Top row white and bottom row Shadow, the two ends of the default gradient.
    EXPECT_EQ(preview.pixel(10, 0), qRgb(255, 255, 255));
    EXPECT_EQ(preview.pixel(10, preview.height() - 1), qRgb(GetRValue(Shadow), GetGValue(Shadow), GetBValue(Shadow)));
}

// The linear and the triangles box share one place: showing both drew their
// titles over each other.
TEST_F(GradBuilder, OnlyTheBoxOfTheChosenDirectionIsShown)
{
    const struct
    {
        const char* radio;
        bool linear;
    } cases[] = {{nullptr, true}, {"sRadioButton3", false}, {"sRadioButton2", true}, {"sRadioButton3", false},
                 {"sRadioButton1", true}};
    for (const auto& c : cases) {
        if (c.radio)
            click(c.radio);
        EXPECT_EQ(child<QGroupBox>("sGroupBox1")->isVisible(), c.linear) << (c.radio ? c.radio : "at the start");
        EXPECT_EQ(child<QGroupBox>("sGroupBox2")->isVisible(), !c.linear) << (c.radio ? c.radio : "at the start");
    }
}

TEST_F(GradBuilder, ClearAsksFirst)
{
    // The first No keeps the builder open; only the Yes closes it with mrClear, and both questions
    // are recorded.
    dialogs.answerNo();
    click("sButton2");
    EXPECT_TRUE(builder.isVisible());
    dialogs.answerYes();
    click("sButton2");
    EXPECT_FALSE(builder.isVisible());
    EXPECT_EQ(builder.Result(), TGradBuilder::mrClear);
    ASSERT_EQ(dialogs.asked(ScriptedDialogs::Kind::Confirm).size(), 2u);
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::Confirm)[0].text,
              "Are you sure that want to clear a current gradient information??");
}

// Runs EditGradient with the modal builder answered by a button, or closed.
bool EditWith(ScriptedDialogs& dialogs, const char* button, QString& data)
{
    // The builder is modal inside EditGradient, so the handler that presses its button is
    // registered before the call.
    dialogs.drive<TGradBuilder>([&dialogs, button](TGradBuilder& builder) {
        if (!button) {
            builder.close();
            return;
        }
        if (std::string_view(button) == "sButton2")
            dialogs.answerYes(); // clearing asks first
        QTest::mouseClick(builder.findChild<QPushButton*>(button), Qt::LeftButton);
    });
    return EditGradient(nullptr, data);
}

TEST(EditGradient, OkClearCancelAndClose)
{
    ScriptedDialogs dialogs;
    QString data = QStringLiteral("0;255;100;0;0;255;255;0;0;0");
    // sButton1 keeps the value and reports true; BitBtn1 and closing report false and keep it too;
    // sButton2 reports true and writes "N/A".
    EXPECT_TRUE(EditWith(dialogs, "sButton1", data));
    EXPECT_EQ(data.toStdString(), "0;255;100;0;0;255;255;0;0;0");
    EXPECT_FALSE(EditWith(dialogs, "BitBtn1", data));
    EXPECT_FALSE(EditWith(dialogs, nullptr, data)) << "closing the window keeps the gradient";
    EXPECT_EQ(data.toStdString(), "0;255;100;0;0;255;255;0;0;0");
    EXPECT_TRUE(EditWith(dialogs, "sButton2", data));
    EXPECT_EQ(data.toStdString(), "N/A");
    // The "x" in place of a colour makes the value unreadable, so OK yields the fresh builder's
    // white-to-Shadow string.
    data = QStringLiteral("1;x;3;0;0;4;5;6;0;0");
    EXPECT_TRUE(EditWith(dialogs, "sButton1", data)) << "a damaged value opens as a fresh gradient";
    EXPECT_EQ(data.toStdString(),
              "16777215;" + Num(Shadow) + ";100;0;0;" + Num(Shadow) + ";" + Num(Shadow) + ";0;0;0");
}

} // namespace

// The builder says how its stops, or its corners, are edited.
TEST_F(GradBuilder, AHintSaysHowTheShownBoxIsEdited)
{
    const auto* hint = builder.findChild<QLabel*>(QStringLiteral("Hint"));
    ASSERT_NE(hint, nullptr);
    // Only the hint's opening words are matched, and they change from the strip's wording to the
    // corners' when triangles are picked.
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Click the strip to add a stop")));
    builder.findChild<QRadioButton*>(QStringLiteral("sRadioButton3"))->click();
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Click a corner")));
}
