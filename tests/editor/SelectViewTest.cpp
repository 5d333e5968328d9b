/*
 * These tests cover the image selection window. The parameterised cases load a master value in
 * each mode's syntax and check the text written back. Further tests cover values that cannot be
 * parsed and fields too wide for their syntax. ShownTool shows the window without a modal loop at
 * a chosen scale and grabs the viewport, so the tests can check painted pixels and the results of
 * mouse and wheel input. View coordinates are image pixels times the scale, minus the scroll
 * position.
 */
#include "SelectImageFixture.h"

#include "editor/SelectImageDialog.h"
#include "skinfiles/sStoreUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

struct ValueCase
{
    int mode;
    const char* value;
    // An empty written field means the value must come back exactly as it was read.
    const char* written; // "" when written back unchanged
};

class ReadAndWriteValues : public SelectImageTest, public testing::WithParamInterface<ValueCase>
{
};

const ValueCase valueCases[] = {
    {TFormSelectImage::smBorder, "^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1", ""},
    {TFormSelectImage::smBorder, "^0000^0010^0030^0040^0003^0004^0005^0006^3^1^7^1", ""},
    // All four widths 0: the common width, else a third of a state.
    {TFormSelectImage::smBorder, "^0000^0057^0042^0079^0000^0000^0000^0000^3^0^0^5",
     "^0000^0057^0042^0079^0005^0005^0005^0005^3^0^0^1"},
    {TFormSelectImage::smBorder, "^0000^0057^0042^0079^0000^0000^0000^0000^3^0^0^0",
     "^0000^0057^0042^0079^0004^0007^0004^0007^3^0^0^1"},
    {TFormSelectImage::smBorder, "# (0,57,42,79) (3,0,0,1)", "^0000^0057^0042^0079^0004^0007^0004^0007^3^0^0^1"},
    {TFormSelectImage::smBorder, "# (0,57,42,79) (3,1,2,5)", "^0000^0057^0042^0079^0002^0002^0002^0002^3^1^0^1"},
    {TFormSelectImage::smTexture, "~0067~0141~0069~0145~10~1", ""},
    {TFormSelectImage::smTexture, "~0150~0070~0156~0078~00~0", ""},
    {TFormSelectImage::smTexture, "~0150~0070~0156~0078~03", "~0150~0070~0156~0078~03~0"},
    {TFormSelectImage::smTexture, "~0150~0070~0156~0078~99~0", "~0150~0070~0156~0078~00~0"},
    {TFormSelectImage::smTexture, "# (1,2,3,4) (1,1)", "~0001~0002~0003~0004~00~1"},
    {TFormSelectImage::smGlyph, "@0106@0000@0145@0013@3@0", ""},
    {TFormSelectImage::smGlyph, "@0001@0002@0003@0004@2@1", ""},
    {TFormSelectImage::smGlyph, "# (1,2,3,4) (2,1)", "@0001@0002@0003@0004@2@1"},
    // Values of another syntax leave the defaults: an empty selection at 0, 0.
    {TFormSelectImage::smBorder, "N/A", "^0000^0000^0000^0000^0000^0000^0000^0000^3^1^0^1"},
    {TFormSelectImage::smGlyph, "~0067~0141~0069~0145~10~1", "@0000@0000@0000@0000@3@1"},
};

} // namespace

TEST_P(ReadAndWriteValues, AValueIsReadIntoTheWindowAndWrittenBack)
{
    const ValueCase& entry = GetParam();
    TFormSelectImage tool(form->SettingsFileName);
    tool.SetToolImage(patternBitmap(300, 300));
    tool.Mode = entry.mode;
    tool.LoadMasterValue(entry.value);
    // The expected text is the written field when it is given, and otherwise the value that was
    // read.
    EXPECT_EQ(tool.MasterValue(), *entry.written ? entry.written : entry.value);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ReadAndWriteValues, testing::ValuesIn(valueCases));

TEST_F(SelectImageTest, AValueThatIsNotANumberLeavesTheWindowAsItWas)
{
    TFormSelectImage tool(form->SettingsFileName);
    tool.SetToolImage(patternBitmap(50, 50));
    tool.LoadMasterValue("^0001^0002^0003^0004^0000^0000^0000^0000^1^0^0^1");
    // The "00x9" field makes the load throw EConvertError, and the selection from the earlier load
    // stays as it was, so a failed load changes no part of the window.
    EXPECT_THROW(tool.LoadMasterValue("^0009^0009^0009^00x9^0000^0000^0000^0000^1^0^0^1"), EConvertError);
    EXPECT_EQ(tool.Selection(), (TRect{1, 2, 3, 4}));
}

TEST_F(SelectImageTest, AFieldTooWideForItsSyntaxWritesNothing)
{
    TFormSelectImage tool(form->SettingsFileName);
    tool.Mode = TFormSelectImage::smGlyph;
    tool.SetSelection({0, 0, 12345, 1});
    // 12345 needs five digits, but the glyph syntax has four-digit fields, so nothing is written.
    EXPECT_EQ(tool.MasterValue(), "");
}

