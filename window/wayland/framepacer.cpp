#include "window/wayland/framepacer.h"

FramePacer::Step FramePacer::offer(Clock::time_point now, bool visible)
{
    const bool soonAfterLast = now < lastCommit + shortGap;
    if (awaiting) {
        if (now < waitUntil()) {
            return Step::Wait;
        }
        if (visible) {
            return Step::SendAndAsk;
        }
        holding = true;
        return Step::Hold;
    }
    if (soonAfterLast && unconfirmed) {
        // The pace has quickened since a picture that asked for no callback: from here on the
        // compositor's callbacks pace the pictures.
        askNext = true;
        return Step::Wait;
    }
    if (askNext || soonAfterLast || !visible || now >= lastAsked + checkInterval) {
        return Step::SendAndAsk;
    }
    return Step::Send;
}

FramePacer::Clock::time_point FramePacer::waitUntil() const
{
    return lastCommit + (awaiting ? patience : shortGap);
}

void FramePacer::committed(Clock::time_point now, bool askedCallback)
{
    lastCommit = now;
    unconfirmed = !askedCallback;
    awaiting = askedCallback;
    if (askedCallback) {
        lastAsked = now;
        askNext = false;
    }
    holding = false;
}
