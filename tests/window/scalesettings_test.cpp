/*
 * Sets Qt's two scale variables in the environment, calls refuseUndrawableScales and compares the
 * line it returns. An empty line means the scales are accepted; otherwise the line quotes the
 * settings and gives the reason, a scale not above 0 or a window wider than 32767 pixels. The
 * variables belong to the whole process, so they are cleared between rows.
 */
#include "window/scalesettings.h"

#include <QTest>

// Qt's scale variables as read before Qt starts: which the window can be drawn at, and the line
// for those it cannot.
class ScaleSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row, also a failed one, so a row that sets one variable
    // does not inherit the other.
    void cleanup();
    void refusesOnlyScalesThatCannotBeDrawn_data();
    void refusesOnlyScalesThatCannotBeDrawn();
};

void ScaleSettingsTest::cleanup()
{
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

void ScaleSettingsTest::refusesOnlyScalesThatCannotBeDrawn_data()
{
    QTest::addColumn<QByteArray>("scaleFactor");
    QTest::addColumn<QByteArray>("screenScaleFactors");
    QTest::addColumn<QString>("line"); // empty: the start goes on

    QTest::newRow("none") << QByteArray() << QByteArray() << QString();
    QTest::newRow("2") << QByteArray("2") << QByteArray() << QString();
    QTest::newRow("1.5") << QByteArray("1.5") << QByteArray() << QString();
    QTest::newRow("not a number, which Qt ignores")
        << QByteArray("big") << QByteArray() << QString();
    QTest::newRow("screens by name")
        << QByteArray() << QByteArray("DP-1=2;HDMI-1=1.25") << QString();
    QTest::newRow("0") << QByteArray("0") << QByteArray()
                       << "cannot draw the window at QT_SCALE_FACTOR=0: a scale must be above 0";
    QTest::newRow("-2") << QByteArray("-2") << QByteArray()
                        << "cannot draw the window at QT_SCALE_FACTOR=-2: a scale must be above 0";
    // One bad screen is enough, and the line quotes the whole list.
    QTest::newRow("one screen at 0") << QByteArray() << QByteArray("DP-1=2;HDMI-1=0")
                                     << "cannot draw the window at "
                                        "QT_SCREEN_SCALE_FACTORS=DP-1=2;HDMI-1=0: a scale must be "
                                        "above 0";
    QTest::newRow("1000") << QByteArray("1000") << QByteArray()
                          << "cannot draw the window at QT_SCALE_FACTOR=1000: it would be 512000 "
                             "pixels wide, beyond 32767";
    // The factors multiply, and the largest screen factor counts: 512 * 8 * 9 = 36864, while 8
    // alone gives 4096 and 9 alone 4608.
    QTest::newRow("both, each drawable, together too wide")
        << QByteArray("8") << QByteArray("1;9")
        << "cannot draw the window at QT_SCALE_FACTOR=8 and QT_SCREEN_SCALE_FACTORS=1;9: it would "
           "be 36864 pixels wide, beyond 32767";
}

void ScaleSettingsTest::refusesOnlyScalesThatCannotBeDrawn()
{
    QFETCH(QByteArray, scaleFactor);
    QFETCH(QByteArray, screenScaleFactors);
    QFETCH(QString, line);
    // A null array leaves the variable unset, which is not the same as setting it to an empty
    // value.
    if (!scaleFactor.isNull()) {
        qputenv("QT_SCALE_FACTOR", scaleFactor);
    }
    if (!screenScaleFactors.isNull()) {
        qputenv("QT_SCREEN_SCALE_FACTORS", screenScaleFactors);
    }
    QCOMPARE(refuseUndrawableScales(), line);
}

QTEST_GUILESS_MAIN(ScaleSettingsTest)
#include "scalesettings_test.moc"
