/*
 * Tests an in-process skin inspector against a small window whose widgets the skin dresses in
 * different ways. The fixture points the config, runtime and skin variables into a throw-away
 * folder, then writes a four-section skin and a style.ini there. UseVespira installs the style and
 * hands back its running session, which opens the inspector. Pick drives the inspector the way a
 * user does: it presses its pick button, moves to a point in the program's window and clicks. The
 * tests then read what the inspector shows, what it sends to an editor window, its tree, and
 * whether every widget ends up as it was before.
 */
#include "controls/core/sCommonData.h"
#include "controls/form/sSkinProvider.h"
#include "controls/widgets/sButton.h"
#include "dialogs/EditorLink.h"
#include "platform/TWindowLink.h"
#include "plugin/TSkinProbe.h"
#include "plugin/TSkinProbeLauncher.h"
#include "plugin/TStyleSession.h"
#include "plugin/TVespiraStyle.h"
#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <optional>

// The inspector runs in the test's own process, as the style plugin runs it in
// a program: the style is set on the application, the skin is a skin folder.
namespace {

// BUTTON takes its hot colour from its PARENTCLASS, writes its hot
// transparency itself and leaves the rest to the defaults.
const QByteArray skinText = "[GLOBALINFO]\r\nVERSION=6.22\r\n"
                            "[FORM]\r\nCOLOR=8421504\r\nHOTCOLOR=8421504\r\n"
                            "[FORMTITLE]\r\nCOLOR=12632256\r\nHOTCOLOR=16777215\r\n"
                            "[BASEBUTTON]\r\nHOTCOLOR=65280\r\nCOLOR=255\r\n"
                            "[BUTTON]\r\nPARENTCLASS=BASEBUTTON\r\nCOLOR=16711680\r\nHOTTRANSPARENCY=0\r\n";

// A widget of the program's own making, of no class the adapters know.
class Gauge : public QWidget
{
protected:
    // Fills its rectangle without calling the style, so the gauge looks the same under any style.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }
};

// One widget for each dressing case: a plain Qt button, a skinned TsButton and the unknown gauge.
// The inspector's tree shows their object names, as in "QPushButton \"plainButton\"".
struct ProgramWindow
{
    ProgramWindow()
    {
        Window.setObjectName(QStringLiteral("ProgramWindow"));
        Window.setWindowTitle(QStringLiteral("Program"));
        auto* layout = new QHBoxLayout(&Window);
        Plain = new QPushButton(QStringLiteral("Plain"));
        Plain->setObjectName(QStringLiteral("plainButton"));
        Skinned = new TsButton(QStringLiteral("Skinned"));
        Skinned->setObjectName(QStringLiteral("skinnedButton"));
        Custom = new Gauge;
        Custom->setObjectName(QStringLiteral("gauge"));
        Custom->setFixedSize(60, 30);
        // With focus off on all three, the clicks that pick cannot move focus onto them and change
        // their state between two records.
        for (QWidget* widget : std::initializer_list<QWidget*>{Plain, Skinned, Custom}) {
            widget->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(widget);
        }
        // A fixed size and place keep points such as (10, 10) inside the widget they are meant
        // for.
        Window.resize(360, 120);
        Window.move(100, 100);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    QWidget Window;
    QPushButton* Plain = nullptr;
    TsButton* Skinned = nullptr;
    Gauge* Custom = nullptr;
};

class SkinProbeTest : public ::testing::Test
{
protected:
    // Members are built in the order they are declared, so folder_ already exists when the
    // variables take its paths. VESPIRA_INSPECT is replaced for every test, so a value from the
    // outer environment never reaches the style.
    SkinProbeTest()
        : config_("XDG_CONFIG_HOME", QFile::encodeName(folder_.path())),
          runtime_("XDG_RUNTIME_DIR", QFile::encodeName(folder_.makeDir(QStringLiteral("run")))),
          skin_("VESPIRA_SKIN", QFile::encodeName(folder_.file(QStringLiteral("Skins/Test")))),
          inspect_("VESPIRA_INSPECT", QByteArray())
    {
        // Written into the folder that VESPIRA_SKIN names.
        folder_.write(QStringLiteral("Skins/Test/Options.dat"), skinText);
        // titlebars=true gives the window a skinned title bar, which the caption case and the
        // close-button test need.
        folder_.write(QStringLiteral("vespira/style.ini"), "[General]\ntitlebars=true\n");
    }
    // After switching back to Fusion, posted queued calls and deferred deletions are delivered at
    // once, so whatever the old style scheduled runs within this test and not in the next one.
    ~SkinProbeTest() override
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The application owns the style instance. The session is looked up only after setStyle,
    // through the style class.
    static TStyleSession& UseVespira()
    {
        QApplication::setStyle(new TVespiraStyle);
        TStyleSession* session = TVespiraStyle::RunningSession();
        EXPECT_NE(session, nullptr);
        return *session;
    }

