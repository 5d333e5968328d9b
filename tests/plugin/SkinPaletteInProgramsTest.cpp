// What the widgets a skin does not paint look like under the style: drawn
// by the base style with the palette the skin implies, readable in every
// skin, and with the colours a program chose itself left alone.

#include "render/sSkinPalette.h"
#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <memory>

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
        // The session ends once Qt is through with the style change: the next
        // test's style must not take it over.
        QCoreApplication::sendPostedEvents();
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

// Pixels of an area that stand out from its ground (3:1): an arrow's, a glyph's.
int MarkedPixels(const QImage& image)
{
    const QColor ground = QColor::fromRgb(GroundOf(image));
    int marked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            marked += ContrastRatio(QColor::fromRgb(image.pixel(x, y)), ground) >= 3 ? 1 : 0;
    return marked;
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

TEST_F(SkinPaletteInPrograms, ASkinWithoutMenuSectionsLeavesReadableMenusToTheStyle)
{
    UseVespira(slateSkin);
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    menu.addAction(QStringLiteral("Quit"));
    menu.popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    const QImage look = Look(&menu, menu.rect());
    EXPECT_GT(qGray(GroundOf(look)), 128); // Slate is a light skin: no black box
    EXPECT_GE(TextContrast(look), 4.5);
}

// Combo and spin boxes in a plain window, which the skin dresses through
// its edit section.
struct BoxWindow
{
    BoxWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        Combo = new QComboBox;
        Combo->addItems({QStringLiteral("First choice"), QStringLiteral("Second choice")});
        Spin = new QSpinBox;
        Spin->setValue(42);
        layout->addWidget(Combo);
        layout->addWidget(Spin);
        Window.resize(240, 100);
        Window.show();
        QCoreApplication::processEvents();
    }
    // The middle of where the style puts the combo box's arrow and the spin
    // box's up or down arrow: the skin's button faces are flat there.
    QRect ComboArrow() const
    {
        QStyleOptionComboBox option;
        option.initFrom(Combo);
        return Middle(Combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, Combo),
                      QSize(9, 5));
    }
    QRect SpinArrow(QStyle::SubControl half) const
    {
        QStyleOptionSpinBox option;
        option.initFrom(Spin);
        option.buttonSymbols = Spin->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        return Middle(Spin->style()->subControlRect(QStyle::CC_SpinBox, &option, half, Spin), QSize(7, 3));
    }
    static QRect Middle(const QRect& part, QSize size)
    {
        return QRect(part.center() - QPoint(size.width() / 2, size.height() / 2), size);
    }

    QWidget Window;
    QComboBox* Combo = nullptr;
    QSpinBox* Spin = nullptr;
};

TEST_F(SkinPaletteInPrograms, ASkinWithoutTheirArrowsLeavesComboAndSpinBoxesToTheStyle)
{
    UseVespira(slateSkin);
    BoxWindow window;
    EXPECT_GE(MarkedPixels(Look(window.Combo, window.ComboArrow())), 6);
    EXPECT_GE(TextContrast(Look(window.Combo, QRect(0, 0, window.Combo->width() / 2, window.Combo->height()))), 4.5);
    for (QStyle::SubControl half : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown})
        EXPECT_GE(MarkedPixels(Look(window.Spin, window.SpinArrow(half))), 2) << half;
}

TEST_F(SkinPaletteInPrograms, ToolButtonsFollowingTheStyleShowTheirIconOnlyAsFusionDoes)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    UseVespira(darkSkin);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolButtonStyle),
              fusion->styleHint(QStyle::SH_ToolButtonStyle));
    QMainWindow window;
    window.setToolButtonStyle(Qt::ToolButtonFollowStyle);
    QPixmap icon(16, 16);
    icon.fill(QColor(0x30, 0x70, 0xC0));
    QToolBar* bar = window.addToolBar(QStringLiteral("Tools"));
    QAction* back = bar->addAction(QIcon(icon), QStringLiteral("Backward"));
    window.setCentralWidget(new QWidget);
    window.resize(300, 200);
    window.show();
    QCoreApplication::processEvents();
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(back));
    ASSERT_NE(button, nullptr);
    const QImage withText = Look(button, button->rect());
    back->setText(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(Look(button, button->rect()), withText); // no text drawn over the icon
}

