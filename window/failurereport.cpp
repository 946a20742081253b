#include "window/failurereport.h"

#include "window/wayland/waylandcomplaints.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
constexpr int failureStatus = 1;

QtMessageHandler qtHandler = nullptr;
// The first complaint of the platform plugin, which says why it could not start.
QString platformComplaint;

[[noreturn]] void fail(const QString &reason)
{
    // Wayland's event thread and the main thread may both see the connection go: one line only.
    static std::atomic_flag reported;
    if (reported.test_and_set()) {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1)); // until the first ends the process
        }
    }
    reportFailure(reason);
    // Qt's state is past saving; running its exit handlers could crash or hang.
    std::_Exit(failureStatus);
}

QString inParentheses(const QString &detail)
{
    return detail.isEmpty() ? QString() : " (" + detail + ")";
}

// Why the platform plugin did not start, in one line: its first complaint, or Qt's own fatal
// message; with what the Wayland library said, and what to install where the plugin is missing
// (qt6-wayland is only recommended by Qt's packages, so an install without recommendations has
// Wayland sessions but no Wayland plugin).
QString startFailure(const QString &fatalMessage)
{
    const QString complaint =
        platformComplaint.isEmpty() ? fatalMessage.section('\n', 0, 0) : platformComplaint;
    static const QRegularExpression missingWayland(
        QStringLiteral("^Could not (find|load) the Qt platform plugin \"wayland"));
    if (missingWayland.match(complaint).hasMatch()) {
        return "Qt's Wayland platform plugin is missing; install qt6-wayland, or use X11 with "
               "QT_QPA_PLATFORM=xcb (" +
               complaint + ")";
    }
    static const QRegularExpression libraryPrefix(QStringLiteral("^error: "));
    return complaint + inParentheses(lastWaylandComplaint().remove(libraryPrefix));
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        fail("cannot open the display: " + startFailure(message));
    }
    // The X11 and Wayland plugins say this once and then end the program themselves.
    if (message.startsWith(QLatin1String("The X11 connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection broke"))) {
        fail("lost the connection to the display");
    }
    if (message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
        fail("the connection to the display failed: " + message.section(": ", 1) +
             inParentheses(lastWaylandComplaint()));
    }
    // While the platform plugin starts, complaints are held back: if it fails, the report names
    // the first in one line; if it starts, they were of no consequence. Not all come under the
    // plugin's own category: the Wayland plugin reports a missing compositor without one.
    if (QCoreApplication::startingUp()) {
        if (platformComplaint.isEmpty()) {
            platformComplaint = message;
        }
        return;
    }
    qtHandler(type, context, message);
}
} // namespace

int reportFailure(const QString &what)
{
    std::fprintf(stderr, "radialview: %s\n", qPrintable(what.simplified()));
    std::fflush(stderr);
    return failureStatus;
}

void endOnPlatformFailure()
{
    qtHandler = qInstallMessageHandler(handleMessage);
    keepWaylandComplaints();
}
