// Drives the real program in a real window: its own X server and window manager, real key strokes
// and pointer input, and screenshots that tell which picture is on screen.

#include "samples.h"
#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "viewerundertest.h"
#include "windowping.h"
#include "xserver.h"
#include "xtool.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {
const QString caption =
    "Halvorquindemastrel Ombretuvaskilenora      USE: + - / * mouse       ESC to Quit";

// Every bound is loose: the machines are shared, and the sanitizer build runs slower.
constexpr int stillMs = 600; // a stop shows no change for six start-up ticks
constexpr int stillTimeoutMs = 4000;
constexpr int settleMs = 400; // lets the tick that takes a command go by
// A picture that stays this long shows that a pause far longer than the start pace has begun.
constexpr int longPauseStillMs = 300;
// What the window system asks during a long pause must be answered this soon; the pause that
// the test sets lasts about two seconds, and a program that served nothing while it pauses would
// answer only when it ends.
constexpr int answerMs = 500;

enum class Run
{
    Forward,
    Backward,
    Stopped
};
enum class Ending
{
    Escape,
    ControlBracket,
    DoubleClick,
    WindowManagerClose
};
enum class Request
{
    Close,
    Ping,
    ShowAgain
};

// Lets go of the mouse button however the test ends, so that no later test starts with it held.
struct ButtonHeld
{
    ~ButtonHeld() { XTool::run({"xdotool", "mouseup", "1"}); }
};

const char *runName(Run run)
{
    switch (run) {
    case Run::Forward:
        return "forward";
    case Run::Backward:
        return "backward";
    case Run::Stopped:
        return "stopped";
    }
    return "?";
}

// Samples for durationMs and tells whether the pictures ran one way at the start-up pace or
// thereabouts (a sample may miss a picture when the machine is busy), or stood still.
bool runsAs(const ViewerUnderTest &viewer, Run expected, int durationMs, QString &seen)
{
    const QList<ViewerUnderTest::Sample> samples = viewer.sample(durationMs);
    const QList<int> steps = stepsIn(samples);
    seen = QString("expected %1 for %2 ms, saw %3")
               .arg(runName(expected))
               .arg(durationMs)
               .arg(describe(samples));
    if (samples.size() < 5) {
        seen += " (too few clear screenshots)";
        return false;
    }
    if (expected == Run::Stopped) {
        return steps.isEmpty();
    }
    const int direction = expected == Run::Forward ? 1 : -1;
    // At 10 pictures a second, at least a third of the expected changes must show.
    if (steps.size() < durationMs / 300) {
        return false;
    }
    for (int step : steps) {
        if (step * direction < 1 || step * direction > 3) {
            return false;
        }
    }
    return true;
}

#define VERIFY_RUN(viewer, expected, durationMs)                                                   \
    do {                                                                                           \
        QString seen;                                                                              \
        const bool ranAsExpected = runsAs(viewer, expected, durationMs, seen);                     \
        QVERIFY2(ranAsExpected, qPrintable(seen));                                                 \
    } while (false)

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

public:
    EndToEndTest(const QString &program, const FrameMatcher &matcher, const QString &icons)
        : program(program), matcher(matcher), icons(icons)
    {}

private slots:
    void windowIsFixedAndCaptioned();
    void windowCarriesItsIcon();
    void startUpRunGoesForwardAtTenPicturesASecond();
    void commands_data();
    void commands();
    void otherKeysChangeNothing();
    void crankModeStepsWithThePointerAndClickRestoresTheRun_data();
    void crankModeStepsWithThePointerAndClickRestoresTheRun();
    void speedModeFollowsThePointer();
    void endings_data();
    void endings();
    void escapeSentAsTheWindowAppearsEndsTheProgram();
    void pictureComesBackWhenTheWindowIsShownAgain();
    void controlThreeDoesNotEndTheProgram();
    void windowSystemIsAnsweredDuringALongPause_data();
    void windowSystemIsAnsweredDuringALongPause();

