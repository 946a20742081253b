#include "window/startwatch.h"

#include "window/notice/notice.h"

#include <QString>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace {
// The benchmark's machine has the first picture on screen 40 ms after the start on X11 and 80 ms
// on Wayland. A small board reading Qt and its plugins from an SD card cold, or building the font
// cache on a first run, takes some seconds; an X display over a slow remote link adds its delay to
// every request of Qt's start that waits for an answer, and sends the first picture's 0.8 MB.
// Thirty seconds leaves such a machine several times what it needs, and is still a wait a user
// sees as a hang ended.
constexpr int startBoundSeconds = 30;
constexpr int failureStatus = 1;
constexpr int watchSignal = SIGALRM;

// The bound in decimal, made once so that the signal handler only copies it.
constexpr auto startBoundText = [] {
    std::array<char, 12> text{};
    int digits = 0;
    for (int left = startBoundSeconds; left > 0; left /= 10) {
        ++digits;
    }
    for (int left = startBoundSeconds, at = digits - 1; at >= 0; left /= 10, --at) {
        text[std::size_t(at)] = char('0' + left % 10);
    }
    return text;
}();

// The type and the function share a name; an alias keeps the declaration below plain for every
// clang-format.
using SignalAction = struct sigaction;

std::atomic<bool> armed{false};
std::atomic<const char *> awaited{"the display to answer"};
// Written once, then marked kept; the handler reads it only once marked.
std::array<char, 512> complaint{};
std::atomic<bool> complaintKept{false};
std::atomic_flag complaintTaken = ATOMIC_FLAG_INIT;
timer_t watchTimer{};

void startTookTooLong(int)
{
    const bool withComplaint = complaintKept.load();
    const char *const pieces[] = {"nothing shown within ",   startBoundText.data(),
                                  " s: waited for ",         awaited.load(),
                                  withComplaint ? " (" : "", withComplaint ? complaint.data() : "",
                                  withComplaint ? ")" : ""};
    writeNoticeInSignal(pieces);
    _exit(failureStatus);
}
} // namespace

void watchTheStart()
{
    SignalAction action{};
    action.sa_handler = startTookTooLong;
    sigemptyset(&action.sa_mask);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = watchSignal;
    itimerspec when{};
    when.it_value.tv_sec = startBoundSeconds;
    // The start goes on unwatched where the system gives no timer: nothing else depends on it.
    if (sigaction(watchSignal, &action, nullptr) == 0 &&
        timer_create(CLOCK_MONOTONIC, &event, &watchTimer) == 0) {
        armed = timer_settime(watchTimer, 0, &when, nullptr) == 0;
    }
}

void startWaitsFor(const char *what)
{
    awaited = what;
}

void keepStartComplaint(const QString &text)
{
    if (!startGoesOn() || complaintTaken.test_and_set()) {
        return;
    }
    const QByteArray bytes = text.simplified().toLocal8Bit();
    std::strncpy(complaint.data(), bytes.constData(), complaint.size() - 1);
    complaintKept = true;
}

void startFinished()
{
    if (armed.exchange(false)) {
        timer_delete(watchTimer);
    }
}

bool startGoesOn()
{
    return armed;
}
