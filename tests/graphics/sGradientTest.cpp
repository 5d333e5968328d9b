/*
 * Checks PaintGradient, which fills a rectangle of a bitmap from a list of GradientStep values. It
 * paints top to bottom when the first step's mode is 0, left to right when it is 1, and from the
 * four corners and the centre when it is 2, while mode 3 paints nothing. Each step runs from its
 * first colour to its second over its percent of the span, the next step takes over on the shared
 * boundary, and the last step runs on to the far edge. Expected colours come from hand-traced
 * cases and from RunningColours, which repeats the single-precision running-value arithmetic per
 * channel.
 */
#include "graphics/sGradient.h"

#include "support/PixelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

// Builds a step from the given colours, percent and mode; the fifth field is left 0 in every case
// here.
static GradientStep Step(TColor color1, TColor color2, std::uint32_t percent, std::int32_t mode = 0)
{
    return GradientStep{color1, color2, percent, mode, 0};
}

// The grey level of every row of a vertical gradient painted into the
// columns 1..2 of a 4-pixel-wide white bitmap, below `top` white rows.
static std::vector<int> PaintedRows(const TsGradArray& steps, int height, int top)
{
    // One extra white row below the gradient lets the loop confirm nothing is painted past `top +
    // height`, and columns 0 and 3 stay outside the rectangle.
    TBitmap bitmap = Solid(4, top + height + 1, clWhite);
    PaintGradient(bitmap, TRect{1, top, 3, top + height}, steps);
    std::vector<int> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor c = Pixel(bitmap, 1, y);
        EXPECT_EQ(Pixel(bitmap, 2, y), c) << "row " << y;
        EXPECT_EQ(Pixel(bitmap, 0, y), clWhite) << "row " << y;
        EXPECT_EQ(Pixel(bitmap, 3, y), clWhite) << "row " << y;
        // Rows inside the rectangle report their red level when the pixel is grey and -1
        // otherwise, so any colour cast shows up as a mismatch in the returned vector.
        if (y >= top && y < top + height)
            rows.push_back(c == Gray(GetRValue(c)) ? GetRValue(c) : -1);
        else
            EXPECT_EQ(c, clWhite) << "row " << y << " is outside";
    }
    return rows;
}

