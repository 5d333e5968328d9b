/*
 * Adapts a tool bar's tool buttons as TOOLBUTTON buttons, leaving Qt's extension button without an
 * adapter.
 */
#include "controls/adapters/ovToolBarWnd.h"
#include "controls/adapters/ovButtonWnd.h"

#include <QToolButton>

void TovToolBarVCLWnd::AdoptChild(QWidget* child)
{
    if (qobject_cast<QToolButton*>(child) && child->objectName() != QLatin1String("qt_toolbar_ext_button"))
        Keep(Create<TovBitBtnWnd>(child, false, "TOOLBUTTON", Manager, nullptr));
}
