/*
 * Bounds sizes by the available virtual area of the widget's screen, or the primary one.
 */
#include "controls/core/ScreenBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QSize AvailableScreenSize(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen the limit is QWIDGETSIZE_MAX, so sizes pass unchanged.
    return screen ? screen->availableVirtualGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QSize WithinScreen(QSize size, const QWidget* widget)
{
    return size.boundedTo(AvailableScreenSize(widget));
}
