/*
 * Keeps string values in an INI-style text file of bracketed sections holding name=value lines,
 * with section and value names matched case-insensitively. Each write reads the whole file, merges
 * the new values into the matching section (appending the section or value when absent), renders
 * the text again and replaces the file through QSaveFile, skipping the write when nothing changed.
 * Each read parses the file anew, so the only state kept between calls is the file name given to
 * SetFileName, which takes effect from the next read or write.
 */
#include "platform/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Empty until SetFileName is called; while it is empty FileName falls back to the generic config
// location.
QString& overriddenFileName()
{
    static QString fileName;
    return fileName;
}

struct Section
{
    QString name;
    TRegistry::Values values;
};

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Lines before the first header and lines without a name before '=' (such as "=x" or plain text)
// are dropped; a header repeated in the file gives a second section. A missing or unreadable file
// gives no sections.
QList<Section> readSections(const QString& fileName)
{
    QList<Section> sections;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            sections.append({trimmed.mid(1, trimmed.size() - 2), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && !sections.isEmpty())
            sections.last().values.append({line.left(equals).trimmed(), line.mid(equals + 1)});
    }
    return sections;
}

// Renders the canonical form, "[name]" then "name=value" lines, so lines readSections dropped are
// not written back.
QByteArray textOf(const QList<Section>& sections)
{
    QString text;
    for (const Section& section : sections) {
        text += QLatin1Char('[') + section.name + QStringLiteral("]\n");
        for (const auto& [name, value] : section.values)
            text += name + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// The first section matching case-insensitively, else a new one appended under key as the caller
// spells it; the reference stays valid only until the list changes again.
Section& sectionForWrite(QList<Section>& sections, const QString& key)
{
    for (Section& section : sections) {
        if (sameName(section.name, key))
            return section;
    }
    sections.append({key, {}});
    return sections.last();
}

// Replaces the first value whose name matches, keeping the spelling already stored; otherwise
// appends.
void setValue(TRegistry::Values& values, const QString& name, const QString& value)
{
    for (auto& entry : values) {
        if (sameName(entry.first, name)) {
            entry.second = value;
            return;
        }
    }
    values.append({name, value});
}

// A value is one line of the file.
QString oneLine(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

} // namespace

QString TRegistry::FileName()
{
    if (!overriddenFileName().isEmpty())
        return overriddenFileName();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/vespira/registry.ini");
}

void TRegistry::SetFileName(const QString& fileName) { overriddenFileName() = fileName; }

bool TRegistry::WriteStrings(const QString& key, const Values& values)
{
    const QString fileName = FileName();
    QList<Section> sections = readSections(fileName);
    // The parsed file rendered again, not its raw bytes: comparing it with text finds only changed
    // values, so a file differing merely in layout is not rewritten.
    const QByteArray before = textOf(sections);
    Section& section = sectionForWrite(sections, key);
    for (const auto& [name, value] : values)
        setValue(section.values, name, oneLine(value));
    const QByteArray text = textOf(sections);
    // Values written again as they are (the editor does on every publish)
    // cost no rewrite: a replaced file is synced to disk, which takes long.
    if (text == before && QFileInfo(fileName).isFile())
        return true;

    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Unbuffered, so a short write (a full disk) is seen before the rename.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    // commit puts the new file in place only when everything before succeeded; on failure the old
    // file stays as it was.
    return file.commit();
}

// Searches every section of that name in file order; an empty string both for a missing value and
// for one stored empty.
QString TRegistry::ReadString(const QString& key, const QString& name)
{
    for (const Section& section : readSections(FileName())) {
        if (!sameName(section.name, key))
            continue;
        for (const auto& [valueName, value] : section.values) {
            if (sameName(valueName, name))
                return value;
        }
    }
    return {};
}
