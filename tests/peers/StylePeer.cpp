// A plain Qt Widgets program that links nothing of ours, for tests of the
// style plugin: it shows a window of ordinary widgets in whatever style Qt's
// own options give it (-style vespira), writes what its push button and its
// whole main window (menu bar, tool bar, status bar) look like, and a pixel
// of the form the button lies on, and ends.
//
//   StylePeer BUTTON.png WINDOW.png FORM.png [Qt options...]

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4)
        return 2;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Style peer"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("&Quit"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    tools->addAction(QStringLiteral("New"));
    tools->addAction(QStringLiteral("Save"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* central = new QWidget;
    window.setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    auto* button = new QPushButton(QStringLiteral("Button"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(120, 30);
    grid->addWidget(button, 0, 0);
    auto* check = new QCheckBox(QStringLiteral("Check box"));
    check->setChecked(true);
    grid->addWidget(check, 0, 1);
    grid->addWidget(new QRadioButton(QStringLiteral("Radio button")), 0, 2);
    grid->addWidget(new QLineEdit(QStringLiteral("Line edit")), 1, 0);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("First choice"), QStringLiteral("Second choice")});
    grid->addWidget(combo, 1, 1);
    auto* spin = new QSpinBox;
    spin->setValue(42);
    grid->addWidget(spin, 1, 2);
    auto* list = new QListWidget;
    for (int i = 1; i <= 30; ++i)
        list->addItem(QStringLiteral("List item %1").arg(i));
    grid->addWidget(list, 2, 0);
    auto* tree = new QTreeWidget;
    tree->setHeaderLabel(QStringLiteral("Tree"));
    for (int i = 1; i <= 5; ++i)
        new QTreeWidgetItem(tree, {QStringLiteral("Node %1").arg(i)});
    grid->addWidget(tree, 2, 1);
    auto* group = new QGroupBox(QStringLiteral("Group box"));
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(new QCheckBox(QStringLiteral("Inside the group")));
    inGroup->addWidget(new QSlider(Qt::Horizontal));
    grid->addWidget(group, 2, 2);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, QStringLiteral("First"));
    tabs->addTab(new QWidget, QStringLiteral("Second"));
    grid->addWidget(tabs, 3, 0, 1, 3);
    window.resize(520, 420);
    window.show();
    // Grabbed once the window has settled (a skin fades in when it comes).
    QTimer::singleShot(400, &app, [&] {
        const bool written = button->grab().save(arguments[1]) && window.grab().save(arguments[2])
                             && central->grab(QRect(1, 1, 1, 1)).save(arguments[3]);
        app.exit(written ? 0 : 1);
    });
    return app.exec();
}
