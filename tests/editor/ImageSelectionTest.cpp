/*
 * Drives the image selection tool through scripted dialogs and checks the value text that
 * ChooseImageValue returns for each image kind. Each test registers a callback with dialogs.drive,
 * and that callback runs on the TFormSelectImage window once ChooseImageValue opens it. The
 * callback sets the scale, drags or types a selection, sets options, and then presses OK, Cancel
 * or Escape. Border values are '^' fields, glyph values '@' fields, texture values '~' fields and
 * file values '!' fields, and the dragged last pixel is stored as an exclusive right and bottom
 * edge. Other tests cover file picking, scroll and scale behaviour, saved settings and the single
 * error shown for unreadable input.
 */
#include "SelectImageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using Kind = ScriptedDialogs::Kind;

// One case of the parameterised test: a kind, a drag, options set before OK, and the value that
// must result.
struct ExampleSelection
{
    const char* name;
    TovImgType kind;
    // Image pixels, not screen pixels; the test multiplies them by the scale only to scroll near
    // them.
    QPoint firstPixel;
    // Inclusive last pixel of the drag, so the right and bottom fields come out one greater: 6 and
    // 56 give 0007 and 0057.
    QPoint lastPixel;
    // Runs after the drag, because a drag can reset options such as the state count to the tool's
    // defaults.
    std::function<void(TFormSelectImage&)> setOptions;
    // Exact Latin-1 value text compared with ChooseImageValue's result.
    const char* expected;
};

// In the texture and glyph cases the last two fields echo the options: combo index 10 becomes
// "~10", spin value 3 becomes "@3", and an unchecked box becomes 0.
const ExampleSelection examples[] = {
    {"BorderMask", itisaBorder, {4, 51}, {6, 56},
     [](TFormSelectImage& tool) {
         tool.sSpinEdit1->setValue(1);
         tool.sCheckBox1->setChecked(false);
         tool.sCheckBox5->setChecked(true);
         tool.sCheckBox2->setChecked(false);
         tool.WL->setValue(0);
         tool.WT->setValue(1);
         tool.WR->setValue(2);
         tool.WB->setValue(1);
     },
     "^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1"},
    {"DiscreteTiledPattern", itisaTexture, {67, 141}, {68, 144},
     [](TFormSelectImage& tool) {
         tool.sComboBox1->setCurrentIndex(10);
         tool.sCheckBox1->setChecked(true);
     },
     "~0067~0141~0069~0145~10~1"},
    {"Glyph", itisaGlyph, {106, 0}, {144, 12},
     [](TFormSelectImage& tool) {
         tool.sSpinEdit1->setValue(3);
         tool.sCheckBox1->setChecked(false);
     },
     "@0106@0000@0145@0013@3@0"},
};

// The parameter is an index into examples paired with the tool's scale.
class SelectFromMasterExamples : public SelectImageTest, public testing::WithParamInterface<std::tuple<int, int>>
{
};

} // namespace

TEST_P(SelectFromMasterExamples, DraggedSelectionsGiveTheValueOfTheirSyntax)
{
    // The structured binding unpacks the (example index, scale) tuple.
    const auto [exampleIndex, scale] = GetParam();
    const ExampleSelection& example = examples[exampleIndex];
    // With master-only checked no confirm question is asked, so the tool window is the only thing
    // recorded.
    Control<QCheckBox>(*form, "CheckBoxMasterOnly")->setChecked(true);
    QToolButton reset;
    reset.setEnabled(false);
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // The scale is set before scrolling so the scroll bar ranges already match the scaled
        // image.
        tool.sTrackBar1->setValue(scale);
        // Scrolled near the selection, so the drag works through scrolled positions.
        tool.sScrollBox1->horizontalScrollBar()->setValue(std::max(0, example.firstPixel.x() * scale - 40));
        // Worked example: for the border case at scale 4 this gives max(0, 4*4-40) = 0
        // horizontally and 51*4-40 = 164 vertically.
        tool.sScrollBox1->verticalScrollBar()->setValue(std::max(0, example.firstPixel.y() * scale - 40));
        dragSelection(tool, example.firstPixel, example.lastPixel);
        example.setOptions(tool);
        clickOk(tool);
    });
    // "N/A" is not a valid value, so the result comes only from the drag and the options.
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("N/A"), example.kind, &reset), QString::fromLatin1(example.expected));
    // Every scripted answer must have been consumed.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(reset.isEnabled());
    ASSERT_EQ(dialogs.asked().size(), 1u) << "the tool is the only window, no question is asked";
    EXPECT_EQ(dialogs.asked().front().kind, Kind::Window);
}

