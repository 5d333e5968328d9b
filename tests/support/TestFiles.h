#pragma once

#include <QTemporaryDir>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A scratch folder that lives as long as the test and small file helpers on it.
class TestFolder
{
public:
    TestFolder();
    QString path() const;
    QString file(const QString& relative) const;
    // Writes bytes to a path below the folder, creating parent folders.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    QString makeDir(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

QByteArray readFileBytes(const QString& path);
std::vector<std::uint8_t> fileBytes(const QString& path);
// The names of the files in a folder (hidden and special ones too), sorted.
QStringList filesIn(const QString& folder);
// A file of the test data kept in the repository (tests/data).
QString sharedTestData(const QString& relative);
