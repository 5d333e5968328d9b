/*
 * Tests the checks applied to an image value read from a skin. ClampToMaster cuts the rectangle to
 * the master bitmap. ClampFramesAndBands keeps the image count and mask type from making empty
 * frames, and fits the four band widths inside one frame. SetMaskLayout stores the result in
 * 16-bit fields, pinning what does not fit. Each step appends a text note for every change it
 * makes. A skin loaded from a folder shows that borders, glows and textures are all cut this way,
 * with each note prefixed by its section and key.
 */
#include "engine/sImageGeometry.h"
#include "engine/sSkinLoader.h"
#include "engine/sSkinSource.h"

#include "SkinFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

namespace {

// The count defaults to one image and the mask type to 0; every other field keeps its default, so
// values compare equal unless a check changed them.
TsImageValue Rect(int left, int top, int right, int bottom, int count = 1, int maskType = 0)
{
    TsImageValue v;
    v.Left = left, v.Top = top, v.Right = right, v.Bottom = bottom;
    v.ImageCount = count, v.MaskType = maskType;
    return v;
}

// Sets only the left, top, right and bottom band widths, on a copy of the value.
TsImageValue Bands(TsImageValue v, int wl, int wt, int wr, int wb)
{
    v.WL = wl, v.WT = wt, v.WR = wr, v.WB = wb;
    return v;
}

} // namespace

TEST(ImageGeometry, RectanglesAreCutToTheMasterBitmap)
{
    const struct
    {
        TsImageValue value;
        TsImageValue expected;
        const char* note; // "" when nothing changes
    } cases[] = {
        {Rect(2, 3, 60, 20), Rect(2, 3, 60, 20), ""},
        {Rect(0, 0, 90, 10), Rect(0, 0, 60, 10), "rectangle (0, 0, 90, 10) lies outside the master bitmap (60 x 20); (0, 0, 60, 10) used"},
        {Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Rect(0, 0, 60, 20), "rectangle (-2147483648, -2147483648, 2147483647, 2147483647) lies outside"},
        {Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), Rect(0, 0, 0, 0), "rectangle (2147483647, 2147483647, -2147483648, -2147483648) lies outside"},
        {Rect(70, 0, 80, 5), Rect(60, 0, 60, 5), "(60, 0, 60, 5) used"},
        {Rect(5, 5, 5, 9), Rect(5, 5, 5, 9), "rectangle (5, 5, 5, 9) lies outside"}, // empty: nothing to draw
    };
    for (const auto& c : cases) {
        TsImageValue v = c.value;
        TsGeometryNotes notes;
        // The master bitmap is 60 x 20. (0, 0, 90, 10) loses 30 on the right, the full int range
        // becomes the whole bitmap, reversed edges collapse to 0, and (70, 0, 80, 5) has both of
        // its x edges pinned to 60, which leaves a width of 0. An empty rectangle is noted but
        // left as it is.
        ClampToMaster(v, 60, 20, notes);
        EXPECT_EQ(v, c.expected) << c.note;
        // An empty note text means no note may appear; otherwise exactly one note must appear, and
        // it must contain that text.
        if (*c.note == '\0')
            EXPECT_TRUE(notes.empty());
        else
            ASSERT_EQ(notes.size(), 1u) << c.note;
        if (!notes.empty())
            EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
    }
}

TEST(ImageGeometry, CountsLeaveEveryFrameAPixelAndBandsFitTheirFrame)
{
    const struct
    {
        TsImageValue value;
        TsImageValue expected;
        std::vector<std::string> notes;
    } cases[] = {
        {Bands(Rect(0, 0, 30, 10, 3), 3, 3, 3, 3), Bands(Rect(0, 0, 30, 10, 3), 3, 3, 3, 3), {}},
        {Rect(0, 0, 30, 10, 65536, 40000), Rect(0, 0, 30, 10, 30, 9),
         {"image count 65536 is more than the 30 pixels across; 30 used",
          "mask type 40000 cuts the 10 rows into empty frames; 9 used"}},
        {Bands(Rect(0, 0, 30, 10), 20, 6, 11, 5), Bands(Rect(0, 0, 30, 10), 20, 6, 10, 4),
         {"left and right bands (20 + 11) are wider than the frame (30); 20 + 10 used",
          "top and bottom bands (6 + 5) are taller than the frame (10); 6 + 4 used"}},
        {Bands(Rect(0, 0, 30, 10), INT_MIN, INT_MAX, -1, 2), Bands(Rect(0, 0, 30, 10), 0, 10, 0, 0),
         {"left and right bands (-2147483648 + -1) may not be negative; 0 + 0 used",
          "top and bottom bands (2147483647 + 2) are taller than the frame (10); 10 + 0 used"}},
        // The frame is one of three across and the upper of two rows.
        {Bands(Rect(0, 0, 30, 10, 3, 1), 99, 99, 99, 99), Bands(Rect(0, 0, 30, 10, 3, 1), 10, 5, 0, 0),
         {"left and right bands (99 + 99) are wider than the frame (10); 10 + 0 used",
          "top and bottom bands (99 + 99) are taller than the frame (5); 5 + 0 used"}},
        {Rect(0, 0, 0, 0, 5, 5), Rect(0, 0, 0, 0, 1, 0),
         {"image count 5 is more than the 1 pixels across; 1 used", "mask type 5 cuts the 1 rows into empty frames; 0 used"}},
    };
    for (const auto& c : cases) {
        TsImageValue v = c.value;
        TsGeometryNotes notes;
        // A frame is the rectangle's width divided by the image count, and its height divided by
        // mask type + 1. For 30 x 10 with count 3 and mask type 1, that gives 10 x 5. The left
        // band keeps up to the frame's width and the right band gets the rest: 20 + 11 in a frame
        // of 30 becomes 20 + 10. A negative band becomes 0. A zero-sized rectangle counts as one
        // pixel across and one row.
        ClampFramesAndBands(v, notes);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(notes, c.notes);
    }
}

