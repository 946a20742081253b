#include "window/failurereport.h"

#include "window/notice/notice.h"
#include "window/startwatch.h"
#include "window/windowsystem/platformmessages.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
constexpr int failureStatus = 1;

QtMessageHandler qtHandler = nullptr;
// Set once, before the application object; read from whichever thread Qt writes a message on.
std::vector<std::unique_ptr<const PlatformMessages>> platformReadings;
// The first complaint of the platform plugin, or of anything else before the first picture is on
// screen, which says why the start failed.
QString platformComplaint;
std::function<void()> reconnectHook;

// Qt and its plugins, while the start goes on, may say what went wrong before the failure that
// follows from it: the line names that first.
QString withStartComplaint(const QString &line)
{
    if (platformComplaint.isEmpty() || !startGoesOn()) {
        return line;
    }
    return line + " (first: " + platformComplaint.simplified() + ")";
}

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

// Why the platform plugin did not start, in one line: its first complaint, or Qt's own fatal
// message, as the platform rooms explain it.
QString startFailure(const QString &fatalMessage)
{
    const QString complaint =
        platformComplaint.isEmpty() ? fatalMessage.section('\n', 0, 0) : platformComplaint;
    for (const auto &platform : platformReadings) {
        if (QString explained = platform->explainStartFailure(complaint); !explained.isEmpty()) {
            return explained;
        }
    }
    return complaint;
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        fail("cannot open the display: " + startFailure(message));
    }
    for (const auto &platform : platformReadings) {
        const PlatformMessages::Reading reading = platform->read(message);
        if (reading.meaning == PlatformMessages::Reading::Meaning::Fatal) {
            fail(withStartComplaint(reading.line));
        }
        if (reading.meaning == PlatformMessages::Reading::Meaning::Reconnects && reconnectHook) {
            reconnectHook();
        }
        if (reading.meaning != PlatformMessages::Reading::Meaning::NotOurs) {
            break;
        }
    }
    // While the platform plugin starts, and until the first picture is on screen, complaints are
    // held back: if the start fails, the report names the first in one line; if it succeeds,
    // they were of no consequence. Not all come under the plugin's own category: the Wayland
    // plugin reports a missing compositor without one, and Qt a thread it could not make.
    if (QCoreApplication::startingUp() || startGoesOn()) {
        if (platformComplaint.isEmpty()) {
            platformComplaint = message;
            keepStartComplaint(message);
        }
        return;
    }
    qtHandler(type, context, message);
}
} // namespace

int reportFailure(const QString &what)
{
    writeNotice(what);
    return failureStatus;
}

void endOnFailureAsRead(std::vector<std::unique_ptr<const PlatformMessages>> platforms)
{
    platformReadings = std::move(platforms);
    qtHandler = qInstallMessageHandler(handleMessage);
}

void onPlatformReconnect(std::function<void()> hook)
{
    reconnectHook = std::move(hook);
}
