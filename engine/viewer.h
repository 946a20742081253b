#pragma once

#include "engine/runcode.h"

#include <array>

class Picture;
class RunTime;

// The viewer's logic: the animation state, the frame table, the start-up and main loop, and the
// keyboard and mouse handlers. It reaches the platform only through RunTime.
class Viewer
{
public:
    // The pictures the viewer loops, one image holder each.
    static constexpr int pictureCount = 12;

    explicit Viewer(RunTime &runTime) : runTime(runTime) {}

    // The run as crank mode found it, brought back when speed mode returns.
    struct SavedRun
    {
        RunCode runCode = RunCode::Stopped;
        bool runningBackward = false;
        bool runningForward = false;
    };

    // Animation state. Everything starts at zero: stopped, speed mode, the first slot.
    // The pause count holds 1000000, 50000 or a single-precision product; a float holds each
    // of them exactly.
    float pauseCount = 0;               // each tick ends with a count from 0 to the pause count
    int shownSlot = 0;                  // the frame-table slot shown; slot 0 holds picture 1
    bool runningBackward = false;       // running backward after a reverse command
    bool runningForward = false;        // running forward after a forward command
    RunCode runCode = RunCode::Stopped; // the command pending, or the run the rules left
    SavedRun runBeforeCrank;
    bool crankMode = false; // false: the pointer sets the pace; true: each movement steps
    float lastCrankY = 0;   // the pointer's row at the last movement seen in crank mode

    // The six tick rules: turn the pending run code into the slot to show.
    void applyTickRules();

    // Fills the frame table, then runs the main loop. Leaves only by an exception from the run
    // time (ProgramEnd or RunTimeError).
    [[noreturn]] void run();

    // The handlers of the picture box's input. A character is a UTF-16 code; a position is in
    // the box's own scale, from its inner top-left corner.
    void onKeyPress(char16_t character);
    void onMouseMove(float x, float y);
    void onClick();
    void onDoubleClick();

private:
    // Ends a tick: the pause, then one pump.
    void pause();

    // One slot more than there are pictures, kept on purpose (docs/design.md): the last slot is
    // never filled, and the tick rules never reach it.
    static constexpr int frameTableSlots = pictureCount + 1;
    std::array<const Picture *, frameTableSlots> frameTable{};
    RunTime &runTime;
};
