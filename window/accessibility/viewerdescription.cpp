/*
 * Reduces the viewer to a run state and a picture number, computed afresh on each call. The spoken
 * sentence and the pair that worthReporting() compares both come from these two values, so they
 * cannot disagree about the state.
 */
#include "window/accessibility/viewerdescription.h"

#include "engine/viewer.h"

#include <string_view>

RunState runStateOf(const Viewer &viewer)
{
    // Tested first, so crank mode hides whatever run code is set beneath it.
    if (viewer.crankMode) {
        return RunState::CrankMode;
    }
    switch (viewer.runCode) {
    case RunCode::Forward:
        return RunState::RunningForward;
    case RunCode::Reverse:
        return RunState::RunningBackward;
    // Only this code takes its direction from runningBackward; Forward and Reverse carry their
    // own.
    case RunCode::Running:
        return viewer.runningBackward ? RunState::RunningBackward : RunState::RunningForward;
    case RunCode::Stopped:
    case RunCode::StopForward:
    case RunCode::StopBack:
        break;
    }
    return RunState::Stopped;
}

int shownPicture(const Viewer &viewer)
{
    // Slot 0 holds picture 1.
    return viewer.shownSlot + 1;
}

namespace {
std::string_view words(RunState state)
{
    switch (state) {
    case RunState::RunningForward:
        return "running forward";
    case RunState::RunningBackward:
        return "running backward";
    case RunState::CrankMode:
        return "crank mode";
    case RunState::Stopped:
        break;
    }
    return "stopped";
}
} // namespace

std::string describeViewer(const Viewer &viewer)
{
    std::string description(words(runStateOf(viewer)));
    description += ", picture " + std::to_string(shownPicture(viewer)) + " of " +
                   std::to_string(Viewer::pictureCount);
    return description;
}

ReportedView reportedViewOf(const Viewer &viewer)
{
    return {runStateOf(viewer), shownPicture(viewer)};
}

bool worthReporting(const ReportedView &told, const ReportedView &now)
{
    // Crank mode counts as not running: going from picture 3 to 4 is reported there, but not while
    // running forward.
    const bool runs =
        now.state == RunState::RunningForward || now.state == RunState::RunningBackward;
    return now.state != told.state || (!runs && now.picture != told.picture);
}
