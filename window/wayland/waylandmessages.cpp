#include "window/wayland/waylandmessages.h"

#include "window/wayland/waylandcomplaints.h"
#include "window/wayland/waylandreconnection.h"

#include <QRegularExpression>

#include <sys/resource.h>

namespace {
constexpr rlim_t kilobyte = 1024;

QString inParentheses(const QString &detail)
{
    return detail.isEmpty() ? QString() : " (" + detail + ")";
}

// Shared memory is a file: a limit on file sizes is the likeliest reason it cannot be had.
QString fileSizeLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return {};
    }
    return QStringLiteral("the limit on file size is %1 kB, ulimit -f")
        .arg(limit.rlim_cur / kilobyte);
}
} // namespace

WaylandMessages::WaylandMessages()
{
    keepWaylandComplaints();
}

// Qt's Wayland plugin says either once and then ends the program itself, except where it makes
// a new connection after the first (see WaylandReconnection); it says that one on the main
// thread, and a lost connection found in a blocking read on any.
PlatformMessages::Reading WaylandMessages::read(const QString &message) const
{
    if (message.startsWith(QLatin1String("The Wayland connection broke. ")) &&
        WaylandReconnection::qtReconnects()) {
        return Reading::reconnects();
    }
    if (message.startsWith(QLatin1String("The Wayland connection broke"))) {
        return Reading::fatal(QStringLiteral("lost the connection to the display"));
    }
    // Qt goes on with no window the compositor could show, and nothing ends it.
    if (message.startsWith(QLatin1String("Loading shell integration failed"))) {
        return Reading::fatal(QStringLiteral("Qt could not load a shell to show the window in"));
    }
    // Qt goes on to paint into the buffer it could not make, and crashes.
    if (message.startsWith(QLatin1String("QWaylandShmBuffer: failed: "))) {
        return Reading::fatal("cannot make the window's shared memory: " +
                              message.section(": ", 2) + inParentheses(fileSizeLimit()));
    }
    if (message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
        return Reading::fatal("the connection to the display failed: " + message.section(": ", 1) +
                              inParentheses(lastWaylandComplaint()));
    }
    return Reading::notOurs();
}

// qt6-wayland is only recommended by Qt's packages, so an install without recommendations has
// Wayland sessions but no Wayland plugin.
QString WaylandMessages::explainStartFailure(const QString &complaint) const
{
    static const QRegularExpression missingPlugin(
        QStringLiteral("^Could not (find|load) the Qt platform plugin \"wayland"));
    if (missingPlugin.match(complaint).hasMatch()) {
        return "Qt's Wayland platform plugin is missing; install qt6-wayland, or use X11 with "
               "QT_QPA_PLATFORM=xcb (" +
               complaint + ")";
    }
    static const QRegularExpression libraryPrefix(QStringLiteral("^error: "));
    const QString said = lastWaylandComplaint().remove(libraryPrefix);
    return said.isEmpty() ? QString() : complaint + inParentheses(said);
}
