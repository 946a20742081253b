#pragma once

#include "childprocess.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// How a weston of the test starts.
struct WestonSetup
{
    // The size of the test's screen, which the output covers.
    QSize output{1024, 768};
    QString socket = QStringLiteral("wayland-test");
    // The runtime folder of another weston, which this one shares (for a compositor that
    // takes over from another); empty: a folder of its own.
    QString runtimeDirectory;
};

// A Wayland compositor (weston) that shows its output in an X window of the test's X server,
// which has no window manager: the output covers the screen from its top-left corner, so
// positions on it are screen positions, and X input into its window reaches its clients.
class Weston
{
public:
    // Starts weston and points WAYLAND_DISPLAY and XDG_RUNTIME_DIR at it, so that every program
    // started later connects to it. Throws when it does not come up.
    explicit Weston(const WestonSetup &setup = WestonSetup());

    // weston's X window, as xdotool names it.
    QString window() const { return xWindow; }
    QString runtimeDirectory() const { return runtime; }
    pid_t processId() const { return weston->pid(); }

    // Puts weston's pointer where the X pointer is. weston's X11 backend follows the X pointer by
    // its relative motion from wherever it first had it, which in some runs was hundreds of
    // pixels off; both stop at the same edges, so a move to the far corner and back to the near
    // one puts them in the same place. Under load, weston may not yet take X input when it has
    // just started: a test that points at a window aligns them again first.
    void alignPointer() const;
    // Gives weston's window the X keyboard focus, so that typed keys reach its clients.
    void focus() const;

    // Ends weston with the signal and waits until it has gone.
    void end(int signal);

private:
    std::optional<QTemporaryDir> ownRuntimeDirectory;
    QString runtime;
    std::unique_ptr<ChildProcess> weston;
    QString xWindow;
    QSize output;
};
