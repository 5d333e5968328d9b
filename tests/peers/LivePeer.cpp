// A plain Qt Widgets program that links nothing of ours and keeps running,
// for tests of what the style plugin does while a program runs: it shows a
// window with one push button in whatever style Qt's own options give it
// (-style vespira), says "ready" once the window has painted, and for each
// line "grab FILE" read from its standard input writes what the button looks
// like to FILE and says "grabbed". It ends when its input ends.
//
//   LivePeer [Qt options...]

#include <QApplication>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

void Say(const char* line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Button"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(120, 30);
    layout->addWidget(button);
    window.show();

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char bytes[512];
        const ssize_t length = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (length <= 0) {
            app.quit();
            return;
        }
        pending.append(bytes, std::size_t(length));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.starts_with("grab ") && button->grab().save(QString::fromStdString(line.substr(5))))
                Say("grabbed\n");
            else
                Say("refused\n");
        }
    });
    QTimer::singleShot(0, &app, [] { Say("ready\n"); });
    return app.exec();
}