// As a writing program does: its page wears the colours its user chose.
TEST_F(SkinPaletteInPrograms, ColoursTheProgramGaveAWidgetAreKeptThroughASkinSwitch)
{
    UseVespira(darkSkin);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* page = new QTextEdit;
    page->setPlainText(QStringLiteral("The writing page"));
    QPalette own = page->palette();
    own.setColor(QPalette::Base, QColor(0xF4, 0xE8, 0xC0));
    own.setColor(QPalette::Text, QColor(0x40, 0x20, 0x00));
    page->setPalette(own);
    auto* plain = new QTextEdit;
    plain->setPlainText(QStringLiteral("A plain pane"));
    layout->addWidget(page);
    layout->addWidget(plain);
    window.resize(300, 240);
    window.show();
    QCoreApplication::processEvents();
    const auto pageText = [&] { return Look(page->viewport(), QRect(0, 0, page->viewport()->width(), 24)); };
    const auto plainGround = [&] {
        return qGray(GroundOf(Look(plain->viewport(), QRect(0, 0, plain->viewport()->width(), 24))));
    };
    EXPECT_EQ(page->palette().color(QPalette::Base), QColor(0xF4, 0xE8, 0xC0));
    EXPECT_EQ(page->palette().color(QPalette::Text), QColor(0x40, 0x20, 0x00));
    EXPECT_EQ(QColor::fromRgb(GroundOf(pageText())), QColor(0xF4, 0xE8, 0xC0));
    EXPECT_GE(TextContrast(pageText()), 4.5);
    // The skin fills the roles the program left.
    EXPECT_LT(plainGround(), 80);
    EXPECT_LT(page->palette().color(QPalette::Window).lightness(), 80);

    folder_.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=Vespira Light\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return plainGround() > 180; }, 2000));
    EXPECT_EQ(QColor::fromRgb(GroundOf(pageText())), QColor(0xF4, 0xE8, 0xC0));
    EXPECT_EQ(page->palette().color(QPalette::Text), QColor(0x40, 0x20, 0x00));
}

