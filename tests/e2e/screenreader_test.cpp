// The window as a screen reader reads it, over AT-SPI in a private D-Bus session with the
// accessibility bus and its registry: the window named by its caption, the picture box's name,
// role and description following the keys and a click. And a start with a session bus that only
// the test answers: the program reaches it only once its first picture is on screen.

#include "childprocess.h"
#include "testharness.h"
#include "testkit/screen/framematcher.h"
#include "viewerundertest.h"
#include "xserver.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The form's caption, as window/widgets/mainwindow.ui has it.
const QString caption = QStringLiteral(
    "Halvorquindemastrel Ombretuvaskilenora      USE: + - / * mouse       ESC to Quit");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// Generous: the registry, the bridge and the program start in this time on a loaded machine.
constexpr int busTimeoutMs = 20000;
constexpr int dbusCallTimeoutMs = 5000;
constexpr int pollMs = 50;
// Well past Qt's double-click interval (400 ms).
constexpr int apartFromADoubleClickMs = 1000;
// Keypad keysyms: '*' and '+' whatever the layout.
constexpr std::uint32_t keypadMultiply = 0xffaa;
constexpr std::uint32_t keypadAdd = 0xffab;

// Calls `attempt` until it gives a value, or throws after the bus timeout.
template <typename Attempt>
typename std::invoke_result_t<Attempt>::value_type retried(const char *what, Attempt attempt)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (auto value = attempt()) {
            return *value;
        }
        if (waited.hasExpired(busTimeoutMs)) {
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        }
        QThread::msleep(pollMs);
    }
}

// An object on the accessibility bus: the connection that serves it and its path.
struct Accessible
{
    QString service;
    QString path;
};

std::optional<QDBusMessage> tryCall(const QDBusConnection &bus, const QDBusMessage &message)
{
    QDBusMessage reply = bus.call(message, QDBus::Block, dbusCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return std::nullopt;
    }
    return reply;
}

QDBusMessage call(const QDBusConnection &bus, const QDBusMessage &message)
{
    const QDBusMessage reply = bus.call(message, QDBus::Block, dbusCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        throw std::runtime_error(("D-Bus " + message.member() + " of " + message.service() +
                                  message.path() + ": " + reply.errorMessage())
                                     .toStdString());
    }
    return reply;
}

QList<Accessible> childrenOf(const QDBusConnection &bus, const Accessible &parent)
{
    const QDBusMessage reply =
        call(bus, QDBusMessage::createMethodCall(parent.service, parent.path, accessibleInterface,
                                                 QStringLiteral("GetChildren")));
    const auto children = reply.arguments().value(0).value<QDBusArgument>();
    QList<Accessible> found;
    children.beginArray();
    while (!children.atEnd()) {
        Accessible child;
        QDBusObjectPath path;
        children.beginStructure();
        children >> child.service >> path;
        children.endStructure();
        child.path = path.path();
        found.append(child);
    }
    children.endArray();
    return found;
}

QString text(const QDBusConnection &bus, const Accessible &object, const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(object.service, object.path,
                                                      propertiesInterface, QStringLiteral("Get"));
    get << accessibleInterface << name;
    return call(bus, get).arguments().value(0).value<QDBusVariant>().variant().toString();
}

QString roleName(const QDBusConnection &bus, const Accessible &object)
{
    return call(bus,
                QDBusMessage::createMethodCall(object.service, object.path, accessibleInterface,
                                               QStringLiteral("GetRoleName")))
        .arguments()
        .value(0)
        .toString();
}

QDBusConnection waitForBus(const QString &address, const QString &name)
{
    return retried(qPrintable("the bus at " + address), [&]() -> std::optional<QDBusConnection> {
        QDBusConnection connection = QDBusConnection::connectToBus(address, name);
        if (connection.isConnected()) {
            return connection;
        }
        QDBusConnection::disconnectFromBus(name);
        return std::nullopt;
    });
}

