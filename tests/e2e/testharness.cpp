#include "testharness.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Whether a server listens on the Unix socket at path. A server killed outright leaves its
// socket file behind, and a connection to it is refused.
bool takesConnections(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return true; // nothing can be told
    }
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// What the harness lost, as the environment the test set up names it: the X server of DISPLAY
// (":N"), and the Wayland compositor of WAYLAND_DISPLAY in XDG_RUNTIME_DIR where one was started.
std::optional<std::string> harnessLoss()
{
    const char *display = std::getenv("DISPLAY");
    if (display && display[0] == ':') {
        const std::string screen(display + 1);
        const std::string number = screen.substr(0, screen.find('.'));
        if (!takesConnections("/tmp/.X11-unix/X" + number)) {
            return "the test's X server " + std::string(display) + " takes no connections";
        }
    }
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (wayland && runtime && !takesConnections(std::string(runtime) + "/" + wayland)) {
        return "the test's compositor " + std::string(wayland) + " takes no connections";
    }
    return std::nullopt;
}

void sayWhatTheHarnessLost()
{
    if (const std::optional<std::string> loss = harnessLoss()) {
        std::fprintf(stderr, "harness: %s\n", loss->c_str());
    }
}

bool bodyReturned = false;

std::vector<char *> pointersTo(std::vector<std::string> &arguments)
{
    std::vector<char *> pointers;
    for (std::string &argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

XcbApplication::XcbApplication(const char *programName)
    : arguments{programName, "-platform", "xcb"}, argv(pointersTo(arguments)),
      argc(int(arguments.size())), application(argc, argv.data())
{}

HarnessCheck::~HarnessCheck()
{
    if (QTest::currentTestFailed()) {
        sayWhatTheHarnessLost();
    }
}

QStringList testArguments(int argc, char *argv[], int first)
{
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = first; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

int runTestProgram(int argc, char *argv[], int argumentCount, const char *usage,
                   const std::function<int()> &body)
{
    if (argc <= argumentCount) {
        std::fprintf(stderr, "usage: %s %s [QTest arguments]\n", argv[0], usage);
        return 2;
    }
    // Qt's xcb platform ends the test program at once when its connection to the test's X
    // server breaks: say then whether the server is gone. The body takes the harness down itself
    // when it returns.
    std::atexit([] {
        if (!bodyReturned) {
            sayWhatTheHarnessLost();
        }
    });
    try {
        const int status = body();
        bodyReturned = true;
        return status;
    } catch (const std::exception &error) {
        bodyReturned = true;
        std::fprintf(stderr, "harness: %s: %s\n", argv[0], error.what());
        return 1;
    }
}
