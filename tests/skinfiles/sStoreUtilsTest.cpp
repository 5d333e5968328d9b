/*
 * Tests the sStoreUtils readers. Integer, string and boolean look-ups follow PARENTCLASS from
 * section to section in a shared fixture, which has a self parent, a loop, a missing parent and
 * "?" markers. Further cases cover a long chain that is later closed into a loop,
 * ReadStrictInteger throwing EConvertError, and the SplitWords and TrimText helpers.
 */
#include "skinfiles/sStoreUtils.h"
#include "support/IniFixtures.h"

#include "skinfiles/TMemIniFile.h"

#include <gtest/gtest.h>

namespace {

// The function-local static is built on first use and shared by every test here, which only read
// it.
const TMemIniFile& Skin()
{
    static const TMemIniFile skin = FromText(
        "[FORM]\n"
        "COLOR=$FF\nTCLEFT=255\nSHOWFOCUS=true\nTITLE=Form\nEMPTY=x\n"
        "[PAGECONTROL]\n"
        "PARENTCLASS=FORM\nCOLOR=0xFF\nEMPTY=\n"
        "[TABCONTROL]\n"
        "PARENTCLASS=PAGECONTROL\nCOLOR=red\nTCLEFT=-1\nSHOWFOCUS=1\n"
        "[SELF]\n"
        "PARENTCLASS=SELF\n"
        "[LOOPA]\nPARENTCLASS=LOOPB\n"
        "[LOOPB]\nPARENTCLASS=loopa\nCOLOR=?\n"
        "[ORPHAN]\nPARENTCLASS=NOWHERE\n"
        "[MARKER]\nCOLOR=?\nTITLE=?\nPARENTCLASS=FORM\n");
    return skin;
}

} // namespace

TEST(sStoreUtils, InheritedIntegersSkipMissingUnparsableAndMinusOne)
{
    struct Case { const char* section; const char* key; int expected; };
    // The section FORM stores "$FF", read as 255. A value that cannot be used, such as "red", -1
    // or "?", falls through to the parent, and a self parent, a loop, a missing parent or a
    // missing section gives the default.
    const Case cases[] = {
        {"FORM", "COLOR", 255},
        {"PAGECONTROL", "COLOR", 255},
        {"TABCONTROL", "COLOR", 255},   // "red" counts as missing
        {"TABCONTROL", "TCLEFT", 255},  // -1 cannot switch the parent's contour off
        {"TABCONTROL", "HOTCOLOR", 0xFFFFFF},
        {"SELF", "COLOR", 0xFFFFFF},
        {"LOOPA", "COLOR", 0xFFFFFF},
        {"ORPHAN", "COLOR", 0xFFFFFF},
        {"NOSECTION", "COLOR", 0xFFFFFF},
        {"MARKER", "COLOR", 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadInheritedInteger(Skin(), c.section, c.key, 0xFFFFFF), c.expected) << c.section << '/' << c.key;
}

TEST(sStoreUtils, InheritedTextCountsEmptyValuesAsPresent)
{
    struct Case { const char* section; const char* key; const char* expected; };
    // An empty stored value ends the search, so TABCONTROL gets "" from PAGECONTROL instead of
    // FORM's "x", and LOOPB gets the default because neither section in its loop has a TITLE.
    const Case cases[] = {
        {"TABCONTROL", "TITLE", "Form"},
        {"TABCONTROL", "EMPTY", ""},
        {"TABCONTROL", "MISSING", "def"},
        {"LOOPB", "TITLE", "def"},
        {"MARKER", "TITLE", "Form"}, // a stored "?" is the marker itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadInheritedString(Skin(), c.section, c.key, "def"), c.expected) << c.section << '/' << c.key;
    EXPECT_FALSE(ReadInheritedBool(Skin(), "TABCONTROL", "SHOWFOCUS", true));
    // PAGECONTROL has no SHOWFOCUS, so the true comes from FORM and overrides the false default.
    EXPECT_TRUE(ReadInheritedBool(Skin(), "PAGECONTROL", "SHOWFOCUS", false));
    EXPECT_TRUE(ReadInheritedBool(Skin(), "SELF", "SHOWFOCUS", true));
}

TEST(sStoreUtils, LongChainsAreFollowedAndLoopsEnd)
{
    TMemIniFile ini;
    for (int i = 0; i < 200; ++i)
        ini.WriteString("S" + std::to_string(i), "PARENTCLASS", "S" + std::to_string(i + 1));
    ini.WriteString("S200", "GLOW", "7");
    EXPECT_EQ(ReadInheritedInteger(ini, "S0", "GLOW", 0), 7);
    // The lower-case "s0" still names S0, so the chain becomes a 201-section loop, and missing
    // keys must then return their defaults instead of walking forever.
    ini.WriteString("S200", "PARENTCLASS", "s0");
    EXPECT_EQ(ReadInheritedInteger(ini, "S0", "MISSING", 3), 3);
    EXPECT_EQ(ReadInheritedString(ini, "S5", "MISSING", "d"), "d");
}

TEST(sStoreUtils, StrictIntegersThrowWithTheStoredValue)
{
    // ReadStrictInteger parses "$10" as 16 and returns the default only when the key is absent,
    // while "2px" throws with the stored text.
    const TMemIniFile ini = FromText("[GLOBALINFO]\nSHADOW1BLUR=$10\nSHADOW1OFFSET=2px\n");
    EXPECT_EQ(ReadStrictInteger(ini, "GLOBALINFO", "SHADOW1BLUR", -1), 16);
    EXPECT_EQ(ReadStrictInteger(ini, "GLOBALINFO", "SHADOW1TRANSPARENCY", -1), -1);
    try {
        ReadStrictInteger(ini, "GLOBALINFO", "SHADOW1OFFSET", 0);
        FAIL() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Value(), "2px");
    }
}

TEST(sStoreUtils, WordsAreMaximalRunsBetweenSeparators)
{
    // Runs of separators produce no empty words, and the separator argument is a set of single
    // characters, so " ()" splits on space and both brackets.
    EXPECT_EQ(SplitWords(";;1;2;;3;", ";"), (std::vector<std::string_view>{"1", "2", "3"}));
    EXPECT_TRUE(SplitWords(";;;", ";").empty());
    EXPECT_EQ(SplitWords("# (0,0,10,10) (3)", " ()"), (std::vector<std::string_view>{"#", "0,0,10,10", "3"}));
    // Spaces, tabs, control characters and line ends are cut from both ends only, and the byte
    // \xA0 is kept.
    EXPECT_EQ(TrimText(" \t\x01 a b \r\n"), "a b");
    EXPECT_EQ(TrimText("\xA0x\xA0"), "\xA0x\xA0");
}
