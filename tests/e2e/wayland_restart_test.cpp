// The compositor restarted behind a socket that stays, as a desktop's session does it for its
// programs (KDE Plasma's compositor wrapper): weston A serves the socket's name, weston B takes
// it over, and A ends. Where Qt reconnects (QT_WAYLAND_RECONNECT, Qt 6.6 on), the program must
// carry on on B as before: every picture there, in place, at ten a second, and Esc ending it with
// status 0. Where no compositor comes back, it ends with its one line and status 1, as ever.

#include "samples.h"
#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "viewerundertest.h"
#include "weston.h"
#include "xserver.h"

#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>

namespace {
// The name the program connects to, a symbolic link to the socket of the compositor that
// serves it, and the sockets of the two compositors.
const QString keptSocket = QStringLiteral("rc");
const QString firstSocket = QStringLiteral("w1");
const QString secondSocket = QStringLiteral("w2");
// Loose bounds: the machines are shared, and the sanitizer build runs slower.
constexpr int runBeforeMs = 1000;
constexpr int sampleMs = 1600;
constexpr double leastRate = 8;
constexpr int pictures = 12;
// Some twenty pictures go by on the new compositor before Esc.
constexpr int leastPictureCommits = 10;
constexpr int endAfterLossMs = 5000;

enum class After
{
    AnotherServes, // weston B serves the socket's name before A ends
    NoneComesBack,
};

// Points the kept name at the socket atomically: a link made beside it replaces it.
bool pointKeptSocketAt(const QString &runtime, const QString &socket)
{
    const QString link = runtime + "/" + keptSocket;
    const QString made = link + ".new";
    QFile::remove(made);
    return QFile::link(socket, made) &&
           std::rename(made.toLocal8Bit().constData(), link.toLocal8Bit().constData()) == 0;
}

QString lines(const QString &text, const QRegularExpression &which)
{
    QStringList found;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        if (which.match(line).hasMatch()) {
            found.append(line);
        }
    }
    return found.join(" | ");
}
} // namespace

class WaylandRestartTest : public QObject
{
    Q_OBJECT

public:
    WaylandRestartTest(const QString &program, const FrameMatcher &matcher)
        : program(program), matcher(matcher)
    {}

private slots:
    void compositorRestarts_data();
    void compositorRestarts();

private:
    const QString program;
    const FrameMatcher &matcher;
};

void WaylandRestartTest::compositorRestarts_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("after");
    QTest::newRow("ended, another serves") << int(SIGTERM) << int(After::AnotherServes);
    QTest::newRow("killed, another serves") << int(SIGKILL) << int(After::AnotherServes);
    QTest::newRow("ended, none comes back") << int(SIGTERM) << int(After::NoneComesBack);
}

void WaylandRestartTest::compositorRestarts()
{
    QFETCH(int, signal);
    QFETCH(int, after);
    const bool anotherServes = After(after) == After::AnotherServes;
    // Qt's Wayland plugin reconnects from 6.6 on; before, it ends the program itself.
    if (anotherServes && QLibraryInfo::version() < QVersionNumber(6, 6)) {
        QSKIP("Qt's Wayland plugin reconnects only from Qt 6.6 on");
    }
    GUARDED({
        WestonSetup first;
        first.socket = firstSocket;
        Weston westonA(first);
        QVERIFY(pointKeptSocketAt(westonA.runtimeDirectory(), firstSocket));
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ViewerUnderTest viewer(program, matcher, westonA.window());
        viewer.setEnvironment("WAYLAND_DISPLAY", keptSocket);
        viewer.setEnvironment("QT_WAYLAND_RECONNECT", "1");
        viewer.sendErrorOutputTo(folder.filePath("errors"));
        // The Wayland library's account of the protocol tells on which surface the pictures go.
        if (anotherServes) {
            viewer.setEnvironment("WAYLAND_DEBUG", "client");
        }
        viewer.start();
        viewer.waitUntilRunning();
        QTest::qWait(runBeforeMs);

        std::optional<Weston> westonB;
        if (anotherServes) {
            WestonSetup second;
            second.socket = secondSocket;
            second.runtimeDirectory = westonA.runtimeDirectory();
            westonB.emplace(second);
            QVERIFY(pointKeptSocketAt(westonA.runtimeDirectory(), secondSocket));
        }
        westonA.end(signal);

        if (!anotherServes) {
            QVERIFY2(viewer.waitForExit(endAfterLossMs), "the program still runs");
            const QString errors = viewer.errorOutput().trimmed();
            QVERIFY2(viewer.exitedNormally(), qPrintable(errors));
            QCOMPARE(viewer.exitCode(), 1);
            QVERIFY2(QRegularExpression("^radialview: [^\n]+$").match(errors).hasMatch(),
                     qPrintable("not one line of the program's own: " + errors));
            return;
        }
        try {
            viewer.findClientOrigin();
        } catch (const std::exception &error) {
            QFAIL(
                qPrintable(error.what() + QString(": ") +
                           lines(viewer.errorOutput(), QRegularExpression("^radialview:|broke"))));
        }
        const QList<ViewerUnderTest::Sample> samples = viewer.sample(sampleMs);
        QSet<int> shown;
        for (const ViewerUnderTest::Sample &sample : samples) {
            shown.insert(sample.frame);
        }
        QString seen;
        const bool running = runsForwardPictureByPicture(samples, leastRate, seen);
        qInfo().noquote() << "on the new compositor:" << seen;
        QVERIFY2(running && shown.size() == pictures, qPrintable(seen));
        viewer.key({"Escape"});
        QVERIFY2(viewer.waitForExit(exitTimeoutMs), "the program still runs");
        const QString said =
            lines(viewer.errorOutput(), QRegularExpression("^radialview:|reconnect|broke"));
        QVERIFY2(viewer.exitedNormally() && viewer.exitCode() == 0, qPrintable(said));
        qInfo().noquote() << "said:" << said;
        // Made anew on the new connection, the pictures' own surface takes them there too.
        const QString log = viewer.errorOutput();
        const QRegularExpression made(R"(-> wl_subcompositor[@#]\d+\.get_subsurface\(new id )"
                                      R"(wl_subsurface[@#]\d+, wl_surface[@#](\d+), )");
        QRegularExpressionMatchIterator subsurfaces = made.globalMatch(log);
        QStringList pictureSurfaces;
        while (subsurfaces.hasNext()) {
            pictureSurfaces.append(subsurfaces.next().captured(1));
        }
        QVERIFY2(pictureSurfaces.size() >= 2, "no subsurface made on the new connection");
        const qsizetype commitsThere =
            log.mid(log.indexOf("Attempting wayland reconnect"))
                .count(QRegularExpression("-> wl_surface[@#]" + pictureSurfaces.last() +
                                          "\\.commit\\(\\)"));
        QVERIFY2(commitsThere >= leastPictureCommits,
                 qPrintable(QString("%1 pictures committed on the new connection's subsurface")
                                .arg(commitsThere)));
    })
}

// Arguments: the program to test, the folder of its pictures, then Qt Test's own arguments.
int main(int argc, char *argv[])
{
    return runTestProgram(argc, argv, 2, "PROGRAM FRAMES-FOLDER", [&] {
        XServer server;
        const XcbApplication application(argv[0]);
        const FrameMatcher matcher(QString::fromLocal8Bit(argv[2]));
        WaylandRestartTest test(QString::fromLocal8Bit(argv[1]), matcher);
        return QTest::qExec(&test, testArguments(argc, argv, 3));
    });
}

#include "wayland_restart_test.moc"
