#include "window/waylandconnection.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
// The library writes from whichever thread reads the connection.
std::mutex complaintLock;
std::array<char, 1024> complaint{};

void keepComplaint(const char *format, va_list arguments)
{
    const std::lock_guard<std::mutex> hold(complaintLock);
    std::vsnprintf(complaint.data(), complaint.size(), format, arguments);
}
} // namespace

WaylandConnection WaylandConnection::ofApplication()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return WaylandConnection(nullptr);
    }
    // A refused request is reported by the library on a line of its own and then by Qt as a
    // plain "protocol error"; the program's one-line report names both.
    wl_log_set_handler_client(keepComplaint);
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

QString WaylandConnection::lastComplaint()
{
    const std::lock_guard<std::mutex> hold(complaintLock);
    return QString::fromLocal8Bit(complaint.data()).trimmed();
}