// A private session bus with the accessibility bus and its registry beside it, switched on as a
// screen reader switches it on, and the reader's connection to the accessibility bus. The
// programs started meanwhile find the session bus.
class ScreenReaderSession
{
public:
    explicit ScreenReaderSession(const QString &folder)
        : address("unix:path=" + folder + "/session-bus"),
          sessionBus({"dbus-daemon", "--session", "--nofork", "--address=" + address.toStdString()})
    {
        setenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit().constData(), 1);
        const QDBusConnection session = waitForBus(address, QStringLiteral("test-session"));
        launcher = std::make_unique<ChildProcess>(
            std::vector<std::string>{AT_SPI_BUS_LAUNCHER, "--launch-immediately"});
        const QString accessibilityAddress =
            retried("the accessibility bus", [&]() -> std::optional<QString> {
                const auto reply =
                    tryCall(session, QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                                    QStringLiteral("/org/a11y/bus"),
                                                                    QStringLiteral("org.a11y.Bus"),
                                                                    QStringLiteral("GetAddress")));
                if (!reply) {
                    return std::nullopt;
                }
                return reply->arguments().value(0).toString();
            });
        QDBusMessage enable = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), propertiesInterface,
            QStringLiteral("Set"));
        enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
               << QVariant::fromValue(QDBusVariant(true));
        call(session, enable);
        bus = waitForBus(accessibilityAddress, QStringLiteral("test-accessibility"));
    }

    ~ScreenReaderSession() { unsetenv("DBUS_SESSION_BUS_ADDRESS"); }

    ScreenReaderSession(const ScreenReaderSession &) = delete;
    ScreenReaderSession &operator=(const ScreenReaderSession &) = delete;

    // The window named by the caption, once an application of the registry shows it.
    Accessible window() const
    {
        const Accessible root{QStringLiteral("org.a11y.atspi.Registry"),
                              QStringLiteral("/org/a11y/atspi/accessible/root")};
        return retried("the window on the accessibility bus", [&]() -> std::optional<Accessible> {
            for (const Accessible &application : childrenOf(bus, root)) {
                // An application may have left the bus since the registry listed it.
                try {
                    for (const Accessible &window : childrenOf(bus, application)) {
                        if (text(bus, window, QStringLiteral("Name")) == caption) {
                            return window;
                        }
                    }
                } catch (const std::runtime_error &) {
                }
            }
            return std::nullopt;
        });
    }

    // The window's child of that name.
    Accessible child(const Accessible &window, const QString &name) const
    {
        for (const Accessible &child : childrenOf(bus, window)) {
            if (text(bus, child, QStringLiteral("Name")) == name) {
                return child;
            }
        }
        throw std::runtime_error(("the window has no child named " + name).toStdString());
    }

    // Waits until the object's description is the given one; returns the last one read.
    QString waitForDescription(const Accessible &object, const QString &wanted) const
    {
        QString last;
        try {
            retried("the description", [&]() -> std::optional<QString> {
                last = text(bus, object, QStringLiteral("Description"));
                return last == wanted ? std::optional(last) : std::nullopt;
            });
        } catch (const std::runtime_error &) {
        }
        return last;
    }

    const QDBusConnection &reader() const { return bus; }

private:
    const QString address;
    ChildProcess sessionBus;
    std::unique_ptr<ChildProcess> launcher;
    QDBusConnection bus{QString()};
};

// A session bus that no daemon serves: a socket that the test listens on and never answers, so
// that a program connecting to it waits there for the first step of the bus's handshake.
class SilentBus
{
public:
    explicit SilentBus(const QString &folder) : path((folder + "/silent-bus").toStdString())
    {
        sockaddr_un place{};
        place.sun_family = AF_UNIX;
        if (path.size() >= sizeof place.sun_path) {
            throw std::runtime_error("the silent bus's path is too long");
        }
        std::memcpy(place.sun_path, path.c_str(), path.size() + 1);
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0 ||
            bind(listener, reinterpret_cast<sockaddr *>(&place), sizeof place) != 0 ||
            listen(listener, 1) != 0) {
            throw std::runtime_error("cannot listen on the silent bus's socket");
        }
    }
    ~SilentBus()
    {
        if (caller >= 0) {
            close(caller);
        }
        close(listener);
        unlink(path.c_str());
    }

    SilentBus(const SilentBus &) = delete;
    SilentBus &operator=(const SilentBus &) = delete;

    QString address() const { return QString::fromStdString("unix:path=" + path); }

    // Whether a program has connected, within the time given.
    bool connected(int timeoutMs)
    {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, timeoutMs) != 1) {
            return false;
        }
        caller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        return caller >= 0;
    }

    // Ends the connection: the program's bus fails and it goes on without one.
    void hangUp()
    {
        close(caller);
        caller = -1;
    }

