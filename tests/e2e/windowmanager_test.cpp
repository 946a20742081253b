// The fixed window under a window manager that goes by other hints than openbox: whatever it is
// asked to do (maximize, full screen, a resize request), the client area stays 512 x 384 and
// shows the whole picture.

#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "viewerundertest.h"
#include "xserver.h"
#include "xtool.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Long enough for the window manager to act and the program to ask for its size back.
constexpr int settleMs = 800;

QString clientSize(const QString &window)
{
    const QString info = XTool::output({"xwininfo", "-id", window});
    const auto width = QRegularExpression("Width: (\\d+)").match(info).captured(1);
    const auto height = QRegularExpression("Height: (\\d+)").match(info).captured(1);
    return width + "x" + height;
}

// fluxbox's first start writes a configuration into the home directory and sets a wallpaper
// through a helper that, when missing, opens a message window: a home of the test's own, with
// the wallpaper turned off.
void prepareHome(const QTemporaryDir &home)
{
    const QString config = home.path() + "/.fluxbox";
    QFile overlay(config + "/overlay");
    QFile init(config + "/init");
    if (!home.isValid() || !QDir().mkpath(config) || !overlay.open(QIODevice::WriteOnly) ||
        overlay.write("background: none\n") < 0 || !init.open(QIODevice::WriteOnly) ||
        init.write("session.styleOverlay: " + overlay.fileName().toLocal8Bit() + "\n") < 0) {
        throw std::runtime_error("cannot prepare a home directory for the window manager");
    }
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
}
} // namespace

class WindowManagerTest : public QObject
{
    Q_OBJECT

public:
    WindowManagerTest(const QString &program, const FrameMatcher &matcher)
        : program(program), matcher(matcher)
    {}

private slots:
    void staysAtItsSize_data();
    void staysAtItsSize();

private:
    const QString program;
    const FrameMatcher &matcher;
};

void WindowManagerTest::staysAtItsSize_data()
{
    QTest::addColumn<QStringList>("request"); // a command line; WINDOW stands for the window

    QTest::newRow("maximize") << QStringList{"wmctrl", "-i", "-r",
                                             "WINDOW", "-b", "add,maximized_vert,maximized_horz"};
    QTest::newRow("maximize across")
        << QStringList{"wmctrl", "-i", "-r", "WINDOW", "-b", "add,maximized_horz"};
    QTest::newRow("full screen") << QStringList{"wmctrl", "-i", "-r",
                                                "WINDOW", "-b", "add,fullscreen"};
    QTest::newRow("larger") << QStringList{"xdotool", "windowsize", "WINDOW", "700", "520"};
    QTest::newRow("smaller") << QStringList{"xdotool", "windowsize", "WINDOW", "300", "200"};
}

void WindowManagerTest::staysAtItsSize()
{
    QFETCH(QStringList, request);
    GUARDED({
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();
        request.replaceInStrings("WINDOW", viewer.window());
        XTool::output(request);
        QTest::qWait(settleMs);

        QCOMPARE(clientSize(viewer.window()), QString("512x384"));
        const QString state = XTool::output({"xprop", "-id", viewer.window(), "_NET_WM_STATE"});
        QVERIFY2(!state.contains("MAXIMIZED") && !state.contains("FULLSCREEN"), qPrintable(state));
        // The whole picture, at the top-left of the client area wherever that is now.
        viewer.findClientOrigin();
        QVERIFY(viewer.frame() >= 0);
    })
}

// Arguments: the program to test, the folder of its pictures, the window manager, then Qt
// Test's own arguments.
int main(int argc, char *argv[])
{
    return runTestProgram(argc, argv, 3, "PROGRAM FRAMES-FOLDER WINDOW-MANAGER", [&] {
        const QTemporaryDir home;
        prepareHome(home);
        XServer server;
        const XcbApplication application(argv[0]);
        server.startWindowManager({argv[3]});
        const FrameMatcher matcher(QString::fromLocal8Bit(argv[2]));
        WindowManagerTest test(QString::fromLocal8Bit(argv[1]), matcher);
        return QTest::qExec(&test, testArguments(argc, argv, 4));
    });
}

#include "windowmanager_test.moc"