private:
    const QString program;
    const FrameMatcher &matcher;
    const QString icons;
};

void EndToEndTest::windowIsFixedAndCaptioned()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        const QString id = viewer.window();

        QCOMPARE(XTool::output({"xdotool", "getwindowname", id}).chopped(1), caption);

        const QString hints = XTool::output({"xprop", "-id", id, "WM_NORMAL_HINTS"});
        QVERIFY2(hints.contains("program specified minimum size: 512 by 384"), qPrintable(hints));
        QVERIFY2(hints.contains("program specified maximum size: 512 by 384"), qPrintable(hints));
        const QString actions = XTool::output({"xprop", "-id", id, "_NET_WM_ALLOWED_ACTIONS"});
        QVERIFY2(!actions.contains("_NET_WM_ACTION_RESIZE"), qPrintable(actions));

        auto clientSize = [&] {
            const QString info = XTool::output({"xwininfo", "-id", id});
            const auto width = QRegularExpression("Width: (\\d+)").match(info).captured(1);
            const auto height = QRegularExpression("Height: (\\d+)").match(info).captured(1);
            return width + "x" + height;
        };
        QCOMPARE(clientSize(), QString("512x384"));
        XTool::output({"xdotool", "windowsize", id, "700", "500"});
        QTest::qWait(300);
        QCOMPARE(clientSize(), QString("512x384"));
        XTool::output({"xdotool", "windowsize", id, "300", "200"});
        QTest::qWait(300);
        QCOMPARE(clientSize(), QString("512x384"));
        // Still the whole picture, where it was.
        QVERIFY(viewer.frame() >= 0);
    })
}

// The window manager's title bar and task switcher find the window's icon in _NET_WM_ICON: at
// 32 and 64 pixels, pixel for pixel the icons carried beside those the package installs.
void EndToEndTest::windowCarriesItsIcon()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        // Each icon: its width, its height, then its pixels as ARGB, row by row.
        const QString property = XTool::output({"xprop", "-id", viewer.window(), "-notype", "-f",
                                                "_NET_WM_ICON", "32c", "=$0+", "_NET_WM_ICON"});
        QVERIFY2(property.startsWith("_NET_WM_ICON="), qPrintable(property.left(200)));
        const QStringList values =
            property.mid(property.indexOf('=') + 1).split(',', Qt::SkipEmptyParts);
        QList<QImage> carried;
        for (qsizetype at = 0; at + 2 <= values.size();) {
            const int width = values[at].trimmed().toInt();
            const int height = values[at + 1].trimmed().toInt();
            at += 2;
            QVERIFY(width > 0 && height > 0 && at + width * height <= values.size());
            QImage icon(width, height, QImage::Format_ARGB32);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    icon.setPixel(x, y, values[at++].trimmed().toUInt());
                }
            }
            carried.append(icon);
        }
        for (const int size : {32, 64}) {
            const QImage installed = QImage(QString("%1/%2x%2/radialview.png").arg(icons).arg(size))
                                         .convertToFormat(QImage::Format_ARGB32);
            QVERIFY(!installed.isNull());
            const bool found = std::any_of(carried.cbegin(), carried.cend(),
                                           [&](const QImage &icon) { return icon == installed; });
            QVERIFY2(found,
                     qPrintable(QString("no %1 x %1 icon among %2").arg(size).arg(carried.size())));
        }
    })
}

void EndToEndTest::startUpRunGoesForwardAtTenPicturesASecond()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        const QList<ViewerUnderTest::Sample> samples = viewer.sample(2000);
        const QList<int> steps = stepsIn(samples);
        const QString seen = describe(samples);
        QVERIFY2(samples.size() >= 10, qPrintable(seen));
        int pictures = 0;
        for (int step : steps) {
            QVERIFY2(step == 1 || step == 2, qPrintable(seen)); // 2: a busy machine missed one
            pictures += step;
        }
        const double seconds = double(samples.last().ms - samples.first().ms) / 1000;
        const double rate = pictures / seconds;
        QVERIFY2(rate >= 6 && rate <= 13,
                 qPrintable(QString("%1 pictures/s: %2").arg(rate).arg(seen)));
    })
}