// Three examples times scales 1 and 4 make six instances, named for example "GlyphAtScale4".
INSTANTIATE_TEST_SUITE_P(AtScales1And4, SelectFromMasterExamples,
                         testing::Combine(testing::Range(0, int(std::size(examples))), testing::Values(1, 4)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(examples[std::get<0>(info.param)].name) + "AtScale"
                                    + std::to_string(std::get<1>(info.param));
                         });

TEST_F(SelectImageTest, AnExistingValueOpensWithItsSelectionAndOptions)
{
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // The stored exclusive edges come back unchanged as the selection rectangle.
        EXPECT_EQ(tool.Selection(), (TRect{4, 51, 7, 57}));
        EXPECT_EQ(tool.sSpinEdit1->value(), 1);
        EXPECT_FALSE(tool.sCheckBox1->isChecked());
        EXPECT_TRUE(tool.sCheckBox5->isChecked());
        EXPECT_FALSE(tool.sCheckBox2->isChecked());
        // A border value shows both border groups and hides the texture group.
        EXPECT_TRUE(tool.GroupBorder->isVisible());
        EXPECT_TRUE(tool.GroupBorderOptions->isVisible());
        EXPECT_FALSE(tool.GroupTex->isVisible());
        // Only the state count changes: the rest comes back as it was.
        tool.sSpinEdit1->setValue(2);
        clickOk(tool);
    });
    // Only the ninth field, the state count, changes from 1 to 2.
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1"), itisaBorder),
              QStringLiteral("^0004^0051^0007^0057^0000^0001^0002^0001^2^0^4^1"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(SelectImageTest, UseForAllEdgesKeepsTheTypedWidthWithinHalfAState)
{
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // A 20 by 20 selection; after the drag the state count is 3 and the use-for-all-edges box
        // is checked.
        dragSelection(tool, {10, 10}, {29, 29});
        ASSERT_EQ(tool.sSpinEdit1->value(), 3);
        ASSERT_TRUE(tool.sCheckBox2->isChecked());
        tool.WL->setFocus();
        tool.WL->selectAll();
        // Typed into the field rather than set, so the edit passes through keyboard handling.
        QTest::keyClicks(tool.WL, QStringLiteral("5"));
        // The typed 5 is cut to 2 and copied to every edge: with one width for all edges, two
        // opposite widths must fit within a state of the 20-pixel selection split three ways.
        EXPECT_EQ(tool.WL->value(), 2);
        EXPECT_EQ(tool.WT->value(), 2);
        EXPECT_EQ(tool.WR->value(), 2);
        EXPECT_EQ(tool.WB->value(), 2);
        clickOk(tool);
    });
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("N/A"), itisaBorder),
              QStringLiteral("^0010^0010^0030^0030^0002^0002^0002^0002^3^1^0^1"));
}

