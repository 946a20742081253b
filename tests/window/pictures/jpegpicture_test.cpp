/*
 * Holds JpegPicture to the results of Qt's own JPEG reader, pixel for pixel, and to a null image
 * for damaged data. The data functions gather encoded bytes from the carried resources and from a
 * pattern drawn and encoded here; the test functions then run size and decode on those bytes. The
 * last test passes in a ready-made image and checks by address whether its memory was used.
 */
#include "window/pictures/carriedframes.h"
#include "window/pictures/jpegpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

class JpegPictureTest : public QObject
{
    Q_OBJECT

private slots:
    void givesThePixelsOfQtsOwnReader_data();
    void givesThePixelsOfQtsOwnReader();
    void refusesWhatIsNotAWholePicture_data();
    void refusesWhatIsNotAWholePicture();
    void decodesIntoReservedMemoryOnlyWhenItFits();
};

namespace {
// An unreadable resource gives an empty array, which the pixel test rejects before it compares
// anything.
QByteArray carried(const QString &resource)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture with detail in every channel, so that chroma and luma both matter.
QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::darkCyan);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawEllipse(image.rect().adjusted(5, 5, -5, -5));
    return image;
}

QByteArray written(const QImage &image, bool progressive)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? buffer.data() : QByteArray();
}

QImage readByQt(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    // The reader opens the buffer itself. A grey JPEG reads as an 8-bit image, so the conversion
    // puts it in the one format decode is expected to give.
    return QImageReader(&buffer, "jpeg").read().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void JpegPictureTest::givesThePixelsOfQtsOwnReader_data()
{
    QTest::addColumn<QByteArray>("data");
    for (const FrameDensity::Set set : {FrameDensity::Set::Standard, FrameDensity::Set::Double}) {
        for (const QString &resource : CarriedFrames::resources(set)) {
            QTest::newRow(qPrintable(resource)) << carried(resource);
        }
    }
    // 37 by 21 is no multiple of the 8 by 8 JPEG block: 37 is 4 blocks and 5 pixels, 21 is 2
    // blocks and 5, so the right and bottom edges end inside a block.
    const QImage odd = pattern(QSize(37, 21));
    QTest::newRow("odd size") << written(odd, false);
    QTest::newRow("progressive") << written(odd, true);
    QTest::newRow("grey") << written(odd.convertToFormat(QImage::Format_Grayscale8), false);
}

void JpegPictureTest::givesThePixelsOfQtsOwnReader()
{
    QFETCH(QByteArray, data);
    QVERIFY(!data.isEmpty());
    const QImage expected = readByQt(data);
    QVERIFY(!expected.isNull());
    QCOMPARE(JpegPicture::size(data), expected.size());
    const QImage decoded = JpegPicture::decode(data);
    QCOMPARE(decoded.format(), QImage::Format_RGB32);
    QCOMPARE(decoded, expected);
}

void JpegPictureTest::refusesWhatIsNotAWholePicture_data()
{
    const QByteArray picture = carried(QStringLiteral(":/frames/Image1.jpg"));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    pattern(QSize(8, 8)).save(&png, "png");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("headerReadable");
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("a PNG picture") << png.data() << false;
    QTest::newRow("the start marker only") << picture.first(2) << false;
    QTest::newRow("cut short after the header") << picture.first(picture.size() / 10) << true;
    QTest::newRow("cut short halfway") << picture.first(picture.size() / 2) << true;
    QByteArray scrambled = picture;
    // Bytes 20 to 199 are replaced through unchecked iterators, so the picture must be at least
    // 200 bytes long. Writing detaches the copy and leaves the original whole.
    std::fill(scrambled.begin() + 20, scrambled.begin() + 200, char(0xff));
    QTest::newRow("tables overwritten") << scrambled << false;
}

void JpegPictureTest::refusesWhatIsNotAWholePicture()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, headerReadable);
    // A valid size promises no picture: both cut rows report one and must still decode to null.
    QCOMPARE(JpegPicture::size(data).isValid(), headerReadable);
    QVERIFY(JpegPicture::decode(data).isNull());
}

void JpegPictureTest::decodesIntoReservedMemoryOnlyWhenItFits()
{
    const QByteArray data = carried(QStringLiteral(":/frames/Image1.jpg"));
    const QImage expected = readByQt(data);

    QImage reserved(expected.size(), QImage::Format_RGB32);
    // Noted before the move, since reserved must not be relied on afterwards.
    const uchar *const reservedBits = reserved.constBits();
    QImage decoded = JpegPicture::decode(data, std::move(reserved));
    QCOMPARE(decoded.constBits(), reservedBits);
    QCOMPARE(decoded, expected);

    // A wrong size or a wrong pixel format is no error: the result must still be the full picture
    // in RGB32.
    QCOMPARE(JpegPicture::decode(data, QImage(8, 8, QImage::Format_RGB32)), expected);
    QCOMPARE(JpegPicture::decode(data, QImage(expected.size(), QImage::Format_RGB888)), expected);
}

QTEST_APPLESS_MAIN(JpegPictureTest)
#include "jpegpicture_test.moc"
