/*
 * Helpers for tests run against a headless weston: they detect that setting, take a screenshot,
 * find the bounds of the windows on it and count top-level surfaces from weston's protocol log.
 * The log path comes from VESPIRA_WESTON_LOG, so both detection and counting depend on that
 * variable.
 */
#include "support/Weston.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr QRgb desktop = 0xffff00ff;

QString WestonLog() { return qEnvironmentVariable("VESPIRA_WESTON_LOG"); }

} // namespace

bool OnTestWeston()
{
    return !WestonLog().isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QImage WestonScreenshot()
{
    // What the program asked for must be on the screen before the shot.
    QTest::qWait(200);
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    // The first PNG by name is taken and converted to RGB32, so WindowsOn can read its rows as
    // QRgb.
    return shots.isEmpty() ? QImage() : QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

QRect WindowsOn(const QImage& shot)
{
    // Rows and columns holding a few non-desktop pixels only are the pointer's.
    constexpr int pointerSize = 64;
    // Each row and each column counts its pixels that differ from the desktop colour, with alpha
    // forced to opaque so only the colour decides.
    std::vector<int> rows(std::size_t(shot.height())), columns(std::size_t(shot.width()));
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if ((row[x] | 0xff000000) != desktop)
                ++rows[std::size_t(y)], ++columns[std::size_t(x)];
    }
    const auto span = [](const std::vector<int>& counts) {
        const auto wide = [](int count) { return count > pointerSize; };
        const auto first = std::find_if(counts.begin(), counts.end(), wide);
        const auto last = std::find_if(counts.rbegin(), counts.rend(), wide);
        // A 200 x 100 window at (10, 20) gives rows 20..119 a count of 200 and columns 10..209 a
        // count of 100, all above 64; when nothing is wide enough the span is (0, -1), which makes
        // an empty rect.
        return first == counts.end() ? std::pair(0, -1)
                                     : std::pair(int(first - counts.begin()), int(counts.rend() - last) - 1);
    };
    const auto [top, bottom] = span(rows);
    const auto [left, right] = span(columns);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int WestonTopLevelsMade()
{
    QFile log(WestonLog());
    if (!log.open(QIODevice::ReadOnly))
        return -1;
    return int(log.readAll().count(".get_toplevel("));
}
