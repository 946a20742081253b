/*
 * Launches a program, finds its window, then drives it with real input while telling from
 * screenshots which known picture it shows. start() fills windowId and, for a Wayland client,
 * origin; for an X client origin comes later, from waitUntilRunning() or findClientOrigin().
 * Picture reads go from frame() through match() to clientArea(), which grabs at origin, and
 * movePointer() adds origin too, so both need it up to date. The clock that start() sets going
 * stamps the samples and carries the deadlines of the picture waits, so start() comes first.
 * Failing to get the window up throws, while the later timed waits report a timeout through their
 * return value.
 */
#include "viewerundertest.h"

#include "testkit/screen/picturefinder.h"
#include "xtool.h"

#include <QFile>
#include <QGuiApplication>

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>

#include <optional>
#include <stdexcept>
#include <string>

#include <sched.h>

namespace {
// Generous: a sanitizer build on a loaded two-core machine starts slowly.
constexpr int windowTimeoutMs = 20000;
// Counted from start(), not from the call to waitUntilRunning(): if the window took 15 s to
// appear, 5 s are left for the second picture.
constexpr int runningTimeoutMs = 20000;
// Outside the window, which openbox centres on the screen: this far from its bottom-right corner.
constexpr int parkInset = 4;

// Reads one number from xwininfo's "name: value" lines. The name is escaped and anchored to a
// line's start, and a minus sign is accepted because a window can lie partly off the screen: "
// Absolute upper-left X:  -12" gives -12.
int xwininfoValue(const QString &info, const QString &name)
{
    const QRegularExpressionMatch found =
        QRegularExpression("^\\s*" + QRegularExpression::escape(name) + ":\\s*(-?\\d+)",
                           QRegularExpression::MultilineOption)
            .match(info);
    if (!found.hasMatch()) {
        throw std::runtime_error("xwininfo gave no " + name.toStdString());
    }
    return found.captured(1).toInt();
}
} // namespace

// The matcher is held by reference and must outlive this object. An empty compositorWindow selects
// the X path, here and in the methods that look for the window.
ViewerUnderTest::ViewerUnderTest(const QString &program, const FrameMatcher &matcher,
                                 const QString &compositorWindow)
    : program(program), matcher(matcher), compositorWindow(compositorWindow)
{
    XTool::endWithTest(process);
    environment.insert("QT_QPA_PLATFORM", compositorWindow.isEmpty() ? "xcb" : "wayland");
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
}

ViewerUnderTest::~ViewerUnderTest()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void ViewerUnderTest::setEnvironment(const QString &name, const QString &value)
{
    environment.insert(name, value);
    // QProcess keeps its own copy of the environment, so a changed one has to be handed over
    // again.
    process.setProcessEnvironment(environment);
}

void ViewerUnderTest::sendErrorOutputTo(const QString &path)
{
    errorFile = path;
    process.setStandardErrorFile(path);
}

void ViewerUnderTest::pinTo(const QList<int> &processors)
{
    // Filled here and captured by value: the modifier runs in the child during start(), when this
    // local variable is long gone.
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int processor : processors) {
        CPU_SET(processor, &set);
    }
    // Between fork and exec: a system call alone.
    process.setChildProcessModifier([set] { sched_setaffinity(0, sizeof set, &set); });
}

void ViewerUnderTest::start(Pointer pointer)
{
    if (pointer == Pointer::Park) {
        // bottomRight() is the last pixel inside the screen: 1280x1024 at the origin gives (1279,
        // 1023), so the pointer goes to (1275, 1019).
        const QPoint park = QGuiApplication::primaryScreen()->geometry().bottomRight() -
                            QPoint(parkInset, parkInset);
        input({"mousemove", QString::number(park.x()), QString::number(park.y())});
    }
    clock.start();
    if (!compositorWindow.isEmpty()) {
        // Has to come before the launch: afterwards a matching picture could belong to either run.
        waitUntilNoWaylandWindow();
    }
    process.start(program, {});
    if (!process.waitForStarted(windowTimeoutMs)) {
        throw std::runtime_error("the program did not start");
    }
    if (!compositorWindow.isEmpty()) {
        findWaylandWindow(windowTimeoutMs);
        return;
    }
    const QString pid = QString::number(process.processId());
    // Polls until the search prints a visible window of this process. The output decides, not the
    // exit status, since finding nothing is expected at first.
    while (windowId.isEmpty()) {
        if (clock.hasExpired(windowTimeoutMs) || process.state() == QProcess::NotRunning) {
            throw std::runtime_error("the program's window did not appear");
        }
        const XTool::Result found =
            XTool::run({"xdotool", "search", "--onlyvisible", "--pid", pid});
        // With several windows the first line wins: "41943047\n41943050" gives "41943047".
        windowId = found.output.section('\n', 0, 0).trimmed();
        if (windowId.isEmpty()) {
            QThread::msleep(5);
        }
    }
}

