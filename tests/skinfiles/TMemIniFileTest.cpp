/*
 * Tests an in-memory INI document. Text is parsed into sections and keys, which are looked up
 * without regard to case. Typed values are read and written by fixed rules, and the text is
 * rebuilt with CRLF line ends, keeping the original order and comments. The document is loaded
 * from and saved to files, and a failed save must leave the old file and no other file behind.
 * FromText builds a document from a string, and ErrorOf turns a result into its message, which is
 * empty on success.
 */
#include "skinfiles/TMemIniFile.h"
#include "support/IniFixtures.h"
#include "support/ResultText.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {

// Turns a test folder's QString path into the std::string that the document's file methods take.
std::string Path(const QString& path) { return path.toStdString(); }

} // namespace

TEST(TMemIniFile, LinesAreTrimmedCommentedSplitAndLookedUpWithoutCase)
{
    // The text mixes a key before any section, padding and a control byte around a header, a
    // comment, a line without an equals sign, and high bytes, so each rule below has input to act
    // on.
    const TMemIniFile ini = FromText(
        "KEY=before any section\r\n"
        "\t [ Button ] \x01\r\n"
        "  COLOR = 123 \r\n"
        "; COMMENT=1\r\n"
        "no equals sign\r\n"
        "EMPTY=\r\n"
        "URL=a=b=c\r\n"
        "\r\n"
        "[GLOBALINFO]\n"
        "Author=\xC9t\xE9 \xFF\n");
    // Section names keep their trimmed spelling ("Button"), while lookups match "BUTTON" and
    // "button" alike.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Button", "GLOBALINFO"}));
    EXPECT_EQ(ini.ReadString("BUTTON", "color", "?"), "123");
    EXPECT_EQ(ini.ReadString("button", "EMPTY", "?"), "");
    // Only the first equals sign splits a line, so any later signs stay in the value.
    EXPECT_EQ(ini.ReadString("BUTTON", "URL", "?"), "a=b=c");
    EXPECT_EQ(ini.ReadString("BUTTON", "; COMMENT", "?"), "?");
    EXPECT_EQ(ini.ReadString("BUTTON", "no equals sign", "?"), "?");
    // A key written before the first section belongs to no readable section, not even the one with
    // an empty name.
    EXPECT_EQ(ini.ReadString("", "KEY", "?"), "?");
    // High bytes come back as the same bytes, with no re-encoding.
    EXPECT_EQ(ini.ReadString("GLOBALINFO", "AUTHOR", "?"), "\xC9t\xE9 \xFF");
    EXPECT_EQ(ini.ReadSection("Button"), (std::vector<std::string>{"COLOR", "EMPTY", "URL"}));
    EXPECT_TRUE(ini.ValueExists("button", "empty"));
    EXPECT_FALSE(ini.ValueExists("button", "missing"));
    EXPECT_FALSE(ini.SectionExists("FORM"));
}

TEST(TMemIniFile, AnyLineEndSplitsLines)
{
    // A lone CR, a lone LF and CRLF each end a line, and the last line needs no line end at all.
    const TMemIniFile ini = FromText("[A]\rX=1\nY=2\r\nZ=3");
    EXPECT_EQ(ini.ReadSectionValues("A"),
              (std::vector<std::pair<std::string, std::string>>{{"X", "1"}, {"Y", "2"}, {"Z", "3"}}));
}

TEST(TMemIniFile, RepeatedSectionsAndKeysResolveToTheFirst)
{
    // The later [a] matches A without regard to case, so its Z is found under A. X=2 is shadowed
    // by the earlier X=1, and [a] is not listed as a section of its own.
    const TMemIniFile ini = FromText("[A]\nX=1\nX=2\n[B]\nY=1\n[a]\nZ=3\n");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ini.ReadString("A", "X", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "Z", ""), "3");
}

