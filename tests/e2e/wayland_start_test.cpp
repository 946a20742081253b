// The program started on weston again and again with no input at all (nobody touches the
// pointer or the keyboard, and the pointer stays away from the window, so that no cursor is set
// and drawn for it) on two processors that other work keeps busy, the X server and weston among
// it: each start must show the pictures running from its first, through all twelve within two
// seconds (and, where the load leaves weston its frames, each at ten a second). A compositor that
// repaints only what changed, on a machine too busy to repaint for other reasons, must not leave
// the program waiting for it.

#include "childprocess.h"
#include "samples.h"
#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "viewerundertest.h"
#include "weston.h"
#include "xserver.h"

#include <QProcess>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sched.h>

namespace {
constexpr int starts = 20;
constexpr int loadedProcessors = 2;
// Twelve pictures at the start-up pace of ten a second take 1.1 s from the first. The rest is
// room for a machine so loaded that weston itself repaints nothing for most of a second now and
// then (seen with the whole suite beside it: its own callbacks late by 870 ms), after which it
// shows only the newest picture; a start that waits for the compositor in vain stays on one
// picture, and the pictures it does not show are never caught up.
constexpr int allTwelveWithinMs = 2000;
constexpr double leastRate = 6;
// Picture by picture at ten a second, as on a machine whose load leaves weston its frames.
constexpr double fullRate = 8;
constexpr int pictures = 12;
// Between screenshots, so that the test's own screenshots do not add to the load on a machine of
// two processors; still several a picture.
constexpr int sampleGapMs = 10;

// The first processors this test may run on, as many as it loads.
QList<int> processorsToLoad()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        throw std::runtime_error("cannot read the processors the test runs on");
    }
    QList<int> chosen;
    for (int processor = 0; processor < CPU_SETSIZE && chosen.size() < loadedProcessors;
         ++processor) {
        if (CPU_ISSET(processor, &set)) {
            chosen.append(processor);
        }
    }
    return chosen;
}

QString listed(const QList<int> &processors)
{
    QStringList names;
    for (const int processor : processors) {
        names.append(QString::number(processor));
    }
    return names.join(',');
}

double changesPerSecond(const QList<ViewerUnderTest::Sample> &samples)
{
    if (samples.size() < 2) {
        return 0;
    }
    return stepsIn(samples).size() / (double(samples.last().ms - samples.first().ms) / 1000);
}

// How many pictures forward the samples went, steps back taken off.
int forwardIn(const QList<ViewerUnderTest::Sample> &samples)
{
    int forward = 0;
    for (const int step : stepsIn(samples)) {
        forward += step;
    }
    return forward;
}

// A running process and all its threads onto the processors.
void pin(pid_t process, const QList<int> &processors)
{
    if (QProcess::execute("taskset", {"--all-tasks", "--cpu-list", "--pid", listed(processors),
                                      QString::number(process)}) != 0) {
        throw std::runtime_error("taskset could not pin a server");
    }
}

// A shell spinning on each processor while it lives.
class Load
{
public:
    explicit Load(const QList<int> &processors)
    {
        for (const int processor : processors) {
            spinners.push_back(std::make_unique<ChildProcess>(
                std::vector<std::string>{"taskset", "--cpu-list", std::to_string(processor), "sh",
                                         "-c", "while :; do :; done"}));
        }
    }

private:
    std::vector<std::unique_ptr<ChildProcess>> spinners;
};
} // namespace

class WaylandStartTest : public QObject
{
    Q_OBJECT

public:
    WaylandStartTest(const QString &program, const FrameMatcher &matcher, const Weston &weston,
                     const QList<int> &processors)
        : program(program), matcher(matcher), compositor(weston.window()), processors(processors)
    {}

private slots:
    void everyStartRunsAtOnceWithNoInputUnderLoad();

private:
    const QString program;
    const FrameMatcher &matcher;
    const QString compositor;
    const QList<int> processors;
};

void WaylandStartTest::everyStartRunsAtOnceWithNoInputUnderLoad()
{
    GUARDED({
        const Load load(processors);
        QStringList stalled;
        for (int start = 1; start <= starts; ++start) {
            ViewerUnderTest viewer(program, matcher, compositor);
            viewer.pinTo(processors);
            viewer.start(ViewerUnderTest::Pointer::Untouched);
            // Sampling ends once all twelve have gone by: that is all a start has to show.
            const QList<ViewerUnderTest::Sample> samples = viewer.sample(
                allTwelveWithinMs, sampleGapMs, [](const QList<ViewerUnderTest::Sample> &sofar) {
                    return forwardIn(sofar) >= pictures - 1;
                });
            const int forward = forwardIn(samples);
            QString seen;
            const bool everyPicture = runsForwardPictureByPicture(samples, fullRate, seen);
            const bool running = changesPerSecond(samples) >= leastRate;
            qInfo().noquote() << "start" << start << (everyPicture ? "at full pace:" : "behind:")
                              << seen;
            if (!running || forward < pictures - 1) {
                stalled.append(
                    QString("start %1: %2 pictures forward, %3").arg(start).arg(forward).arg(seen));
            }
        }
        QVERIFY2(stalled.isEmpty(), qPrintable(QString("%1 of %2 starts fell behind: %3")
                                                   .arg(stalled.size())
                                                   .arg(starts)
                                                   .arg(stalled.join("; "))));
    })
}

// Arguments: the program to test, the folder of its pictures, then Qt Test's own arguments.
int main(int argc, char *argv[])
{
    return runTestProgram(argc, argv, 2, "PROGRAM FRAMES-FOLDER", [&] {
        const QList<int> processors = processorsToLoad();
        XServer server;
        pin(server.processId(), processors);
        const XcbApplication application(argv[0]);
        // Its pointer ends in the screen's top-left corner, away from where windows appear.
        const Weston weston;
        pin(weston.processId(), processors);
        const FrameMatcher matcher(QString::fromLocal8Bit(argv[2]));
        WaylandStartTest test(QString::fromLocal8Bit(argv[1]), matcher, weston, processors);
        return QTest::qExec(&test, testArguments(argc, argv, 3));
    });
}

#include "wayland_start_test.moc"
