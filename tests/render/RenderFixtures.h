/*
 * Builds a skin entirely in memory for rendering tests. The fixture owns a TsSkinManager whose
 * master bitmap starts as 64 x 64 fuchsia. Tests paint regions of that bitmap, then append mask
 * and section records that refer to it by index. Row and Column read pixels back as colour vectors
 * for compact comparisons.
 */
#pragma once

#include "engine/sSkinManager.h"
#include "support/PixelFixtures.h"
#include "graphics/sGraphUtils.h"

#include <gtest/gtest.h>

#include <string>

// A skin built in memory: a master bitmap and the model records filled directly.
class SkinInMemory : public ::testing::Test
{
protected:
    // Every master pixel a test doesn't paint stays fuchsia, the colour the tests treat as the
    // key.
    SkinInMemory() { skin.MasterBitmap = std::make_unique<TBitmap>(Solid(64, 64, clFuchsia)); }

    TBitmap& master() { return *skin.MasterBitmap; }

    void paint(const TRect& r, TColor color)
    {
        FillRectColor(master(), r, color);
    }

    // Appends a mask record over r of the master and returns its index. Each record's Manager
    // points at this fixture's skin, so the fixture must outlive any painting. A reference from
    // mask() or section() may be invalidated by a later add, since the arrays can grow.
    int addMask(const TRect& r, int imageCount, int maskType, int stretchMode, int wl, int wt, int wr, int wb,
                TovImgType type = itisaBorder, const std::string& section = "", const std::string& key = "")
    {
        TsMaskData& m = skin.MaskArray.emplace_back();
        m.R = r;
        m.ImageCount = std::int16_t(imageCount);
        m.MaskType = std::int16_t(maskType);
        m.StretchMode = std::int16_t(stretchMode);
        m.WL = std::int16_t(wl), m.WT = std::int16_t(wt), m.WR = std::int16_t(wr), m.WB = std::int16_t(wb);
        m.ImgType = type;
        m.Manager = &skin;
        m.SectionName = section;
        m.PropertyName = key;
        return int(skin.MaskArray.size()) - 1;
    }

    const TsMaskData& mask(int index) const { return skin.MaskArray[std::size_t(index)]; }

    int addSection(const std::string& name, TColor color = clWhite)
    {
        TsGeneralData& s = skin.SectionArray.emplace_back();
        s.SectionName = name;
        s.Color = color;
        s.HotColor = color;
        return int(skin.SectionArray.size()) - 1;
    }

    TsGeneralData& section(int index) { return skin.SectionArray[std::size_t(index)]; }

    TsSkinManager skin;
};

// One row of a bitmap as colours, for compact expectations.
inline std::vector<TColor> Row(const TBitmap& bitmap, int y, int from = 0, int to = -1)
{
    std::vector<TColor> row;
    // A negative to means up to the bitmap's width. For example, Row(b, 4) on a 10-wide bitmap
    // yields 10 colours, and Row(b, 4, 2, 5) yields 3.
    for (int x = from; x < (to < 0 ? bitmap.Width() : to); ++x)
        row.push_back(Pixel(bitmap, x, y));
    return row;
}

inline std::vector<TColor> Column(const TBitmap& bitmap, int x)
{
    std::vector<TColor> column;
    for (int y = 0; y < bitmap.Height(); ++y)
        column.push_back(Pixel(bitmap, x, y));
    return column;
}
