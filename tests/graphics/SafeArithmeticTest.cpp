#include "graphics/SafeArithmetic.h"
#include "graphics/GraphicErrors.h"
#include "graphics/TRect.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The values where wrapping arithmetic goes wrong, and their neighbours.
const std::vector<int> edges{INT_MIN, INT_MIN + 1, INT_MIN / 2, -65536, -32769, -32768, -1, 0, 1, 2,
                             32767,   32768,       65535,       65536,  INT_MAX / 2, INT_MAX - 1, INT_MAX};

// The exact result pinned to int's range, computed where nothing overflows.
int Pinned(__int128 exact)
{
    return exact < INT_MIN ? INT_MIN : exact > INT_MAX ? INT_MAX : int(exact);
}

} // namespace

TEST(SafeArithmetic, EveryPairOfEdgeValuesGivesTheExactResultPinnedToIntsRange)
{
    for (int a : edges)
        for (int b : edges) {
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            EXPECT_EQ(SatAdd(a, b), Pinned(__int128(a) + b));
            EXPECT_EQ(SatSub(a, b), Pinned(__int128(a) - b));
            EXPECT_EQ(SatMul(a, b), Pinned(__int128(a) * b));
        }
    EXPECT_EQ(ClampToInt(LLONG_MIN), INT_MIN);
    EXPECT_EQ(ClampToInt(LLONG_MAX), INT_MAX);
}

TEST(SafeArithmetic, RectangleSidesAtTheIntLimitsArePinnedNotWrapped)
{
    for (int a : edges)
        for (int b : edges) {
            const TRect r{a, b, b, a};
            EXPECT_EQ(r.Width(), Pinned(__int128(b) - a)) << a << ", " << b;
            EXPECT_EQ(r.Height(), Pinned(__int128(a) - b)) << a << ", " << b;
            const TRect sized = SizedRect(a, b, b, a);
            EXPECT_EQ(sized.Right, Pinned(__int128(a) + b));
            EXPECT_EQ(sized.Bottom, Pinned(__int128(b) + a));
        }
}

// Whatever the rectangle, the clamped one lies inside the image and is the
// intersection when there is one.
TEST(SafeArithmetic, ClampedRectanglesLieInsideTheImage)
{
    for (int left : edges)
        for (int top : {INT_MIN, -1, 0, 5, INT_MAX})
            for (int right : edges)
                for (int bottom : {INT_MIN, 0, 7, 20, INT_MAX}) {
                    const TRect r = ClampRect(TRect{left, top, right, bottom}, 60, 20);
                    SCOPED_TRACE(testing::Message() << left << " " << top << " " << right << " " << bottom);
                    EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Left <= r.Right && r.Top <= r.Bottom &&
                                r.Right <= 60 && r.Bottom <= 20);
                    const long long w = std::min<long long>(right, 60) - std::max(left, 0);
                    const long long h = std::min<long long>(bottom, 20) - std::max(top, 0);
                    EXPECT_EQ(r.Width(), w > 0 ? w : 0);
                    EXPECT_EQ(r.Height(), h > 0 ? h : 0);
                }
    EXPECT_EQ(ClampRect(TRect{3, 4, 9, 8}, 60, 20), (TRect{3, 4, 9, 8}));
    EXPECT_EQ(ClampRect(TRect{0, 0, 5, 5}, -3, INT_MIN), (TRect{0, 0, 0, 0}));
}

// Pulled within reach, a rectangle keeps the edges near any bitmap and its
// far edges stay where sums of four of them and two 16-bit bands fit in int.
TEST(SafeArithmetic, RectanglesWithinReachKeepEveryEdgeABitmapCanHave)
{
    static_assert(FarEdge > 2 * MaxImageSide);
    static_assert(4LL * FarEdge + 2 * 32768 <= INT_MAX);
    for (int a : edges)
        for (int b : edges) {
            const TRect r = WithinReach(TRect{a, b, b, a});
            const int pulledA = std::clamp(a, -FarEdge, FarEdge), pulledB = std::clamp(b, -FarEdge, FarEdge);
            EXPECT_EQ(r, (TRect{pulledA, pulledB, pulledB, pulledA})) << a << ", " << b;
        }
    EXPECT_EQ(WithinReach(TRect{-MaxImageSide, 3, MaxImageSide * 2, 40}), (TRect{-MaxImageSide, 3, MaxImageSide * 2, 40}));
}
