#include "window/wayland/framepacer.h"

FramePacer::Step FramePacer::offer(Clock::time_point now, bool visible)
{
    if (!awaiting) {
        return Step::Commit;
    }
    if (now < waitUntil()) {
        return Step::Wait;
    }
    if (visible) {
        return Step::Commit;
    }
    holding = true;
    return Step::Hold;
}

void FramePacer::committed(Clock::time_point now)
{
    lastCommit = now;
    awaiting = true;
    holding = false;
}
