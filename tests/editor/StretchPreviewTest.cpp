/*
 * Tests that the select-image tool's stretch preview shows exactly what the skin engine paints for
 * the value the tool produces. rendered() writes a fresh skin whose section B uses that value as
 * its border picture and saves the picture file into it. It loads the skin into its own
 * TsSkinManager and paints one item per TStretchPreview::ItemSizes entry over a checkerboard.
 * previewed() reads the tool's items, so each test sets the tool's fields, compares the two byte
 * lists, and uses ShowsPicture to tell a drawn picture from an empty checkerboard.
 */
#include "SelectImageFixture.h"

#include "editor/preview/TStretchPreview.h"
#include "engine/sSkinManager.h"
#include "graphics/BackgroundRef.h"
#include "graphics/BmpWriter.h"
#include "graphics/PixelRows.h"
#include "graphics/sGraphUtils.h"
#include "platform/FileNames.h"
#include "render/sSectionPaint.h"
#include "support/PixelFixtures.h"
#include "support/ResultText.h"

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

namespace {

class StretchPreviewTest : public SelectImageTest
{
protected:
    // What the render command paints for a section wearing the value as its
    // border picture over the checkerboard (the section itself transparent), at each size.
    std::vector<std::vector<std::uint8_t>> rendered(const std::string& value, const QString& imageFile,
                                                    const TBitmap& picture, int state)
    {
        // Each call writes its own skin folder (Render1, Render2, ...), so a render never loads
        // files left by an earlier one.
        ++renders_;
        const QString skin = QStringLiteral("Render%1").arg(renders_);
        // TRANSPARENCY and HOTTRANSPARENCY at 100 make the section itself invisible, so only the
        // border picture appears over the checkerboard.
        addSkin(skin, "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n[B]\r\nTRANSPARENCY=100\r\nHOTTRANSPARENCY=100\r\nBORDERSMASK="
                          + QByteArray::fromStdString(value) + "\r\n");
        const QString folder = skinsPath() + QLatin1Char('/') + skin;
        // An empty error text means the picture was saved where the value points.
        EXPECT_EQ(ErrorOf(SaveBmpFile(FileNameBytes(folder + QLatin1Char('/') + imageFile), picture)), "");
        TsSkinManager manager;
        EXPECT_TRUE(LoadSkinIntoManager(manager, FileNameBytes(folder)));
        std::vector<std::vector<std::uint8_t>> items;
        for (const QSize& size : TStretchPreview::ItemSizes) {
            TBitmap item = Checkerboard(size);
            const TRect whole{0, 0, size.width(), size.height()};
            // The state argument picks which of the value's states is painted.
            PaintSectionItem(manager.SectionIndexOf("B"), "B", MakeBackgroundRef(&item, 0, 0), -1, -1, &manager, item,
                             TPoint{0, 0}, whole, state, true);
            items.push_back(BitmapBytes(item));
        }
        return items;
    }
    static std::vector<std::vector<std::uint8_t>> previewed(const TFormSelectImage& tool)
    {
        std::vector<std::vector<std::uint8_t>> items;
        for (int size = 0; size < TStretchPreview::SizeCount; ++size)
            items.push_back(BitmapBytes(tool.StretchPreview->Item(size)));
        return items;
    }
    static TBitmap Checkerboard(const QSize& size) { return OverCheckerboard(NewBitmap32(size.width(), size.height())); }
    // Whether any item shows something besides the empty checkerboard.
    static bool ShowsPicture(const std::vector<std::vector<std::uint8_t>>& items)
    {
        // An item counts as showing a picture when its bytes differ from a fresh checkerboard of
        // the same size.
        for (int size = 0; size < TStretchPreview::SizeCount; ++size)
            if (items[std::size_t(size)] != BitmapBytes(Checkerboard(TStretchPreview::ItemSizes[std::size_t(size)])))
                return true;
        return false;
    }

private:
    // Counts calls to rendered() to name their skin folders.
    int renders_ = 0;
};

} // namespace

