#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"
#include "support/VespiraRun.h"
#include "support/Weston.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStyleOptionComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHoverEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The plugin is loaded as Qt loads it, from the build's plugin folder; the
// tests link none of its code, so all they see is what a program would.
namespace {

const QSize buttonSize(120, 30);
const QString lightSkin = QStringLiteral(VESPIRA_SOURCE_DIR "/data/InternalSkins/VespiraLight.vpk");
const QString darkSkin = QStringLiteral(VESPIRA_SOURCE_DIR "/data/InternalSkins/VespiraDark.vpk");

// A push button section as the command line renders it, over the colour
// the button lies on.
QImage RenderedButton(const QString& skinFile, const TestFolder& folder, QRgb background)
{
    const QString out = folder.file(QStringLiteral("rendered.png"));
    const ToolRun run = RunVespira({QStringLiteral("render"), skinFile, QStringLiteral("--section"),
                                    QStringLiteral("BUTTON"), QStringLiteral("--size"),
                                    QStringLiteral("%1x%2").arg(buttonSize.width()).arg(buttonSize.height()),
                                    QStringLiteral("--background"), QColor(background).name().mid(1),
                                    QStringLiteral("--out"), out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// Points of a button's face away from its text and its rounded corners.
const QPoint facePoints[] = {{6, 15}, {113, 15}, {60, 3}, {60, 27}, {20, 8}};

::testing::AssertionResult SameFace(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (const QPoint& point : facePoints)
        if (actual.pixel(point) != expected.pixel(point))
            return ::testing::AssertionFailure() << "at " << point.x() << "," << point.y() << ": " << std::hex
                                                 << actual.pixel(point) << " instead of " << expected.pixel(point);
    return ::testing::AssertionSuccess();
}

// A window with one plain push button, shown.
struct ButtonWindow
{
    ButtonWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        Button = new QPushButton(QStringLiteral("Button"));
        Button->setFocusPolicy(Qt::NoFocus);
        Button->setFixedSize(buttonSize);
        layout->addWidget(Button);
        Window.show();
    }
    QImage Look() const { return Button->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The colour of the form around the button.
    QRgb Background() { return Window.grab(QRect(0, 0, 1, 1)).toImage().pixel(0, 0); }

    QWidget Window;
    QPushButton* Button = nullptr;
};

// What the process writes to standard error while it lives.
class StandardErrorCapture
{
public:
    explicit StandardErrorCapture(const QString& file) : file_(file)
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int target = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(target, STDERR_FILENO);
        ::close(target);
    }
    ~StandardErrorCapture() { Restore(); }
    QByteArray Text()
    {
        Restore();
        return readFileBytes(file_);
    }

private:
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QString file_;
    int saved_ = -1;
};

std::size_t ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toULongLong();
    return 0;
}

class VespiraStyle : public ::testing::Test
{
protected:
    VespiraStyle()
        : config_("XDG_CONFIG_HOME", QFile::encodeName(folder_.path())), skin_("VESPIRA_SKIN", QByteArray())
    {
        QCoreApplication::addLibraryPath(QStringLiteral(VESPIRA_PLUGIN_DIR));
    }
    ~VespiraStyle() override
    {
        UseFusion();
        QCoreApplication::setApplicationName(QString());
    }

    // The skin goes once the style change is through.
    static void UseFusion()
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void UseVespira() { ASSERT_NE(QApplication::setStyle(QStringLiteral("vespira")), nullptr); }

    // Names the dark skin in the settings file: the shown window wears it
    // within a second (once its fade is through).
    void ExpectDarkWithinASecond(ButtonWindow& window) const
    {
        const QImage before = window.Look();
        WriteStyleIni("[General]\nskin=Vespira Dark\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.Look() != before; }, 1000));
        const QImage darkFace = RenderedButton(darkSkin, folder_, window.Background());
        EXPECT_TRUE(QTest::qWaitFor([&] { return SameFace(window.Look(), darkFace); }, 1000));
    }

    // Written the way careful writers do: a new file renamed over the old one.
    void WriteStyleIni(const QByteArray& text) const
    {
        folder_.write(QStringLiteral("vespira/style.ini.new"), text);
        const QString target = folder_.file(QStringLiteral("vespira/style.ini"));
        ASSERT_TRUE(::rename(QFile::encodeName(target + QStringLiteral(".new")).constData(),
                             QFile::encodeName(target).constData())
                    == 0);
    }

    TestFolder folder_;
    ScopedEnvironmentVariable config_;
    ScopedEnvironmentVariable skin_;
};

TEST_F(VespiraStyle, IsFoundByItsKey)
{
    EXPECT_TRUE(QStyleFactory::keys().contains(QStringLiteral("vespira"), Qt::CaseInsensitive));
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("VESPIRA")));
    EXPECT_NE(style, nullptr);
}

TEST_F(VespiraStyle, PlainButtonsWearTheFirstBuiltInSkinByDefault)
{
    UseVespira();
    ButtonWindow window;
    EXPECT_TRUE(SameFace(window.Look(), RenderedButton(lightSkin, folder_, window.Background())));
}

TEST_F(VespiraStyle, TheEnvironmentNamesTheSkin)
{
    ScopedEnvironmentVariable skin("VESPIRA_SKIN", "vespira dark");
    WriteStyleIni("[General]\nskin=Vespira Light\n");
    UseVespira();
    ButtonWindow window;
    EXPECT_TRUE(SameFace(window.Look(), RenderedButton(darkSkin, folder_, window.Background())));
}

TEST_F(VespiraStyle, APackedSkinFileIsWornFromItsPath)
{
    ScopedEnvironmentVariable skin("VESPIRA_SKIN", QFile::encodeName(darkSkin));
    UseVespira();
    ButtonWindow window;
    EXPECT_TRUE(SameFace(window.Look(), RenderedButton(darkSkin, folder_, window.Background())));
}

TEST_F(VespiraStyle, AButtonAddedToAShownWindowWearsTheSkinToo)
{
    UseVespira();
    ButtonWindow window;
    auto* late = new QPushButton(QStringLiteral("Late"));
    late->setFocusPolicy(Qt::NoFocus);
    late->setFixedSize(buttonSize);
    window.Window.layout()->addWidget(late);
    late->show();
    QCoreApplication::processEvents();
    const auto lateLook = [&] { return late->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_TRUE(SameFace(lateLook(), RenderedButton(lightSkin, folder_, window.Background())));
}

// A pop-up menu with two items, shown, as it looks.
QImage MenuLook()
{
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    menu.addAction(QStringLiteral("Quit"));
    menu.popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A message box, shown, as it looks.
QImage MessageBoxLook()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Something happened."));
    box.show();
    QCoreApplication::processEvents();
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(VespiraStyle, PopupMenusAndStandardDialogsWearTheSkin)
{
    const QImage fusionMenu = MenuLook();
    const QImage fusionBox = MessageBoxLook();
    UseVespira();
    EXPECT_NE(MenuLook(), fusionMenu);
    EXPECT_NE(MessageBoxLook(), fusionBox);
    UseFusion();
    EXPECT_EQ(MenuLook(), fusionMenu);
    EXPECT_EQ(MessageBoxLook(), fusionBox);
}

TEST_F(VespiraStyle, AProgramsOwnSectionOverridesTheGeneralOne)
{
    WriteStyleIni("[General]\nskin=Vespira Light\n[texteditor]\nskin=Vespira Dark\n");
    QCoreApplication::setApplicationName(QStringLiteral("texteditor"));
    UseVespira();
    ButtonWindow window;
    EXPECT_TRUE(SameFace(window.Look(), RenderedButton(darkSkin, folder_, window.Background())));
}

TEST_F(VespiraStyle, AProgramNamedAfterTheStyleWasMadeGetsItsOwnSection)
{
    WriteStyleIni("[General]\nskin=Vespira Light\n[texteditor]\nskin=Vespira Dark\n");
    UseVespira();
    QCoreApplication::setApplicationName(QStringLiteral("texteditor"));
    ButtonWindow window;
    EXPECT_TRUE(SameFace(window.Look(), RenderedButton(darkSkin, folder_, window.Background())));
}

TEST_F(VespiraStyle, ChangingTheSettingsFileSwitchesTheSkinWithinASecond)
{
    WriteStyleIni("[General]\nskin=Vespira Light\n");
    UseVespira();
    ButtonWindow window;
    const QImage lightFace = RenderedButton(lightSkin, folder_, window.Background());
    ASSERT_TRUE(QTest::qWaitFor([&] { return SameFace(window.Look(), lightFace); }, 1000));
    ExpectDarkWithinASecond(window);
}

TEST_F(VespiraStyle, ASettingsFileMadeWhileRunningIsFollowed)
{
    UseVespira();
    ButtonWindow window;
    ExpectDarkWithinASecond(window);
}

TEST_F(VespiraStyle, HueAndTitleBarsFollowTheSettingsFileToo)
{
    UseVespira();
    ButtonWindow window;
    WriteStyleIni("[General]\ntitlebars=false\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(window.Window.windowFlags() & Qt::FramelessWindowHint); }, 1000));
    // Compared on the face: the form's pattern behind the corners follows
    // where the window lies, which its frame moves.
    const QImage light = RenderedButton(lightSkin, folder_, window.Background());
    ASSERT_TRUE(QTest::qWaitFor([&] { return SameFace(window.Look(), light); }, 1000));
    WriteStyleIni("[General]\nhue=120\ntitlebars=true\n");
    // Skinned title bars: the skin draws the frame, the window manager none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(window.Window.windowFlags() & Qt::FramelessWindowHint); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !SameFace(window.Look(), light); }, 1000));
    WriteStyleIni("[General]\ntitlebars=false\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(window.Window.windowFlags() & Qt::FramelessWindowHint); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SameFace(window.Look(), light); }, 1000));
}

// Other colours of the skin shown repaint the windows in them, exactly as a
// program started in them shows them.
TEST_F(VespiraStyle, ANewHueAndSaturationShowWhatAProgramStartedInThemShows)
{
    WriteStyleIni("[General]\nskin=Vespira Light\n");
    UseVespira();
    QImage recoloured;
    {
        ButtonWindow window;
        QTest::qWait(100); // the window's fade-in is through
        const QImage light = window.Look();
        WriteStyleIni("[General]\nskin=Vespira Light\nhue=120\nsaturation=-40\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.Look() != light; }, 1000));
        QTest::qWait(100);
        recoloured = window.Look();
    }
    UseFusion();
    UseVespira();
    ButtonWindow started;
    EXPECT_TRUE(QTest::qWaitFor([&] { return started.Look() == recoloured; }, 1000));
    EXPECT_NE(recoloured, QImage());
}

TEST_F(VespiraStyle, TitleBarsAloneFollowTheSettingsFileWithTheSkinKept)
{
    WriteStyleIni("[General]\nskin=Vespira Dark\n");
    UseVespira();
    ButtonWindow window;
    const QImage dark = RenderedButton(darkSkin, folder_, window.Background());
    ASSERT_TRUE(QTest::qWaitFor([&] { return SameFace(window.Look(), dark); }, 1000));
    for (const bool titleBars : {true, false}) {
        WriteStyleIni(QByteArray("[General]\nskin=Vespira Dark\ntitlebars=") + (titleBars ? "true" : "false") + "\n");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return bool(window.Window.windowFlags() & Qt::FramelessWindowHint) == titleBars; }, 1000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return SameFace(window.Look(), dark); }, 1000));
    }
}

// By default the skin draws the frame only where the window system draws
// none (Wayland): there a dark skin's window shows dark from its title bar
// down, with nothing around it.
TEST_F(VespiraStyle, ByDefaultTheSkinDrawsTheFrameOnlyWhereTheWindowSystemDrawsNone)
{
    WriteStyleIni("[General]\nskin=Vespira Dark\n");
    UseVespira();
    ButtonWindow window;
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return bool(window.Window.windowFlags() & Qt::FramelessWindowHint) == wayland; }, 1000));
    if (!OnTestWeston())
        return;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.Window));
    const QImage shot = WestonScreenshot();
    const QRect shown = WindowsOn(shot);
    ASSERT_EQ(shown.size(), window.Window.size());
    const QPoint title(shown.center().x(), shown.top() + 8), client(shown.left() + 8, shown.bottom() - 8);
    EXPECT_LT(qGray(shot.pixel(title)), 80);
    EXPECT_LT(qGray(shot.pixel(client)), 80);
}

