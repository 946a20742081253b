/*
 * Tests the benchmark report from the reduction of raw samples up to the written files. The first
 * suites feed sample text to MetricSamples and judge it with single Target objects. The Report and
 * PerTick suites run BenchReport::run on the real targets file, with samples generated from the
 * names found in that file, and look rows up by their figure text in the resulting JSON. The last
 * suite feeds it broken targets files. The whole-report tests therefore depend on the figure
 * names, labels and limits in the real targets file, and change with them.
 */
#include "benchreport.h"
#include "metricsamples.h"
#include "target.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>
#include <stdexcept>

// Failures show the text rather than its bytes.
QT_BEGIN_NAMESPACE
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {
// Text that does not parse gives an empty object, without a failure of its own.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// A file that cannot be opened reads as empty, which then shows up as a JSON parse error in
// runReport.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT returns from this helper only; the calling test carries on with the file
    // missing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Every sample name the real targets file reads, so that a row added there is covered here.
QSet<QString> namesIn(const QJsonValue &value)
{
    // The keys whose value is a sample name or a list of them. A new key of that sort in the
    // targets file has to be added here, or its samples are not generated and rows that need them
    // come out as "no data".
    static const QSet<QString> nameKeys{"metric",  "other",        "ratio_to",       "seen",
                                        "medians", "out_of_order", "difference_from"};
    QSet<QString> names;
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            names += namesIn(item);
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!nameKeys.contains(it.key())) {
                // Under any other key only nested arrays and objects are searched. A plain string
                // there, such as a label, is neither, so the recursion returns nothing for it.
                names += namesIn(it.value());
            } else if (it.value().isString()) {
                names.insert(it.value().toString());
            } else {
                // toArray gives an empty array for a value of another type, so a number under a
                // name key adds nothing.
                for (const QJsonValue &name : it.value().toArray()) {
                    names.insert(name.toString());
                }
            }
        }
    }
    return names;
}

struct ReportRun
{
    // Starts at a value that neither success (0) nor a rejected targets file (1) uses.
    int status = -1;
    QString out;
    QString err;
    QJsonObject json;
    QJsonArray rows;
};

// Runs the report on the real targets with the given samples (none: no samples file at all).
ReportRun runReport(const std::optional<QByteArray> &samples,
                    const QString &targets = RADIALVIEW_BENCH_TARGETS)
{
    // The directory is deleted when this function returns, so whatever a test needs from it has to
    // be read into the result here.
    QTemporaryDir dir;
    const QString samplesPath = dir.filePath("samples");
    if (samples) {
        writeFile(samplesPath, *samples);
    }
    ReportRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    // The machine object and the 42 seconds are arbitrary marks; a test below looks for them in
    // the JSON.
    run.status = BenchReport::run(targets, samplesPath, dir.filePath("bench.json"),
                                  QJsonObject{{"cores", 4}, {"kernel", "test"}}, 42, out, err);
    out.flush();
    err.flush();
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(readFile(dir.filePath("bench.json")), &error);
    // EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns one. After a parse error json and rows are left empty.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    run.json = document.object();
    run.rows = run.json.value("rows").toArray();
    return run;
}

// Two samples of each name the targets read, but the ones left out.
QByteArray samplesWithout(const QSet<QString> &left)
{
    // With the samples 1 and 2 each name has the median 1.5, the minimum 1 and the maximum 2. The
    // figures expected in the Report tests follow from these numbers.
    QByteArray text;
    for (const QString &name : namesIn(
             QJsonDocument::fromJson(readFile(RADIALVIEW_BENCH_TARGETS)).object().value("rows"))) {
        if (!left.contains(name)) {
            text += name.toUtf8() + " 1\n" + name.toUtf8() + " 2\n";
        }
    }
    return text;
}

// Returns the first row with that figure text. With no such row the empty object yields empty
// strings, so a renamed figure fails the comparison in the test rather than crashing it.
QJsonObject rowNamed(const QJsonArray &rows, const QString &figure)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value("figure").toString() == figure) {
            return row.toObject();
        }
    }
    return {};
}
} // namespace

