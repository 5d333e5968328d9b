#include "controls/sSkinBroadcast.h"
#include "controls/sSystemColors.h"
#include "dialogs/SkinnedDialogs.h"
#include "platform/QuietPlatform.h"
#include "showcase/TShowcaseForm.h"

#include <QApplication>

// VespiraShowcase [/edit] [--state FILE]
//   /edit         show the skin the editor published and follow its requests
//   --state FILE  write what the window shows to FILE after every change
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
    if (const qsizetype state = arguments.indexOf(QStringLiteral("--state")); state >= 0 && state + 1 < arguments.size())
        form.SetStateFile(arguments[state + 1]);
    form.show();
    return app.exec();
}
