// The palette a skin implies: taken from the skin's sections where they are
// readable, moved just far enough where they are not, for every skin we
// ship and for skins made to fail.

#include "engine/TsSkinModel.h"
#include "engine/sSkinSource.h"
#include "render/sSkinPalette.h"

#include <QDir>
#include <QLinearGradient>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds the Fusion style only to copy its standard palette; the unique_ptr deletes the style once
// the palette is returned. Each test passes this palette as the fallback for SkinPalette.
QPalette FusionPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Every skin that ships: the built-in archives and the sample folders.
std::vector<QString> ShippedSkins()
{
    // Collects the .vpk archives in InternalSkins first, then every subfolder of Skins, skipping
    // the dot entries. The load test asserts that there are at least six, so a wrong data path
    // cannot pass with nothing to check.
    std::vector<QString> skins;
    const QDir builtIn(QStringLiteral(VESPIRA_SOURCE_DIR "/data/InternalSkins"));
    for (const QString& name : builtIn.entryList({QStringLiteral("*.vpk")}, QDir::Files))
        skins.push_back(builtIn.filePath(name));
    const QDir samples(QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins"));
    for (const QString& name : samples.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        skins.push_back(samples.filePath(name));
    return skins;
}

// Sets the same ground in Color and HotColor, and the same text in index 1 of FontColor and
// HotFontColor; index 1 is the one the role test reads.
void AddSection(TsSkinModel& skin, const std::string& name, TColor color, TColor text)
{
    TsGeneralData& section = skin.SectionArray.emplace_back();
    section.SectionName = name;
    section.Color = section.HotColor = color;
    section.FontColor[1] = section.HotFontColor[1] = text;
}

// Every section's text barely differs from its ground.
void AddLowContrastSections(TsSkinModel& skin)
{
    // In each pair, every channel of the text is within 0x1F of its ground, so SkinPalette has to
    // move every text before the rules hold.
    AddSection(skin, "GLOBALINFO", RGBColor(0x60, 0x60, 0x60), RGBColor(0x70, 0x70, 0x70));
    AddSection(skin, "FORM", RGBColor(0x60, 0x60, 0x60), RGBColor(0x58, 0x50, 0x50));
    AddSection(skin, "EDIT", RGBColor(0x20, 0x20, 0x30), RGBColor(0x10, 0x10, 0x40));
    AddSection(skin, "BUTTON", RGBColor(0xC0, 0xC0, 0xC0), RGBColor(0xB0, 0xB0, 0xB0));
    AddSection(skin, "HINT", RGBColor(0xFF, 0xFF, 0xE0), RGBColor(0xFF, 0xFF, 0xFF));
    // MENUITEM gets only hot colours, the ones the role test compares against Highlight.
    TsGeneralData& item = skin.SectionArray.emplace_back();
    item.SectionName = "MENUITEM";
    item.HotColor = RGBColor(0x30, 0x50, 0x90);
    item.HotFontColor[1] = RGBColor(0x30, 0x40, 0x80);
}

// One contrast requirement: in Group, the Text role's colour on the Ground role's colour must
// reach a ratio of at least Least.
struct Rule
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Text;
    QPalette::ColorRole Ground;
    double Least;
};

// Ordinary text needs 4.5, while placeholders, links and every disabled pair need only 3.0. The
// inactive group repeats just three of the active pairs.
const Rule rules[] = {
    {QPalette::Active, QPalette::WindowText, QPalette::Window, 4.5},
    {QPalette::Active, QPalette::Text, QPalette::Base, 4.5},
    {QPalette::Active, QPalette::Text, QPalette::AlternateBase, 4.5},
    {QPalette::Active, QPalette::ButtonText, QPalette::Button, 4.5},
    {QPalette::Active, QPalette::HighlightedText, QPalette::Highlight, 4.5},
    {QPalette::Active, QPalette::ToolTipText, QPalette::ToolTipBase, 4.5},
    {QPalette::Active, QPalette::PlaceholderText, QPalette::Base, 3.0},
    {QPalette::Active, QPalette::Link, QPalette::Base, 3.0},
    {QPalette::Active, QPalette::LinkVisited, QPalette::Base, 3.0},
    {QPalette::Inactive, QPalette::WindowText, QPalette::Window, 4.5},
    {QPalette::Inactive, QPalette::Text, QPalette::Base, 4.5},
    {QPalette::Inactive, QPalette::HighlightedText, QPalette::Highlight, 4.5},
    {QPalette::Disabled, QPalette::WindowText, QPalette::Window, 3.0},
    {QPalette::Disabled, QPalette::Text, QPalette::Base, 3.0},
    {QPalette::Disabled, QPalette::ButtonText, QPalette::Button, 3.0},
    {QPalette::Disabled, QPalette::PlaceholderText, QPalette::Base, 3.0},
};

// The rules a palette breaks, one line each.
std::string BrokenRules(const QPalette& palette)
{
    // Stays empty when every rule holds, so tests compare it with "". Each broken rule adds one
    // line giving the group, text and ground enum values as numbers and the measured ratio.
    std::string broken;
    for (const Rule& rule : rules) {
        const double ratio =
            ContrastRatio(palette.color(rule.Group, rule.Text), palette.color(rule.Group, rule.Ground));
        if (ratio < rule.Least)
            broken += "group " + std::to_string(rule.Group) + " role " + std::to_string(rule.Text) + " on "
                + std::to_string(rule.Ground) + ": " + std::to_string(ratio) + "\n";
    }
    return broken;
}

} // namespace

