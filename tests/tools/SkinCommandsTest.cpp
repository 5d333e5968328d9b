/*
 * Runs the vespira tool's dump and check commands on small skins written into temporary folders,
 * and checks their exit codes and output. Each test writes an Options.dat, and usually a master
 * bitmap from MasterBytes, then starts the tool through RunVespira and reads stdout, stderr and
 * the exit code from the returned ToolRun. Exit code 0 means nothing to fix, 1 means findings or a
 * skin that failed to load, and 2 means wrong usage. One test builds the expected check output
 * from FindSkinProblems and ProblemLine, so the command and the problems list cannot drift apart.
 */
#include "engine/sSkinProblems.h"
#include "graphics/BmpWriter.h"
#include "support/TestFiles.h"
#include "support/VespiraRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Builds a 60 x 20 palette image and encodes it as BMP bytes; the 60 x 20 size is what the
// mask-bounds findings quote as "(60 x 20)".
QByteArray MasterBytes()
{
    const std::vector<std::uint8_t> bytes = EncodeBmp(FilledPaletteImage(60, 20, 0xFF00FF));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A skin that check must accept: its BORDERSMASK frame (0, 0, 30, 10) splits evenly into 3 states
// and fits inside the 60 x 20 master, and SCROLLBTNTOP names BUTTON, which exists, as its parent.
// AUTHOR holds Latin-1 bytes, so dump has to decode them as Latin-1.
const char* const GoodSkin =
    "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\nVERSION=6.03\r\nAUTHOR=J\xe9r\xf4me\r\n"
    "[BUTTON]\r\nCOLOR=$FF\r\nTCLEFT=65280\r\nGRADIENTDATA=1;2;3;1;0\r\n"
    "BORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^4^1\r\n"
    "[SCROLLBTNTOP]\r\nPARENTCLASS=BUTTON\r\n";

TEST(SkinTool, DumpJsonUsesTheModelFieldNames)
{
    // The bitmap is written as Master.bmp while the skin names MASTER.BMP, so the reported width
    // of 60 shows the lookup ignores case.
    TestFolder dir;
    dir.write("Blue/Options.dat", GoodSkin);
    dir.write("Blue/Master.bmp", MasterBytes());
    const ToolRun run = RunVespira({"dump", dir.file("Blue"), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(root["SkinData"]["Author"].toString(), QString::fromLatin1("J\xe9r\xf4me"));
    EXPECT_EQ(root["SkinData"]["Version"].toDouble(), 6.03);
    EXPECT_EQ(root["MasterBitmap"]["Width"].toInt(), 60);
    // Index 0 of SectionArray is GLOBALINFO, so BUTTON sits at index 1.
    const QJsonObject button = root["SectionArray"][1].toObject();
    EXPECT_EQ(button["SectionName"].toString(), "BUTTON");
    EXPECT_EQ(button["Color"].toInt(), 255);
    // TCLEFT=65280 fills the second FontColor slot; slots the skin never sets are -1.
    EXPECT_EQ(button["FontColor"].toArray(), (QJsonArray{0, 65280, -1, -1, -1}));
    EXPECT_EQ(button["GradientArray"][0]["Mode"].toInt(), 1);
    EXPECT_EQ(button["BorderIndex"].toInt(), 0);
    const QJsonObject mask = root["MaskArray"][0].toObject();
    // R is the first four BORDERSMASK numbers, ^0000^0000^0030^0010, read as integers.
    EXPECT_EQ(mask["R"].toArray(), (QJsonArray{0, 0, 30, 10}));
    EXPECT_EQ(mask["PropertyName"].toString(), "BORDERSMASK");
    EXPECT_EQ(mask["WL"].toInt(), 1); // border width 1 for all four bands
    // The mask image comes from the master bitmap, so its own Bmp entry is null.
    EXPECT_TRUE(mask["Bmp"].isNull());
    // Indexes count sections in file order: GLOBALINFO 0, BUTTON 1, SCROLLBTNTOP 2. A section the
    // skin lacks, such as ComboBtn, gets -1.
    EXPECT_EQ(root["StdIndexes"]["ScrollBtnTop"].toInt(), 2);
    EXPECT_EQ(root["StdIndexes"]["ScrollBtnTopMask"].toInt(), 0);
    EXPECT_EQ(root["StdIndexes"]["ComboBtn"].toInt(), -1);

    // Without --json the same model is printed as indented text, one field a line.
    const ToolRun text = RunVespira({"dump", dir.file("Blue")});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains("    R: [0, 0, 30, 10]\n")) << text.out.toStdString();
}

// --hex shows every colour red first as "#RRGGBB"; values that are no colour
// stay the integers skins store, and so does everything without --hex.
TEST(SkinTool, DumpHexWritesColoursRedFirst)
{
    // Pairs a colour as the skin stores it with the string that --hex must print for it.
    struct Case
    {
        const char* stored; // $00BBGGRR in decimal
        QJsonValue hex;
    };
    // Worked example: 1193046 is 0x123456; read as $00BBGGRR, RR is 56, GG is 34 and BB is 12,
    // which gives "#563412". Likewise 255 gives "#FF0000" and 16711680 gives "#0000FF".
    const Case cases[] = {
        {"255", QStringLiteral("#FF0000")},     {"16711680", QStringLiteral("#0000FF")},
        {"1193046", QStringLiteral("#563412")}, {"0", QStringLiteral("#000000")},
        {"16777215", QStringLiteral("#FFFFFF")},
    };
    TestFolder dir;
    QByteArray options = "[GLOBALINFO]\r\nVERSION=6.22\r\n";
    // Each case becomes a section S0, S1, ... that stores its value three ways: as COLOR, as
    // TCLEFT and as the first colour of GRADIENTDATA.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        options += "[S" + QByteArray::number(qulonglong(i)) + "]\r\nCOLOR=" + cases[i].stored + "\r\nTCLEFT="
                   + cases[i].stored + "\r\nGRADIENTDATA=" + cases[i].stored + ";0;100;0;0\r\n";
    dir.write("Hex/Options.dat", options);
    const ToolRun hex = RunVespira({"dump", dir.file("Hex"), "--json", "--hex"});
    const ToolRun plain = RunVespira({"dump", dir.file("Hex"), "--json"});
    ASSERT_EQ(hex.exitCode, 0) << hex.err.toStdString();
    const QJsonArray sections = QJsonDocument::fromJson(hex.outBytes).object()["SectionArray"].toArray();
    const QJsonArray stored = QJsonDocument::fromJson(plain.outBytes).object()["SectionArray"].toArray();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The + 1 skips GLOBALINFO at index 0.
        const QJsonObject section = sections[qsizetype(i) + 1].toObject();
        EXPECT_EQ(section["Color"], cases[i].hex) << cases[i].stored;
        EXPECT_EQ(section["FontColor"][1], cases[i].hex) << cases[i].stored;
        // Only the unset marker -1 stays a number under --hex; every real colour turns into a
        // string.
        EXPECT_EQ(section["FontColor"][2], QJsonValue(-1)) << "absent stays -1";
        EXPECT_EQ(section["GradientArray"][0]["Color1"], cases[i].hex) << cases[i].stored;
        // The same skin dumped without --hex must keep plain numbers.
        EXPECT_TRUE(stored[qsizetype(i) + 1]["Color"].isDouble()) << "integers without --hex";
    }
    const ToolRun text = RunVespira({"dump", dir.file("Hex"), "--hex"});
    EXPECT_TRUE(text.out.contains("  Color: \"#563412\"\n")) << text.out.toStdString();
}

TEST(SkinTool, CheckListsWhatMustBeFixed)
{
    TestFolder dir;
    dir.write("Good/Options.dat", GoodSkin);
    dir.write("Good/MASTER.BMP", MasterBytes());
    // A skin with nothing to fix makes check print nothing at all and exit with 0.
    const ToolRun good = RunVespira({"check", dir.file("Good")});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_TRUE(good.out.isEmpty()) << good.out.toStdString();

    // Trips four rules at once: an image count of 0 in the last four BORDERSMASK numbers, a
    // PATTERN image that does not exist, a 90-wide frame on a 60-wide master, and A and B naming
    // each other as parent.
    dir.write("Bad/Options.dat", "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n"
                                 "[A]\r\nPARENTCLASS=B\r\nBORDERSMASK=^0000^0000^0090^0010^0000^0000^0000^0000^0^0^0^0\r\n"
                                 "[B]\r\nPARENTCLASS=A\r\nPATTERN=!GONE.BMP!1!0!1\r\n");
    dir.write("Bad/MASTER.BMP", MasterBytes());
    const ToolRun bad = RunVespira({"check", dir.file("Bad")});
    EXPECT_EQ(bad.exitCode, 1);
    const QStringList lines = bad.out.split('\n', Qt::SkipEmptyParts);
    // Exactly one line for each problem, with the loop reported once rather than once for each
    // section in it.
    EXPECT_EQ(lines.size(), 4) << bad.out.toStdString();
    EXPECT_TRUE(bad.out.contains("[A] BORDERSMASK: image count 0"));
    EXPECT_TRUE(bad.out.contains("GONE.BMP"));
    EXPECT_TRUE(bad.out.contains("(0, 0, 90, 10) lies outside the master bitmap (60 x 20)"));
    EXPECT_TRUE(bad.out.contains("PARENTCLASS loop: A -> B -> A"));
}

// Each rule with a small skin that trips it and its neighbour that does not.
TEST(SkinTool, CheckFindsWhatDesignersTripOver)
{
    // Each case gives the exact line check must print, or "" when it must print nothing. A finding
    // marked "warning:" still exits with 0; every other finding exits with 1.
    const struct
    {
        const char* name;
        const char* sections; // after GLOBALINFO with the master bitmap
        const char* finding;  // "" when nothing may be reported
        int exitCode;
    } cases[] = {
        {"states divide", "[B]\r\nBORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^4^1\r\n", "", 0},
        {"states leave pixels", "[B]\r\nBORDERSMASK=^0000^0000^0025^0010^0000^0000^0000^0000^3^0^4^1\r\n",
         "[B] BORDERSMASK: width 25 does not divide into 3 states", 1},
        {"bands fit", "[B]\r\nBORDERSMASK=^0000^0000^0030^0010^0005^0002^0005^0002^1^0^4^1\r\n", "", 0},
        {"bands too wide", "[B]\r\nBORDERSMASK=^0000^0000^0030^0010^0020^0001^0011^0001^1^0^4^1\r\n",
         "[B] BORDERSMASK: left and right bands (20 + 11) are wider than the frame (30); 20 + 10 used", 1},
        {"bands too tall", "[B]\r\nBORDERSMASK=^0000^0000^0030^0010^0001^0006^0001^0005^1^0^4^1\r\n",
         "[B] BORDERSMASK: top and bottom bands (6 + 5) are taller than the frame (10); 6 + 4 used", 1},
        {"beyond 16 bits", "[B]\r\nBORDERSMASK=# (0,0,30,10) (1,0,0,70000)\r\n",
         "[B] BORDERSMASK: stretch mode 70000 does not fit in 16 bits; 32767 used", 1},
        {"a margin at the int limit", "[B]\r\nGLOWMARGIN=2147483647\r\n",
         "[B] GLOWMARGIN: 2147483647 lies outside -8192..8192; 8192 used", 1},
        {"parent exists", "[A]\r\nCOLOR=1\r\n[B]\r\nPARENTCLASS=a\r\n", "", 0},
        {"parent missing", "[B]\r\nPARENTCLASS=FORM\r\n", "[B] PARENTCLASS names the missing section FORM", 1},
        {"percentages in range", "[B]\r\nTRANSPARENCY=100\r\nHOTIMAGEPERCENT=0\r\nGRADIENTPERCENT=-1\r\n", "", 0},
        {"percentage over", "[B]\r\nTRANSPARENCY=101\r\n", "[B] TRANSPARENCY: 101 lies outside 0-100", 1},
        {"percentage under", "[B]\r\nHOTGRADIENTPERCENT=-5\r\n", "[B] HOTGRADIENTPERCENT: -5 lies outside 0-100", 1},
        {"numbers", "[B]\r\nCOLOR=$00FF00\r\nFADINGITERATIONS=5\r\n", "", 0},
        {"not a number", "[B]\r\nCOLOR=green\r\n", "[B] COLOR: \"green\" is not a number", 1},
        {"unknown key", "[B]\r\nCOLOUR=1\r\n", "warning: [B] COLOUR: unknown key", 0},
        {"unset image and glow list", "[B]\r\nHOTPATTERN=N/A\r\nGLOW=1\r\nGLOW0=N/A\r\n", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder dir;
        dir.write("S/Options.dat", QByteArray("[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n") + c.sections);
        dir.write("S/MASTER.BMP", MasterBytes());
        const ToolRun run = RunVespira({"check", dir.file("S")});
        EXPECT_EQ(run.exitCode, c.exitCode);
        // An empty finding expects empty stdout; otherwise stdout is the finding followed by one
        // newline.
        EXPECT_EQ(run.out.toStdString(), *c.finding ? std::string(c.finding) + "\n" : std::string());
    }
}

// The editor's problems list and the command share one list: its lines are
// what the command prints, byte for byte.
TEST(SkinTool, CheckPrintsTheProblemsListLineByLine)
{
    // The skins cover many rules at once, including a GLOBALINFO with no master bitmap and a
    // conversion error, so the comparison is not limited to one kind of line.
    const QByteArray master = "[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n";
    const QByteArray skins[] = {
        GoodSkin,
        master + "[A]\r\nPARENTCLASS=B\r\nBORDERSMASK=^0000^0000^0090^0010^0000^0000^0000^0000^0^0^0^0\r\n"
                 "[B]\r\nPARENTCLASS=A\r\nPATTERN=!GONE.BMP!1!0!1\r\nTRANSPARENCY=101\r\nCOLOUR=1\r\n",
        master + "[B]\r\nBORDERSMASK=^0000^0000^0025^0010^0020^0006^0011^0005^3^0^4^1\r\nCOLOR=green\r\n"
                 "[C]\r\nPARENTCLASS=FORM\r\nHOTGRADIENTPERCENT=-5\r\nSIZE=3\r\n",
        "[GLOBALINFO]\r\nSHADOW1BLUR=soft\r\nCOLOR=x\r\n[D]\r\nPARENTCLASS=E\r\n",
    };
    for (const QByteArray& options : skins) {
        TestFolder dir;
        dir.write("S/Options.dat", options);
        dir.write("S/MASTER.BMP", MasterBytes());
        // Loads the same folder in-process; the command's stdout must equal the ProblemLine of
        // each problem, in the same order.
        const TResult<std::vector<TsSkinProblem>> problems = FindSkinProblems(dir.file("S").toStdString());
        ASSERT_TRUE(problems) << problems.Error();
        std::string lines;
        for (const TsSkinProblem& problem : problems.Value())
            lines += ProblemLine(problem) + "\n";
        EXPECT_EQ(RunVespira({"check", dir.file("S")}).outBytes.toStdString(), lines);
    }
}

TEST(SkinTool, ConversionErrorIsReportedOnceWithItsPlace)
{
    TestFolder dir;
    // SHADOW1BLUR=soft cannot be converted to a number, so the skin fails to load.
    dir.write("Bad/Options.dat", "[GLOBALINFO]\r\nSHADOW1BLUR=soft\r\n");
    const ToolRun check = RunVespira({"check", dir.file("Bad")});
    EXPECT_EQ(check.exitCode, 1);
    // check reports the failure as one line on stdout, while dump puts the one line on stderr and
    // prints no partial dump.
    EXPECT_EQ(check.out.count('\n'), 1);
    EXPECT_TRUE(check.out.contains("[GLOBALINFO] SHADOW1BLUR=soft")) << check.out.toStdString();
    const ToolRun dump = RunVespira({"dump", dir.file("Bad")});
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_EQ(dump.err.count('\n'), 1);
    EXPECT_TRUE(dump.err.contains("SHADOW1BLUR=soft"));
    EXPECT_TRUE(dump.out.isEmpty());
}

TEST(SkinTool, UnloadableSkinsAndWrongUsage)
{
    TestFolder dir;
    dir.write("NotPacked.vpk", "ABCD");
    dir.write("Empty/Options.dat", "\r\n");
    // The explicit length of 9 keeps the NUL bytes that follow "BM"; without it the data would
    // stop at the first NUL.
    dir.write("Binary/Options.dat", QByteArray("BM\0\0[A]\r\n", 9));
    dir.write("Prose/Options.dat", "Dear designer,\r\n");
    for (const auto& [skin, said] : std::vector<std::pair<QString, QString>>{
             {dir.file("Missing"), "is neither a skin folder nor a packed skin file"},
             {dir.file("NotPacked.vpk"), "is not packed Vespira file"},
             {dir.path(), "has no Options.dat"},
             {dir.file("Empty"), "Empty/Options.dat is empty"},
             {dir.file("Binary"), "Binary/Options.dat is binary, not the text of an options file"},
             {dir.file("Prose"), "Prose/Options.dat has no [SECTION] line"}}) {
        // Both commands load the skin the same way, so both must fail with the same message.
        for (const char* command : {"check", "dump"})
            ExpectFailure(RunVespira({command, skin}), said);
    }
    // A missing operand, an unknown option and an extra operand are usage errors and exit with 2.
    EXPECT_EQ(RunVespira({"dump"}).exitCode, 2);
    EXPECT_EQ(RunVespira({"dump", dir.path(), "--xml"}).exitCode, 2);
    EXPECT_EQ(RunVespira({"check", "a", "b"}).exitCode, 2);
}

// Skin text reaches the terminal escaped, and values echoed in messages are cut.
TEST(SkinTool, SkinTextCannotSteerTheTerminal)
{
    TestFolder dir;
    // ESC and BEL bytes go into the author, a section name and an image name, so each path that
    // echoes skin text is exercised.
    dir.write("Bad/Options.dat", QByteArray("[GLOBALINFO]\r\nAUTHOR=a\x1b]0;title\x07" "b\r\n[X\x1b[2J]\r\nCOLOR=1\r\n"
                                            "BORDERSMASK=^0000^0000^0090^0010^0000^0000^0000^0000^1^0^0^0\r\n"
                                            "[Y]\r\nPATTERN=!B\x07" "D.BMP!1!0!1\r\n"));
    for (const QStringList& args : {QStringList{"dump", dir.file("Bad")}, QStringList{"check", dir.file("Bad")}}) {
        const ToolRun run = RunVespira(args);
        const QString all = run.out + run.err;
        EXPECT_FALSE(all.contains(QChar(0x1b)) || all.contains(QChar(0x07))) << all.toStdString();
        // The bytes must still show, written as \x1B and \x07 escapes.
        EXPECT_TRUE(all.contains("\\x1B")) << all.toStdString();
    }
    EXPECT_TRUE(RunVespira({"dump", dir.file("Bad")}).out.contains("Author: \"a\\x1B]0;title\\x07b\""));

    // A 1 MiB value that fails to convert: the message must cut the echoed value and end it with
    // "...".
    dir.write("Huge/Options.dat", "[GLOBALINFO]\r\nSHADOW1BLUR=" + QByteArray(1 << 20, '7') + "x\r\n");
    const ToolRun huge = RunVespira({"check", dir.file("Huge")});
    EXPECT_EQ(huge.exitCode, 1);
    EXPECT_LT(huge.out.size(), 400) << huge.out.toStdString();
    EXPECT_TRUE(huge.out.contains("777...")) << huge.out.toStdString();
}

// Without a window system the system colours are a real scheme, not black.
TEST(SkinTool, SystemColoursHaveRealValuesOnTheCommandLine)
{
    TestFolder dir;
    // System colour values must resolve to the colours given in the comments below even with no
    // window system running.
    dir.write("Sys/Options.dat", "[GLOBALINFO]\r\nCOLOR=$FF000005\r\n[BUTTON]\r\nCOLOR=$FF000008\r\n");
    const ToolRun run = RunVespira({"dump", dir.file("Sys"), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(run.outBytes).object();
    EXPECT_EQ(root["SectionArray"][0]["Color"].toInt(), 0xFFFFFF); // window
    EXPECT_EQ(root["SectionArray"][1]["Color"].toInt(), 0);        // window text
}

TEST(SkinTool, CheckFindsNothingToFixInTheShippedSkins)
{
    for (const char* skin : {"/data/Skins/Vespira Light", "/data/Skins/Vespira Dark", "/data/InternalSkins/VespiraLight.vpk",
                             "/data/InternalSkins/VespiraDark.vpk", "/data/Skins/Slate", "/data/Skins/Sunrise"}) {
        // Both skin folders and packed .vpk files are checked. A pass means exit code 0 and
        // nothing on either stream, so warnings fail too.
        const ToolRun run = RunVespira({"check", QStringLiteral(VESPIRA_SOURCE_DIR) + skin});
        EXPECT_EQ(run.exitCode, 0) << skin;
        EXPECT_EQ(run.out.toStdString() + run.err.toStdString(), "") << skin;
    }
}

} // namespace
