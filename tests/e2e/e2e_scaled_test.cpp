// The real program in a real window on a scaled screen: each way of asking Qt for a scale, every
// picture on screen in order and pixel for pixel, and the keys and the mouse at scale 2.

#include "samples.h"
#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "testkit/screen/picturedifference.h"
#include "viewerundertest.h"
#include "xserver.h"
#include "xtool.h"

#include <QGuiApplication>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {
// Room for the 1024 x 768 window and its frame.
const std::string screen = "2048x1536x24";

// Loose bounds: the machines are shared, and the sanitizer build runs slower.
constexpr int sampleMs = 2600;
constexpr int stillMs = 600;
constexpr int stillTimeoutMs = 4000;
constexpr int settleMs = 400;
// Two screenshots that are two pictures apart and whose moments lie closer than this prove that
// the picture between them was on screen for less than half a pause, if at all.
constexpr int provenDropMs = 50;

// Sets the X resources that Qt reads its screen's dots per inch from, and takes them away again.
class XResources
{
public:
    explicit XResources(const QString &resources)
    {
        XTool::output({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                       resources});
    }
    ~XResources() { XTool::run({"xprop", "-root", "-remove", "RESOURCE_MANAGER"}); }

    XResources(const XResources &) = delete;
    XResources &operator=(const XResources &) = delete;
};

} // namespace

class ScaledEndToEndTest : public QObject
{
    Q_OBJECT

public:
    ScaledEndToEndTest(const QString &program, const QString &framesFolder)
        : program(program), framesFolder(framesFolder)
    {}

private slots:
    void everyPictureReachesTheScreenSharpAndInPlace_data();
    void everyPictureReachesTheScreenSharpAndInPlace();
    void keysAndMouseWorkAtScaleTwo();

private:
    const FrameMatcher &matcherFor(qreal ratio);

    const QString program;
    const QString framesFolder;
    std::map<qreal, FrameMatcher> matchers;
};

const FrameMatcher &ScaledEndToEndTest::matcherFor(qreal ratio)
{
    auto found = matchers.find(ratio);
    if (found == matchers.end()) {
        found = matchers
                    .try_emplace(ratio, framesFolder, FrameMatcher::border,
                                 FrameMatcher::Sampling::EveryOtherPixel, ratio)
                    .first;
    }
    return found->second;
}

void ScaledEndToEndTest::everyPictureReachesTheScreenSharpAndInPlace_data()
{
    QTest::addColumn<QString>("variable"); // set in the program's environment
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("resources"); // X resources on the screen
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("QT_SCALE_FACTOR=2") << "QT_SCALE_FACTOR"
                                       << "2" << QString() << 2.0;
    QTest::newRow("QT_SCALE_FACTOR=1.5") << "QT_SCALE_FACTOR"
                                         << "1.5" << QString() << 1.5;
    QTest::newRow("QT_SCREEN_SCALE_FACTORS=2") << "QT_SCREEN_SCALE_FACTORS"
                                               << "2" << QString() << 2.0;
    QTest::newRow("Xft.dpi: 192") << QString() << QString() << "Xft.dpi:\t192\n" << 2.0;
}

