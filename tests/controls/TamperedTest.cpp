#include "controls/core/Tampered.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The program's value is the one from before the first change, and it comes
// back exactly once.
TEST(Tampered, KeepsTheFirstValueAndGivesItBackOnce)
{
    TTampered<std::string> palette;
    EXPECT_FALSE(palette.Tampered());
    palette.Keep("program");
    palette.Keep("skin"); // a second change must not overwrite what the program had
    EXPECT_TRUE(palette.Tampered());
    std::optional<std::string> restored;
    palette.GiveBack([&](const std::string& value) { restored = value; });
    EXPECT_EQ(restored, "program");
    EXPECT_FALSE(palette.Tampered());
    restored.reset();
    palette.GiveBack([&](const std::string& value) { restored = value; });
    EXPECT_FALSE(restored.has_value());
}

TEST(Tampered, NothingGivenBackWithoutAChange)
{
    TTampered<bool> autoFill;
    bool called = false;
    autoFill.GiveBack([&](bool) { called = true; });
    EXPECT_FALSE(called);
    autoFill.Keep(false); // a kept false is a real value, not "nothing kept"
    autoFill.GiveBack([&](bool value) { called = !value; });
    EXPECT_TRUE(called);
}
