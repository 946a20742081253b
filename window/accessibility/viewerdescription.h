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
