/*
 * Keeps the wheel away from unfocused controls by resending the wheel event to the viewport of the
 * nearest enclosing scroll area.
 */
#include "editor/widgets/TFocusedWheel.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

void TFocusedWheel::Install(QWidget* control)
{
    // StrongFocus leaves out wheel focus, so turning the wheel never focuses the control by
    // itself.
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new TFocusedWheel(control));
}

bool TFocusedWheel::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* control = static_cast<QWidget*>(watched);
    if (event->type() != QEvent::Wheel || control->hasFocus())
        return false;
    // Walks up from the control's parent and stops at the first scroll area found.
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        if (QAbstractScrollArea* page = qobject_cast<QAbstractScrollArea*>(parent)) {
            QCoreApplication::sendEvent(page->viewport(), event);
            break;
        }
    }
    // Returning true swallows the wheel event even when no scroll area encloses the control.
    return true;
}
