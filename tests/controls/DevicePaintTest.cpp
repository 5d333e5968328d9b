#include "AdapterFixtures.h"

#include "controls/adapters/ovButtonWnd.h"
#include "controls/adapters/ovCheckBoxWnd.h"
#include "controls/adapters/ovEditWnd.h"
#include "controls/adapters/ovGroupBoxWnd.h"
#include "controls/adapters/ovGaugeWnd.h"
#include "controls/adapters/ovPanelWnd.h"
#include "controls/adapters/ovScrollBar.h"
#include "controls/adapters/ovScrollBarWnd.h"
#include "controls/adapters/ovSliderWnd.h"
#include "controls/adapters/ovStatusBarWnd.h"
#include "controls/adapters/ovTabWnd.h"
#include "controls/core/PaintCache.h"
#include "controls/form/sSkinProvider.h"
#include "controls/widgets/sPageControl.h"
#include "controls/widgets/sTrackBar.h"
#include "controls/menus/ovMnuWnd.h"
#include "render/QtColor.h"
#include "render/sDevicePictures.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <type_traits>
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

// The pixels of shown (device pixels) inside area that differ from expected.
int WrongPixels(const QImage& shown, const TBitmap& expected, const TRect& area)
{
    int wrong = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            const QRgb p = shown.pixel(x, y);
            wrong += RGBColor(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))) !=
                     Pixel(expected, x, y);
        }
    return wrong;
}

// The pixels of shown from at on that differ from the picture's frame.
int WrongPicturePixels(const QImage& shown, QPoint at, const TsMaskData& picture, int frame = 0)
{
    const TBitmap& pixels = *MaskSourceBitmap(picture);
    const int left = picture.R.Left + frame * StateWidth(picture);
    int wrong = 0;
    for (int y = 0; y < StateHeight(picture); ++y)
        for (int x = 0; x < StateWidth(picture); ++x) {
            const QRgb p = shown.pixel(at.x() + x, at.y() + y);
            wrong += RGBColor(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))) !=
                     Pixel(pixels, left + x, picture.R.Top + y);
        }
    return wrong;
}

// The section painted by the engine at device pixels, at a logical area's device size.
TBitmap Reference(TsSkinManager& skin, int section, const char* name, const TRect& area, double ratio)
{
    TsSkinManager device;
    MakeDeviceSkin(skin, ratio, device);
    const TRect place = DeviceRect(area, ratio);
    const TRect whole{0, 0, place.Width(), place.Height()};
    TBitmap painted = NewBitmap24(whole.Width(), whole.Height());
    PaintSectionItem(section, name, NoBackground, -1, -1, &device, painted, TPoint{0, 0}, whole, 0, true);
    return painted;
}

TBitmap Reference(TsSkinManager& skin, int section, const char* name, QSize size, double ratio)
{
    return Reference(skin, section, name, TRect{0, 0, size.width(), size.height()}, ratio);
}

// Pixels a picture enlarged from 1x would leave equal: those of each
// scale x scale square of device pixels that differ from its first.
int MixedPixels(const QImage& shown, int scale)
{
    int mixed = 0;
    for (int y = 0; y + scale <= shown.height(); y += scale)
        for (int x = 0; x + scale <= shown.width(); x += scale)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    mixed += shown.pixel(x + dx, y + dy) != shown.pixel(x, y) ? 1 : 0;
    return mixed;
}

// The widget's device pixels as its window shows them.
QImage DeviceShot(QWidget& widget)
{
    QWidget* window = widget.window();
    return window->grab(QRect(widget.mapTo(window, QPoint()), widget.size())).toImage();
}

