/*
 * Starts a tool as a child process, waits a bounded time for it and hands back its exit and
 * output, while its error text goes straight to the test's own.
 */
#include "xtool.h"

#include <QProcess>

#include <csignal>
#include <stdexcept>

#include <sys/prctl.h>

void XTool::endWithTest(QProcess &process)
{
    // Runs in the child between fork and exec; the setting stays in force after exec.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

XTool::Result XTool::run(const QStringList &command, int timeoutMs)
{
    QProcess process;
    endWithTest(process);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command.first(), command.mid(1));
    Result result;
    if (!process.waitForStarted(timeoutMs)) {
        return result;
    }
    // The limit counts anew here, after the start. The wait after kill lets the process be gone
    // before its QProcess is destroyed.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return result;
}

QString XTool::output(const QStringList &command, int timeoutMs)
{
    const Result result = run(command, timeoutMs);
    if (!result.finished || result.exitCode != 0) {
        throw std::runtime_error("failed: " + command.join(' ').toStdString());
    }
    return result.output;
}
