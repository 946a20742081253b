/*
 * Follows a picture from the screen's ratio to its final pixels: the ratio selects a set, the set
 * and a name give a resource path, and the decoded picture is resized for the ratio. Qt Test runs
 * each test once for every row that the function of the same name with _data has added. The size
 * and smoothness tests start from double-density pixels at every ratio, so they cover reduction,
 * enlargement and the case that needs neither.
 */
#include "window/pictures/framedensity.h"

#include <QFile>
#include <QImage>
#include <QTest>

// Which set of pictures a screen gets, and how a double-density picture is fitted to its ratio.
class FrameDensityTest : public QObject
{
    Q_OBJECT

private slots:
    void setForRatio_data();
    void setForRatio();
    void everyHolderHasAPictureInEachSet();
    void pictureIsAtTheScreensPixelSize_data();
    void pictureIsAtTheScreensPixelSize();
    void fractionalRatiosAreScaledSmoothly_data();
    void fractionalRatiosAreScaledSmoothly();
};

void FrameDensityTest::setForRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("doubleDensity");
    QTest::newRow("0.5") << 0.5 << false;
    QTest::newRow("1") << 1.0 << false;
    // The switch lies just above 1: a ratio of 1.25 already takes the double set and is reduced
    // from it, rather than enlarging the standard one.
    QTest::newRow("1.25") << 1.25 << true;
    QTest::newRow("1.5") << 1.5 << true;
    QTest::newRow("2") << 2.0 << true;
    QTest::newRow("3") << 3.0 << true;
}

void FrameDensityTest::setForRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, doubleDensity);
    QCOMPARE(FrameDensity::setFor(ratio) == FrameDensity::Set::Double, doubleDensity);
}

void FrameDensityTest::everyHolderHasAPictureInEachSet()
{
    // Spelled-out paths pin the naming scheme, which the loop below could not do, as it asks
    // resource() for the paths it opens.
    QCOMPARE(FrameDensity::resource("Image5", FrameDensity::Set::Standard),
             QStringLiteral(":/frames/Image5.jpg"));
    QCOMPARE(FrameDensity::resource("Image5", FrameDensity::Set::Double),
             QStringLiteral(":/frames/Image5@2x.jpg"));
    // Holders count from 1. An image that fails to load is null and has size 0 x 0, so a missing
    // file fails the size comparison as well.
    for (int holder = 1; holder <= 12; ++holder) {
        const QString name = QStringLiteral("Image%1").arg(holder);
        const QImage standard(FrameDensity::resource(name, FrameDensity::Set::Standard));
        const QImage doubled(FrameDensity::resource(name, FrameDensity::Set::Double));
        QCOMPARE(standard.size(), QSize(512, 384));
        QCOMPARE(doubled.size(), QSize(1024, 768));
    }
}

void FrameDensityTest::pictureIsAtTheScreensPixelSize_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("1.25") << 1.25 << QSize(640, 480);
    QTest::newRow("1.5") << 1.5 << QSize(768, 576);
    QTest::newRow("1.75") << 1.75 << QSize(896, 672);
    QTest::newRow("2") << 2.0 << QSize(1024, 768);
    QTest::newRow("3, enlarged") << 3.0 << QSize(1536, 1152);
    // Here 512 x 1.33 = 680.96 and 384 x 1.33 = 510.72, so both sides round up, to 681 x 511.
    QTest::newRow("1.33, rounded") << 1.33 << QSize(681, 511);
}

// Drawn at the screen's pixel size, the picture covers the same 512 x 384 logical pixels at
// every ratio, and it keeps the decoded pixels where the ratio is exactly 2.
void FrameDensityTest::pictureIsAtTheScreensPixelSize()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    const QImage decoded(FrameDensity::resource("Image7", FrameDensity::Set::Double));
    QVERIFY(!decoded.isNull());
    const QImage picture = FrameDensity::forRatio(decoded, ratio);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    // The rounded row needs toSize(): 681 / 1.33 is about 512.03 and 511 / 1.33 about 384.21,
    // which round back to 512 x 384.
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(512, 384));
    if (ratio == 2) {
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
                 decoded.convertToFormat(QImage::Format_RGB32));
    }
}

void FrameDensityTest::fractionalRatiosAreScaledSmoothly_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("1.75") << 1.75;
}

// Single black and white pixels in turn: a smooth reduction blends them into grey, picking
// pixels would leave black and white.
void FrameDensityTest::fractionalRatiosAreScaledSmoothly()
{
    QFETCH(qreal, ratio);
    // As large as a double-density picture, so each ratio here is a true reduction; 1.25 takes
    // 1024 pixels down to 640.
    QImage checkerboard(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < checkerboard.height(); ++y) {
        for (int x = 0; x < checkerboard.width(); ++x) {
            checkerboard.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    const QImage picture =
        FrameDensity::forRatio(checkerboard, ratio).convertToFormat(QImage::Format_RGB32);
    // Accepts greys from 64 to 192. A pixel that was merely picked is 0 or 255, which is 128 or
    // 127 away from the middle, so it fails.
    constexpr int blended = 64; // from mid-grey at most
    // The fixed points lie inside even the smallest result, 640 x 480; the third follows the width
    // and stays near the top edge.
    for (const QPoint at : {QPoint(100, 100), QPoint(301, 207), QPoint(picture.width() / 2, 5)}) {
        const int grey = qGray(picture.pixel(at));
        QVERIFY2(qAbs(grey - 128) <= blended,
                 qPrintable(QString("grey %1 at %2, %3").arg(grey).arg(at.x()).arg(at.y())));
    }
}

QTEST_MAIN(FrameDensityTest)
#include "framedensity_test.moc"
