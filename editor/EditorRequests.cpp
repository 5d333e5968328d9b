/*
 * Lets other programs reach the editor through a hidden window found by its caption. When the
 * show-section message arrives, it takes the waiting edit request, opens the skin folder named
 * there if there is one, selects the section and key in the main form, and brings the form to the
 * front.
 */
#include "editor/EditorRequests.h"

#include "dialogs/EditorLink.h"
#include "editor/MainForm.h"
#include "platform/TWindowLink.h"

TEditorRequests::TEditorRequests(TMainForm& form) : form_(form)
{
    setObjectName(QStringLiteral("EditorRequests"));
    setWindowTitle(EditorLinkCaption());
    new TWindowLink(this);
}

void TEditorRequests::ShowWaitingRequest()
{
    const std::optional<TEditRequest> request = TakeEditRequest();
    if (!request)
        return;
    // A named folder that cannot be opened ends the request. An empty folder leaves the open skin
    // in place.
    if (!request->SkinFolder.isEmpty() && !form_.OpenSkinFolder(request->SkinFolder))
        return;
    form_.SelectProblemPlace(request->Section, request->Key);
    // A minimised form is restored first, so raising it shows it.
    if (form_.isMinimized())
        form_.showNormal();
    form_.raise();
    form_.activateWindow();
}

bool TEditorRequests::event(QEvent* event)
{
    if (event->type() != TWindowMessageEvent::EventType())
        return QWidget::event(event);
    const auto* message = static_cast<const TWindowMessageEvent*>(event);
    if (message->Message == EditorMessage && message->First == EditorShowSectionRequest)
        ShowWaitingRequest();
    // Every window message counts as handled, recognised or not.
    return true;
}
