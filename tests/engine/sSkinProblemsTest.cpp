/*
 * Checks that FindSkinProblems reports each problem in a skin folder with its severity, section
 * and key, and that ProblemLine prints it for a terminal. Each test builds the skin on disk in a
 * fresh TestFolder, from an Options.dat text and usually a master bitmap, then runs the finder on
 * the folder S. Results are checked either as reduced places or as full message text. A folder
 * that cannot be read gives a failed result, while problems in its content arrive inside a
 * successful one.
 */
#include "SkinFixtures.h"

#include "engine/sSkinProblems.h"
#include "graphics/sGraphUtils.h"

#include <gtest/gtest.h>

namespace {

// The part of a problem these tests compare; the message is left out so its wording can change
// without breaking the place checks.
struct TPlace
{
    TsProblemSeverity severity;
    std::string section;
    std::string key;

    // Defaulted equality lets EXPECT_EQ compare whole vectors of places, element by element in
    // order.
    friend bool operator==(const TPlace&, const TPlace&) = default;
    // Gives gtest a readable form such as "error B PATTERN" when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const TPlace& p)
    {
        return out << (p.severity == TsProblemSeverity::Error ? "error " : "warning ") << p.section << " " << p.key;
    }
};

// Keeps the order the finder reported in, so each expected list also fixes the order of the
// problems.
std::vector<TPlace> PlacesOf(const std::vector<TsSkinProblem>& problems)
{
    std::vector<TPlace> places;
    for (const TsSkinProblem& p : problems)
        places.push_back({p.Severity, p.Section, p.Key});
    return places;
}

constexpr auto error = TsProblemSeverity::Error;
constexpr auto warning = TsProblemSeverity::Warning;

} // namespace