// One sample text and the statistics expected for one name in it. The field what also becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct ReductionCase
{
    const char *what;
    const char *samples;
    const char *name;
    double median;
    double min;
    double max;
    int n;
};

void PrintTo(const ReductionCase &c, std::ostream *out)
{
    *out << c.what;
}

class Reduction : public testing::TestWithParam<ReductionCase>
{};

TEST_P(Reduction, GivesMedianMinMaxAndCountPerName)
{
    const ReductionCase &c = GetParam();
    const MetricSamples samples = MetricSamples::fromText(c.samples);
    const Statistics *figures = samples.find(c.name);
    // ASSERT rather than EXPECT: the lines below dereference the pointer.
    ASSERT_NE(figures, nullptr);
    EXPECT_DOUBLE_EQ(figures->median, c.median);
    EXPECT_DOUBLE_EQ(figures->min, c.min);
    EXPECT_DOUBLE_EQ(figures->max, c.max);
    EXPECT_EQ(figures->n, c.n);
}

// An even count takes the mean of the middle two: 1, 2, 3, 10 gives 2.5. A sample written as
// count/ticks is divided first: 3600/100, 1010/50.5 and 50/1 become 36, 20 and 50, with the median
// 36. Of the six lines without usable ticks or count only 8/4 is a sample, so n is 1 and all three
// figures are 2.
INSTANTIATE_TEST_SUITE_P(
    Samples, Reduction,
    testing::Values(
        ReductionCase{"one_sample", "a 7\n", "a", 7, 7, 7, 1},
        // Sorted as numbers, not as text: 10 comes after 9.
        ReductionCase{"sorted_as_numbers", "a 10\na 9\na 2\n", "a", 9, 2, 10, 3},
        ReductionCase{"even_count", "a 3\na 1\na 2\na 10\n", "a", 2.5, 1, 10, 4},
        ReductionCase{"one_name_of_two", "b 5\na 1\nb -1\na 3\n", "b", 2, -1, 5, 2},
        // A garbled line costs only itself.
        ReductionCase{"garbled_lines", "a 1\na\na two\nb 1 2\na 3\n", "a", 2, 1, 3, 2},
        // Each window's count over its own ticks, then the
        // median of those.
        ReductionCase{"counts_per_tick", "a 3600/100\na 1010/50.5\na 50/1\n", "a", 36, 20, 50, 3},
        // Nothing to divide by, or no count: not a sample.
        ReductionCase{"counts_without_ticks", "a 12/0\na 12/-3\na /4\na 12/\na 1/2/3\na 8/4\n", "a",
                      2, 2, 2, 1}),
    [](const testing::TestParamInfo<ReductionCase> &info) { return info.param.what; });

// A name whose only line was rejected counts as never sampled: find gives null and figure gives
// "n/a". Rejected lines are kept whole and in their order. The second argument of figure is the
// number of decimals.
TEST(Reduction, KeepsGarbledLinesAsideAndHasNoFigureForANameNeverSampled)
{
    const MetricSamples samples = MetricSamples::fromText("a 1\nfault\nb x\n");
    EXPECT_EQ(samples.rejected(), (QStringList{"fault", "b x"}));
    EXPECT_EQ(samples.find("b"), nullptr);
    EXPECT_EQ(samples.figure("b", 1), "n/a");
    EXPECT_EQ(samples.figure("a", 2), "1.00 (1.00-1.00)");
}

struct VerdictCase
{
    const char *what;
    const char *target;
    const char *samples;
    // The value a within_percent target measures against; the other kinds are tested without one.
    std::optional<double> model;
    const char *text;
    const char *verdict;
};

void PrintTo(const VerdictCase &c, std::ostream *out)
{
    *out << c.what;
}

class Verdict : public testing::TestWithParam<VerdictCase>
{};