// The ratio is (lighter luminance + 0.05) / (darker + 0.05), whichever side comes first: black
// against white gives 1.05 / 0.05 = 21, and a colour against itself gives 1.
TEST(SkinPalette, ContrastRatiosAreThoseOfRelativeLuminance)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x1E, 0x21, 0x25), QColor(0x1E, 0x21, 0x25)), 1.0);
    // Grey 0x77 on white comes out at about 4.48, just short of the 4.5 the text rules ask for.
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    // This dark blue on this dark ground comes out at 1.72; the next test makes it readable.
    EXPECT_NEAR(ContrastRatio(QColor(0x03, 0x03, 0xED), QColor(0x1E, 0x21, 0x25)), 1.72, 0.01);
}

// Every 8-bit level of each channel, and a colour of finer channels, against
// black: the ratio the sRGB formula gives.
TEST(SkinPalette, ContrastRatiosFollowTheFormulaForEveryChannelLevel)
{
    // Decodes an sRGB channel: values up to 0.04045 are linear, the rest follow the 2.4 power
    // curve. Against black, whose luminance is 0, the ratio is (l + 0.05) / 0.05, so full red
    // gives 0.2626 / 0.05 = 5.252.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    auto ratio = [&](const QColor& c) {
        const double l = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        return (l + 0.05) / 0.05;
    };
    // Levels 0 to 10 fall below the 0.04045 knee and 11 to 255 above it, so both branches are
    // compared on each channel. The ASSERT stops at the first mismatch and names the colour.
    for (int level = 0; level < 256; ++level)
        for (const QColor& color : {QColor(level, 0, 0), QColor(0, level, 0), QColor(0, 0, level)})
            ASSERT_DOUBLE_EQ(ContrastRatio(color, Qt::black), ratio(color)) << color.name().toStdString();
    // Sixteen-bit channels such as 1000 are not multiples of 257, so the ratio only matches if it
    // is taken from the colour's full-precision channels rather than 8-bit ones.
    const QColor fine = QColor::fromRgba64(1000, 30000, 65000);
    EXPECT_DOUBLE_EQ(ContrastRatio(fine, Qt::black), ratio(fine));
}

TEST(SkinPalette, ReadableTextIsKeptAndUnreadableTextMovesAwayFromItsGroundKeepingItsHue)
{
    const QColor dark(0x1E, 0x21, 0x25);
    // E0E0E0 already passes 4.5 on this ground, so it comes back unchanged.
    EXPECT_EQ(ReadableOn(QColor(0xE0, 0xE0, 0xE0), dark, 4.5), QColor(0xE0, 0xE0, 0xE0));
    // From 1.72 the blue must rise to at least 3.0 but stay under 3.3, and it must stay bluer than
    // red, so its hue is kept.
    const QColor link = ReadableOn(QColor(0x03, 0x03, 0xED), dark, 3.0);
    EXPECT_GE(ContrastRatio(link, dark), 3.0);
    EXPECT_LT(ContrastRatio(link, dark), 3.3); // just far enough
    EXPECT_GT(link.blue(), link.red());
    // On white, the pale green has to darken, ending below lightness 0xA0.
    const QColor onLight = ReadableOn(QColor(0xA0, 0xC0, 0xA0), Qt::white, 4.5);
    EXPECT_GE(ContrastRatio(onLight, Qt::white), 4.5);
    EXPECT_LT(onLight.lightness(), 0xA0);
    // The hardest ground there is still has an answer.
    const QColor middle(0x76, 0x76, 0x76);
    EXPECT_GE(ContrastRatio(ReadableOn(middle, middle, 4.5), middle), 4.5);
}