// Adapted controls on the textured form, the sections they wear framed by
// a nine-slice picture. The suite runs these at device pixel ratios 1, 1.5 and 2.
class DevicePaintedControls : public AdapterSkin
{
protected:
    DevicePaintedControls()
    {
        TPaintCache::Shared().Clear();
        skin.MasterBitmap2x = std::make_shared<TBitmap>(Solid(128, 128, clFuchsia));
        PaintFrameRegions(master(), *skin.MasterBitmap2x, 16);
        // A combo box is skinned with its arrow only.
        addSection("COMBOBOX", RGBColor(90, 90, 90));
        addMask(TRect{0, 0, 4, 4}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "COMBOBOX", "GLYPHMASK");
        // The skin draws scroll bars of both kinds.
        addSection("SCROLLBAR1H", RGBColor(70, 70, 70));
        addSection("SCROLLBAR1V", RGBColor(70, 70, 70));
        skin.FillStdIndexes();
    }
    ~DevicePaintedControls() override { TPaintCache::Shared().Clear(); }

    // The section wears the frame; returns its index.
    int Frame(const char* name)
    {
        int index = skin.SectionIndexOf(name);
        if (index < 0)
            index = addSection(name, RGBColor(90, 90, 90));
        section(index).BorderIndex =
            addMask(TRect{0, 16, 12, 28}, 1, 0, bfFillCenter, 3, 3, 3, 3, itisaBorder, name, "BORDERSMASK");
        skin.IndexNames();
        skin.FillStdIndexes();
        return index;
    }

public:
    template <class Adapter>
    void Adopt(QWidget& widget, const char* section)
    {
        adapters_.push_back(TovMainWnd::Create<Adapter>(&widget, false, section, &skin, nullptr));
    }

protected:
    std::vector<TovAdapterPtr<TovMainWnd>> adapters_;
};

// Push buttons wearing the frame.
class DevicePaintedButtons : public DevicePaintedControls
{
protected:
    DevicePaintedButtons()
    {
        Frame("BUTTON");
        ShowForm();
    }

    template <class Adapter = TovBtnWnd>
    QPushButton& Add(QRect place, const QString& text, const std::function<void(QPushButton&)>& prepare = {})
    {
        auto* widget = new QPushButton(text, &formWindow);
        widget->setGeometry(place);
        widget->setFocusPolicy(Qt::NoFocus);
        if (prepare)
            prepare(*widget);
        widget->show();
        Adopt<Adapter>(*widget, "BUTTON");
        return *widget;
    }
};

TEST_F(DevicePaintedButtons, FrameIsPaintedAtDevicePixelsFromTheRightMaster)
{
    QPushButton& plain = Add(QRect(10, 10, 30, 20), QString());
    const double ratio = plain.devicePixelRatioF();
    const QImage shown = DeviceShot(plain);
    const TBitmap expected = Reference(skin, button, "BUTTON", plain.size(), ratio);
    ASSERT_EQ(shown.width(), expected.Width());
    ASSERT_EQ(shown.height(), expected.Height());
    EXPECT_EQ(WrongPixels(shown, expected, TRect{0, 0, shown.width(), shown.height()}), 0) << "at " << ratio;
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
    EXPECT_GT(MixedPixels(DeviceShot(labelled), scale), 0);
}

// Where a kind shows its framed section: a widget (the control or a part
// of it) and the area of it.
struct TShownPart
{
    QWidget* Widget;
    QRect Area;
};

// Two 4 x 4 frames, the first red but for its key-coloured first pixel.
void TwoGlyphStrip(QPushButton& button)
{
    QImage strip(8, 4, QImage::Format_RGB888);
    strip.fill(QColor(0, 0, 200));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            strip.setPixelColor(x, y, QColor(200, 0, 0));
    strip.setPixelColor(0, 0, QColor(255, 0, 255));
    button.setIcon(QIcon(QPixmap::fromImage(strip)));
    button.setIconSize(QSize(4, 4));
    button.setProperty("NumGlyphs", 2);
}

