#include "weston.h"

#include "xtool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
constexpr int startMs = 15000;
constexpr char socketName[] = "wayland-test";
} // namespace

Weston::Weston(QSize output) : output(output)
{
    if (!runtimeDirectory.isValid() ||
        !QFile::setPermissions(runtimeDirectory.path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        throw std::runtime_error("cannot make a runtime directory for weston");
    }
    const QString runtime = runtimeDirectory.path();
    setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
    setenv("WAYLAND_DISPLAY", socketName, 1);
    // The output has the size of the test's screen; a blank screen after idling would hide it.
    weston = std::make_unique<ChildProcess>(std::vector<std::string>{
        "weston", "--backend=x11-backend.so", "--use-pixman", "--no-config", "--idle-time=0",
        "--width=" + std::to_string(output.width()), "--height=" + std::to_string(output.height()),
        std::string("--socket=") + socketName, "--log=" + (runtime + "/weston.log").toStdString()});
    QElapsedTimer waited;
    waited.start();
    while (xWindow.isEmpty() || !QFile::exists(runtime + "/" + socketName)) {
        if (waited.hasExpired(startMs) || !weston->running()) {
            throw std::runtime_error("weston did not start");
        }
        QThread::msleep(20);
        xWindow =
            XTool::run({"xdotool", "search", "--onlyvisible", "--class", "^Weston Compositor$"})
                .output.section('\n', 0, 0)
                .trimmed();
    }
    // With no window manager, weston's window takes the keys only when focused. Focused again
    // later, weston takes the keyboard from its window and in some runs does not give it back.
    XTool::output({"xdotool", "windowfocus", "--sync", xWindow});
    alignPointer();
}

void Weston::alignPointer() const
{
    // Apart, so that weston sees each move before the next.
    constexpr int settleMs = 100;
    XTool::output({"xdotool", "mousemove", "--sync", QString::number(output.width() - 1),
                   QString::number(output.height() - 1), "sleep",
                   QString::number(settleMs / 1000.0), "mousemove", "--sync", "0", "0", "sleep",
                   QString::number(settleMs / 1000.0)});
}
