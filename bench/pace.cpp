// Measures the period of a tick in-process, around the real pause and pump of the Qt run time,
// for several pause counts. Prints one line per measured tick:
//   tick <counts> <period_us> <wait_us> <pump_us> <rest_us>
// where rest is the tick rules and the show() that follow the pump.

#include "bench/timedruntime.h"
#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/platformrooms.h"
#include "window/session.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
double microseconds(TimedRunTime::Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}
} // namespace

// The program's own start and session, with the timing layer between the engine and the run
// time.
int main(int argc, char *argv[])
{
    endOnPlatformFailure();
    FrameDecoder decoder(CarriedFrames::resources());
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

    TimedRunTime *timing = nullptr;
    Session session(decoder, [&](RunTime &runTime) {
        auto layer = std::make_unique<TimedRunTime>(runTime, phases);
        timing = layer.get();
        return layer;
    });
    TimedRunTime &timed = *timing;
    timed.attach(session.engine);
    if (session.run() != 0) {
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
