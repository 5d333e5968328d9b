/*
 * Scratch-folder and file helpers for tests, built on Qt file classes: TestFolder maps relative
 * names below its temporary folder, and the free functions read files, list a folder and locate
 * shared test data.
 */
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestFolder::TestFolder() = default;

QString TestFolder::path() const { return dir_.path(); }

QString TestFolder::file(const QString& relative) const { return dir_.filePath(relative); }

QString TestFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    // When the file cannot be opened nothing is written, yet the path is still returned.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes);
    return target;
}

QByteArray TestFolder::read(const QString& relative) const { return readFileBytes(file(relative)); }

QString TestFolder::makeDir(const QString& relative) const
{
    const QString target = file(relative);
    QDir().mkpath(target);
    return target;
}

QByteArray readFileBytes(const QString& path)
{
    QFile in(path);
    // A file that cannot be opened reads as empty, just like an empty file.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

std::vector<std::uint8_t> fileBytes(const QString& path)
{
    const QByteArray data = readFileBytes(path);
    return {data.begin(), data.end()};
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString sharedTestData(const QString& relative)
{
    return QStringLiteral(VESPIRA_TESTDATA_DIR "/") + relative;
}
