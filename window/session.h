#pragma once

#include "engine/form1.h"
#include "window/mainwindow.h"
#include "window/qtruntime.h"

class FrameDecoder;

// One run of the viewer: the window, the run time around it and the engine it drives.
class Session
{
public:
    // Decodes the pictures while the window is built.
    Session();
    // Builds the window while the decoder goes on; it must be decoding the image holders'
    // pictures and outlive the session.
    explicit Session(FrameDecoder &decoder);

    // Shows the window, raises Activate once it is exposed and every picture is decoded, and
    // returns the exit status when the program ends: 0 for an ordinary end, 1 after an error
    // report on stderr.
    int run();

    Form1 &form() { return engine; }
    MainWindow &mainWindow() { return window; }

private:
    void connectInput();
    void waitUntilExposed();

    MainWindow window;
    QtRunTime runTime{window};
    Form1 engine{runTime};
};

// Builds a session on the decoder's pictures and runs it; reports errors raised while building
// the window too.
int runSession(FrameDecoder &decoder);

// Ends the process with the status now, as the program's own end does, without taking the
// platform down first: Qt 6.4's Wayland display can wait forever in its destructor for its
// event thread.
[[noreturn]] void endAtOnce(int status);
