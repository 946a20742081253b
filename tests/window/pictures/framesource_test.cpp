/*
 * Checks that a FrameSource hands out the carried pictures one by one, in index order from 0, as
 * pixmaps of the requested density. Both tests chain the same parts: a resource list goes into a
 * FrameDecoder and a FrameSource takes from that decoder, so the decoder is declared first and
 * outlives the source. One test compares pixels with Qt's own reading of the resource; the other
 * plants a missing resource and expects a RunTimeError at that picture.
 */
#include "engine/runtime.h"
#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/pictures/framesource.h"

#include <QTest>

// The carried pictures as the window's image holders receive them.
class FrameSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void eachHolderGetsItsOwnFrameAtTheScreensDensity_data();
    void eachHolderGetsItsOwnFrameAtTheScreensDensity();
    void aPictureThatDoesNotDecodeIsReportedByItsNumber();
};

void FrameSourceTest::eachHolderGetsItsOwnFrameAtTheScreensDensity_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("scale 1") << qreal(1) << QString();
    QTest::newRow("scale 2") << qreal(2) << QStringLiteral("@2x");
}

void FrameSourceTest::eachHolderGetsItsOwnFrameAtTheScreensDensity()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, suffix);
    FrameDecoder decoder(CarriedFrames::resources());
    FrameSource source(decoder);
    for (int picture = 0; picture < CarriedFrames::count; ++picture) {
        const QPixmap taken = source.take(picture, ratio);
        QCOMPARE(taken.devicePixelRatio(), ratio);
        const QImage expected(
            QStringLiteral(":/frames/Image%1%2.jpg").arg(picture + 1).arg(suffix));
        QCOMPARE(taken.toImage().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
}

void FrameSourceTest::aPictureThatDoesNotDecodeIsReportedByItsNumber()
{
    QStringList resources = CarriedFrames::resources();
    // Index 6 is the seventh picture, which is why the message expected below says 7 of 12.
    resources[6] = QStringLiteral(":/frames/missing.jpg");
    FrameDecoder decoder(resources);
    FrameSource source(decoder);
    for (int picture = 0; picture < 6; ++picture) {
        source.take(picture, 1);
    }
    try {
        source.take(6, 1);
        QFAIL("no error was raised");
    } catch (const RunTimeError &error) {
        QCOMPARE(QString::fromStdString(error.what()),
                 QStringLiteral("picture 7 of 12 does not decode"));
    }
}

// QPixmap needs a GUI application object, which this main creates before the tests run.
QTEST_MAIN(FrameSourceTest)
#include "framesource_test.moc"
