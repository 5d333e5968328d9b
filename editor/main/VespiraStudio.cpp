#include "controls/Setup.h"
#include "controls/core/sSystemColors.h"
#include "dialogs/SkinnedDialogs.h"
#include "editor/MainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vespira editor"));
    InstallSkinBroadcast();
    InstallSystemColors();
    InstallSkinnedDialogs();
    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
