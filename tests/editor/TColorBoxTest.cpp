/*
 * Checks how the colour box turns typed text into a stored colour. ParseTyped is tried on a table
 * of notations with and without system colours. A live box is then driven through its line edit
 * with key clicks, watching the shown text, Color() and how often OnChange fires. Colours are
 * stored with red in the low byte, so HTML text appears byte-reversed.
 */
#include "editor/widgets/TColorBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int standard = TColorBox::StandardColors;
// The system-colour cases need both flags; with StandardColors alone the same $FF00000F text is
// refused.
constexpr int withSystem = TColorBox::WithNone | TColorBox::WithSystemColors;

// Typed text, confirmed with Enter.
void typeColor(TColorBox& box, const QString& text)
{
    // Clearing first makes the new keys replace the old text instead of adding to it; Return then
    // commits the whole text at once.
    box.Box->lineEdit()->clear();
    QTest::keyClicks(box.Box->lineEdit(), text);
    QTest::keyClick(box.Box->lineEdit(), Qt::Key_Return);
}

} // namespace

TEST(ColorBox, ReadsTypedColoursInEveryNotation)
{
    const struct
    {
        const char* text;
        int entries;
        std::optional<TColor> color; // as stored: $00BBGGRR
    } cases[] = {
        {"#E04040", standard, 0x4040E0},
        {"#c8ccd2", standard, 0xD2CCC8},
        {"  #000000 ", standard, 0x000000},
        {"$D2CCC8", standard, 0xD2CCC8},
        {"$ff", standard, 0x0000FF},
        {"0x4040E0", standard, 0x4040E0},
        {"13814984", standard, 0xD2CCC8},
        {"0", standard, 0x000000},
        {"16777215", standard, 0xFFFFFF},
        {"16777216", standard, std::nullopt},
        {"-1", standard, std::nullopt},
        {"#E0404", standard, std::nullopt},
        {"#E04040FF", standard, std::nullopt},
        {"E04040", standard, std::nullopt},
        {"ABC", standard, std::nullopt},
        {"", standard, std::nullopt},
        {"$FF00000F", standard, std::nullopt},
        {"$FF00000F", withSystem, 0xFF00000F},
        {"-16777201", withSystem, 0xFF00000F},
        {"$FF000019", withSystem, std::nullopt},
        {"$FE000000", withSystem, std::nullopt},
    };
    // Each row passes its own entries flags, so one value can be refused by the standard list and
    // accepted by the system one. For example "#E04040" reverses to 0x4040E0, and "13814984" is
    // decimal for 0xD2CCC8.
    for (const auto& c : cases)
        EXPECT_EQ(TColorBox::ParseTyped(QString::fromLatin1(c.text), c.entries), c.color) << c.text;
}

TEST(ColorBox, ShowsUnnamedColoursAsHtmlAndTakesTypedOnesOnEnter)
{
    TColorBox box(QStringLiteral("COLOR"), standard);
    int changes = 0;
    box.OnChange = [&changes] { ++changes; };
    EXPECT_EQ(box.Box->itemText(0), QStringLiteral("Custom..."));

    box.SetColor(0xD2CCC8); // Slate's grey
    EXPECT_EQ(box.Box->currentText(), QStringLiteral("#C8CCD2"));
    // Reset so only the typed edits below are counted, not the SetColor call.
    changes = 0;

    typeColor(box, QStringLiteral("#E04040"));
    EXPECT_EQ(box.Color(), 0x4040E0u);
    EXPECT_EQ(box.Box->currentText(), QStringLiteral("#E04040"));
    EXPECT_EQ(changes, 1);

    // Typing does not jump to a name on the way; the whole text decides.
    box.Box->lineEdit()->clear();
    QTest::keyClicks(box.Box->lineEdit(), QStringLiteral("$FF"));
    // Without Return the half-typed "$FF" leaves both the colour and the text alone.
    EXPECT_EQ(box.Color(), 0x4040E0u);
    EXPECT_EQ(box.Box->lineEdit()->text(), QStringLiteral("$FF"));
    QTest::keyClicks(box.Box->lineEdit(), QStringLiteral("0000"));
    QTest::keyClick(box.Box->lineEdit(), Qt::Key_Return);
    // $FF0000 puts FF in the blue byte, so the box shows that colour by its name.
    EXPECT_EQ(box.Box->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(changes, 2);

    typeColor(box, QStringLiteral("navy"));
    EXPECT_EQ(box.Box->currentText(), QStringLiteral("Navy"));
    EXPECT_EQ(changes, 3);

    // Text that is no colour, or the colour already shown, changes nothing.
    for (const char* text : {"ABC", "#GG0000", "8388608"}) {
        typeColor(box, QString::fromLatin1(text));
        EXPECT_EQ(box.Color(), 0x800000u) << text;
        EXPECT_EQ(box.Box->lineEdit()->text(), QStringLiteral("Navy")) << text;
    }
    EXPECT_EQ(changes, 3);
}