TEST_F(VespiraStyle, ASkinThatCannotBeShownLeavesTheDefaultStyle)
{
    ButtonWindow plain;
    const QImage fusion = plain.Look();
    const QString emptyFolder = folder_.makeDir(QStringLiteral("Empty"));
    const QString damaged = folder_.write(QStringLiteral("Damaged.vpk"), "not a packed skin");
    for (const QByteArray& skin : {QByteArray("/no/such/skin"), QFile::encodeName(emptyFolder),
                                   QFile::encodeName(damaged), QByteArray("No Such Built-in")}) {
        ScopedEnvironmentVariable environment("VESPIRA_SKIN", skin);
        StandardErrorCapture errors(folder_.file(QStringLiteral("errors.txt")));
        UseVespira();
        ButtonWindow window;
        EXPECT_EQ(window.Look(), fusion) << skin.toStdString();
        const QByteArray said = errors.Text();
        EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.startsWith("vespira style: cannot show skin \"" + skin + "\"")) << said.toStdString();
        UseFusion();
    }
}

// The style looks at its settings again when the program names itself and
// when the settings file changes; a skin that still cannot be shown for the
// same reason is not said again. Another reason is.
TEST_F(VespiraStyle, ASkinThatCannotBeShownIsSaidOnce)
{
    const QByteArray damaged = QFile::encodeName(folder_.write(QStringLiteral("Damaged.vpk"), "VPak\x02garbage"));
    const QByteArray empty = QFile::encodeName(folder_.write(QStringLiteral("Empty/Options.dat"), ""));
    WriteStyleIni("[General]\nskin=" + damaged + "\n");
    StandardErrorCapture errors(folder_.file(QStringLiteral("errors.txt")));
    UseVespira();
    QCoreApplication::setApplicationName(QStringLiteral("texteditor"));
    ButtonWindow window;
    WriteStyleIni("; touched\n[General]\nskin=" + damaged + "\n");
    QTest::qWait(400);
    WriteStyleIni("[General]\nskin=" + empty.chopped(12) + "\n");
    QTest::qWait(400);
    const QList<QByteArray> said = errors.Text().split('\n');
    ASSERT_EQ(said.size(), 3) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].startsWith("vespira style: cannot show skin \"" + damaged + "\"")) << said[0].toStdString();
    EXPECT_TRUE(said[1].contains("Options.dat is empty")) << said[1].toStdString();
}

