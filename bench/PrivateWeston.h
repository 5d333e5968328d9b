#pragma once

// A private headless weston for benchmarks of Wayland clients, started
// through the tests' script (tests/wayland/weston-run.sh, without its
// protocol log) and kept up while this object lives.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

class TPrivateWeston
{
public:
    TPrivateWeston()
    {
        // The script's command says where the compositor listens, then waits
        // for this object to close its input.
        weston_.start(QStringLiteral(WESTON_RUN_PATH),
                      {QStringLiteral("--qt-plugins"), QStringLiteral(QT_PLUGINS_DIR), QStringLiteral("--quiet"),
                       QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("echo \"listening $WAYLAND_DISPLAY $XDG_RUNTIME_DIR\"; exec cat >/dev/null")});
        while (weston_.waitForReadyRead(20000) && !weston_.canReadLine()) {
        }
        const QByteArray line = weston_.readLine().trimmed();
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "listening") {
            display_ = words[1].toStdString();
            runtime_ = words[2].toStdString();
        } else {
            why_ = line.isEmpty() ? std::string("weston did not start") : line.toStdString();
        }
    }
    ~TPrivateWeston()
    {
        weston_.closeWriteChannel();
        if (!weston_.waitForFinished(5000))
            weston_.kill();
    }
    TPrivateWeston(const TPrivateWeston&) = delete;
    TPrivateWeston& operator=(const TPrivateWeston&) = delete;

    bool Running() const { return !display_.empty(); }
    // Why it is not running: the script's "skipped: ..." line.
    const std::string& Why() const { return why_; }
    // Settings ("NAME=value") that make a Qt program one of its clients.
    std::vector<std::string> ClientSettings() const
    {
        return {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + runtime_};
    }

private:
    QProcess weston_;
    std::string display_, runtime_, why_;
};