TEST_F(SelectImageTest, WithoutUseForAllEdgesOppositeWidthsShareTheState)
{
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // Mirroring the line's numbers, opposite widths together may not exceed 9 across and 4
        // down.
        dragSelection(tool, {1, 1}, {30, 10}); // 30 x 10, three states of 10, a mask: w = 9, h = 4
        tool.sCheckBox2->setChecked(false);
        // 12 alone exceeds the shared limit and is cut to 9.
        tool.WL->setValue(12);
        EXPECT_EQ(tool.WL->value(), 9);
        tool.WR->setValue(3);
        // Raising the right width to 3 lowers the left one to 6, keeping the sum at 9.
        EXPECT_EQ(tool.WL->value(), 6);
        tool.WT->setValue(3);
        tool.WB->setValue(2);
        // With a bottom of 2, the top's 3 is cut to 2, keeping the sum at 4.
        EXPECT_EQ(tool.WT->value(), 2);
        clickCancel(tool);
    });
    // The result is not checked; the value only sets the state count and mask the tool opens with.
    ChooseImageValue(*form, QStringLiteral("^0000^0000^0000^0000^0000^0000^0000^0000^3^1^0^1"), itisaBorder);
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(SelectImageTest, DraggingUpAndLeftSelectsFromThePointerToTheStart)
{
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        tool.sTrackBar1->setValue(4);
        // Dragging from the bottom right to the top left.
        dragSelection(tool, {30, 40}, {20, 35});
        // The start pixel is still included: the right and bottom edges become 30+1 and 40+1.
        EXPECT_EQ(tool.Selection(), (TRect{20, 35, 31, 41}));
        // The labels report the exclusive span: 31-20 = 11 and 41-35 = 6.
        EXPECT_EQ(tool.LabelWidth->text(), QStringLiteral("W : 11"));
        EXPECT_EQ(tool.LabelHeight->text(), QStringLiteral("H : 6"));
        clickOk(tool);
    });
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("@0000@0000@0000@0000@1@0"), itisaGlyph),
              QStringLiteral("@0020@0035@0031@0041@1@0"));
}

TEST_F(SelectImageTest, TypedEdgesSetTheSelection)
{
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // The four spin edits are typed left, top, right and bottom edges in value form.
        tool.sSpinEdit2->setValue(150);
        tool.sSpinEdit3->setValue(7);
        tool.sSpinEdit4->setValue(152);
        tool.sSpinEdit5->setValue(9);
        // ViewSelection shows the last pixel inclusively, one less on the right and bottom than
        // the typed edges.
        EXPECT_EQ(tool.ViewSelection(), (TRect{150, 7, 151, 8}));
        clickOk(tool);
    });
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("~0000~0000~0001~0001~00~0"), itisaTexture),
              QStringLiteral("~0150~0007~0152~0009~00~0"));
}

TEST_F(SelectImageTest, CancellingKeepsTheValueAndStillSavesScaleAndWindowState)
{
    const QString value = QStringLiteral("@0106@0000@0145@0013@3@0");
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        tool.sTrackBar1->setValue(6);
        dragSelection(tool, {1, 1}, {5, 5});
        // Escape cancels like the cancel button.
        QTest::keyClick(&tool, Qt::Key_Escape);
    });
    EXPECT_EQ(ChooseImageValue(*form, value, itisaGlyph), value);
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    // The scale and window state are saved to the selection settings even though the value is
    // kept.
    EXPECT_EQ(selectionSetting("Scale"), "6");
    EXPECT_EQ(selectionSetting("WindowState"), "0");
}

TEST_F(SelectImageTest, TheRememberedScaleAndAMaximizedWindowComeBack)
{
    writeSettings("[Selection]\r\nScale=7\r\nWindowState=2\r\n");
    // Built directly without dialogs, so only the constructor's reading of the settings is tested.
    TFormSelectImage tool(form->SettingsFileName);
    EXPECT_EQ(tool.sTrackBar1->value(), 7);
    EXPECT_EQ(tool.Scale(), 7);
    // A saved WindowState of 2 reopens the window maximized.
    EXPECT_TRUE(tool.windowState() & Qt::WindowMaximized);
}

