// A plain Qt Widgets program that links nothing of ours and ends the way many
// real programs do: its windows (a main window full of scrolling and edit
// widgets, a second window and a message box) are still alive when the
// application object goes, so they outlive the application's style. With
// "proxy" it wraps the style it was given in a proxy style of its own first,
// as platform themes and some programs do. Exits 0 unless something crashes.
//
//   TeardownPeer [proxy] [Qt options...]

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QWidget* MainWindow()
{
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Teardown peer"));
    window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* list = new QListWidget;
    for (int i = 1; i <= 60; ++i)
        list->addItem(QStringLiteral("List item %1").arg(i));
    layout->addWidget(list);
    auto* text = new QTextEdit;
    text->setPlainText(QStringLiteral("Some text\n").repeated(80));
    layout->addWidget(text);
    layout->addWidget(new QLineEdit(QStringLiteral("Line edit")));
    window->setCentralWidget(central);
    window->resize(420, 360);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("proxy")))
        QApplication::setStyle(new QProxyStyle(QApplication::style()->name()));
    // Never deleted: they are still there when the application goes.
    MainWindow()->show();
    auto* second = new QWidget;
    second->setLayout(new QVBoxLayout);
    second->layout()->addWidget(new QTextEdit(QStringLiteral("Second window")));
    second->show();
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Note"), QStringLiteral("Still open."));
    box->show();
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    return app.exec();
}
