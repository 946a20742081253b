// Drives the real program as a native Wayland client: weston shows its output in a window of the
// test's own X server, takes real X input there and hands it on, and screenshots of that window
// tell which picture is on screen.

#include "exactpictures.h"
#include "pictureplace.h"
#include "protocollog.h"
#include "samples.h"
#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "viewerundertest.h"
#include "weston.h"
#include "xserver.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {
// Loose bounds: the machines are shared, and the sanitizer build runs slower.
constexpr int stillMs = 600;
constexpr int stillTimeoutMs = 4000;
constexpr int settleMs = 400;
// The middle of the close button in the title bar, from the client area's top-left corner.
constexpr QPoint closeButton(497, -17);
// And of the maximize button beside it.
constexpr QPoint maximizeButton(475, -17);
// Qt 6.8 takes a press on its title bar only once the pointer's motion there has reached it, and
// at times not even then: the click is tried again until the program has asked for the state.
constexpr int pointerSettleMs = 100;
constexpr int enlargeAttempts = 4;
// The first few misplaced pictures say enough.
constexpr int reportedProblems = 5;
// Long enough for the compositor's answer to the state and the window's answer to that; Qt 6.8
// shows a window at the size of a new state only several hundred milliseconds after it was asked.
constexpr int stateSettleMs = 1500;

enum class EnlargedState
{
    MaximizedByTitleBar,
    FullScreenByKey,
};

enum class Ending
{
    Escape,
    DoubleClick,
    CloseButton
};

// Clicks a point of the title bar, given from the client area's top-left corner: reached from
// the middle of the window, in small moves, and pressed after a pause, so that weston's pointer,
// which follows the X pointer by its motion, is there too.
void clickTitleBarAt(const ViewerUnderTest &viewer, QPoint point)
{
    viewer.movePointer(256, 192);
    viewer.movePointer(point.x() - 5, point.y());
    viewer.movePointer(point.x(), point.y());
    QTest::qWait(pointerSettleMs);
    viewer.pressButton();
    viewer.releaseButton();
}

// Starts the viewer with the Wayland library's account of the protocol (WAYLAND_DEBUG) on its
// stderr, which goes to a file in the folder: it would fill a pipe that nobody reads while the
// pictures go by. The log names an object as interface@id (libwayland 1.21, Debian 12) or
// interface#id (1.23, Debian 13).
void startWithProtocolLog(ViewerUnderTest &viewer, const QTemporaryDir &folder)
{
    viewer.setEnvironment("WAYLAND_DEBUG", "client");
    viewer.sendErrorOutputTo(folder.filePath("errors"));
    viewer.start();
    viewer.waitUntilRunning();
}

// The program's own report line, without the Wayland library's account of the protocol.
QString reportLine(ViewerUnderTest &viewer)
{
    const QRegularExpressionMatch report =
        QRegularExpression("^radialview:.*$", QRegularExpression::MultilineOption)
            .match(viewer.errorOutput());
    return report.hasMatch() ? report.captured() : QString("no report");
}

} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT

public:
    WaylandTest(const QString &program, const FrameMatcher &matcher, const Weston &weston)
        : program(program), matcher(matcher), weston(weston), compositor(weston.window())
    {}

private slots:
    void startUpRunShowsEveryPictureInOrder();
    void stopAndRunAgain();
    void pointerSetsThePace();
    void endings_data();
    void endings();
    void everyPictureArrivesPixelForPixel();
    void picturesGoToTheCompositorOnTheirOwnSurface();
    void enlargedStatesKeepThePicturesInTheBox_data();
    void enlargedStatesKeepThePicturesInTheBox();

private:
    const QString program;
    const FrameMatcher &matcher;
    const Weston &weston;
    const QString compositor;
};

void WaylandTest::startUpRunShowsEveryPictureInOrder()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher, compositor);
        viewer.start();
        viewer.waitUntilRunning();
        QString seen;
        const bool everyPicture = runsForwardPictureByPicture(viewer.sample(2500), 8, seen);
        qInfo() << seen;
        QVERIFY2(everyPicture, qPrintable(seen));
    })
}

void WaylandTest::stopAndRunAgain()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher, compositor);
        viewer.start();
        viewer.waitUntilRunning();
        viewer.key({"asterisk"});
        const int stoppedAt = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        QVERIFY(stoppedAt >= 0);
        // Stopped, * steps one picture forward.
        viewer.key({"asterisk"});
        QCOMPARE(viewer.waitUntilStill(stillMs, stillTimeoutMs), (stoppedAt + 1) % 12);
        viewer.key({"plus"});
        QTest::qWait(settleMs);
        QString seen;
        const bool running = runsForwardPictureByPicture(viewer.sample(1500), 6, seen);
        QVERIFY2(running, qPrintable(seen));
    })
}

