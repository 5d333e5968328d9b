#include "graphics/PixelRows.h"
#include "graphics/ovFastAccess.h"
#include "graphics/sGraphUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A w x h bitmap whose pixel (x, y) is blue = 10 * x + y + 1, green = red = 0.
TBitmap numberedBitmap(int width, int height)
{
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x * 3] = std::uint8_t(10 * x + y + 1);
    return bitmap;
}

// The blue bytes of the 32-bit view, row by row; every pixel is opaque.
std::vector<std::vector<int>> blueRows(const TBitmap& view)
{
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < view.Height(); ++y) {
        std::vector<int> row;
        for (int x = 0; x < view.Width(); ++x) {
            const std::uint8_t* pixel = view.ScanLine(y) + x * 4;
            EXPECT_EQ(pixel[1] | pixel[2], 0);
            EXPECT_EQ(pixel[3], 255);
            row.push_back(pixel[0]);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::uint8_t> bytesOf(const std::uint8_t* bytes, std::size_t count) { return {bytes, bytes + count}; }

} // namespace

TEST(PaintScaledView, UnscaledCopiesFromTheScrollPositionAndBlackensTheRest)
{
    TBitmap view(3, 3, TPixelFormat::pf32bit);
    PaintScaledView(numberedBitmap(3, 2), 1, 1, 0, view);
    EXPECT_EQ(blueRows(view), (std::vector<std::vector<int>>{{11, 21, 0}, {12, 22, 0}, {0, 0, 0}}));
}

TEST(PaintScaledView, EachPixelBecomesACellFromAPositionInsideACell)
{
    TBitmap view(5, 4, TPixelFormat::pf32bit);
    PaintScaledView(numberedBitmap(2, 2), 3, 2, 1, view);
    // Scaled columns 2..6 are pixels 0, 1, 1, 1, beyond; rows 1..4 are pixels 0, 0, 1, 1.
    EXPECT_EQ(blueRows(view), (std::vector<std::vector<int>>{
                                  {1, 11, 11, 11, 0}, {1, 11, 11, 11, 0}, {2, 12, 12, 12, 0}, {2, 12, 12, 12, 0}}));
}

TEST(PaintScaledView, AViewBeyondThePictureIsBlack)
{
    TBitmap view(2, 2, TPixelFormat::pf32bit);
    PaintScaledView(numberedBitmap(2, 2), 2, 10, 10, view);
    EXPECT_EQ(blueRows(view), (std::vector<std::vector<int>>{{0, 0}, {0, 0}}));
}

TEST(ScaleRowTo32, UnscaledKeepsEveryChannelAndReadsNothingPastTheRow)
{
    // The source row is exactly two pixels long: reading four bytes at the
    // last pixel would run off the end (caught by the address checker).
    std::vector<std::uint8_t> source{1, 2, 3, 4, 5, 6};
    std::uint8_t target[12];
    ScaleRowTo32(source.data(), 2, 1, 0, target, 3);
    EXPECT_EQ(bytesOf(target, 12), (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255, 0, 0, 0, 255}));
}

TEST(CopyRow24To32, EveryWidthKeepsTheChannelsAndWritesOnlyItsPixels)
{
    for (int width : {0, 1, 2, 5, 6, 7, 9, 10, 33}) { // across the four-pixel steps
        // Exactly as long as the row, so a read past the last pixel is caught by the address checker.
        std::vector<std::uint8_t> source(std::size_t(width) * 3);
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = std::uint8_t(i + 1);
        std::vector<std::uint8_t> target(std::size_t(width) * 4 + 4, 7);
        CopyRow24To32(source.data(), target.data(), width);
        std::vector<std::uint8_t> expected;
        for (int x = 0; x < width; ++x)
            expected.insert(expected.end(), {source[3 * x], source[3 * x + 1], source[3 * x + 2], 255});
        expected.insert(expected.end(), 4, 7); // the byte after the row is left alone
        EXPECT_EQ(target, expected) << "width " << width;
    }
}

TEST(Bitmap24Of, DropsAlphaAndKeepsTheColourBytes)
{
    TBitmap source(3, 2, TPixelFormat::pf32bit);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 12; ++i)
            source.ScanLine(y)[i] = std::uint8_t(y * 12 + i + 1);
    const TBitmap copy = Bitmap24Of(source);
    ASSERT_EQ(copy.PixelFormat(), TPixelFormat::pf24bit);
    ASSERT_EQ(copy.Width(), 3);
    ASSERT_EQ(copy.Height(), 2);
    EXPECT_EQ(bytesOf(copy.ScanLine(0), 9), (std::vector<std::uint8_t>{1, 2, 3, 5, 6, 7, 9, 10, 11}));
    EXPECT_EQ(bytesOf(copy.ScanLine(1), 9), (std::vector<std::uint8_t>{13, 14, 15, 17, 18, 19, 21, 22, 23}));
}

