#include "engine/runtime.h"
#include "engine/viewer.h"

#include <cmath>

namespace {
// In speed mode the pause count is the pointer's column times its row times this: from 0 at the
// top-left corner to 4915200 (about half a second) at the visible bottom-right one.
constexpr float pauseCountPerSquareUnit = 50.0f;
// Five ms: in crank mode each movement shows its step almost at once.
constexpr float crankPauseCount = 50000;
} // namespace

void Viewer::onMouseMove(float x, float y)
{
    if (!crankMode) {
        // Real coordinates always give a finite product; anything else must not stop the viewer,
        // so it leaves the pace as it was.
        const float product = (x * pauseCountPerSquareUnit) * y;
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
