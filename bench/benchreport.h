#pragma once

#include "figurerow.h"
#include "metricsamples.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTextStream>

#include <vector>

// The benchmark's table and bench.json, from the rows of the targets file and a run's samples.
class BenchReport
{
public:
    // Throws std::runtime_error naming what is wrong with the targets.
    static BenchReport fromJson(const QByteArray &targets);

    std::vector<FigureCells> cells(const MetricSamples &samples) const;
    // Columns as wide as their widest cell, two spaces apart, under a header line.
    static QString table(const std::vector<FigureCells> &rows);
    // {"machine": ..., "seconds": ..., "rows": [...], "metrics": {...}}
    static QJsonDocument json(const std::vector<FigureCells> &rows, const MetricSamples &samples,
                              const QJsonObject &machine, int seconds);

    // Reads the targets and the samples files, prints the table to out and writes the JSON;
    // problems go to err, one line each. Garbled sample lines are reported and skipped; the
    // status is 1 only when the targets cannot be read or the JSON cannot be written.
    static int run(const QString &targetsPath, const QString &samplesPath, const QString &jsonPath,
                   const QJsonObject &machine, int seconds, QTextStream &out, QTextStream &err);

private:
    std::vector<FigureRow> rows;
};