// The pointer's position reaches the program in its picture box's own coordinates: near the
// bottom-right corner the pause is about half a second.
void WaylandTest::pointerSetsThePace()
{
    GUARDED({
        weston.alignPointer();
        ViewerUnderTest viewer(program, matcher, compositor);
        viewer.start();
        viewer.waitUntilRunning();
        // A pointer that jumps into a Wayland window arrives there with the compositor's enter
        // event, which is no movement; a hand on a mouse moves on from there.
        viewer.movePointer(500, 370);
        viewer.movePointer(509, 381);
        QTest::qWait(settleMs);
        QVERIFY(viewer.waitForChange(2000) >= 0);
        const QList<ViewerUnderTest::Sample> samples = viewer.sample(2500);
        qint64 firstChange = -1;
        qint64 lastChange = -1;
        int changes = 0;
        for (qsizetype i = 1; i < samples.size(); ++i) {
            if (samples[i].frame != samples[i - 1].frame) {
                QVERIFY2(stepBetween(samples[i - 1].frame, samples[i].frame) == 1,
                         qPrintable(describe(samples)));
                lastChange = samples[i].ms;
                firstChange = firstChange < 0 ? samples[i].ms : firstChange;
                ++changes;
            }
        }
        QVERIFY2(changes >= 3, qPrintable(describe(samples)));
        const double pause = double(lastChange - firstChange) / 1000 / double(changes - 1);
        QVERIFY2(pause >= 0.35 && pause <= 0.9,
                 qPrintable(QString("%1 s a picture: %2").arg(pause).arg(describe(samples))));
    })
}

void WaylandTest::endings_data()
{
    QTest::addColumn<int>("ending");
    QTest::newRow("Esc") << int(Ending::Escape);
    QTest::newRow("double-click") << int(Ending::DoubleClick);
    QTest::newRow("close button") << int(Ending::CloseButton);
}

void WaylandTest::endings()
{
    QFETCH(int, ending);
    GUARDED({
        weston.alignPointer();
        ViewerUnderTest viewer(program, matcher, compositor);
        viewer.start();
        viewer.waitUntilRunning();
        switch (Ending(ending)) {
        case Ending::Escape:
            viewer.key({"Escape"});
            break;
        case Ending::DoubleClick:
            viewer.movePointer(256, 192);
            viewer.doubleClick();
            break;
        case Ending::CloseButton:
            // The title bar's close button, which Qt draws itself above the client area's
            // top-right corner; reached in two moves, like the pace above.
            viewer.movePointer(closeButton.x() - 5, closeButton.y());
            viewer.movePointer(closeButton.x(), closeButton.y());
            viewer.pressButton();
            viewer.releaseButton();
            break;
        }
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
    })
}

void WaylandTest::everyPictureArrivesPixelForPixel()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher, compositor);
        viewer.start();
        viewer.waitUntilRunning();
        const QString failure = everyPictureExact(viewer, matcher);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        viewer.key({"Escape"});
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
    })
}

// A tick attaches the picture's buffer to a subsurface of the window and commits that alone:
// Qt's own surface of the window is committed a few times (showing, the title bar's icon, the
// first picture, which it draws itself until the subsurface is in place; more in a slow build),
// not once a picture, as it would be if it drew them all. And the window,
// which draws with the CPU only, loads no EGL driver (nor LLVM with it) for Qt's title bar.
void WaylandTest::picturesGoToTheCompositorOnTheirOwnSurface()
{
    constexpr int runMs = 2500;
    // About 25 pictures go by at the start pace.
    constexpr int leastPictureCommits = 15;
    constexpr int pictureCommitsPerWindowCommit = 2;
    // Ten a second, and a callback once a second besides the first pictures'.
    constexpr int picturesPerCallback = 4;
    GUARDED({
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ViewerUnderTest viewer(program, matcher, compositor);
        startWithProtocolLog(viewer, folder);
        QTest::qWait(runMs);
        QFile maps(QString("/proc/%1/maps").arg(viewer.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("libEGL_mesa") && !mapped.contains("libLLVM"),
                 "an EGL driver is loaded");
        viewer.key({"Escape"});
        QVERIFY(viewer.waitForExit(exitTimeoutMs));
        const QString log = viewer.errorOutput();
        const QRegularExpressionMatch made =
            QRegularExpression(
                R"(-> wl_subcompositor[@#]\d+\.get_subsurface\(new id )"
                R"(wl_subsurface[@#]\d+, wl_surface[@#](\d+), wl_surface[@#](\d+)\))")
                .match(log);
        QVERIFY2(made.hasMatch(), "no subsurface made");
        // How often the program sent a request to one surface.
        const auto requests = [&log](const QString &surface, const QString &request) {
            return log.count(
                QRegularExpression("-> wl_surface[@#]" + surface + "\\." + request + "\\("));
        };
        const qsizetype pictureCommits = requests(made.captured(1), "commit");
        const qsizetype windowCommits = requests(made.captured(2), "commit");
        qInfo() << pictureCommits << "commits of the picture surface," << windowCommits
                << "of the window's";
        QVERIFY(pictureCommits >= leastPictureCommits);
        QVERIFY(windowCommits * pictureCommitsPerWindowCommit <= pictureCommits);

        // Each message of the compositor's wakes the program: at the start pace a picture asks
        // for no callback, but about once a second.
        const qsizetype callbacksAsked = requests(made.captured(1), "frame");
        qInfo() << callbacksAsked << "callbacks asked";
        QVERIFY(callbacksAsked * picturesPerCallback <= pictureCommits);
    })
}

// Qt draws its own title bar on weston, and its maximize button asks weston for the maximized
// state whatever the window's size limits say; weston's Super+Shift+F makes any window full
// screen. Either way weston then holds the window to the size it configured. The viewer must go
// on showing its pictures, back at its own size and place, and end with Esc as ever; and while
// the window is larger for a moment, with the picture box in its middle, no picture may stand
// anywhere but inside the box's border: not in a screenshot taken every few milliseconds, nor
// in the program's own account of the protocol (WAYLAND_DEBUG), by which no commit of the window
// at another size leaves the pictures' subsurface showing where it stood for the size before.
// That account also says whether the state was asked for and left.
void WaylandTest::enlargedStatesKeepThePicturesInTheBox_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("maximize button") << int(EnlargedState::MaximizedByTitleBar);
    QTest::newRow("full screen by weston's key") << int(EnlargedState::FullScreenByKey);
}