TEST(Bitmap24Of, CopiesA24BitBitmapAsItIs)
{
    TBitmap source = numberedBitmap(3, 2);
    const TBitmap copy = Bitmap24Of(source);
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(bytesOf(copy.ScanLine(y), 9), bytesOf(source.ScanLine(y), 9));
}

// A half transparent black pixel shows the square under it half covered; an
// opaque one covers it, a clear one shows it, and the squares alternate every
// CheckerCell pixels.
TEST(OverCheckerboard, BlendsEachPixelByItsAlphaOverItsSquare)
{
    TBitmap source(CheckerCell + 1, 1, TPixelFormat::pf32bit);
    const std::uint8_t pixels[][4] = {{0, 0, 0, 128}, {10, 20, 30, 255}, {10, 20, 30, 0}};
    std::memcpy(source.ScanLine(0), pixels, sizeof pixels);
    std::memcpy(source.ScanLine(0) + CheckerCell * 4, pixels[0], 4); // first pixel of the grey square
    const TBitmap shown = OverCheckerboard(source);
    ASSERT_EQ(shown.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(bytesOf(shown.ScanLine(0), 9), (std::vector<std::uint8_t>{127, 127, 127, 10, 20, 30, 255, 255, 255}));
    EXPECT_EQ(bytesOf(shown.ScanLine(0) + CheckerCell * 3, 3), (std::vector<std::uint8_t>(3, 102))); // 204 * 127 / 255
}

// The vector blend must give BlendByWeight byte for byte for rows shorter
// than a group, of whole groups and with a rest, apart and in place.
TEST(BlendRowWithColour, EqualsBlendByWeightForEveryRowLength)
{
    const std::uint8_t own[3] = {200, 17, 99};
    const std::size_t group = 3 * sizeof(TRowWords);
    for (std::size_t pixels : {std::size_t(1), std::size_t(5), group / 3, group / 3 + 1, 2 * group / 3 + 7}) {
        for (std::uint16_t weight : {0, 1, 128, 254, 255}) {
            const std::size_t bytes = pixels * 3;
            std::vector<std::uint8_t> under(bytes);
            for (std::size_t i = 0; i < bytes; ++i)
                under[i] = std::uint8_t(i * 37 + 11);
            std::vector<std::uint8_t> expected(bytes);
            for (std::size_t i = 0; i < bytes; ++i)
                expected[i] = BlendByWeight(under[i], own[i % 3], std::uint8_t(weight));
            const TOwnPart part = OwnPart(own, weight);

            std::vector<std::uint8_t> apart(bytes, 0xEE);
            BlendRowWithColour(apart.data(), under.data(), part, bytes, weight);
            EXPECT_EQ(apart, expected) << pixels << " pixels apart, weight " << weight;

            std::vector<std::uint8_t> inPlace = under;
            BlendRowWithColour(inPlace.data(), inPlace.data(), part, bytes, weight);
            EXPECT_EQ(inPlace, expected) << pixels << " pixels in place, weight " << weight;
        }
    }
}

// Every (destination, image, mask) triple goes through the vector kernel once,
// cut into rows of every length up to beyond two of the widest groups (the
// short paths, whole groups of each width and the overlapping last group);
// each byte must equal MaskBlend.
TEST(MaskBlendRow, EqualsMaskBlendForEveryByteTripleAndRowLength)
{
    constexpr std::size_t Triples = 256 * 256 * 256;
    std::vector<std::uint8_t> target(Triples), image(Triples), mask(Triples), expected(Triples);
    for (std::size_t i = 0; i < Triples; ++i) {
        target[i] = std::uint8_t(i), image[i] = std::uint8_t(i >> 8), mask[i] = std::uint8_t(i >> 16);
        expected[i] = MaskBlend(target[i], image[i], mask[i]);
    }
    std::size_t length = 1;
    for (std::size_t at = 0; at < Triples; at += length, length = length % 160 + 1)
        MaskBlendRow(&target[at], &image[at], &mask[at], std::min(length, Triples - at));
    for (std::size_t i = 0; i < Triples; ++i)
        ASSERT_EQ(target[i], expected[i]) << "destination " << (i & 255) << " image " << ((i >> 8) & 255)
                                          << " mask " << (i >> 16);
}

// Only the given bytes change, whatever their count.
TEST(MaskBlendRow, LeavesTheBytesAfterTheRowAlone)
{
    for (std::size_t bytes : {0, 1, 2, 3, 4, 6, 9, 12, 15, 16, 27, 63, 64, 70, 128, 131}) {
        std::vector<std::uint8_t> target(bytes + 8, 7), image(bytes + 8, 200), mask(bytes + 8, 0);
        MaskBlendRow(target.data(), image.data(), mask.data(), bytes);
        EXPECT_EQ(std::vector<std::uint8_t>(target.begin(), target.begin() + long(bytes)), std::vector<std::uint8_t>(bytes, 200));
        EXPECT_EQ(std::vector<std::uint8_t>(target.begin() + long(bytes), target.end()), std::vector<std::uint8_t>(8, 7));
    }
}
