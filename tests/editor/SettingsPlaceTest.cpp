#include "editor/document/SettingsPlace.h"

#include "support/ScopedProcessSettings.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(SettingsPlace, PathsInsideTheProgramFolderAreStoredRelativeToIt)
{
    const QString program = QStringLiteral("/opt/vespira");
    const struct
    {
        const char* path;
        const char* stored;
    } cases[] = {
        {"/opt/vespira/Skins", "Skins"},
        {"/opt/vespira/Skins/Out/", "Skins/Out"},
        {"/opt/vespira", "."},
        {"/opt/vespira-old/Skins", "/opt/vespira-old/Skins"},
        {"/opt/other", "/opt/other"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString stored = StoredPath(QLatin1String(c.path), program);
        EXPECT_EQ(stored, QLatin1String(c.stored));
        // Read back, it is the same place; from a moved folder, the moved one.
        EXPECT_EQ(ResolvedPath(stored, program), *c.path ? QDir::cleanPath(QLatin1String(c.path)) : QString());
        if (QDir::isRelativePath(stored) && !stored.isEmpty())
            EXPECT_TRUE(ResolvedPath(stored, QStringLiteral("/home/me/vespira")).startsWith(QStringLiteral("/home/me/vespira")));
    }
}

TEST(SettingsPlace, AProgramFolderThatCannotBeWrittenKeepsSettingsPerUser)
{
    TestFolder program;
    TestFolder config;
    const ScopedEnvironmentVariable home("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(EditorSettingsFile(program.path()), program.file(QStringLiteral("VespiraStudio.ini")));

    // An installed program in a folder this user cannot write (here: one that
    // is not there) starts from the settings it came with, in the user's own file.
    const QString installed = program.file(QStringLiteral("missing"));
    EXPECT_EQ(EditorSettingsFile(installed), config.file(QStringLiteral("vespira/VespiraStudio.ini")));
    EXPECT_FALSE(QFile::exists(config.file(QStringLiteral("vespira/VespiraStudio.ini"))));
}
