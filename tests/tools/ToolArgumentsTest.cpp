/*
 * Checks how the tool's pack, unpack, list, dump and check commands read their arguments. Wrong
 * usage must print exactly two lines on stderr, first what is wrong and then the command's usage
 * line, must print nothing on stdout and must exit with 2. A second test shows that options may
 * come before operands and that "-" counts as an operand.
 */
#include "support/TestFiles.h"
#include "support/VespiraRun.h"

#include <gtest/gtest.h>

namespace {

// One wrong command line and the first stderr line it must produce.
struct UsageCase
{
    QStringList args;
    QString firstLine; // says what is wrong; the usage line follows
};

// Every command that reads its arguments from its usage line says first what
// is wrong, then how it is used, and exits with 2 before touching a file.
TEST(ToolArguments, UsageErrorsSayWhatIsWrongThenTheUsage)
{
    // Extra operands are quoted and counted, as in "\"c\" and \"d\" are 2 arguments too many". An
    // escape byte in an unknown option is echoed as \x1B.
    const std::vector<UsageCase> cases = {
        {{"pack"}, "vespira pack: FOLDER and ARCHIVE are missing"},
        {{"pack", "a"}, "vespira pack: ARCHIVE is missing"},
        {{"pack", "a", "b", "c"}, "vespira pack: \"c\" is one argument too many"},
        {{"pack", "a", "b", "c", "d"}, "vespira pack: \"c\" and \"d\" are 2 arguments too many"},
        {{"pack", "--force", "a", "b"}, "vespira pack: --force is not an option"},
        {{"unpack", "a"}, "vespira unpack: FOLDER is missing"},
        {{"unpack", "a", "b", "--forse"}, "vespira unpack: --forse is not an option"},
        {{"unpack", "a", "b", "--force", "--force"}, "vespira unpack: --force is given twice"},
        {{"unpack", "a", "b", "c"}, "vespira unpack: \"c\" is one argument too many"},
        {{"list"}, "vespira list: DIR is missing"},
        {{"list", ".", "--bogus"}, "vespira list: --bogus is not an option"},
        {{"list", ".", "-x"}, "vespira list: -x is not an option"},
        {{"list", ".", "--folders", "--packed"}, "vespira list: give only one of --folders, --packed and --all"},
        {{"dump"}, "vespira dump: SKIN is missing"},
        {{"dump", "s", "--xml"}, "vespira dump: --xml is not an option"},
        {{"dump", "s", "t"}, "vespira dump: \"t\" is one argument too many"},
        {{"check"}, "vespira check: SKIN is missing"},
        {{"check", "s", "--json"}, "vespira check: --json is not an option"},
        {{"check", "a", "b"}, "vespira check: \"b\" is one argument too many"},
        {{"check", "--\x1b[2J"}, "vespira check: --\\x1B[2J is not an option"},
    };
    for (const UsageCase& c : cases) {
        const ToolRun run = RunVespira(c.args);
        const QStringList lines = run.err.split('\n');
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // Two lines, each ending in a newline, split into three pieces, the last one empty.
        ASSERT_EQ(lines.size(), 3) << run.err.toStdString();
        EXPECT_EQ(lines[0], c.firstLine) << c.args.join(' ').toStdString();
        EXPECT_TRUE(lines[1].startsWith("usage: vespira " + c.args.front() + " ")) << lines[1].toStdString();
    }
}

// Options may stand anywhere among the operands; "-" is an operand.
TEST(ToolArguments, OptionsMayComeFirst)
{
    TestFolder dir;
    dir.write("Skins/Blue/Options.dat", "[GLOBALINFO]\r\n");
    dir.write("Skins/Red.vpk", "x");
    // The option comes before DIR; --packed lists only the .vpk skin, by its name without the
    // ending.
    const ToolRun packed = RunVespira({"list", "--packed", dir.file("Skins")});
    EXPECT_EQ(packed.exitCode, 0) << packed.err.toStdString();
    EXPECT_EQ(packed.out, "Red\n");
    // "-" is taken as a folder path, so the command gets past argument parsing and fails with 1.
    const ToolRun dash = RunVespira({"list", "-"});
    EXPECT_EQ(dash.exitCode, 1);
    EXPECT_EQ(dash.err, "vespira: - is not a folder\n");
}

} // namespace