void EndToEndTest::commands_data()
{
    QTest::addColumn<QStringList>("toState"); // keys that bring the run into its state
    QTest::addColumn<int>("state");           // a Run
    QTest::addColumn<uint>("command");        // an X keysym
    QTest::addColumn<int>("outcome");         // a Run
    QTest::addColumn<int>("stepsFromShown");  // a stop: where, from the picture on screen

    const QStringList running;
    const QStringList stop{"asterisk"};
    const QStringList reverse{"minus"};
    const auto forward = int(Run::Forward);
    const auto backward = int(Run::Backward);
    const auto stopped = int(Run::Stopped);

    QTest::newRow("* while running") << running << forward << uint(XK_asterisk) << stopped << 1;
    QTest::newRow("* while stopped") << stop << stopped << uint(XK_asterisk) << stopped << 1;
    QTest::newRow("/ while running") << running << forward << uint(XK_slash) << stopped << -1;
    QTest::newRow("/ while stopped") << stop << stopped << uint(XK_slash) << stopped << -1;
    QTest::newRow("- while running") << running << forward << uint(XK_minus) << backward << 0;
    QTest::newRow("- while stopped") << stop << stopped << uint(XK_minus) << backward << 0;
    QTest::newRow("+ while backward") << reverse << backward << uint(XK_plus) << forward << 0;
    QTest::newRow("+ while stopped") << stop << stopped << uint(XK_plus) << forward << 0;
    // The keypad, each key from another state. A stop from a backward run stands still: the rule
    // makes up for the step back that the tick has already taken.
    QTest::newRow("keypad * while backward")
        << reverse << backward << uint(XK_KP_Multiply) << stopped << 0;
    QTest::newRow("keypad / while stopped")
        << stop << stopped << uint(XK_KP_Divide) << stopped << -1;
    QTest::newRow("keypad - while running")
        << running << forward << uint(XK_KP_Subtract) << backward << 0;
    QTest::newRow("keypad + while backward")
        << reverse << backward << uint(XK_KP_Add) << forward << 0;
}

void EndToEndTest::commands()
{
    QFETCH(QStringList, toState);
    QFETCH(int, state);
    QFETCH(uint, command);
    QFETCH(int, outcome);
    QFETCH(int, stepsFromShown);

    GUARDED({
        // Where a stop from a run ends depends on the picture shown when the key arrives: one
        // that changes while the key is on its way leaves that unknown, and the case is run
        // again. The key goes straight through the test's own X connection, which leaves it a
        // few milliseconds of the pause. Stopped, the picture changes only by the key itself,
        // which may act before the stroke has returned; a change of direction does not depend on
        // the picture at all.
        const bool placeDependsOnTheMoment =
            Run(state) != Run::Stopped && Run(outcome) == Run::Stopped;
        for (int attempt = 1;; ++attempt) {
            ViewerUnderTest viewer(program, matcher);
            viewer.start();
            viewer.waitUntilRunning();
            if (!toState.isEmpty()) {
                viewer.key(toState);
            }
            int before = -1;
            if (Run(state) == Run::Stopped) {
                before = viewer.waitUntilStill(stillMs, stillTimeoutMs);
                QVERIFY2(before >= 0, "the stop did not stand still");
            } else {
                QTest::qWait(settleMs);
                VERIFY_RUN(viewer, Run(state), 600);
                // Right after a change the next one is a whole pause away.
                before = viewer.waitForChange(1000);
                QVERIFY2(before >= 0, "the run did not go on");
            }
            viewer.strokeKey(command);
            if (placeDependsOnTheMoment && viewer.frame() != before) {
                QVERIFY2(attempt < 3, "the picture changed while each key was on its way");
                continue;
            }

            if (Run(outcome) == Run::Stopped) {
                const int stoppedAt = viewer.waitUntilStill(stillMs, stillTimeoutMs);
                // The picture on screen is the one the command acts on.
                QCOMPARE(stoppedAt, frameAfter(before, stepsFromShown));
            } else {
                QTest::qWait(settleMs);
                VERIFY_RUN(viewer, Run(outcome), 1000);
            }
            return;
        }
    })
}