QImage ViewerUnderTest::wholeScreen() const
{
    return screen.grab(QGuiApplication::primaryScreen()->geometry());
}

// A Wayland client cannot be asked where the compositor put it: its window is the first picture
// that shows up on the screen. Input goes to the compositor's X window, which hands it on.
void ViewerUnderTest::findWaylandWindow(int timeoutMs)
{
    windowId = compositorWindow;
    // A timer of its own, because findClientOrigin() may call this long after start(), when the
    // shared clock is already past the limit.
    QElapsedTimer looked;
    looked.start();
    for (;;) {
        if (looked.hasExpired(timeoutMs) || process.state() == QProcess::NotRunning) {
            throw std::runtime_error("the program's window did not appear");
        }
        if (const std::optional<QPoint> found = findClientArea(wholeScreen(), matcher)) {
            origin = *found;
            return;
        }
    }
}

// The compositor takes a moment to remove the window of the program run before; it must not be
// taken for this one's.
void ViewerUnderTest::waitUntilNoWaylandWindow() const
{
    while (findClientArea(wholeScreen(), matcher)) {
        if (clock.hasExpired(windowTimeoutMs)) {
            throw std::runtime_error("the window of the program run before stays on screen");
        }
        QThread::msleep(20);
    }
}

void ViewerUnderTest::findClientOrigin()
{
    if (!compositorWindow.isEmpty()) {
        findWaylandWindow(windowTimeoutMs);
        return;
    }
    const QString info = XTool::output({"xwininfo", "-id", windowId});
    origin = {xwininfoValue(info, "Absolute upper-left X"),
              xwininfoValue(info, "Absolute upper-left Y")};
}

void ViewerUnderTest::waitUntilRunning()
{
    // A Wayland client's origin is already known from start().
    if (compositorWindow.isEmpty()) {
        findClientOrigin();
    }
    // Both 0, the first picture, and -1, an unclear screenshot, keep the wait going.
    while (frame() <= 0) {
        if (clock.hasExpired(runningTimeoutMs) || process.state() == QProcess::NotRunning) {
            throw std::runtime_error("the start-up run did not begin");
        }
    }
    // Keys go to the focused window; openbox focuses new windows, but asynchronously. The
    // compositor's window has the focus from its start, and the compositor itself gives its new
    // window the keyboard.
    if (compositorWindow.isEmpty()) {
        xdotool({"windowactivate", "--sync", windowId});
    }
}

void ViewerUnderTest::moveClientTo(int x, int y)
{
    // The "--" ends the options, so that a negative coordinate is not read as one.
    xdotool({"windowmove", "--sync", "--", windowId, QString::number(x), QString::number(y)});
    findClientOrigin();
}

FrameMatcher::Match ViewerUnderTest::match() const
{
    return matcher.match(clientArea(matcher.grabSize()));
}

QImage ViewerUnderTest::clientArea(QSize size) const
{
    return screen.grab(QRect(origin, size));
}

int ViewerUnderTest::frame() const
{
    return match().index;
}

QList<ViewerUnderTest::Sample> ViewerUnderTest::sample(int durationMs, int gapMs,
                                                       const Enough &enough) const
{
    QList<Sample> samples;
    const qint64 end = clock.elapsed() + durationMs;
    while (clock.elapsed() < end) {
        // The times before and after the screenshot bracket the moment it shows. The deadline is
        // checked only between screenshots: with an end of 5100, one asked for at 5098 and
        // delivered at 5110 is still kept.
        const qint64 asked = clock.elapsed();
        const int shown = frame();
        if (shown >= 0) {
            samples.append({asked, clock.elapsed(), shown});
            if (enough && enough(samples)) {
                break;
            }
        }
        if (gapMs > 0) {
            QThread::msleep(gapMs);
        }
    }
    return samples;
}