TEST(PaintGradient, VerticalStepsShareTheirBoundaryRowAndTheLastRunsToTheBottom)
{
    struct Case { const char* what; TsGradArray steps; int top; std::vector<int> rows; };
    // Each case lists the expected grey of every row, and the list's length sets the height. In
    // the second case 11 rows at 50 percent put the boundary at row 5: the first step would reach
    // 50 there, but row 5 already holds the second step's 100.
    const Case cases[] = {
        {"a single step of 50 percent fills the whole height", {Step(Gray(0), Gray(90), 50)}, 0,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"the boundary row belongs to the next step", {Step(Gray(0), Gray(50), 50), Step(Gray(100), Gray(150), 50)}, 2,
         {0, 10, 20, 30, 40, 100, 110, 120, 130, 140, 150}},
        {"percents over 100 leave the later steps nothing",
         {Step(Gray(0), Gray(90), 100), Step(Gray(200), Gray(200), 50), Step(Gray(250), Gray(250), 10)}, 1,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"only the low byte of the percent counts", {Step(Gray(0), Gray(40), 0x132), Step(Gray(100), Gray(140), 0)}, 0,
         {0, 10, 20, 30, 100, 110, 120, 130, 140}},
        {"a step of 0 percent paints nothing", {Step(Gray(0), Gray(0), 0), Step(Gray(20), Gray(100), 0)}, 0,
         {20, 30, 40, 50, 60, 70, 80, 90, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the low-byte case 0x132 is read as 0x32, so 50 percent of 8 spans ends the first step
        // at row 4. The second step, though 0 percent, runs from 100 to 140 over rows 4 to 8
        // because it is the last.
        EXPECT_EQ(PaintedRows(c.steps, int(c.rows.size()), c.top), c.rows);
    }
}

TEST(PaintGradient, TheStoredTwoStepGradientRowByRow)
{
    // "16579836;15066597;99;0;0;15066597;15066597;0;0;0": the first step covers
    // rows 0 to 99, the second starts and ends at row 99 and paints nothing.
    const TsGradArray steps = {Step(16579836, 15066597, 99), Step(15066597, 15066597, 0)};
    // The painted column has 100 rows, so the span is 99 and the first step's 99 percent ends
    // exactly on the last row.
    const std::vector<int> rows = PaintedRows(steps, 100, 0);
    ASSERT_EQ(rows.size(), 100u);
    for (int y = 0; y < 100; ++y) {
        // Integer round-half-up of 252 - 23y/99: doubling the numerator and adding 99 before
        // dividing by 198 adds one half.
        const int nearest = (2 * (252 * 99 - 23 * y) + 99) / 198; // 252 + y * (229 - 252) / 99
        EXPECT_EQ(rows[y], nearest) << "row " << y;
    }
    // The end rows must carry exactly the two stored colours' levels, with no drift from the
    // running sum.
    EXPECT_EQ(rows.front(), 0xFC);
    EXPECT_EQ(rows.back(), 0xE5);
}

TEST(PaintGradient, RunningValuesAreSinglePrecision)
{
    // Over 10 increments the single-precision sums land just beside the halves
    // at row 5: 8.5000010 (red), 5.4999995 (green), 6.4999995 (blue); exact or
    // double-precision arithmetic would round to 8, 6 and 6 or 7.
    TBitmap bitmap(2, 11);
    PaintGradient(bitmap, TRect{0, 0, 2, 11}, {Step(RGBColor(7, 11, 3), RGBColor(10, 0, 10), 100)});
    // Row 5 is where all three channels sit on a half, so it alone tells single precision apart;
    // the end rows must still hit the step's two colours exactly.
    EXPECT_EQ(Pixel(bitmap, 0, 5), RGBColor(9, 5, 6));
    EXPECT_EQ(Pixel(bitmap, 1, 0), RGBColor(7, 11, 3));
    EXPECT_EQ(Pixel(bitmap, 1, 10), RGBColor(10, 0, 10));
}

TEST(PaintGradient, HorizontalStepBoundariesRoundHalvesToEvenOnEveryRow)
{
    struct Column { int x; int gray; };
    struct Case { const char* what; TsGradArray steps; int width; std::vector<Column> columns; };
    // Only the first step carries mode 1; the later steps' mode 0 does not turn them vertical, so
    // the direction is taken from the first step.
    const Case cases[] = {
        {"5 percent of 50 is 2.5: the boundary is column 2 (4.5 -> 4)", {Step(Gray(0), Gray(100), 5, 1), Step(Gray(200), Gray(200), 0)},
         50, {{0, 0}, {1, 50}, {2, 200}, {49, 200}}},
        {"7 percent of 50 is 3.5: the boundary is column 4 (5.5 -> 6)", {Step(Gray(0), Gray(100), 7, 1), Step(Gray(200), Gray(200), 0)},
         50, {{0, 0}, {1, 25}, {3, 75}, {4, 200}}},
        {"a single short step runs to the right edge", {Step(Gray(0), Gray(98), 10, 1)}, 50,
         {{0, 0}, {10, 20}, {48, 96}, {49, 98}}},
        {"boundaries add up from the left",
         {Step(Gray(0), Gray(100), 10, 1), Step(Gray(100), Gray(200), 20), Step(Gray(7), Gray(7), 0)}, 100,
         {{9, 90}, {10, 100}, {11, 105}, {29, 195}, {30, 7}, {99, 7}}},
    };
    // In the last case the first boundary is column 10. The second step then spans 20 columns from
    // 100 to 200, 5 per column, so column 11 is 105, column 29 is 195, and column 30 already
    // belongs to the third step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two white columns on the left keep the halves at even positions.
        TBitmap bitmap = Solid(c.width + 3, 4, clWhite);
        // The rectangle covers rows 1 and 2 and columns 2 to width + 1, leaving a white frame one
        // pixel wide on the right and top and bottom.
        PaintGradient(bitmap, TRect{2, 1, c.width + 2, 3}, c.steps);
        for (const Column& column : c.columns) {
            EXPECT_EQ(Pixel(bitmap, column.x + 2, 1), Gray(std::uint8_t(column.gray))) << "column " << column.x;
            EXPECT_EQ(Pixel(bitmap, column.x + 2, 2), Gray(std::uint8_t(column.gray))) << "column " << column.x;
        }
        // Rows 0 and 3 lie fully outside the rectangle and must stay entirely white.
        const std::string white(std::size_t(c.width) + 3, '#');
        EXPECT_EQ(Picture(bitmap, clWhite)[0], white);
        EXPECT_EQ(Picture(bitmap, clWhite)[3], white);
        EXPECT_EQ(Pixel(bitmap, 1, 1), clWhite);
        EXPECT_EQ(Pixel(bitmap, c.width + 2, 2), clWhite);
    }
}

TEST(PaintGradient, DiagonalShadesFromTheCornersAndTheCentre)
{
    const TColor red = RGBColor(255, 0, 0), green = RGBColor(0, 255, 0), blue = RGBColor(0, 0, 255);
    // Only the first step carries mode 2. Going by the checks below, the first colours land at the
    // top-left, the centre, the top-right, the bottom-right and the bottom-left, with black at the
    // centre, so (0,0) is 7/8 of 255 = 223 red.
    const TsGradArray steps = {Step(red, 0, 0, 2), Step(clBlack, 0, 0), Step(green, 0, 0), Step(blue, 0, 0),
                               Step(clWhite, 0, 0)};
    TBitmap bitmap(8, 8);
    PaintGradient(bitmap, TRect{0, 0, 8, 8}, steps);
    // Corner pixel centres lie 1/8 of the way from their corner to the centre.
    EXPECT_EQ(Pixel(bitmap, 0, 0), RGBColor(223, 0, 0));
    EXPECT_EQ(Pixel(bitmap, 7, 0), RGBColor(0, 223, 0));
    EXPECT_EQ(Pixel(bitmap, 7, 7), RGBColor(0, 0, 223));
    EXPECT_EQ(Pixel(bitmap, 0, 7), Gray(223));
    EXPECT_EQ(Pixel(bitmap, 4, 0), RGBColor(96, 128, 0)); // (4.5, 0.5): 3/8 red, 1/2 green, halves up
}

TEST(PaintGradient, DiagonalWithFewerStepsRepeatsTheLastColour)
{
    const TColor far = RGBColor(200, 100, 50);
    TBitmap bitmap(8, 8);
    PaintGradient(bitmap, TRect{0, 0, 8, 8}, {Step(clBlack, clWhite, 0, 2), Step(far, clWhite, 0)});
    // Vertices 1 to 4 take the second colour: the right and bottom triangles are flat.
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(Pixel(bitmap, x, y), far) << x << "," << y;
    // (0,0) lies 7/8 of the way towards black: 200/8 = 25, 100/8 = 12.5 gives 13, and 50/8 = 6.25
    // gives 6.
    EXPECT_EQ(Pixel(bitmap, 0, 0), RGBColor(25, 13, 6)); // 1/8 of the far colour, rounded
    EXPECT_EQ(Pixel(bitmap, 7, 0), far);
}

TEST(PaintGradient, DiagonalOfOneColourIsFlatAtAnySize)
{
    // The rectangles include a one-column, a one-row and a single-pixel case, where a diagonal has
    // no interior to spread over; each must still be filled completely with the one colour.
    for (const TRect rect : {TRect{0, 0, 7, 5}, TRect{1, 1, 2, 5}, TRect{0, 2, 7, 3}, TRect{3, 0, 4, 1}}) {
        TBitmap bitmap = Solid(7, 5, clWhite);
        PaintGradient(bitmap, rect, {Step(0x123456, 0, 0, 2)});
        int painted = 0;
        for (const std::string& row : Picture(bitmap, 0x123456))
            painted += int(std::count(row.begin(), row.end(), '#'));
        // Counting only pixels of the step colour on a white bitmap checks both that the rectangle
        // is full and that nothing outside it changed.
        EXPECT_EQ(painted, rect.Width() * rect.Height()) << rect.Left << "," << rect.Top;
    }
}

TEST(PaintGradient, PaintsNothingWithoutStepsOrAreaOrForAnotherMode)
{
    const TsGradArray ok = {Step(clBlack, clBlack, 100)};
    // Each call would paint black over the white 4x4 bitmap if it painted anything: mode 3, an
    // empty step list, a zero-width rectangle, and rectangles wholly outside the bitmap in each
    // mode.
    const std::vector<std::pair<const char*, std::function<void(TBitmap&)>>> calls = {
        {"mode 3", [](TBitmap& b) { PaintGradient(b, TRect{0, 0, 4, 4}, {Step(0, 0, 100, 3)}); }},
        {"no steps", [](TBitmap& b) { PaintGradient(b, TRect{0, 0, 4, 4}, {}); }},
        {"empty rectangle", [&](TBitmap& b) { PaintGradient(b, TRect{2, 2, 2, 4}, ok); }},
        {"below the bitmap", [](TBitmap& b) { PaintGradient(b, TRect{0, 9, 4, 20}, {Step(0, 0, 255), Step(0, 0, 0)}); }},
        {"right of the bitmap", [](TBitmap& b) { PaintGradient(b, TRect{9, 0, 20, 4}, {Step(0, 0, 255, 1), Step(0, 0, 0)}); }},
        {"diagonal above the bitmap", [](TBitmap& b) { PaintGradient(b, TRect{0, -9, 4, -1}, {Step(0, 0, 0, 2)}); }},
    };
    for (const auto& [what, call] : calls) {
        TBitmap bitmap = Solid(4, 4, clWhite);
        call(bitmap);
        EXPECT_EQ(Picture(bitmap, clWhite), (std::vector<std::string>{"####", "####", "####", "####"})) << what;
    }
    // PaintGradient leaves this 32-bit bitmap as it was, even with a valid step.
    TBitmap deep = Solid(4, 4, clWhite, TPixelFormat::pf32bit);
    PaintGradient(deep, TRect{0, 0, 4, 4}, ok);
    EXPECT_EQ(Pixel(deep, 1, 1), clWhite);
}

TEST(PaintGradient, TheRectangleIsClippedToTheBitmap)
{
    TBitmap bitmap = Solid(4, 5, clWhite);
    // The rectangle is clipped to the 4x5 bitmap before the gradient is laid out. The painted rows
    // 0 to 4 make a span of 4, so 0 to 40 climbs by 10 per row and row y is Gray(10 * y), while
    // column 3 lies past the right edge 3.
    PaintGradient(bitmap, TRect{-2, -3, 3, 100}, {Step(Gray(0), Gray(40), 30)});
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(Pixel(bitmap, 0, y), Gray(std::uint8_t(10 * y)));
        EXPECT_EQ(Pixel(bitmap, 3, y), clWhite);
    }
}

