#pragma once

#include <chrono>

// When a picture may go to the compositor. Like the X11 path with the server, the program never
// feeds the compositor faster than it takes pictures: a picture is committed only once the
// compositor has called back for the one before. It waits for that at most `patience` after the
// last commit. A compositor that has not called back by then either does not show the window (a
// hidden or minimized window gets no callbacks: the picture is held instead, the newest
// replacing an older one, and sent once the callback comes or the window is visible again) or
// has lost the callback, or never had the picture on screen to call back for (a visible window:
// the picture goes now, and its own callback is waited for). So the engine's pace is never held
// up for longer than the patience, a visible window gets its next picture by then whatever else
// the compositor repaints, and a stalled compositor gets no queue of pictures.
class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds patience{100};

    enum class Step
    {
        Commit, // send it now
        Wait,   // read the compositor's events until the callback or waitUntil(), then ask again
        Hold,   // keep it as the newest picture held back
    };

    // For a new picture to show at `now`, in a window that is visible or not.
    Step offer(Clock::time_point now, bool visible);
    Clock::time_point waitUntil() const { return lastCommit + patience; }

    void committed(Clock::time_point now);
    void frameDone() { awaiting = false; }
    // Nothing is on its way to the compositor any more, nor held (the surface was emptied and its
    // callback given up, because another picture is shown another way).
    void reset()
    {
        awaiting = false;
        holding = false;
    }

    bool awaitingFrame() const { return awaiting; }
    bool holdingPicture() const { return holding; }
    // The held picture may go now: the compositor has called back for the one before, or the
    // window is visible again and the patience is over.
    bool heldPictureMayGo(Clock::time_point now, bool visible) const
    {
        return holding && (!awaiting || (visible && now >= waitUntil()));
    }

private:
    Clock::time_point lastCommit;
    bool awaiting = false;
    bool holding = false;
};
