#include "platform/WindowSystem.h"

#include <QGuiApplication>

bool OnWayland()
{
    // "wayland", "wayland-egl", "wayland-brcm": every flavour of Qt's Wayland platform.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