    // Picks what lies at point (in widget's coordinates) through the
    // program's window, as the mouse does: Pick, move there, click.
    static const TProbed& Pick(TSkinProbe& inspector, QWidget& widget, QPoint point)
    {
        // The pick button puts the inspector into picking mode. The pointer then moves before it
        // clicks, because a real pick sees a move first.
        QTest::mouseClick(inspector.findChild<QPushButton*>(QStringLiteral("InspectorPick")), Qt::LeftButton);
        EXPECT_TRUE(inspector.Picking());
        QWindow* window = widget.window()->windowHandle();
        const QPoint at = widget.mapTo(widget.window(), point);
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        EXPECT_FALSE(inspector.Picking());
        return inspector.Shown();
    }

    // Maps each listed key to where its value comes from, for example HOTCOLOR to "PARENTCLASS
    // BASEBUTTON". If a key is listed twice, the later entry wins.
    static std::map<std::string, std::string> SourcesOf(const TProbed& inspected)
    {
        std::map<std::string, std::string> sources;
        for (const TSectionKey& key : inspected.Keys)
            sources[key.Key] = KeySourceText(key);
        return sources;
    }

    TestFolder folder_;
    ScopedEnvironmentVariable config_;
    ScopedEnvironmentVariable runtime_;
    ScopedEnvironmentVariable skin_;
    ScopedEnvironmentVariable inspect_;
};

} // namespace

TEST_F(SkinProbeTest, PickingTellsWhatDressesAWidgetAndWhereEachKeyItReadsComesFrom)
{
    TStyleSession& session = UseVespira();
    ProgramWindow program;
    int clicks = 0;
    // Counts presses that reach the plain button, to show that the inspector swallows the clicks
    // used to pick.
    QObject::connect(program.Plain, &QPushButton::clicked, [&] { ++clicks; });
    TSkinProbe& inspector = *session.Inspection().Open();
    const TsSkinProvider* provider = TsSkinProvider::Of(&program.Window);
    ASSERT_NE(provider, nullptr);
    ASSERT_GT(provider->CaptionHeight(), 0) << "the window wears a skinned title bar";
    // The title bar reads HOT keys when the form is active (state 1) and plain keys otherwise
    // (state 0). Example: when active it expects HOTCOLOR from the FORMTITLE section, which writes
    // 16777215, and HOTTRANSPARENCY from the defaults, because FORMTITLE does not write it.
    const int formState = provider->FormActive ? 1 : 0;

    struct Case
    {
        const char* name;
        QWidget* widget;
        QPoint point;
        QString className;
        TDresser dresser;
        std::string section;
        int state;
        std::map<std::string, std::string> sources; // some keys the state reads, and where from
        QString part;
    };
    // For BUTTON in state 1, HOTCOLOR is missing from the section, so it is found through
    // PARENTCLASS in BASEBUTTON. HOTTRANSPARENCY is written by BUTTON itself, and HOTIMAGEPERCENT
    // and HOTGRADIENTDATA are written nowhere, so they are defaults. The gauge has no section,
    // state 0 and no keys. The caption point sits halfway down the top band, 40 pixels from the
    // left.
    const Case cases[] = {
        {"plain push button", program.Plain, {10, 10}, "QPushButton", TDresser::Adapter, "BUTTON", 1,
         {{"HOTCOLOR", "PARENTCLASS BASEBUTTON"}, {"HOTTRANSPARENCY", "section"}, {"HOTIMAGEPERCENT", "default"},
          {"PARENTCLASS", "section"}}},
        {"skinned button", program.Skinned, {10, 10}, "TsButton", TDresser::SkinnedControl, "BUTTON", 1,
         {{"HOTCOLOR", "PARENTCLASS BASEBUTTON"}, {"HOTTRANSPARENCY", "section"}, {"HOTGRADIENTDATA", "default"}}},
        {"custom widget", program.Custom, {5, 5}, "QWidget", TDresser::None, "", 0, {}},
        {"title bar caption", &program.Window, {40, provider->TopBandHeight() / 2}, "QWidget", TDresser::Form,
         "FORMTITLE", formState,
         {{formState ? "HOTCOLOR" : "COLOR", "section"}, {formState ? "HOTTRANSPARENCY" : "TRANSPARENCY", "default"}},
         "caption"},
    };
    // Each pick replaces the previous selection, so every case checks only the widget it just
    // picked.
    for (const Case& c : cases) {
        const TProbed& shown = Pick(inspector, *c.widget, c.point);
        EXPECT_EQ(inspector.Selected(), c.widget) << c.name;
        EXPECT_EQ(shown.ClassName, c.className) << c.name;
        EXPECT_EQ(shown.Skin.Dresser, c.dresser) << c.name;
        EXPECT_EQ(shown.Skin.Section, c.section) << c.name;
        EXPECT_EQ(shown.Skin.State, c.state) << c.name;
        EXPECT_EQ(shown.Part, c.part) << c.name;
        const auto sources = SourcesOf(shown);
        for (const auto& [key, source] : c.sources) {
            ASSERT_TRUE(sources.count(key)) << c.name << ": " << key << " is not listed";
            EXPECT_EQ(sources.at(key), source) << c.name << ": " << key;
        }
        // The "none of the lists" explanation must appear exactly when nothing dresses the widget,
        // and the key list must be empty in exactly that case.
        EXPECT_EQ(QString::fromStdString(shown.Skin.NotSkinned).contains(QStringLiteral("none of the lists")),
                  c.dresser == TDresser::None)
            << c.name << ": " << shown.Skin.NotSkinned;
        EXPECT_EQ(shown.Keys.empty(), c.dresser == TDresser::None) << c.name;
    }
    EXPECT_EQ(clicks, 0) << "the clicks that picked never reached the program";
}

namespace {

// What the program set or the skin gave each of its widgets, to compare.
struct WidgetRecord
{
    // Held as a QPointer, so a widget deleted between records shows up as "gone" and not as a
    // dangling pointer.
    QPointer<QWidget> Widget;
    QPalette Palette;
    QStyle* Style;
    std::vector<bool> Attributes;
    Qt::WindowFlags Flags;
    QRect Geometry;
    QRegion Mask;
    QObjectList Children;