TEST(SkinPalette, EveryShippedSkinAndACraftedLowContrastSkinKeepTheReadabilityRules)
{
    const QPalette fallback = FusionPalette();
    const std::vector<QString> skins = ShippedSkins();
    ASSERT_GE(skins.size(), 6u);
    for (const QString& path : skins) {
        TsSkinModel skin;
        ASSERT_TRUE(LoadSkinFromPath(skin, path.toStdString())) << path.toStdString();
        // Every rule is checked in a palette built from each loaded skin, with the path printed on
        // failure.
        EXPECT_EQ(BrokenRules(SkinPalette(skin, fallback)), "") << path.toStdString();
    }
    TsSkinModel crafted;
    AddLowContrastSections(crafted);
    // The crafted skin's unreadable pairs must all be moved far enough to pass.
    EXPECT_EQ(BrokenRules(SkinPalette(crafted, fallback)), "");
    // A skin with no sections at all lives on the fallback.
    EXPECT_EQ(BrokenRules(SkinPalette(TsSkinModel(), fallback)), "");
}

// The dark sample's pairs are already readable, so each role must equal its section's colour
// exactly in the active and inactive groups.
TEST(SkinPalette, RolesComeFromTheirSectionsWhereTheyAreReadable)
{
    TsSkinModel skin;
    ASSERT_TRUE(LoadSkinFromPath(skin, VESPIRA_SOURCE_DIR "/data/Skins/Vespira Dark"));
    const QPalette palette = SkinPalette(skin, FusionPalette());
    const struct
    {
        QPalette::ColorRole Role;
        const char* Section;
        bool Text;
    } roles[] = {
        {QPalette::Window, "FORM", false},      {QPalette::WindowText, "FORM", true},
        {QPalette::Base, "EDIT", false},        {QPalette::Text, "EDIT", true},
        {QPalette::Button, "BUTTON", false},    {QPalette::ButtonText, "BUTTON", true},
        {QPalette::ToolTipBase, "HINT", false}, {QPalette::ToolTipText, "HINT", true},
    };
    for (const auto& role : roles) {
        const TsGeneralData* section = skin.SectionNamed(role.Section);
        ASSERT_NE(section, nullptr) << role.Section;
        // Text roles read FontColor[1] and grounds read Color; the TColor is split into channels
        // to compare with the QColor.
        const TColor expected = role.Text ? section->FontColor[1] : section->Color;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            EXPECT_EQ(palette.color(group, role.Role),
                      QColor(GetRValue(expected), GetGValue(expected), GetBValue(expected)))
                << role.Section << " " << role.Role;
    }
    const TsGeneralData* item = skin.SectionNamed("MENUITEM");
    // Highlight comes from MENUITEM's HotColor, compared on RGB alone with the alpha byte masked
    // off.
    EXPECT_EQ(palette.color(QPalette::Highlight).rgb() & 0xFFFFFF,
              QColor(GetRValue(item->HotColor), GetGValue(item->HotColor), GetBValue(item->HotColor)).rgb() & 0xFFFFFF);
    // Dark grounds give light links, placeholders and disabled text, not the fallback's dark ones.
    for (QPalette::ColorRole role : {QPalette::Link, QPalette::PlaceholderText})
        EXPECT_GT(palette.color(role).lightness(), palette.color(QPalette::Base).lightness()) << role;
    EXPECT_GT(palette.color(QPalette::Disabled, QPalette::WindowText).lightness(),
              palette.color(QPalette::Disabled, QPalette::Window).lightness());
    // The Light and Dark bevel roles must sit on either side of the button ground.
    EXPECT_GT(palette.color(QPalette::Light).lightness(), palette.color(QPalette::Button).lightness());
    EXPECT_LT(palette.color(QPalette::Dark).lightness(), palette.color(QPalette::Button).lightness());
}

