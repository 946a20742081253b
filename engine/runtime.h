#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

class Picture;

// Thrown by RunTime::endProgram. It unwinds the main loop back to whoever started Viewer::run;
// nothing on the way catches it.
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

    // The picture carried by image holder Image1 ... Image12 (imageHolder 1 ... 12).
    virtual const Picture *pictureOf(int imageHolder) = 0;
    // Gives Picture1 a picture to draw; nullptr clears it.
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
