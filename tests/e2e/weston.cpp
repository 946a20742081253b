#include "weston.h"

#include "xtool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
constexpr int startMs = 15000;
constexpr int endMs = 10000;

QStringList compositorWindows()
{
    return XTool::run({"xdotool", "search", "--onlyvisible", "--class", "^Weston Compositor$"})
        .output.split('\n', Qt::SkipEmptyParts);
}
} // namespace

Weston::Weston(const WestonSetup &setup) : output(setup.output)
{
    if (setup.runtimeDirectory.isEmpty()) {
        ownRuntimeDirectory.emplace();
        if (!ownRuntimeDirectory->isValid() ||
            !QFile::setPermissions(ownRuntimeDirectory->path(),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            throw std::runtime_error("cannot make a runtime directory for weston");
        }
        runtime = ownRuntimeDirectory->path();
    } else {
        runtime = setup.runtimeDirectory;
    }
    setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
    setenv("WAYLAND_DISPLAY", setup.socket.toLocal8Bit().constData(), 1);
    // The window of a weston that already runs is not this one's.
    const QStringList before = compositorWindows();
    // A blank screen after idling would hide the output.
    weston = std::make_unique<ChildProcess>(std::vector<std::string>{
        "weston", "--backend=x11-backend.so", "--use-pixman", "--no-config", "--idle-time=0",
        "--width=" + std::to_string(output.width()), "--height=" + std::to_string(output.height()),
        "--socket=" + setup.socket.toStdString(),
        "--log=" + (runtime + "/" + setup.socket + ".log").toStdString()});
    QElapsedTimer waited;
    waited.start();
    while (xWindow.isEmpty() || !QFile::exists(runtime + "/" + setup.socket)) {
        if (waited.hasExpired(startMs) || !weston->running()) {
            throw std::runtime_error("weston did not start");
        }
        QThread::msleep(20);
        for (const QString &window : compositorWindows()) {
            if (!before.contains(window)) {
                xWindow = window.trimmed();
            }
        }
    }
    focus();
    alignPointer();
}

// With no window manager, weston's window takes the keys only when focused. Focused again
// later, weston takes the keyboard from its window and in some runs does not give it back.
void Weston::focus() const
{
    XTool::output({"xdotool", "windowfocus", "--sync", xWindow});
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

void Weston::end(int signal)
{
    kill(weston->pid(), signal);
    QElapsedTimer waited;
    waited.start();
    while (weston->running()) {
        if (waited.hasExpired(endMs)) {
            throw std::runtime_error("weston did not end");
        }
        QThread::msleep(10);
    }
}
