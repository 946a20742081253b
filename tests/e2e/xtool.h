#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// Runs the X command-line tools (xdotool, xprop, xwininfo, wmctrl) on the test's display.
namespace XTool {
struct Result
{
    bool finished = false; // ended by itself within the time allowed
    int exitCode = -1;
    QString output; // standard output
};

// Runs the command to its end; one that outlives timeoutMs is killed and reported unfinished.
Result run(const QStringList &command, int timeoutMs = 5000);

// The standard output of a command that must succeed; throws otherwise.
QString output(const QStringList &command, int timeoutMs = 5000);

// Makes a process started later die with the test, even one killed outright.
void endWithTest(QProcess &process);
} // namespace XTool
