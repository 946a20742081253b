#pragma once

#include "metricsamples.h"
#include "target.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The five cells of one line of the benchmark's table.
struct FigureCells
{
    QString figure;
    QString value;
    QString comparedWith;
    QString target;
    QString verdict;
};

// One row of bench/targets.json: which figure it shows, what it is compared with and what it
// must come to.
class FigureRow
{
public:
    // Throws std::runtime_error naming the row and what is wrong with it.
    static FigureRow fromJson(const QJsonObject &object);

    // The row's cells for this run. A sample the row or its target needs that the run did not
    // give makes the verdict "no data"; the figures it has are still shown.
    FigureCells cells(const MetricSamples &samples) const;

private:
    // One part of the COMPARED WITH cell; parts are joined by "; ".
    struct Comparison
    {
        // "floor 49.9 (48.1-52.0)": a label and another metric's figure.
        QString label;
        QString metric;
        int decimals = 1;
        // "1.17 x floor": the row's median over another's.
        QString ratioTo;
        // "model 0.1 us": what the figure should be in theory.
        std::optional<double> model;
        QString unit;
        // "12 of 12 seen, 0 out of order": a sequence of pictures.
        QString seen;
        int pictures = 0;
        QString outOfOrder;
        // Anything else, as it stands.
        QString text;
    };

    QString comparedWith(const MetricSamples &samples) const;
    std::optional<double> model() const;

    QString figure;
    // The row's metric, or for a sum of medians the metrics it adds up.
    QString metric;
    QStringList medians;
    int decimals = 1;
    QString unit;
    std::vector<Comparison> comparisons;
    std::optional<Target> target;
};
