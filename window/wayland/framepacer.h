#pragma once

#include <chrono>

// When a picture may go to the compositor. Like the X11 path with the server, the program never
// feeds the compositor faster than it takes pictures: a picture is committed only once the
// compositor has called back for the one before, or, where no callback was asked for, once the
// one before is `shortGap` old. It waits for a callback at most `patience` after the last
// commit. A compositor that has not called back by then either does not show the window (a
// hidden or minimized window gets no callbacks: the picture is held instead, the newest
// replacing an older one, and sent once the callback comes or the window is visible again) or
// has lost the callback, or never had the picture on screen to call back for (a visible window:
// the picture goes now, and its own callback is waited for). So the engine's pace is never held
// up for longer than the patience, a visible window gets its next picture by then whatever else
// the compositor repaints, and a stalled compositor gets no queue of pictures.
//
// Each callback is a message of the compositor's, which wakes Qt's event threads and its main
// loop. Pictures that come less than `shortGap` apart (the fast paces) each ask for one: the
// compositor's repaints set their pace. At a slower pace a compositor that shows the window has
// long taken a picture when the next comes, so a callback is asked only every `checkInterval`, to
// find out whether it still shows the window, and with every picture while Qt sees the window
// hidden.
class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds patience{100};
    // Longer than a repaint of any output a window is shown on (20 a second).
    static constexpr std::chrono::milliseconds shortGap{50};
    static constexpr std::chrono::seconds checkInterval{1};

    enum class Step
    {
        Send,       // commit it now, with no callback
        SendAndAsk, // commit it now, asking for the compositor's callback
        Wait,       // until the callback or waitUntil(), then offer it again
        Hold,       // keep it as the newest picture held back
    };

    // For a new picture to show at `now`, in a window that is visible or not.
    Step offer(Clock::time_point now, bool visible);
    // Until when a picture told to wait may wait.
    Clock::time_point waitUntil() const;

    void committed(Clock::time_point now, bool askedCallback);
    void frameDone() { awaiting = false; }
    // Nothing is on its way to the compositor any more, nor held (the surface was emptied and its
    // callback given up, because another picture is shown another way).
    void reset()
    {
        awaiting = false;
        unconfirmed = false;
        holding = false;
        askNext = true;
    }

    bool awaitingFrame() const { return awaiting; }
    bool holdingPicture() const { return holding; }
    // The held picture may go now (asking for a callback): the compositor has called back for
    // the one before, or the window is visible again and the patience is over.
    bool heldPictureMayGo(Clock::time_point now, bool visible) const
    {
        return holding && (!awaiting || (visible && now >= waitUntil()));
    }

private:
    Clock::time_point lastCommit;
    Clock::time_point lastAsked;
    bool awaiting = false;    // a callback was asked for and has not come
    bool unconfirmed = false; // the last commit asked for no callback: taken once shortGap old
    bool holding = false;
    bool askNext = true; // the next commit asks, whatever the pace
};
