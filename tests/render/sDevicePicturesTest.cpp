#include "render/sDevicePictures.h"

#include "RenderFixtures.h"
#include "engine/sBuiltInSkins.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>
#include <set>

namespace {

using DevicePictures = SkinInMemory;

constexpr TColor Red = 0x0000FF;

// A 12 x 12 frame of nine flat regions, bands of 3 pixels; region (column,
// row) has colour 0x10 * (1 + column + 3 * row) in every channel.
TColor RegionColor(int column, int row)
{
    return Gray(std::uint8_t(0x10 * (1 + column + 3 * row)));
}

int Region(int at, int size, int band)
{
    return at < band ? 0 : at >= size - band ? 2 : 1;
}

// A section wearing a nine-slice picture, painted at a size at a device
// pixel ratio, is its 1x painting scaled band by band: every region a whole
// number of device pixels (its band rounded) and every pixel its region's
// colour exactly, with no column blending two bands, whatever the filter.
TEST_F(DevicePictures, NineSliceSectionsKeepWholeBandsWithoutASeamAtEveryRatio)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            paint(SizedRect(column * 3 + (column == 2 ? 3 : 0), row * 3 + (row == 2 ? 3 : 0), column == 1 ? 6 : 3,
                            row == 1 ? 6 : 3),
                  RegionColor(column, row));
    const int width = 21, height = 13;
    for (TovImgType kind : {itisaBorder, itisaTexture}) {
        skin.MaskArray.clear();
        skin.SectionArray.clear();
        const int border = addMask({0, 0, 12, 12}, 1, 0, bfFillCenter, 3, 3, 3, 3, kind, "BUTTON", "BORDERSMASK");
        const int button = addSection("BUTTON", clBlack);
        section(button).BorderIndex = border;
        skin.IndexNames();
        for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
            TsSkinManager device;
            MakeDeviceSkin(skin, ratio, device);
            const int deviceWidth = DevicePixels(width, ratio), deviceHeight = DevicePixels(height, ratio);
            const int band = DevicePixels(3, ratio);
            TBitmap target = Solid(deviceWidth, deviceHeight, clBlack);
            PaintSectionItem(button, "BUTTON", NoBackground, -1, -1, &device, target, TPoint{0, 0},
                             DeviceRect({0, 0, width, height}, ratio), 0, true);
            int wrong = 0;
            for (int y = 0; y < deviceHeight; ++y)
                for (int x = 0; x < deviceWidth; ++x)
                    wrong += Pixel(target, x, y) !=
                             RegionColor(Region(x, deviceWidth, band), Region(y, deviceHeight, band));
            EXPECT_EQ(wrong, 0) << "kind " << kind << " at " << ratio;
        }
    }
}

// A black and a white pixel side by side, at twice their size: smooth
// pictures pass through greys, exact ones keep only the two colours.
TEST_F(DevicePictures, PicturesAreScaledWithTheFilterOfTheirKind)
{
    paint({0, 0, 1, 2}, clBlack);
    paint({1, 0, 2, 2}, clWhite);
    paint({2, 0, 3, 2}, clFuchsia);
    const struct
    {
        TRect r;
        int maskType;
        TovImgType type;
        TScaleFilter expected;
    } cases[] = {
        {{0, 0, 2, 2}, 0, itisaTexture, TScaleFilter::Smooth},  // a photo
        {{0, 0, 2, 2}, 1, itisaBorder, TScaleFilter::Smooth},   // blended through its mask
        {{0, 0, 2, 2}, 0, itisaBorder, TScaleFilter::Nearest},  // drawn pixel by pixel, with its key colour
        {{0, 0, 2, 2}, 0, itisaGlyph, TScaleFilter::Nearest},
        {{0, 0, 2, 2}, 1, itisaGlyph, TScaleFilter::Nearest},   // glyph masks stay sharp
        {{0, 0, 3, 2}, 0, itisaTexture, TScaleFilter::Nearest}, // holds the key colour, which must stay exact
        {{0, 0, 2, 1}, 0, itisaTexture, TScaleFilter::Nearest}, // a one-pixel line
    };
    for (const auto& c : cases) {
        const int index = addMask(c.r, 1, c.maskType, 0, 0, 0, 0, 0, c.type);
        EXPECT_EQ(PieceFilter(mask(index), master(), c.r), c.expected) << c.type << " " << c.maskType;
    }
    const auto colours = [&](int index) {
        const TsMaskData device = DeviceMask(mask(index), 2);
        std::set<TColor> seen;
        for (int x = 0; x < device.R.Width(); ++x)
            seen.insert(Pixel(*device.Bmp, x, 0));
        return seen;
    };
    EXPECT_EQ(colours(addMask({0, 0, 2, 1}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph)), (std::set<TColor>{clBlack, clWhite}));
    EXPECT_GT(colours(addMask({0, 0, 2, 2}, 1, 0, 0, 0, 0, 0, 0, itisaTexture)).size(), 2u);
}

