#include "engine/runtime.h"
#include "window/runtime/pausetimer.h"

#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

// The kernel timer that ends each pause; the pauses themselves are timed by the session tests.
class PauseTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void aDeadlineTheSystemRefusesIsAnError();
};

// Left unset, the timer would never fire and the pause would never end.
void PauseTimerTest::aDeadlineTheSystemRefusesIsAnError()
{
    PauseTimer timer;
    try {
        timer.wakeAt(std::chrono::steady_clock::time_point(-1ns));
        QFAIL("no error was raised");
    } catch (const RunTimeError &error) {
        QVERIFY2(QByteArray(error.what()).startsWith("cannot set a timer for the pause: "),
                 error.what());
    }
}

QTEST_GUILESS_MAIN(PauseTimerTest)
#include "pausetimer_test.moc"
