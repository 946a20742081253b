// Measures the period of a tick in-process, around the real pause and pump of the Qt run time,
// for several delay counts. Prints one line per measured tick:
//   tick <counts> <period_us> <wait_us> <pump_us> <rest_us>
// where rest is the tick rules and the show() that follow the pump.

#include "bench/timedruntime.h"
#include "engine/form1.h"
#include "window/mainwindow.h"
#include "window/platformfailures.h"
#include "window/qtruntime.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {
double microseconds(TimedRunTime::Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}
} // namespace

int main(int argc, char *argv[])
{
    reportPlatformFailures();
    QApplication app(argc, argv);
    // Each phase runs about as long as the others; the shortest pauses need the most ticks to
    // show their spread.
    const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    std::vector<TimedRunTime::Phase> phases = {
        {0, int(3000 * scale)},
        {50000, int(300 * scale)},
        {1000000, int(30 * scale)},
        {4915200, int(8 * scale)},
    };

    MainWindow window;
    QtRunTime qtRunTime(window);
    TimedRunTime timed(qtRunTime, phases);
    Form1 form(timed);
    timed.attach(form);

    window.show();
    QTimer wakeUp;
    wakeUp.start(20);
    while (!window.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                        QEventLoop::ExcludeUserInputEvents);
    }
    wakeUp.stop();

    try {
        form.Form_Activate();
    } catch (const ProgramEnd &) {
    } catch (const RunTimeError &error) {
        std::fprintf(stderr, "bench_pace: %s\n", error.what());
        return 1;
    }

    if (timed.startupPumps() != 11) {
        std::fprintf(stderr, "bench_pace: start-up pumped %d times, not 11\n",
                     timed.startupPumps());
        return 1;
    }
    int measured = 0;
    for (const TimedRunTime::Tick &tick : timed.ticks()) {
        if (!tick.measured) {
            continue;
        }
        ++measured;
        std::printf("tick %llu %.3f %.3f %.3f %.3f\n", static_cast<unsigned long long>(tick.counts),
                    microseconds(tick.nextWaitStart - tick.waitStart),
                    microseconds(tick.waitEnd - tick.waitStart),
                    microseconds(tick.pumpEnd - tick.waitEnd),
                    microseconds(tick.nextWaitStart - tick.pumpEnd));
    }
    std::fprintf(stderr, "bench_pace: %d ticks measured\n", measured);
    return measured > 0 ? 0 : 1;
}
