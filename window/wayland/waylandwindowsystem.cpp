#include "window/wayland/waylandwindowsystem.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

std::unique_ptr<WaylandWindowSystem> WaylandWindowSystem::create()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    // Qt 6.4 reaches its display only through the platform's native interface.
    auto *display = static_cast<wl_display *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    return std::unique_ptr<WaylandWindowSystem>(new WaylandWindowSystem(display));
}

void WaylandWindowSystem::afterDrawing([[maybe_unused]] bool pictureDrawn)
{
    // A full socket or a lost compositor is left to Qt, which sends the rest when it next can
    // and reports a lost compositor itself.
    if (display) {
        wl_display_flush(display);
    }
}
