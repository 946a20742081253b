#include "bench/timedruntime.h"

#include "controls/keycharacters.h"
#include "engine/viewer.h"

#include <exception>
#include <utility>

TimedRunTime::TimedRunTime(RunTime &inner, std::vector<Phase> phases)
    : inner(inner), phases(std::move(phases))
{
    recorded.reserve(20000);
}

void TimedRunTime::startPhase(std::size_t index)
{
    phase = index;
    ticksInPhase = 0;
    if (phase < phases.size()) {
        // Takes effect from the next tick: this tick's counts were taken before the write.
        viewer->pauseCount = phases[phase].pauseCount;
    } else {
        finished = true;
    }
}

void TimedRunTime::wait(Counts counts)
{
    const auto start = Clock::now();
    if (!recorded.empty()) {
        recorded.back().nextWaitStart = start;
    }
    // The first pause comes after start-up, which ends by setting the pause count itself: only now
    // may the benchmark set it.
    if (!started) {
        started = true;
        startPhase(0);
    } else if (!finished) {
        ++ticksInPhase;
        if (ticksInPhase == warmUpTicks + phases[phase].ticks + 1) {
            startPhase(phase + 1);
        }
    }
    Tick tick;
    tick.counts = counts;
    // Tick 0 of a phase still runs at the previous pause count; then come the warm-up ticks.
    tick.measured = started && !finished && ticksInPhase > warmUpTicks;
    tick.waitStart = start;
    inner.wait(counts);
    tick.waitEnd = Clock::now();
    recorded.push_back(tick);
}

void TimedRunTime::pumpEvents()
{
    if (!started) {
        ++startupPumpCount;
    }
    inner.pumpEvents();
    if (!recorded.empty()) {
        recorded.back().pumpEnd = Clock::now();
    }
    if (finished && viewer) {
        viewer->onKeyPress(escapeCharacter);
    }
}

// The real run time always throws; the compiler cannot see that through a virtual call.
void TimedRunTime::endProgram()
{
    inner.endProgram();
    std::terminate();
}

void TimedRunTime::raiseError(std::string_view message)
{
    inner.raiseError(message);
    std::terminate();
}