namespace {

// The window shown without a modal loop, active, at a scale.
class ShownTool : public SelectImageTest
{
protected:
    void show(const TBitmap& picture, int scale)
    {
        tool = std::make_unique<TFormSelectImage>(form->SettingsFileName);
        tool->SetToolImage(picture);
        tool->show();
        QApplication::setActiveWindow(tool.get());
        // The scale is set after the picture and after the window is shown, through the track bar,
        // as the user would set it.
        tool->sTrackBar1->setValue(scale);
    }
    // Grabs what the viewport has painted, including the selection ring and the guides.
    QImage viewImage() const { return tool->sScrollBox1->viewport()->grab().toImage(); }

    std::unique_ptr<TFormSelectImage> tool;
};

} // namespace

TEST_F(ShownTool, TheSelectionRingCrawlsWithTheAnimation)
{
    show(patternBitmap(200, 200), 4);
    tool->SetSelection({10, 10, 30, 20});
    const QImage before = viewImage();
    tool->Timer1Timer();
    tool->Timer1Timer();
    const QImage after = viewImage();
    // The ring is one image pixel (4 screen pixels) thick over the outermost
    // selected pixels; inside and outside it the picture stays.
    const QRect ring(40, 40, 80, 40);
    // The selection {10, 10, 30, 20} at scale 4 covers view pixels 40 to 120 across and 40 to 80
    // down. Only the top 4-pixel band of the ring is compared across the two timer ticks.
    EXPECT_NE(before.copy(ring.left(), ring.top(), ring.width(), 4), after.copy(ring.left(), ring.top(), ring.width(), 4));
    EXPECT_EQ(before.copy(ring.adjusted(4, 4, -4, -4)), after.copy(ring.adjusted(4, 4, -4, -4)));
    // View pixel (45, 45) is image pixel (11, 11): red 11, green 11, blue 22. Pixel (38, 45) lies
    // just outside the ring, at image pixel (9, 11).
    EXPECT_EQ(before.pixel(45, 45), qRgb(11, 11, 22));
    EXPECT_EQ(before.pixel(38, 45), qRgb(9, 11, 20));
}

// Guides and state dividers show whatever has the focus.
TEST_F(ShownTool, BlueGuidesShowTheBorderWidthsAndRedDashesDivideTheStates)
{
    show(patternBitmap(200, 200), 4);
    tool->SetSelection({10, 10, 40, 30});
    tool->sSpinEdit1->setValue(3);
    tool->sCheckBox1->setChecked(true);
    tool->sCheckBox2->setChecked(false);
    tool->WL->setValue(2);
    tool->WT->setValue(3);
    // The focus is moved off the width boxes to the view, so the checks below show the guides
    // while the view has the focus.
    tool->sScrollBox1->setFocus();
    ASSERT_TRUE(tool->WL->isEnabled());
    const QRgb blue = qRgb(0, 0, 255);
    // State width 116 / 3 = 38, image height 76 / 2 = 38 (view pixels).
    const int left = 40, top = 40;
    const QImage guided = viewImage();
    // WL = 2 places a vertical guide 2 x 4 view pixels from the left, and WT = 3 places a
    // horizontal guide 12 pixels down. The guide can also be read 16 pixels above the top.
    EXPECT_EQ(guided.pixel(left + 2 * 4, top + 20), blue);
    EXPECT_EQ(guided.pixel(left + 20, top + 3 * 4), blue);
    EXPECT_EQ(guided.pixel(left + 2 * 4, top - 4 * 4), blue);
    for (int divider : {left + 38, left + 76})
        EXPECT_EQ(guided.pixel(divider, top - 4 * 4), qRgb(255, 0, 0)) << divider;
    // View pixel left + 57 lies between the two dividers and must not be red.
    EXPECT_NE(guided.pixel(left + 57, top - 4 * 4), qRgb(255, 0, 0));
}

TEST_F(ShownTool, DraggingAGuideSetsItsBorderWidthAndMovesNoSelection)
{
    show(patternBitmap(200, 200), 4);
    tool->SetSelection({10, 10, 40, 30});
    tool->sCheckBox1->setChecked(false); // no mask below the picture
    tool->sCheckBox2->setChecked(false);
    tool->WL->setValue(2);
    tool->WB->setValue(2);
    const TRect selection = tool->Selection();
    QWidget* view = tool->sScrollBox1->viewport();
    const int left = 40, top = 40; // one state 116 wide, 76 high in view pixels
    const struct
    {
        QPoint grab;
        QPoint drop;
        QSpinBox* box;
        int width;
    } drags[] = {
        {{left + 2 * 4, top + 30}, {left + 5 * 4 + 1, top + 30}, tool->WL, 5},
        {{left + 50, top + 76 - 4}, {left + 50, top + 76 - 2 * 4}, tool->WB, 3},
    };
    for (const auto& d : drags) {
        // A press on a guide followed by a drop sets that guide's width box. Grabbing at left + 8
        // (WL 2) and dropping at left + 21 gives 21 / 4 = 5.
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, d.grab);
        QTest::mouseMove(view, d.drop);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, d.drop);
        EXPECT_EQ(d.box->value(), d.width);
    }
    // The selection is unchanged, so a press on a guide does not start a new selection.
    EXPECT_EQ(tool->Selection(), selection);
}

