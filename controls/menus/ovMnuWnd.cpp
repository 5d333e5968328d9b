/*
 * Hooks the application so that each menu and menu bar gets the shared TovMenuStyle when it is
 * polished, and each pop-up menu gets one TovMnuWnd child. The adapter watches its own menu's
 * events. On show or resize it masks the window to the skin cache's shape, and on hide it frees
 * the painter's caches and repaints other visible pop-ups so they rebuild. InstallMenuSkinning
 * sets up the hook, and HookPopupMenus also dresses menus that were polished earlier.
 */
#include "controls/menus/ovMnuWnd.h"

#include "controls/adapters/ovAdapterStyle.h"
#include "controls/menus/ovMenuStyle.h"
#include "controls/menus/sSkinableMenus.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>

namespace {

// The shared menu style for a menu or menu bar, and the adapter for a menu.
void DressMenu(QWidget* widget)
{
    TovMenuStyle* style = SharedStyleOf<TovMenuStyle>();
    // The check stops repeated polish events from setting the style again.
    if (widget->style() != style)
        widget->setStyle(style);
    // Of finds an adapter by its object name, so a menu polished more than once gets only one
    // adapter.
    if (auto* menu = qobject_cast<QMenu*>(widget); menu && !TovMnuWnd::Of(menu))
        new TovMnuWnd(menu);
}

// Sees menus and menu bars being polished and dresses them.
class TsMenuHook : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only polish events matter, and the filter never consumes an event.
        if (event->type() != QEvent::Polish)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)))
            DressMenu(widget);
        return false;
    }
};

} // namespace

// The adapter is the menu's child, so it is deleted with the menu. menu_ is a QPointer, so it
// reads null once the menu is gone.
TovMnuWnd::TovMnuWnd(QMenu* menu) : QObject(menu), menu_(menu)
{
    setObjectName(QStringLiteral("TovMnuWnd"));
    menu->installEventFilter(this);
}

TovMnuWnd* TovMnuWnd::Of(const QMenu* menu)
{
    return menu->findChild<TovMnuWnd*>(QStringLiteral("TovMnuWnd"), Qt::FindDirectChildrenOnly);
}

bool TovMnuWnd::eventFilter(QObject* watched, QEvent* event)
{
    // A menu being destroyed is a QMenu no more (its last events, focus out
    // among them, come from the widget's destructor): nothing to do then.
    const auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || menu != menu_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize: ShapeMenuWindow(); break;
    case QEvent::Hide: MenuClosed(); break;
    default: break;
    }
    return false;
}

void TovMnuWnd::ShapeMenuWindow()
{
    TsSkinableMenus* painter = PopupPainterOf(menu_);
    // Without a painter, or with an empty size, any mask is removed so the whole window shows.
    if (!painter || menu_->width() <= 0 || menu_->height() <= 0) {
        menu_->clearMask();
        return;
    }
    const QList<QAction*> items = menu_->actions();
    // This prepares the line the same way and uses the same 16×16 glyph as the style, and the
    // cache is keyed by menu and size, so it finds the style's entry instead of building another.
    const bool line = painter->PrepareExtraLine(items.isEmpty() ? nullptr : items.front());
    const TsMenuCache& entry = painter->FindMenuCache(menu_, menu_->width(), menu_->height(), TSize{16, 16}, line);
    if (entry.RegionParts.empty()) {
        menu_->clearMask();
        return;
    }
    // The mask is the whole rectangle minus each region part the cache collected from the border
    // mask.
    QRegion region(menu_->rect());
    for (const TRect& part : entry.RegionParts)
        region -= QRect(part.Left, part.Top, part.Width(), part.Height());
    menu_->setMask(region);
}

void TovMnuWnd::MenuClosed()
{
    TsSkinableMenus* painter = PopupPainterOf(menu_);
    if (!painter)
        return;
    // This frees every cached menu bitmap, not just this menu's, so open menus are updated to
    // rebuild theirs.
    painter->FreeMenuCaches();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(window) && window != menu_ && window->isVisible())
            window->update();
}

void InstallMenuSkinning()
{
    // A static QPointer makes a second call do nothing while the hook lives and makes a new hook
    // if the old one was deleted. Nothing happens before a QApplication exists.
    static QPointer<TsMenuHook> hook;
    if (!hook && qApp) {
        hook = new TsMenuHook(qApp);
        qApp->installEventFilter(hook);
    }
}

void HookPopupMenus(QObject* owner)
{
    InstallMenuSkinning();
    if (!owner)
        return;
    // Menus not yet polished are skipped here, since the hook dresses them when their polish event
    // arrives.
    for (QMenu* menu : owner->findChildren<QMenu*>())
        if (menu->testAttribute(Qt::WA_WState_Polished))
            DressMenu(menu);
}