// A skin shown with values brought into range says so once, on standard error.
TEST_F(VespiraStyle, ASkinShownWithValuesBroughtIntoRangeIsSaidOnce)
{
    const QString source = QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins/Vespira Light/");
    for (const QString& name : QDir(source).entryList(QDir::Files))
        folder_.write(QStringLiteral("Clamped/") + name, readFileBytes(source + name));
    QByteArray options = readFileBytes(source + QStringLiteral("Options.dat"));
    ASSERT_TRUE(options.contains("GLOWMARGIN=4\r\n\r\n[BUTTON_BIG]"));
    options.replace("GLOWMARGIN=4\r\n\r\n[BUTTON_BIG]", "GLOWMARGIN=99999\r\n\r\n[BUTTON_BIG]");
    const QByteArray skin = QFile::encodeName(folder_.write(QStringLiteral("Clamped/Options.dat"), options)).chopped(12);
    WriteStyleIni("[General]\nskin=" + skin + "\n");
    StandardErrorCapture errors(folder_.file(QStringLiteral("errors.txt")));
    const QImage fusion = ButtonWindow().Look();
    UseVespira();
    ButtonWindow window;
    EXPECT_NE(window.Look(), fusion);
    WriteStyleIni("; touched\n[General]\nskin=" + skin + "\n");
    QTest::qWait(400);
    const QByteArray said = errors.Text();
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith("vespira style: skin \"" + skin + "\" shown with 1 value(s)")) << said.toStdString();
    EXPECT_TRUE(said.contains("GLOWMARGIN")) << said.toStdString();
}

