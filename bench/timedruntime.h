#pragma once

#include "engine/runtime.h"

#include <chrono>
#include <vector>

class Viewer;

// Forwards every service to the real run time and timestamps each pause and pump, so that the
// period of a tick can be measured around the real sleep and the real event dispatch. It also
// plays the user: after start-up it writes the pause count of each measured phase into the viewer,
// and when the last phase is done it presses Esc inside a pump, which ends the run as usual.
class TimedRunTime final : public RunTime
{
public:
    using Clock = std::chrono::steady_clock;

    struct Phase
    {
        float pauseCount;
        int ticks; // measured ticks, after the warm-up ticks
    };
    static constexpr int warmUpTicks = 3;

    // One tick, from the start of its pause to the start of the next one.
    struct Tick
    {
        Counts counts = 0;
        Clock::time_point waitStart, waitEnd, pumpEnd, nextWaitStart;
        bool measured = false;
    };

    TimedRunTime(RunTime &inner, std::vector<Phase> phases);

    void attach(Viewer &viewer) { this->viewer = &viewer; }
    const std::vector<Tick> &ticks() const { return recorded; }
    int startupPumps() const { return startupPumpCount; }

    const Picture *pictureOf(int imageHolder) override { return inner.pictureOf(imageHolder); }
    void show(const Picture *picture) override { inner.show(picture); }
    void wait(Counts counts) override;
    void pumpEvents() override;
    [[noreturn]] void endProgram() override;
    [[noreturn]] void raiseError(std::string_view message) override;

private:
    void startPhase(std::size_t index);

    RunTime &inner;
    Viewer *viewer = nullptr;
    std::vector<Phase> phases;
    std::vector<Tick> recorded;
    std::size_t phase = 0;
    int ticksInPhase = 0;
    bool started = false;
    bool finished = false;
    int startupPumpCount = 0;
};
