/*
 * Tests the global data pages, which edit the GLOBALINFO section of the open skin. openGlobal
 * opens a skin with a given GLOBALINFO plus a BUTTON section and turns to the global data page,
 * and bitmapFile encodes a blank bitmap of a given size for comparing file bytes. The tests cover
 * reading VERSION, carrying the highest version between skins, choosing and loading the master
 * bitmap, which fields write at once and which wait for Apply, the shadow and reset buttons, and
 * the glyph and colour fields, which write only into GLOBALINFO.
 */
#include "SkinPagesFixture.h"

#include "editor/widgets/TColorBox.h"
#include "editor/pages/TGlobalDataPages.h"
#include "editor/widgets/TImageField.h"
#include "graphics/BmpWriter.h"
#include "graphics/TBitmap.h"
#include "support/ResultText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class GlobalDataPagesTest : public SkinPagesTest
{
protected:
    std::unique_ptr<TMainForm> openGlobal(const QByteArray& globalInfo)
    {
        // BUTTON is added so that, on the sections page, the current section is something other
        // than GLOBALINFO.
        auto form = open("[GLOBALINFO]\r\n" + globalInfo + "[BUTTON]\r\nCOLOR=1\r\n");
        Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetGlobalData"));
        return form;
    }

    QByteArray bitmapFile(int width, int height) const
    {
        const std::vector<std::uint8_t> bytes = EncodeBmp(TBitmap(width, height));
        // The encoder's bytes are wrapped as a QByteArray so they compare directly with what
        // program.read returns.
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
};

} // namespace

TEST_F(GlobalDataPagesTest, AVersionWithACommaReadsAsANumber)
{
    // VERSION uses a decimal comma, "5,40", which must read as 5.4 and show as "5.40" with two
    // decimals.
    const auto form = openGlobal("VERSION=5,40\r\nAUTHOR=Someone\r\nDESCRIPTION=Dark and round\r\n");
    EXPECT_DOUBLE_EQ(form->Document().Version, 5.4);
    EXPECT_EQ(form->GlobalPages().EditVersion->text(), QStringLiteral("5.40"));
    EXPECT_EQ(form->GlobalPages().EditAuthor->text(), QStringLiteral("Someone"));
    EXPECT_EQ(form->GlobalPages().MemoDesc->toPlainText(), QStringLiteral("Dark and round"));
}

TEST_F(GlobalDataPagesTest, AutosetCarriesTheHighestVersionFromSkinToSkin)
{
    addSkin(QStringLiteral("Old"), "[GLOBALINFO]\r\nVERSION=5.40\r\n");
    addSkin(QStringLiteral("Newer"), "[GLOBALINFO]\r\nVERSION=6.10\r\n");
    addSkin(QStringLiteral("Broken"), "[GLOBALINFO]\r\nVERSION=six\r\n");
    const auto form = openGlobal("VERSION=6.03\r\n");
    QDoubleSpinBox* version = form->GlobalPages().EditVersion;
    ASSERT_EQ(version->text(), QStringLiteral("6.03"));

    // With autoset checked, opening Old (5.40) leaves the box at the higher 6.03 while the
    // document still holds Old's own 5.4; Newer's 6.10 is higher still, so the box rises to it.
    chooseSkin(*form, QStringLiteral("Old"));
    EXPECT_EQ(version->text(), QStringLiteral("6.03"));
    EXPECT_DOUBLE_EQ(form->Document().Version, 5.4);
    chooseSkin(*form, QStringLiteral("Newer"));
    EXPECT_EQ(version->text(), QStringLiteral("6.10"));

    // Closed while autoset was checked, Old was stamped with 6.03; unchecked,
    // the box shows the skin's own version.
    form->GlobalPages().CommonVersionCheck->setChecked(false);
    chooseSkin(*form, QStringLiteral("Old"));
    EXPECT_EQ(version->text(), QStringLiteral("6.03"));
    // A version that is no number reads as 0, so the skin is upgraded and stamped.
    chooseSkin(*form, QStringLiteral("Broken"));
    EXPECT_EQ(version->text(), QStringLiteral("5.40"));
}

