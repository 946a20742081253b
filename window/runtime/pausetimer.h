#pragma once

#include <QSocketNotifier>

#include <chrono>

// Wakes the event loop at a pause's deadline, to the microsecond. Qt's own timers cannot: the glib
// loop beneath them sleeps in whole milliseconds, and each start allocates a timer record. This
// keeps one kernel timer for the life of the program and only re-arms it.
class PauseTimer
{
public:
    // Throws RunTimeError when the system has no timer to give.
    PauseTimer();
    ~PauseTimer();

    PauseTimer(const PauseTimer &) = delete;
    PauseTimer &operator=(const PauseTimer &) = delete;

    // The event loop wakes once the deadline has passed; a later call replaces the deadline.
    // Throws RunTimeError when the system refuses the deadline.
    void wakeAt(std::chrono::steady_clock::time_point deadline);

private:
    const int timerFd;
    QSocketNotifier expired;
};
