#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

class Picture;

// Thrown by RunTime::endProgram. It unwinds the main loop back to whoever started Viewer::run;
// nothing on the way stops it (a run time may catch it where a handler raised it, to rethrow it
// once the platform's own frames are left).
struct ProgramEnd
{};

// Thrown by RunTime::raiseError; carries the one-line report.
class RunTimeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The services of the platform that the Viewer relies on. Handlers run only inside pumpEvents.
class RunTime
{
public:
    using Counts = std::uint64_t;

    virtual ~RunTime() = default;

    // Carried picture 0 ... Viewer::pictureCount - 1, in the loop's order.
    virtual const Picture *pictureOf(int picture) = 0;
    // Gives the picture box a picture to draw; nullptr clears it.
    virtual void show(const Picture *picture) = 0;
    // Lets the given number of pacing counts go by; one count lasts 100 ns.
    virtual void wait(Counts counts) = 0;
    // Dispatches every pending event, one handler at a time, and does pending painting.
    virtual void pumpEvents() = 0;
    // Ends the program at once by throwing ProgramEnd: no further handler or tick runs.
    [[noreturn]] virtual void endProgram() = 0;
    // Ends the program with an error report by throwing RunTimeError.
    [[noreturn]] virtual void raiseError(std::string_view message) = 0;
};
