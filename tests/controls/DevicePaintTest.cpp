#include "AdapterFixtures.h"

#include "controls/adapters/ovButtonWnd.h"
#include "controls/core/PaintCache.h"
#include "controls/form/sSkinProvider.h"
#include "render/sDevicePictures.h"
#include "render/sSectionPaint.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The region (column, row) of a 12 x 12 frame of 3-pixel bands; the twin
// master paints the same frame in other colours, so that what shows tells
// which master the picture came from.
TColor RegionColor(int column, int row, bool twin)
{
    return RGBColor(std::uint8_t(0x20 * (1 + column)), std::uint8_t(0x20 * (1 + row)), twin ? 0xC0 : 0x40);
}

// Paints the nine regions of the frame at top in master, and twice as large
// in other colours in twin.
void PaintFrameRegions(TBitmap& master, TBitmap& twin, int top)
{
    constexpr int edges[4] = {0, 3, 9, 12};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const int left = edges[column], right = edges[column + 1];
            const int upper = top + edges[row], lower = top + edges[row + 1];
            FillRectColor(master, TRect{left, upper, right, lower}, RegionColor(column, row, false));
            FillRectColor(twin, TRect{2 * left, 2 * upper, 2 * right, 2 * lower}, RegionColor(column, row, true));
        }
}

// The pixels of shown (device pixels) in rows from..to that differ from expected.
int WrongPixels(const QImage& shown, const TBitmap& expected, int from, int to)
{
    int wrong = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            wrong += RGBColor(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))) !=
                     Pixel(expected, x, y);
        }
    return wrong;
}

// The section painted by the engine at device pixels.
TBitmap Reference(TsSkinManager& skin, int section, const char* name, QSize size, double ratio)
{
    TsSkinManager device;
    MakeDeviceSkin(skin, ratio, device);
    const TRect whole = DeviceRect(TRect{0, 0, size.width(), size.height()}, ratio);
    TBitmap painted = NewBitmap24(whole.Width(), whole.Height());
    PaintSectionItem(section, name, NoBackground, -1, -1, &device, painted, TPoint{0, 0}, whole, 0, true);
    return painted;
}

// Adapted push buttons on the textured form, wearing a nine-slice frame.
// The suite runs these at device pixel ratios 1, 1.5 and 2.
class DevicePaintedButtons : public AdapterSkin
{
protected:
    DevicePaintedButtons()
    {
        TPaintCache::Shared().Clear();
        skin.MasterBitmap2x = std::make_shared<TBitmap>(Solid(128, 128, clFuchsia));
        PaintFrameRegions(master(), *skin.MasterBitmap2x, 16);
        section(button).BorderIndex =
            addMask(TRect{0, 16, 12, 28}, 1, 0, bfFillCenter, 3, 3, 3, 3, itisaBorder, "BUTTON", "BORDERSMASK");
        skin.IndexNames();
        ShowForm();
    }
    ~DevicePaintedButtons() override { TPaintCache::Shared().Clear(); }

    QPushButton& Add(QRect place, const QString& text)
    {
        auto* widget = new QPushButton(text, &formWindow);
        widget->setGeometry(place);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->show();
        adapters_.push_back(TovMainWnd::Create<TovBtnWnd>(widget, false, "BUTTON", &skin, nullptr));
        return *widget;
    }

    // The widget's device pixels as its window shows them.
    static QImage DeviceShot(QWidget& widget)
    {
        QWidget* window = widget.window();
        return window->grab(QRect(widget.mapTo(window, QPoint()), widget.size())).toImage();
    }

    std::vector<TovAdapterPtr<TovMainWnd>> adapters_;
};

TEST_F(DevicePaintedButtons, FrameIsPaintedAtDevicePixelsFromTheRightMaster)
{
    QPushButton& plain = Add(QRect(10, 10, 30, 20), QString());
    const double ratio = plain.devicePixelRatioF();
    const QImage shown = DeviceShot(plain);
    const TBitmap expected = Reference(skin, button, "BUTTON", plain.size(), ratio);
    ASSERT_EQ(shown.width(), expected.Width());
    ASSERT_EQ(shown.height(), expected.Height());
    EXPECT_EQ(WrongPixels(shown, expected, 0, shown.height()), 0) << "at " << ratio;
    // Children still read their background from the logical picture.
    const TBitmap* logical = AdapterOf(&plain)->CommonData->CacheImage();
    ASSERT_NE(logical, nullptr);
    EXPECT_EQ(logical->Width(), 30);
}

