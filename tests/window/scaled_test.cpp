#include "window/mainwindow.h"
#include "window/picturebox.h"

#include <QSignalSpy>
#include <QTest>

// Run with QT_SCALE_FACTOR=2: the window, the picture and the coordinate scale grow together.
class ScaledTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureScalesWithTheWindow();
    void coordinateScaleStillSpansTheWindow();
};

void ScaledTest::pictureScalesWithTheWindow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), 2.0);
    QCOMPARE(window.size(), QSize(512, 384));

    const QPixmap &frame = window.imageHolderPicture(5).pixmap;
    window.picture1()->setPicture(frame);
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(1024, 768));
    const QImage source = frame.toImage().convertToFormat(QImage::Format_RGB32);
    // Frame pixel (x, y) covers device pixels 2(x + 2) ... 2(x + 2) + 1, also at the far corner.
    for (const QPoint at : {QPoint(0, 0), QPoint(123, 45), QPoint(507, 381)}) {
        for (const QPoint offset : {QPoint(0, 0), QPoint(1, 1)}) {
            QCOMPARE(shot.pixel((at + QPoint(2, 2)) * 2 + offset), source.pixel(at));
        }
    }
}

void ScaledTest::coordinateScaleStillSpansTheWindow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    PictureBox *box = window.picture1();
    QSignalSpy spy(box, &PictureBox::mouseMoved);
    QTest::mouseMove(box, QPoint(256, 192));
    QTRY_VERIFY(!spy.isEmpty());
    QVERIFY(qAbs(spy.last().at(2).toFloat() - 256.0f) < 1e-3f);
    QVERIFY(qAbs(spy.last().at(3).toFloat() - 95.4974f) < 1e-3f);
    // The offscreen screen is smaller than the scaled window, so the pointer cannot be put at the
    // far corner; a drag delivers it there all the same.
    spy.clear();
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(box, QPoint(510, 384));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(510, 384));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(2).toFloat(), 512.0f);
    QCOMPARE(spy.last().at(3).toFloat(), 192.0f);
}

QTEST_MAIN(ScaledTest)
#include "scaled_test.moc"
