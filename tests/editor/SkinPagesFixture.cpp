/*
 * Helpers for the SkinPagesTest fixture: they open a single skin called Aqua, select sections, and
 * read back what was published. optionsBytes, written and writtenValue re-read Options.dat on
 * every call, so they always reflect the latest publication.
 */
#include "SkinPagesFixture.h"

#include <QListWidget>

std::unique_ptr<TMainForm> SkinPagesTest::open(const QByteArray& options, const QByteArray& sectionsIni)
{
    // With empty text, no Sections.ini is written.
    if (!sectionsIni.isEmpty())
        program.write(QStringLiteral("Sections.ini"), sectionsIni);
    addSkin(QStringLiteral("Aqua"), options);
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\n");
    std::unique_ptr<TMainForm> form = start();
    chooseSkin(*form, QStringLiteral("Aqua"));
    return form;
}

void SkinPagesTest::select(TMainForm& form, const QString& section)
{
    const QList<QListWidgetItem*> found = Control<QListWidget>(form, "ListBoxSections")->findItems(section, Qt::MatchExactly);
    // A failing ASSERT only returns from this helper, so the test goes on with no section newly
    // selected.
    ASSERT_EQ(found.size(), 1) << section.toStdString();
    // Choosing the entry that is already selected still makes it current.
    Control<QListWidget>(form, "ListBoxSections")->clearSelection();
    Control<QListWidget>(form, "ListBoxSections")->setCurrentItem(found.constFirst());
}

QByteArray SkinPagesTest::optionsBytes() const { return program.read(QStringLiteral("Skins/Aqua/Options.dat")); }

TMemIniFile SkinPagesTest::written() const
{
    TMemIniFile document;
    document.SetText(optionsBytes().toStdString());
    return document;
}

QByteArray SkinPagesTest::writtenValue(const char* section, const char* key) const
{
    // The "(absent)" default tells a missing key apart from one that holds an empty value.
    return QByteArray::fromStdString(written().ReadString(section, key, "(absent)"));
}

// Emptying the registry file makes publishedSinceForget true only after a later publication writes
// SkinName=Aqua again.
void SkinPagesTest::forgetPublications() const { program.write(QStringLiteral("config/registry.ini"), ""); }

bool SkinPagesTest::publishedSinceForget() const { return registry().contains("SkinName=Aqua"); }
