/*
 * Checks the editor's note on a section page that tells why the section's colour cannot be seen,
 * for the normal and the hot state, and the button that removes the cause in one click. Each case
 * opens a skin whose PANEL has a border picture filling its centre and whose BUTTON has a colour,
 * selects BUTTON and reads both hint labels. The one-click change is checked to write only
 * BUTTON's own border mask, to change the preview, and to be taken back by a single undo in the
 * document's history.
 */
#include "SkinPagesFixture.h"

#include "editor/document/TSkinDocument.h"
#include "editor/pages/TSectionPages.h"
#include "editor/preview/TSectionPreview.h"
#include "editor/widgets/TColorBox.h"
#include "graphics/BmpWriter.h"
#include "graphics/sGraphUtils.h"
#include "support/PixelFixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QUndoStack>

namespace {

class ColourCoverTest : public SkinPagesTest
{
protected:
    static QString hint(const TMainForm& form, bool hot)
    {
        const QLabel* label = Control<QLabel>(form, hot ? "HotColourCoverHint" : "ColourCoverHint");
        // A hidden label counts as no hint, so callers compare with an empty string.
        return label->isHidden() ? QString() : label->text();
    }
    static QPushButton& fix(const TMainForm& form, bool hot)
    {
        // Found by object name; the hot and the normal state each have their own button.
        return *Control<QPushButton>(form, hot ? "HotLetColourShow" : "LetColourShow");
    }
};

// The full options line for PANEL; BUTTON either has it too or inherits it.
const QByteArray filledBorder = "BORDERSMASK=^0000^0000^0060^0020^0004^0004^0004^0004^3^0^4^1\r\n";

} // namespace

// The page says what hides the colour as soon as the section is shown, and
// offers the fix only where one click can make it.
TEST_F(ColourCoverTest, ThePageSaysWhatHidesTheColourBeforeAnyEdit)
{
    // The hint can differ by state: "active only" differs from the filled mask in one field and
    // hides only the hot colour, a border from a file and full transparency are reported but offer
    // no one-click change, and a pattern hides the colour only at 100 %; an unreadable mask gives
    // no hint.
    const struct
    {
        const char* name;
        QByteArray section;
        const char* normal; // start of the hint, "" for none
        const char* hot;
        bool fixable;
    } cases[] = {
        {"filled centre", filledBorder, "Hidden: the border picture fills", "Hidden: the border picture fills", true},
        {"inherited filled centre", "PARENTCLASS=PANEL\r\n", "Hidden: the border picture fills",
         "Hidden: the border picture fills", true},
        {"active only", "BORDERSMASK=^0000^0000^0060^0020^0004^0004^0004^0004^3^0^6^1\r\n", "",
         "Hidden: the border picture fills", true},
        {"open centre", "BORDERSMASK=^0000^0000^0060^0020^0004^0004^0004^0004^3^0^0^1\r\n", "", "", false},
        {"file border", "BORDERSMASK=!FRAME.PNG!3!0!0\r\n", "Hidden: the border picture from a file",
         "Hidden: the border picture from a file", false},
        {"transparent", "TRANSPARENCY=100\r\n", "Hidden: transparency is 100 %", "", false},
        {"pattern over it", "HOTPATTERN=~0000~0000~0010~0010~00~0\r\nHOTIMAGEPERCENT=100\r\n", "",
         "Hidden: the pattern takes 100 %", false},
        {"pattern share left", "PATTERN=~0000~0000~0010~0010~00~0\r\nIMAGEPERCENT=60\r\n", "", "", false},
        {"unreadable border", "BORDERSMASK=^00x0^0000\r\n", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // PANEL always carries the filled border, so PARENTCLASS=PANEL inherits it.
        const auto form = open("[GLOBALINFO]\r\nVERSION=6.22\r\n[PANEL]\r\n" + filledBorder + "[BUTTON]\r\nCOLOR=255\r\n"
                               + c.section);
        select(*form, QStringLiteral("BUTTON"));
        for (const bool hot : {false, true}) {
            const QString shown = hint(*form, hot);
            const char* expected = hot ? c.hot : c.normal;
            EXPECT_TRUE(*expected ? shown.startsWith(QLatin1String(expected)) : shown.isEmpty())
                << hot << " " << shown.toStdString();
        }
        // Only the hot state's button is checked here.
        EXPECT_EQ(!fix(*form, true).isHidden(), c.fixable);
    }
}

// One click opens the centre of the section's own border picture, as one
// step that undo takes back; the parent's picture is left as it was.
TEST_F(ColourCoverTest, OneClickLetsTheColourShowAndUndoTakesItBack)
{
    TBitmap master = NewBitmap24(60, 20);
    // A grey master picture, written into the skin folder, gives the preview real pixels for the
    // border.
    FillRectColor(master, TRect{0, 0, 60, 20}, 0x808080);
    const std::vector<std::uint8_t> bmp = EncodeBmp(master);
    program.write(QStringLiteral("Skins/Aqua/MASTER.BMP"), QByteArray(reinterpret_cast<const char*>(bmp.data()), qsizetype(bmp.size())));
    const QByteArray options =
        "[GLOBALINFO]\r\nVERSION=6.22\r\nMASTERBITMAP=MASTER.BMP\r\n[PANEL]\r\n" + filledBorder + "[BUTTON]\r\nPARENTCLASS=PANEL\r\nCOLOR=255\r\n";
    const auto form = open(options);
    select(*form, QStringLiteral("BUTTON"));
    const QByteArray before = optionsBytes();
    // The preview cell before the click, compared afterwards to show that the colour now comes
    // through.
    const std::vector<std::uint8_t> covered = BitmapBytes(Control<TSectionPreview>(*form, "SectionPreview")->Item(1, 0));

    fix(*form, false).click();
    // BUTTON gets its own mask, the parent's with one field set to 0, as in the open centre case.
    EXPECT_EQ(writtenValue("BUTTON", "BORDERSMASK"), "^0000^0000^0060^0020^0004^0004^0004^0004^3^0^0^1");
    // mid(12) drops "BORDERSMASK=" and chopped(2) the CR LF, leaving PANEL's value unchanged.
    EXPECT_EQ(writtenValue("PANEL", "BORDERSMASK"), filledBorder.mid(12).chopped(2));
    EXPECT_EQ(hint(*form, false), QString());
    EXPECT_TRUE(fix(*form, false).isHidden());
    EXPECT_EQ(form->Document().History().undoText(), QStringLiteral("Let the colour show in BUTTON"));
    EXPECT_NE(BitmapBytes(Control<TSectionPreview>(*form, "SectionPreview")->Item(1, 0)), covered);

    form->Document().History().undo();
    // Undo restores the options file byte for byte, and the hint and the button come back.
    EXPECT_EQ(optionsBytes(), before);
    EXPECT_FALSE(hint(*form, false).isEmpty());
    EXPECT_FALSE(fix(*form, false).isHidden());
}
