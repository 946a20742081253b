#include "window/runtime/pausetimer.h"

#include "engine/runtime.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include <sys/timerfd.h>
#include <unistd.h>

namespace {
// steady_clock reads CLOCK_MONOTONIC here, so its time points are the kernel timer's too.
constexpr clockid_t steadyClockId = CLOCK_MONOTONIC;
constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

[[noreturn]] void timerFailed(const char *what)
{
    throw RunTimeError(std::string(what) + " a timer for the pause: " + std::strerror(errno));
}

int makeTimer()
{
    const int fd = timerfd_create(steadyClockId, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) {
        timerFailed("cannot make");
    }
    return fd;
}
} // namespace

PauseTimer::PauseTimer() : timerFd(makeTimer()), expired(timerFd, QSocketNotifier::Read)
{
    // Reading takes the expiry back, or the loop would keep waking for it.
    QObject::connect(&expired, &QSocketNotifier::activated, &expired, [fd = timerFd] {
        std::uint64_t expiries = 0;
        [[maybe_unused]] const ssize_t got = read(fd, &expiries, sizeof expiries);
    });
}

PauseTimer::~PauseTimer()
{
    expired.setEnabled(false);
    close(timerFd);
}

void PauseTimer::wakeAt(std::chrono::steady_clock::time_point deadline)
{
    const std::int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    itimerspec when{};
    when.it_value.tv_sec = time_t(ns / nanosecondsPerSecond);
    when.it_value.tv_nsec = long(ns % nanosecondsPerSecond);
    // A timer that is not set would never wake the pause.
    if (timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &when, nullptr) != 0) {
        timerFailed("cannot set");
    }
}