TEST(TMemIniFile, TextIsWrittenWithCrLfKeepingOrderAndComments)
{
    // A write to an existing key changes it in place, new keys go at the end of their section, and
    // new sections are added last. Comments stay where they were, and each section is followed by
    // a blank line.
    TMemIniFile ini = FromText("; made by hand\n[FORM]\nCOLOR=1\n; note\nTITLE=x\n[EDIT]\nCOLOR=2\n");
    ini.WriteString("form", "color", "7");
    ini.WriteString("FORM", "NEW", "n");
    ini.WriteString("MENU", "A", "\xE4");
    EXPECT_EQ(ini.Text(),
              "; made by hand\r\n"
              "[FORM]\r\nCOLOR=7\r\n; note\r\nTITLE=x\r\nNEW=n\r\n\r\n"
              "[EDIT]\r\nCOLOR=2\r\n\r\n"
              "[MENU]\r\nA=\xE4\r\n\r\n");
}

TEST(TMemIniFile, WrittenLineBreaksCannotForgeLines)
{
    TMemIniFile ini;
    // The value holds line breaks and a forged header. After a round trip through Text no [EVIL]
    // section appears, and the key reads back the same as in the writing document.
    ini.WriteString("A", "KEY", "x\r\n[EVIL]\nCOLOR=1");
    const TMemIniFile reread = FromText(ini.Text());
    EXPECT_EQ(reread.ReadSections(), std::vector<std::string>{"A"});
    EXPECT_EQ(reread.ReadString("A", "KEY", ""), ini.ReadString("A", "KEY", ""));
}

TEST(TMemIniFile, IntegerRule)
{
    struct Case { const char* text; int expected; };
    // Accepted forms are an optional sign, decimal digits with leading zeros, and a $, 0x or 0X
    // hex prefix. Hex is read as 32 bits, so $FF00000F becomes a negative int. Anything over 32
    // bits, 2147483648, a fraction, a space, trailing letters and doubled signs all give the
    // default.
    const Case cases[] = {
        {"255", 255}, {"-1", -1}, {"+7", 7}, {"$FF", 255}, {"0xFF", 255}, {"0XfF", 255},
        {"$FF00000F", static_cast<int>(0xFF00000Fu)}, {"00012", 12}, {"2147483647", 2147483647},
        // unparsable values give the default
        {"red", 99}, {"", 99}, {"0x", 99}, {"$", 99}, {"12a", 99}, {"1 2", 99}, {"+-5", 99},
        {"--5", 99}, {"$-1", 99}, {"$100000000", 99}, {"2147483648", 99}, {"1.5", 99}, {"x10", 99},
    };
    for (const Case& c : cases) {
        TMemIniFile ini;
        ini.WriteString("S", "K", c.text);
        EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.expected) << '"' << c.text << '"';
    }
    // A key that was never written also gives the default.
    EXPECT_EQ(TMemIniFile().ReadInteger("S", "K", 5), 5);
}

TEST(TMemIniFile, BooleanRule)
{
    struct Case { const char* text; bool expected; };
    // Only TRUE in any case reads as true. "1", "yes" and an empty value read as false even though
    // the default is true, because the default applies only when the key is absent.
    for (const Case c : {Case{"TRUE", true}, Case{"true", true}, Case{"True", true}, Case{"1", false},
                         Case{"yes", false}, Case{"FALSE", false}, Case{"", false}, Case{"TRUEX", false}}) {
        TMemIniFile ini;
        ini.WriteString("S", "K", c.text);
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.expected) << c.text;
    }
    TMemIniFile ini;
    EXPECT_TRUE(ini.ReadBool("S", "K", true));
    ini.WriteBool("S", "A", true);
    ini.WriteBool("S", "B", false);
    EXPECT_EQ(ini.ReadString("S", "A", ""), "TRUE");
    EXPECT_EQ(ini.ReadString("S", "B", ""), "FALSE");
}

