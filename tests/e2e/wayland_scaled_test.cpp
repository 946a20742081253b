// The program as a native Wayland client at scale 2: Qt's own scale factor of 2 over weston's
// output of scale 1, so the window is 1024 x 768 of the output's pixels, and each picture must
// reach the screen in its 1024 x 768 set, in order and pixel for pixel in its place.

#include "exactpictures.h"
#include "samples.h"
#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "viewerundertest.h"
#include "weston.h"
#include "xserver.h"

#include <QGuiApplication>
#include <QSet>
#include <QTest>

#include <cstdio>
#include <exception>
#include <string>

namespace {
// Room for the 1024 x 768 window, its title bar and weston's panel.
const std::string screen = "2048x1536x24";
constexpr QSize output(2048, 1536);
constexpr int scale = 2;
// Loose bounds: the machines are shared, and the sanitizer build runs slower.
constexpr int sampleMs = 2600;
// Two screenshots two pictures apart whose moments lie closer than this prove that the picture
// between them was on screen for less than half a pause, if at all.
constexpr int provenDropMs = 50;
} // namespace

class WaylandScaledTest : public QObject
{
    Q_OBJECT

public:
    WaylandScaledTest(const QString &program, const FrameMatcher &matcher,
                      const QString &compositor)
        : program(program), matcher(matcher), compositor(compositor)
    {}

private slots:
    void everyPictureInOrderAndPixelForPixel();

private:
    const QString program;
    const FrameMatcher &matcher;
    const QString compositor;
};

void WaylandScaledTest::everyPictureInOrderAndPixelForPixel()
{
    GUARDED({
        ViewerUnderTest viewer(program, matcher, compositor);
        viewer.setEnvironment("QT_SCALE_FACTOR", QString::number(scale));
        viewer.start();
        viewer.waitUntilRunning();
        const QList<ViewerUnderTest::Sample> samples = viewer.sample(sampleMs);
        const QString seen = describe(samples);
        QVERIFY2(samples.size() >= 10, qPrintable(seen));
        QSet<int> distinct;
        for (qsizetype i = 1; i < samples.size(); ++i) {
            distinct.insert(samples[i].frame);
            const int step = stepBetween(samples[i - 1].frame, samples[i].frame);
            const qint64 gap = longestBetween(samples[i - 1], samples[i]);
            QVERIFY2(step <= 1 || gap >= provenDropMs * (step - 1),
                     qPrintable(QString("a step of %1 in %2 ms: %3").arg(step).arg(gap).arg(seen)));
        }
        QCOMPARE(distinct.size(), FrameMatcher::frameCount);

        const QString failure = everyPictureExact(viewer, matcher);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        viewer.key({"Escape"});
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
    })
}

// Arguments: the program to test, the folder of its pictures, then Qt Test's own arguments.
int main(int argc, char *argv[])
{
    return runTestProgram(argc, argv, 2, "PROGRAM FRAMES-FOLDER", [&] {
        XServer server(screen);
        const XcbApplication application(argv[0]);
        WestonSetup setup;
        setup.output = output;
        const Weston weston(setup);
        const FrameMatcher matcher(QString::fromLocal8Bit(argv[2]), FrameMatcher::border,
                                   FrameMatcher::Sampling::EveryOtherPixel, scale);
        WaylandScaledTest test(QString::fromLocal8Bit(argv[1]), matcher, weston.window());
        return QTest::qExec(&test, testArguments(argc, argv, 3));
    });
}

#include "wayland_scaled_test.moc"
