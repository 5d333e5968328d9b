/*
 * Tests the skinned check box and radio button: which glyph source wins and its frame size, which
 * frame each state selects, read-only behaviour, size hint and glyph placement, and the plain Qt
 * check box left when the skin is removed. The fixture puts one 30 x 11 TsCheckBox on the family
 * form. GlyphMiddle rebuilds its cache and reads the glyph's centre, whose colour tells which
 * frame was drawn.
 */
#include "FamilyFixtures.h"

#include "controls/core/SkinCommands.h"
#include "controls/widgets/sCheckBox.h"
#include "controls/widgets/sRadioButton.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CheckBox : public FamilySkin
{
protected:
    CheckBox()
    {
        box = new TsCheckBox(&form);
        box->setGeometry(0, 0, 30, 11);
    }

    // The glyph's middle pixel: the frame colour it shows (glyph at x = Margin, centred).
    TColor GlyphMiddle()
    {
        box->RebuildCache();
        const int size = box->Glyph().Size.height();
        // + 2 reaches the centre of the 5 x 5 skin glyph, whose top is centred in the control's
        // height.
        return Pixel(*box->SkinData.CacheBitmap, box->Margin + 2, (box->height() - size) / 2 + 2);
    }

    TsCheckBox* box = nullptr;
};

TEST_F(CheckBox, GlyphByPreference)
{
    EXPECT_EQ(box->SkinData.SkinSection(), "CHECKBOX");
    EXPECT_EQ(box->Glyph().From, TsCheckGlyph::SkinGlyph);
    EXPECT_EQ(box->Glyph().Size, QSize(5, 5));

    // Own bitmaps take precedence over the skin glyph: 12 / 3 = 4 wide and 8 / 2 = 4 high.
    box->GlyphChecked = Solid(12, 8, RGBColor(250, 0, 0));
    box->GlyphUnChecked = Solid(12, 8, RGBColor(0, 0, 250));
    EXPECT_EQ(box->Glyph().From, TsCheckGlyph::OwnBitmap);
    EXPECT_EQ(box->Glyph().Size, QSize(4, 4)) << "three frames, image over mask";

    TsOrvaImageList images;
    QImage png(3, 2, QImage::Format_ARGB32);
    png.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    png.save(&buffer, "PNG");
    // Two copies of a 3 x 2 red PNG; the list is used only once both ImgChecked and ImgUnchecked
    // are set.
    images.Add(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    images.Add(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    box->Images = &images;
    box->ImgChecked = 0;
    EXPECT_EQ(box->Glyph().From, TsCheckGlyph::OwnBitmap) << "both image indices must be set";
    box->ImgUnchecked = 1;
    EXPECT_EQ(box->Glyph().From, TsCheckGlyph::ImageList);
    EXPECT_EQ(box->Glyph().Size, QSize(3, 2));
}

TEST_F(CheckBox, WithoutAnyGlyphKeepsAnEmptySixteenPixelSpace)
{
    auto* radio = new TsRadioButton("Radio", &form);
    EXPECT_EQ(radio->SkinData.SkinSection(), "RADIOBUTTON");
    EXPECT_EQ(radio->Glyph().From, TsCheckGlyph::None);
    EXPECT_EQ(radio->Glyph().Size, QSize(16, 16));
    // With no glyph, 16 pixels are still reserved, and the text starts after a Margin on each side
    // of them.
    EXPECT_EQ(radio->TextRect().Left, 16 + 2 * radio->Margin);
}

TEST_F(CheckBox, GlyphFrames)
{
    struct Case
    {
        bool pressed, active, readOnly;
        int frame;
    };
    const Case cases[] = {{false, false, false, 0}, {false, true, false, 1}, {false, true, true, 0},
                          {true, true, false, 2},   {true, false, true, 2}};
    // Pressed selects frame 2 even when inactive or read-only; active selects 1 unless read-only;
    // everything else selects 0.
    for (const Case& c : cases)
        EXPECT_EQ(CheckGlyphFrame(c.pressed, c.active, c.readOnly), c.frame) << c.pressed << c.active << c.readOnly;

    EXPECT_EQ(GlyphMiddle(), GlyphColor[0]);
    Enter(*box);
    EXPECT_EQ(GlyphMiddle(), GlyphColor[1]);
    // (29, 0) lies clear of glyph and text, so it shows the section colour: 160 when hot, 150
    // otherwise.
    EXPECT_EQ(Pixel(*box->SkinData.CacheBitmap, 29, 0), RGBColor(160, 160, 160)) << "hot section colour";
    box->ReadOnly = true;
    EXPECT_EQ(GlyphMiddle(), GlyphColor[0]) << "a read-only box is never hot";
    EXPECT_EQ(Pixel(*box->SkinData.CacheBitmap, 29, 0), RGBColor(150, 150, 150));
}

TEST_F(CheckBox, ReadOnlyIgnoresClicksAndSpace)
{
    form.show();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_TRUE(box->isChecked());
    box->ReadOnly = true;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 5));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    EXPECT_FALSE(box->isChecked()) << "code still sets it";
}

TEST_F(CheckBox, PlacementAndAutoSize)
{
    box->setText("Check");
    const QFontMetrics metrics(box->font());
    const QSize text = metrics.size(Qt::TextSingleLine, "Check");
    // Width is glyph 5, margins 2 * 2, the text, TextIndent (0) and 8 more. Height is the larger
    // of 5 and the text height + 4, plus 2.
    EXPECT_EQ(box->sizeHint(), QSize(5 + 2 * 2 + text.width() + 0 + 8, std::max(5, text.height() + 4) + 2));
    box->TextIndent = 3;
    EXPECT_EQ(box->sizeHint().width(), 5 + 4 + text.width() + 3 + 8);
    box->setText("");
    // With an empty caption: 5 + 4 wide and max(5, 4) + 2 = 7 high.
    EXPECT_EQ(box->sizeHint(), QSize(5 + 4, std::max(5, 0 + 4) + 2)) << "no caption: no text height";

    // Glyph at the left by default, at the right with the text before it.
    box->resize(30, 11);
    box->RebuildCache();
    // The glyph starts at x = 2, so x = 4 is its middle. With taLeftJustify the text comes first
    // and the glyph starts at 30 - 5 - 2 = 23, with its middle at 25.
    EXPECT_EQ(Pixel(*box->SkinData.CacheBitmap, 2 + 2, 5), GlyphColor[0]);
    box->Alignment = taLeftJustify;
    box->RebuildCache();
    EXPECT_EQ(Pixel(*box->SkinData.CacheBitmap, 30 - 5 - 2 + 2, 5), GlyphColor[0]);
}

TEST_F(CheckBox, WithoutSkinItIsAQtCheckBox)
{
    // Once the skin is removed, the size hint and painting are QCheckBox's own and no cache is
    // built.
    SendSkinCommand(box, SkinCmdRemoveSkin, SkinCommandPayload::From(&skin));
    box->setText("Check");
    EXPECT_EQ(box->sizeHint(), box->QCheckBox::sizeHint());
    (void)box->grab();
    EXPECT_TRUE(box->SkinData.CacheBitmap->Empty());
}

} // namespace