TEST(TMemIniFile, DecimalNumbersUseAPointAndNothingElse)
{
    // Only a point separates decimals, so a comma, letters and nan fail to parse and give the
    // default 0.
    TMemIniFile ini = FromText("[G]\nV=6.03\nW=6,03\nX=abc\nY=nan\n");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("G", "V", 0), 6.03);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("G", "W", 0), 0);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("G", "X", 0), 0);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("G", "Y", 0), 0);
    ini.WriteFloat("G", "Z", 6.22);
    EXPECT_EQ(ini.ReadString("G", "Z", ""), "6.22");
    ini.WriteInteger("G", "I", -15);
    EXPECT_EQ(ini.ReadString("G", "I", ""), "-15");
}

TEST(TMemIniFile, EraseSectionAndDeleteKeyKeepTheRestFindable)
{
    TMemIniFile ini = FromText("[A]\nX=1\n[B]\nX=2\nY=3\n[C]\nX=4\n");
    // Erasing a section and deleting a key also match names without case.
    ini.EraseSection("b");
    ini.DeleteKey("A", "x");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(ini.ValueExists("A", "X"));
    EXPECT_EQ(ini.ReadString("C", "X", ""), "4");
    ini.WriteString("A", "Y", "5");
    // Section A survives with no keys, so a new key lands in it, and nothing of B remains in the
    // text.
    EXPECT_EQ(ini.Text(), "[A]\r\nY=5\r\n\r\n[C]\r\nX=4\r\n\r\n");
    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().empty());
}

TEST(TMemIniFile, FilesRoundTripByteForByte)
{
    TestFolder folder;
    // \xFF is never valid UTF-8, so the load and save below must treat the text as bytes to keep
    // it unchanged.
    const QByteArray original("[GLOBALINFO]\r\nAUTHOR=\xE9\xFF\x80\r\nVERSION=6.03\r\n\r\n");
    const std::string path = Path(folder.write("Options.dat", original));
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("GLOBALINFO", "AUTHOR", ""), "\xE9\xFF\x80");
    ASSERT_EQ(ErrorOf(ini.UpdateFile()), "");
    EXPECT_EQ(folder.read("Options.dat"), original);
    ini.WriteString("GLOBALINFO", "SUID", "42");
    ASSERT_EQ(ErrorOf(ini.UpdateFile()), "");
    EXPECT_EQ(TMemIniFile(path).ReadString("GLOBALINFO", "SUID", ""), "42");
    // Saving leaves no temporary or backup file beside the target.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Options.dat"});
}

TEST(TMemIniFile, MissingFileGivesAnEmptyDocumentThatCanBeSaved)
{
    TestFolder folder;
    // A missing file is not an error: the document starts empty and keeps the name for UpdateFile.
    TMemIniFile ini(Path(folder.file("New.ini")));
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("Options", "Preview", "1");
    ASSERT_EQ(ErrorOf(ini.UpdateFile()), "");
    EXPECT_EQ(folder.read("New.ini"), QByteArray("[Options]\r\nPreview=1\r\n\r\n"));
    // A default-constructed document has no file name, so UpdateFile refuses to save it.
    EXPECT_EQ(ErrorOf(TMemIniFile().UpdateFile()), "Cannot save a document that has no file name");
}