TEST_F(VespiraStyle, GarbageSettingsGiveTheFirstBuiltInSkin)
{
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) % 256));
    WriteStyleIni(garbage + "\n[General]\nhue=lots\nsaturation=\xff\xfe\ntitlebars=maybe\n");
    UseVespira();
    ButtonWindow window;
    EXPECT_TRUE(SameFace(window.Look(), RenderedButton(lightSkin, folder_, window.Background())));
}

TEST_F(VespiraStyle, ChangingBackToTheDefaultStyleGivesTheWidgetsBack)
{
    const QImage fusion = ButtonWindow().Look();
    UseVespira();
    ButtonWindow skinned;
    ASSERT_NE(skinned.Look(), fusion);
    UseFusion();
    EXPECT_EQ(skinned.Look(), fusion);
}

// What a widget shows, but for its rounded corners, which show the form
// beneath at the widget's place.
QImage WithoutCorners(QWidget& widget)
{
    QImage image = widget.grab().toImage();
    QPainter painter(&image);
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 4, 0), QPoint(0, image.height() - 4),
                                QPoint(image.width() - 4, image.height() - 4)})
        painter.fillRect(QRect(corner, QSize(4, 4)), Qt::magenta);
    return image;
}

// Adapted lists, edits and combo boxes keep the application's style, which
// leaves out what their adapter paints: they look as a widget given the
// adapter's style of its own does, and a combo box drops down a plain list.
TEST_F(VespiraStyle, AdaptedWidgetsWearTheAdapterLookWithoutAStyleOfTheirOwn)
{
    UseVespira();
    std::vector<std::unique_ptr<QStyle>> ownStyles; // outlive the window
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    QWidget* widgets[2][3];
    for (auto& row : widgets) {
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        row[0] = list, row[1] = new QLineEdit(QStringLiteral("Text")), row[2] = combo;
        for (QWidget* widget : row) {
            widget->setFixedSize(120, 60);
            widget->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(widget);
        }
    }
    // A style of the widget's own, over the application's: the adapter sets its own on these.
    for (QWidget* widget : widgets[1])
        widget->setStyle(ownStyles.emplace_back(new QProxyStyle(QStyleFactory::create(QStringLiteral("vespira")))).get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 3; ++i) {
        QWidget* routed = widgets[0][i];
        EXPECT_FALSE(routed->testAttribute(Qt::WA_SetStyle)) << routed->metaObject()->className();
        EXPECT_EQ(WithoutCorners(*routed), WithoutCorners(*widgets[1][i])) << routed->metaObject()->className();
    }
    auto* combo = static_cast<QComboBox*>(widgets[0][2]);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    EXPECT_EQ(combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo), 0);
}