TEST_F(GlobalDataPagesTest, AChosenMasterBitmapIsStoredByItsUpperCaseName)
{
    const auto form = openGlobal("VERSION=6.22\r\n");
    program.write(QStringLiteral("elsewhere/Master.bmp"), bitmapFile(2, 2));
    dialogs.chooseFile(program.file(QStringLiteral("elsewhere/Master.bmp")));
    // Clears the record of publications so the check below sees only those made by this click.
    forgetPublications();
    QTest::mouseClick(form->GlobalPages().FilenameMasterButton, Qt::LeftButton);
    // The last question asked is the file dialog; its filter and start folder are checked.
    const ScriptedDialogs::Question& asked = dialogs.asked().back();
    // The filter text is in the "description|patterns" form, listing .bmp and .png.
    EXPECT_EQ(asked.file.Filter, QStringLiteral("Master bitmaps (*.bmp;*.png)|*.bmp;*.png"));
    EXPECT_EQ(asked.file.InitialDir, form->SkinFolder());
    EXPECT_EQ(form->GlobalPages().FilenameMaster->text(), QStringLiteral("MASTER.BMP"));
    EXPECT_EQ(writtenValue("GLOBALINFO", "MASTERBITMAP"), "MASTER.BMP");
    // Chosen from elsewhere, the file is copied into the skin folder.
    EXPECT_EQ(program.read(QStringLiteral("Skins/Aqua/Master.bmp")), bitmapFile(2, 2));
    EXPECT_TRUE(publishedSinceForget());
    // The bitmap in memory follows at once: the image tools and the eyedropper
    // cut from the master now named.
    ASSERT_NE(form->Document().MasterBitmap, nullptr);
    EXPECT_EQ(form->Document().MasterBitmap->Width(), 2);
}

// A file of that name in the skin folder is replaced only when the user says so.
TEST_F(GlobalDataPagesTest, AChosenMasterBitmapReplacesOneOfItsNameOnlyWhenConfirmed)
{
    for (const bool replace : {false, true}) {
        // The loop runs once answering No to the replace question and once answering Yes.
        SCOPED_TRACE(replace);
        const auto form = openGlobal("VERSION=6.22\r\nMASTERBITMAP=OLD.BMP\r\n");
        // The skin folder already holds "master.png" in lower case, which counts as the same name
        // as the chosen "Master.png".
        program.write(QStringLiteral("Skins/Aqua/master.png"), "kept");
        program.write(QStringLiteral("elsewhere/Master.png"), "chosen");
        dialogs.chooseFile(program.file(QStringLiteral("elsewhere/Master.png")));
        replace ? dialogs.answerYes() : dialogs.answerNo();
        QTest::mouseClick(form->GlobalPages().FilenameMasterButton, Qt::LeftButton);
        EXPECT_EQ(program.read(QStringLiteral("Skins/Aqua/master.png")), replace ? "chosen" : "kept");
        // The chosen file never lands beside the old one under its own case; it either replaces
        // "master.png" or is not copied at all.
        EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("Skins/Aqua/Master.png"))));
        // On No, MASTERBITMAP keeps OLD.BMP; on Yes it becomes the chosen name upper-cased.
        EXPECT_EQ(writtenValue("GLOBALINFO", "MASTERBITMAP"), replace ? "MASTER.PNG" : "OLD.BMP");
    }
}