// The preview is the engine's own painting of the value the window gives.
TEST_F(StretchPreviewTest, EachSizeIsWhatTheRenderCommandPaintsForTheValue)
{
    const TBitmap master = patternBitmap(200, 200);
    const struct
    {
        const char* name;
        TRect selection;
        int states;
        bool mask, stretch, activeOnly, centre;
        int widths[4];
        bool shown;
    } cases[] = {
        {"one state, centre filled", {10, 10, 40, 30}, 1, false, false, false, true, {3, 2, 4, 1}, true},
        {"three states over a mask, stretched", {0, 0, 60, 40}, 3, true, true, false, true, {5, 4, 5, 4}, true},
        {"active only: the second state", {20, 30, 80, 50}, 2, false, false, true, false, {6, 6, 6, 6}, true},
        // The selection's edits are not range-checked: what lies outside the
        // picture is not drawn, and a field too wide for the value gives no value.
        {"reaching past the picture", {150, 150, 400, 9999}, 1, false, false, false, true, {10, 10, 10, 10}, true},
        {"too wide for the value", {150, 150, 400, 99999}, 1, false, false, false, true, {10, 10, 10, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tool for each case, so no field set in one case leaks into the next.
        TFormSelectImage tool(form->SettingsFileName);
        tool.SetToolImage(master);
        tool.SetSelection(c.selection);
        tool.sSpinEdit1->setValue(c.states);
        tool.sCheckBox1->setChecked(c.mask);
        tool.sCheckBox3->setChecked(c.stretch);
        tool.sCheckBox4->setChecked(c.activeOnly);
        tool.sCheckBox5->setChecked(c.centre);
        tool.sCheckBox2->setChecked(false);
        // The four widths of a case go into these boxes in this order.
        QSpinBox* const boxes[] = {tool.WL, tool.WT, tool.WR, tool.WB};
        for (int edge = 0; edge < 4; ++edge)
            boxes[edge]->setValue(c.widths[edge]);
        // The second state (index 1) is painted when only the active state is used, otherwise the
        // first (index 0).
        EXPECT_EQ(previewed(tool), rendered(tool.MasterValue(), QStringLiteral("MASTER.BMP"), master, c.activeOnly ? 1 : 0));
        EXPECT_EQ(ShowsPicture(previewed(tool)), c.shown);
    }
}

TEST_F(StretchPreviewTest, AWholeFileImageIsLaidOutAsTheEngineLaysOutFiles)
{
    const TBitmap picture = patternBitmap(36, 20);
    TFormSelectImage tool(form->SettingsFileName);
    tool.SetToolImage(picture);
    TsFileImageValue file;
    file.FileName = "FRAME.BMP";
    file.ImageCount = 3;
    file.HasBands = true;
    file.WL = file.WR = 4;
    file.WT = file.WB = 3;
    tool.LoadFileValue(file);
    const std::string value = tool.FileValue("FRAME.BMP", 0);
    // The exact text the engine reads for this file value, checked before it is rendered.
    ASSERT_EQ(value, "!FRAME.BMP!3!0!0!0004!0003!0004!0003");
    EXPECT_EQ(previewed(tool), rendered(value, QStringLiteral("FRAME.BMP"), picture, 0));
    EXPECT_TRUE(ShowsPicture(previewed(tool)));
}

// Dragging a guide repaints the preview at every step, as the value then reads.
TEST_F(StretchPreviewTest, DraggingAGuideRepaintsThePreview)
{
    const TBitmap master = patternBitmap(200, 200);
    TFormSelectImage tool(form->SettingsFileName);
    tool.SetToolImage(master);
    tool.show();
    QApplication::setActiveWindow(&tool);
    tool.sTrackBar1->setValue(4);
    tool.SetSelection({10, 10, 40, 30});
    tool.sSpinEdit1->setValue(1);
    tool.sCheckBox1->setChecked(false);
    tool.sCheckBox5->setChecked(true);
    tool.sCheckBox2->setChecked(false);
    tool.WL->setValue(2);
    EXPECT_TRUE(tool.StretchPreview->isVisible());
    const auto before = previewed(tool);
    QWidget* view = tool.sScrollBox1->viewport();
    // The selection starts at 10,10, which is 40,40 in the view at the scale of 4 set above.
    const int left = 40, top = 40; // the selection's top left in view pixels at scale 4
    // The press lands 2 pixels in, on the guide of the width set to 2; the move to 6 * 4 + 1 = 25
    // view pixels gives 25 / 4 = 6 picture pixels.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(left + 2 * 4, top + 30));
    QTest::mouseMove(view, QPoint(left + 6 * 4 + 1, top + 30));
    ASSERT_EQ(tool.WL->value(), 6);
    // The preview has already changed before the button is released.
    EXPECT_NE(previewed(tool), before);
    EXPECT_EQ(previewed(tool), rendered(tool.MasterValue(), QStringLiteral("MASTER.BMP"), master, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(left + 6 * 4 + 1, top + 30));
}

// A picture with its own alpha shows the checkerboard through it, blended as
// its alpha says: a 25 % black frame darkens both kinds of square by a quarter.
TEST_F(StretchPreviewTest, APictureWithItsOwnAlphaIsBlendedOverTheCheckerboard)
{
    // Black with alpha 64 out of 255, the quarter-opaque frame described above.
    const TBitmap shadow = Solid(12, 12, 64u << 24, TPixelFormat::pf32bit);
    TFormSelectImage tool(form->SettingsFileName);
    tool.SetToolImage(shadow);
    tool.SetSelection({0, 0, 12, 12});
    tool.sSpinEdit1->setValue(1);
    tool.sCheckBox5->setChecked(true);
    for (QSpinBox* edge : {tool.WL, tool.WT, tool.WR, tool.WB})
        edge->setValue(4);
    // The largest item, the one with the most room for the checkerboard's squares.
    const TBitmap& item = tool.StretchPreview->Item(TStretchPreview::SizeCount - 1);
    EXPECT_EQ(Pixel(item, 0, 0), Gray(AlphaBlend(255, 0, 64)));
    // One cell further right lies the other kind of square, blended by the same alpha.
    EXPECT_EQ(Pixel(item, CheckerCell, 0), Gray(AlphaBlend(CheckerGrey, 0, 64)));
}