// A proxy style over the plugin's style as the application's style, the way
// platform themes and some programs wrap the style they are given.
QStyle* ProxyOverVespira()
{
    return new QProxyStyle(QStyleFactory::create(QStringLiteral("vespira")));
}

TEST_F(VespiraStyle, AProxyStyleOverItAsTheApplicationsStyleWearsTheSkin)
{
    QApplication::setStyle(ProxyOverVespira());
    ButtonWindow window;
    EXPECT_TRUE(SameFace(window.Look(), RenderedButton(lightSkin, folder_, window.Background())));
    UseFusion();
    EXPECT_FALSE(SameFace(window.Look(), RenderedButton(lightSkin, folder_, window.Background())));
}

TEST_F(VespiraStyle, StylesSetUnsetAndWrappedInAnyOrderLeaveTheLastOneShown)
{
    ButtonWindow window;
    const QImage fusion = window.Look();
    const QImage light = RenderedButton(lightSkin, folder_, window.Background());
    const auto settle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    const auto wrapCurrent = [] { QApplication::setStyle(new QProxyStyle(QApplication::style())); };
    // A proxy that deletes its base (the plugin's style) for another one.
    const auto dropBase = [] {
        if (auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style()))
            proxy->setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    };
    const std::function<void()> steps[] = {
        [] { UseVespira(); }, wrapCurrent, wrapCurrent, [] { UseFusion(); }, [] { UseVespira(); }, [] { UseVespira(); },
        [] { QApplication::setStyle(ProxyOverVespira()); }, dropBase, [] { UseVespira(); }, wrapCurrent, dropBase,
        [] { QApplication::setStyle(ProxyOverVespira()); }};
    for (const auto& step : steps) {
        step();
        window.Button->update();
        QCoreApplication::processEvents();
    }
    settle();
    // Under a real compositor the button's last fade may still be running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(SameFace(window.Look(), light)); }, 1000));
    UseFusion();
    settle();
    EXPECT_EQ(window.Look(), fusion);
}