private:
    const std::string path;
    int listener = -1;
    int caller = -1;
};
} // namespace

class ScreenReaderTest : public QObject
{
    Q_OBJECT

public:
    ScreenReaderTest(const QString &program, const FrameMatcher &matcher)
        : program(program), matcher(matcher)
    {}

private slots:
    void readsTheWindowAndTheRunState();
    void reachesTheBusOnlyAfterTheFirstPicture();

private:
    const QString program;
    const FrameMatcher &matcher;
};

void ScreenReaderTest::readsTheWindowAndTheRunState()
{
    GUARDED({
        const QTemporaryDir folder;
        const ScreenReaderSession reader(folder.path());
        ViewerUnderTest viewer(program, matcher);
        viewer.start();
        viewer.waitUntilRunning();

        const Accessible window = reader.window();
        QCOMPARE(roleName(reader.reader(), window), QString("frame"));
        const Accessible box = reader.child(window, QStringLiteral("engine mechanism"));
        QCOMPARE(roleName(reader.reader(), box), QString("animation"));
        const QString running = text(reader.reader(), box, QStringLiteral("Description"));
        QVERIFY2(QRegularExpression("^running forward, picture ([1-9]|1[0-2]) of 12$")
                     .match(running)
                     .hasMatch(),
                 qPrintable(running));

        // '*' during the start-up run steps one picture on and stops there.
        viewer.strokeKey(keypadMultiply);
        const int stoppedAt = viewer.waitUntilStill(500, 5000);
        QVERIFY(stoppedAt >= 0);
        const QString stopped = QString("stopped, picture %1 of 12").arg(stoppedAt + 1);
        QCOMPARE(reader.waitForDescription(box, stopped), stopped);

        // '*' again steps one picture forward while stopped.
        viewer.strokeKey(keypadMultiply);
        const QString stepped = QString("stopped, picture %1 of 12").arg((stoppedAt + 1) % 12 + 1);
        QCOMPARE(reader.waitForDescription(box, stepped), stepped);

        viewer.strokeKey(keypadAdd);
        QTRY_VERIFY_WITH_TIMEOUT(text(reader.reader(), box, QStringLiteral("Description"))
                                     .startsWith("running forward, picture "),
                                 busTimeoutMs);

        // A click on the picture turns crank mode on; a second one brings the run back.
        viewer.movePointer(256, 192);
        viewer.pressButton();
        viewer.releaseButton();
        QTRY_VERIFY_WITH_TIMEOUT(text(reader.reader(), box, QStringLiteral("Description"))
                                     .startsWith("crank mode, picture "),
                                 busTimeoutMs);
        // Not so soon that the two clicks make a double-click, which ends the program.
        QTest::qWait(apartFromADoubleClickMs);
        viewer.pressButton();
        viewer.releaseButton();
        QTRY_VERIFY_WITH_TIMEOUT(text(reader.reader(), box, QStringLiteral("Description"))
                                     .startsWith("running forward, picture "),
                                 busTimeoutMs);
    })
}

void ScreenReaderTest::reachesTheBusOnlyAfterTheFirstPicture()
{
    GUARDED({
        const QTemporaryDir folder;
        SilentBus bus(folder.path());
        ViewerUnderTest viewer(program, matcher);
        viewer.setEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.address());
        try {
            viewer.start();
        } catch (const std::runtime_error &) {
            QVERIFY2(!bus.connected(0), "the program reached the bus before its window was shown");
            throw;
        }
        QVERIFY2(bus.connected(busTimeoutMs), "the program never reached the session bus");
        // The program waits for the bus's answer now: what is on screen is what it showed first.
        viewer.findClientOrigin();
        QCOMPARE(viewer.frame(), 0);
        bus.hangUp();
        // Without a bus it goes on all the same.
        viewer.waitUntilRunning();
        viewer.focusAndKey("Escape");
        VERIFY_ENDED_WITH_STATUS_ZERO(viewer);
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
        ScreenReaderTest test(QString::fromLocal8Bit(argv[1]), matcher);
        return QTest::qExec(&test, testArguments(argc, argv, 3));
    });
}

#include "screenreader_test.moc"
