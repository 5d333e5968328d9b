#include "SkinPagesFixture.h"

#include "dialogs/sColorDialog.h"
#include "editor/document/TSkinDocument.h"
#include "editor/pages/TGlobalDataPages.h"
#include "engine/sSkinManager.h"
#include "graphics/PngWriter.h"
#include "graphics/sGraphUtils.h"
#include "platform/FileNames.h"
#include "render/sSectionPaint.h"
#include "support/PixelFixtures.h"

#include <QTest>
#include <QToolButton>

namespace {

// A 12 x 12 master: a 4-pixel ring of black at 25 % (a shadow) around an
// opaque (224,96,80) middle.
QByteArray ShadowMasterPng()
{
    TBitmap master = Solid(12, 12, 64u << 24, TPixelFormat::pf32bit);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            SetPixel(master, x, y, RGBColor(224, 96, 80) | 255u << 24);
    const std::vector<std::uint8_t> png = EncodePng(master, TPngAlpha::Keep);
    return QByteArray(reinterpret_cast<const char*>(png.data()), qsizetype(png.size()));
}

} // namespace

// A designer's own PNG master, from a new skin to the packed skin loaded
// again: chosen from elsewhere, copied in, packed, and its shadow blended
// exactly as its alpha says.
TEST_F(SkinPagesTest, APngMasterWithAlphaGoesFromANewSkinToThePackedSkinExactly)
{
    auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\n");
    dialogs.answerInput(QStringLiteral("Fresh"));
    form->MakeNewSkin();
    ASSERT_EQ(form->CurrentSkinName, QStringLiteral("Fresh"));
    EXPECT_TRUE(TsColorDialogForm::PickSource()().Empty()) << "no master yet: no eyedropper";

    program.write(QStringLiteral("drawn/Shadow.png"), ShadowMasterPng());
    dialogs.chooseFile(program.file(QStringLiteral("drawn/Shadow.png")));
    QTest::mouseClick(form->GlobalPages().FilenameMasterButton, Qt::LeftButton);
    EXPECT_EQ(program.read(QStringLiteral("Skins/Fresh/Shadow.png")), ShadowMasterPng());
    // The colour dialog's eyedropper picks from the master just chosen.
    EXPECT_EQ(Pixel(TsColorDialogForm::PickSource()(), 5, 5) & 0xFFFFFFu, RGBColor(224, 96, 80));
    // What the image tool writes for the whole master as a button's frame.
    TSkinDocument& document = form->Document();
    document.Put(QStringLiteral("BUTTON"), QStringLiteral("BORDERSMASK"),
                 QStringLiteral("^0000^0000^0012^0012^0004^0004^0004^0004^1^0^4^1"));
    document.Put(QStringLiteral("BUTTON"), QStringLiteral("COLOR"), QStringLiteral("16777215"));
    ASSERT_TRUE(document.Save());

    const QString archive = program.file(QStringLiteral("Fresh.vpk"));
    dialogs.chooseFile(archive);
    form->SaveAsPacked();
    TsSkinManager manager;
    ASSERT_TRUE(LoadSkinIntoManager(manager, FileNameBytes(archive)));
    const int section = manager.SectionIndexOf("BUTTON");
    ASSERT_GE(section, 0);
    TBitmap item = Solid(12, 12, clWhite);
    const TRect whole{0, 0, 12, 12};
    PaintSectionItem(section, "BUTTON", MakeBackgroundRef(&item, 0, 0), -1, -1, &manager, item, TPoint{0, 0}, whole,
                     0, true);
    EXPECT_EQ(Pixel(item, 0, 0), Gray(191));
    EXPECT_EQ(Pixel(item, 11, 7), Gray(191));
    EXPECT_EQ(Pixel(item, 6, 6), RGBColor(224, 96, 80));
    form.reset();
    EXPECT_FALSE(TsColorDialogForm::PickSource()) << "the closed window is not asked any more";
}