// A list with its own scroll bar, a stand-alone bar of the same size and
// state at the same height beside it, and a plain slider.
struct SliderWindow
{
    SliderWindow()
    {
        Window.resize(320, 220);
        List = new QListWidget(&Window);
        for (int item = 0; item < 100; ++item)
            List->addItem(QStringLiteral("Item %1").arg(item));
        List->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        List->setGeometry(10, 10, 120, 160);
        Bar = new QScrollBar(Qt::Vertical, &Window);
        Slider = new QSlider(Qt::Horizontal, &Window);
        Slider->setGeometry(150, 180, 150, 30);
        Slider->setFocusPolicy(Qt::NoFocus);
        Window.show();
        QCoreApplication::processEvents();
        List->verticalScrollBar()->setValue(30);
        MatchListBar();
        // The offscreen cursor may rest on the bar: it leaves.
        QHoverEvent away(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
        QCoreApplication::sendEvent(Bar, &away);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(Bar, &leave);
    }
    // The list may have changed its bar (the skin brings its own).
    void MatchListBar()
    {
        const QScrollBar* own = List->verticalScrollBar();
        Bar->setGeometry(QRect(QPoint(200, own->mapTo(&Window, QPoint()).y()), own->size()));
        Bar->setRange(own->minimum(), own->maximum());
        Bar->setPageStep(own->pageStep());
        Bar->setValue(own->value());
    }
    static QImage Look(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage ListBarLook() const { return Look(List->verticalScrollBar()); }

    QWidget Window;
    QListWidget* List = nullptr;
    QScrollBar* Bar = nullptr;
    QSlider* Slider = nullptr;
};

TEST_F(VespiraStyle, PlainSlidersAndScrollBarsWearTheSkinAndGiveItBack)
{
    UseVespira();
    SliderWindow window;
    // Once the window's fade is through, the stand-alone bar shows what the
    // list's skinned bar shows in the same state.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            window.MatchListBar();
            return SliderWindow::Look(window.Bar) == window.ListBarLook();
        },
        1000));
    const QImage skinnedBar = SliderWindow::Look(window.Bar), skinnedSlider = SliderWindow::Look(window.Slider);
    UseFusion();
    // The same widgets, made in the default style.
    SliderWindow fusion;
    fusion.Bar->setGeometry(window.Bar->geometry());
    fusion.Bar->setValue(window.Bar->value());
    EXPECT_EQ(SliderWindow::Look(window.Bar), SliderWindow::Look(fusion.Bar));
    EXPECT_EQ(SliderWindow::Look(window.Slider), SliderWindow::Look(fusion.Slider));
    EXPECT_NE(skinnedBar, SliderWindow::Look(fusion.Bar));
    EXPECT_NE(skinnedSlider, SliderWindow::Look(fusion.Slider));
}

TEST_F(VespiraStyle, AProgramKeepsTheScrollBarsItHoldsAndTheirConnections)
{
    // Programs keep pointers to a scroll area's bars and connect to them (one
    // hides its bar with a mask while the pointer is away from it).
    QWidget window;
    window.resize(300, 200);
    auto* edit = new QTextEdit(&window);
    edit->setGeometry(10, 10, 200, 150);
    edit->setPlainText(QStringLiteral("A line of text\n").repeated(100));
    const QPointer<QScrollBar> bar = edit->verticalScrollBar();
    int moves = 0;
    QObject::connect(bar, &QScrollBar::valueChanged, [&moves] { ++moves; });
    window.show();
    QCoreApplication::processEvents();
    const QImage fusionLook = bar->grab().toImage();
    UseVespira();
    QCoreApplication::processEvents();
    ASSERT_TRUE(bar);
    EXPECT_EQ(edit->verticalScrollBar(), bar.data());
    EXPECT_NE(bar->grab().toImage(), fusionLook) << "the program's own bar wears the skin";
    bar->setMask(QRegion(-1, -1, 1, 1));
    bar->clearMask();
    bar->setValue(bar->value() + 5);
    EXPECT_EQ(moves, 1);
    UseFusion();
    ASSERT_TRUE(bar);
    EXPECT_EQ(edit->verticalScrollBar(), bar.data());
    bar->setValue(0);
    EXPECT_EQ(moves, 2);
}

TEST_F(VespiraStyle, ManyDialogsComeAndGoWithoutGrowth)
{
    UseVespira();
    auto showAndDrop = [](int count) {
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<QDialog> dialog;
            if (i % 10 == 0)
                dialog = std::make_unique<QMessageBox>(QMessageBox::Information, QStringLiteral("Note"),
                                                       QStringLiteral("Dialog %1").arg(i));
            else {
                dialog = std::make_unique<QDialog>();
                auto* layout = new QVBoxLayout(dialog.get());
                layout->addWidget(new QLineEdit(QStringLiteral("Dialog %1").arg(i)));
                layout->addWidget(new QPushButton(QStringLiteral("OK")));
            }
            dialog->show();
            QCoreApplication::processEvents();
            dialog->close();
        }
    };
    showAndDrop(200);
    const std::size_t settled = ResidentKilobytes();
    showAndDrop(1000);
    EXPECT_LT(ResidentKilobytes(), settled + 16 * 1024);
}

// ---- a plain Qt program started with -style vespira