// Only FORM is given, so the button roles take its ground and text unchanged.
TEST(SkinPalette, MissingSectionsFallBackToTheWindowAndTheProgramsPalette)
{
    TsSkinModel skin;
    AddSection(skin, "FORM", RGBColor(0x20, 0x22, 0x26), RGBColor(0xE0, 0xE0, 0xE0));
    const QPalette fallback = FusionPalette();
    const QPalette palette = SkinPalette(skin, fallback);
    EXPECT_EQ(palette.color(QPalette::Button), QColor(0x20, 0x22, 0x26));
    EXPECT_EQ(palette.color(QPalette::ButtonText), QColor(0xE0, 0xE0, 0xE0));
    // Fields without a section are a shade deeper than the dark window, with its text.
    EXPECT_LT(palette.color(QPalette::Base).lightness(), palette.color(QPalette::Window).lightness());
    EXPECT_EQ(palette.color(QPalette::Text), QColor(0xE0, 0xE0, 0xE0));
    // With no MENUITEM, Highlight stays the fallback's; with no HINT, tooltips share the fields'
    // ground.
    EXPECT_EQ(palette.color(QPalette::Highlight), fallback.color(QPalette::Highlight));
    EXPECT_EQ(palette.color(QPalette::ToolTipBase), palette.color(QPalette::Base));
}

// A program's Base is set with no group, so it applies to all three groups. KeepColorsSetIn keeps
// it over the skin while Window stays the skin's. KeepTextReadable then moves the skin's light
// text to 4.5 on the pale page, or 3.0 when disabled.
TEST(SkinPalette, ColoursAProgramSetStayAndTheSkinsTextStaysReadableOnThem)
{
    TsSkinModel skin;
    ASSERT_TRUE(LoadSkinFromPath(skin, VESPIRA_SOURCE_DIR "/data/Skins/Vespira Dark"));
    const QPalette dark = SkinPalette(skin, FusionPalette());
    const QColor page(0xF4, 0xE8, 0xC0), ink(0xE0, 0xD8, 0xB0);
    const struct
    {
        bool SetsInk;
        QColor Text;
    } cases[] = {{false, QColor()}, {true, ink}};
    for (const auto& c : cases) {
        QPalette own;
        own.setColor(QPalette::Base, page);
        if (c.SetsInk)
            own.setColor(QPalette::Text, ink);
        QPalette worn = dark;
        KeepColorsSetIn(worn, own);
        KeepTextReadable(worn, own);
        EXPECT_EQ(worn.color(QPalette::Window), dark.color(QPalette::Window));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            EXPECT_EQ(worn.color(group, QPalette::Base), page) << group;
            if (c.SetsInk)
                EXPECT_EQ(worn.color(group, QPalette::Text), ink) << group; // the program's choice, readable or not
            else
                EXPECT_GE(ContrastRatio(worn.color(group, QPalette::Text), page),
                          group == QPalette::Disabled ? 3.0 : 4.5)
                    << group;
        }
    }
}

// Answers are kept for the next widgets asking with the same palettes, and a
// colour a program set counts even where it equals the colour it would have
// had: asked in turn with such palettes, each answer is its own.
TEST(SkinPalette, ReadableTextFollowsWhichColoursAProgramSetAcrossCalls)
{
    TsSkinModel skin;
    ASSERT_TRUE(LoadSkinFromPath(skin, VESPIRA_SOURCE_DIR "/data/Skins/Vespira Dark"));
    QPalette fieldOnly;
    fieldOnly.setColor(QPalette::Base, QColor(0xF4, 0xE8, 0xC0));
    QPalette worn = SkinPalette(skin, FusionPalette());
    KeepColorsSetIn(worn, fieldOnly);
    // Setting Text to the colour it already holds marks the role as set; == still finds the two
    // palettes equal, so only their resolve masks differ.
    QPalette inkSet = fieldOnly; // the same colours, the text marked as the program's
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        inkSet.setColor(group, QPalette::Text, fieldOnly.color(group, QPalette::Text));
    ASSERT_EQ(inkSet, fieldOnly);
    const auto answer = [&](const QPalette& own) {
        QPalette readable = worn;
        KeepTextReadable(readable, own);
        return readable.color(QPalette::Text);
    };
    // Without the mark the text is moved for the pale field; with it, the skin's text stays as it
    // was.
    const QColor made = answer(fieldOnly), kept = answer(inkSet);
    EXPECT_EQ(kept, worn.color(QPalette::Text));
    EXPECT_NE(made, kept);
    // Asking again in turn must give each palette its own earlier answer, not the answer to the
    // palette asked just before.
    EXPECT_EQ(answer(fieldOnly), made);
    EXPECT_EQ(answer(inkSet), kept);
}