// A caption written at device pixels: a picture enlarged from 1x would
// repeat every pixel over a whole square of device pixels.
TEST_F(DevicePaintedButtons, CaptionIsWrittenAtDevicePixels)
{
    QPushButton& labelled = Add(QRect(10, 40, 80, 24), QStringLiteral("Wg"));
    const int scale = int(labelled.devicePixelRatioF());
    if (scale < 2 || labelled.devicePixelRatioF() != scale)
        GTEST_SKIP() << "needs a whole ratio of 2 or more";
    const QImage shown = DeviceShot(labelled);
    int mixed = 0;
    for (int y = 0; y + scale <= shown.height(); y += scale)
        for (int x = 0; x + scale <= shown.width(); x += scale)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    mixed += shown.pixel(x + dx, y + dy) != shown.pixel(x, y) ? 1 : 0;
    EXPECT_GT(mixed, 0);
}

// A skinned form whose frame is the nine-slice picture, with a caption.
class DevicePaintedForm : public SkinInMemory
{
protected:
    DevicePaintedForm()
    {
        RemoveDialogSkinning();
        skin.MasterBitmap2x = std::make_shared<TBitmap>(Solid(128, 128, clFuchsia));
        PaintFrameRegions(master(), *skin.MasterBitmap2x, 0);
        form = addSection("FORM", RGBColor(90, 90, 90));
        section(form).BorderIndex = addMask(TRect{0, 0, 12, 12}, 1, 0, bfFillCenter, 3, 3, 3, 3, itisaBorder, "FORM",
                                            "BORDERSMASK");
        section(form).HotFontColor[1] = RGBColor(250, 250, 0);
        addSection("GLOBALINFO", RGBColor(1, 1, 1));
        skin.SkinData.Active = true;
        skin.FillStdIndexes();
        provider = Skinned(window, "Wg");
    }

    static TsSkinProvider* Skinned(QWidget& shown, const char* title)
    {
        shown.resize(120, 80);
        shown.setWindowTitle(title);
        auto* skinning = new TsSkinProvider(&shown);
        skinning->ShowAppIcon = false;
        shown.show();
        QCoreApplication::processEvents();
        return skinning;
    }

    int form = -1;
    QWidget window;
    TsSkinProvider* provider = nullptr;
};

TEST_F(DevicePaintedForm, FrameIsPaintedAtDevicePixelsFromTheRightMaster)
{
    const double ratio = window.devicePixelRatioF();
    const QImage shown = window.grab().toImage();
    const TBitmap expected = Reference(skin, form, "FORM", window.size(), ratio);
    ASSERT_EQ(shown.width(), expected.Width());
    ASSERT_EQ(shown.height(), expected.Height());
    // The bottom band: frame picture alone.
    const int band = DevicePixels(3, ratio);
    EXPECT_EQ(WrongPixels(shown, expected, shown.height() - band, shown.height()), 0) << "at " << ratio;
    EXPECT_EQ(provider->WindowImage().Width(), 120) << "children read the 1x image";
}

// A new caption over the frame kept from before shows as a window made with it.
TEST_F(DevicePaintedForm, NewCaptionShowsAsAWindowMadeWithIt)
{
    // Both look inactive whichever the platform made active.
    provider->FormActive = false;
    provider->RepaintNonClient();
    (void)window.grab();
    QWidget fresh;
    TsSkinProvider* made = Skinned(fresh, "Other title");
    made->FormActive = false;
    made->RepaintNonClient();
    window.setWindowTitle("Other title");
    QCoreApplication::processEvents();
    const QImage a = window.grab().toImage(), b = fresh.grab().toImage();
    ASSERT_EQ(a.size(), b.size());
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && wrong++ == 0)
                firstX = x, firstY = y;
    EXPECT_EQ(wrong, 0) << firstX << "," << firstY;
}

} // namespace
