/*
 * Picks the editor's settings file and converts the paths kept in it: EditorSettingsFile prefers
 * the file beside the program, StoredPath makes paths under the program folder relative, and
 * ResolvedPath makes them full again.
 */
#include "editor/document/SettingsPlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString settingsName = QStringLiteral("VespiraStudio.ini");

} // namespace

QString EditorSettingsFile(const QString& programDir)
{
    const QString beside = QDir(programDir).filePath(settingsName);
    if (QFileInfo(programDir).isWritable() && (!QFileInfo::exists(beside) || QFileInfo(beside).isWritable()))
        return beside;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vespira");
    const QString own = folder + QLatin1Char('/') + settingsName;
    // The first start of this user takes the settings the program came with.
    if (!QFileInfo::exists(own) && QFileInfo::exists(beside) && QDir().mkpath(folder))
        QFile::copy(beside, own);
    return own;
}

QString StoredPath(const QString& path, const QString& programDir)
{
    if (path.isEmpty() || programDir.isEmpty())
        return path;
    const QDir program(programDir);
    const QString relative = program.relativeFilePath(QDir::cleanPath(path));
    // A path outside the program folder comes out as ".." or "../…" and is kept whole; with
    // program /opt/app, /opt/app/skins/a.ini is stored as "skins/a.ini" but /opt/b.ini stays as it
    // is.
    if (QDir::isAbsolutePath(relative) || relative == QStringLiteral("..") || relative.startsWith(QStringLiteral("../")))
        return path;
    return relative;
}

QString ResolvedPath(const QString& stored, const QString& programDir)
{
    if (stored.isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    return QDir::cleanPath(QDir(programDir).filePath(stored));
}