// The row's own metric is "v", shown with one decimal.
TEST_P(Verdict, JudgesTheFigureAtItsBound)
{
    const VerdictCase &c = GetParam();
    const Target target = Target::fromJson(object(c.target));
    // The wording of the target depends on its JSON alone, so it is checked before any sample
    // comes in.
    EXPECT_EQ(target.text(), c.text);
    EXPECT_EQ(target.verdict(MetricSamples::fromText(c.samples), "v", 1, c.model), c.verdict);
}

// These are target objects as they stand in a row of the targets file. In the samples of the cases
// below, v is the row's own metric, f the floor, o a separate metric, s the count seen and x the
// count out of order.
const char *const atMost = R"({"kind": "at_most", "limit": 0.3})";
const char *const atMostMax = R"({"kind": "at_most", "statistic": "max", "limit": 120,
                                  "label": "max"})";
const char *const atMostOther = R"({"kind": "at_most", "metric": "o", "limit": 300,
                                    "label": "overhead", "unit": "us"})";
const char *const atLeast = R"({"kind": "at_least", "limit": 9.5})";
// The ratio is judged before rounding: 110 against 100 is exactly the factor and is met, while
// 110.5 gives 1.105, which prints as 1.10 and is still missed.
const char *const times = R"({"kind": "at_most_times", "factor": 1.1, "decimals": 2,
                              "other": "f", "other_label": "floor"})";
// The difference is judged unrounded as well: 36.75 - 26.5 is 10.25, past the margin of 10, though
// it prints as +10.2. A value below the floor gives a negative difference and is met.
const char *const plus = R"({"kind": "at_most_plus", "margin": 10, "other": "f",
                             "other_label": "floor", "unit": "MB"})";
// Bounds both sides, with the limits included: 2 % of the model 5000 is 100, so 4900 and 5100 are
// met while 4899.5 and 5100.5 are missed.
const char *const within = R"({"kind": "within_percent", "percent": 2})";
// Three conditions at once: v reaches 9.5, s reaches all 12 and x is 0. Failing one of them is a
// miss, but a missing x sample gives "no data", since the order is then unknown.
const char *const inOrder = R"({"kind": "at_least_in_order", "limit": 9.5, "seen": "s", "of": 12,
                                "out_of_order": "x"})";
// A record has no bound, so its verdict is empty when there is a sample and "no data" when there
// is none. With difference_from the verdict shows the distance instead: 65.75 - 36.25 is +29.5.
const char *const record = R"({"kind": "record"})";
const char *const recordDifference = R"({"kind": "record", "difference_from": "f",
                                         "unit": "MB"})";

