#include "xserver.h"

#include "xtool.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include <poll.h>
#include <unistd.h>

namespace {
constexpr int serverStartMs = 15000;
constexpr int managerStartMs = 15000;

// Reads the display number that Xvfb writes, followed by a newline, once it accepts clients.
int readDisplayNumber(int fd, ChildProcess &server)
{
    std::string text;
    QElapsedTimer waited;
    waited.start();
    while (text.find('\n') == std::string::npos) {
        if (waited.hasExpired(serverStartMs) || !server.running()) {
            throw std::runtime_error("Xvfb did not start");
        }
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            throw std::runtime_error("Xvfb closed its display pipe without a number");
        }
        text.append(buffer, std::size_t(got));
    }
    return std::stoi(text);
}

bool hasFrameExtents(WId window)
{
    const XTool::Result result =
        XTool::run({"xprop", "-id", QString::number(window), "_NET_FRAME_EXTENTS"});
    return result.finished && result.exitCode == 0 &&
           result.output.contains(QRegularExpression("= \\d+, \\d+, \\d+, \\d+"));
}
} // namespace

XServer::XServer(const std::string &screen)
{
    const std::size_t depthAt = screen.rfind('x');
    if (depthAt == std::string::npos || depthAt == 0) {
        throw std::runtime_error("screen " + screen + " is not WIDTHxHEIGHTxDEPTH");
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("cannot make a pipe for Xvfb");
    }
    // The script the soak scripts and benchmarks start their server with, so that all of them
    // start it alike; it becomes the server, so ending the child ends the server.
    xvfb = std::make_unique<ChildProcess>(
        std::vector<std::string>{RADIALVIEW_PRIVATE_XVFB, screen.substr(0, depthAt),
                                 screen.substr(depthAt + 1), std::to_string(pipeFds[1])},
        pipeFds[1]);
    close(pipeFds[1]);
    try {
        number = readDisplayNumber(pipeFds[0], *xvfb);
    } catch (...) {
        close(pipeFds[0]);
        throw;
    }
    close(pipeFds[0]);
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
}

void XServer::startWindowManager(const std::vector<std::string> &command)
{
    windowManager = std::make_unique<ChildProcess>(command);
    QElapsedTimer waited;
    waited.start();
    auto giveUpIfLate = [&] {
        if (waited.hasExpired(managerStartMs) || !windowManager->running()) {
            throw std::runtime_error(command.at(0) + " did not start managing windows");
        }
    };
    while (
        !XTool::run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.contains("window id")) {
        giveUpIfLate();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A window manager may announce itself before it manages windows, and a window that maps in
    // between is never framed: map a probe until it gets a frame.
    QWindow probe;
    probe.setGeometry(0, 0, 50, 50);
    for (;;) {
        probe.show();
        for (int i = 0; i < 25; ++i) {
            QTest::qWait(20);
            if (hasFrameExtents(probe.winId())) {
                return;
            }
        }
        giveUpIfLate();
        probe.hide();
        QTest::qWait(50);
    }
}
