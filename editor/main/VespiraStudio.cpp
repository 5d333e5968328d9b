#include "controls/Setup.h"
#include "controls/core/sSystemColors.h"
#include "dialogs/SkinnedDialogs.h"
#include "editor/EditorRequests.h"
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
    // Other programs (the style plugin's inspector) ask it to show a section.
    TEditorRequests requests(mainForm);
    return app.exec();
}
