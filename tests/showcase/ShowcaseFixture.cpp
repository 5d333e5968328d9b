/*
 * Sets up the fixture's process-wide state and gives the tests helpers that write skin folders,
 * publish a skin through the registry and sample a skinned button. The constructor points three
 * environment variables at the temporary folders and sends the registry to a private file. The
 * destructor clears that file name again, so no later test reads or writes this test's registry.
 */
#include "ShowcaseFixture.h"

#include "controls/Setup.h"
#include "dialogs/PreviewLink.h"

#include <QFile>
#include <QTabWidget>

ShowcaseTest::ShowcaseTest()
    : programDir_("VESPIRA_PROGRAM_DIR", QFile::encodeName(program.path() + QStringLiteral("/"))),
      configDir_("XDG_CONFIG_HOME", QFile::encodeName(config.path())),
      runtimeDir_("XDG_RUNTIME_DIR", QFile::encodeName(sockets_.path()))
{
    // Called before any form exists, so skin broadcasts are in place when a test builds its first
    // form.
    InstallSkinBroadcast();
    TRegistry::SetFileName(config.file(QStringLiteral("vespira/registry.ini")));
    program.makeDir(QStringLiteral("Skins"));
}

ShowcaseTest::~ShowcaseTest() { TRegistry::SetFileName(QString()); }

void ShowcaseTest::addSkin(const QString& name, const QColor& button) const
{
    // Packs red into the low byte, then green, then blue: (0, 128, 255) gives 0 | 128<<8 | 255<<16
    // = 16744448.
    const int color = button.red() | button.green() << 8 | button.blue() << 16;
    // Transparency, gradient and image percent are all zero, so the button face is the plain
    // colour alone and buttonColor can compare it exactly.
    addSkinText(name, "[GLOBALINFO]\r\nVERSION=6.22\r\n[BUTTON]\r\nCOLOR=" + QByteArray::number(color)
                          + "\r\nTRANSPARENCY=0\r\nGRADIENTPERCENT=0\r\nIMAGEPERCENT=0\r\n");
}

void ShowcaseTest::addSkinText(const QString& name, const QByteArray& options) const
{
    program.write(QStringLiteral("Skins/") + name + QStringLiteral("/Options.dat"), options);
}

QString ShowcaseTest::skinsPath() const { return program.file(QStringLiteral("Skins")); }

void ShowcaseTest::publish(const QString& sourcesPath, const QString& skinName) const
{
    // The edit-mode form reads both values on each load, so tests publish again before ReloadSkin
    // whenever they switch skins.
    ASSERT_TRUE(TRegistry::WriteStrings(PreviewRegistryKey,
                                        {{QStringLiteral("SourcesPath"), sourcesPath}, {QStringLiteral("SkinName"), skinName}}));
}

TsButton* ShowcaseTest::firstButton(const TShowcaseForm& form)
{
    auto* button = form.Pages()->widget(0)->findChild<TsButton*>();
    // Records a failure but still returns, so a caller that goes on with the null button fails
    // loudly at once.
    EXPECT_NE(button, nullptr);
    return button;
}

QColor ShowcaseTest::buttonColor(const TShowcaseForm& form)
{
    TsButton* button = firstButton(form);
    button->RebuildCache();
    const QImage image = button->grab().toImage();
    // Samples four pixels in from the left edge at half height, not the true centre.
    return image.pixelColor(4, image.height() / 2);
}
