// What the widgets a skin does not paint look like under the style: drawn
// by the base style with the palette the skin implies, readable in every
// skin, and with the colours a program chose itself left alone.

#include "render/sSkinPalette.h"
#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <map>

namespace {

const QByteArray darkSkin = "Vespira Dark";
const QByteArray slateSkin = QByteArray(VESPIRA_SOURCE_DIR "/data/Skins/Slate");

class SkinPaletteInPrograms : public ::testing::Test
{
protected:
    SkinPaletteInPrograms() : config_("XDG_CONFIG_HOME", QFile::encodeName(folder_.path()))
    {
        QCoreApplication::addLibraryPath(QStringLiteral(VESPIRA_PLUGIN_DIR));
    }
    ~SkinPaletteInPrograms() override
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(QPalette());
    }

    static void UseVespira(const QByteArray& skin)
    {
        ScopedEnvironmentVariable environment("VESPIRA_SKIN", skin);
        ASSERT_NE(QApplication::setStyle(QStringLiteral("vespira")), nullptr);
    }

    TestFolder folder_;
    ScopedEnvironmentVariable config_;
};

// The most frequent colour of an area: the ground its text lies on.
QRgb GroundOf(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The strongest contrast of any pixel of the area against its ground: what
// the core of its text reaches.
double TextContrast(const QImage& image)
{
    const QColor ground = QColor::fromRgb(GroundOf(image));
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, ContrastRatio(QColor::fromRgb(image.pixel(x, y)), ground));
    return best;
}

QImage Look(QWidget* widget, const QRect& area)
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// A main window with a dock and a text pane inside a stack: containers no
// adapter takes, so the base style draws them.
struct DockWindow
{
    DockWindow()
    {
        auto* stack = new QStackedWidget;
        Pane = new QTextBrowser;
        Pane->setPlainText(QStringLiteral("Source code not available"));
        stack->addWidget(Pane);
        Window.setCentralWidget(stack);
        Dock = new QDockWidget(QStringLiteral("Phrases and guesses"));
        Dock->setWidget(new QWidget);
        Window.addDockWidget(Qt::RightDockWidgetArea, Dock);
        Window.resize(640, 360);
        Window.show();
        QCoreApplication::processEvents();
    }
    QImage Title() const { return Look(Dock, QRect(0, 0, Dock->width(), Dock->fontMetrics().height() + 4)); }
    QImage PaneText() const { return Look(Pane->viewport(), QRect(0, 0, Pane->viewport()->width(), 24)); }

    QMainWindow Window;
    QDockWidget* Dock = nullptr;
    QTextBrowser* Pane = nullptr;
};

} // namespace

TEST_F(SkinPaletteInPrograms, DockTitlesAndPlainPanesOfADarkSkinAreDarkAndReadable)
{
    UseVespira(darkSkin);
    DockWindow window;
    const QImage title = window.Title(), pane = window.PaneText();
    EXPECT_LT(qGray(GroundOf(title)), 80);
    EXPECT_GE(TextContrast(title), 4.5);
    EXPECT_LT(qGray(GroundOf(pane)), 80);
    EXPECT_GE(TextContrast(pane), 4.5);
}

TEST_F(SkinPaletteInPrograms, TheApplicationPaletteFollowsALiveSwitchAndGoesWithTheStyle)
{
    const QPalette plain = QApplication::palette();
    UseVespira(darkSkin);
    const QColor darkWindow = QApplication::palette().color(QPalette::Window);
    EXPECT_LT(darkWindow.lightness(), 80);
    folder_.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=Vespira Light\n");
    // The environment named the skin only while the style was made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::palette().color(QPalette::Window).lightness() > 180; },
                                2000));
    QApplication::setStyle(QStringLiteral("Fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), plain.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), plain.color(QPalette::Text));
}

TEST_F(SkinPaletteInPrograms, AColourTheProgramGaveTheApplicationIsKept)
{
    QPalette own;
    own.setColor(QPalette::Highlight, QColor(0xC0, 0x30, 0x30));
    QApplication::setPalette(own);
    UseVespira(darkSkin);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0xC0, 0x30, 0x30));
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
}
