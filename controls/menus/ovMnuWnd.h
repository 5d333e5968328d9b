#pragma once

#include <QObject>
#include <QPointer>

class QMenu;

// The adapter of one pop-up menu window: it gives the menu the shared menu
// style, cuts the window to the skin's menu frame when it is shown or
// resized, and when the menu closes frees every menu's cache and has the
// menus still open repaint.
class TovMnuWnd : public QObject
{
    Q_OBJECT

public:
    explicit TovMnuWnd(QMenu* menu);

    // The adapter of menu, or nullptr.
    static TovMnuWnd* Of(const QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShapeMenuWindow();
    void MenuClosed();

    QPointer<QMenu> menu_;
};

// Gives every pop-up menu and menu bar of the application the menu style as
// it is polished (and pop-up menus their adapter). Called once by programs
// with skinned windows; calling it again changes nothing.
void InstallMenuSkinning();

// Hands the pop-up menus owner already has to the skinned menus (those
// polished before the menus were hooked are dressed at once) and hooks the
// menus it makes later.
void HookPopupMenus(QObject* owner);
