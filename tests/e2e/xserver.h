#pragma once

#include "childprocess.h"

#include <memory>
#include <string>
#include <vector>

// A private X server (Xvfb on a free display number, started by tests/support/private-xvfb) with
// a window manager (openbox unless another is named) on it.
class XServer
{
public:
    // Starts the server with one screen of the given size and depth and points DISPLAY at it, so
    // that the Qt application built next and every program started later use it. Throws when it
    // does not come up.
    explicit XServer(const std::string &screen = "1024x768x24");

    // Starts the window manager and returns once it really manages new windows; needs the Qt
    // application. Throws when it does not come up.
    void startWindowManager(const std::vector<std::string> &command = {"openbox", "--sm-disable"});

    int display() const { return number; }
    pid_t processId() const { return xvfb->pid(); }

private:
    // Declared first so that it ends last: the window manager must go before its server.
    std::unique_ptr<ChildProcess> xvfb;
    std::unique_ptr<ChildProcess> windowManager;
    int number = -1;
};