    // WA_UnderMouse is always recorded as false, so pointer moves between records do not count as
    // a difference.
    explicit WidgetRecord(QWidget& widget)
        : Widget(&widget), Palette(widget.palette()), Style(widget.style()), Flags(widget.windowFlags()),
          Geometry(widget.geometry()), Mask(widget.mask()), Children(widget.children())
    {
        // Whether the pointer is over a widget follows the test's own moves.
        for (int attribute = 0; attribute < Qt::WA_AttributeCount; ++attribute)
            Attributes.push_back(attribute != Qt::WA_UnderMouse && widget.testAttribute(Qt::WidgetAttribute(attribute)));
    }
};

// What differs between two records, in words; empty when nothing does.
std::string Difference(const WidgetRecord& a, const WidgetRecord& b)
{
    // Only the first differing property is reported, checked in this order: widget, palette,
    // style, attributes, flags, geometry or mask, children. A changed attribute gives its enum
    // number, for example "QPushButton plainButton: attribute 5".
    const std::string name = a.Widget ? a.Widget->metaObject()->className() + (" " + a.Widget->objectName().toStdString()) : "gone";
    if (a.Widget != b.Widget)
        return "another widget";
    if (a.Palette != b.Palette)
        return name + ": palette";
    if (a.Style != b.Style)
        return name + ": style";
    for (std::size_t i = 0; i < a.Attributes.size(); ++i)
        if (a.Attributes[i] != b.Attributes[i])
            return name + ": attribute " + std::to_string(i);
    if (a.Flags != b.Flags)
        return name + ": window flags";
    if (a.Geometry != b.Geometry || a.Mask != b.Mask)
        return name + ": geometry or mask";
    if (a.Children != b.Children)
        return name + ": children";
    return {};
}

// The window comes first, then its descendants in findChildren order. Records are compared index
// by index, so both calls must find the same widgets in the same order.
std::vector<WidgetRecord> Records(QWidget& window)
{
    std::vector<WidgetRecord> records{WidgetRecord(window)};
    for (QWidget* child : window.findChildren<QWidget*>())
        records.emplace_back(*child);
    return records;
}

} // namespace

TEST_F(SkinProbeTest, OpeningUsingAndClosingItLeavesEveryWidgetAsItWas)
{
    TStyleSession& session = UseVespira();
    ProgramWindow program;
    QWindow* window = program.Window.windowHandle();
    // A point two pixels inside the bottom-right corner. The pointer goes there before each record
    // so that hover is the same both times.
    const QPoint away(program.Window.width() - 2, program.Window.height() - 2);
    QTest::mouseMove(window, away);
    const std::vector<WidgetRecord> before = Records(program.Window);
    const QWidgetList topLevels = QApplication::topLevelWidgets();

    {
        const QPointer<TSkinProbe> inspector = session.Inspection().Open();
        Pick(*inspector, *program.Plain, {10, 10});
        Pick(*inspector, *program.Skinned, {10, 10});
        auto* tree = inspector->findChild<QTreeWidget*>(QStringLiteral("InspectorTree"));
        // Clicks every item in the tree, the title bar's parts included, so every selection path
        // the inspector offers is exercised.
        for (QTreeWidgetItemIterator item(tree); *item; ++item)
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*item).center());
        // There is no editor window at this point, so the click only sets a status.
        QTest::mouseClick(inspector->findChild<QPushButton*>(QStringLiteral("InspectorEdit")), Qt::LeftButton);
        inspector->close();
        // Delivering deferred deletions here lets a close that ends in deleteLater finish before
        // the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(inspector.isNull()) << "closed, the inspector is gone";
    }
    QTest::mouseMove(window, away);

    const std::vector<WidgetRecord> after = Records(program.Window);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Difference(before[i], after[i]), "");
    EXPECT_EQ(QApplication::topLevelWidgets(), topLevels) << "the inspector's windows are all gone";
}

