#include "window/platformfailures.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        fail("lost the connection to the display");
    }
    // While the platform plugin starts, its complaints are held back: if it fails, the report
    // names the reason in one line; if it starts, they were of no consequence.
    if (QCoreApplication::startingUp() && context.category &&
        std::strncmp(context.category, "qt.qpa", 6) == 0) {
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
