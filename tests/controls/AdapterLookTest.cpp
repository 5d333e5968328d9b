/*
 * Draws a form of stock Qt widgets under each built-in skin and saves pictures of it for a person
 * to look at, with no assertions. The skin manager takes the built-in skins and the skin name
 * given as the test parameter. The widgets are placed by hand on a 640 x 420 test control, and an
 * adapter made over the form has its WalkControls called before the form is shown. Three shots
 * follow in a fixed order: the plain look, then hot, pressed and mouse states, then every direct
 * child disabled. Each later state keeps the changes of the one before.
 */
#include "AdapterFixtures.h"

#include "controls/adapters/ovCtrlAdapter.h"
#include "controls/adapters/ovScrollWnd.h"
#include "controls/adapters/ovThirdParty.h"
#include "engine/sBuiltInSkins.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QMenu>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Not a check: run by hand (--gtest_also_run_disabled_tests) to look at the
// plain widgets in both built-in skins, as PNG files in the temporary folder.
class AdapterLook : public testing::TestWithParam<const char*>
{
};

// The DISABLED_ prefix makes gtest skip this test unless it is asked to run disabled tests.
TEST_P(AdapterLook, DISABLED_WriteScreenshots)
{
    TsSkinManager manager;
    manager.SetInternalSkins(BuiltInSkins());
    manager.SetSkinName(GetParam());
    ListEveryAdaptedClass(manager);

    TsTestControl form(nullptr, KindCode(TControlKind::None), "FORM");
    form.resize(640, 420);
    auto* toolBar = new QToolBar(&form);
    toolBar->setGeometry(0, 0, 640, 28);
    toolBar->addAction(QStringLiteral("New"));
    toolBar->addAction(QStringLiteral("Open"));
    auto* recent = new QMenu(&form);
    recent->addAction(QStringLiteral("Recent file"));
    QAction* openRecent = toolBar->addAction(QStringLiteral("Recent"));
    openRecent->setMenu(recent);
    // MenuButtonPopup splits the tool button into a face and a menu arrow, so the split button's
    // look is in the picture too.
    qobject_cast<QToolButton*>(toolBar->widgetForAction(openRecent))->setPopupMode(QToolButton::MenuButtonPopup);
    auto* button = new QPushButton(QStringLiteral("Push me"), &form);
    button->setGeometry(10, 40, 90, 26);
    auto* hotButton = new QPushButton(QStringLiteral("Hot"), &form);
    hotButton->setGeometry(110, 40, 90, 26);
    auto* pressed = new QPushButton(QStringLiteral("Pressed"), &form);
    pressed->setGeometry(210, 40, 90, 26);
    auto* check = new QCheckBox(QStringLiteral("Check box"), &form);
    check->setGeometry(10, 74, 120, 20);
    check->setChecked(true);
    auto* radio = new QRadioButton(QStringLiteral("Radio"), &form);
    radio->setGeometry(140, 74, 100, 20);
    auto* line = new QLineEdit(QStringLiteral("Line edit"), &form);
    line->setGeometry(10, 100, 150, 24);
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("Combo item"), QStringLiteral("Second")});
    combo->setGeometry(170, 100, 130, 24);
    auto* spin = new QSpinBox(&form);
    spin->setGeometry(310, 100, 80, 24);
    auto* memo = new QPlainTextEdit(&form);
    QString text;
    // Three hundred unwrapped lines in a 200 x 120 box overflow in both directions, so the memo
    // shows both scroll bars.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("Line %1 of a long memo that scrolls both ways, on and on\n").arg(i);
    memo->setPlainText(text);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setGeometry(10, 132, 200, 120);
    auto* list = new QListWidget(&form);
    for (int i = 0; i < 30; ++i)
        list->addItem(QStringLiteral("List item %1").arg(i));
    list->setGeometry(220, 132, 120, 120);
    auto* tree = new QTreeWidget(&form);
    tree->setHeaderLabel(QStringLiteral("Tree"));
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Root")});
    new QTreeWidgetItem(root, {QStringLiteral("Child")});
    tree->expandAll();
    tree->setGeometry(350, 132, 130, 120);
    auto* table = new QTableWidget(8, 3, &form);
    table->setGeometry(490, 132, 140, 120);
    table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind")});
    // The sort indicator on the first column puts a header arrow into the picture.
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    auto* group = new QGroupBox(QStringLiteral("Group box"), &form);
    group->setGeometry(10, 260, 150, 90);
    auto* inner = new QCheckBox(QStringLiteral("Inside"), group);
    inner->setGeometry(10, 24, 100, 20);
    auto* panel = new QFrame(&form);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(170, 260, 120, 90);
    auto* label = new QLabel(QStringLiteral("A label on a panel"), panel);
    label->setGeometry(6, 6, 110, 20);
    auto* tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, QStringLiteral("First"));
    tabs->addTab(new QWidget, QStringLiteral("Second"));
    tabs->setGeometry(300, 260, 160, 90);
    auto* mdi = new QMdiArea(&form);
    mdi->setGeometry(470, 260, 160, 90);
    auto* status = new QStatusBar(&form);
    status->setGeometry(0, 392, 640, 28);
    status->addWidget(new QLabel(QStringLiteral("First panel")));
    status->addWidget(new QLabel(QStringLiteral("Second panel")));
    status->addPermanentWidget(new QLabel(QStringLiteral("Permanent")));

    TovCtrlAdapter adapter(&form, &manager);
    adapter.WalkControls();
    form.show();
    QCoreApplication::processEvents();
    // The scroll positions are set only after showing and processing events, once the bars have
    // their ranges; setValue clamps to the range, so before that the values could be lost.
    memo->verticalScrollBar()->setValue(120);
    memo->horizontalScrollBar()->setValue(60);
    list->verticalScrollBar()->setValue(10);
    // Takes the second space-separated word of the skin name and lowercases it, so a name like "X
    // Light (internal)" gives "light" in each file name.
    const QString name = QString::fromLatin1(GetParam()).section(QLatin1Char(' '), 1, 1).toLower();
    auto save = [&](const char* state) {
        form.grab().save(QStringLiteral("/tmp/i15-%1-%2.png").arg(name, QLatin1String(state)));
    };
    // The plain shot comes first, before any hot, pressed or disabled state is set.
    save("normal");
    manager.SetHotWindow(hotButton);
    // setDown shows the pressed look without a real click, and it stays on for the disabled shot.
    pressed->setDown(true);
    auto* bar = ScrollBarOf(memo, 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(8, 5), bar->mapToGlobal(QPointF(8, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(8, bar->height() - 5), bar->mapToGlobal(QPointF(8, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ScrollBarOf(list, 1), &press);
    save("hot-pressed");
    // Only direct children are disabled; Qt also disables their descendants, such as the check box
    // in the group box and the label on the panel.
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(false);
    save("disabled");
}

// Each of the two skin names gives one run, and each run writes three pictures.
INSTANTIATE_TEST_SUITE_P(BuiltIn, AdapterLook,
                         testing::Values("Vespira Light (internal)", "Vespira Dark (internal)"));

} // namespace