// The cases sit on a bound and just past it, since the bound itself counts as met. For at_most the
// samples 0.25, 0.3, 0.5 have the median 0.3 and pass, while 0.3 and 0.3001 have the median
// 0.30005 and miss.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Verdict,
    testing::Values(
        VerdictCase{"at the limit", atMost, "v 0.25\nv 0.3\nv 0.5\n", {}, "<= 0.3", "met"},
        VerdictCase{"past the limit", atMost, "v 0.3\nv 0.3001\n", {}, "<= 0.3", "MISSED"},
        VerdictCase{"no sample", atMost, "w 0.1\n", {}, "<= 0.3", "no data"},
        VerdictCase{"max at the limit", atMostMax, "v 10\nv 120\n", {}, "max <= 120", "met"},
        // The median is far inside: only the slowest counts.
        VerdictCase{"max past", atMostMax, "v 10\nv 11\nv 120.5\n", {}, "max <= 120", "MISSED"},
        VerdictCase{
            "other metric", atMostOther, "v 9999\no 300\n", {}, "overhead <= 300 us", "met"},
        VerdictCase{
            "other past", atMostOther, "v 1\no 300.5\n", {}, "overhead <= 300 us", "MISSED"},
        VerdictCase{"other missing", atMostOther, "v 1\n", {}, "overhead <= 300 us", "no data"},
        VerdictCase{"least at limit", atLeast, "v 9.5\n", {}, ">= 9.5", "met"},
        VerdictCase{"least short", atLeast, "v 9.25\n", {}, ">= 9.5", "MISSED"},
        VerdictCase{
            "ratio at factor", times, "v 110\nf 100\n", {}, "<= 1.10 x floor", "met (1.10 x)"},
        VerdictCase{
            "ratio past", times, "v 110.5\nf 100\n", {}, "<= 1.10 x floor", "MISSED (1.10 x)"},
        VerdictCase{"ratio no floor", times, "v 110\n", {}, "<= 1.10 x floor", "no data"},
        VerdictCase{
            "margin at", plus, "v 36.5\nf 26.5\n", {}, "<= floor + 10 MB", "met (+10.0 MB)"},
        VerdictCase{
            "margin below", plus, "v 20.5\nf 26.5\n", {}, "<= floor + 10 MB", "met (-6.0 MB)"},
        VerdictCase{
            "margin past", plus, "v 36.75\nf 26.5\n", {}, "<= floor + 10 MB", "MISSED (+10.2 MB)"},
        VerdictCase{"within above", within, "v 5100\n", 5000, "within 2 %", "met"},
        VerdictCase{"within below", within, "v 4900\n", 5000, "within 2 %", "met"},
        VerdictCase{"past above", within, "v 5100.5\n", 5000, "within 2 %", "MISSED"},
        VerdictCase{"past below", within, "v 4899.5\n", 5000, "within 2 %", "MISSED"},
        VerdictCase{"in order", inOrder, "v 9.5\ns 12\nx 0\n", {}, ">= 9.5, all in order", "met"},
        VerdictCase{"slow", inOrder, "v 9.25\ns 12\nx 0\n", {}, ">= 9.5, all in order", "MISSED"},
        VerdictCase{
            "one unseen", inOrder, "v 10\ns 11\nx 0\n", {}, ">= 9.5, all in order", "MISSED"},
        VerdictCase{
            "out of order", inOrder, "v 10\ns 12\nx 1\n", {}, ">= 9.5, all in order", "MISSED"},
        VerdictCase{
            "order unknown", inOrder, "v 10\ns 12\n", {}, ">= 9.5, all in order", "no data"},
        VerdictCase{"record", record, "v 1\n", {}, "record", ""},
        VerdictCase{"record missing", record, "w 1\n", {}, "record", "no data"},
        VerdictCase{
            "difference", recordDifference, "v 65.75\nf 36.25\n", {}, "record", "+29.5 MB"}),
    [](const testing::TestParamInfo<VerdictCase> &info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in a parameter name, so "at the
        // limit" becomes "at_the_limit". The cast is needed because isalnum is undefined for
        // negative char values.
        for (const char *c = info.param.what; *c; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(Report, MissingSampleMarksItsRowNoDataAndEveryOtherFigureIsStillWritten)
{
    // One metric is left out, and only the row that shows it may suffer: its value and verdict are
    // gone, while its target and the figure it is compared with stay.
    const ReportRun run = runReport(samplesWithout({"cpu_start_pct"}));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonArray rows = run.rows;
    ASSERT_FALSE(rows.isEmpty());

    const QJsonObject missing = rowNamed(rows, "CPU at start pace, % of a core");
    EXPECT_EQ(missing.value("value").toString(), "n/a");
    EXPECT_EQ(missing.value("verdict").toString(), "no data");
    EXPECT_EQ(missing.value("target").toString(), "<= 0.3");
    EXPECT_EQ(missing.value("compared_with").toString(), "X server 1.50 (1.00-2.00)");
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        if (row != missing) {
            EXPECT_NE(row.value("verdict").toString(), "no data")
                << row.value("figure").toString().toStdString();
        }
    }
    // Every sample was 1 and 2, so a start-up is its floor exactly.
    EXPECT_EQ(rowNamed(rows, "start-up to first picture, ms").value("verdict").toString(),
              "met (1.00 x)");
    // The samples 1 and 2 are far too small for this row, so a miss is expected. The median 1.5
    // prints as 2 without decimals; for scale, 1.5 against 5000 is -99.97 %.
    EXPECT_EQ(rowNamed(rows, "tick period, pause count 50000").value("verdict").toString(),
              "MISSED");
    EXPECT_EQ(rowNamed(rows, "tick period, pause count 50000").value("value").toString(),
              "2 (1-2) us (-99.97 %)");

    const QJsonObject metrics = run.json.value("metrics").toObject();
    // A metric without samples has no entry at all, rather than an entry with empty figures.
    EXPECT_FALSE(metrics.contains("cpu_start_pct"));
    EXPECT_EQ(metrics.value("startup_ms").toObject(),
              (QJsonObject{{"median", 1.5}, {"min", 1}, {"max", 2}, {"n", 2}}));
    EXPECT_EQ(run.json.value("seconds").toInt(), 42);
    EXPECT_EQ(run.json.value("machine").toObject().value("cores").toInt(), 4);

    // The printed table has the same rows under its header, the missing one among them.
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // One line more than there are rows, for the header. ASSERT, because the next line reads the
    // first element.
    ASSERT_EQ(lines.size(), rows.size() + 1);
    EXPECT_TRUE(lines[0].startsWith("FIGURE"));
    EXPECT_TRUE(lines.filter("CPU at start pace").first().endsWith("no data"));
}

// The reverse of the test above: the row's own metric is there and its floor is not. The value is
// still shown, but without the floor there is nothing to judge it by.
TEST(Report, SampleOnlyTheTargetNeedsMarksTheRowNoDataButShowsItsFigure)
{
    const ReportRun run = runReport(samplesWithout({"startup_floor_ms"}));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject row = rowNamed(run.rows, "start-up to first picture, ms");
    EXPECT_EQ(row.value("value").toString(), "1.5 (1.0-2.0)");
    EXPECT_EQ(row.value("compared_with").toString(), "floor n/a");
    EXPECT_EQ(row.value("verdict").toString(), "no data");
}

TEST(Report, RunThatMeasuredNothingStillWritesEveryRow)
{
    // With no samples file the run complains on stderr but still returns 0 and writes the JSON, so
    // a missing measurement is not treated as a failure of the report.
    const ReportRun run = runReport(std::nullopt);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.startsWith("bench_report: cannot read")) << run.err.toStdString();
    // Without this check an empty report would pass, since the loop below would have nothing to
    // look at.
    ASSERT_FALSE(run.rows.isEmpty());
    for (const QJsonValue &row : run.rows) {
        EXPECT_EQ(row.toObject().value("verdict").toString(), "no data");
    }
    // A figure that is missing has no unit after it.
    EXPECT_EQ(rowNamed(run.rows, "tick period, pause count 0").value("value").toString(), "n/a");
    EXPECT_TRUE(run.json.value("metrics").toObject().isEmpty());
}