int ViewerUnderTest::waitUntilStill(int quietMs, int timeoutMs) const
{
    const qint64 end = clock.elapsed() + timeoutMs;
    int last = -1;
    qint64 since = clock.elapsed();
    while (clock.elapsed() < end) {
        const int shown = frame();
        // An unclear screenshot neither restarts the quiet time nor completes it. With quietMs
        // 300, picture 5 first seen at 1200 and seen again at 1510 is returned, even with unclear
        // ones in between.
        if (shown < 0) {
            continue;
        }
        if (shown != last) {
            last = shown;
            since = clock.elapsed();
        } else if (clock.elapsed() - since >= quietMs) {
            return last;
        }
    }
    return -1;
}

int ViewerUnderTest::waitForChange(int timeoutMs) const
{
    const qint64 end = clock.elapsed() + timeoutMs;
    int last = -1;
    while (clock.elapsed() < end) {
        const int shown = frame();
        // The first clear picture is the baseline, and unclear ones are skipped: 3, -1, 3, 4
        // returns 4. A change before that first screenshot goes unnoticed.
        if (shown >= 0 && last >= 0 && shown != last) {
            return shown;
        }
        if (shown >= 0) {
            last = shown;
        }
    }
    return -1;
}

bool ViewerUnderTest::waitForFrame(int wanted, int timeoutMs) const
{
    const qint64 end = clock.elapsed() + timeoutMs;
    while (clock.elapsed() < end) {
        // Polling can miss a picture that is shown only between two screenshots.
        if (frame() == wanted) {
            return true;
        }
    }
    return false;
}

void ViewerUnderTest::xdotool(const QStringList &arguments) const
{
    XTool::output(QStringList{"xdotool"} + arguments);
}

void ViewerUnderTest::input(const QStringList &arguments) const
{
    const QStringList command = QStringList{"xdotool"} + arguments;
    const XTool::Result result = XTool::run(command);
    if (!result.finished || result.exitCode != 0) {
        throw std::runtime_error(
            "harness: xdotool could not deliver the input (" +
            (result.finished ? "status " + std::to_string(result.exitCode) : std::string("hung")) +
            "): " + command.join(' ').toStdString());
    }
}

void ViewerUnderTest::key(const QStringList &keys) const
{
    input(QStringList{"key", "--delay", "20"} + keys);
}

void ViewerUnderTest::strokeKey(std::uint32_t keysym) const
{
    screen.typeKey(screen.keyOf(keysym));
}

void ViewerUnderTest::focusAndKey(const QString &key) const
{
    // One xdotool process does both, so no second program start separates the focus from the key.
    xdotool({"windowfocus", "--sync", windowId, "key", key});
}

void ViewerUnderTest::movePointer(int x, int y) const
{
    // Client to screen coordinates: with origin (100, 50), the pixel (10, 20) is (110, 70) on the
    // screen.
    input({"mousemove", QString::number(origin.x() + x), QString::number(origin.y() + y)});
}

void ViewerUnderTest::pressButton() const
{
    input({"mousedown", "1"});
}

void ViewerUnderTest::releaseButton() const
{
    input({"mouseup", "1"});
}

void ViewerUnderTest::doubleClick() const
{
    // All four events go in one command, as starting xdotool for each would stretch the gaps
    // between the clicks.
    input({"mousedown", "1", "mouseup", "1", "mousedown", "1", "mouseup", "1"});
}

void ViewerUnderTest::closeByWindowManager() const
{
    XTool::output({"wmctrl", "-i", "-c", windowId});
}

bool ViewerUnderTest::waitUntilWindowGone(int timeoutMs) const
{
    const qint64 end = clock.elapsed() + timeoutMs;
    while (clock.elapsed() < end) {
        const XTool::Result info = XTool::run({"xwininfo", "-id", windowId});
        // A destroyed window is an error to ask about.
        if (info.exitCode != 0 || info.output.contains("IsUnMapped")) {
            return true;
        }
    }
    return false;
}

bool ViewerUnderTest::waitForExit(int timeoutMs)
{
    // The state is tested first because waitForFinished() returns false for a process that has
    // already ended.
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

bool ViewerUnderTest::exitedNormally() const
{
    // The exit status means something only once the process has ended, hence the test of the state
    // before it.
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
}

int ViewerUnderTest::exitCode() const
{
    return process.exitCode();
}

QString ViewerUnderTest::errorOutput()
{
    // The file is read whole at each call, whereas reading the pipe drains it: a second call then
    // returns only what was written since.
    if (!errorFile.isEmpty()) {
        QFile file(errorFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardError());
}