// Each kind of problem names the section and key a designer must open.
TEST(SkinProblems, EachProblemNamesItsSectionAndKey)
{
    // Each expected list is the whole report, so an extra or missing problem fails the case. In
    // the loop case only A is reported, so a cycle of two classes yields one error. In the case
    // where the load stops, the bad GLYPHMASK in B still lets C be checked: COLOR=red is an error
    // and COLOUR an unknown-key warning, in that order.
    const struct
    {
        const char* name;
        const char* sections; // after GLOBALINFO with the master bitmap
        std::vector<TPlace> places;
    } cases[] = {
        {"missing file", "[B]\r\nPATTERN=!GONE.BMP!1!0!1\r\n", {{error, "B", "PATTERN"}}},
        {"image count 0", "[B]\r\nBORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^0^0^4^1\r\n",
         {{error, "B", "BORDERSMASK"}}},
        {"outside the master", "[B]\r\nBORDERSMASK=^0000^0000^0090^0010^0000^0000^0000^0000^1^0^4^1\r\n",
         {{error, "B", "BORDERSMASK"}}},
        {"states leave pixels", "[B]\r\nLRGN=^0000^0000^0025^0010^0000^0000^0000^0000^3^0^4^1\r\n",
         {{error, "B", "LRGN"}}},
        {"loop", "[A]\r\nPARENTCLASS=B\r\n[B]\r\nPARENTCLASS=A\r\n", {{error, "A", "PARENTCLASS"}}},
        {"missing parent", "[B]\r\nPARENTCLASS=FORM\r\n", {{error, "B", "PARENTCLASS"}}},
        {"percentage", "[B]\r\nHOTTRANSPARENCY=120\r\n", {{error, "B", "HOTTRANSPARENCY"}}},
        {"the load stops, later rules still run",
         "[B]\r\nGLYPHMASK=@00x0@0000@0010@0010@1@0\r\n[C]\r\nCOLOR=red\r\nCOLOUR=1\r\n",
         {{error, "B", "GLYPHMASK"}, {error, "C", "COLOR"}, {warning, "C", "COLOUR"}}},
        {"a master bitmap that is not there", "[B]\r\nCOLOR=1\r\n", {{error, "GLOBALINFO", "MASTERBITMAP"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder dir;
        // Only the case about a missing master skips writing MASTER.BMP, and it is picked by its
        // name, so renaming that case changes what it tests.
        const bool ownMaster = std::string(c.name) != "a master bitmap that is not there";
        dir.write("S/Options.dat", QByteArray("[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n") + c.sections);
        if (ownMaster)
            dir.write("S/MASTER.BMP", BmpBytes(60, 20, 0xFF00FF));
        // The finder is given the skin folder, not the Options.dat file inside it.
        const TResult<std::vector<TsSkinProblem>> found = FindSkinProblems(StdPath(dir.file("S")));
        // A failed result means the folder could not be read at all, which none of these cases
        // should cause.
        ASSERT_TRUE(found) << found.Error();
        EXPECT_EQ(PlacesOf(found.Value()), c.places);
    }
}

TEST(SkinProblems, ASkinThatCannotBeReadFails)
{
    TestFolder dir;
    // A folder that does not exist gives a failed result, not an empty list of problems.
    EXPECT_FALSE(FindSkinProblems(StdPath(dir.file("Missing"))));
}

// A section name that would steer a terminal reaches the report escaped.
TEST(SkinProblems, SkinTextInMessagesIsMadeSafe)
{
    TestFolder dir;
    // No GLOBALINFO is written; exactly two problems are expected, and the second is the unknown
    // COLOUR key.
    dir.write("S/Options.dat", QByteArray("[X\x1b[2J]\r\nPARENTCLASS=GONE\x07\r\nCOLOUR=1\r\n"));
    const TResult<std::vector<TsSkinProblem>> found = FindSkinProblems(StdPath(dir.file("S")));
    ASSERT_TRUE(found) << found.Error();
    ASSERT_EQ(found.Value().size(), 2u);
    // Neither the escape byte nor the bell byte may reach a printed line, whether it came from the
    // section name or the parent's value.
    for (const TsSkinProblem& problem : found.Value())
        EXPECT_EQ(ProblemLine(problem).find_first_of("\x1b\x07"), std::string::npos) << ProblemLine(problem);
    EXPECT_EQ(found.Value()[0].Section, "X\x1b[2J"); // the place itself is the skin's own text
    // A control byte prints as a backslash, x and two upper-case hex digits, while printable text,
    // brackets included, passes through unchanged.
    EXPECT_EQ(ProblemLine(found.Value()[1]), "warning: [X\\x1B[2J] COLOUR: unknown key");
}

namespace {

// A framed picture like a designer draws one: a dark line, a blue band and a
// grey middle, each band 4 px, at (0, 0, 20, 20); beside it two states whose
// second has a top border of 5 rows.
QByteArray FramedMasterBytes()
{
    // The background is 60 by 20, so three 20-pixel states sit side by side.
    TBitmap master = Solid(60, 20, 0xFF00FF);
    // Each frame is 20 px square at x = left: a 1 px dark outline, blue inside it, and a grey
    // middle from left+4 to left+16 across and topBorder to 16 down. The left, right and bottom
    // borders are therefore 4 px, and the top border is topBorder px.
    const auto frame = [&master](int left, int topBorder) {
        FillRectColor(master, TRect{left, 0, left + 20, 20}, 0x404040);
        FillRectColor(master, TRect{left + 1, 1, left + 19, 19}, 0xC00000);
        FillRectColor(master, TRect{left + 4, topBorder, left + 16, 16}, 0xC0C0C0);
    };
    frame(0, 4);
    // States at 0 and 20 have a 4 px top border; the one at 40 has 5.
    frame(20, 4);
    frame(40, 5);
    const std::vector<std::uint8_t> bytes = EncodeBmp(master);
    // Copies the encoded bytes into the QByteArray form that TestFolder::write is given.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace

// Declared bands that stop short of the picture's own border leave border
// lines in the middle piece, which the painter repeats as stripes.
TEST(SkinProblems, BandsShortOfThePicturesBorderAreFound)
{
    // The first four mask fields place the picture, with 0, 0, 20, 20 being the first frame; the
    // next four are the declared bands, which the messages show are left, top, right and bottom.
    // In the taller case, two states start at x = 20: state 0 has a 4 px top and state 1 has 5, so
    // only state 1 is named, counted from zero. The flat picture spans 1 to 4 across and 4 to 12
    // down, all blue, so it has no border to compare with.
    const struct
    {
        const char* name;
        const char* mask; // BORDERSMASK of section B
        const char* message; // "" when nothing is to be said
    } cases[] = {
        {"bands where the border ends", "^0000^0000^0020^0020^0004^0004^0004^0004^1^0^4^1", ""},
        {"top band short", "^0000^0000^0020^0020^0004^0003^0004^0004^1^0^4^1",
         "[B] BORDERSMASK: the top band is 3 px, but the picture's top border is 4 px; its extra lines repeat "
         "through the middle as stripes"},
        {"bottom band short", "^0000^0000^0020^0020^0004^0004^0004^0003^1^0^4^1",
         "[B] BORDERSMASK: the bottom band is 3 px, but the picture's bottom border is 4 px; its extra lines repeat "
         "through the middle as stripes"},
        {"left band two short", "^0000^0000^0020^0020^0002^0004^0004^0004^1^0^4^1",
         "[B] BORDERSMASK: the left band is 2 px, but the picture's left border is 4 px; its extra lines repeat "
         "through the middle as stripes"},
        {"right band short, stretched", "^0000^0000^0020^0020^0004^0004^0003^0004^1^0^5^1",
         "[B] BORDERSMASK: the right band is 3 px, but the picture's right border is 4 px; its extra lines repeat "
         "through the middle as stripes"},
        {"a band wider than the border draws no stripe", "^0000^0000^0020^0020^0005^0005^0005^0005^1^0^4^1", ""},
        {"no band at all", "^0000^0000^0020^0020^0000^0000^0000^0000^1^0^4^1", ""},
        {"a flat picture", "^0001^0004^0004^0012^0001^0001^0001^0001^1^0^4^1", ""},
        {"the second state's border is taller", "^0020^0000^0060^0020^0004^0004^0004^0004^2^0^4^1",
         "[B] BORDERSMASK: the top band is 4 px, but the picture's top border is 5 px in state 1; its extra lines "
         "repeat through the middle as stripes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder dir;
        // Each case gets a fresh folder, so no file from an earlier case can be seen.
        dir.write("S/Options.dat", QByteArray("[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\n[B]\r\nBORDERSMASK=") + c.mask +
                                       "\r\n");
        dir.write("S/MASTER.BMP", FramedMasterBytes());
        const TResult<std::vector<TsSkinProblem>> found = FindSkinProblems(StdPath(dir.file("S")));
        ASSERT_TRUE(found) << found.Error();
        // An empty message means the report must be empty; otherwise it must be exactly one
        // warning on B's BORDERSMASK with that text.
        if (*c.message == 0) {
            EXPECT_EQ(PlacesOf(found.Value()), std::vector<TPlace>{});
            continue;
        }
        ASSERT_EQ(PlacesOf(found.Value()), (std::vector<TPlace>{{warning, "B", "BORDERSMASK"}}));
        EXPECT_EQ(found.Value()[0].Message, c.message);
    }
}
