// Reduces the raw samples of bench/run to medians, judges them against bench/targets.json,
// prints the table and writes bench.json.
#include "benchreport.h"

#include <QJsonObject>
#include <QString>
#include <QTextStream>

namespace {
constexpr int argumentCount = 7;
}

int main(int argc, char *argv[])
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc != argumentCount) {
        err << "usage: bench_report TARGETS SAMPLES JSON SECONDS CORES KERNEL\n";
        return 2;
    }
    const QJsonObject machine{{"cores", QString::fromLocal8Bit(argv[5]).toInt()},
                              {"kernel", QString::fromLocal8Bit(argv[6])}};
    return BenchReport::run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                            QString::fromLocal8Bit(argv[3]), machine,
                            QString::fromLocal8Bit(argv[4]).toInt(), out, err);
}
