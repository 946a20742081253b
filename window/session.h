#pragma once

#include "engine/form1.h"
#include "window/mainwindow.h"
#include "window/qtruntime.h"

// One run of the viewer: the window, the run time around it and the engine it drives.
class Session
{
public:
    Session();

    // Shows the window, raises Activate once it is exposed, and returns the exit status when the
    // program ends: 0 for an ordinary end, 1 after an error report on stderr.
    int run();

    Form1 &form() { return engine; }
    MainWindow &mainWindow() { return window; }

private:
    void waitUntilExposed();

    MainWindow window;
    QtRunTime runTime{window};
    Form1 engine{runTime};
};

// Builds a session and runs it; reports errors raised while building the window too.
int runSession();