// Extra sample lines and the texts expected from them: the figures of the X11 and Wayland rows,
// and the verdict on the Wayland one.
struct PerTickCase
{
    const char *what;
    const char *samples;
    const char *x11;
    const char *wayland;
    const char *verdict;
};

void PrintTo(const PerTickCase &c, std::ostream *out)
{
    *out << c.what;
}

class PerTick : public testing::TestWithParam<PerTickCase>
{};

// The Wayland tick's system calls against X11's, from counts over each window's ticks.
TEST_P(PerTick, WaylandRowDividesEachWindowAndJudgesItAgainstX11)
{
    const PerTickCase &c = GetParam();
    // Both metrics are taken out of the generated samples first, or their plain 1 and 2 would be
    // reduced together with the counts of the case.
    const ReportRun run = runReport(
        samplesWithout({"syscalls_start_per_tick", "syscalls_wl_start_per_tick"}) + c.samples);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(rowNamed(run.rows, "  system calls per tick, all threads").value("value").toString(),
              c.x11);
    const QJsonObject wayland = rowNamed(run.rows, "  Wayland system calls per tick, all threads");
    EXPECT_EQ(wayland.value("value").toString(), c.wayland);
    // The X11 figure appears twice in the report, as a row of its own and as the comparison in the
    // Wayland row, and both must read the same.
    EXPECT_EQ(wayland.value("compared_with").toString(), QString("X11 ") + c.x11);
    EXPECT_EQ(wayland.value("target").toString(), "<= 1.00 x X11");
    EXPECT_EQ(wayland.value("verdict").toString(), c.verdict);
}

