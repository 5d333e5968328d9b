#include "MainFormFixture.h"

#include "editor/document/TSkinDocument.h"
#include "editor/SelectImageDialog.h"
#include "editor/sGradBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QSlider>
#include <QTabWidget>

#include <utility>

// Not a check: with VESPIRA_SCREENSHOT naming a PNG file, this opens a copy of
// the bundled sample skins and saves a picture of the main window there (the
// README's screenshot is made this way).
TEST_F(MainFormTest, Screenshot)
{
    const QString target = qEnvironmentVariable("VESPIRA_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "set VESPIRA_SCREENSHOT to a PNG file name to take the screenshot";

    const QDir samples(QStringLiteral(VESPIRA_SOURCE_DIR "/data/Skins"));
    QDirIterator files(samples.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        program.write(QStringLiteral("Skins/") + samples.relativeFilePath(file), readFileBytes(file));
    }
    writeSettings("[Options]\r\nSkinsPath=" + skinsPath().toLocal8Bit() + "\r\nMainFormTop=0\r\nMainFormLeft=0\r\n");
    const auto form = start();
    form->show();
    chooseSkin(*form, QStringLiteral("Slate"));
    Control<QListWidget>(*form, "ListBoxSections")->setCurrentRow(0);
    ASSERT_TRUE(form->grab().save(target));
    // The other two pages beside it ("-global", "-options" before ".png").
    QTabWidget* pages = Control<QTabWidget>(*form, "PageControlMain");
    for (const auto& [index, suffix] : {std::pair{1, "-global"}, std::pair{2, "-options"}}) {
        pages->setCurrentIndex(index);
        QString name = target;
        name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String(suffix));
        ASSERT_TRUE(form->grab().save(name));
    }
    // The image selection tool on the first section's border picture ("-image-tool").
    pages->setCurrentIndex(0);
    const QString section = Control<QListWidget>(*form, "ListBoxSections")->item(0)->text();
    TFormSelectImage tool(form->SettingsFileName);
    tool.SetToolImage(*form->Document().MasterBitmap);
    tool.LoadMasterValue(form->Document().Read(section, QStringLiteral("BORDERSMASK"), QString()).toStdString());
    tool.show();
    tool.sTrackBar1->setValue(6);
    QString toolShot = target;
    toolShot.insert(toolShot.lastIndexOf(QLatin1Char('.')), QStringLiteral("-image-tool"));
    ASSERT_TRUE(tool.grab().save(toolShot));
    tool.close();
    // A skin where every section has something to fix ("-problems").
    program.write(QStringLiteral("Skins/All broken/Options.dat"),
                  readFileBytes(sharedTestData(QStringLiteral("skins/AllBroken/Options.dat"))));
    form->ScanSkins();
    chooseSkin(*form, QStringLiteral("All broken"));
    QString problemsShot = target;
    problemsShot.insert(problemsShot.lastIndexOf(QLatin1Char('.')), QStringLiteral("-problems"));
    ASSERT_TRUE(form->grab().save(problemsShot));
}

// Not a check either: with VESPIRA_SCREENSHOT set, the gradient builder's
// picture is saved beside the main window's ("-gradient" before ".png").
TEST(GradientBuilder, Screenshot)
{
    QString target = qEnvironmentVariable("VESPIRA_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "set VESPIRA_SCREENSHOT to a PNG file name to take the screenshot";
    target.insert(target.lastIndexOf(QLatin1Char('.')), QStringLiteral("-gradient"));
    TGradBuilder builder;
    builder.show();
    ASSERT_TRUE(builder.grab().save(target));
}
