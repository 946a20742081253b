/*
 * Turns timed screenshots into signed steps around the ring of twelve pictures and judges from
 * them whether the run is smooth. The other functions build on stepBetween, describe or
 * longestBetween, and a verdict carries its evidence in text.
 */
#include "samples.h"

#include <QStringList>

namespace {
constexpr int pictures = 12;
// At the start-up pace each picture stays 100 ms. Two screenshots whose moments lie closer
// together than this that show pictures two apart mean the picture between them was hardly
// shown, if at all; a longer gap is the screenshots falling behind.
constexpr qint64 shortestGapToMissAPicture = 90;
} // namespace

int stepBetween(int from, int to)
{
    // The second remainder lifts negative results: 11 to 0 gives -11, then 1. Steps above 6 count
    // as backward, so 0 to 11 gives -1.
    const int step = ((to - from) % pictures + pictures) % pictures;
    return step > pictures / 2 ? step - pictures : step;
}

int frameAfter(int frame, int steps)
{
    return ((frame + steps) % pictures + pictures) % pictures;
}

QList<int> stepsIn(const QList<ViewerUnderTest::Sample> &samples)
{
    QList<int> steps;
    for (qsizetype i = 1; i < samples.size(); ++i) {
        if (samples[i].frame != samples[i - 1].frame) {
            steps.append(stepBetween(samples[i - 1].frame, samples[i].frame));
        }
    }
    return steps;
}

qint64 longestBetween(const ViewerUnderTest::Sample &before, const ViewerUnderTest::Sample &after)
{
    return after.ms - before.startMs;
}

QString describe(const QList<ViewerUnderTest::Sample> &samples)
{
    QStringList parts;
    // A picture is listed again when it returns after another one.
    int last = -1;
    for (const ViewerUnderTest::Sample &sample : samples) {
        if (sample.frame != last) {
            parts.append(QString::number(sample.ms) + "ms#" + QString::number(sample.frame));
            last = sample.frame;
        }
    }
    return parts.join(' ');
}

bool runsForwardPictureByPicture(const QList<ViewerUnderTest::Sample> &samples, double leastRate,
                                 QString &seen)
{
    seen = describe(samples);
    // This also keeps first() and last() below from meeting an empty list.
    if (samples.size() < 10) {
        seen += " (too few clear screenshots)";
        return false;
    }
    int changes = 0;
    for (qsizetype i = 1; i < samples.size(); ++i) {
        const int step = stepBetween(samples[i - 1].frame, samples[i].frame);
        const qint64 gap = longestBetween(samples[i - 1], samples[i]);
        if (step == 0) {
            continue;
        }
        // Two pictures on passes at a gap of 90 ms but fails at 89; backward or longer steps fail
        // at any gap.
        if (step != 1 && !(step == 2 && gap >= shortestGapToMissAPicture)) {
            seen += QString(" (a step of %1 in %2 ms)").arg(step).arg(gap);
            return false;
        }
        // A tolerated double step counts as one change, so it lowers the rate.
        ++changes;
    }
    // Twenty changes over 2000 ms give 10 a second.
    const double rate = changes / (double(samples.last().ms - samples.first().ms) / 1000);
    seen += QString(" (%1 changes/s)").arg(rate);
    return rate >= leastRate;
}
