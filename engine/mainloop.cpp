#include "engine/pausecounts.h"
#include "engine/runtime.h"
#include "engine/viewer.h"

#include <string>

namespace {
// A tenth of a second (counts of 100 ns): ten pictures a second.
constexpr float startPauseCount = 1000000;
} // namespace

void Viewer::run()
{
    frameTable[0] = runTime.pictureOf(0);
    runTime.show(frameTable[0]);
    for (int slot = 1; slot < pictureCount; ++slot) {
        frameTable[slot] = runTime.pictureOf(slot);
        runTime.pumpEvents();
    }
    // The start-up run goes forward without the forward flag, so a stop command then steps one
    // picture, as when stopped, instead of holding, as after '+'.
    runCode = RunCode::Running;
    pauseCount = startPauseCount;

    for (;;) {
        applyTickRules();
        if (shownSlot < 0 || shownSlot >= frameTableSlots) {
            runTime.raiseError("Subscript out of range: frame index " + std::to_string(shownSlot));
        }
        runTime.show(frameTable[shownSlot]);
        pause();
    }
}

void Viewer::pause()
{
    runTime.wait(pauseCounts(pauseCount));
    runTime.pumpEvents();
}
