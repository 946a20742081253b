#pragma once

#include <chrono>

// When a picture may go to the compositor. Like the X11 path with the server, the program never
// feeds the compositor faster than it takes pictures: a picture is committed only once the
// compositor has called back for the one before. It waits for that at most `patience` after the
// last commit; a compositor that does not call back by then (a hidden or minimized window gets
// no callbacks) makes the picture be held instead, the newest replacing an older one, and sent
// once the callback comes. So the engine's pace is never held up for longer than that, and a
// stalled compositor gets no queue of pictures.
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

    // For a new picture to show at `now`.
    Step offer(Clock::time_point now);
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
    // The held picture may go now: the compositor has called back for the one before.
    bool heldPictureMayGo() const { return holding && !awaiting; }

private:
    Clock::time_point lastCommit;
    bool awaiting = false;
    bool holding = false;
};