TEST_F(SkinProbeTest, ItOpensAtStartWhenAskedAndOnTheKeyTheSettingsName)
{
    {
        // Scoped to the block, so the variable is restored before the second half, which opens the
        // inspector by key.
        ScopedEnvironmentVariable inspect("VESPIRA_INSPECT", "1");
        TStyleSession& session = UseVespira();
        ProgramWindow program;
        // Opening at start is waited for, not expected at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.Inspection().Inspector() != nullptr; }, 1000));
        EXPECT_EQ(program.Window.findChild<QShortcut*>(QStringLiteral("VespiraInspectShortcut")), nullptr)
            << "no key unless the settings ask for one";
    }
    // Drops the first session before style.ini changes, in the same way the fixture's destructor
    // does.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

    folder_.write(QStringLiteral("vespira/style.ini"), "[General]\ninspect=Ctrl+Alt+K\n");
    TStyleSession& session = UseVespira();
    ProgramWindow program;
    // The shortcut acts only in an active window, so activation is awaited before the key is sent.
    program.Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.Window));
    EXPECT_EQ(session.Inspection().Inspector(), nullptr);
    QTest::keyClick(program.Window.windowHandle(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_NE(session.Inspection().Inspector(), nullptr);
}

TEST(InspectorKey, TheSettingNamesAKeyOrNone)
{
    // Empty, "0" and "off" give no key. "1", "TRUE", "on" and "yes" give Ctrl+Shift+I, whatever
    // their letter case. Other text is parsed as a key sequence, and text that cannot be parsed
    // gives none.
    const QKeySequence standard(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    const std::pair<const char*, QKeySequence> cases[] = {
        {"", {}},           {"0", {}},      {"off", {}},     {"1", standard}, {"TRUE", standard}, {"on", standard},
        {"yes", standard},  {"Ctrl+Alt+K", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {"F12", QKeySequence(Qt::Key_F12)}, {"Ctrl+Nonsense", {}},
    };
    for (const auto& [setting, key] : cases)
        EXPECT_EQ(TSkinProbeLauncher::KeyOfSetting(setting), key) << setting;
}

namespace {

// A window standing in for the editor: findable by the editor's caption, it
// keeps the requests it is told of.
class EditorStandIn : public QWidget
{
public:
    EditorStandIn()
    {
        // The caption is what makes the window findable, and the TWindowLink child (owned through
        // its Qt parent) receives the messages.
        setWindowTitle(EditorLinkCaption());
        new TWindowLink(this);
    }
    std::optional<TEditRequest> Request;

protected:
    bool event(QEvent* event) override
    {
        // Every event other than the link's message goes to QWidget as usual. A message is
        // consumed and its request kept.
        if (event->type() != TWindowMessageEvent::EventType())
            return QWidget::event(event);
        Request = TakeEditRequest();
        return true;
    }
};

} // namespace

TEST_F(SkinProbeTest, EditThisSectionAsksTheEditorOrSaysHowToStartIt)
{
    TStyleSession& session = UseVespira();
    ProgramWindow program;
    TSkinProbe& inspector = *session.Inspection().Open();
    Pick(inspector, *program.Plain, {10, 10});
    auto* edit = inspector.findChild<QPushButton*>(QStringLiteral("InspectorEdit"));
    ASSERT_TRUE(edit->isEnabled());

    // With no editor running, the click only leaves a status that names the editor to start.
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(inspector.StatusText().contains(QStringLiteral("VespiraStudio"))) << inspector.StatusText().toStdString();

    EditorStandIn editor;
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.Request.has_value(); }, 2000));
    // Compared as QFileInfo, not as strings.
    EXPECT_EQ(QFileInfo(editor.Request->SkinFolder), QFileInfo(folder_.file(QStringLiteral("Skins/Test"))));
    EXPECT_EQ(editor.Request->Section, QStringLiteral("BUTTON"));
    // HOTCOLOR comes before it, but BASEBUTTON supplies HOTCOLOR, so the first key BUTTON writes
    // itself is HOTTRANSPARENCY.
    EXPECT_EQ(editor.Request->Key, QStringLiteral("HOTTRANSPARENCY")) << "the first key the state reads that the section writes";

    Pick(inspector, *program.Custom, {5, 5});
    EXPECT_FALSE(edit->isEnabled()) << "nothing to edit for a widget the skin does not dress";
}

