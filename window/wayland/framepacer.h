#pragma once

#include <chrono>

// When a picture may go to the compositor: only once it has called back for the one before, or,
// where no callback was asked for, once the one before is `shortGap` old; never held up for
// longer than `patience`, after which a hidden window's picture is held and a visible window's
// goes. Which pictures ask for a callback, and why, is in docs/design.md, "Pacing". It decides
// only; the frames wait and commit.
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
