#include "engine/viewer.h"

namespace {
constexpr int pictures = Viewer::pictureCount;
// A step back adds one less than the count, so that every remainder is taken of a non-negative
// sum (the two direction flags are never both set).
constexpr int oneBack = pictures - 1;
} // namespace

// Each rule sees what the rules before it left.
void Viewer::applyTickRules()
{
    if (runCode == RunCode::Reverse) {
        shownSlot = (shownSlot + oneBack) % pictures;
        runningForward = false;
        runningBackward = true;
        runCode = RunCode::Running;
    }
    if (runCode == RunCode::Forward) {
        shownSlot = (shownSlot + 1) % pictures;
        runningBackward = false;
        runningForward = true;
        runCode = RunCode::Running;
    }
    if (runCode == RunCode::StopBack) {
        shownSlot = (shownSlot + oneBack + runningBackward + runningForward) % pictures;
        runningForward = false;
        runningBackward = false;
        runCode = RunCode::Stopped;
    }
    if (runCode == RunCode::StopForward) {
        shownSlot = (shownSlot + 1 - runningBackward - runningForward) % pictures;
        runningForward = false;
        runningBackward = false;
        runCode = RunCode::Stopped;
    }
    // By now the code is Stopped or Running, and a run steps by its value, one.
    if (runCode != RunCode::Stopped && !runningBackward) {
        shownSlot = (shownSlot + static_cast<int>(runCode)) % pictures;
    }
    if (runningBackward) {
        shownSlot = (shownSlot + oneBack) % pictures;
    }
}
