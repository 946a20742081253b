/*
 * Turns a targets document and one run's samples into a text table and a JSON file that show the
 * same cells. run drives it all: it parses the targets into rows, has each row format itself
 * against the samples, prints the resulting cells and then saves them. The samples are read once
 * and passed down by reference, while the report itself holds nothing but the parsed rows. Table
 * and JSON building are static and work on finished cells, so neither looks up a sample to fill a
 * cell.
 */
#include "benchreport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonParseError>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {
// Sizes the header, the cell arrays and the widths alike. A new column needs an entry both in
// cellsOf and in the header line of table, since an array given too few strings fills up with
// empty ones.
constexpr int columns = 5;
const QString columnGap = "  ";

std::array<QString, columns> cellsOf(const FigureCells &row)
{
    // The order must match the header line in table, because cells and headings are paired by
    // position alone.
    return {row.figure, row.value, row.comparedWith, row.target, row.verdict};
}
} // namespace

BenchReport BenchReport::fromJson(const QByteArray &targets)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(targets, &error);
    if (error.error != QJsonParseError::NoError) {
        throw std::runtime_error("targets are not JSON: " + error.errorString().toStdString() +
                                 " at offset " + std::to_string(error.offset));
    }
    // A document whose top level is not an object yields an empty object here, so it ends in the
    // same error as a missing or empty array.
    const QJsonValue rows = document.object().value("rows");
    if (!rows.isArray() || rows.toArray().isEmpty()) {
        throw std::runtime_error("targets have no \"rows\"");
    }
    BenchReport report;
    for (const QJsonValue &row : rows.toArray()) {
        // An element that is not an object becomes an empty one, which FigureRow::fromJson rejects
        // for having no figure.
        report.rows.push_back(FigureRow::fromJson(row.toObject()));
    }
    return report;
}

std::vector<FigureCells> BenchReport::cells(const MetricSamples &samples) const
{
    std::vector<FigureCells> all;
    for (const FigureRow &row : rows) {
        all.push_back(row.cells(samples));
    }
    return all;
}

QString BenchReport::table(const std::vector<FigureCells> &rows)
{
    std::vector<std::array<QString, columns>> lines{
        {"FIGURE", "MEDIAN (MIN-MAX)", "COMPARED WITH", "TARGET", "VERDICT"}};
    for (const FigureCells &row : rows) {
        lines.push_back(cellsOf(row));
    }
    // The braces start every width at 0, which the running maximum relies on.
    std::array<qsizetype, columns> widths{};
    for (const auto &line : lines) {
        for (int i = 0; i < columns; ++i) {
            widths[i] = std::max(widths[i], line[i].size());
        }
    }
    QString text;
    for (const auto &line : lines) {
        QString joined;
        for (int i = 0; i < columns; ++i) {
            joined += line[i].leftJustified(widths[i]) + columnGap;
        }
        // Padding and gap follow the last column too, and a row without a verdict ends in a whole
        // blank column, so the trailing spaces are cut.
        while (joined.endsWith(' ')) {
            joined.chop(1);
        }
        text += joined + '\n';
    }
    return text;
}

QJsonDocument BenchReport::json(const std::vector<FigureCells> &rows, const MetricSamples &samples,
                                const QJsonObject &machine, int seconds)
{
    QJsonArray rowArray;
    for (const FigureCells &row : rows) {
        // The cells go in as the formatted strings of the table; the run's samples are stored
        // separately under "metrics".
        rowArray.append(QJsonObject{{"figure", row.figure},
                                    {"value", row.value},
                                    {"compared_with", row.comparedWith},
                                    {"target", row.target},
                                    {"verdict", row.verdict}});
    }
    return QJsonDocument(QJsonObject{{"machine", machine},
                                     {"seconds", seconds},
                                     {"rows", rowArray},
                                     {"metrics", samples.toJson()}});
}

int BenchReport::run(const QString &targetsPath, const QString &samplesPath,
                     const QString &jsonPath, const QJsonObject &machine, int seconds,
                     QTextStream &out, QTextStream &err)
{
    QFile targetsFile(targetsPath);
    if (!targetsFile.open(QIODevice::ReadOnly)) {
        err << "bench_report: cannot read " << targetsPath << ": " << targetsFile.errorString()
            << '\n';
        return 1;
    }
    BenchReport report;
    try {
        // Errors from single rows arrive here as well, so one bad row stops the run before
        // anything is printed.
        report = fromJson(targetsFile.readAll());
    } catch (const std::runtime_error &error) {
        err << "bench_report: " << targetsPath << ": " << error.what() << '\n';
        return 1;
    }
    // No samples file is a run that measured nothing: every row says so, and the JSON is written.
    QFile samplesFile(samplesPath);
    if (!samplesFile.open(QIODevice::ReadOnly)) {
        err << "bench_report: cannot read " << samplesPath << ": " << samplesFile.errorString()
            << '\n';
    }
    const MetricSamples samples = MetricSamples::fromText(
        samplesFile.isOpen() ? QString::fromUtf8(samplesFile.readAll()) : QString());
    for (const QString &line : samples.rejected()) {
        err << "bench_report: ignored a sample that is not a name and a value: " << line << '\n';
    }
    // Formatted once and used for both outputs, so the table and the JSON cannot disagree.
    const std::vector<FigureCells> rows = report.cells(samples);
    out << table(rows);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier result intact. The table has already gone to out by then.
    QSaveFile jsonFile(jsonPath);
    if (!jsonFile.open(QIODevice::WriteOnly) ||
        jsonFile.write(json(rows, samples, machine, seconds).toJson()) < 0 || !jsonFile.commit()) {
        err << "bench_report: cannot write " << jsonPath << ": " << jsonFile.errorString() << '\n';
        return 1;
    }
    return 0;
}