TEST_F(GlobalDataPagesTest, TheMasterBitmapIsFoundWithoutRegardToCase)
{
    // The file on disk is "Master.bmp" while the key says "MASTER.BMP"; loading must still find
    // it, shown by its width of 3.
    program.write(QStringLiteral("Skins/Aqua/Master.bmp"), bitmapFile(3, 2));
    const auto form = openGlobal("VERSION=6.22\r\nMASTERBITMAP=MASTER.BMP\r\n");
    ASSERT_NE(form->Document().MasterBitmap, nullptr);
    EXPECT_EQ(form->Document().MasterBitmap->Width(), 3);

    // A missing file leaves no bitmap; a broken one too, with one warning.
    form->Document().Ini()->WriteString("GLOBALINFO", "MASTERBITMAP", "GONE.BMP");
    // The key is saved to disk before reopening, because OpenSkin rereads the options file; an
    // empty error text means the write succeeded.
    EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), "");
    form->OpenSkin();
    EXPECT_EQ(form->Document().MasterBitmap, nullptr);
    EXPECT_TRUE(dialogs.asked(ScriptedDialogs::Kind::Warning).empty());

    program.write(QStringLiteral("Skins/Aqua/BROKEN.BMP"), "BM not really");
    form->Document().Ini()->WriteString("GLOBALINFO", "MASTERBITMAP", "broken.bmp");
    EXPECT_EQ(ErrorOf(form->Document().Ini()->UpdateFile()), "");
    form->OpenSkin();
    EXPECT_EQ(form->Document().MasterBitmap, nullptr);
    // A file that exists but cannot be decoded gives exactly one warning, while a missing file
    // gives none.
    EXPECT_EQ(dialogs.asked(ScriptedDialogs::Kind::Warning).size(), 1u);
}

TEST_F(GlobalDataPagesTest, NumberBoxesWriteAtOnceWhileAboutSkinWaitsForApply)
{
    const auto form = openGlobal("VERSION=6.22\r\nAUTHOR=Me\r\n");
    TGlobalDataPages& pages = form->GlobalPages();
    pages.SpinBISpacing->setValue(3);
    // A number box writes its key to the file as soon as its value changes.
    EXPECT_EQ(writtenValue("GLOBALINFO", "BISPACE"), "3");

    const QByteArray before = optionsBytes();
    pages.EditAuthor->setText(QStringLiteral("You"));
    pages.MemoDesc->setPlainText(QStringLiteral("First line\nsecond line"));
    pages.EditVersion->setValue(6.1);
    // Author, description and version change no byte of the file until Apply is clicked.
    EXPECT_EQ(optionsBytes(), before);

    forgetPublications();
    // sBitBtn1 applies the pending About skin fields.
    QTest::mouseClick(pages.sBitBtn1, Qt::LeftButton);
    EXPECT_EQ(writtenValue("GLOBALINFO", "AUTHOR"), "You");
    EXPECT_EQ(writtenValue("GLOBALINFO", "VERSION"), "6.1");
    // The options file keeps one line per key.
    EXPECT_EQ(writtenValue("GLOBALINFO", "DESCRIPTION"), "First line second line");
    // Applying writes the file but publishes nothing, unlike choosing a master bitmap.
    EXPECT_FALSE(publishedSinceForget());

    QTest::keyClick(pages.CheckBoxBIAlign, Qt::Key_Space);
    // Each toggle of the check box writes BIVALIGN at once, 1 when checked and 0 when not.
    EXPECT_EQ(writtenValue("GLOBALINFO", "BIVALIGN"), "1");
    QTest::keyClick(pages.CheckBoxBIAlign, Qt::Key_Space);
    EXPECT_EQ(writtenValue("GLOBALINFO", "BIVALIGN"), "0");
}