TEST(TMemIniFile, FailedWritesLeaveTheOldFileAndNoLitter)
{
    TestFolder folder;
    TMemIniFile ini;
    ini.WriteString("A", "X", "1");

    // A folder stands where the file should go, so the save must fail and the folder must stay.
    folder.makeDir("Target.ini");
    // Each failure names the file and says why, for the user to read.
    const std::string folderTarget = Path(folder.file("Target.ini"));
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix, whatever reason
    // follows it.
    EXPECT_EQ(ErrorOf(ini.SaveToFile(folderTarget)).rfind("Cannot replace " + folderTarget + ": ", 0), 0u);
    EXPECT_TRUE(QFileInfo(folder.file("Target.ini")).isDir());
    const std::string missing = Path(folder.file("missing/Options.dat"));
    // A missing parent folder gives "Cannot create" instead of "Cannot replace".
    EXPECT_EQ(ErrorOf(ini.SaveToFile(missing)).rfind("Cannot create " + missing + ": ", 0), 0u);

    // A write cut short by the file-size limit (also effective for root).
    const QByteArray old("[OLD]\r\nK=V\r\n");
    const std::string path = Path(folder.write("Options.dat", old));
    // 20000 bytes of value are more than the 4096-byte limit set below, so the write stops
    // partway.
    ini.WriteString("A", "BIG", std::string(20000, 'x'));
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored so that crossing the limit makes the write fail with "File too large"
    // instead of killing the test. The limit and the handler are both restored before any
    // expectation runs.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string error20k = ErrorOf(ini.SaveToFile(path));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error20k.find("File too large"), std::string::npos) << error20k;
    // The old contents are intact, and no partly written temporary file remains.
    EXPECT_EQ(folder.read("Options.dat"), old);
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{"Options.dat"});
}

TEST(TMemIniFile, StringListsUseCountAndItemKeys)
{
    TMemIniFile ini;
    // A list is stored as a Count key plus keys Item0 to ItemN-1, with empty items included.
    ini.WriteStringList("Editor", "OptionGlyph", {"COMBOBOX", "", "SCROLLBAR1H"});
    EXPECT_EQ(ini.Text(),
              "[Editor]\r\nOptionGlyphCount=3\r\nOptionGlyphItem0=COMBOBOX\r\nOptionGlyphItem1=\r\n"
              "OptionGlyphItem2=SCROLLBAR1H\r\n\r\n");
    EXPECT_EQ(ini.ReadStringList("EDITOR", "optionglyph"), (std::vector<std::string>{"COMBOBOX", "", "SCROLLBAR1H"}));
    // Writing a shorter list removes the item keys beyond the new count.
    ini.WriteStringList("Editor", "OptionGlyph", {"TRACKBAR"});
    EXPECT_FALSE(ini.ValueExists("Editor", "OptionGlyphItem2"));
    EXPECT_EQ(ini.ReadStringList("Editor", "OptionGlyph"), std::vector<std::string>{"TRACKBAR"});
}

TEST(TMemIniFile, StoredCountDecidesBetweenDefaultsAndStoredLines)
{
    const std::vector<std::string> def{"D1", "D2"};
    struct Case { const char* text; std::vector<std::string> expected; };
    // With no count, or a count of 0, the defaults are returned. A positive count reads that many
    // items and gives empty text for any that are missing. An unparsable or negative count gives
    // an empty list, not the defaults.
    const Case cases[] = {
        {"", def},
        {"[E]\nLCount=0\nLItem0=X\n", def},
        {"[E]\nLCount=2\nLItem0=X\n", {"X", ""}},
        {"[E]\nLCount=two\nLItem0=X\n", {}},
        {"[E]\nLCount=-3\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromText(c.text).ReadStringList("E", "L", def), c.expected) << c.text;
    // A huge count is capped, so at most 65536 items are returned.
    EXPECT_EQ(FromText("[E]\nLCount=2147483647\n").ReadStringList("E", "L").size(), 65536u);
}

TEST(TMemIniFile, LoadFromFileReplacesTheDocumentOnlyWhenTheFileReads)
{
    TestFolder folder;
    TMemIniFile ini = FromText("[KEEP]\nA=1\n");
    // Neither a missing file nor a folder replaces the document already loaded.
    EXPECT_FALSE(ini.LoadFromFile(Path(folder.file("missing.ini"))));
    EXPECT_FALSE(ini.LoadFromFile(Path(folder.makeDir("dir.ini"))));
    EXPECT_TRUE(ini.SectionExists("KEEP"));
    const std::string path = Path(folder.write("other.ini", "[OTHER]\r\nB=2\r\n"));
    ASSERT_TRUE(ini.LoadFromFile(path));
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"OTHER"});
    // A successful load also takes over the file name used by later saves.
    EXPECT_EQ(ini.FileName(), path);
}