namespace {

// A translation tool's window, made in whatever skin is shown: a context
// list with column headers (which skins draw from different sections); the strip
// under its strings is a scroll area whose ground the program copied from the
// palette's field colour, the strings' text it greyed with the palette's
// placeholder colour; a filter shows a placeholder, a disabled tool button an
// icon the style greys; a page and a note wear colours the program chose
// itself (the page's white and black are the field and text colours of some
// skins).
struct TranslationWindow
{
    TranslationWindow()
    {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        Filter = new QLineEdit;
        Filter->setPlaceholderText(QStringLiteral("Filter"));
        Group = new QGroupBox(QStringLiteral("Preview"));
        Group->setMinimumHeight(40);
        Contexts = new QTreeWidget;
        Contexts->setHeaderLabels({QStringLiteral("Context"), QStringLiteral("Items")});
        Strings = new QListWidget;
        Strings->addItems({QStringLiteral("Open the file"), QStringLiteral("Quit")});
        QPalette greyed;
        greyed.setColor(QPalette::Text, greyed.color(QPalette::PlaceholderText));
        Strings->setPalette(greyed);
        Strip = new QScrollArea;
        QPalette copied;
        copied.setBrush(QPalette::Window, copied.brush(QPalette::Active, QPalette::Base));
        Strip->setPalette(copied);
        Strip->setWidget(new QWidget);
        Strip->setWidgetResizable(true);
        Page = new QTextBrowser;
        Page->setPlainText(QStringLiteral("A help page"));
        QPalette paper;
        paper.setColor(QPalette::Base, Qt::white);
        paper.setColor(QPalette::Text, Qt::black);
        Page->setPalette(paper);
        Notes = new QTextEdit;
        Notes->setPlainText(QStringLiteral("A line\n").repeated(40));
        Note = new QWidget;
        Note->setMinimumHeight(24);
        Note->setAutoFillBackground(true);
        QPalette chosen;
        chosen.setColor(QPalette::Window, NoteColor);
        Note->setPalette(chosen);
        for (QWidget* part : std::initializer_list<QWidget*>{Filter, Contexts, Strings, Strip, Page, Notes, Note, Group}) {
            part->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(part);
        }
        QPixmap icon(16, 16);
        icon.fill(QColor(0x30, 0x70, 0xC0));
        QToolBar* tools = Window.addToolBar(QStringLiteral("Tools"));
        QAction* back = tools->addAction(QIcon(icon), QStringLiteral("Back"));
        back->setEnabled(false);
        Back = tools->widgetForAction(back);
        Window.setCentralWidget(central);
        Window.resize(480, 680);
        Window.show();
        // Settled as a user sees it, after the rounds of its first paint.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Window.grab();
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    // What each part shows, by name.
    std::map<std::string, QImage> Looks() const
    {
        const auto whole = [](QWidget* widget) { return Look(widget, widget->rect()); };
        return {
            {"filter", whole(Filter)},
            {"group", whole(Group)},
            {"context headers", whole(static_cast<QWidget*>(Contexts->header()))},
            {"strings", whole(Strings)},
            {"strip", whole(Strip->viewport())},
            {"page", whole(Page->viewport())},
            {"notes with their scroll bar", whole(Notes)},
            {"note", whole(Note)},
            {"disabled tool button", whole(Back)},
        };
    }

    static constexpr QColor NoteColor = QColor(0xF4, 0xE8, 0xC0);
    QMainWindow Window;
    QLineEdit* Filter = nullptr;
    QTreeWidget* Contexts = nullptr;
    QGroupBox* Group = nullptr;
    QListWidget* Strings = nullptr;
    QScrollArea* Strip = nullptr;
    QTextBrowser* Page = nullptr;
    QTextEdit* Notes = nullptr;
    QWidget* Note = nullptr;
    QWidget* Back = nullptr;
};

// A window made in one skin and switched to another looks as one made in
// the other: nothing of the first skin's colours stays behind, and the
// colours the program chose itself stay as they were.
struct LiveSwitch
{
    const char* Name;
    QByteArray From, To;
};

void PrintTo(const LiveSwitch& change, std::ostream* out)
{
    *out << change.Name;
}

class SkinPaletteAfterASwitch : public SkinPaletteInPrograms, public ::testing::WithParamInterface<LiveSwitch>
{
};

} // namespace

TEST_P(SkinPaletteAfterASwitch, AWindowLooksAsOneMadeInTheSkinSwitchedTo)
{
    UseVespira(GetParam().From);
    TranslationWindow switched;
    const QPalette before = QApplication::palette();
    folder_.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=" + GetParam().To + "\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::palette() != before; }, 2000));
    TranslationWindow made;
    const std::map<std::string, QImage> shown = switched.Looks(), expected = made.Looks();
    for (const auto& [part, look] : expected)
        EXPECT_TRUE(shown.at(part) == look) << part;
    EXPECT_EQ(QColor::fromRgb(GroundOf(shown.at("note"))), TranslationWindow::NoteColor);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinPaletteAfterASwitch,
                         ::testing::Values(LiveSwitch{"LightToDark", "Vespira Light", darkSkin},
                                           LiveSwitch{"DarkToLight", darkSkin, "Vespira Light"},
                                           LiveSwitch{"DarkToSlate", darkSkin, slateSkin},
                                           LiveSwitch{"SlateToDark", slateSkin, darkSkin},
                                           LiveSwitch{"SlateToLight", slateSkin, "Vespira Light"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A window made while a skin is shown looks from its first paint as it does
// once settled: its scroll bars are laid out at the skin's thickness, not
// at the base style's first.
TEST_F(SkinPaletteInPrograms, AWindowMadeWhileASkinShowsIsSettledFromItsFirstPaint)
{
    UseVespira(darkSkin);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* notes = new QTextEdit;
    notes->setPlainText(QStringLiteral("A line\n").repeated(40));
    layout->addWidget(notes);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage first = Look(notes, notes->rect());
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    EXPECT_TRUE(Look(notes, notes->rect()) == first);
}

// A window at its least size, switched to a skin with thicker scroll bars,
// takes the least size a window made in that skin has: the bars its lists do
// not show count in it too.
TEST_F(SkinPaletteInPrograms, AWindowAtItsLeastSizeTakesTheLeastSizeOfTheSkinSwitchedTo)
{
    UseVespira(slateSkin);
    const auto make = [] {
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        layout->addWidget(list);
        window->resize(1, 1);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        return window;
    };
    const auto switched = make();
    const QPalette before = QApplication::palette();
    folder_.write(QStringLiteral("vespira/style.ini"), "[General]\nskin=" + darkSkin + "\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::palette() != before; }, 2000));
    const auto made = make();
    EXPECT_EQ(switched->size(), made->size());
}
