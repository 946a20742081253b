#include "testkit/screen/picturedifference.h"
#include "tests/window/widgets/carriedpictures.h"
#include "tests/window/widgets/sunkenborder.h"
#include "window/widgets/mainwindow.h"
#include "window/widgets/picturebox.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

// Run with QT_SCALE_FACTOR set (2, and a fractional one): the window and its coordinate scale
// stay 512 x 384 logical pixels, while the picture is drawn at the screen's own pixel density.
class ScaledTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheDoubleDensityPictureInsideTheBorder();
    void borderIsTheStandardBorderEnlarged();
    void coordinateScaleStillSpansTheWindow();
};

void ScaledTest::drawsTheDoubleDensityPictureInsideTheBorder()
{
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY(ratio > 1);
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), ratio);
    QCOMPARE(window.size(), QSize(512, 384));

    window.pictureBox()->setPicture(window.imageHolderPicture(4));
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize devicePixels = (QSizeF(512, 384) * ratio).toSize();
    QCOMPARE(shot.size(), devicePixels);

    // The 2-pixel border, and of the picture all but its rightmost 4 columns and bottom 2 rows.
    const QPoint inner = (QPointF(2, 2) * ratio).toPoint();
    const QSize area = (QSizeF(508, 380) * ratio).toSize();
    const QImage sharp = QImage(":/frames/Image5@2x.jpg")
                             .scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage enlarged = QImage(":/frames/Image5.jpg").scaled(devicePixels);
    const double toSharp = meanDifference(shot, inner, sharp, area);
    const double toEnlarged = meanDifference(shot, inner, enlarged, area);
    qInfo() << "mean difference to the sharp picture" << toSharp << ", to the enlarged one"
            << toEnlarged;
    // Pixel for pixel at its place: one device pixel off, or an enlargement, differs by several.
    QVERIFY2(toSharp < 1, qPrintable(QString::number(toSharp)));
    QVERIFY(toEnlarged > 2 * toSharp + 1);
}

// Every device pixel of the two-line border has the colour of the logical pixel it lies in, as
// the style draws it on a screen at scale 1, and the picture follows from the first device pixel
// inside: each line is as wide as a logical pixel, with no gap after it.
void ScaledTest::borderIsTheStandardBorderEnlarged()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PictureBox *box = window.pictureBox();
    const QPixmap picture = window.imageHolderPicture(0);
    box->setPicture(picture);
    const qreal ratio = box->devicePixelRatioF();
    QVERIFY(ratio > 1);

    const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), (QSizeF(box->size()) * ratio).toSize());

    const QRect inside = box->contentsRect();
    // A logical pixel covers the device pixels from its left edge to its right edge, each edge
    // rounded to the nearest device pixel, halves upwards, as Qt fills a whole-pixel rectangle.
    auto logical = [ratio](int device) {
        int pixel = int(device / ratio);
        while (qRound((pixel + 1) * ratio) <= device) {
            ++pixel;
        }
        while (qRound(pixel * ratio) > device) {
            --pixel;
        }
        return pixel;
    };
    int wrong = 0;
    QString first;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint at(logical(x), logical(y));
            const std::optional<QRgb> wanted = sunkenBorderColour(box->palette(), box->size(), at);
            if (inside.contains(at)) {
                continue;
            }
            QVERIFY(wanted.has_value());
            if (shot.pixel(x, y) == *wanted) {
                continue;
            }
            if (wrong++ == 0) {
                first = QString("device pixel %1,%2 is %3, not %4")
                            .arg(x)
                            .arg(y)
                            .arg(shot.pixel(x, y) & RGB_MASK, 6, 16, QChar('0'))
                            .arg(*wanted & RGB_MASK, 6, 16, QChar('0'));
            }
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QString("%1 border pixels wrong; %2").arg(wrong).arg(first)));

    // The picture's own pixels, from the first device pixel after the border on.
    const QImage own = picture.toImage().convertToFormat(QImage::Format_RGB32);
    int start = 0;
    while (logical(start) < inside.left()) {
        ++start;
    }
    // Across to the right edge of the inside, which cuts the picture off; down its whole height.
    for (int i = 0; logical(start + i) <= inside.right(); ++i) {
        QCOMPARE(shot.pixel(start + i, start), own.pixel(i, 0));
    }
    for (int i = 0; i < own.height(); ++i) {
        QCOMPARE(shot.pixel(start, start + i), own.pixel(0, i));
    }
}

void ScaledTest::coordinateScaleStillSpansTheWindow()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    PictureBox *box = window.pictureBox();
    QSignalSpy spy(box, &PictureBox::mouseMoved);
    QTest::mouseMove(box, QPoint(256, 192));
    QTRY_VERIFY(!spy.isEmpty());
    // At a fractional ratio the offscreen platform rounds the window's origin to a device pixel
    // and may deliver the pointer up to a logical pixel beyond where the test put it; that pixel
    // measures 15 / 14.8828125 units across and 15 / 29.84375 down.
    const qreal ratio = window.devicePixelRatio();
    const bool integral = ratio == qRound(ratio);
    const float across = integral ? 1e-3f : 1.01f;
    const float down = integral ? 1e-3f : 0.51f;
    QVERIFY(qAbs(spy.last().at(0).toFloat() - 256.0f) < across);
    QVERIFY(qAbs(spy.last().at(1).toFloat() - 95.4974f) < down);
    // The offscreen screen is smaller than the scaled window, so the pointer cannot be put at the
    // far corner; a drag delivers it there all the same.
    spy.clear();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(box, QPoint(510, 384));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(510, 384));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toFloat(), 512.0f);
    QCOMPARE(spy.last().at(1).toFloat(), 192.0f);
}

QTEST_MAIN(ScaledTest)
#include "scaled_test.moc"
