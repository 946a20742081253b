#include "window/wayland/framepacer.h"

FramePacer::Step FramePacer::offer(Clock::time_point now)
{
    if (unasked && now >= lastCommit + slowPace) {
        unasked = false;
    }
    if (!awaiting && !unasked) {
        return Step::Commit;
    }
    if (now < waitUntil()) {
        return Step::Wait;
    }
    holding = true;
    return Step::Hold;
}

FramePacer::Clock::time_point FramePacer::waitUntil() const
{
    return lastCommit + (awaiting ? patience : slowPace);
}

bool FramePacer::asksForCallback(Clock::time_point offered) const
{
    return offered < lastCommit + slowPace || lastCallback == Clock::time_point::min() ||
           offered >= lastCallback + proofEvery;
}

void FramePacer::committed(Clock::time_point now, bool askedForCallback)
{
    lastCommit = now;
    awaiting = askedForCallback;
    unasked = !askedForCallback;
    holding = false;
}

void FramePacer::frameDone(Clock::time_point now)
{
    awaiting = false;
    lastCallback = now;
}

void FramePacer::reset()
{
    awaiting = false;
    unasked = false;
    holding = false;
    lastCallback = Clock::time_point::min();
}
