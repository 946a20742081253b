/*
 * Parses one row of the targets and formats it as five strings for a given run. Parsing does the
 * strict checking, and formatting relies on it: a row has either one metric or a list of medians,
 * and a target measured against a model has a model to read. Missing samples are no error; they
 * become placeholders in the text and, for the row's own figures, a verdict of "no data". The
 * parsed row is not changed by formatting, so it can be applied to any set of samples.
 */
#include "figurerow.h"

#include <QJsonArray>
#include <QJsonValue>

#include <stdexcept>

namespace {
// Used both for ratios between medians and for the percentage off the model; the row's own
// decimals do not affect either.
constexpr int ratioDecimals = 2;

QString shortest(double value)
{
    // The default format keeps up to six significant digits and drops trailing zeros, so a count
    // held as 12.0 prints as "12".
    return QString::number(value);
}
} // namespace

FigureRow FigureRow::fromJson(const QJsonObject &object)
{
    FigureRow row;
    row.figure = object.value("figure").toString();
    if (row.figure.isEmpty()) {
        throw std::runtime_error("a row has no \"figure\"");
    }
    // Captures the row by reference and is defined only once the figure is known, so that each
    // later error can name it. Spaces around the figure are trimmed for the message but kept in
    // the cell.
    const auto wrong = [&](const std::string &what) {
        return std::runtime_error("row \"" + row.figure.trimmed().toStdString() + "\": " + what);
    };
    row.metric = object.value("metric").toString();
    for (const QJsonValue &name : object.value("medians").toArray()) {
        row.medians.append(name.toString());
    }
    // Equal emptiness means both are given or both are missing, and either is refused. cells
    // depends on this when it takes an empty metric to mean a sum of medians.
    if (row.metric.isEmpty() == row.medians.isEmpty()) {
        throw wrong("needs either \"metric\" or \"medians\"");
    }
    row.decimals = object.value("decimals").toInt(1);
    row.unit = object.value("unit").toString();
    for (const QJsonValue &value : object.value("compared").toArray()) {
        const QJsonObject part = value.toObject();
        Comparison comparison;
        comparison.label = part.value("label").toString();
        comparison.metric = part.value("metric").toString();
        comparison.decimals = part.value("decimals").toInt(1);
        comparison.ratioTo = part.value("ratio_to").toString();
        if (part.contains("model")) {
            comparison.model = part.value("model").toDouble();
        }
        comparison.unit = part.value("unit").toString();
        comparison.seen = part.value("seen").toString();
        comparison.pictures = part.value("of").toInt();
        comparison.outOfOrder = part.value("out_of_order").toString();
        comparison.text = part.value("text").toString();
        // A label, unit or count alone gives comparedWith nothing to show.
        if (comparison.metric.isEmpty() && comparison.ratioTo.isEmpty() && !comparison.model &&
            comparison.seen.isEmpty() && comparison.text.isEmpty()) {
            throw wrong("a comparison needs \"metric\", \"ratio_to\", \"model\", \"seen\" or "
                        "\"text\"");
        }
        row.comparisons.push_back(comparison);
    }
    if (object.contains("target")) {
        try {
            row.target = Target::fromJson(object.value("target").toObject());
        } catch (const std::runtime_error &error) {
            // Rethrown so that the message also names the row.
            throw wrong(error.what());
        }
        // cells dereferences model() for such a target without checking, so a row lacking one must
        // not get past here.
        if (row.target->againstModel() && !row.model()) {
            throw wrong("a target within a percentage needs a \"model\" to compare with");
        }
        if (row.metric.isEmpty()) {
            throw wrong("a sum of medians has no target");
        }
    }
    return row;
}

FigureCells FigureRow::cells(const MetricSamples &samples) const
{
    FigureCells cells{figure, {}, comparedWith(samples), {}, {}};
    const QString inUnit = unit.isEmpty() ? QString() : " " + unit;
    bool complete = true;
    if (metric.isEmpty()) {
        QStringList parts;
        for (const QString &name : medians) {
            const Statistics *figures = samples.find(name);
            // One missing median marks the whole row incomplete, but the others are still shown,
            // as in "1.5 + n/a ms".
            complete = complete && figures;
            parts.append(figures ? MetricSamples::fixed(figures->median, decimals) : "n/a");
        }
        cells.value = parts.join(" + ") + inUnit;
    } else {
        const Statistics *figures = samples.find(metric);
        complete = figures;
        cells.value = samples.figure(metric, decimals) + (figures ? inUnit : QString());
        // The signed deviation from the model: a median of 0.12 against a model of 0.1 gives 100 *
        // 0.02 / 0.1, shown as "(20.00 %)". A median below the model comes out negative.
        if (figures && target && target->againstModel()) {
            cells.value +=
                " (" +
                MetricSamples::fixed(100 * (figures->median - *model()) / *model(), ratioDecimals) +
                " %)";
        }
    }
    if (target) {
        cells.target = target->text();
        // complete covers only the row's own metric, so the target gets all the samples to judge
        // by. A gap in the comparisons does not clear complete.
        cells.verdict = complete ? target->verdict(samples, metric, decimals, model()) : "no data";
    } else if (!complete) {
        cells.verdict = "no data";
    }
    return cells;
}

QString FigureRow::comparedWith(const MetricSamples &samples) const
{
    QStringList parts;
    for (const Comparison &comparison : comparisons) {
        QString part;
        // The first kind that is filled in wins, in the order metric, ratio, model, seen, text; a
        // part that sets several shows just that one.
        if (!comparison.metric.isEmpty()) {
            part = (comparison.label.isEmpty() ? QString() : comparison.label + " ") +
                   samples.figure(comparison.metric, comparison.decimals);
        } else if (!comparison.ratioTo.isEmpty()) {
            const Statistics *over = samples.find(metric);
            const Statistics *under = samples.find(comparison.ratioTo);
            // The row's own median is the numerator: 58.5 over a floor of 50.0 reads "1.17 x
            // floor".
            part =
                (over && under ? MetricSamples::fixed(over->median / under->median, ratioDecimals)
                               : QString("n/a")) +
                " x " + comparison.label;
        } else if (comparison.model) {
            part = "model " + MetricSamples::fixed(*comparison.model, comparison.decimals) +
                   (comparison.unit.isEmpty() ? QString() : " " + comparison.unit);
        } else if (!comparison.seen.isEmpty()) {
            // The two counts are looked up separately, so one may show as "?" beside a known
            // other, as in "12 of 12 seen, ? out of order".
            const Statistics *distinct = samples.find(comparison.seen);
            const Statistics *disorder = samples.find(comparison.outOfOrder);
            part = (distinct ? shortest(distinct->median) : QString("?")) + " of " +
                   QString::number(comparison.pictures) + " seen, " +
                   (disorder ? shortest(disorder->median) : QString("?")) + " out of order";
        } else {
            part = comparison.text;
        }
        parts.append(part);
    }
    return parts.join("; ");
}

std::optional<double> FigureRow::model() const
{
    // The first model in the order of "compared" counts, even when its part displays a metric or
    // ratio instead.
    for (const Comparison &comparison : comparisons) {
        if (comparison.model) {
            return comparison.model;
        }
    }
    return std::nullopt;
}
