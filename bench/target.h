#pragma once

#include "metricsamples.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// What one figure of the benchmark must come to: one "target" object of bench/targets.json.
class Target
{
public:
    // Throws std::runtime_error naming what is wrong with the object.
    static Target fromJson(const QJsonObject &object);

    // The TARGET column.
    QString text() const;
    // The VERDICT column for the figure of rowMetric: "met" or "MISSED" (with the judged ratio or
    // difference where there is one), a record's difference or nothing, and "no data" when a
    // sample it needs is missing. model is what the row is compared with, if anything.
    QString verdict(const MetricSamples &samples, const QString &rowMetric, int decimals,
                    std::optional<double> model) const;
    // Whether the verdict needs the row's model value.
    bool againstModel() const { return kind == Kind::WithinPercent; }

private:
    enum class Kind
    {
        AtMost,
        AtLeast,
        AtMostTimes,
        AtMostPlus,
        WithinPercent,
        AtLeastInOrder,
        Record,
    };

    Kind kind = Kind::Record;
    // The bound: the limit, the factor, the margin or the percentage, as the kind has it.
    double bound = 0;
    // Decimals the bound is shown with; -1 for its shortest form.
    int boundDecimals = -1;
    // The metric judged when it is not the row's own, and which of its figures.
    QString metric;
    QString statistic = "median";
    // What the bound is about ("max", "overhead"), and its unit.
    QString label;
    QString unit;
    // The metric a ratio, margin or recorded difference is taken against, and its name in words.
    QString other;
    QString otherLabel;
    // The pictures of a sequence: how many different ones were seen, of how many, and how many
    // came out of order.
    QString seen;
    int pictures = 0;
    QString outOfOrder;
};