void EndToEndTest::otherKeysChangeNothing()
{
    // No character: arrows, modifiers. Characters without a command: the rest. Tab must not take
    // the focus away either.
    const QStringList inert{"a",    "Z",     "5",  "space", "Return",  "Tab",       "BackSpace",
                            "Left", "Right", "Up", "Down",  "Shift_L", "Control_L", "F2"};
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        viewer.key(inert);
        const QList<ViewerUnderTest::Sample> samples = viewer.sample(1500);
        const QString seen = describe(samples);
        QVERIFY2(samples.size() >= 10, qPrintable(seen));
        int pictures = 0;
        for (int step : stepsIn(samples)) {
            QVERIFY2(step == 1 || step == 2, qPrintable(seen));
            pictures += step;
        }
        const double rate = pictures / (double(samples.last().ms - samples.first().ms) / 1000);
        QVERIFY2(rate >= 6 && rate <= 13,
                 qPrintable(QString("%1 pictures/s: %2").arg(rate).arg(seen)));

        viewer.key({"asterisk"});
        const int stoppedAt = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        QVERIFY(stoppedAt >= 0);
        viewer.key(inert);
        VERIFY_RUN(viewer, Run::Stopped, 800);
        QCOMPARE(viewer.frame(), stoppedAt);

        // The keys went to the viewer, which still listens.
        viewer.key({"plus"});
        QTest::qWait(settleMs);
        VERIFY_RUN(viewer, Run::Forward, 1000);
    })
}

// The run that the click into crank mode saves, and the second click restores: a backward run
// keeps its direction in the reverse flag, the start-up run in its run code.
void EndToEndTest::crankModeStepsWithThePointerAndClickRestoresTheRun_data()
{
    QTest::addColumn<QStringList>("toRun");
    QTest::addColumn<int>("run");
    QTest::newRow("start-up run") << QStringList() << int(Run::Forward);
    QTest::newRow("backward run") << QStringList{"minus"} << int(Run::Backward);
}

void EndToEndTest::crankModeStepsWithThePointerAndClickRestoresTheRun()
{
    QFETCH(QStringList, toRun);
    QFETCH(int, run);
    constexpr int x = 256;
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        if (!toRun.isEmpty()) {
            viewer.key(toRun);
        }
        viewer.movePointer(x, 192);
        QTest::qWait(settleMs);
        VERIFY_RUN(viewer, Run(run), 600);

        viewer.pressButton();
        viewer.releaseButton();
        // The first movement stops the run.
        int y = 200;
        viewer.movePointer(x, y);
        const int stoppedAt = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        QVERIFY(stoppedAt >= 0);

        // Downward: one step forward per movement.
        for (int i = 0; i < 4; ++i) {
            y += 12;
            viewer.movePointer(x, y);
            QThread::msleep(60);
        }
        QCOMPARE(viewer.waitUntilStill(stillMs, stillTimeoutMs), frameAfter(stoppedAt, 4));
        // Upward: one step back per movement, each seen on its own.
        for (int i = 1; i <= 6; ++i) {
            y -= 12;
            viewer.movePointer(x, y);
            QVERIFY2(viewer.waitForFrame(frameAfter(stoppedAt, 4 - i), 1000),
                     qPrintable(QString("step %1 back").arg(i)));
            QThread::msleep(60);
        }
        QCOMPARE(viewer.waitUntilStill(stillMs, stillTimeoutMs), frameAfter(stoppedAt, -2));

        // The second click brings back the saved run; the pointer, in speed mode again, sets a
        // pace that screenshots can follow.
        viewer.pressButton();
        viewer.releaseButton();
        viewer.movePointer(x, 150);
        QTest::qWait(settleMs);
        VERIFY_RUN(viewer, Run(run), 1000);
    })
}