TEST_F(GlobalDataPagesTest, AnAbsentBlurShowsMinusOneAndTheShadowResetsFollowTheKeys)
{
    const auto form = openGlobal("VERSION=6.22\r\nSHADOW1OFFSET=2\r\nBIVALIGN=1\r\n");
    TGlobalDataPages& pages = form->GlobalPages();
    // SHADOW1BLUR is absent, so its spin box shows -1 and its reset button starts disabled, while
    // SHADOW1OFFSET is present and its reset is enabled.
    EXPECT_EQ(pages.SpinShadow1Blur->text(), QStringLiteral("-1"));
    EXPECT_EQ(pages.SpinShadow1Offset->value(), 2);
    EXPECT_EQ(writtenValue("GLOBALINFO", "SHADOW1BLUR"), "(absent)");
    EXPECT_TRUE(pages.CheckBoxBIAlign->isChecked());
    EXPECT_TRUE(pages.CheckShadow1Offset->isEnabled());
    EXPECT_FALSE(pages.CheckShadow1Blur->isEnabled());

    pages.SpinShadow1Blur->setValue(3);
    EXPECT_EQ(writtenValue("GLOBALINFO", "SHADOW1BLUR"), "3");
    EXPECT_TRUE(pages.CheckShadow1Blur->isEnabled());
    QTest::mouseClick(pages.CheckShadow1Blur, Qt::LeftButton);
    EXPECT_EQ(writtenValue("GLOBALINFO", "SHADOW1BLUR"), "(absent)");
    // Resetting the blur removes the key and puts the box back to -1; resetting the offset puts
    // its box back to 0.
    EXPECT_EQ(pages.SpinShadow1Blur->value(), -1);
    EXPECT_FALSE(pages.CheckShadow1Blur->isEnabled());
    QTest::mouseClick(pages.CheckShadow1Offset, Qt::LeftButton);
    EXPECT_EQ(writtenValue("GLOBALINFO", "SHADOW1OFFSET"), "(absent)");
    EXPECT_EQ(pages.SpinShadow1Offset->value(), 0);
}

TEST_F(GlobalDataPagesTest, GlyphsAndDefaultColoursAlwaysGoIntoGlobalInfo)
{
    // BOXCHECKED is a glyph value in "@"-separated parts; COLOR=255 is the default colour, while
    // HOTCOLOR is absent.
    const auto form = openGlobal("VERSION=6.22\r\nBOXCHECKED=@0001@0002@0003@0004@1@0\r\nCOLOR=255\r\n");
    TGlobalDataPages& pages = form->GlobalPages();
    EXPECT_EQ(pages.ComboBoxChecked->Text(), QStringLiteral("@0001@0002@0003@0004@1@0"));
    EXPECT_TRUE(pages.ComboBoxChecked->CheckReset->isEnabled());
    // A glyph field with no key shows "N/A" and its reset button is disabled.
    EXPECT_EQ(pages.ComboCloseEdit->Text(), QStringLiteral("N/A"));
    EXPECT_FALSE(pages.ComboCloseEdit->CheckReset->isEnabled());
    EXPECT_EQ(pages.ColorDefault->Color(), 255u);
    // An absent colour shows "None" in the box.
    EXPECT_EQ(pages.ColorDefaultHot->Box->currentText(), QStringLiteral("None"));

    // With the sections page active, the current section is BUTTON.
    Control<QTabWidget>(*form, "PageControlMain")->setCurrentWidget(Control<QWidget>(*form, "TabSheetSections"));
    ASSERT_EQ(form->Document().CurrentSection, QStringLiteral("BUTTON"));
    pages.ComboCloseEdit->SetText(QStringLiteral("@0005@0006@0007@0008@3@0"));
    // The glyph goes into GLOBALINFO even though BUTTON is current; BUTTON gets no BICONCLOSE key.
    EXPECT_EQ(writtenValue("GLOBALINFO", "BICONCLOSE"), "@0005@0006@0007@0008@3@0");
    EXPECT_EQ(writtenValue("BUTTON", "BICONCLOSE"), "(absent)");
    pages.ColorDefaultHot->SetColor(0x00FF00);
    // Colours are stored as decimal numbers: 0x00FF00 is written as 65280.
    EXPECT_EQ(writtenValue("GLOBALINFO", "HOTCOLOR"), "65280");

    QTest::mouseClick(pages.ComboBoxChecked->CheckReset, Qt::LeftButton);
    EXPECT_EQ(writtenValue("GLOBALINFO", "BOXCHECKED"), "(absent)");
    EXPECT_EQ(pages.ComboBoxChecked->Text(), QStringLiteral("N/A"));
    QTest::mouseClick(pages.ColorDefault->CheckReset, Qt::LeftButton);
    EXPECT_EQ(writtenValue("GLOBALINFO", "COLOR"), "(absent)");
}