TEST_F(SelectImageTest, ABorderValueOf47CharactersIsNotRead)
{
    const QString value = QStringLiteral("^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^");
    // One character short of a full border value, which is 48 characters long.
    ASSERT_EQ(value.size(), 47);
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // The value is ignored entirely: selection, state count and checkboxes keep the tool's
        // defaults.
        EXPECT_EQ(tool.Selection(), (TRect{0, 0, 0, 0}));
        EXPECT_EQ(tool.sSpinEdit1->value(), 3);
        EXPECT_TRUE(tool.sCheckBox1->isChecked());
        EXPECT_FALSE(tool.sCheckBox5->isChecked());
        clickCancel(tool);
    });
    // Cancelling returns the unread value as it was.
    EXPECT_EQ(ChooseImageValue(*form, value, itisaBorder), value);
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(SelectImageTest, PatternMaskIsOnlyForDiscreteTiles)
{
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        EXPECT_TRUE(tool.GroupTex->isVisible());
        EXPECT_FALSE(tool.GroupBorder->isVisible());
        EXPECT_FALSE(tool.GroupBorderOptions->isVisible());
        // Combo index 10 enables the mask checkbox and keeps it checked.
        EXPECT_EQ(tool.sComboBox1->currentIndex(), 10);
        EXPECT_TRUE(tool.sCheckBox1->isEnabled());
        EXPECT_TRUE(tool.sCheckBox1->isChecked());
        tool.sComboBox1->setCurrentIndex(1);
        // Any other index disables the mask box and clears it, so the value ends in "~01~0".
        EXPECT_FALSE(tool.sCheckBox1->isEnabled());
        EXPECT_FALSE(tool.sCheckBox1->isChecked());
        clickOk(tool);
    });
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("~0067~0141~0069~0145~10~1"), itisaTexture),
              QStringLiteral("~0067~0141~0069~0145~01~0"));
}

TEST_F(SelectImageTest, TheViewScrollsToASelectionOutOfSight)
{
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        const QSize view = tool.sScrollBox1->viewport()->size();
        // At scale 8 the selection's top-left pixel (100, 120) is centred: 800 and 960, each minus
        // half the viewport.
        EXPECT_EQ(tool.ScrollPosition(), QPoint(100 * 8 - view.width() / 2, 120 * 8 - view.height() / 2));
        clickCancel(tool);
    });
    // Written after drive because the callback runs only when ChooseImageValue opens the tool,
    // which reads the scale then.
    writeSettings("[Selection]\r\nScale=8\r\n");
    ChooseImageValue(*form, QStringLiteral("@0100@0120@0105@0125@1@0"), itisaGlyph);
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(SelectImageTest, ChangingTheScaleKeepsTheImagePixelAtTheTopLeft)
{
    TFormSelectImage tool(form->SettingsFileName);
    tool.SetToolImage(patternBitmap(200, 200));
    tool.show();
    tool.sTrackBar1->setValue(4);
    // 203 / 4 rounds down to image pixel 50.
    tool.sScrollBox1->horizontalScrollBar()->setValue(203); // image pixel 50
    // 41 / 4 rounds down to image pixel 10.
    tool.sScrollBox1->verticalScrollBar()->setValue(41);    // image pixel 10
    tool.sTrackBar1->setValue(8);
    // The same pixels at scale 8: 50*8 = 400 and 10*8 = 80.
    EXPECT_EQ(tool.ScrollPosition(), QPoint(400, 80));
    // The scroll range allows a 25-pixel margin beyond the scaled image.
    EXPECT_EQ(tool.sScrollBox1->horizontalScrollBar()->maximum(),
              200 * 8 + 25 - tool.sScrollBox1->viewport()->width());
}

