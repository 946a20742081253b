/*
 * Turns one JSON target into a rule and judges benchmark statistics by it. Parsing checks the kind
 * and the keys that kind needs, so the later steps can switch on the kind without checking the
 * target again. The same bound then serves both the text of the target and its verdict. A verdict
 * looks up the judged metric and any metric it is compared with in the samples, and reports
 * missing data before it calculates.
 */
#include "target.h"

#include <QJsonValue>

#include <cmath>
#include <stdexcept>

namespace {
constexpr int ratioDecimals = 2;

QString requiredString(const QJsonObject &object, const char *key)
{
    // A missing key gives an undefined value, which is not a string either, so absent, wrongly
    // typed and empty values all end in the same error.
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty()) {
        throw std::runtime_error(std::string("target needs a string \"") + key + "\"");
    }
    return value.toString();
}

double requiredNumber(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) {
        throw std::runtime_error(std::string("target needs a number \"") + key + "\"");
    }
    return value.toDouble();
}

double figureOf(const Statistics &figures, const QString &statistic)
{
    if (statistic == "max") {
        return figures.max;
    }
    if (statistic == "min") {
        return figures.min;
    }
    // Only "median" is left here, because fromJson() refuses any statistic but the three.
    return figures.median;
}

QString holds(bool met)
{
    return met ? "met" : "MISSED";
}
} // namespace

Target Target::fromJson(const QJsonObject &object)
{
    static const std::map<QString, Kind> kinds{
        {"at_most", Kind::AtMost},
        {"at_least", Kind::AtLeast},
        {"at_most_times", Kind::AtMostTimes},
        {"at_most_plus", Kind::AtMostPlus},
        {"within_percent", Kind::WithinPercent},
        {"at_least_in_order", Kind::AtLeastInOrder},
        {"record", Kind::Record},
    };
    const QString kindName = requiredString(object, "kind");
    const auto found = kinds.find(kindName);
    if (found == kinds.end()) {
        throw std::runtime_error("unknown target kind \"" + kindName.toStdString() + "\"");
    }
    Target target;
    target.kind = found->second;
    // Without "decimals" the -1 stays, which text() takes as the sign to print the bound in its
    // general form.
    target.boundDecimals = object.value("decimals").toInt(-1);
    target.metric = object.value("metric").toString();
    target.statistic = object.value("statistic").toString("median");
    if (target.statistic != "median" && target.statistic != "min" && target.statistic != "max") {
        throw std::runtime_error("target statistic must be median, min or max");
    }
    target.label = object.value("label").toString();
    target.unit = object.value("unit").toString();
    // Each kind names its bound by its own key, and a missing one throws here instead of leaving a
    // bound of 0 to be judged against.
    switch (target.kind) {
    case Kind::AtMost:
    case Kind::AtLeast:
        target.bound = requiredNumber(object, "limit");
        break;
    case Kind::AtMostTimes:
        target.bound = requiredNumber(object, "factor");
        target.other = requiredString(object, "other");
        target.otherLabel = requiredString(object, "other_label");
        break;
    case Kind::AtMostPlus:
        target.bound = requiredNumber(object, "margin");
        target.other = requiredString(object, "other");
        target.otherLabel = requiredString(object, "other_label");
        break;
    case Kind::WithinPercent:
        target.bound = requiredNumber(object, "percent");
        break;
    case Kind::AtLeastInOrder:
        target.bound = requiredNumber(object, "limit");
        target.seen = requiredString(object, "seen");
        target.pictures = int(requiredNumber(object, "of"));
        target.outOfOrder = requiredString(object, "out_of_order");
        break;
    case Kind::Record:
        // Optional, unlike the "other" of the ratio and margin kinds: when it is empty, verdict()
        // records no difference.
        target.other = object.value("difference_from").toString();
        break;
    }
    return target;
}

QString Target::text() const
{
    // A bound of 2.5 reads "2.5" with boundDecimals at -1 and "2.50" with it at 2.
    const QString shown =
        boundDecimals < 0 ? QString::number(bound) : MetricSamples::fixed(bound, boundDecimals);
    const QString about = label.isEmpty() ? QString() : label + " ";
    const QString inUnit = unit.isEmpty() ? QString() : " " + unit;
    switch (kind) {
    case Kind::AtMost:
        return about + "<= " + shown + inUnit;
    case Kind::AtLeast:
        return about + ">= " + shown + inUnit;
    case Kind::AtMostTimes:
        return "<= " + shown + " x " + otherLabel;
    case Kind::AtMostPlus:
        return "<= " + otherLabel + " + " + shown + inUnit;
    case Kind::WithinPercent:
        return "within " + shown + " %";
    case Kind::AtLeastInOrder:
        return ">= " + shown + ", all in order";
    case Kind::Record:
        break;
    }
    return "record";
}

QString Target::verdict(const MetricSamples &samples, const QString &rowMetric, int decimals,
                        std::optional<double> model) const
{
    const Statistics *judged = samples.find(metric.isEmpty() ? rowMetric : metric);
    const Statistics *against = other.isEmpty() ? nullptr : samples.find(other);
    // A null against is an error only if the target names another metric; otherwise it just means
    // there is nothing to compare with.
    if (!judged || (!other.isEmpty() && !against)) {
        return "no data";
    }
    const double value = figureOf(*judged, statistic);
    const QString inUnit = unit.isEmpty() ? QString() : " " + unit;
    switch (kind) {
    case Kind::AtMost:
        return holds(value <= bound);
    case Kind::AtLeast:
        return holds(value >= bound);
    case Kind::AtMostTimes: {
        // The statistic setting picks only the judged side; the other side is its median. A value
        // of 6 over a median of 4 is 1.5, so a factor of 2 gives "met (1.50 x)". The unrounded
        // ratio is judged, so the printed one may look equal to the bound and still miss.
        const double ratio = value / against->median;
        return holds(ratio <= bound) + " (" + MetricSamples::fixed(ratio, ratioDecimals) + " x)";
    }
    case Kind::AtMostPlus: {
        const double difference = value - against->median;
        return holds(difference <= bound) + " (" +
               MetricSamples::signedFixed(difference, decimals) + inUnit + ")";
    }
    case Kind::WithinPercent:
        if (!model) {
            return "no data";
        }
        // The deviation counts in both directions: 97 and 103 against a model of 100 are both 3 %
        // off, and a bound of 3 accepts them.
        return holds(std::abs(100 * (value - *model) / *model) <= bound);
    case Kind::AtLeastInOrder: {
        // These two names are filled in only for this kind, so they are looked up here and not
        // with the metrics above.
        const Statistics *distinct = samples.find(seen);
        const Statistics *disorder = samples.find(outOfOrder);
        if (!distinct || !disorder) {
            return "no data";
        }
        // All three conditions must hold: with pictures at 12, a median of 11 seen is a miss
        // however high the value is.
        return holds(value >= bound && distinct->median == pictures && disorder->median == 0);
    }
    case Kind::Record:
        break;
    }
    // Only Record gets this far. With nothing to compare against the verdict stays blank;
    // otherwise 5.5 against a median of 5 shows as "+0.5" at one decimal.
    if (!against) {
        return "";
    }
    return MetricSamples::signedFixed(value - against->median, decimals) + inUnit;
}
