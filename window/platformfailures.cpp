#include "window/platformfailures.h"

#include "window/waylandconnection.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {
QtMessageHandler qtHandler = nullptr;
// The first complaint of the platform plugin, which says why it could not start.
QString platformComplaint;

[[noreturn]] void fail(const QString &reason)
{
    std::fprintf(stderr, "radialview: %s\n", qPrintable(reason.simplified()));
    std::fflush(stderr);
    // Qt's state is past saving; running its exit handlers could crash or hang.
    std::_Exit(1);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        fail("cannot open the display: " +
             (platformComplaint.isEmpty() ? message.section('\n', 0, 0) : platformComplaint));
    }
    // The X11 and Wayland plugins say this once and then end the program themselves.
    if (message.startsWith(QLatin1String("The X11 connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection broke"))) {
        fail("lost the connection to the display");
    }
    if (message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
        const QString complaint = WaylandConnection::lastComplaint();
        fail("the connection to the display failed: " + message.section(": ", 1) +
             (complaint.isEmpty() ? QString() : " (" + complaint + ")"));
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

void reportPlatformFailures()
{
    qtHandler = qInstallMessageHandler(handleMessage);
}
