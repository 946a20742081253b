/*
 * Parses the text of a benchmark run into statistics per name and formats them as table figures or
 * JSON. Accepted values are first gathered under their name, and each list is reduced once at the
 * end, so lookups, figures and JSON read finished statistics instead of raw samples. A line that
 * cannot be parsed is set aside and leaves the other names untouched.
 */
#include "metricsamples.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
// A number, or a count over a positive number it is counted per.
std::optional<double> valueOf(const QString &field)
{
    const QStringList parts = field.split('/');
    bool number = false;
    // With more than two parts number stays false, so "6/2/1" is rejected, while "6/2" goes on to
    // give 3.
    const double count = parts.size() <= 2 ? parts[0].toDouble(&number) : 0;
    if (!number) {
        return std::nullopt;
    }
    if (parts.size() == 1) {
        return count;
    }
    const double per = parts[1].toDouble(&number);
    // A zero divisor has no usable quotient, so the whole line is turned down like a garbled one.
    if (!number || per <= 0) {
        return std::nullopt;
    }
    return count / per;
}
} // namespace

MetricSamples MetricSamples::fromText(const QString &text)
{
    MetricSamples samples;
    std::map<QString, std::vector<double>> values;
    static const QRegularExpression blank("\\s+");
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(blank, Qt::SkipEmptyParts);
        const std::optional<double> value = fields.size() == 2 ? valueOf(fields[1]) : std::nullopt;
        if (!value) {
            samples.rejectedLines.append(line);
            continue;
        }
        values[fields[0]].push_back(*value);
    }
    for (auto &[name, list] : values) {
        std::sort(list.begin(), list.end());
        const std::size_t n = list.size();
        // Needs the sorted list: 1, 2, 9 gives list[1] = 2, and 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
        // A name exists only once a value was pushed, so n is at least 1 and n / 2 - 1 cannot
        // wrap.
        const double median = n % 2 ? list[n / 2] : (list[n / 2 - 1] + list[n / 2]) / 2;
        samples.statistics[name] = {median, list.front(), list.back(), int(n)};
    }
    return samples;
}

const Statistics *MetricSamples::find(const QString &name) const
{
    const auto found = statistics.find(name);
    return found == statistics.end() ? nullptr : &found->second;
}

QString MetricSamples::figure(const QString &name, int decimals) const
{
    const Statistics *figures = find(name);
    if (!figures) {
        return "n/a";
    }
    return fixed(figures->median, decimals) + " (" + fixed(figures->min, decimals) + "-" +
           fixed(figures->max, decimals) + ")";
}

namespace {
QString printed(const char *format, double value, int decimals)
{
    // The first call only measures the text; the buffer adds one char for the terminating zero,
    // which length leaves out of the QString.
    const int length = std::snprintf(nullptr, 0, format, decimals, value);
    std::vector<char> text(std::size_t(length) + 1);
    std::snprintf(text.data(), text.size(), format, decimals, value);
    return QString::fromLatin1(text.data(), length);
}
} // namespace

QString MetricSamples::fixed(double value, int decimals)
{
    return printed("%.*f", value, decimals);
}

QString MetricSamples::signedFixed(double value, int decimals)
{
    return printed("%+.*f", value, decimals);
}

QJsonObject MetricSamples::toJson() const
{
    QJsonObject metrics;
    for (const auto &[name, figures] : statistics) {
        metrics[name] = QJsonObject{{"median", figures.median},
                                    {"min", figures.min},
                                    {"max", figures.max},
                                    {"n", figures.n}};
    }
    return metrics;
}
