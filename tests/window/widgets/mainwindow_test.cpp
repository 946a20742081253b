#include "tests/window/widgets/carriedpictures.h"
#include "tests/window/widgets/paintcounter.h"
#include "tests/window/widgets/sunkenborder.h"
#include "window/widgets/mainwindow.h"
#include "window/widgets/picturebox.h"
#include "window/windowsystem/windowsystem.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

// The window as its form description builds it, and how the picture box draws what it is given.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void captionIsKeptToTheSpace();
    void clientAreaIsOneFrameAndFixed();
    void pictureBoxIsTwiceAsTallWithASunkenTwoPixelBorder();
    void pictureBoxAloneTakesTheFocus();
    void imageHoldersAreHiddenAndCarryTheirFrames();
    void pictureIsDrawnInsideTheBorderAndClipped();
    void presentingPaintsAtOnceAndOnlyWhatChanged();
    void aLargerWindowShowsTheFormInItsMiddle();
    void borderHasTheStyleColours();
};

void MainWindowTest::captionIsKeptToTheSpace()
{
    MainWindow window;
    giveCarriedPictures(window);
    const QString caption = QStringLiteral("Halvorquindemastrel Ombretuvaskilenora") +
                            QString(6, ' ') + QStringLiteral("USE: + - / * mouse") +
                            QString(7, ' ') + QStringLiteral("ESC to Quit");
    QCOMPARE(caption.size(), 80);
    QCOMPARE(window.windowTitle(), caption);
}

void MainWindowTest::clientAreaIsOneFrameAndFixed()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(512, 384));
    QCOMPARE(window.minimumSize(), QSize(512, 384));
    QCOMPARE(window.maximumSize(), QSize(512, 384));
    window.resize(800, 600);
    QCOMPARE(window.size(), QSize(512, 384));
}

void MainWindowTest::pictureBoxIsTwiceAsTallWithASunkenTwoPixelBorder()
{
    MainWindow window;
    giveCarriedPictures(window);
    const PictureBox *box = window.pictureBox();
    QCOMPARE(window.findChildren<PictureBox *>(), QList<PictureBox *>({window.pictureBox()}));
    QCOMPARE(box->geometry(), QRect(0, 0, 512, 768));
    QCOMPARE(box->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->frameWidth(), 2);
    QCOMPARE(box->contentsRect(), QRect(2, 2, 508, 764));
}

void MainWindowTest::pictureBoxAloneTakesTheFocus()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.pictureBox());
    const auto widgets = window.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (widget != window.pictureBox()) {
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
        }
    }
}

void MainWindowTest::imageHoldersAreHiddenAndCarryTheirFrames()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int picture = 0; picture < MainWindow::imageHolderCount; ++picture) {
        // The form's names for the holders count from 1.
        const auto *label = window.findChild<QLabel *>(QStringLiteral("Image%1").arg(picture + 1));
        QVERIFY(label);
        QVERIFY(!label->isVisible());
        QCOMPARE(label->parentWidget(), window.pictureBox());
        QCOMPARE(label->geometry(), QRect(0, 0, 512, 384));
        const QPixmap carried = window.imageHolderPicture(picture);
        QCOMPARE(carried.size(), QSize(512, 384));
        // Shared with the holder, not copied.
        QCOMPARE(carried.cacheKey(), label->pixmap().cacheKey());
        const QImage expected(QStringLiteral(":/frames/Image%1.jpg").arg(picture + 1));
        QCOMPARE(carried.toImage().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }
}

// A picture whose every pixel tells its own position, so any offset or scaling shows.
static QPixmap positionPicture()
{
    QImage image(512, 384, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 128));
        }
    }
    return QPixmap::fromImage(image);
}