TEST_F(SelectImageTest, PickedFilesBecomeFileValues)
{
    writeBitmap(QStringLiteral("ButtonHuge.bmp"), 90, 40);
    const struct
    {
        // A width of 0 leaves the four edge-width fields out of the value entirely.
        int width;
        const char* expected;
    } cases[] = {{0, "!BUTTONHUGE.BMP!3!1!0"}, {3, "!BUTTONHUGE.BMP!3!1!0!0003!0003!0003!0003"}};
    for (const auto& entry : cases) {
        // Declines the master-bitmap question so that the file dialog follows.
        dialogs.answerNo();
        dialogs.chooseFile(skinFolder() + QStringLiteral("/ButtonHuge.bmp"));
        dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
            // A picked file is selected whole, 90 by 40.
            EXPECT_EQ(tool.Selection(), (TRect{0, 0, 90, 40}));
            EXPECT_TRUE(tool.GroupBorder->isVisible());
            tool.sSpinEdit1->setValue(3);
            tool.sCheckBox1->setChecked(true);
            tool.sCheckBox2->setChecked(true);
            tool.WL->setValue(entry.width);
            clickOk(tool);
        });
        // Unchecked so the confirm question is asked.
        Control<QCheckBox>(*form, "CheckBoxMasterOnly")->setChecked(false);
        // The file is recorded by its upper-case name, followed by the state count, the mask and
        // another field.
        EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("N/A"), itisaBorder), QString::fromLatin1(entry.expected));
        const auto confirms = dialogs.asked(Kind::Confirm);
        ASSERT_FALSE(confirms.empty());
        EXPECT_EQ(confirms.back().text, QStringLiteral("Do you want to select image from MasterBitmap?"));
        const auto files = dialogs.asked(Kind::OpenFile);
        ASSERT_FALSE(files.empty());
        // The border filter offers bitmaps only.
        EXPECT_EQ(files.back().file.Filter, QStringLiteral("Images (*.bmp)|*.bmp"));
        EXPECT_EQ(files.back().file.InitialDir, skinFolder());
    }
}

// A file value's stored widths reach the tool, but an odd image height turns the mask off.
TEST_F(SelectImageTest, AFileValueKeepsItsWidthsAndAnOddHeightHasNoMask)
{
    writeBitmap(QStringLiteral("ODD.BMP"), 30, 21);
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // 21 rows cannot be split into two halves, so the mask field's 1 comes back as 0.
        EXPECT_FALSE(tool.sCheckBox1->isChecked());
        EXPECT_EQ(tool.sSpinEdit1->value(), 2);
        EXPECT_EQ(tool.WL->value(), 1);
        EXPECT_EQ(tool.WB->value(), 4);
        EXPECT_FALSE(tool.sCheckBox2->isChecked());
        clickOk(tool);
    });
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("!ODD.BMP!2!1!0!0001!0002!0003!0004"), itisaBorder),
              QStringLiteral("!ODD.BMP!2!0!0!0001!0002!0003!0004"));
}

