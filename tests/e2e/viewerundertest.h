#pragma once

#include "testkit/screen/framematcher.h"
#include "testkit/screen/screenprobe.h"

#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

// One run of the program under test on the test's display, and the real input it gets: typed
// keys, pointer motion and button presses from xdotool, a close through the window manager.
class ViewerUnderTest
{
public:
    // The program as an X client of the test's display; or, given the X window of a Wayland
    // compositor that runs on that display, as the compositor's client, shown inside its window.
    ViewerUnderTest(const QString &program, const FrameMatcher &matcher,
                    const QString &compositorWindow = QString());
    // Kills the program if it still runs.
    ~ViewerUnderTest();

    ViewerUnderTest(const ViewerUnderTest &) = delete;
    ViewerUnderTest &operator=(const ViewerUnderTest &) = delete;

    // Sets a variable in the program's environment; call before start().
    void setEnvironment(const QString &name, const QString &value);
    // Writes the program's standard error to a file instead of a pipe, for output too long to
    // sit unread in a pipe while the test takes screenshots; errorOutput() reads the file then.
    // Call before start().
    void sendErrorOutputTo(const QString &path);

    // Runs the program on these processors alone; call before start().
    void pinTo(const QList<int> &processors);

    enum class Pointer
    {
        Park,      // away from where the window will appear
        Untouched, // no input at all, as for a program started from a menu or at log-in
    };
    // Starts the program and returns as soon as its window is visible. Throws when it is not
    // within the time allowed.
    void start(Pointer pointer = Pointer::Park);
    // Returns once a picture other than the first is on screen (the start-up run has begun) and
    // the window has the keyboard focus. Throws when that does not happen.
    void waitUntilRunning();

    QString window() const { return windowId; }
    qint64 processId() const { return process.processId(); }
    // The client area in screen coordinates.
    QPoint clientOrigin() const { return origin; }
    // Moves the window so that the client area's top-left corner is at the given screen point.
    void moveClientTo(int x, int y);
    // Asks the X server again where the client area is, after the window manager moved it; for a
    // Wayland client, looks again for the picture box on the screen, which the compositor may
    // have moved or whose window may have changed around it. Throws when it is not found in time.
    void findClientOrigin();
    // Whether the program is still running.
    bool running() const { return process.state() != QProcess::NotRunning; }

    // The picture on screen (0 for the first), or -1 when the screenshot matches none clearly.
    int frame() const;
    FrameMatcher::Match match() const;
    // A screenshot of the client area from its top-left corner, in the screen's pixels.
    QImage clientArea(QSize size) const;
    QImage wholeScreen() const;

    struct Sample
    {
        qint64 startMs; // since start(), when the screenshot was asked for
        qint64 ms;      // and when it came
        int frame;
    };
    // Screenshots as fast as they come for the given time, or with a pause of gapMs after each
    // (leaving the processors to the program on a loaded machine); unclear ones are left out.
    // With `enough`, sampling ends as soon as it holds for the samples so far.
    using Enough = std::function<bool(const QList<Sample> &)>;
    QList<Sample> sample(int durationMs, int gapMs = 0, const Enough &enough = {}) const;
    // Returns the picture once it has stayed unchanged for quietMs, or -1 after timeoutMs.
    int waitUntilStill(int quietMs, int timeoutMs) const;
    // Returns the picture as soon as it changes, or -1 after timeoutMs.
    int waitForChange(int timeoutMs) const;
    // Returns once the given picture is on screen (true), or after timeoutMs (false).
    bool waitForFrame(int frame, int timeoutMs) const;
    qint64 elapsedMs() const { return clock.elapsed(); }

    // xdotool key names, sent as real key strokes to the focused window.
    void key(const QStringList &keys) const;
    // One stroke of the key that carries an X keysym, through the test's own connection to the X
    // server, for a key whose moment matters: it returns as soon as the server has passed the key
    // on, where starting xdotool takes tens of milliseconds.
    void strokeKey(std::uint32_t keysym) const;
    // Gives the window the focus and strokes the key right away, without waiting for anything.
    void focusAndKey(const QString &key) const;
    // Moves the pointer to a pixel of the client area.
    void movePointer(int x, int y) const;
    void pressButton() const;
    void releaseButton() const;
    // Press, release, press, release with no pause: one double-click.
    void doubleClick() const;
    // Asks the window manager to close the window, as its title-bar button does.
    void closeByWindowManager() const;

    // Waits for the program to end; false if it still runs after timeoutMs.
    bool waitForExit(int timeoutMs);
    // Waits for the program's window to leave the screen; false if it is still mapped after
    // timeoutMs.
    bool waitUntilWindowGone(int timeoutMs) const;
    bool exitedNormally() const;
    int exitCode() const;
    QString errorOutput();

private:
    void xdotool(const QStringList &arguments) const;
    // Input through xdotool that names no window, so that only the harness can fail to deliver
    // it: the failure says so, in a line starting "harness: ".
    void input(const QStringList &arguments) const;

    void waitUntilNoWaylandWindow() const;
    void findWaylandWindow(int timeoutMs);

    const QString program;
    const FrameMatcher &matcher;
    const QString compositorWindow;
    const ScreenProbe screen;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess process;
    QString errorFile;
    QString windowId;
    QPoint origin;
    QElapsedTimer clock;
};
