#pragma once

#include <string>

class Viewer;

// What a screen reader hears of the viewer: its run state in words and the picture shown. Plain
// C++, so that the rule is tested without Qt.
enum class RunState
{
    RunningForward,
    RunningBackward,
    Stopped,
    CrankMode
};

// A command left for the next tick counts as the run it leads to: the tick after a key press is
// at most one pause away, and the reader hears the state the key asked for.
RunState runStateOf(const Viewer &viewer);

// The picture shown, 1 ... Viewer::pictureCount.
int shownPicture(const Viewer &viewer);

// "running forward, picture 3 of 12".
std::string describeViewer(const Viewer &viewer);

// What a reader was last told, or what it would be told now.
struct ReportedView
{
    RunState state = RunState::Stopped;
    int picture = 0;

    bool operator==(const ReportedView &) const = default;
};
ReportedView reportedViewOf(const Viewer &viewer);

// Whether a reader is told of the change: a new run state, or another picture in a state that
// does not run. A running picture changes ten times a second at the start pace and hundreds at
// the fastest; told of each, a reader would speak nothing else, and the bus would carry it all.
// A reader that asks is told the picture all the same.
bool worthReporting(const ReportedView &told, const ReportedView &now);
