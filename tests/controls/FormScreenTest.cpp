#include "FormFixtures.h"

#include "controls/Setup.h"
#include "controls/core/DevicePaint.h"
#include "controls/form/FormComposer.h"
#include "engine/sSkinCommand.h"

#include "render/sDevicePictures.h"
#include "render/sSectionPaint.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

constexpr QRgb Untouched = 0xFF123456;

// A form whose client is a tiled texture of three rows of different colours.
// The suite runs these at device pixel ratios 1, 1.5 and 2.
class DevicePaintedFormScreen : public FormSkin
{
protected:
    DevicePaintedFormScreen()
    {
        const TColor rows[3] = {RGBColor(200, 40, 40), RGBColor(40, 200, 40), RGBColor(40, 40, 200)};
        for (int y = 0; y < 3; ++y)
            paint(TRect{40, 40 + y, 44, 41 + y}, rows[y]);
        const int tile = addMask(TRect{40, 40, 44, 43}, 1, 0, ftTiled, 0, 0, 0, 0, itisaTexture, "FORM", "PATTERN");
        section(form).PatternIndex = section(form).HotPatternIndex = tile;
        section(form).ImagePercent = section(form).HotImagePercent = 100;
        provide();
        provider->GripMode = gmRightBottom;
        window.resize(161, 123);
        window.show();
        QCoreApplication::processEvents();
    }

    // The window painted into an image at the screen's ratio, only in region,
    // over a colour no skin pixel has.
    QImage Rendered(const QRegion& region)
    {
        const double ratio = window.devicePixelRatioF();
        const TRect device = DeviceRect(TRect{0, 0, window.width(), window.height()}, ratio);
        QImage image(device.Width(), device.Height(), QImage::Format_RGB32);
        image.fill(Untouched);
        image.setDevicePixelRatio(ratio);
        window.render(&image, region.boundingRect().topLeft(), region); // the region stays where it is
        return image;
    }

    // Resized to size, the window is kept in pieces at 1 (at other ratios the
    // device image is made from the whole 1x image), which hold the pixels of
    // one painting of the whole.
    void ExpectPiecesAsOnePaintingOfTheWhole(QSize size)
    {
        window.resize(size);
        QCoreApplication::processEvents();
        const std::optional<std::string> difference = InPiecesUnlikeOnePaintingOfTheWhole(*provider);
        if (window.devicePixelRatioF() == 1.0)
            ASSERT_TRUE(difference.has_value());
        EXPECT_EQ(difference.value_or(""), "");
    }
};

// The pixels at which two images differ, as "x,y" of the first one and a count.
std::string Differences(const QImage& a, const QImage& b, const QRect& area)
{
    int wrong = 0;
    std::string first;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && wrong++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    return wrong ? first + " and " + std::to_string(wrong - 1) + " more" : "";
}

// Where the shown window differs from the skin's form section painted over
// the whole window at device pixels, between the title band and the grip's
// rows, frame sides included.
std::string DifferencesFromTheSkinsPicture(QWidget& window, const TsSkinProvider& provider, TsSkinManager& skin, int form)
{
    const double ratio = window.devicePixelRatioF();
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    TsSkinManager device;
    MakeDeviceSkin(skin, ratio, device);
    const TRect whole = DeviceRect(TRect{0, 0, window.width(), window.height()}, ratio);
    TBitmap expected = NewBitmap24(whole.Width(), whole.Height());
    PaintSectionItem(form, "FORM", NoBackground, -1, -1, &device, expected, TPoint{0, 0}, whole, 0, true);
    if (shown.width() != expected.Width())
        return "a window " + std::to_string(shown.width()) + " pixels wide";
    const int top = DevicePixels(provider.TopBandHeight(), ratio);
    const int bottom = shown.height() - DevicePixels(20, ratio);
    const QImage reference = QImage(expected.ScanLine(0), expected.Width(), expected.Height(), expected.Stride(),
                                    QImage::Format_BGR888)
                                 .convertToFormat(QImage::Format_RGB32);
    return Differences(shown, reference, QRect(0, top, shown.width(), bottom - top));
}

TEST_F(DevicePaintedFormScreen, TheTexturedClientShowsTheSkinsPicture)
{
    EXPECT_EQ(DifferencesFromTheSkinsPicture(window, *provider, skin, form), "") << "at " << window.devicePixelRatioF();
}

// The client's repeating rows are shown from one repeat of the look, whether
// the look is the section's texture alone or a frame picture tiling its
// centre over it; after a change of look, and once a changed part of the
// client stops the repeat being tiled, the rows show the new look.
TEST_F(DevicePaintedFormScreen, TheRepeatingClientShowsTheSkinsPictureThroughChanges)
{
    for (const bool frameTilesCentre : {false, true}) {
        if (frameTilesCentre) {
            for (int i = 0; i < 9; ++i)
                paint(SizedRect(3 + i % 3, 3 + i / 3, 1, 1),
                      RGBColor(std::uint8_t(20 * i), 90, std::uint8_t(250 - 20 * i)));
            skin.MaskArray[std::size_t(frame)].StretchMode = bfFillCenter;
            ForgetDeviceSkins(&skin); // the master changed behind the skin's back
        }
        window.resize(171 + frameTilesCentre, 133);
        QCoreApplication::processEvents();
        const std::string look = frameTilesCentre ? "frame tiling its centre" : "texture";
        EXPECT_EQ(DifferencesFromTheSkinsPicture(window, *provider, skin, form), "") << look;
        skin.SetHueOffset(frameTilesCentre ? 0 : 60);
        QCoreApplication::processEvents();
        EXPECT_EQ(DifferencesFromTheSkinsPicture(window, *provider, skin, form), "") << look << ", new look";
        provider->Composer().ShowChangedPart(TRect{30, 60, 50, 70});
        QCoreApplication::processEvents();
        EXPECT_EQ(DifferencesFromTheSkinsPicture(window, *provider, skin, form), "") << look << ", part changed";
    }
}

