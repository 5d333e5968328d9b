/*
 * Runs the library's start-up hooks in sequence: skin broadcasts to application forms, change
 * animation, menu and dialog skinning, then manager messages as warnings.
 */
#include "controls/Setup.h"

#include "controls/core/sSkinBroadcast.h"
#include "controls/form/ovProvider.h"
#include "controls/form/sWindowAnimation.h"
#include "controls/menus/ovMnuWnd.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"
#include "platform/Dialogs.h"

#include <QString>

void InstallSkinBroadcast()
{
    SetSkinBroadcast(BroadcastToApplicationForms);
    InstallSkinChangeAnimation();
    InstallMenuSkinning();
    InstallDialogSkinning();
    // Message text is read as Latin-1.
    TsSkinManager::SetMessageHandler(
        [](const std::string& text) { AppDialogs().Warning(QString::fromLatin1(text.c_str())); });
}
