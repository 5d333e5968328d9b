#include "dialogs/EditorLink.h"

#include <QCoreApplication>

// Another program asking the editor to show a section: EditorAskPeer FOLDER
// SECTION KEY. Exit status 0 when an editor was found and asked.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    return AskEditorToShow({arguments[1], arguments[2], arguments[3]}) ? 0 : 1;
}
