/*
 * Starts a program with fork and exec and ends it with the object's lifetime. The constructor
 * keeps the process id in child; running() polls without blocking and sets child to -1 once the
 * process is gone, which the destructor checks before it sends a signal.
 */
#include "childprocess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::vector<std::string> &argv, int keepOpenFd)
{
    // Built before fork: between fork and exec only async-signal-safe calls are allowed.
    std::vector<char *> args;
    for (const std::string &arg : argv) {
        args.push_back(const_cast<char *>(arg.c_str()));
    }
    args.push_back(nullptr);
    const pid_t parent = getpid();

    child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork for " + argv.at(0) + ": " + std::strerror(errno));
    }
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(127); // the test died before the death signal was armed
        }
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        if (keepOpenFd >= 0) {
            // Clears close-on-exec, which would otherwise shut the descriptor at execvp.
            fcntl(keepOpenFd, F_SETFD, 0);
        }
        execvp(args[0], args.data());
        // Reached only if execvp fails; _exit skips the exit handlers inherited from the test.
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (!running()) {
        return;
    }
    kill(child, SIGTERM);
    // 200 polls of 10 ms allow about two seconds for SIGTERM to work.
    for (int i = 0; i < 200 && running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (running()) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

bool ChildProcess::running()
{
    if (child <= 0) {
        return false;
    }
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    // waitpid returns 0 while the child runs. Forgetting a reaped id keeps a later kill off a
    // process that reuses it.
    if (done == child || (done < 0 && errno == ECHILD)) {
        child = -1;
        return false;
    }
    return true;
}
