#include "engine/sImageGeometry.h"
#include "engine/sSkinLoader.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TsImageValue Rect(int left, int top, int right, int bottom, int count = 1, int maskType = 0)
{
    TsImageValue v;
    v.Left = left, v.Top = top, v.Right = right, v.Bottom = bottom;
    v.ImageCount = count, v.MaskType = maskType;
    return v;
}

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
        ClampToMaster(v, 60, 20, notes);
        EXPECT_EQ(v, c.expected) << c.note;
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
        bool border;
        TsImageValue expected;
        std::vector<std::string> notes;
    } cases[] = {
        {Bands(Rect(0, 0, 30, 10, 3), 3, 3, 3, 3), true, Bands(Rect(0, 0, 30, 10, 3), 3, 3, 3, 3), {}},
        {Rect(0, 0, 30, 10, 65536, 40000), false, Rect(0, 0, 30, 10, 30, 9),
         {"image count 65536 is more than the 30 pixels across; 30 used",
          "mask type 40000 cuts the 10 rows into empty frames; 9 used"}},
        {Bands(Rect(0, 0, 30, 10), 20, 6, 11, 5), true, Bands(Rect(0, 0, 30, 10), 20, 6, 10, 4),
         {"left and right bands (20 + 11) are wider than the frame (30); 20 + 10 used",
          "top and bottom bands (6 + 5) are taller than the frame (10); 6 + 4 used"}},
        {Bands(Rect(0, 0, 30, 10), INT_MIN, INT_MAX, -1, 2), true, Bands(Rect(0, 0, 30, 10), 0, 10, 0, 0),
         {"left and right bands (-2147483648 + -1) may not be negative; 0 + 0 used",
          "top and bottom bands (2147483647 + 2) are taller than the frame (10); 10 + 0 used"}},
        {Bands(Rect(0, 0, 30, 10), 99, 99, 99, 99), false, Bands(Rect(0, 0, 30, 10), 99, 99, 99, 99), {}},
        {Rect(0, 0, 0, 0, 5, 5), true, Rect(0, 0, 0, 0, 1, 0),
         {"image count 5 is more than the 1 pixels across; 1 used", "mask type 5 cuts the 1 rows into empty frames; 0 used"}},
    };
    for (const auto& c : cases) {
        TsImageValue v = c.value;
        TsGeometryNotes notes;
        ClampFramesAndBands(v, c.border, notes);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(notes, c.notes);
    }
}

// The model keeps 16 bits a field: what does not fit is pinned and said,
// never wrapped (65536 is not 0, 40000 not -25536).
TEST(ImageGeometry, FieldsBeyondSixteenBitsArePinnedAndNoted)
{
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
    EXPECT_EQ(notes, (TsGeometryNotes{"image count 65536 does not fit in 16 bits; 32767 used",
                                      "mask type 40000 does not fit in 16 bits; 32767 used",
                                      "border width 2147483647 does not fit in 16 bits; 32767 used",
                                      "left band -40000 does not fit in 16 bits; -32768 used"}));
    TsMaskData quiet;
    SetMaskLayout(quiet, v); // without notes it pins all the same
    EXPECT_EQ(quiet.ImageCount, 32767);
}
