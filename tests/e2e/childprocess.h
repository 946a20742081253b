#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A server process the test runs beside it (the X server, the window manager). It dies with the
// test, even one killed outright, and is ended by its process id when this goes out of scope.
class ChildProcess
{
public:
    // Starts argv[0] found on PATH with stdout and stderr discarded. keepOpenFd, if not -1, stays
    // open in the child under the same number.
    explicit ChildProcess(const std::vector<std::string> &argv, int keepOpenFd = -1);
    ~ChildProcess();

    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return child; }
    // False once the process has ended; reaps it then.
    bool running();

private:
    pid_t child = -1;
};
