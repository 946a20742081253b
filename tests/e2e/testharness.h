#pragma once

#include <QGuiApplication>
#include <QStringList>
#include <QTest>

#include <exception>
#include <functional>
#include <string>
#include <vector>

// What every real-window test program shares: its own Qt application on the test's X server,
// its arguments, and the checks that end a case.

// Generous: the machines are shared, and the sanitizer build runs slower.
inline constexpr int exitTimeoutMs = 2000;

// The test program's own client of the test's X server, whatever platform the program under
// test uses.
class XcbApplication
{
public:
    explicit XcbApplication(const char *programName);

private:
    std::vector<std::string> arguments;
    std::vector<char *> argv;
    int argc;
    QGuiApplication application;
};

// Qt Test's arguments: the program's name, then those from argv[first] on.
QStringList testArguments(int argc, char *argv[], int first);

// Runs the test program's body; a failure to set up (a server that does not start) is reported
// on stderr, as the harness's, under the program's name and gives status 1. Should the program end
// before the body returns (Qt ends it when the test's X server goes away), a line starting
// "harness: " says what the harness lost. Prints the usage and gives status 2 when fewer than the
// given arguments were passed.
int runTestProgram(int argc, char *argv[], int argumentCount, const char *usage,
                   const std::function<int()> &body);

// The program ends by itself in time, neither crashed nor with an error status.
#define VERIFY_ENDED_WITH_STATUS_ZERO(viewer)                                                      \
    do {                                                                                           \
        QVERIFY2((viewer).waitForExit(exitTimeoutMs), "the program still runs");                   \
        const QString errors = (viewer).errorOutput();                                             \
        QVERIFY2((viewer).exitedNormally(), qPrintable(errors));                                   \
        QVERIFY2((viewer).exitCode() == 0, qPrintable(errors));                                    \
    } while (false)

// When the test function it ends with has failed, says on stderr, in one line starting
// "harness: ", what the harness lost that the failure may come from: the test's X server or its
// Wayland compositor no longer taking connections. Silent when it finds nothing lost.
class HarnessCheck
{
public:
    HarnessCheck() = default;
    HarnessCheck(const HarnessCheck &) = delete;
    HarnessCheck &operator=(const HarnessCheck &) = delete;
    ~HarnessCheck();
};

// Runs a test body, turning a failure of the machinery (a tool that hangs, a window that never
// appears) into a failure of the test instead of an abort of the whole run; a failure of either
// kind is followed by what the harness lost, if anything.
#define GUARDED(body)                                                                              \
    {                                                                                              \
        const HarnessCheck harnessCheck;                                                           \
        try {                                                                                      \
            body                                                                                   \
        } catch (const std::exception &error) {                                                    \
            QFAIL(error.what());                                                                   \
        }                                                                                          \
    }
