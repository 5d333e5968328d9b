#include "engine/sSkinKeys.h"
#include "engine/sSkinSource.h"

#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// The skin format document lists every key the loader reads, in a table row
// of its own giving the key's kind and, for numbers, its default: a key added
// to the loader, or a default changed, fails here until the document says so.
namespace {

QString Document()
{
    return QString::fromUtf8(readFileBytes(QStringLiteral(VESPIRA_SOURCE_DIR "/docs/skin-format.md")));
}

// The document's table row of a key: "| `KEY` | kind | default | effect |".
QStringList RowOf(const QString& document, const char* key)
{
    const QRegularExpression row(QStringLiteral("^\\| `%1` \\|(.*)\\|$").arg(QLatin1String(key)),
                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = row.match(document);
    if (!match.hasMatch())
        return {};
    QStringList cells = match.captured(1).split(QLatin1Char('|'));
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

QString KindWord(TsKeyType type)
{
    switch (type) {
    case TsKeyType::Colour: return QStringLiteral("colour");
    case TsKeyType::Integer: return QStringLiteral("integer");
    case TsKeyType::Percent: return QStringLiteral("percent");
    case TsKeyType::Boolean: return QStringLiteral("boolean");
    case TsKeyType::Number: return QStringLiteral("number");
    case TsKeyType::Text: return QStringLiteral("text");
    case TsKeyType::Gradient: return QStringLiteral("gradient");
    case TsKeyType::FileName: return QStringLiteral("file name");
    case TsKeyType::SectionName: return QStringLiteral("section name");
    case TsKeyType::Picture: return QStringLiteral("picture");
    }
    return {};
}

// How the document writes the default of a key whose default is a value.
QString DefaultWord(const TsSkinKey& key)
{
    switch (key.Type) {
    case TsKeyType::Boolean: return key.Default ? QStringLiteral("`TRUE`") : QStringLiteral("`FALSE`");
    case TsKeyType::Colour:
    case TsKeyType::Integer:
    case TsKeyType::Percent:
    case TsKeyType::Number: return QStringLiteral("`%1`").arg(key.Default);
    default: return {};
    }
}

void ExpectListed(const QString& document, std::span<const TsSkinKey> keys)
{
    for (const TsSkinKey& key : keys) {
        const QStringList cells = RowOf(document, key.Name);
        if (cells.size() != 3) {
            ADD_FAILURE() << key.Name << " has no row | `KEY` | kind | default | effect |";
            continue;
        }
        EXPECT_EQ(cells[0], KindWord(key.Type)) << key.Name;
        if (const QString word = DefaultWord(key); !word.isEmpty())
            EXPECT_TRUE(cells[1].startsWith(word)) << key.Name << ": " << cells[1].toStdString();
    }
}

TEST(SkinFormatDocument, ListsEveryKeyTheLoaderReadsWithItsKindAndDefault)
{
    const QString document = Document();
    ASSERT_FALSE(document.isEmpty());
    ExpectListed(document, SectionKeys());
    ExpectListed(document, SectionPictureKeys());
    ExpectListed(document, GlobalKeys());
}

TEST(SkinFormatDocument, NamesEveryStandardSection)
{
    const QString document = Document();
    const QString sections = QString::fromLatin1(readFileBytes(QStringLiteral(VESPIRA_SOURCE_DIR "/data/Sections.ini")));
    const QRegularExpression item(QStringLiteral("^Item\\d+=(\\S+)"), QRegularExpression::MultilineOption);
    int named = 0;
    for (const QRegularExpressionMatch& match : item.globalMatch(sections)) {
        ++named;
        EXPECT_TRUE(document.contains(QLatin1Char('`') + match.captured(1) + QLatin1Char('`')))
            << match.captured(1).toStdString();
    }
    EXPECT_GT(named, 50);
}

// The pictures and the worked example the document shows are in the repository.
TEST(SkinFormatDocument, ShowsOnlyPicturesThatExist)
{
    const QRegularExpression picture(QStringLiteral("\\]\\((skin-format/[^)]+\\.png)\\)"));
    int shown = 0;
    for (const QRegularExpressionMatch& match : picture.globalMatch(Document())) {
        ++shown;
        EXPECT_FALSE(readFileBytes(QStringLiteral(VESPIRA_SOURCE_DIR "/docs/") + match.captured(1)).isEmpty())
            << match.captured(1).toStdString();
    }
    EXPECT_GT(shown, 10);
}

// The skin the document builds loads as it is, with nothing to bring into range.
TEST(SkinFormatDocument, TheWorkedExampleLoadsCleanly)
{
    TsSkinModel model;
    int notes = 0;
    const TResult<> loaded =
        LoadSkinFromPath(model, VESPIRA_SOURCE_DIR "/docs/skin-format/Tiny", [&](const TsLoadNote&) { ++notes; });
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(notes, 0);
    EXPECT_GE(model.SectionIndexOf("SPEEDBUTTON"), 0);
    EXPECT_GE(model.MaskIndexOf(model.SectionIndexOf("BUTTON"), "BUTTON", "BORDERSMASK"), 0);
}

} // namespace
