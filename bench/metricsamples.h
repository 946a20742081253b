#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <map>

// What the repeated runs of one measurement came to.
struct Statistics
{
    double median = 0;
    double min = 0;
    double max = 0;
    int n = 0;
};

// The raw samples of a benchmark run, "name value" a line, reduced per name. A value may be a
// count over what it is counted per, "name count/per" (system calls over the ticks of a window):
// the sample is the quotient, so each window is divided by its own ticks before the median.
class MetricSamples
{
public:
    // Lines that are not a name and a value are kept aside in rejected() and otherwise ignored:
    // one garbled line must not cost the other figures.
    static MetricSamples fromText(const QString &text);

    // Null when the run gave no sample of that name.
    const Statistics *find(const QString &name) const;
    QStringList rejected() const { return rejectedLines; }

    // "median (min-max)" with the given decimals, or "n/a".
    QString figure(const QString &name, int decimals) const;
    // As C's printf("%.*f"), or "%+.*f" with a sign: rounded from the exact binary value, as the
    // table always was (Qt's own formatting rounds from the shortest decimal form instead).
    static QString fixed(double value, int decimals);
    static QString signedFixed(double value, int decimals);

    // {"name": {"median": ..., "min": ..., "max": ..., "n": ...}, ...}
    QJsonObject toJson() const;

private:
    std::map<QString, Statistics> statistics;
    QStringList rejectedLines;
};
