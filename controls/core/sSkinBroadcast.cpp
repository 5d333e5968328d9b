#include "controls/core/sSkinBroadcast.h"

#include "controls/core/DevicePaint.h"
#include "controls/core/PaintCache.h"
#include "controls/core/SkinCommands.h"
#include "controls/core/ovGlowEffect.h"
#include "controls/core/sCommonData.h"
#include "engine/sSkinCommand.h"
#include "engine/sSkinManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace {

bool IsSkinnedControl(QWidget* widget)
{
    return SendSkinCommand(widget, SkinCmdIsSkinned, 0) == 1;
}

// A receiver may delete windows: walk guarded copies of the child list.
QList<QPointer<QWidget>> ChildWidgets(const QWidget* container)
{
    QList<QPointer<QWidget>> children;
    for (QObject* child : container->children())
        if (child && child->isWidgetType())
            children.append(static_cast<QWidget*>(child));
    return children;
}

// The controls under container that wear the section the command names are
// told the skin was set and refreshed, as after a load; they hand that on to
// what they hold, which shows them through. Nothing else hears of it.
void RefreshSectionWearers(QWidget* container, const SkinCommandEvent& changed)
{
    for (const QPointer<QWidget>& child : ChildWidgets(container)) {
        if (!child)
            break;
        const TsCommonData* data = SkinDataOf(child);
        if (!data || data->SectionIndex != changed.Argument || data->ActiveManager() != ManagerIn(changed)) {
            RefreshSectionWearers(child, changed);
            continue;
        }
        SendSkinCommand(child, SkinCmdSetSkin, changed.Param);
        if (child)
            SendSkinCommand(child, SkinCmdRefresh, changed.Param);
    }
}

} // namespace

void BroadcastSkinCommand(QWidget* container, SkinCommandEvent& event)
{
    // A window that is deleting its children holds null entries for those gone.
    for (const QPointer<QWidget>& child : ChildWidgets(container)) {
        if (!child)
            break;
        if (IsSkinnedControl(child))
            QCoreApplication::sendEvent(child, &event);
        else
            BroadcastSkinCommand(child, event);
    }
}

void BroadcastToApplicationForms(SkinCommandEvent& event)
{
    // Glows show the look of the skin they were made in.
    if (event.SubCommand == SkinCmdSetSkin || event.SubCommand == SkinCmdRemoveSkin)
        HideAllGlows();
    // The pictures shared in the skin's look before are never shown again
    // (a section's values are not part of their keys).
    if (event.SubCommand == SkinCmdSetSkin || event.SubCommand == SkinCmdRemoveSkin
        || event.SubCommand == SkinCmdRefresh || event.SubCommand == SkinCmdSectionChanged) {
        TPaintCache::Shared().ForgetOwner(ManagerIn(event));
        ForgetDeviceSkins(ManagerIn(event));
    }
    QList<QPointer<QWidget>> forms;
    for (QWidget* form : QApplication::topLevelWidgets())
        forms.prepend(form);
    if (event.SubCommand == SkinCmdSectionChanged) {
        for (const QPointer<QWidget>& form : forms)
            if (form)
                RefreshSectionWearers(form, event);
        return;
    }
    QList<QObject*> reached;
    auto deliver = [&](QPointer<QObject> form) {
        reached.append(form.data());
        QCoreApplication::sendEvent(form.data(), &event);
        if (auto* widget = qobject_cast<QWidget*>(form.data())) // none when the form went away meanwhile
            BroadcastSkinCommand(widget, event);
    };
    for (const QPointer<QWidget>& form : forms)
        if (form && !IsSkinnedControl(form))
            deliver(form.data());
    // Forms with their own skinning answer as skinned: they are reached here.
    const std::vector<QPointer<QObject>> registered = TsSkinManager::SkinnedForms();
    for (const QPointer<QObject>& form : registered)
        if (form && !reached.contains(form.data()))
            deliver(form);
}
