/*
 * Builds the form's system menu as a QMenu on the form and keeps its items in line with the
 * provider's rules. Items are known by object name: Refresh finds each one through Item and sets
 * whether it is shown and enabled from the provider's TsFormButtons. MakeSkinItems puts a submenu
 * of the active manager's skin names, then a separator, at the top, and RemoveSkinItems takes them
 * off again. The item handlers pass each command on to the provider or the form.
 */
#include "controls/form/sSystemMenu.h"

#include "controls/form/sSkinProvider.h"
#include "engine/sSkinManager.h"

#include <QActionGroup>
#include <QCursor>

namespace {

// Object name of the skin submenu's action; the skin items inside it add their index, so only the
// submenu's action matches it exactly.
const char* const SkinItemName = "SkinSelectItem";

} // namespace

// Refresh looks each item up by these object names, so the names used here and there must match.
TsSystemMenu::TsSystemMenu(TsSkinProvider* provider) : QMenu(provider->Form()), provider_(provider)
{
    setObjectName("SysMenu");
    AddItem("ovIR", "Restore", &TsSystemMenu::Restore);
    AddItem("ovIM", "Move", &TsSystemMenu::Move);
    AddItem("ovIS", "Size", &TsSystemMenu::Size);
    AddItem("ovIN", "Minimize", &TsSystemMenu::Minimize);
    AddItem("ovIX", "Maximize", &TsSystemMenu::Maximize);
    addSeparator();
    AddItem("ovIC", "Close", &TsSystemMenu::CloseForm);
}

QAction* TsSystemMenu::AddItem(const char* name, const QString& text, void (TsSystemMenu::*handler)())
{
    QAction* action = addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QAction* TsSystemMenu::Item(const char* name) const
{
    return findChild<QAction*>(name);
}

void TsSystemMenu::Refresh()
{
    if (!provider_)
        return;
    // Move stays listed in every state but is disabled while the form is minimized; Close is
    // always enabled when it is shown.
    const TsFormButtons b = provider_->Buttons();
    const bool minimized = provider_->Form() && provider_->Form()->isMinimized();
    const auto set = [this](const char* name, bool shown, bool enabled) {
        QAction* item = Item(name);
        item->setVisible(shown);
        item->setEnabled(enabled);
    };
    set("ovIR", b.RestoreShown, b.RestoreEnabled);
    set("ovIM", true, b.MoveEnabled && !minimized);
    set("ovIS", b.SizeShown, b.SizeEnabled);
    set("ovIN", b.MinShown, b.MinEnabled);
    set("ovIX", b.MaxShown, b.MaxEnabled);
    set("ovIC", b.CloseShown, true);
}

void TsSystemMenu::RemoveSkinItems()
{
    const QList<QAction*> items = actions();
    // Skin items exist only when the first action is the skin submenu's; otherwise nothing is
    // removed.
    if (items.isEmpty() || items.front()->objectName() != QLatin1String(SkinItemName))
        return;
    QMenu* submenu = items.front()->menu();
    removeAction(items.front());
    if (items.size() > 1 && items[1]->isSeparator()) {
        removeAction(items[1]);
        delete items[1];
    }
    // The submenu owns its skin items and their action group, so deleting it frees them too.
    delete submenu;
}

void TsSystemMenu::MakeSkinItems()
{
    // The old skin items go first, so a rebuild never stacks a second submenu.
    RemoveSkinItems();
    TsSkinManager* manager = provider_ ? provider_->SkinData.ActiveManager() : nullptr;
    if (!manager)
        return;
    std::vector<std::string> names;
    manager->GetAllSkinNames(names, 2);
    if (names.empty())
        return;
    auto* submenu = new QMenu(QStringLiteral("Available skins"), this);
    submenu->menuAction()->setObjectName(SkinItemName);
    auto* group = new QActionGroup(submenu);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromLatin1(names[i].c_str());
        // The name is shown as it is ("&" is no accelerator here) and chosen
        // from the item's data, so names with "&" stay whole.
        QAction* item = submenu->addAction(QString(name).replace('&', QLatin1String("&&")));
        item->setObjectName(SkinItemName + QString::number(i));
        item->setData(name);
        item->setCheckable(true);
        item->setChecked(names[i] == manager->SkinName());
        group->addAction(item);
        // The manager is held weakly, so choosing a skin after the manager is gone does nothing.
        connect(item, &QAction::triggered, this, [manager = QPointer<TsSkinManager>(manager), name] {
            if (manager)
                manager->SetSkinName(name.toLatin1().toStdString());
        });
    }
    // The submenu and then a separator go before the present first item, the layout
    // RemoveSkinItems checks for.
    QAction* first = actions().front();
    insertMenu(first, submenu);
    insertSeparator(first);
}

void TsSystemMenu::Restore()
{
    if (provider_ && provider_->Form())
        provider_->Form()->showNormal();
}

void TsSystemMenu::Move()
{
    if (provider_)
        provider_->StartMoveOrSize(HTCAPTION, QCursor::pos());
}

void TsSystemMenu::Size()
{
    // Sizing starts as if from the bottom-right corner, at the cursor's present position.
    if (provider_)
        provider_->StartMoveOrSize(HTBOTTOMRIGHT, QCursor::pos());
}

void TsSystemMenu::Minimize()
{
    // The provider's window command is the same path a title button's release takes.
    if (provider_)
        provider_->RunSystemCommand(HTMINBUTTON);
}

void TsSystemMenu::Maximize()
{
    if (provider_ && provider_->Form())
        provider_->Form()->showMaximized();
    // The items are refreshed at once, so they follow the maximized state.
    Refresh();
}

void TsSystemMenu::CloseForm()
{
    if (provider_)
        provider_->RunSystemCommand(HTCLOSE);
}