// A glyph strip's frame at device pixels: whole, less its key pixel.
TEST_F(DevicePaintedButtons, GlyphStripFrameShowsAtDevicePixels)
{
    QPushButton& button = Add<TovBitBtnWnd>(QRect(10, 10, 40, 24), QString(), TwoGlyphStrip);
    const double ratio = button.devicePixelRatioF();
    const QImage shown = DeviceShot(button);
    int red = 0, blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            red += shown.pixel(x, y) == qRgb(200, 0, 0) ? 1 : 0;
            blue += shown.pixel(x, y) == qRgb(0, 0, 200) ? 1 : 0;
        }
    const int side = DevicePixels(4, ratio), key = DevicePixels(1, ratio);
    EXPECT_GE(red, side * side - key * key) << "at " << ratio;
    EXPECT_LT(red, side * side) << "the key pixel shows the button";
    EXPECT_EQ(blue, 0) << "one frame";
}

// One kind of adapted control: the widget made on the form and adopted in
// a section, the section whose frame shows along the right and bottom edges
// of the part shown.
struct TDeviceKind
{
    const char* Name;
    const char* Section;
    // Whether the adapter writes a caption ("Wa") itself.
    bool Captioned;
    std::function<QWidget&(QWidget& form, DevicePaintedControls& test)> Make;
    std::function<TShownPart(QWidget& made)> Part;
    // What runs along the part (a slider's channel) reaches into the right
    // band: the top band is compared instead.
    bool AlongToTheEnds = false;
};

void PrintTo(const TDeviceKind& kind, std::ostream* os)
{
    *os << kind.Name;
}

class DevicePaintedKinds : public DevicePaintedControls, public ::testing::WithParamInterface<TDeviceKind>
{
};

template <class Widget>
TShownPart Whole(Widget& widget)
{
    return {&widget, widget.rect()};
}

// A kind whose widget is set up by prepare and adopted in section adopted;
// part picks where the framed section shows once the form is shown.
template <class Widget, class Adapter>
TDeviceKind Kind(const char* name, const char* adopted, const char* section, bool captioned,
                 std::function<void(Widget&)> prepare = [](Widget&) {},
                 std::function<TShownPart(Widget&)> part = Whole<Widget>)
{
    const auto make = [=](QWidget& form, DevicePaintedControls& test) -> QWidget& {
        auto* widget = new Widget(&form);
        if constexpr (std::is_base_of_v<QAbstractButton, Widget>)
            widget->setText(QStringLiteral("Wa"));
        widget->setGeometry(QRect(10, 10, 90, 40));
        widget->setFocusPolicy(Qt::NoFocus);
        prepare(*widget);
        widget->show();
        if constexpr (!std::is_void_v<Adapter>) // else a skinned widget of our own
            test.Adopt<Adapter>(*widget, adopted);
        return *widget;
    };
    return {name, section, captioned, make, [=](QWidget& made) { return part(static_cast<Widget&>(made)); },
            std::is_base_of_v<QSlider, Widget>};
}

void LabelledTree(QTreeWidget& tree)
{
    tree.setHeaderLabels({QStringLiteral("Wa")});
}

TShownPart TreeHeader(QTreeWidget& tree)
{
    return Whole(*tree.header()->viewport());
}

