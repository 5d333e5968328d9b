/*
 * Tests how skin sections inherit values from parents. FirstAlongParents gets, for each node, a
 * parent index and a flag saying whether the node holds a value. It returns, per node, the nearest
 * node on its parent chain that has a value, or -1. ParentLoops reports cycles in such a parent
 * list. TsInheritedValues, a one-pass reader addressed by section index, is checked against the
 * single-section ReadInherited* look-ups on one shared set of tricky sections, and on a 5000-link
 * chain.
 */
#include "skinfiles/sInheritance.h"

#include "skinfiles/TMemIniFile.h"
#include "skinfiles/sStoreUtils.h"

#include <gtest/gtest.h>

TEST(sInheritance, FirstAlongParentsWalksEachChainOnce)
{
    // parents holds each node's parent index, with -1 for none; has says whether the node holds
    // its own value; expected is, per node, the node whose value it takes, or -1.
    struct Case
    {
        const char* name;
        std::vector<int> parents;
        std::vector<bool> has;
        std::vector<int> expected;
    };
    // For example, in "each loop node its next value", node 1 has no value but its parent 2 does,
    // so it gets 2, and node 3's parent 0 has one, so it gets 0.
    const Case cases[] = {
        {"no parents", {-1, -1}, {true, false}, {0, -1}},
        {"chain to the root", {1, 2, -1}, {false, false, true}, {2, 2, 2}},
        {"nearest value wins", {1, 2, -1}, {false, true, true}, {1, 1, 2}},
        {"loop without values", {1, 0}, {false, false}, {-1, -1}},
        {"around a loop", {1, 2, 0}, {false, true, false}, {1, 1, 1}},
        {"each loop node its next value", {1, 2, 3, 0}, {true, false, true, false}, {0, 2, 2, 0}},
        {"tail into a loop", {1, 2, 1}, {false, false, true}, {2, 2, 2}},
        {"self parent", {0, 0}, {false, true}, {-1, 1}},
        {"parent out of range", {7, -1}, {false, false}, {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstAlongParents(c.parents, c.has), c.expected) << c.name;
}

TEST(sInheritance, ParentLoopsAreListedOnceInWalkingOrder)
{
    // 0 -> 1 -> 2 -> 1, 3 -> 3, 4 -> 5 -> 4, 6 -> 4
    const std::vector<std::vector<int>> loops = ParentLoops({1, 2, 1, 3, 5, 4, 4});
    // Nodes 0 and 6 lead into loops without being on one, so they are not listed, and each loop
    // appears once although two walks reach it.
    EXPECT_EQ(loops, (std::vector<std::vector<int>>{{1, 2}, {3}, {4, 5}}));
}

// The one-pass reader must give what the single look-ups give, section by
// section and key by key, loops, markers and unusable numbers included.
TEST(sInheritance, ValuesAgreeWithSingleLookUps)
{
    TMemIniFile ini;
    // Lower-case parent names, a self parent, a two-section loop with a tail into it, a missing
    // parent, "?" values, an empty value and unparsable numbers all go through both readers.
    ini.SetText("[FORM]\nCOLOR=$FF\nTCLEFT=255\nSHOWFOCUS=true\nTITLE=Form\nEMPTY=x\n"
                "[PAGECONTROL]\nPARENTCLASS=FORM\nCOLOR=0xFF\nEMPTY=\n"
                "[TABCONTROL]\nPARENTCLASS=pagecontrol\nCOLOR=red\nTCLEFT=-1\nSHOWFOCUS=1\n"
                "[SELF]\nPARENTCLASS=SELF\n"
                "[LOOPA]\nPARENTCLASS=LOOPB\nTITLE=A\n"
                "[LOOPB]\nPARENTCLASS=loopa\nCOLOR=?\nTCLEFT=7\n"
                "[INTOLOOP]\nPARENTCLASS=LOOPB\n"
                "[ORPHAN]\nPARENTCLASS=NOWHERE\n"
                "[MARKER]\nCOLOR=?\nTITLE=?\nPARENTCLASS=FORM\n"
                "[QUESTION]\nPARENTCLASS=?\n");
    TsInheritedValues values(ini);
    // The one-pass reader is addressed by section index and the single look-ups by name, so both
    // see the same section.
    for (std::size_t i = 0; i < ini.SectionCount(); ++i) {
        const std::string& section = ini.SectionName(i);
        for (const char* key : {"COLOR", "TCLEFT", "SHOWFOCUS", "TITLE", "EMPTY", "MISSING"}) {
            EXPECT_EQ(values.Integer(i, key, 0xABC), ReadInheritedInteger(ini, section, key, 0xABC)) << section << key;
            EXPECT_EQ(values.String(i, key, "def"), ReadInheritedString(ini, section, key, "def")) << section << key;
            EXPECT_EQ(values.Bool(i, key, true), ReadInheritedBool(ini, section, key, true)) << section << key;
        }
    }
}

TEST(sInheritance, LongChainsResolveAtEveryDepth)
{
    TMemIniFile ini;
    constexpr int depth = 5000;
    // Section Si is created at index i because sections are appended in write order, which the
    // index arguments below rely on.
    for (int i = 0; i < depth; ++i)
        ini.WriteString("S" + std::to_string(i), "PARENTCLASS", "S" + std::to_string(i + 1));
    ini.WriteString("S" + std::to_string(depth), "GLOW", "7");
    ini.WriteString("S2500", "GLOW", "3");
    TsInheritedValues values(ini);
    // Index 0 finds S2500's 3 before reaching S5000, while index 2501 is past S2500 and gets
    // S5000's 7.
    EXPECT_EQ(values.Integer(0, "GLOW", 0), 3);
    EXPECT_EQ(values.Integer(2501, "GLOW", 0), 7);
    EXPECT_EQ(values.Integer(depth, "GLOW", 0), 7);
}
