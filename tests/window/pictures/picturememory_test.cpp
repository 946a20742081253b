/*
 * Checks that picturesInOneMapping returns separate, writable images with QImage's own line
 * layout, and an empty list when the size or format is unusable. The layout test fills the
 * pictures with different bytes and reads them back afterwards, so overlapping memory would show.
 * The lifetime test keeps one image after its list is destroyed and then uses it.
 */
#include "window/pictures/picturememory.h"

#include <QTest>

#include <algorithm>
#include <cstring>

class PictureMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void givesEachPictureItsOwnMemoryLaidOutAsQImageWould_data();
    void givesEachPictureItsOwnMemoryLaidOutAsQImageWould();
    void aPictureOutlivesTheOthers();
    void nothingForAnEmptySize();
};

void PictureMemoryTest::givesEachPictureItsOwnMemoryLaidOutAsQImageWould_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("count");
    QTest::newRow("twelve frames") << QSize(512, 384) << QImage::Format_RGB32 << 12;
    // Lines that QImage pads to 32 bits.
    QTest::newRow("three-byte pixels") << QSize(3, 2) << QImage::Format_RGB888 << 3;
    // Five one-byte pixels take a line of 8 bytes; the three-byte row above needs 9 and takes 12.
    QTest::newRow("grey, odd width") << QSize(5, 3) << QImage::Format_Grayscale8 << 4;
}

void PictureMemoryTest::givesEachPictureItsOwnMemoryLaidOutAsQImageWould()
{
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QFETCH(int, count);
    QList<QImage> pictures = picturesInOneMapping(size, format, count);
    QCOMPARE(pictures.size(), count);
    const QImage model(size, format);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(pictures[i].size(), size);
        QCOMPARE(pictures[i].format(), format);
        QCOMPARE(pictures[i].bytesPerLine(), model.bytesPerLine());
        // Every byte, padding included: a picture overlapping the next would overwrite it.
        std::memset(pictures[i].bits(), i + 1, std::size_t(pictures[i].sizeInBytes()));
    }
    // A second loop, because an overlap only shows once the later pictures have been written. The
    // values run from 1 to count, so count must not exceed 255, the largest a byte holds.
    for (int i = 0; i < count; ++i) {
        const uchar *bytes = pictures[i].constBits();
        const auto length = std::size_t(pictures[i].sizeInBytes());
        QVERIFY2(std::all_of(bytes, bytes + length, [i](uchar byte) { return byte == i + 1; }),
                 qPrintable(QString::number(i)));
    }
}

// A pixmap may keep one picture long after the decoder and the other pictures are gone.
void PictureMemoryTest::aPictureOutlivesTheOthers()
{
    QImage kept;
    {
        QList<QImage> pictures = picturesInOneMapping(QSize(512, 384), QImage::Format_RGB32, 12);
        pictures.last().fill(Qt::red);
        // The copy shares the picture's data, so leaving the block drops the list but not these
        // pixels.
        kept = pictures.last();
    }
    QCOMPARE(kept.pixel(511, 383), qRgb(255, 0, 0));
    kept.fill(Qt::blue);
    QCOMPARE(kept.pixel(0, 0), qRgb(0, 0, 255));
}

void PictureMemoryTest::nothingForAnEmptySize()
{
    // A default QSize is -1 by -1, not 0 by 0.
    QVERIFY(picturesInOneMapping(QSize(), QImage::Format_RGB32, 12).isEmpty());
    QVERIFY(picturesInOneMapping(QSize(4, 4), QImage::Format_Invalid, 12).isEmpty());
}

QTEST_APPLESS_MAIN(PictureMemoryTest)
#include "picturememory_test.moc"