struct PeerRun
{
    int ExitCode = -1;
    QByteArray Errors;
    QImage Button;
    QImage Form; // one pixel of the form around the button
};

// The environment a peer program starts in: the build's plugins, the
// test's own platform, the test's settings folder and skin.
QProcessEnvironment PeerEnvironment(const TestFolder& folder, const QByteArray& skin)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VESPIRA_PLUGIN_DIR));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    environment.insert(QStringLiteral("VESPIRA_SKIN"), QString::fromUtf8(skin));
    return environment;
}

PeerRun RunPeer(const TestFolder& folder, const QStringList& qtOptions, const QByteArray& skin)
{
    QProcess peer;
    peer.setProcessEnvironment(PeerEnvironment(folder, skin));
    const QString button = folder.file(QStringLiteral("peer-button.png"));
    QFile::remove(button);
    peer.start(QStringLiteral(VESPIRA_STYLE_PEER_PATH),
               QStringList{button, folder.file(QStringLiteral("peer-window.png")),
                           folder.file(QStringLiteral("peer-form.png"))}
                   + qtOptions);
    EXPECT_TRUE(peer.waitForFinished(30000));
    // The offscreen platform's own complaint is not the program's.
    const QByteArray errors =
        peer.readAllStandardError().replace("This plugin does not support propagateSizeHints()\n", "");
    return {peer.exitCode(), errors, QImage(button).convertToFormat(QImage::Format_RGB32),
            QImage(folder.file(QStringLiteral("peer-form.png")))};
}

TEST_F(VespiraStyle, AnUnmodifiedProgramStartedWithTheStyleOptionWearsTheSkin)
{
    const PeerRun run = RunPeer(folder_, {QStringLiteral("-style"), QStringLiteral("vespira")}, "Vespira Dark");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Errors, QByteArray());
    EXPECT_TRUE(SameFace(run.Button, RenderedButton(darkSkin, folder_, run.Form.pixel(0, 0))));
}

TEST_F(VespiraStyle, AnUnmodifiedProgramWithABrokenSkinStartsInTheDefaultStyleWithOneLine)
{
    const PeerRun fusion = RunPeer(folder_, {QStringLiteral("-style"), QStringLiteral("fusion")}, "");
    const PeerRun run = RunPeer(folder_, {QStringLiteral("-style"), QStringLiteral("vespira")}, "/no/such/skin");
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Errors.count('\n'), 1) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.startsWith("vespira style: ")) << run.Errors.toStdString();
    EXPECT_EQ(run.Button, fusion.Button);
}

TEST_F(VespiraStyle, WindowsThatOutliveTheApplicationAndItsStyleEndWithoutACrash)
{
    // Adopted windows still alive when the application (and with it the style,
    // or the proxy style around it) is destroyed.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("proxy")}})
        for (const QByteArray& skin : {QByteArray("Vespira Light"), QByteArray("Vespira Dark")}) {
            QProcess peer;
            peer.setProcessEnvironment(PeerEnvironment(folder_, skin));
            peer.start(QStringLiteral(VESPIRA_TEARDOWN_PEER_PATH),
                       arguments + QStringList{QStringLiteral("-style"), QStringLiteral("vespira")});
            ASSERT_TRUE(peer.waitForFinished(30000));
            EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit) << skin.toStdString() << " " << arguments.size();
            EXPECT_EQ(peer.exitCode(), 0);
        }
}

// A program with the plugin, running beside the test: it shows one push
// button and writes what it looks like when asked.
class LivePeer
{
public:
    LivePeer(const TestFolder& folder, const QByteArray& skin) : folder_(folder)
    {
        process_.setProcessEnvironment(PeerEnvironment(folder, skin));
        process_.start(QStringLiteral(VESPIRA_LIVE_PEER_PATH), {QStringLiteral("-style"), QStringLiteral("vespira")});
        ready_ = ReadLine() == "ready";
    }
    ~LivePeer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    bool Ready() const { return ready_; }
    QImage Button()
    {
        const QString file = folder_.file(QStringLiteral("live-button.png"));
        process_.write("grab " + QFile::encodeName(file) + "\n");
        if (ReadLine() != "grabbed")
            return {};
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }
    // The whole lines it said on standard error so far, without the
    // offscreen platform's own complaints.
    QByteArray Errors()
    {
        errors_ += process_.readAllStandardError();
        QByteArray said;
        for (const QByteArray& line : errors_.left(errors_.lastIndexOf('\n') + 1).split('\n'))
            if (!line.isEmpty() && !line.startsWith("This plugin does not support "))
                said += line + '\n';
        return said;
    }

private:
    QByteArray ReadLine()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return {};
        return process_.readLine().trimmed();
    }

    const TestFolder& folder_;
    QProcess process_;
    QByteArray errors_;
    bool ready_ = false;
};