void MainWindowTest::pictureIsDrawnInsideTheBorderAndClipped()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPixmap picture = positionPicture();
    window.pictureBox()->setPicture(picture);
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(512, 384));
    const QImage source = picture.toImage();
    // Frame pixel (x, y) lands on client pixel (x + 2, y + 2): the last visible ones are column
    // 507 and row 381.
    for (const QPoint frame : {QPoint(0, 0), QPoint(255, 190), QPoint(507, 0), QPoint(0, 381),
                               QPoint(507, 381), QPoint(300, 200)}) {
        QCOMPARE(shot.pixel(frame + QPoint(2, 2)), source.pixel(frame));
    }
    // The right border is the box's, not the picture's fifth-last column.
    for (const int y : {10, 200, 383}) {
        QVERIFY(shot.pixel(510, y) != source.pixel(508, y - 2));
        QVERIFY(shot.pixel(511, y) != source.pixel(509, y - 2));
    }
    // Sunken: the top-left edge is darker than the bottom-right one.
    QVERIFY(qGray(shot.pixel(0, 100)) < qGray(shot.pixel(511, 100)));
}

void MainWindowTest::presentingPaintsAtOnceAndOnlyWhatChanged()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    window.pictureBox()->installEventFilter(&counter);
    const QPixmap first = window.imageHolderPicture(0);
    const QPixmap second = window.imageHolderPicture(1);

    PictureBox *box = window.pictureBox();
    WindowSystem repaintsEachPicture;
    box->setPicture(first);
    repaintsEachPicture.present(*box);
    const int afterFirst = counter.paints;
    QCOMPARE(afterFirst, 1);
    box->setPicture(first);
    repaintsEachPicture.present(*box);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, afterFirst);
    box->setPicture(second);
    repaintsEachPicture.present(*box);
    QCOMPARE(counter.paints, afterFirst + 1);
}

// For a moment in a maximized state, where the compositor insists on its size, the window is
// larger than the form: the picture box keeps its place in the form, cut to the form's size, and
// the form sits in the middle of the window on its background; back at the form's size, nothing
// of that remains.
void MainWindowTest::aLargerWindowShowsTheFormInItsMiddle()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.pictureBox()->setPicture(window.imageHolderPicture(0));
    const QImage alone = window.grab().toImage().convertToFormat(QImage::Format_RGB32);

    window.resize(700, 500);
    QTRY_COMPARE(window.size(), QSize(700, 500));
    const QPoint corner(94, 58);
    QCOMPARE(window.pictureBox()->pos(), corner);
    const QImage large = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(large.copy(QRect(corner, QSize(512, 384))), alone);
    // Below the form's rows, where the box's lower half and its side borders would be, and in
    // the window's corner: the background only.
    const QRgb background = window.palette().window().color().rgb();
    for (const QPoint outside : {QPoint(corner.x(), corner.y() + 384), QPoint(300, 499),
                                 QPoint(corner.x() + 511, 470), QPoint(10, 10)}) {
        QCOMPARE(large.pixel(outside), background);
    }

    window.resize(512, 384);
    QTRY_COMPARE(window.size(), QSize(512, 384));
    QCOMPARE(window.pictureBox()->pos(), QPoint(0, 0));
    QVERIFY(window.pictureBox()->mask().isEmpty());
    QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_RGB32), alone);
}

// At scale 1, the border is the style's sunken panel, from the outside in on the right edge 255
// and 202 grey: the reference that scaled screens enlarge.
void MainWindowTest::borderHasTheStyleColours()
{
    MainWindow window;
    giveCarriedPictures(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PictureBox *box = window.pictureBox();
    box->setPicture(window.imageHolderPicture(0));
    const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), box->size());
    QCOMPARE(qGray(shot.pixel(511, 100)), 255);
    QCOMPARE(qGray(shot.pixel(510, 100)), 202);
    const QRect inside = box->contentsRect();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const std::optional<QRgb> wanted =
                sunkenBorderColour(box->palette(), box->size(), QPoint(x, y));
            QCOMPARE(wanted.has_value(), !inside.contains(x, y));
            if (wanted && shot.pixel(x, y) != *wanted) {
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