// The colour at each position of a single step painted over `span` + 1
// positions, worked out the plain way: single-precision running values, the
// double-precision increments, and the library's round-to-nearest per channel.
static std::vector<TColor> RunningColours(TColor from, TColor to, int span)
{
    // Channels are held in blue, green, red order. Each sum is formed in double with the double
    // increment and then rounded back to float when stored.
    float value[3] = {float(GetBValue(from)), float(GetGValue(from)), float(GetRValue(from))};
    const double increment[3] = {(double(GetBValue(to)) - GetBValue(from)) / span,
                                 (double(GetGValue(to)) - GetGValue(from)) / span,
                                 (double(GetRValue(to)) - GetRValue(from)) / span};
    std::vector<TColor> colours;
    // span must be at least 1 or the increments divide by zero; the caller's smallest size is 2.
    for (int i = 0; i <= span; ++i) {
        std::uint8_t bgr[3];
        for (int c = 0; c < 3; ++c) {
            // Rounding comes before the increment, so position 0 is exactly `from`. std::nearbyint
            // follows the current rounding mode, round-half-to-even by default, and the clamp
            // keeps float drift past 0 or 255 in range.
            bgr[c] = std::uint8_t(std::clamp(std::nearbyint(value[c]), 0.0f, 255.0f));
            value[c] = float(value[c] + increment[c]);
        }
        colours.push_back(RGBColor(bgr[2], bgr[1], bgr[0]));
    }
    return colours;
}