void EndToEndTest::speedModeFollowsThePointer()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();

        // Near the bottom-right corner: X = 511, Y = 190.5 give about 0.49 s a picture.
        viewer.movePointer(509, 381);
        QTest::qWait(settleMs);
        QVERIFY(viewer.waitForChange(2000) >= 0);
        const QList<ViewerUnderTest::Sample> slow = viewer.sample(2500);
        const QList<int> slowSteps = stepsIn(slow);
        const QString seen = describe(slow);
        QVERIFY2(slowSteps.size() >= 3, qPrintable(seen));
        for (int step : slowSteps) {
            QVERIFY2(step == 1, qPrintable(seen));
        }
        qint64 lastChange = 0;
        for (qsizetype i = 1; i < slow.size(); ++i) {
            if (slow[i].frame != slow[i - 1].frame) {
                lastChange = slow[i].ms;
            }
        }
        const double pause = double(lastChange - slow.first().ms) / 1000 / double(slowSteps.size());
        QVERIFY2(pause >= 0.35 && pause <= 0.9,
                 qPrintable(QString("%1 s a picture: %2").arg(pause).arg(seen)));

        // Near the top-left corner the pause is microseconds: the pictures change faster than
        // screenshots come, so count the least number of steps between two screenshots.
        viewer.movePointer(4, 4);
        QTest::qWait(700); // the last long pause ends first
        const QList<ViewerUnderTest::Sample> fast = viewer.sample(1000);
        QVERIFY2(fast.size() >= 10, qPrintable(describe(fast)));
        int leastPictures = 0;
        for (qsizetype i = 1; i < fast.size(); ++i) {
            leastPictures += ((fast[i].frame - fast[i - 1].frame) % 12 + 12) % 12;
        }
        const double fastRate = leastPictures / (double(fast.last().ms - fast.first().ms) / 1000);
        qInfo() << "slow" << pause << "s a picture; fast at least" << fastRate << "pictures/s from"
                << fast.size() << "screenshots";
        QVERIFY2(fastRate >= 25 && fastRate * pause >= 8,
                 qPrintable(QString("%1 pictures/s at least").arg(fastRate)));
    })
}

void EndToEndTest::endings_data()
{
    QTest::addColumn<int>("ending");
    QTest::newRow("Esc") << int(Ending::Escape);
    QTest::newRow("Ctrl+[") << int(Ending::ControlBracket);
    QTest::newRow("double-click") << int(Ending::DoubleClick);
    QTest::newRow("window manager close") << int(Ending::WindowManagerClose);
}

void EndToEndTest::endings()
{
    QFETCH(int, ending);
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        switch (Ending(ending)) {
        case Ending::Escape:
            viewer.key({"Escape"});
            break;
        case Ending::ControlBracket:
            viewer.key({"ctrl+bracketleft"});
            break;
        case Ending::DoubleClick:
            viewer.movePointer(256, 192);
            viewer.doubleClick();
            break;
        case Ending::WindowManagerClose:
            viewer.closeByWindowManager();
            break;
        }
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
    })
}

void EndToEndTest::escapeSentAsTheWindowAppearsEndsTheProgram()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.focusAndKey("Escape");
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
    })
}

// Iconified and shown again, the window is exposed: what Qt puts back must be the picture the
// program shows now, not an older one.
void EndToEndTest::pictureComesBackWhenTheWindowIsShownAgain()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        viewer.key({"asterisk"});
        const int stoppedAt = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        QVERIFY(stoppedAt >= 0);
        for (int round = 0; round < 2; ++round) {
            XTool::output({"xdotool", "windowminimize", "--sync", viewer.window()});
            XTool::output({"wmctrl", "-i", "-a", viewer.window()});
            QTest::qWait(settleMs);
            QCOMPARE(viewer.waitUntilStill(stillMs, stillTimeoutMs), stoppedAt);
        }
    })
}

