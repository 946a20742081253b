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

Weston::Weston(QSize output)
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
    // weston's X11 backend follows the X pointer by its relative motion from wherever it first
    // had it, which in some runs was hundreds of pixels off: a double-click meant for the viewer
    // opened two terminals from weston's panel instead. Both stop at the same edges, so a move to
    // the far corner and back to the near one puts them in the same place.
    XTool::output({"xdotool", "mousemove", QString::number(output.width() - 1),
                   QString::number(output.height() - 1), "mousemove", "0", "0"});
}