TEST(PaintGradient, EveryRowAndColumnMatchesTheLibraryRoundingOfTheRunningValues)
{
    // Extremes, neighbours and uneven mixes, both ways, over many spans: any
    // rounding that differs from the library's on a single value shows here.
    const std::pair<TColor, TColor> pairs[] = {
        {clBlack, clWhite}, {clWhite, clBlack}, {RGBColor(250, 250, 252), RGBColor(210, 215, 225)},
        {RGBColor(7, 11, 3), RGBColor(10, 0, 10)}, {RGBColor(0, 128, 255), RGBColor(255, 127, 0)},
        {RGBColor(1, 2, 3), RGBColor(2, 3, 4)}, {RGBColor(99, 200, 13), RGBColor(98, 201, 250)},
    };
    for (const auto& [from, to] : pairs)
        for (int size = 2; size <= 700; size += size < 40 ? 1 : 37) {
            SCOPED_TRACE(testing::Message() << std::hex << from << " to " << to << std::dec << " over " << size);
            const std::vector<TColor> expected = RunningColours(from, to, size - 1);
            TBitmap column(1, size), row(size, 1);
            // The same step is painted once as a column in mode 0 and once as a row in mode 1, and
            // both must equal the one expected list.
            PaintGradient(column, TRect{0, 0, 1, size}, {Step(from, to, 100, 0)});
            PaintGradient(row, TRect{0, 0, size, 1}, {Step(from, to, 100, 1)});
            for (int i = 0; i < size; ++i) {
                // ASSERT ends the test at the first mismatch, so one bad rounding does not flood
                // the output.
                ASSERT_EQ(Pixel(column, 0, i), expected[std::size_t(i)]) << "row " << i;
                ASSERT_EQ(Pixel(row, i, 0), expected[std::size_t(i)]) << "column " << i;
            }
        }
}