// The X keyboard layer gives Ctrl+3 the text of Esc.
void EndToEndTest::controlThreeDoesNotEndTheProgram()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        viewer.key({"ctrl+3"});
        QTest::qWait(settleMs);
        VERIFY_RUN(viewer, Run::Forward, 1000);
    })
}

void EndToEndTest::windowSystemIsAnsweredDuringALongPause_data()
{
    QTest::addColumn<int>("request");
    QTest::newRow("window manager close") << int(Request::Close);
    QTest::newRow("ping") << int(Request::Ping);
    QTest::newRow("iconified and shown again") << int(Request::ShowAgain);
}

void EndToEndTest::windowSystemIsAnsweredDuringALongPause()
{
    QFETCH(int, request);
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        // From the screen's top-left corner, a drag to its far corner sets the longest pause that
        // this screen gives: about two seconds.
        viewer.moveClientTo(0, 0);
        viewer.movePointer(256, 192);
        const ButtonHeld held;
        viewer.pressButton();
        const QPoint farCorner =
            QGuiApplication::primaryScreen()->geometry().bottomRight() - viewer.clientOrigin();
        viewer.movePointer(farCorner.x(), farCorner.y());
        const int paused = viewer.waitUntilStill(longPauseStillMs, stillTimeoutMs);
        QVERIFY2(paused >= 0, "the drag set no long pause");

        QElapsedTimer sinceAsked;
        sinceAsked.start();
        qint64 answeredMs = -1;
        switch (Request(request)) {
        case Request::Close:
            viewer.closeByWindowManager();
            // The window goes as the program ends; the exit itself may take longer under the
            // sanitizers, which check for leaks then.
            QVERIFY2(viewer.waitUntilWindowGone(stillTimeoutMs), "the window stays");
            answeredMs = sinceAsked.elapsed();
            VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
            break;
        case Request::Ping:
            answeredMs = WindowPing::roundTripMs(viewer.window(), stillTimeoutMs);
            QVERIFY2(answeredMs >= 0, "no answer to the ping");
            break;
        case Request::ShowAgain: {
            XTool::output({"xdotool", "windowminimize", "--sync", viewer.window()});
            XTool::output({"wmctrl", "-i", "-a", viewer.window()});
            int shown = -1;
            while (shown < 0 && !sinceAsked.hasExpired(stillTimeoutMs)) {
                shown = viewer.frame();
            }
            answeredMs = sinceAsked.elapsed();
            // Put back at once, the picture is still the one that the pause shows.
            QCOMPARE(shown, paused);
            break;
        }
        }
        qInfo() << "answered in" << answeredMs << "ms";
        QVERIFY2(answeredMs <= answerMs, qPrintable(QString("%1 ms").arg(answeredMs)));
        if (Request(request) != Request::Close) {
            // Answered within the pause, which is still going on.
            QCOMPARE(viewer.frame(), paused);
        }
    })
}

// Arguments: the program to test, the folder of its pictures, then Qt Test's own arguments.
int main(int argc, char *argv[])
{
    return runTestProgram(argc, argv, 2, "PROGRAM FRAMES-FOLDER", [&] {
        XServer server;
        const XcbApplication application(argv[0]);
        server.startWindowManager();
        const FrameMatcher matcher(QString::fromLocal8Bit(argv[2]));
        // The icons lie beside the pictures, in the desktop folder.
        EndToEndTest test(QString::fromLocal8Bit(argv[1]), matcher,
                          QString::fromLocal8Bit(argv[2]) + "/../desktop/icons");
        return QTest::qExec(&test, testArguments(argc, argv, 3));
    });
}

#include "e2e_test.moc"
