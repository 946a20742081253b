#include "window/wayland/waylandreconnection.h"

#include <QLibraryInfo>
#include <QVersionNumber>
#include <QtGlobal>

#include <wayland-client-core.h>

namespace {
// The first Qt whose Wayland plugin reconnects.
const QVersionNumber firstReconnectingQt(6, 6);
} // namespace

// Qt's own attempt, when no compositor answers, ends the program silently: a compositor that is
// not there now is reported as a lost connection instead.
bool WaylandReconnection::qtReconnects()
{
    if (QLibraryInfo::version() < firstReconnectingQt ||
        !qEnvironmentVariableIsSet("QT_WAYLAND_RECONNECT")) {
        return false;
    }
    wl_display *probe = wl_display_connect(nullptr);
    if (!probe) {
        return false;
    }
    wl_display_disconnect(probe);
    return true;
}