// Glows and textures are painted in nine slices like borders: a load cuts
// their bands to their frame the same way and names the place.
TEST(ImageGeometry, EveryKindOfImageHasItsBandsCutToItsFrameAtLoad)
{
    TestFolder folder;
    folder.write("Options.dat", "[GLOBALINFO]\r\nMASTERBITMAP=M.BMP\r\n[A]\r\n"
                                "BORDERSMASK=^0000^0000^0020^0010^0015^0004^0006^0004^2^0^0^0\r\n"
                                "GLOW0=!G.BMP!1!0!3!0009!0009!0009!0009\r\n"
                                "HOTGLOW0=!G.BMP!2!0!3!0002!0001!0002!0001\r\n"
                                "PATTERN=!G.BMP!2!0!1!0009!0001!0000!0001\r\n");
    folder.write("M.BMP", BmpBytes(40, 20, RGBColor(10, 20, 30)));
    folder.write("G.BMP", BmpBytes(12, 6, RGBColor(1, 2, 3)));
    TsSkinModel model;
    std::vector<std::string> notes;
    // Every note from the load is collected, so the checks below can count how many name each key.
    ASSERT_EQ(LoadSkinFromPath(model, StdPath(folder.path()), [&](const TsLoadNote& note) { notes.push_back(note.Text); })
                  .Error(),
              "");
    const struct
    {
        const char* key;
        int wl, wt, wr, wb;
    } cases[] = {
        {"BORDERSMASK", 10, 4, 0, 4}, // frame 10 x 10
        {"GLOW0", 9, 6, 3, 0},        // frame 12 x 6
        {"HOTGLOW0", 2, 1, 2, 1},     // fits its 6 x 6 frame: kept
        {"PATTERN", 6, 1, 0, 1},      // a texture, frame 6 x 6
    };
    for (const auto& c : cases) {
        const int index = model.MaskIndexExact("A", c.key);
        ASSERT_GE(index, 0) << c.key;
        const TsMaskData& mask = model.MaskArray[std::size_t(index)];
        EXPECT_EQ((std::array<int, 4>{mask.WL, mask.WT, mask.WR, mask.WB}), (std::array<int, 4>{c.wl, c.wt, c.wr, c.wb}))
            << c.key;
    }
    // noted counts the notes that contain the text; exactly one shows that a key's cut is reported
    // once, and zero shows that a value that fits is not reported.
    const auto noted = [&](const std::string& text) {
        return std::count_if(notes.begin(), notes.end(), [&](const std::string& n) { return n.find(text) != std::string::npos; });
    };
    EXPECT_EQ(noted("[A] GLOW0: left and right bands (9 + 9) are wider than the frame (12); 9 + 3 used"), 1);
    EXPECT_EQ(noted("[A] GLOW0: top and bottom bands (9 + 9) are taller than the frame (6); 6 + 0 used"), 1);
    EXPECT_EQ(noted("[A] BORDERSMASK: left and right bands (15 + 6)"), 1);
    EXPECT_EQ(noted("HOTGLOW0"), 0);
    EXPECT_EQ(noted("[A] PATTERN: left and right bands (9 + 0) are wider than the frame (6); 6 + 0 used"), 1);
}

// The model keeps 16 bits a field: what does not fit is pinned and said,
// never wrapped (65536 is not 0, 40000 not -25536).
TEST(ImageGeometry, FieldsBeyondSixteenBitsArePinnedAndNoted)
{
    // The width 100000 is kept, since the rectangle itself is not stored in 16 bits. 65536, 40000
    // and INT_MAX are pinned to 32767, and -40000 to -32768. StretchMode at exactly 32767 fits, so
    // it gets no note.
    TsImageValue v = Bands(Rect(0, 0, 100000, 10, 65536, 40000), -40000, 1, 2, 3);
    v.BorderWidth = INT_MAX;
    v.StretchMode = 32767;
    TsMaskData mask;
    TsGeometryNotes notes;
    SetMaskLayout(mask, v, &notes);
    EXPECT_EQ(mask.R.Right, 100000);
    EXPECT_EQ(mask.ImageCount, 32767);
    EXPECT_EQ(mask.MaskType, 32767);
    EXPECT_EQ(mask.BorderWidth, 32767);
    EXPECT_EQ(mask.StretchMode, 32767);
    EXPECT_EQ(mask.WL, -32768);
    // The notes come in field order: image count, mask type, border width, then left band.
    EXPECT_EQ(notes, (TsGeometryNotes{"image count 65536 does not fit in 16 bits; 32767 used",
                                      "mask type 40000 does not fit in 16 bits; 32767 used",
                                      "border width 2147483647 does not fit in 16 bits; 32767 used",
                                      "left band -40000 does not fit in 16 bits; -32768 used"}));
    TsMaskData quiet;
    // The notes argument is optional; without it, the same pinning still happens.
    SetMaskLayout(quiet, v); // without notes it pins all the same
    EXPECT_EQ(quiet.ImageCount, 32767);
}
