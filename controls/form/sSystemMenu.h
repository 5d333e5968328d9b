#pragma once

#include <QMenu>
#include <QPointer>

class TsSkinProvider;

// The skinned form's system menu: restore, move, size, minimize, maximize
// and close, shown and enabled as the form's state allows, optionally
// preceded by a submenu of the available skins.
class TsSystemMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TsSystemMenu(TsSkinProvider* provider);

    // Shows and enables the items by the form's state.
    void Refresh();
    // Rebuilds the skins submenu (first item, "SkinSelectItem") from the
    // manager's skins; none when it has no skins.
    void MakeSkinItems();
    QAction* Item(const char* name) const;

private:
    QAction* AddItem(const char* name, const QString& text, void (TsSystemMenu::*handler)());
    void Restore();
    void Move();
    void Size();
    void Minimize();
    void Maximize();
    void CloseForm();
    void RemoveSkinItems();

    QPointer<TsSkinProvider> provider_;
};