// A copy of a sample skin, as a designer edits one.
QString ButtonColourSkin(const TestFolder& folder)
{
    const QString source = QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins/Slate/");
    for (const QString& name : QDir(source).entryList(QDir::Files))
        folder.write(QStringLiteral("Edited/") + name, readFileBytes(source + name));
    return folder.file(QStringLiteral("Edited"));
}

// That skin's options file with push buttons filled with colour alone (no
// picture, no gradient), so that COLOR shows on the whole face.
QByteArray OptionsWithButtonColour(const QByteArray& colour)
{
    QByteArray options = readFileBytes(QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins/Slate/Options.dat"));
    const QByteArray stored = "[BUTTON]\r\nBORDERSMASK=^0000^0000^0048^0016^0004^0004^0004^0004^3^0^4^1\r\nCOLOR=13814984\r\n";
    EXPECT_TRUE(options.contains(stored));
    return options.replace(stored, "[BUTTON]\r\nCOLOR=" + colour + "\r\n")
        .replace("GRADIENTPERCENT=40\r\nGRADIENTDATA=16118512;13814984;100;0;0;13814984;13814984;0;0;0\r\n", "");
}

// Written in place, as a text editor without backups writes.
void EditOptions(const QString& skin, const QByteArray& text)
{
    QFile file(skin + QStringLiteral("/Options.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST_F(VespiraStyle, AnEditedSkinFolderIsShownInARunningProgramWithinASecond)
{
    const QString skin = ButtonColourSkin(folder_);
    EditOptions(skin, OptionsWithButtonColour("13814984"));
    const QImage grey = RenderedButton(skin, folder_, qRgb(255, 255, 255));
    LivePeer peer(folder_, QFile::encodeName(skin));
    ASSERT_TRUE(peer.Ready());
    ASSERT_TRUE(QTest::qWaitFor([&] { return SameFace(peer.Button(), grey); }, 2000));

    EditOptions(skin, OptionsWithButtonColour("255"));
    const QImage red = RenderedButton(skin, folder_, qRgb(255, 255, 255));
    ASSERT_FALSE(SameFace(red, grey));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SameFace(peer.Button(), red); }, 1000));

    // A broken edit keeps the skin as it was and says so once.
    EditOptions(skin, "not an options file\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !peer.Errors().isEmpty(); }, 1000));
    EditOptions(skin, "not an options file either\n");
    QTest::qWait(300);
    EXPECT_TRUE(SameFace(peer.Button(), red));
    const QByteArray said = peer.Errors();
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith("vespira style: skin \"" + QFile::encodeName(skin) + "\" was changed and cannot be shown"))
        << said.toStdString();

    // Mended, and then written in a burst, it is followed to the last write.
    for (int i = 0; i < 200; ++i)
        EditOptions(skin, OptionsWithButtonColour(i % 2 ? "255" : "65280"));
    EditOptions(skin, OptionsWithButtonColour("16711680"));
    const QImage blue = RenderedButton(skin, folder_, qRgb(255, 255, 255));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SameFace(peer.Button(), blue); }, 1000));
    EXPECT_EQ(peer.Errors().toStdString(), said.toStdString());
}

// A skin folder that cannot be shown when the program starts is still
// watched: mended, it is shown.
TEST_F(VespiraStyle, ABrokenSkinFolderIsShownOnceMended)
{
    const QString skin = ButtonColourSkin(folder_);
    EditOptions(skin, "not an options file\n");
    ScopedEnvironmentVariable environment("VESPIRA_SKIN", QFile::encodeName(skin));
    const QImage fusion = ButtonWindow().Look();
    StandardErrorCapture errors(folder_.file(QStringLiteral("errors.txt")));
    UseVespira();
    ButtonWindow window;
    EXPECT_EQ(window.Look(), fusion);
    EditOptions(skin, OptionsWithButtonColour("255"));
    const QImage red = RenderedButton(skin, folder_, qRgb(255, 255, 255));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SameFace(window.Look(), red); }, 1000));
    EXPECT_EQ(errors.Text().count('\n'), 1);
}

} // namespace