// A soft PNG glow keeps its alpha on screen: half covered squares, not a
// hard ring on black.
TEST_F(ShownTool, TransparentPixelsShowTheCheckerboardBlendedByTheirAlpha)
{
    TBitmap glow(16, 4, TPixelFormat::pf32bit);
    for (int y = 0; y < 4; ++y)
        std::fill_n(glow.ScanLine(y), 16 * 4, std::uint8_t(0));
    glow.ScanLine(0)[3] = 128; // black at half alpha
    show(glow, 1);
    const QImage view = viewImage();
    // Black at alpha 128 over a white square gives 255 x (1 - 128 / 255) = 127. The fully
    // transparent pixels show the checkerboard unblended: white at x = 1, and 0xCC in the next
    // 8-pixel square at x = 8.
    EXPECT_EQ(view.pixel(0, 0), qRgb(127, 127, 127));
    EXPECT_EQ(view.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(view.pixel(8, 0), qRgb(0xCC, 0xCC, 0xCC));
}

TEST_F(ShownTool, PlusAndMinusBesideTheScaleStepIt)
{
    show(patternBitmap(20, 20), 2);
    QTest::mouseClick(tool->findChild<QToolButton*>("ScaleUp"), Qt::LeftButton);
    EXPECT_EQ(tool->sTrackBar1->value(), 3);
    QTest::mouseClick(tool->findChild<QToolButton*>("ScaleDown"), Qt::LeftButton);
    QTest::mouseClick(tool->findChild<QToolButton*>("ScaleDown"), Qt::LeftButton);
    // Plus stepped 2 to 3, and two minus clicks bring it down to 1.
    EXPECT_EQ(tool->sTrackBar1->value(), 1);
}

TEST_F(ShownTool, AHugePictureAtScale8StaysUsable)
{
    TBitmap huge(4000, 4000);
    show(huge, 8);
    QScrollBar* horizontal = tool->sScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = tool->sScrollBox1->verticalScrollBar();
    // The scroll range is the picture at scale 8 plus a 25-pixel margin, minus the viewport width.
    EXPECT_EQ(horizontal->maximum(), 4000 * 8 + 25 - tool->sScrollBox1->viewport()->width());
    horizontal->setValue(horizontal->maximum());
    vertical->setValue(vertical->maximum());
    QWidget* view = tool->sScrollBox1->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(view, QPoint(view->width() - 1, view->height() - 1));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() - 1, view->height() - 1));
    // The selection may reach into the margin beyond the picture.
    EXPECT_EQ(tool->Selection().Right, (horizontal->value() + view->width() - 1) / 8 + 1);
    EXPECT_FALSE(viewImage().isNull());
}

TEST_F(ShownTool, TheWheelScrollsByEightImagePixels)
{
    show(patternBitmap(200, 200), 4);
    QWidget* view = tool->sScrollBox1->viewport();
    QWheelEvent down(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    // One wheel notch (-120) scrolls down 8 image pixels, which is 32 view pixels at scale 4.
    EXPECT_EQ(tool->ScrollPosition(), QPoint(0, 32));
    QWheelEvent left(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &left);
    // With Control held, the same notch scrolls sideways instead.
    EXPECT_EQ(tool->ScrollPosition(), QPoint(32, 32));
}

TEST_F(ShownTool, TheMoveModePansThePicture)
{
    show(patternBitmap(200, 200), 8);
    tool->sScrollBox1->horizontalScrollBar()->setValue(400);
    tool->sScrollBox1->verticalScrollBar()->setValue(400);
    viewImage();
    ASSERT_TRUE(tool->sSpeedButton2->isEnabled());
    QTest::mouseClick(tool->sSpeedButton2, Qt::LeftButton);
    QWidget* view = tool->sScrollBox1->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(130, 90));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(130, 90));
    // The pointer moved by (+30, -10) and the scroll moved by (-30, +10), so the picture follows
    // the pointer. The selection stays empty.
    EXPECT_EQ(tool->ScrollPosition(), QPoint(370, 410));
    EXPECT_EQ(tool->Selection(), (TRect{0, 0, 0, 0}));
}

TEST_F(ShownTool, ACtrlDragScrollsTheViewAndTheSelectionGrowsWithIt)
{
    show(patternBitmap(200, 200), 4);
    QWidget* view = tool->sScrollBox1->viewport();
    // The press at (21, 21) falls on image pixel 5 at scale 4, the selection's first corner.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(21, 21));
    QMouseEvent move(QEvent::MouseMove, QPointF(61, 61), view->mapToGlobal(QPointF(61, 61)), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(61, 61));
    EXPECT_EQ(tool->ScrollPosition(), QPoint(40, 40));
    // The far corner stays under the last pointer position, now 40 pixels further on.
    EXPECT_EQ(tool->Selection(), (TRect{5, 5, 16, 16}));
}
