#pragma once

// What the tick rules do next: a command a handler left for the next tick, or the run the
// rules left. The values take part in the rules' arithmetic, so they are fixed.
enum class RunCode : int
{
    StopBack = -2,   // '/': stop; when stopped, step one picture back
    Reverse = -1,    // '-': step one back and run backward
    Stopped = 0,     // no run
    Running = 1,     // run in the direction the flags say, forward when neither is set
    StopForward = 2, // '*': stop; when stopped, step one picture forward
    Forward = 3      // '+': step one on and run forward
};
