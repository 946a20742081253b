#include "engine/runtime.h"
#include "engine/viewer.h"

#include <algorithm>
#include <cmath>

namespace {
// In speed mode the pause count is the pointer's column times its row times this: from 0 at the
// top-left corner to 4915200 (about half a second) at the visible bottom-right one.
constexpr float pauseCountPerSquareUnit = 50.0f;
// The part of the picture box that the window shows, in its own units: its lower half lies outside.
constexpr float visibleWidth = 512;
constexpr float visibleHeight = 192;
// Five ms: in crank mode each movement shows its step almost at once.
constexpr float crankPauseCount = 50000;
} // namespace

void Viewer::onMouseMove(float x, float y)
{
    if (!crankMode) {
        // A position past the visible part, reached only while a button holds the pointer to the
        // box, counts at the nearest point of that part: past the top-left corner is the fastest
        // pace and past the bottom-right the slowest, where the bare product of two large
        // negative coordinates would pause for many seconds. Real coordinates always give a
        // finite product; anything else must not stop the viewer, so it leaves the pace as it
        // was (NaN passes the clamp as NaN).
        const float product = (std::clamp(x, 0.0f, visibleWidth) * pauseCountPerSquareUnit) *
                              std::clamp(y, 0.0f, visibleHeight);
        if (std::isfinite(product)) {
            pauseCount = product;
        }
    } else {
        pauseCount = crankPauseCount;
        runCode = y >= lastCrankY ? RunCode::StopForward : RunCode::StopBack;
        lastCrankY = y;
    }
}

void Viewer::onClick()
{
    if (!crankMode) {
        runBeforeCrank = {runCode, runningBackward, runningForward};
    }
    crankMode = !crankMode;
    if (!crankMode) {
        runCode = runBeforeCrank.runCode;
        runningForward = runBeforeCrank.runningForward;
        runningBackward = runBeforeCrank.runningBackward;
    }
}

void Viewer::onDoubleClick()
{
    runTime.endProgram();
}