TEST_F(SelectImageTest, GlyphFilesHaveNoBorderWidths)
{
    writeBitmap(QStringLiteral("ARROW.BMP"), 30, 10);
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        // Glyph file values have three fields and no edge widths, so the border group stays
        // hidden.
        EXPECT_FALSE(tool.GroupBorder->isVisible());
        clickOk(tool);
    });
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("!ARROW.BMP!3!0!2"), itisaGlyph), QStringLiteral("!ARROW.BMP!3!0!2"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(SelectImageTest, GlowImagesComeFromPngFilesOnly)
{
    writePng(QStringLiteral("Glow.png"), 40, 40);
    // Glow images are picked from files, and the filter offers PNG only.
    dialogs.chooseFile(skinFolder() + QStringLiteral("/Glow.png"));
    dialogs.drive<TFormSelectImage>([&](TFormSelectImage& tool) {
        EXPECT_TRUE(tool.GroupBorder->isVisible());
        tool.WL->setValue(0);
        clickOk(tool);
    });
    EXPECT_EQ(ChooseImageValue(*form, QString(), itisaGlow), QStringLiteral("!GLOW.PNG!1!0!3"));
    EXPECT_EQ(dialogs.asked(Kind::OpenFile).at(0).file.Filter, QStringLiteral("PNG Images (*.png)|*.png"));

    const QString border = QStringLiteral("^0004^0051^0007^0057^0000^0001^0002^0001^1^0^4^1");
    const std::size_t windowsBefore = dialogs.asked(Kind::Window).size();
    // A border value given for a glow is returned unchanged, and no tool window opens.
    EXPECT_EQ(ChooseImageValue(*form, border, itisaGlow), border);
    EXPECT_EQ(dialogs.asked(Kind::Window).size(), windowsBefore);
}

TEST_F(SelectImageTest, AJpegPatternIsStoredByItsBareName)
{
    QToolButton reset;
    reset.setEnabled(false);
    // With no master bitmap the question is skipped and the file dialog opens at once.
    form->Document().MasterBitmap.reset();
    // The file is written outside the skin folder.
    dialogs.chooseFile(program.write(QStringLiteral("elsewhere/Wood.jpg"), "\xff\xd8 wood"));
    // A JPEG texture value is only its upper-case file name, with none of the '~' fields.
    EXPECT_EQ(ChooseImageValue(*form, QString(), itisaTexture, &reset), QStringLiteral("WOOD.JPG"));
    // Chosen from elsewhere, the file is copied into the skin folder.
    EXPECT_EQ(readFileBytes(skinFolder() + QStringLiteral("/Wood.jpg")), "\xff\xd8 wood");
    EXPECT_TRUE(reset.isEnabled());
    EXPECT_EQ(dialogs.asked(Kind::OpenFile).at(0).file.Filter, QStringLiteral("Images (*.bmp, *.jpg)|*.bmp;*.jpg"));
}

TEST_F(SelectImageTest, ACancelledFileDialogChangesNothing)
{
    form->Document().MasterBitmap.reset();
    QToolButton reset;
    reset.setEnabled(true);
    // The file dialog is scripted to be cancelled, which leaves the value unchanged.
    dialogs.cancel(Kind::OpenFile);
    EXPECT_EQ(ChooseImageValue(*form, QStringLiteral("N/A"), itisaBorder, &reset), QStringLiteral("N/A"));
    EXPECT_TRUE(reset.isEnabled());
    // No master bitmap, so no confirm question is asked.
    EXPECT_TRUE(dialogs.asked(Kind::Confirm).empty());
}

TEST_F(SelectImageTest, BadInputGivesOneMessageAndKeepsTheValue)
{
    writePng(QStringLiteral("Fine.png"), 4, 4);
    // A file named as a PNG that cannot be loaded as one.
    program.write(QStringLiteral("Skins/Demo/BROKEN.PNG"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'));
    const struct
    {
        const char* value;
        TovImgType kind;
        const char* message;
    } cases[] = {
        {"!MISSING.BMP!1!0!0", itisaBorder, "Can't find file"},
        {"!BROKEN.PNG!1!0!3", itisaGlow, "Cannot load image. Invalid or unexpected PNG image format."},
        {"^000x^0051^0007^0057^0000^0001^0002^0001^1^0^4^1", itisaBorder, nullptr},
        {"@0106@0000@0145@001x@3@0", itisaGlyph, nullptr},
        {"# (a,b,c,d) (1,0)", itisaTexture, nullptr},
        {"!FINE.PNG!one!0!3", itisaGlow, nullptr},
    };
    for (const auto& entry : cases) {
        // Each case must add exactly one error message to the ones recorded so far.
        const std::size_t before = dialogs.asked(Kind::Error).size();
        const QString value = QString::fromLatin1(entry.value);
        // Every bad value is returned as it was.
        EXPECT_EQ(ChooseImageValue(*form, value, entry.kind), value) << entry.value;
        const auto errors = dialogs.asked(Kind::Error);
        ASSERT_EQ(errors.size(), before + 1) << entry.value;
        // Parse failures have no fixed text; the check only requires the message to quote
        // something.
        if (entry.message)
            EXPECT_EQ(errors.back().text, QString::fromLatin1(entry.message));
        else
            EXPECT_TRUE(errors.back().text.contains(QLatin1Char('\''))) << errors.back().text.toStdString();
    }

    // Removing the master bitmap makes a master-based glyph value fail with one error, and the
    // value is kept.
    QFile::remove(skinFolder() + QStringLiteral("/Master.bmp"));
    const QString glyph = QStringLiteral("@0106@0000@0145@0013@3@0");
    EXPECT_EQ(ChooseImageValue(*form, glyph, itisaGlyph), glyph);
    EXPECT_EQ(dialogs.asked(Kind::Error).back().text, QStringLiteral("Master bitmap does not exists!"));
}
