#include "samples.h"

#include <QStringList>

namespace {
constexpr int pictures = 12;
} // namespace

int stepBetween(int from, int to)
{
    const int step = ((to - from) % pictures + pictures) % pictures;
    return step > pictures / 2 ? step - pictures : step;
}

int frameAfter(int frame, int steps)
{
    return ((frame + steps) % pictures + pictures) % pictures;
}

QList<int> stepsIn(const QList<Viewer::Sample> &samples)
{
    QList<int> steps;
    for (qsizetype i = 1; i < samples.size(); ++i) {
        if (samples[i].frame != samples[i - 1].frame) {
            steps.append(stepBetween(samples[i - 1].frame, samples[i].frame));
        }
    }
    return steps;
}

qint64 longestBetween(const Viewer::Sample &before, const Viewer::Sample &after)
{
    return after.ms - before.startMs;
}

QString describe(const QList<Viewer::Sample> &samples)
{
    QStringList parts;
    int last = -1;
    for (const Viewer::Sample &sample : samples) {
        if (sample.frame != last) {
            parts.append(QString::number(sample.ms) + "ms#" + QString::number(sample.frame));
            last = sample.frame;
        }
    }
    return parts.join(' ');
}