void ScaledEndToEndTest::everyPictureReachesTheScreenSharpAndInPlace()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, resources);
    QFETCH(qreal, ratio);
    GUARDED({
        std::optional<XResources> dpi;
        if (!resources.isEmpty()) {
            dpi.emplace(resources);
        }
        const FrameMatcher &matcher = matcherFor(ratio);
        ViewerUnderTest viewer(program, matcher);
        if (!variable.isEmpty()) {
            viewer.setEnvironment(variable, value);
        }
        viewer.start();
        viewer.waitUntilRunning();
        const QString size =
            XTool::output({"xdotool", "getwindowgeometry", viewer.window()}).simplified();
        const QSize devicePixels = (QSizeF(512, 384) * ratio).toSize();
        QVERIFY2(
            size.contains(
                QString("Geometry: %1x%2").arg(devicePixels.width()).arg(devicePixels.height())),
            qPrintable(size));

        // All twelve, in order, at the start pace.
        const QList<ViewerUnderTest::Sample> samples = viewer.sample(sampleMs);
        const QString seen = describe(samples);
        QVERIFY2(samples.size() >= 20, qPrintable(seen));
        QSet<int> distinct;
        int pictures = 0;
        for (qsizetype i = 1; i < samples.size(); ++i) {
            distinct.insert(samples[i].frame);
            const int step = ((samples[i].frame - samples[i - 1].frame) % 12 + 12) % 12;
            const qint64 gap = longestBetween(samples[i - 1], samples[i]);
            // Pictures skipped across a long gap are screenshots that came late, not pictures
            // that were lost.
            QVERIFY2(step <= 1 || gap >= provenDropMs * (step - 1),
                     qPrintable(QString("a step of %1 in %2 ms: %3").arg(step).arg(gap).arg(seen)));
            pictures += step;
        }
        QCOMPARE(distinct.size(), 12);
        const double rate = pictures / (double(samples.last().ms - samples.first().ms) / 1000);
        qInfo() << rate << "pictures a second from" << samples.size() << "screenshots";
        QVERIFY2(rate >= 8 && rate <= 12,
                 qPrintable(QString("%1 a second: %2").arg(rate).arg(seen)));

        // Stopped, the screen shows the decoded picture at the screen's density, pixel for pixel
        // inside the border, and not the standard picture enlarged.
        viewer.key({"asterisk"});
        const int stoppedAt = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        QVERIFY(stoppedAt >= 0);
        const QPoint inner(matcher.deviceBorder(), matcher.deviceBorder());
        const QSize area = matcher.grabSize() - QSize(inner.x(), inner.y());
        const QImage shot = viewer.clientArea(matcher.grabSize());
        const QImage enlarged =
            QImage(framesFolder + "/Image" + QString::number(stoppedAt + 1) + ".jpg")
                .scaled(devicePixels);
        const double toSharp = meanDifference(shot, inner, matcher.frame(stoppedAt), area);
        const double toEnlarged = meanDifference(shot, inner, enlarged, area);
        qInfo() << "mean difference to the sharp picture" << toSharp << ", to the enlarged one"
                << toEnlarged;
        QVERIFY2(toSharp < 1, qPrintable(QString::number(toSharp)));
        QVERIFY(toEnlarged > 2 * toSharp + 1);

        viewer.key({"Escape"});
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
    })
}

void ScaledEndToEndTest::keysAndMouseWorkAtScaleTwo()
{
    constexpr int scale = 2;
    GUARDED({
        const FrameMatcher &matcher = matcherFor(scale);
        ViewerUnderTest viewer(program, matcher);
        viewer.setEnvironment("QT_SCALE_FACTOR", QString::number(scale));
        viewer.start();
        viewer.waitUntilRunning();

        viewer.key({"asterisk"});
        const int stoppedAt = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        QVERIFY(stoppedAt >= 0);
        viewer.key({"slash"});
        QCOMPARE(viewer.waitUntilStill(stillMs, stillTimeoutMs), frameAfter(stoppedAt, -1));

        // The pointer in the screen's pixels: the middle of the window is (512, 384). A click
        // enters crank mode, where each movement downward steps one picture forward.
        int y = 384;
        viewer.movePointer(512, y);
        QTest::qWait(settleMs);
        viewer.pressButton();
        viewer.releaseButton();
        y += 24;
        viewer.movePointer(512, y);
        const int crankedFrom = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        QVERIFY(crankedFrom >= 0);
        for (int i = 1; i <= 3; ++i) {
            y += 24;
            viewer.movePointer(512, y);
            QVERIFY2(viewer.waitForFrame(frameAfter(crankedFrom, i), 1000),
                     qPrintable(QString("step %1 forward").arg(i)));
            QThread::msleep(60);
        }
        QCOMPARE(viewer.waitUntilStill(stillMs, stillTimeoutMs), frameAfter(crankedFrom, 3));

        // A double-click ends it.
        viewer.doubleClick();
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
    })
}

// Arguments: the program to test, the folder of its pictures, then Qt Test's own arguments.
int main(int argc, char *argv[])
{
    return runTestProgram(argc, argv, 2, "PROGRAM FRAMES-FOLDER", [&] {
        XServer server(screen);
        const XcbApplication application(argv[0]);
        server.startWindowManager();
        ScaledEndToEndTest test(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        return QTest::qExec(&test, testArguments(argc, argv, 3));
    });
}

#include "e2e_scaled_test.moc"