void RaisedPanel(QFrame& frame)
{
    frame.setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void OneTab(QTabBar& bar)
{
    bar.addTab(QStringLiteral("Wa"));
}

TShownPart FirstTab(QTabBar& bar)
{
    return {&bar, bar.tabRect(0)};
}

void OnePage(QTabWidget& tabs)
{
    tabs.addTab(new QWidget, QStringLiteral("Wa"));
}

TShownPart PageBody(QTabWidget& tabs)
{
    return {&tabs, QRect(QPoint(0, tabs.tabBar()->geometry().bottom() + 1), tabs.rect().bottomRight())};
}

TShownPart SkinnedBody(TsPageControl& page)
{
    const TRect body = page.BodyRect();
    return {&page, QRect(body.Left, body.Top, body.Width(), body.Height())};
}

void PageWithCloseButton(TsPageControl& page)
{
    page.addTab(new QWidget, QStringLiteral("Wa"));
    page.CloseBtnSkin = "CLOSEBTN";
    page.SetShowCloseBtns(true);
}

TShownPart CloseButton(TsPageControl& page)
{
    return Whole(*page.Tabs()->tabButton(0, QTabBar::RightSide));
}

TShownPart FirstTabOfPage(QTabWidget& tabs)
{
    return FirstTab(*tabs.tabBar());
}

void OneChoice(QComboBox& combo)
{
    combo.addItem(QStringLiteral("Wa"));
}

void HalfWay(QProgressBar& bar)
{
    bar.setRange(0, 100);
    bar.setValue(50);
}

void Lying(QSlider& slider)
{
    slider.setOrientation(Qt::Horizontal);
}

void WithoutGrip(QStatusBar& bar)
{
    bar.setSizeGripEnabled(false);
}

void LyingBar(QScrollBar& bar)
{
    bar.setOrientation(Qt::Horizontal);
    bar.setRange(0, 100);
}

// A bar's first arrow button.
TShownPart FirstArrow(QScrollBar& bar)
{
    const int a = DefaultArrowLength();
    return {&bar, bar.orientation() == Qt::Horizontal ? QRect(0, 0, a, bar.height()) : QRect(0, 0, bar.width(), a)};
}

void Overflowing(QPlainTextEdit& edit)
{
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni"));
}

TShownPart AreaBarFirstArrow(QPlainTextEdit& edit)
{
    return FirstArrow(*edit.verticalScrollBar());
}

void ManyPages(QTabWidget& tabs)
{
    for (int i = 1; i <= 12; ++i)
        tabs.addTab(new QWidget, QStringLiteral("Page %1").arg(i));
}

// The right arrow: Qt lays it over the left one's last column.
TShownPart RightScrollArrow(QTabWidget& tabs)
{
    auto* arrow = tabs.tabBar()->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
    return Whole(*arrow);
}

// The frame's bands along the right and bottom edges, where nothing but the
// frame shows, equal the engine's render of the section at device pixels.
TEST_P(DevicePaintedKinds, FrameIsPaintedAtDevicePixelsFromTheRightMaster)
{
    const TDeviceKind& kind = GetParam();
    const int index = Frame(kind.Section);
    QWidget& made = kind.Make(formWindow, *this);
    ShowForm();
    const TShownPart part = kind.Part(made);
    const double ratio = part.Widget->devicePixelRatioF();
    const TRect area{part.Area.left(), part.Area.top(), part.Area.right() + 1, part.Area.bottom() + 1};
    const TRect place = DeviceRect(area, ratio);
    const QImage shown = DeviceShot(*part.Widget).copy(place.Left, place.Top, place.Width(), place.Height());
    const TBitmap expected = Reference(skin, index, kind.Section, area, ratio);
    ASSERT_EQ(shown.width(), expected.Width());
    ASSERT_EQ(shown.height(), expected.Height());
    const int band = DevicePixels(3, ratio), w = shown.width(), h = shown.height();
    const TRect side = kind.AlongToTheEnds ? TRect{0, 0, w, band} : TRect{w - band, 0, w, h};
    EXPECT_EQ(WrongPixels(shown, expected, side), 0) << "side band at " << ratio;
    EXPECT_EQ(WrongPixels(shown, expected, TRect{0, h - band, w, h}), 0) << "bottom band at " << ratio;
    if (kind.Captioned && ratio == 2.0)
        EXPECT_GT(MixedPixels(shown, 2), 0) << "caption enlarged from 1x";
}

INSTANTIATE_TEST_SUITE_P(
    DevicePainted, DevicePaintedKinds,
    ::testing::Values(Kind<QCheckBox, TovCheckBoxWnd>("CheckBox", "CHECKBOX", "CHECKBOX", true),
                      Kind<QRadioButton, TovCheckBoxWnd>("RadioButton", "CHECKBOX", "CHECKBOX", true),
                      Kind<QLineEdit, TovEditWnd>("Edit", "EDIT", "EDIT", false),
                      Kind<QComboBox, TovComboBoxWnd>("ComboBox", "EDIT", "EDIT", true, OneChoice),
                      Kind<QTreeWidget, TovTreeViewWnd>("TreeHeader", "EDIT", "BUTTON", true, LabelledTree, TreeHeader),
                      Kind<QGroupBox, TovGroupBoxWnd>("GroupBox", "GROUPBOX", "GROUPBOX", false),
                      Kind<QFrame, TovPanelWnd>("Panel", "PANEL", "PANEL", false, RaisedPanel),
                      Kind<QPushButton, TovBitBtnWnd>("GlyphStripButton", "BUTTON", "BUTTON", true, TwoGlyphStrip),
                      Kind<QTabBar, TovTabControlWnd>("Tab", "PAGECONTROL", "TABTOP", true, OneTab, FirstTab),
                      Kind<QTabWidget, TovPageControlWnd>("TabPage", "PAGECONTROL", "PAGECONTROL", false, OnePage,
                                                           PageBody),
                      Kind<QProgressBar, TovGaugeWnd>("ProgressBar", "GAUGE", "GAUGE", true, HalfWay),
                      Kind<QSlider, TovSliderWnd>("Slider", "TRACKBAR", "TRACKBAR", false, Lying),
                      Kind<QStatusBar, TovStatusBarWnd>("StatusBar", "STATUSBAR", "STATUSBAR", false, WithoutGrip),
                      Kind<QScrollBar, TovScrollBarWnd>("ScrollBar", "EDIT", "SCROLLBTNLEFT", false, LyingBar,
                                                        FirstArrow),
                      Kind<QPlainTextEdit, TovEditWnd>("ScrollAreaBar", "EDIT", "SCROLLBTNTOP", false, Overflowing,
                                                       AreaBarFirstArrow),
                      Kind<QTabWidget, TovPageControlWnd>("TabScrollArrow", "PAGECONTROL", "UPDOWNBTN", false,
                                                           ManyPages, RightScrollArrow),
                      Kind<TsTrackBar, void>("SkinnedTrackBar", "", "TRACKBAR", false),
                      Kind<TsPageControl, void>("SkinnedPageBody", "", "PAGECONTROL", false, OnePage, SkinnedBody),
                      Kind<TsPageControl, void>("SkinnedPageTab", "", "TABTOP", true, OnePage, FirstTabOfPage),
                      Kind<TsPageControl, void>("SkinnedPageCloseButton", "", "CLOSEBTN", false, PageWithCloseButton,
                                                CloseButton)),
    [](const ::testing::TestParamInfo<TDeviceKind>& info) { return std::string(info.param.Name); });

// The size grip in a scroll area's corner box at the window's corner shows
// the skin's grip picture at device pixels, whole, from the right master.
TEST_F(DevicePaintedControls, ScrollAreaCornerGripIsPaintedAtDevicePixels)
{
    addSection("GLOBALINFO", RGBColor(1, 1, 1));
    const int grip = addMask(TRect{0, 16, 12, 28}, 1, 0, 0, 0, 0, 0, 0, itisaGlyph, "GLOBALINFO", "GRIPIMAGE");
    skin.IndexNames();
    skin.FillStdIndexes();
    auto* edit = new QPlainTextEdit(&formWindow);
    edit->setGeometry(QRect(QPoint(100, 60), formWindow.size() - QSize(100, 60)));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFrameStyle(QFrame::NoFrame);
    edit->show();
    Adopt<TovEditWnd>(*edit, "EDIT");
    ShowForm();
    const double ratio = edit->devicePixelRatioF();
    TsSkinManager device;
    MakeDeviceSkin(skin, ratio, device);
    const TsMaskData& picture = device.MaskArray[std::size_t(grip)];
    const int side = DevicePixels(12, ratio);
    ASSERT_EQ(StateWidth(picture), side);
    const QImage shown = DeviceShot(*edit);
    const QPoint at(shown.width() - side, shown.height() - side);
    EXPECT_EQ(WrongPicturePixels(shown, at, picture), 0) << "at " << ratio;
}

// Tick marks drawn as lines are equally wide at any ratio: the row of the
// tick band crossing the most of them shows runs of one length.
TEST_F(DevicePaintedControls, TickMarksAreEquallyWide)
{
    Frame("TRACKBAR");
    auto* bar = new TsTrackBar(&formWindow);
    bar->setGeometry(10, 10, 200, 40);
    bar->setRange(0, 40);
    bar->setTickInterval(1);
    bar->show();
    ShowForm();
    const QImage shown = DeviceShot(*bar);
    const QRgb shadow = ToQColor(ColorToRGB(TColor(0xFF000010))).rgb(); // the system's button shadow
    std::vector<int> widest;
    for (int y = 0; y < shown.height(); ++y) {
        std::vector<int> runs;
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == shadow && (x == 0 || shown.pixel(x - 1, y) != shadow))
                runs.push_back(1);
            else if (shown.pixel(x, y) == shadow)
                ++runs.back();
        if (runs.size() > widest.size())
            widest = runs;
    }
    ASSERT_GE(widest.size(), 20u);
    const int ratio = std::max(1, int(bar->devicePixelRatioF()));
    EXPECT_EQ(std::count(widest.begin(), widest.end(), ratio), std::ptrdiff_t(widest.size())) << "at " << ratio;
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
        // The close button's picture: three 12 x 12 states, the first in nine
        // regions, the hot one in a colour of each master.
        PaintFrameRegions(master(), *skin.MasterBitmap2x, 32);
        FillRectColor(master(), TRect{12, 32, 24, 44}, RGBColor(1, 2, 3));
        FillRectColor(*skin.MasterBitmap2x, TRect{24, 64, 48, 88}, RGBColor(4, 5, 6));
        close = addMask(TRect{0, 32, 36, 44}, 3, 0, 0, 0, 0, 0, 0, itisaGlyph, "GLOBALINFO", "BICONCLOSE");
        skin.SkinData.Active = true;
        skin.IndexNames();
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
    int close = -1;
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
    EXPECT_EQ(WrongPixels(shown, expected, TRect{0, shown.height() - band, shown.width(), shown.height()}), 0) << "at " << ratio;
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

// The close button shows its picture at device pixels: the 1x picture
// enlarged by the nearest pixel, or the double-density master's above 1.5.
TEST_F(DevicePaintedForm, TitleButtonPictureIsPaintedAtDevicePixels)
{
    provider->FormActive = true;
    provider->RepaintNonClient();
    const double ratio = window.devicePixelRatioF();
    const QImage shown = window.grab().toImage();
    const TitleButtonInfo* button = provider->ButtonOf(HTCLOSE);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->Rect.Width(), 12);
    TsSkinManager device;
    MakeDeviceSkin(skin, ratio, device);
    const TsMaskData& picture = device.MaskArray[std::size_t(close)];
    const int side = DevicePixels(12, ratio);
    ASSERT_EQ(StateWidth(picture), side);
    const QPoint at(DevicePixels(button->Rect.Left, ratio), DevicePixels(button->Rect.Top, ratio));
    EXPECT_EQ(WrongPicturePixels(shown, at, picture), 0) << "at " << ratio;
    // Under the mouse: the hot picture, at device pixels too.
    provider->TitleBarButtons().SetHot(HTCLOSE);
    EXPECT_EQ(WrongPicturePixels(window.grab().toImage(), at, picture, 1), 0) << "hot at " << ratio;
}