// A repaint of part of the window paints that part as the whole window shows
// it, and nothing beside it.
// The textured client and the grip, painted in pieces, as in one painting of
// the whole window.
TEST_F(DevicePaintedFormScreen, PiecesOfTheWindowAreAsOnePaintingOfTheWhole)
{
    ExpectPiecesAsOnePaintingOfTheWhole(QSize(163, 125));
}

// A frame picture that tiles its centre, nine colours in three rows, over the
// textured client: the window in pieces repeats the centre as it is tiled.
TEST_F(DevicePaintedFormScreen, ACentreTiledByTheFramePictureIsPaintedInPiecesAsWhole)
{
    for (int i = 0; i < 9; ++i)
        paint(SizedRect(3 + i % 3, 3 + i / 3, 1, 1), RGBColor(std::uint8_t(20 * i), 90, std::uint8_t(250 - 20 * i)));
    skin.MaskArray[std::size_t(frame)].StretchMode = bfFillCenter;
    ExpectPiecesAsOnePaintingOfTheWhole(QSize(166, 127));
}

TEST_F(DevicePaintedFormScreen, APartialRepaintPaintsExactlyItsPart)
{
    const QImage whole = Rendered(QRegion(window.rect()));
    const QRegion damaged = QRegion(7, 33, 51, 27) + QRegion(95, 3, 41, 99) + QRegion(0, 110, 161, 13);
    const QImage part = Rendered(damaged);
    const QImage none = Rendered(QRegion());
    const double ratio = window.devicePixelRatioF();
    int inside = 0, wrong = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            // Device pixels wholly inside or outside the damage; those it cuts through may go either way.
            const QRectF pixel(x / ratio, y / ratio, 1 / ratio, 1 / ratio);
            const QRect within = pixel.toAlignedRect();
            if ((QRegion(within) - damaged).isEmpty()) {
                ++inside;
                wrong += part.pixel(x, y) != whole.pixel(x, y);
            } else if (!damaged.intersects(within)) {
                wrong += part.pixel(x, y) != Untouched;
            }
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(wrong, 0) << "at " << ratio;
    EXPECT_EQ(none.pixel(0, 0), Untouched);
}

// A part of the client shown anew (the way a title button shows its change)
// stops the client's repeating rows being shown from their tile: the rest
// of the client still shows what it showed.
TEST_F(DevicePaintedFormScreen, AChangedPartOfTheClientLeavesTheRestAsItWas)
{
    const QImage before = Rendered(QRegion(window.rect()));
    const TRect part{30, 60, 50, 70};
    provider->Composer().ShowChangedPart(part);
    const QImage after = Rendered(QRegion(window.rect()));
    const double ratio = window.devicePixelRatioF();
    const TRect changed = DeviceRect(part, ratio);
    const QRegion rest = QRegion(before.rect()) - QRect(changed.Left - 1, changed.Top - 1, changed.Width() + 2,
                                                        changed.Height() + 2);
    for (const QRect& area : rest)
        EXPECT_EQ(Differences(after, before, area), "") << "at " << ratio;
}

using FormOpacity = BroadcastFormSkin;

// The window image covers the skinned form, so Qt fills nothing beneath it;
// the form gets its own setting back with the skin's end. A window says so
// without calling itself opaque, a sub-window by being opaque.
TEST_F(FormOpacity, TheSkinnedFormPaintsNoBackgroundBeneathItsImage)
{
    const Qt::WidgetAttribute noFill = Qt::WA_NoSystemBackground;
    for (const bool application : {false, true}) {
        QWidget form;
        form.setAttribute(noFill, application);
        auto* skinning = new TsSkinProvider(&form);
        EXPECT_TRUE(form.testAttribute(noFill)) << application;
        EXPECT_FALSE(form.testAttribute(Qt::WA_OpaquePaintEvent)) << application;
        delete skinning;
        EXPECT_EQ(form.testAttribute(noFill), application) << "after its provider";
    }
    QWidget form;
    auto* skinning = new TsSkinProvider(&form);
    EXPECT_TRUE(form.testAttribute(noFill));
    skin.SetActive(false);
    EXPECT_FALSE(skinning->Skinned());
    EXPECT_FALSE(form.testAttribute(noFill)) << "after the skin";
}

// Counts the paint events a widget receives, before its provider sees them.
class PaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A skin change repaints the window and its children in one pass: an opaque
// window that asked for a repaint would be painted on its own and again
// beneath each child that asked too.
TEST_F(FormOpacity, ASkinChangePaintsTheWindowOnce)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i)));
    auto* skinning = new TsSkinProvider(&form);
    form.resize(200, 160);
    form.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    form.installEventFilter(&counter); // after the provider's filter, so seen first
    skin.AnimEffects.SkinChanging.Active = false; // no picture of the old look taken
    skin.SetHueOffset(40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(skinning->Skinned());
    EXPECT_EQ(counter.Paints, 1);
}

} // namespace
