#include "controls/Setup.h"
#include "controls/core/sSystemColors.h"
#include "dialogs/SkinnedDialogs.h"
#include "platform/QuietPlatform.h"
#include "showcase/TShowcaseForm.h"

#include <QApplication>

// VespiraShowcase [/edit] [--state FILE] [--snapshot FILE]
//   /edit            show the skin the editor published and follow its requests
//   --state FILE     write what the window shows to FILE after every change
//   --snapshot FILE  write the window's picture (PNG) to FILE after every change
int main(int argc, char** argv)
{
    InstallQuietPlatformLimits();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vespira preview"));
    InstallSkinBroadcast();
    InstallSystemColors();
    InstallSkinnedDialogs();
    const QStringList arguments = app.arguments().mid(1);
    TShowcaseForm form(arguments.contains(QStringLiteral("/edit")));
    const auto option = [&arguments](const char* name) {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    };
    form.show();
    // The first look on screen, then its picture and the first state.
    QApplication::processEvents();
    form.repaint();
    form.SetSnapshotFile(option("--snapshot"));
    form.SetStateFile(option("--state"));
    return app.exec();
}
