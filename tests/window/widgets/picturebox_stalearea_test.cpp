#include "tests/window/widgets/carriedpictures.h"
#include "window/widgets/picturebox.h"
#include "window/windowsystem/windowsystem.h"

#include <QExposeEvent>
#include <QTest>
#include <QWindow>

#include <memory>

// Where the window does not show the picture box's picture yet, which the window system puts
// there: by a copy behind Qt's back, or by the box's own repaint.
class PictureBoxStaleAreaTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aNewPictureIsStaleOverTheVisibleInnerArea();
    void theBoxsOwnPaintLeavesNothingStale();
    void anExposureBringsBackAPictureCopiedBehindQt();
    void anExposureLeavesARepaintedPictureAlone();

private:
    void expose();

    std::unique_ptr<MainWindow> window;
    PictureBox *box = nullptr;
};

void PictureBoxStaleAreaTest::init()
{
    window = std::make_unique<MainWindow>();
    giveCarriedPictures(*window);
    box = window->pictureBox();
    box->setPicture(window->imageHolderPicture(0));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void PictureBoxStaleAreaTest::cleanup()
{
    window.reset();
}

void PictureBoxStaleAreaTest::expose()
{
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
    QCoreApplication::sendEvent(window->windowHandle(), &expose);
}

// Inside the 2-pixel border, and cut off at the window's lower edge: the box is twice as tall.
void PictureBoxStaleAreaTest::aNewPictureIsStaleOverTheVisibleInnerArea()
{
    box->setPicture(window->imageHolderPicture(1));
    const QRect stale = box->takeStaleArea();
    QVERIFY(box->coversPicture(stale));
    QCOMPARE(box->inWindow(stale), QRect(2, 2, 508, 382));
    QVERIFY(box->takeStaleArea().isEmpty());
    // The picture it has already is no change.
    box->setPicture(window->imageHolderPicture(1));
    QVERIFY(box->takeStaleArea().isEmpty());
}

// The window's first paint put the first picture on the window: nothing is left to put there.
void PictureBoxStaleAreaTest::theBoxsOwnPaintLeavesNothingStale()
{
    QVERIFY(box->takeStaleArea().isEmpty());
    box->setPicture(window->imageHolderPicture(1));
    box->repaint();
    QVERIFY(box->takeStaleArea().isEmpty());
}

// Qt puts its own copy of the window back on an exposure, whose picture box holds the picture it
// last painted: a picture copied over it since must go again.
void PictureBoxStaleAreaTest::anExposureBringsBackAPictureCopiedBehindQt()
{
    box->setPicture(window->imageHolderPicture(1));
    QVERIFY(!box->takeStaleArea().isEmpty());
    expose();
    const QRect stale = box->takeStaleArea();
    QVERIFY(box->coversPicture(stale));
    QCOMPARE(box->inWindow(stale), QRect(2, 2, 508, 382));
}

void PictureBoxStaleAreaTest::anExposureLeavesARepaintedPictureAlone()
{
    box->setPicture(window->imageHolderPicture(1));
    WindowSystem repaintsEachPicture;
    repaintsEachPicture.present(*box);
    expose();
    QVERIFY(box->takeStaleArea().isEmpty());
}

QTEST_MAIN(PictureBoxStaleAreaTest)
#include "picturebox_stalearea_test.moc"