// In "more" X11 has 10 and 11 calls a tick, median 10.5, and Wayland 36, 22 and 29, median 29; 29
// / 10.5 is 2.76, past the factor 1.00. In "fewer" 450/50 is 9 against 10, a ratio of 0.90.
INSTANTIATE_TEST_SUITE_P(
    Windows, PerTick,
    testing::Values(
        PerTickCase{"more",
                    "syscalls_start_per_tick 1000/100\nsyscalls_start_per_tick 1100/100\n"
                    "syscalls_wl_start_per_tick 3600/100\nsyscalls_wl_start_per_tick "
                    "2200/100\nsyscalls_wl_start_per_tick 2900/100\n",
                    "10.5 (10.0-11.0)", "29.0 (22.0-36.0)", "MISSED (2.76 x)"},
        // A window cut short has fewer ticks, not fewer calls a tick.
        PerTickCase{"fewer",
                    "syscalls_start_per_tick 1000/100\nsyscalls_wl_start_per_tick 450/50\n",
                    "10.0 (10.0-10.0)", "9.0 (9.0-9.0)", "met (0.90 x)"},
        // perf failed on X11: the Wayland figure is shown, but not judged.
        PerTickCase{"no_x11", "syscalls_wl_start_per_tick 600/100\n", "n/a", "6.0 (6.0-6.0)",
                    "no data"}),
    [](const testing::TestParamInfo<PerTickCase> &info) { return info.param.what; });

struct BadTargetsCase
{
    const char *what;
    const char *targets;
    // Only a part of the message, looked for anywhere in stderr.
    const char *error;
};

void PrintTo(const BadTargetsCase &c, std::ostream *out)
{
    *out << c.what;
}

class BadTargets : public testing::TestWithParam<BadTargetsCase>
{};

TEST_P(BadTargets, AreOneLineOnStderrAndStatusOne)
{
    const BadTargetsCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("targets.json");
    writeFile(path, c.targets);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The samples file does not exist here either, yet stderr may hold just one line. The targets
    // therefore have to be rejected before missing samples are reported, and before bench.json is
    // created.
    EXPECT_EQ(BenchReport::run(path, dir.filePath("samples"), dir.filePath("bench.json"), {}, 0,
                               outStream, errStream),
              1);
    errStream.flush();
    EXPECT_TRUE(err.startsWith("bench_report: ")) << err.toStdString();
    EXPECT_TRUE(err.contains(c.error)) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("bench.json")));
}

// The first text is cut off in the middle and the second has no rows. The others are valid JSON
// with one row that lacks a single thing: a known kind, the number its kind needs, the model, or
// the name of a metric.
INSTANTIATE_TEST_SUITE_P(
    Targets, BadTargets,
    testing::Values(
        BadTargetsCase{"not_json", "{\"rows\": [", "not JSON"},
        BadTargetsCase{"no_rows", "{\"_format\": []}", "no \"rows\""},
        BadTargetsCase{"unknown_kind",
                       R"({"rows": [{"figure": "f", "metric": "m", "target": {"kind": "near"}}]})",
                       "row \"f\": unknown target kind \"near\""},
        BadTargetsCase{"no_limit",
                       R"({"rows": [{"figure": "f", "metric": "m",
                           "target": {"kind": "at_most"}}]})",
                       "needs a number \"limit\""},
        BadTargetsCase{"no_model",
                       R"({"rows": [{"figure": "f", "metric": "m",
                           "target": {"kind": "within_percent", "percent": 1}}]})",
                       "needs a \"model\""},
        BadTargetsCase{"no_metric", R"({"rows": [{"figure": "f"}]})", "\"metric\" or \"medians\""}),
    [](const testing::TestParamInfo<BadTargetsCase> &info) { return info.param.what; });