// The window icon is drawn from the icon's picture for the device size: a
// 16-pixel red one at 1x, a 32-pixel blue one above.
TEST_F(DevicePaintedForm, WindowIconTakesThePictureForTheDeviceSize)
{
    QIcon icon;
    for (const auto& [side, colour] : {std::pair{16, Qt::red}, std::pair{32, Qt::blue}}) {
        QPixmap picture(side, side);
        picture.fill(colour);
        icon.addPixmap(picture);
    }
    window.setWindowIcon(icon);
    provider->ShowAppIcon = true;
    provider->RepaintNonClient();
    const double ratio = window.devicePixelRatioF();
    const QImage shown = window.grab().toImage();
    int red = 0, blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            red += shown.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
            blue += shown.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        }
    const int side = DevicePixels(provider->TitleIconWidth(), ratio);
    EXPECT_EQ(ratio == 1.0 ? red : blue, side * side) << "at " << ratio;
    EXPECT_EQ(ratio == 1.0 ? blue : red, 0) << "at " << ratio;
}

// A main window whose menu band and menu item wear the nine-slice frame.
class DevicePaintedMenuBand : public SkinInMemory
{
protected:
    DevicePaintedMenuBand()
    {
        RemoveDialogSkinning();
        InstallMenuSkinning();
        skin.MasterBitmap2x = std::make_shared<TBitmap>(Solid(128, 128, clFuchsia));
        PaintFrameRegions(master(), *skin.MasterBitmap2x, 0);
        addSection("FORM", RGBColor(90, 90, 90));
        addSection("GLOBALINFO", RGBColor(1, 1, 1));
        addSection("MAINMENU", RGBColor(70, 70, 70));
        for (const char* name : {"MENULINE", "MENUITEM"}) {
            const int index = addSection(name, RGBColor(90, 90, 90));
            section(index).BorderIndex =
                addMask(TRect{0, 0, 12, 12}, 1, 0, bfFillCenter, 3, 3, 3, 3, itisaBorder, name, "BORDERSMASK");
        }
        skin.SkinData.Active = true;
        skin.IndexNames();
        skin.FillStdIndexes();
        main.resize(200, 100);
        main.menuBar()->addMenu(QStringLiteral("Wa"));
        provider = new TsSkinProvider(&main);
        provider->ShowAppIcon = false;
        main.show();
        QCoreApplication::processEvents();
    }