// A master's double-density twin gives the pictures above a ratio of 1.5;
// at 1.5 and below, and for pictures with a bitmap of their own, the 1x
// picture is scaled.
TEST_F(DevicePictures, TheDoubleDensityMasterIsUsedAboveOneAndAHalf)
{
    constexpr TColor Twin = 0x336699;
    paint({0, 0, 12, 12}, Red);
    skin.MasterBitmap2x = std::make_shared<TBitmap>(Solid(128, 128, Twin));
    const int border = addMask({0, 0, 12, 12}, 1, 0, bfFillCenter, 3, 3, 3, 3);
    const int own = addMask({0, 0, 12, 12}, 1, 0, bfFillCenter, 3, 3, 3, 3);
    skin.MaskArray[std::size_t(own)].Bmp = std::make_shared<TBitmap>(Solid(12, 12, Red));
    const struct
    {
        int index;
        double ratio;
        TColor expected;
    } cases[] = {
        {border, 1.0, Red}, {border, 1.25, Red}, {border, 1.5, Red}, {border, 1.75, Twin},
        {border, 2.0, Twin},  {border, 3.0, Twin},   {own, 2.0, Red},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UsesDoubleMaster(mask(c.index), c.ratio), c.expected == Twin) << c.ratio;
        const TsMaskData device = DeviceMask(mask(c.index), c.ratio);
        // Either master gives the picture at the ratio's size.
        EXPECT_EQ(StateWidth(device), DevicePixels(12, c.ratio)) << c.index << " at " << c.ratio;
        EXPECT_EQ(device.WL, DevicePixels(3, c.ratio)) << c.index << " at " << c.ratio;
        TBitmap target = Solid(DevicePixels(20, c.ratio), DevicePixels(20, c.ratio), clBlack);
        PaintBorderMask(target, DeviceRect({0, 0, 20, 20}, c.ratio), true, false, 0, device, NoBackground);
        EXPECT_EQ(Picture(target, c.expected), Picture(Solid(target.Width(), target.Height(), clBlack), clBlack))
            << c.index << " at " << c.ratio;
    }
}

// Pictures that cannot be drawn, or would scale beyond what a bitmap may
// take, are handed back unscaled.
TEST_F(DevicePictures, PicturesThatCannotBeScaledStayAsTheyWere)
{
    const int none = addMask({0, 0, 12, 12}, 1, 0, 0, 3, 3, 3, 3);
    skin.MaskArray[std::size_t(none)].Manager = nullptr;
    const int empty = addMask({5, 5, 5, 9}, 1, 0, 0, 0, 0, 0, 0);
    const int huge = addMask({0, 0, 64, 64}, 1, 0, 0, 0, 0, 0, 0);
    for (int index : {none, empty, huge}) {
        const double ratio = index == huge ? 600.0 : 2.0;
        const TsMaskData device = DeviceMask(mask(index), ratio);
        EXPECT_EQ(device.R, mask(index).R) << index;
        EXPECT_EQ(device.Bmp, mask(index).Bmp) << index;
    }
}

// A picture whose pixels wait until first read is, once read, the same
// picture byte for byte as one scaled at once; a copy taken before the
// read shares the pixels it gets.
void ExpectSameWhenRead(const TsMaskData& mask, double ratio, const std::string& name)
{
    const TsMaskData atOnce = DeviceMask(mask, ratio, TDevicePixels::AtOnce);
    const TsMaskData whenRead = DeviceMask(mask, ratio, TDevicePixels::WhenRead);
    ASSERT_TRUE(atOnce.Bmp && whenRead.Bmp) << name;
    EXPECT_EQ(whenRead.R, atOnce.R) << name;
    EXPECT_EQ(std::vector<int>({whenRead.WL, whenRead.WT, whenRead.WR, whenRead.WB, whenRead.BorderWidth}),
              std::vector<int>({atOnce.WL, atOnce.WT, atOnce.WR, atOnce.WB, atOnce.BorderWidth}))
        << name;
    const TsMaskData copy = whenRead;
    ASSERT_EQ(MaskSourceBitmap(copy), whenRead.Bmp.get()) << name;
    EXPECT_EQ(BitmapBytes(*whenRead.Bmp), BitmapBytes(*atOnce.Bmp)) << name << " at " << ratio;
}

