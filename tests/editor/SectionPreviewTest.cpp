/*
 * These tests cover the editor's section preview. A skin with a three-frame master bitmap is
 * opened, a section is selected, and the preview's items are compared with what the section paint
 * routine draws. The tests also check the hint shown after an edit, the error that replaces the
 * items when the skin no longer loads, and how glyph frames are cut into cells. Each case opens
 * its own form through openSection, so every case starts from the skin text as written.
 */
#include "SkinPagesFixture.h"

#include "editor/widgets/TColorBox.h"
#include "editor/pages/TSectionPages.h"
#include "editor/preview/TSectionPreview.h"
#include "engine/sSkinLoader.h"
#include "engine/sSkinManager.h"
#include "graphics/BackgroundRef.h"
#include "graphics/BmpWriter.h"
#include "graphics/sGraphUtils.h"
#include "platform/FileNames.h"
#include "render/sSectionPaint.h"
#include "support/PixelFixtures.h"

#include <QDir>
#include <QListWidget>

#include <cstring>
#include <functional>

namespace {

// Three 20 x 20 state frames: red, green, blue.
QByteArray MasterBytes()
{
    // A 60 x 20 24-bit bitmap holding three 20-pixel frame columns. EncodeBmp turns it into BMP
    // file bytes, which are copied into a QByteArray so that program.write can store them.
    TBitmap master = NewBitmap24(60, 20);
    FillRectColor(master, TRect{0, 0, 20, 20}, 0x0000FF);
    FillRectColor(master, TRect{20, 0, 40, 20}, 0x00FF00);
    FillRectColor(master, TRect{40, 0, 60, 20}, 0xFF0000);
    const std::vector<std::uint8_t> bytes = EncodeBmp(master);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// BUTTON has a BORDERSMASK into the master bitmap, while PANEL has only a colour. COLOR=255 is the
// stored value that later checks compare against ("255" unchanged, or "65280", which is 0x00FF00
// after an edit).
const QByteArray skin = "[GLOBALINFO]\r\nVERSION=6.22\r\nMASTERBITMAP=MASTER.BMP\r\n"
                        "[BUTTON]\r\nCOLOR=255\r\nBORDERSMASK=^0000^0000^0060^0020^0000^0000^0000^0000^3^0^4^1\r\n"
                        "[PANEL]\r\nCOLOR=255\r\n";

class SectionPreviewTest : public SkinPagesTest
{
protected:
    // The master bitmap is written before open() because the options name MASTER.BMP and loading
    // reads it. The returned form already has the section selected.
    std::unique_ptr<TMainForm> openSection(const QString& section)
    {
        program.write(QStringLiteral("Skins/Aqua/MASTER.BMP"), MasterBytes());
        auto form = open(skin);
        select(*form, section);
        return form;
    }
    // Finds the preview widget by its object name. The reference it returns lives only as long as
    // the form.
    static TSectionPreview& preview(const TMainForm& form) { return *Control<TSectionPreview>(form, "SectionPreview"); }
};

} // namespace

// What the render command paints: the section over white, centre filled.
TEST_F(SectionPreviewTest, ItemsAreTheSectionPaintedAsTheRenderCommandPaintsIt)
{
    const auto form = openSection(QStringLiteral("BUTTON"));
    // The streamed Error() text makes a failed load readable in the test output.
    ASSERT_TRUE(preview(*form).Error().isEmpty()) << preview(*form).Error().toStdString();
    // A separate manager loads the skin folder from disk, so the expected pixels come from the
    // loader and paint routine rather than from the preview itself.
    TsSkinManager manager;
    ASSERT_TRUE(LoadSkinIntoManager(manager, FileNameBytes(form->SkinFolder())));
    const int section = manager.SectionIndexOf("BUTTON");
    // Every size and look pair is checked. The size picks the bitmap extent from ItemSizes, and
    // StateOfLook turns the look column into the state index that is passed to PaintSectionItem.
    for (int size = 0; size < TSectionPreview::SizeCount; ++size) {
        for (int look = 0; look < TSectionPreview::LookCount; ++look) {
            const QSize extent = TSectionPreview::ItemSizes[std::size_t(size)];
            TBitmap expected = NewBitmap24(extent.width(), extent.height());
            const TRect whole{0, 0, extent.width(), extent.height()};
            // The white fill comes before painting, and the background reference points at the
            // same bitmap, so any part the section leaves unpainted stays white, as in the
            // preview.
            FillRectColor(expected, whole, clWhite);
            PaintSectionItem(section, "BUTTON", MakeBackgroundRef(&expected, 0, 0), -1, -1, &manager, expected,
                             TPoint{0, 0}, whole, TSectionPreview::StateOfLook(look), true);
            EXPECT_EQ(BitmapBytes(preview(*form).Item(size, look)), BitmapBytes(expected)) << size << " " << look;
        }
    }
    // The states differ: hot is not the normal frame again.
    EXPECT_NE(BitmapBytes(preview(*form).Item(0, 0)), BitmapBytes(preview(*form).Item(0, 1)));
}

TEST_F(SectionPreviewTest, AnEditThatChangesNoPixelSaysWhy)
{
    // An empty hint marks a section whose colour is not covered, so the edit must change pixels.
    const struct
    {
        const char* section;
        const char* hint;
    } cases[] = {
        {"BUTTON", "No visible change in BUTTON: the border picture's filled centre covers the colour, gradient and "
                   "texture; \"Let the colour show\" beside the colour clears it."},
        {"PANEL", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const auto form = openSection(QString::fromLatin1(c.section));
        EXPECT_EQ(preview(*form).Hint(), QString());
        // Item (1, 0) is captured before the edit so that its bytes can be compared afterwards.
        const std::vector<std::uint8_t> before = BitmapBytes(preview(*form).Item(1, 0));
        // Setting the background colour box writes COLOR; the next line confirms the write
        // (0x00FF00 is 65280) before the hint is judged.
        form->SectionPages().ColorBoxBg->SetColor(0x00FF00);
        ASSERT_EQ(writtenValue(c.section, "COLOR"), "65280");
        EXPECT_EQ(preview(*form).Hint(), QString::fromLatin1(c.hint));
        // The pixels stay the same exactly when a hint is expected. BUTTON's filled border centre
        // covers the new colour; PANEL has no border picture.
        EXPECT_EQ(BitmapBytes(preview(*form).Item(1, 0)) == before, *c.hint != 0);
    }
}

// The hint speaks of an edit; what publishes without changing the file
// (the value already stored, the preview switch, a new skin) has none.
TEST_F(SectionPreviewTest, APublicationThatChangedNoValueGivesNoHint)
{
    // Each act publishes without changing the stored value, so COLOR must still read 255
    // afterwards.
    const struct
    {
        const char* name;
        std::function<void(TMainForm&)> act;
    } cases[] = {
        {"the value already stored", [](TMainForm& form) { form.SectionPages().ColorBoxBg->SetColor(0x0000FF); }},
        {"publishing again", [](TMainForm& form) { form.PublishSkin(); }},
        {"a new skin",
         [this](TMainForm& form) {
             // The answer has to be queued before MakeNewSkin asks for the new skin's name.
             dialogs.answerInput(QStringLiteral("Fresh"));
             form.MakeNewSkin();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto form = openSection(QStringLiteral("BUTTON"));
        c.act(*form);
        EXPECT_EQ(writtenValue("BUTTON", "COLOR"), "255");
        EXPECT_EQ(preview(*form).Hint(), QString());
        // Removing Skins/Fresh keeps the new skin made by the third case from being left behind;
        // for the other cases the folder does not exist and nothing is removed.
        QDir(program.file(QStringLiteral("Skins/Fresh"))).removeRecursively();
    }
}

TEST_F(SectionPreviewTest, ASkinThatNoLongerLoadsShowsTheErrorInsteadOfOldPixels)
{
    const auto form = openSection(QStringLiteral("PANEL"));
    // Options.dat is replaced by text with a non-numeric SHADOW1BLUR. ShowPreview(true) then makes
    // the preview load it again, and that load fails.
    program.write(QStringLiteral("Skins/Aqua/Options.dat"), "[GLOBALINFO]\r\nSHADOW1BLUR=soft\r\n[PANEL]\r\n");
    form->ShowPreview(true);
    EXPECT_TRUE(preview(*form).Error().contains(QStringLiteral("SHADOW1BLUR=soft"))) << preview(*form).Error().toStdString();
    // After the failure Item throws std::out_of_range, which shows that no earlier items are kept
    // to be displayed.
    EXPECT_THROW(preview(*form).Item(0, 0), std::out_of_range);
}

// A glyph may be as large as the master bitmap: each frame is previewed by its
// top left corner in a cell of its own, so no frame spills into the next.
TEST_F(SectionPreviewTest, GlyphFramesArePreviewedInCellsOfBoundedSize)
{
    // A 1200 x 300 master of three 400 x 300 frames; the GLYPHMASK spans the whole bitmap with
    // three frames.
    TBitmap master = NewBitmap24(1200, 300);
    FillRectColor(master, TRect{0, 0, 400, 300}, 0x0000FF);
    FillRectColor(master, TRect{400, 0, 800, 300}, 0x00FF00);
    FillRectColor(master, TRect{800, 0, 1200, 300}, 0xFF0000);
    const std::vector<std::uint8_t> bytes = EncodeBmp(master);
    program.write(QStringLiteral("Skins/Aqua/MASTER.BMP"),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    const auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\nMASTERBITMAP=MASTER.BMP\r\n"
                           "[BUTTON]\r\nCOLOR=255\r\nGLYPHMASK=@0000@0000@1200@0300@3@0\r\n");
    select(*form, QStringLiteral("BUTTON"));
    ASSERT_EQ(preview(*form).Glyphs().size(), 1u);
    const TBitmap& strip = preview(*form).Glyphs()[0];
    // Each frame keeps only its top-left 128 x 128 pixels, and cells are 129 wide with a one-pixel
    // white gap, so the strip is 387 x 128. Column 127 is the first frame's last pixel, 128 is the
    // gap, and 129 and 258 (2 x 129) start the second and third cells.
    EXPECT_EQ(strip.Width(), 3 * 129);
    EXPECT_EQ(strip.Height(), 128);
    EXPECT_EQ(Pixel(strip, 127, 127), TColor(0x0000FF));
    EXPECT_EQ(Pixel(strip, 128, 0), clWhite);
    EXPECT_EQ(Pixel(strip, 129, 0), TColor(0x00FF00));
    EXPECT_EQ(Pixel(strip, 258, 60), TColor(0xFF0000));
}
