#include "tests/window/widgets/carriedpictures.h"
#include "tests/window/widgets/paintcounter.h"
#include "window/widgets/picturebox.h"
#include "window/windowsystem/serverframes.h"

#include <QExposeEvent>
#include <QSet>
#include <QTest>
#include <QWindow>

namespace {
// Frames as a window system keeps them, reduced to a record of the copies asked for.
class RecordedFrames final : public ServerFrames
{
public:
    struct Copy
    {
        qint64 picture;
        QRect target;
    };

    void add(const QPixmap &picture) override { held.insert(picture.cacheKey()); }
    bool canDraw(const QPixmap &picture) const override
    {
        return held.contains(picture.cacheKey());
    }
    bool draw(const QPixmap &picture, QRect target) override
    {
        copies.append({picture.cacheKey(), target});
        return true;
    }
    void yieldToRepaint() override { ++yields; }

    mutable QList<Copy> copies;
    int yields = 0;

private:
    QSet<qint64> held;
};

} // namespace

// Picture1 showing the pictures that the window system keeps by a copy there, and the others
// by a repaint.
class ServerFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aHeldPictureIsCopiedOverTheVisibleInnerArea();
    void aPictureNotHeldIsRepainted();
    void anExposedWindowGetsItsPictureCopiedBack();

private:
    std::unique_ptr<MainWindow> window;
    PictureBox *box = nullptr;
    RecordedFrames frames;
    PaintCounter paints;
};

void ServerFramesTest::init()
{
    window = std::make_unique<MainWindow>();
    giveCarriedPictures(*window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    box = window->picture1();
    box->useServerFrames(&frames);
    frames.add(window->imageHolderPicture(1));
    frames.add(window->imageHolderPicture(2));
    box->installEventFilter(&paints);
}

void ServerFramesTest::cleanup()
{
    window.reset();
    frames.copies.clear();
    frames.yields = 0;
    paints.paints = 0;
}

// Inside the 2-pixel border, and cut off at the window's lower edge: the box is twice as tall.
void ServerFramesTest::aHeldPictureIsCopiedOverTheVisibleInnerArea()
{
    const QPixmap first = window->imageHolderPicture(1);
    box->setPicture(first);
    QVERIFY(box->presentPicture());
    QCOMPARE(frames.copies.size(), 1);
    QCOMPARE(frames.copies[0].picture, first.cacheKey());
    QCOMPARE(frames.copies[0].target, QRect(2, 2, 508, 382));
    QCOMPARE(paints.paints, 0);

    // The picture already on screen is neither copied nor painted again.
    box->setPicture(first);
    QVERIFY(!box->presentPicture());
    box->setPicture(window->imageHolderPicture(2));
    QVERIFY(box->presentPicture());
    QCOMPARE(frames.copies.size(), 2);
    QCOMPARE(paints.paints, 0);
}

// Where held pictures are shown above the window, the one shown must make way for the repaint
// first; copies need no such step.
void ServerFramesTest::aPictureNotHeldIsRepainted()
{
    box->setPicture(window->imageHolderPicture(1));
    QVERIFY(box->presentPicture());
    QCOMPARE(frames.yields, 0);
    box->setPicture(window->imageHolderPicture(3));
    QVERIFY(box->presentPicture());
    QCOMPARE(frames.copies.size(), 1);
    QCOMPARE(paints.paints, 1);
    QCOMPARE(frames.yields, 1);
}

// Qt puts its own copy of the window back on an expose, whose picture box holds an older
// picture or none: the held picture must be copied over it again.
void ServerFramesTest::anExposedWindowGetsItsPictureCopiedBack()
{
    box->setPicture(window->imageHolderPicture(1));
    QVERIFY(box->presentPicture());
    QVERIFY(!box->presentPicture());
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
    QCoreApplication::sendEvent(window->windowHandle(), &expose);
    QVERIFY(box->presentPicture());
    QCOMPARE(frames.copies.size(), 2);
    QCOMPARE(frames.copies[1].target, QRect(2, 2, 508, 382));
}

QTEST_MAIN(ServerFramesTest)
#include "serverframes_test.moc"