void WaylandTest::enlargedStatesKeepThePicturesInTheBox()
{
    QFETCH(int, state);
    GUARDED({
        weston.alignPointer();
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ViewerUnderTest viewer(program, matcher, compositor);
        startWithProtocolLog(viewer, folder);
        const QPoint before = viewer.clientOrigin();
        const BorderLines border = borderLinesAt(viewer.clientArea(matcher.grabSize()), {});

        const bool maximize = EnlargedState(state) == EnlargedState::MaximizedByTitleBar;
        const QRegularExpression entered(
            // weston configures a full-screen window at its output's size.
            maximize ? R"(xdg_toplevel[@#]\d+\.set_maximized\()"
                     : R"(xdg_toplevel[@#]\d+\.configure\(1024, 768,)");
        const QRegularExpression left(maximize ? R"(xdg_toplevel[@#]\d+\.unset_maximized\()"
                                               : R"(xdg_toplevel[@#]\d+\.unset_fullscreen\()");
        QStringList misplaced;
        int screenshots = 0;
        bool asked = false;
        for (int attempt = 0; attempt < enlargeAttempts && !asked && viewer.running(); ++attempt) {
            if (maximize) {
                clickTitleBarAt(viewer, maximizeButton);
            } else {
                viewer.key({"super+shift+f"});
            }
            QElapsedTimer watched;
            watched.start();
            while (!watched.hasExpired(stateSettleMs)) {
                const QString problem = pictureOutsideTheBorder(viewer.wholeScreen(), border);
                ++screenshots;
                if (!problem.isEmpty() && misplaced.size() < reportedProblems) {
                    misplaced.append(QString("%1 ms: %2").arg(watched.elapsed()).arg(problem));
                }
            }
            asked = entered.match(viewer.errorOutput()).hasMatch();
        }
        QVERIFY2(asked, "no attempt reached the state");
        qInfo() << screenshots << "screenshots around the state";
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join("; ")));
        QVERIFY2(viewer.running(), qPrintable(reportLine(viewer)));
        const QString log = viewer.errorOutput();
        QVERIFY2(left.match(log).hasMatch(), "the window stays in the state");
        const ProtocolFindings found = readProtocol(log);
        QVERIFY2(found.resizesWithThePicturesShown.isEmpty(),
                 qPrintable(found.resizesWithThePicturesShown));
        QVERIFY2(found.stepsAsideAheadOfTheWindow.isEmpty(),
                 qPrintable(found.stepsAsideAheadOfTheWindow));

        viewer.findClientOrigin();
        QCOMPARE(viewer.clientOrigin(), before);
        QString seen;
        const bool running = runsForwardPictureByPicture(viewer.sample(1500), 6, seen);
        QVERIFY2(running, qPrintable(seen));
        viewer.key({"Escape"});
        QVERIFY2(viewer.waitForExit(exitTimeoutMs), "the program still runs");
        QVERIFY2(viewer.exitedNormally() && viewer.exitCode() == 0, qPrintable(reportLine(viewer)));
    })
}

// Arguments: the program to test, the folder of its pictures, then Qt Test's own arguments.
int main(int argc, char *argv[])
{
    return runTestProgram(argc, argv, 2, "PROGRAM FRAMES-FOLDER", [&] {
        XServer server;
        const XcbApplication application(argv[0]);
        const Weston weston;
        const FrameMatcher matcher(QString::fromLocal8Bit(argv[2]));
        WaylandTest test(QString::fromLocal8Bit(argv[1]), matcher, weston);
        return QTest::qExec(&test, testArguments(argc, argv, 3));
    });
}

#include "wayland_test.moc"
