#include "window/waylandconnection.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

WaylandConnection WaylandConnection::ofApplication()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return WaylandConnection(nullptr);
    }
    // Qt 6.4 reaches its display only through the platform's native interface.
    return WaylandConnection(static_cast<wl_display *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")));
}

void WaylandConnection::flush() const
{
    // A full socket or a lost compositor is left to Qt, which sends the rest when it next can
    // and reports a lost compositor itself.
    if (display) {
        wl_display_flush(display);
    }
}
