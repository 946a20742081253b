// Watches the program's window from outside, through the X server, as a user would see it:
//   bench_grab startup FRAMES OFFSET PROGRAM [ARGS...]  exec to first picture on screen
//   bench_grab wait FRAMES OFFSET                       until the window shows a frame
//   bench_grab frames FRAMES SECONDS                    pictures changing on screen per second
//   bench_grab latency FRAMES PRESSES                   key press to changed picture, stopped
//   bench_grab move X Y | click | park                  pointer input (client pixels)
// FRAMES is the directory of Image1.jpg ... Image12.jpg; OFFSET is the client pixel at which
// the window draws a frame's top-left pixel. Figures go to stdout as "name value" lines.

#include "testkit/screen/framematcher.h"
#include "testkit/screen/picturefinder.h"
#include "testkit/screen/screenprobe.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
using Clock = std::chrono::steady_clock;

constexpr int clientWidth = 512;
constexpr int clientHeight = 384;
// Between grabs: fine against a 100 ms tick, and leaves a core to the program on a small machine.
constexpr auto pollInterval = std::chrono::microseconds(500);
constexpr std::uint32_t keypadMultiply = 0xffaa; // delivers '*'
constexpr int programOffset = 2;                 // inside the picture box's 2-pixel border

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A Wayland client's window cannot be found by its size: weston shows it inside its own window,
// which covers the screen. With BENCH_GRAB_WAYLAND naming the frames folder, the viewer's window
// is where its picture is on the screen.
// Searching the whole screen takes tens of ms, so until a picture shows, each poll reads only
// every few rows and looks for the frames' own turquoise, which nothing else on weston's screen
// has; the moment it is first seen is when the picture came.
constexpr QSize waylandScreen(1024, 768);
constexpr int sparseRowStep = 8;
constexpr QRgb frameBackground = qRgb(65, 206, 197);
constexpr int colourTolerance = 6;

bool frameColourSeen(const ScreenProbe &probe)
{
    std::vector<int> rows;
    for (int row = 0; row < waylandScreen.height(); row += sparseRowStep) {
        rows.push_back(row);
    }
    const QImage sparse = probe.grab(QRect(QPoint(0, 0), waylandScreen), rows);
    for (const int row : rows) {
        const auto *line = reinterpret_cast<const QRgb *>(sparse.constScanLine(row));
        for (int x = 0; x < sparse.width(); ++x) {
            if (std::abs(qRed(line[x]) - qRed(frameBackground)) <= colourTolerance &&
                std::abs(qGreen(line[x]) - qGreen(frameBackground)) <= colourTolerance &&
                std::abs(qBlue(line[x]) - qBlue(frameBackground)) <= colourTolerance) {
                return true;
            }
        }
    }
    return false;
}

// seenAt, if given and not yet set, is set when a Wayland window's picture is first seen. On
// Wayland the window is found by where its picture lies: `offset` client pixels in, inside the
// program's border, or at the floor's top-left corner.
std::optional<ScreenProbe::Window> findViewer(const ScreenProbe &probe, int offset = programOffset,
                                              std::optional<Clock::time_point> *seenAt = nullptr)
{
    const char *waylandFrames = std::getenv("BENCH_GRAB_WAYLAND");
    if (!waylandFrames) {
        return probe.findWindow(clientWidth, clientHeight);
    }
    if (seenAt && !*seenAt) {
        if (!frameColourSeen(probe)) {
            return std::nullopt;
        }
        *seenAt = Clock::now();
    }
    static const FrameMatcher inBorder(QString::fromLocal8Bit(waylandFrames), programOffset);
    static const FrameMatcher atCorner(QString::fromLocal8Bit(waylandFrames), 0);
    if (const auto at = findClientArea(probe.grab(QRect(QPoint(0, 0), waylandScreen)),
                                       offset == 0 ? atCorner : inBorder)) {
        return ScreenProbe::Window{0, *at};
    }
    return std::nullopt;
}