TEST_F(DevicePictures, PicturesPaintedWhenFirstReadEqualThosePaintedAtOnce)
{
    // A master of every colour, with the key colour in a corner of each picture.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            SetPixel(master(), x, y, RGBColor(std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t((x ^ y) * 4)));
    for (int corner : {0, 16, 32})
        paint({corner, corner, corner + 1, corner + 1}, clFuchsia);
    TBitmap own(10, 6, TPixelFormat::pf32bit);
    for (int y = 0; y < own.Height(); ++y)
        for (int x = 0; x < own.Width(); ++x)
            SetPixel(own, x, y, TColor((x * 25) | (y * 40) << 8) | TColor(x % 3 ? 0xFF : 0x40) << 24);
    const struct
    {
        const char* kind;
        int index;
    } cases[] = {
        {"border", addMask({0, 0, 30, 10}, 3, 0, 0, 3, 2, 4, 3)},
        {"masked border", addMask({0, 16, 24, 40}, 2, 1, 0, 2, 2, 2, 2)},
        {"texture", addMask({32, 32, 52, 46}, 1, 0, 0, 0, 0, 0, 0, itisaTexture)},
        {"glyph", addMask({16, 0, 40, 8}, 3, 0, 0, 0, 0, 0, 0, itisaGlyph)},
        {"own 32-bit picture", addMask({0, 0, 10, 6}, 2, 1, 0, 1, 1, 1, 1, itisaTexture)},
    };
    skin.MaskArray.back().Bmp = std::make_shared<TBitmap>(own);
    for (const auto& c : cases)
        for (double ratio : {1.25, 1.5, 2.0})
            ExpectSameWhenRead(mask(c.index), ratio, c.kind);
    skin.MasterBitmap2x = std::make_shared<TBitmap>(Solid(128, 128, 0x336699));
    SetPixel(*skin.MasterBitmap2x, 3, 3, clWhite);
    ExpectSameWhenRead(mask(cases[0].index), 2.0, "border from the double-density master");
}

// Every picture of the built-in skins, as a live switch makes them.
TEST(DevicePicturesOfBuiltInSkins, PaintedWhenFirstReadEqualThosePaintedAtOnce)
{
    SetSkinBroadcast([](SkinCommandEvent&) {});
    for (const char* name : {"Vespira Light (internal)", "Vespira Dark (internal)"}) {
        TsSkinManager skin;
        skin.SetInternalSkins(BuiltInSkins());
        skin.SetSkinName(name);
        ASSERT_FALSE(skin.MaskArray.empty()) << name;
        for (const TsMaskData& mask : skin.MaskArray)
            if (DeviceMask(mask, 2.0).Bmp != mask.Bmp)
                ExpectSameWhenRead(mask, 2.0, mask.SectionName + "/" + mask.PropertyName);
    }
    SetSkinBroadcast({});
}

} // namespace

TEST(DeviceRects, LogicalInsideKeepsEdgesOnWholeDevicePixels)
{
    struct Case
    {
        TRect device;
        double ratio;
        TRect logical;
    };
    const std::vector<Case> cases = {
        {TRect{0, 0, 200, 100}, 1.0, TRect{0, 0, 200, 100}},
        {TRect{3, 5, 201, 99}, 2.0, TRect{2, 3, 100, 49}},
        {TRect{1, 1, 300, 151}, 1.5, TRect{2, 2, 200, 100}}, // even logical edges only
        {TRect{1, 1, 101, 101}, 1.25, TRect{4, 4, 80, 80}},   // every fourth one
        {TRect{4, 4, 6, 6}, 1.25, TRect{}},                   // no whole edge between
        {TRect{0, 0, 10, 10}, 0.0, TRect{}},
        {TRect{INT_MIN, 0, INT_MAX, 10}, 0.5, TRect{}},       // beyond what logical pixels hold
    };
    for (const Case& c : cases) {
        const TRect logical = LogicalInside(c.device, c.ratio);
        EXPECT_EQ(logical, c.logical) << c.ratio << " " << c.device.Left;
        if (logical.Width() > 0) // maps back inside, to whole device pixels
            EXPECT_EQ(DeviceRect(logical, c.ratio), (TRect{int(logical.Left * c.ratio), int(logical.Top * c.ratio),
                                                           int(logical.Right * c.ratio), int(logical.Bottom * c.ratio)}));
    }
}
