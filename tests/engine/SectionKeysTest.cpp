/*
 * Loads a small skin with a three-level PARENTCLASS chain and two sections naming each other. It
 * checks that SectionKeysRead tells, for each key read in a state, whether it comes from the
 * section, a named parent, the default or the built-in skin. The fixture loads one folder both
 * into a TsSkinModel and into a TMemIniFile document, and reading without the document makes
 * values count as built-in. ImageKeyRead is checked on its own.
 */
#include "engine/SectionKeys.h"

#include "SkinFixtures.h"
#include "engine/TsSkinModel.h"
#include "engine/sSkinSource.h"
#include "skinfiles/TMemIniFile.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// LEAF inherits from MIDDLE, which inherits from GRAND; -1 counts as written
// nowhere; LOOPA and LOOPB name each other.
const QByteArray options = "[GLOBALINFO]\r\nVERSION=6.22\r\n"
                           "[GRAND]\r\nHOTCOLOR=255\r\nBORDERSMASK=!ONE.BMP!1!0!0\r\n"
                           "[MIDDLE]\r\nPARENTCLASS=GRAND\r\nHOTTRANSPARENCY=50\r\n"
                           "[LEAF]\r\nPARENTCLASS=MIDDLE\r\nCOLOR=-1\r\nHOTIMAGEPERCENT=10\r\nGLYPHMASK=!ONE.BMP!1!0!0\r\n"
                           "[LOOPA]\r\nPARENTCLASS=LOOPB\r\n[LOOPB]\r\nPARENTCLASS=LOOPA\r\n";

class SectionKeysTest : public ::testing::Test
{
protected:
    SectionKeysTest()
    {
        folder.write("Options.dat", options);
        // The picture named by the mask keys is written too, so those keys point at a real file.
        folder.write("ONE.BMP", BmpBytes(8, 8, RGBColor(1, 2, 3)));
        EXPECT_TRUE(LoadSkinFromPath(model, StdPath(folder.path())));
        EXPECT_TRUE(ReadSkinOptions(StdPath(folder.path()), document));
    }

    // Each key read with where it comes from, in words.
    std::map<std::string, std::string> sources(const std::string& section, int state, bool withDocument = true) const
    {
        std::map<std::string, std::string> found;
        for (const TSectionKey& key : SectionKeysRead(model, section, state, false, withDocument ? &document : nullptr))
            found[(key.Image ? "image " : "") + key.Key] = KeySourceText(key);
        return found;
    }

    TestFolder folder;
    TsSkinModel model;
    TMemIniFile document;
};

} // namespace

TEST_F(SectionKeysTest, EachValueIsTracedToTheSectionThatWritesIt)
{
    struct Case
    {
        const char* section;
        int state;
        const char* key;
        const char* source;
    };
    // COLOR=-1 is written in LEAF yet reads as the default, and LOOPA's cycle through LOOPB ends
    // at the default rather than at either section.
    for (const Case& c : {Case{"LEAF", 1, "HOTCOLOR", "PARENTCLASS GRAND"},
                          Case{"LEAF", 1, "HOTTRANSPARENCY", "PARENTCLASS MIDDLE"},
                          Case{"LEAF", 1, "HOTIMAGEPERCENT", "section"},
                          Case{"LEAF", 1, "HOTGRADIENTPERCENT", "default"},
                          Case{"LEAF", 0, "COLOR", "default"},
                          Case{"LEAF", 0, "PARENTCLASS", "section"},
                          Case{"LEAF", 0, "image GLYPHMASK", "section"},
                          Case{"LEAF", 0, "image BORDERSMASK", "PARENTCLASS GRAND"},
                          Case{"LOOPA", 1, "HOTCOLOR", "default"}}) {
        const auto found = sources(c.section, c.state);
        ASSERT_TRUE(found.count(c.key)) << c.section << " " << c.key;
        EXPECT_EQ(found.at(c.key), c.source) << c.section << " " << c.key;
    }
}

TEST_F(SectionKeysTest, TheStateDecidesWhichKeysAreRead)
{
    // State 0 reads the plain keys and state 2 the HOT ones; SHOWFOCUS appears only when the
    // fourth argument is true.
    const auto normal = sources("LEAF", 0);
    const auto hot = sources("LEAF", 2);
    EXPECT_TRUE(normal.count("COLOR") && !normal.count("HOTCOLOR"));
    EXPECT_TRUE(hot.count("HOTCOLOR") && !hot.count("COLOR"));
    EXPECT_FALSE(hot.count("SHOWFOCUS"));
    const std::vector<TSectionKey> focused = SectionKeysRead(model, "LEAF", 1, true, &document);
    EXPECT_TRUE(std::any_of(focused.begin(), focused.end(), [](const TSectionKey& k) { return k.Key == "SHOWFOCUS"; }));
}

TEST_F(SectionKeysTest, WithoutTheOptionsFileValuesCountAsBuiltInAndAMissingSectionReadsNothing)
{
    EXPECT_EQ(sources("LEAF", 1, false).at("HOTCOLOR"), "built-in skin");
    // A section absent from the model reads no keys at all, not a list of defaults.
    EXPECT_TRUE(SectionKeysRead(model, "NOSUCH", 0, false, &document).empty());
}

TEST_F(SectionKeysTest, AnImageKeyIsFoundAlongTheParentsOrNamedAsMissing)
{
    const TSectionKey inherited = ImageKeyRead(model, "LEAF", "BORDERSMASK");
    EXPECT_EQ(inherited.Source, TKeySource::Parent);
    EXPECT_EQ(inherited.From, "GRAND");
    EXPECT_EQ(ImageKeyRead(model, "LEAF", "NOSUCH").Source, TKeySource::Default);
    // A missing key and a missing section both come back as Default rather than failing.
    EXPECT_EQ(ImageKeyRead(model, "NOSUCH", "BORDERSMASK").Source, TKeySource::Default);
}