TEST_F(SkinProbeTest, TheTreeMarksThePickAndLeadsToTheTitleBarsParts)
{
    TStyleSession& session = UseVespira();
    ProgramWindow program;
    TSkinProbe& inspector = *session.Inspection().Open();
    Pick(inspector, *program.Plain, {10, 10});
    auto* tree = inspector.findChild<QTreeWidget*>(QStringLiteral("InspectorTree"));
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("QPushButton \"plainButton\""));

    // Searched through the whole tree, and there must be exactly one such item.
    const QList<QTreeWidgetItem*> close = tree->findItems(QStringLiteral("title bar: close button"), Qt::MatchRecursive);
    ASSERT_EQ(close.size(), 1);
    // Scrolled into view first, so that visualItemRect gives a point the click can reach.
    tree->scrollToItem(close.front());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(close.front()).center());
    // A title bar part selects the window it belongs to. The skin is then reported under
    // GLOBALINFO with the single key BICONCLOSE.
    EXPECT_EQ(inspector.Selected(), &program.Window);
    EXPECT_EQ(inspector.Shown().Part, QStringLiteral("close button"));
    EXPECT_EQ(inspector.Shown().Skin.Section, "GLOBALINFO");
    ASSERT_EQ(inspector.Shown().Keys.size(), 1u);
    EXPECT_EQ(inspector.Shown().Keys.front().Key, "BICONCLOSE");
    EXPECT_EQ(KeySourceText(inspector.Shown().Keys.front()), "default") << "the skin has no such picture";
}

namespace {

TEST_F(SkinProbeTest, ItShowsTheBytesTheProgramsWidgetsKeepInPictures)
{
    TStyleSession& session = UseVespira();
    ProgramWindow program;
    TSkinProbe& inspector = *session.Inspection().Open();
    Pick(inspector, *program.Plain, {10, 10});
    // The label is refreshed first and the byte counts are read after it, so both reflect the same
    // state.
    inspector.ShowCacheBytes();
    const TCacheBytes bytes = CacheBytesInUse();
    EXPECT_GT(bytes.Shared, 0u) << "the plain button's picture is shared";
    EXPECT_GT(bytes.Own, 0u) << "the window's image is its own";
    const QString shown = inspector.findChild<QLabel*>(QStringLiteral("InspectorCacheBytes"))->text();
    EXPECT_EQ(shown, inspector.CacheBytesText());
    // The C locale prints no group separators, so a total of 123456 must appear as "Cache bytes:
    // 123456".
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Cache bytes: ") + QLocale::c().toString(qulonglong(bytes.Total()))))
        << shown.toStdString();
}

} // namespace