    // The engine's device render of the section over a logical area, and
    // where that area lies in shown.
    void ExpectBands(const QImage& shown, const char* name, const TRect& area, const TRect& compared)
    {
        const double ratio = main.devicePixelRatioF();
        const TRect place = DeviceRect(area, ratio);
        const TBitmap expected = Reference(skin, skin.SectionIndexOf(name), name, area, ratio);
        const QImage part = shown.copy(place.Left, place.Top, place.Width(), place.Height());
        EXPECT_EQ(WrongPixels(part, expected, compared), 0) << name << " at " << ratio;
    }

    QMainWindow main;
    TsSkinProvider* provider = nullptr;
};

// The band beside the items and the item itself are painted at device
// pixels: their bottom bands equal the engine's, the caption is not doubled.
TEST_F(DevicePaintedMenuBand, BandAndItemArePaintedAtDevicePixels)
{
    QMenuBar* bar = main.menuBar();
    const double ratio = main.devicePixelRatioF();
    ASSERT_GT(provider->MenuBandHeight(), 0);
    const QImage shown = main.grab().toImage();
    const int top = provider->TopBandHeight(), band = DevicePixels(3, ratio);
    const TRect line{0, top, main.width(), top + provider->MenuBandHeight()};
    const QRect item = bar->actionGeometry(bar->actions()[0]).translated(bar->mapTo(&main, QPoint()));
    // Beside the item, inside the bar: the band's bottom rows.
    const TRect beside = DeviceRect(TRect{item.right() + 1, line.Top, bar->mapTo(&main, QPoint(bar->width(), 0)).x(),
                                          line.Bottom},
                                    ratio);
    const TRect lineShown = DeviceRect(line, ratio);
    ExpectBands(shown, "MENULINE", line,
                TRect{beside.Left, lineShown.Height() - band, beside.Right, lineShown.Height()});
    const TRect itemArea{item.left(), item.top(), item.right() + 1, item.bottom() + 1};
    const TRect itemShown = DeviceRect(itemArea, ratio);
    ExpectBands(shown, "MENUITEM", itemArea,
                TRect{0, itemShown.Height() - band, itemShown.Width(), itemShown.Height()});
    if (ratio == 2.0)
        EXPECT_GT(MixedPixels(shown.copy(itemShown.Left, itemShown.Top, itemShown.Width(), itemShown.Height()), 2), 0)
            << "caption enlarged from 1x";
}

} // namespace