ScreenProbe::Window waitForWindow(const ScreenProbe &probe, Clock::time_point deadline)
{
    for (;;) {
        if (auto window = findViewer(probe)) {
            return *window;
        }
        if (Clock::now() > deadline) {
            throw std::runtime_error("no 512 x 384 window was mapped");
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

// The frame (1 to 12) that the window shows, or 0 when it shows none clearly.
int shownFrame(const ScreenProbe &probe, const FrameMatcher &frames,
               const ScreenProbe::Window &window)
{
    const QRect client(window.origin, QSize(clientWidth, clientHeight));
    return frames.match(probe.grab(client, frames.clientRows())).index + 1;
}

// Polls until the window shows one of the frames; returns it.
int waitForFrame(const ScreenProbe &probe, const FrameMatcher &frames, Clock::time_point deadline,
                 ScreenProbe::Window *found = nullptr,
                 std::optional<Clock::time_point> *seenAt = nullptr)
{
    for (;;) {
        if (auto window = findViewer(probe, frames.deviceBorder(), seenAt)) {
            if (const int frame = shownFrame(probe, frames, *window)) {
                if (found) {
                    *found = *window;
                }
                return frame;
            }
        }
        if (Clock::now() > deadline) {
            throw std::runtime_error("the window never showed a frame");
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

int startup(const FrameMatcher &frames, char **program)
{
    const ScreenProbe probe;
    if (findViewer(probe, frames.deviceBorder())) {
        throw std::runtime_error("a 512 x 384 window is already on the screen");
    }
    pid_t pid = 0;
    const auto start = Clock::now();
    if (posix_spawn(&pid, program[0], nullptr, nullptr, program, environ) != 0) {
        throw std::runtime_error(std::string("cannot start ") + program[0]);
    }
    int frame = 0;
    std::optional<Clock::time_point> seenAt;
    try {
        frame = waitForFrame(probe, frames, start + std::chrono::seconds(20), nullptr, &seenAt);
    } catch (...) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw;
    }
    const double elapsed = seenAt
                               ? std::chrono::duration<double, std::milli>(*seenAt - start).count()
                               : millisecondsSince(start);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::printf("startup_ms %.3f\nstartup_first_frame %d\n", elapsed, frame);
    return 0;
}

int frameRate(const FrameMatcher &frames, double seconds)
{
    const ScreenProbe probe;
    ScreenProbe::Window window{};
    int current = waitForFrame(probe, frames, Clock::now() + std::chrono::seconds(20), &window);
    const auto start = Clock::now();
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    long grabs = 0;
    long unidentified = 0;
    long changes = 0;
    long outOfOrder = 0;
    bool seen[13] = {};
    Clock::time_point firstChange;
    Clock::time_point lastChange;
    while (Clock::now() < end) {
        const int frame = shownFrame(probe, frames, window);
        ++grabs;
        if (frame == 0) {
            ++unidentified;
        } else if (frame != current) {
            const auto now = Clock::now();
            if (changes == 0) {
                firstChange = now;
            }
            lastChange = now;
            ++changes;
            if (frame != current % 12 + 1) {
                ++outOfOrder;
            }
            seen[frame] = true;
            current = frame;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    int distinct = 0;
    for (int i = 1; i <= 12; ++i) {
        distinct += seen[i] ? 1 : 0;
    }
    const double span = std::chrono::duration<double>(lastChange - firstChange).count();
    std::printf("frames_per_s %.4f\n", changes > 1 && span > 0 ? double(changes - 1) / span : 0.0);
    std::printf("frames_changes %ld\nframes_distinct %d\nframes_out_of_order %ld\n", changes,
                distinct, outOfOrder);
    std::printf("frames_unidentified_grabs %ld\nframes_grabs_per_s %.1f\n", unidentified,
                double(grabs) / seconds);
    return 0;
}

// Waits until the picture has stayed the same for quiet; returns it.
int waitUntilStill(const ScreenProbe &probe, const FrameMatcher &frames,
                   const ScreenProbe::Window &window, std::chrono::milliseconds quiet)
{
    int shown = 0;
    auto since = Clock::now();
    const auto deadline = since + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        const int frame = shownFrame(probe, frames, window);
        if (frame != shown || frame == 0) {
            shown = frame;
            since = Clock::now();
        } else if (Clock::now() - since >= quiet) {
            return shown;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    throw std::runtime_error("the picture never stood still");
}

int latency(const FrameMatcher &frames, int presses)
{
    const ScreenProbe probe;
    ScreenProbe::Window window{};
    waitForFrame(probe, frames, Clock::now() + std::chrono::seconds(20), &window);
    probe.focus(window);
    const ScreenProbe::Key key = probe.keyOf(keypadMultiply);
    // While running forward, '*' stops it one frame on; from then on each '*' steps one frame.
    probe.typeKey(key);
    int shown = waitUntilStill(probe, frames, window, std::chrono::milliseconds(600));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap(100, 300);
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        // Uneven gaps, so that the presses fall at every point of the pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
        const int wanted = shown % 12 + 1;
        const auto start = Clock::now();
        probe.typeKey(key);
        const auto deadline = start + std::chrono::seconds(3);
        int frame = shown;
        while (frame != wanted && Clock::now() < deadline) {
            std::this_thread::sleep_for(pollInterval);
            const int now = shownFrame(probe, frames, window);
            frame = now ? now : frame;
        }
        if (frame != wanted) {
            ++missed;
            shown = frame;
            continue;
        }
        std::printf("latency_ms %.3f\n", millisecondsSince(start));
        shown = frame;
    }
    std::printf("latency_missed %d\n", missed);
    return missed == 0 ? 0 : 1;
}

int pointer(int argc, char **argv)
{
    const ScreenProbe probe;
    const std::string what = argv[1];
    if (what == "park") {
        // The far corner of the screen: no window of the benchmark reaches it.
        probe.movePointer(QPoint(4000, 4000));
        return 0;
    }
    const ScreenProbe::Window window =
        waitForWindow(probe, Clock::now() + std::chrono::seconds(20));
    if (what == "move" && argc == 4) {
        probe.movePointer(window.origin + QPoint(std::atoi(argv[2]), std::atoi(argv[3])));
        return 0;
    }
    if (what == "click") {
        probe.clickLeft();
        return 0;
    }
    throw std::runtime_error("unknown pointer command");
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: bench_grab startup FRAMES OFFSET PROGRAM [ARGS...] | wait FRAMES "
                         "OFFSET | frames FRAMES SECONDS | latency FRAMES PRESSES | move X Y | "
                         "click | park\n");
    std::exit(2);
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        usage();
    }
    const std::string mode = argv[1];
    try {
        if (mode == "move" || mode == "click" || mode == "park") {
            return pointer(argc, argv);
        }
        if (argc < 4) {
            usage();
        }
        const QString folder = QString::fromLocal8Bit(argv[2]);
        const bool offsetGiven = mode == "startup" || mode == "wait";
        const FrameMatcher frames(folder, offsetGiven ? std::atoi(argv[3]) : programOffset,
                                  FrameMatcher::Sampling::FewRows);
        if (mode == "startup" && argc >= 5) {
            return startup(frames, argv + 4);
        }
        if (mode == "wait") {
            const ScreenProbe probe;
            waitForFrame(probe, frames, Clock::now() + std::chrono::seconds(20));
            return 0;
        }
        if (mode == "frames") {
            return frameRate(frames, std::atof(argv[3]));
        }
        if (mode == "latency") {
            return latency(frames, std::atoi(argv[3]));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_grab: %s\n", error.what());
        return 1;
    }
    usage();
}
