#pragma once

#include <chrono>

// When a picture may go to the compositor. Like the X11 path with the server, the program never
// feeds the compositor faster than it takes pictures: at a fast pace a picture is committed only
// once the compositor has called back for the one before. It waits for that at most `patience`
// after the last commit; a compositor that does not call back by then (a hidden or minimized
// window gets no callbacks) makes the picture be held instead, the newest replacing an older
// one, and sent once the callback comes. So the engine's pace is never held up for longer than
// that, and a stalled compositor gets no queue of pictures.
//
// At a slow pace the callbacks would tell nothing but whether the window is still painted: a
// compositor that paints it takes a picture within a frame or two, long before the next comes.
// Each callback is a message that wakes three threads of Qt's, so there the compositor is asked
// to call back only once in `proofEvery`, which still tells a hidden window within that time,
// and a picture committed without a callback counts as taken once `slowPace` has passed.
class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds patience{100};
    // Pictures offered at least this long after the last commit come at a slow pace: two frames
    // of a compositor that paints at 40 Hz.
    static constexpr std::chrono::milliseconds slowPace{50};
    static constexpr std::chrono::milliseconds proofEvery{1000};

    enum class Step
    {
        Commit, // send it now
        Wait,   // read the compositor's events until the callback or waitUntil(), then ask again
        Hold,   // keep it as the newest picture held back
    };

    // For a new picture to show at `now`.
    Step offer(Clock::time_point now);
    Clock::time_point waitUntil() const;
    // Whether the commit of a picture first offered at `offered` asks the compositor to call back.
    bool asksForCallback(Clock::time_point offered) const;

    void committed(Clock::time_point now, bool askedForCallback);
    void frameDone(Clock::time_point now);
    // Nothing is on its way to the compositor any more, nor held (the surface was emptied and its
    // callback given up, because another picture is shown another way); the next commit asks
    // for a callback again.
    void reset();

    bool awaitingFrame() const { return awaiting; }
    bool holdingPicture() const { return holding; }
    // The held picture may go now: the compositor has called back for the one before.
    bool heldPictureMayGo() const { return holding && !awaiting; }

private:
    Clock::time_point lastCommit;
    // Of the last callback; none yet asks for one with the first commit.
    Clock::time_point lastCallback = Clock::time_point::min();
    bool awaiting = false;
    // The last commit asked for no callback and is not yet counted as taken.
    bool unasked = false;
    bool holding = false;
};