namespace {

// A palette whose every role has a colour of its own (green tells palettes apart).
QPalette DistinctPalette(int green)
{
    // Each role gets red 10 * role, so roles differ within one palette, while green tells palettes
    // apart; NoRole is skipped.
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (role != QPalette::NoRole)
            palette.setColor(QPalette::ColorRole(role), QColor(10 * role, green, 90));
    return palette;
}

} // namespace

TEST(SkinPalette, ColoursAProgramTookFromThePaletteFollowItToTheNext)
{
    QPalette before = DistinctPalette(40);
    const QPalette after = DistinctPalette(160);
    // Button and Window now share one colour in before, so a Button brush must resolve to its own
    // role first.
    before.setColor(QPalette::Button, before.color(QPalette::Window)); // one colour in two roles
    // Only the disabled Base differs from the active one, so a brush copied from Base is not found
    // in the disabled group and falls back to the active colour.
    before.setColor(QPalette::Disabled, QPalette::Base, QColor(1, 2, 3));
    // Takes the active-group colour of a role in before as the plain brush a program would have
    // copied.
    const auto was = [&](QPalette::ColorRole role) { return QBrush(before.color(role)); };
    struct Set
    {
        QPalette::ColorRole Role;
        QBrush Brush;
    };
    const struct
    {
        const char* Name;
        std::vector<Set> Sets;
        QPalette::ColorGroup Group; // where the first role is looked at
        QColor Shown;               // invalid: nothing follows
    } cases[] = {
        {"a ground copied from another role", {{QPalette::Window, was(QPalette::Base)}}, QPalette::Active,
         after.color(QPalette::Base)},
        {"a group without the colour takes the active one", {{QPalette::Window, was(QPalette::Base)}},
         QPalette::Disabled, after.color(QPalette::Active, QPalette::Base)},
        {"its own role first", {{QPalette::Button, was(QPalette::Button)}}, QPalette::Active,
         after.color(QPalette::Button)},
        {"a text from a text role", {{QPalette::Text, was(QPalette::PlaceholderText)}}, QPalette::Inactive,
         after.color(QPalette::PlaceholderText)},
        {"a text never from a ground", {{QPalette::WindowText, was(QPalette::Base)}}, QPalette::Active, QColor()},
        {"a page in the palette's own colours is chosen", {{QPalette::Base, was(QPalette::Base)},
                                                             {QPalette::Text, was(QPalette::Text)}},
         QPalette::Active, QColor()},
        {"copied grounds and texts follow together", {{QPalette::Window, was(QPalette::Base)},
                                                      {QPalette::WindowText, was(QPalette::Text)}},
         QPalette::Active, after.color(QPalette::Base)},
        {"a colour of its own keeps its company",
         {{QPalette::Base, was(QPalette::Base)}, {QPalette::Text, QBrush(QColor(0xF4, 0xE8, 0xC0))}},
         QPalette::Active, QColor()},
        {"a brush that is no plain colour", {{QPalette::Window, QBrush(QLinearGradient(0, 0, 0, 9))}},
         QPalette::Active, QColor()},
    };
    // Shown is valid only where the copied brushes are expected to follow to after's colour;
    // otherwise FollowPaletteChange must return false and leave own equal to what was set.
    for (const auto& c : cases) {
        QPalette own;
        // Starts with no role marked as set, so only the roles in Sets count as the program's.
        own.setResolveMask(0);
        for (const Set& set : c.Sets)
            own.setBrush(set.Role, set.Brush);
        const QPalette set = own;
        EXPECT_EQ(FollowPaletteChange(own, before, after), c.Shown.isValid()) << c.Name;
        if (c.Shown.isValid())
            EXPECT_EQ(own.color(c.Group, c.Sets.front().Role), c.Shown) << c.Name;
        else
            EXPECT_TRUE(own == set) << c.Name;
        // Following a change replaces colours but must never change which roles are marked as the
        // program's.
        EXPECT_EQ(own.resolveMask(), set.resolveMask()) << c.Name;
    }
}
