#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/pictures/jpegpicture.h"
#include "window/runtime/pixmappicture.h"
#include "window/runtime/waitinginput.h"
#include "window/session.h"
#include "window/widgets/picturebox.h"

#include <QDir>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

namespace {
// A second of pause: long beside what a test does inside it, and a run that serves nothing while
// it pauses fails by the order of what happens rather than by running out of time.
constexpr float longPause = 10'000'000;

// Watches the picture box's paints and tells which picture each one showed.
class PaintedFrames : public QObject
{
public:
    PaintedFrames(Session &session, std::function<void(PaintedFrames &)> onNewFrame)
        : session(session), onNewFrame(std::move(onNewFrame))
    {
        session.mainWindow().pictureBox()->installEventFilter(this);
    }

    QList<int> frames;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const int frame = frameOf(session.mainWindow().pictureBox()->picture().cacheKey());
            // Before start-up shows its first frame, the box has no picture to paint.
            if (frame != noFrame && (frames.isEmpty() || frames.last() != frame)) {
                frames << frame;
                onNewFrame(*this);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int noFrame = -1;

    // Holders get their pictures as the frame table takes them: one without is no match.
    int frameOf(qint64 key) const
    {
        for (int frame = 0; frame < MainWindow::imageHolderCount; ++frame) {
            const QPixmap picture = session.mainWindow().imageHolderPicture(frame);
            if (!picture.isNull() && picture.cacheKey() == key) {
                return frame;
            }
        }
        return noFrame;
    }

    Session &session;
    std::function<void(PaintedFrames &)> onNewFrame;
};

// Calls onPaint at each paint of the widget it filters.
struct PaintWatch : QObject
{
    std::function<void()> onPaint;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            onPaint();
        }
        return QObject::eventFilter(watched, event);
    }
};

void pressEscape(Session &session)
{
    QTest::keyClick(session.mainWindow().pictureBox(), Qt::Key_Escape);
}

// Runs an action in the next pump: a frame is painted when the tick shows it, outside any pump,
// and with no pause in force (a pause count of 0) the next events are dispatched by the pump.
template <typename Action> void atNextPump(Session &session, Action action)
{
    QTimer::singleShot(0, session.mainWindow().pictureBox(), action);
}

// Notes the desktop entry the application names when its first native window is made, which
// is when Wayland reads it, and closes that window.
class FirstSurface : public QObject
{
public:
    FirstSurface() { qApp->installEventFilter(this); }

    bool made = false;
    QString desktopFileName;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!made && window && window->isWindow() && event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            made = true;
            desktopFileName = QGuiApplication::desktopFileName();
            QTimer::singleShot(0, window, &QWidget::close);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs an action as soon as the pause that follows the frame being painted serves events.
template <typename Action> void duringThePause(Session &session, Action action)
{
    QTimer::singleShot(0, session.mainWindow().pictureBox(), action);
}

// Stands between the engine and the Qt run time and notes what start-up and the loop ask of it:
// the number of each picture taken and shown, and each pump. Ends the run after a number of
// pictures shown; from the first pause on, it holds the pause count at the given value.
class RecordingRunTime final : public RunTime
{
public:
    RecordingRunTime(RunTime &inner, float pauseCount, int showsBeforeEnd)
        : inner(inner), pauseCount(pauseCount), showsBeforeEnd(showsBeforeEnd)
    {}

    void attach(Viewer &viewer) { this->viewer = &viewer; }

    const Picture *pictureOf(int number) override
    {
        const Picture *picture = inner.pictureOf(number);
        taken[number] = picture;
        calls << QStringLiteral("take %1").arg(number);
        return picture;
    }
    void show(const Picture *picture) override
    {
        calls << QStringLiteral("show %1").arg(taken.key(picture, -1));
        shown << static_cast<const PixmapPicture *>(picture)->pixmap.toImage();
        inner.show(picture);
        if (shown.size() == showsBeforeEnd) {
            endProgram();
        }
    }
    void wait(Counts counts) override
    {
        viewer->pauseCount = pauseCount;
        inner.wait(counts);
    }
    void pumpEvents() override
    {
        calls << QStringLiteral("pump");
        inner.pumpEvents();
    }
    [[noreturn]] void endProgram() override
    {
        inner.endProgram();
        std::terminate();
    }
    [[noreturn]] void raiseError(std::string_view message) override
    {
        inner.raiseError(message);
        std::terminate();
    }

    QStringList calls;
    QList<QImage> shown;

private:
    RunTime &inner;
    Viewer *viewer = nullptr;
    const float pauseCount;
    const int showsBeforeEnd;
    QMap<int, const Picture *> taken;
};

// A carried picture as Qt reads it, in the run time's pixel format.
QImage carriedPicture(int picture)
{
    return QImage(QStringLiteral(":/frames/Image%1.jpg").arg(picture + 1))
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The Qt run time driving the engine: what reaches the screen, and how the program ends.
class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void framesAreShownInSlotOrder();
    void theWindowsFirstPaintHasTheFirstPicture();
    void theFirstPictureIsPaintedOnceBeforeTheSecond();
    void escapeEndsWithStatusZeroAndNothingRunsAfter();
    void escapeDuringStartUpEndsBeforeTheLoop();
    void closingTheWindowEndsTheProgram();
    void inputOutsideAPumpWaitsForThePump();
    void windowsNameTheMenuEntryFromTheStart();
    void clickWhileTheWindowIsShownActsAtTheFirstPump();
    void anEndDuringALongPauseEndsAtOnce_data();
    void anEndDuringALongPauseEndsAtOnce();
    void inputDuringALongPauseWaitsForThePumpInItsOrder();
    void windowShownAgainDuringALongPauseIsPaintedAtOnce();
    void aStormOfInputDuringALongPauseLosesNothing();
    void slowDecodingHoldsTheLoopBackButShowsOnlyDecodedPictures_data();
    void slowDecodingHoldsTheLoopBackButShowsOnlyDecodedPictures();
};

void SessionTest::framesAreShownInSlotOrder()
{
    Session session;
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.engine.pauseCount = 0; // no need to wait a tenth of a second per frame here
        if (p.frames.size() == 15) {
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}));
}

// The window's first paint is the first the display shows of it: the picture box must hold the
// first picture by then, not show an empty box that start-up fills a moment later.
void SessionTest::theWindowsFirstPaintHasTheFirstPicture()
{
    Session session;
    MainWindow &window = session.mainWindow();
    PictureBox *box = window.pictureBox();
    std::optional<qint64> firstPainted;
    PaintWatch watch;
    watch.onPaint = [&] {
        if (!firstPainted) {
            firstPainted = box->picture().cacheKey();
            QTimer::singleShot(0, &window, [&] { window.close(); });
        }
    };
    box->installEventFilter(&watch);
    QCOMPARE(session.run(), 0);
    QVERIFY(firstPainted);
    QCOMPARE(*firstPainted, window.imageHolderPicture(0).cacheKey());
}

// The window's first paint puts the first picture on the window; the engine's showing it then
// has nothing left to put there.
void SessionTest::theFirstPictureIsPaintedOnceBeforeTheSecond()
{
    Session session;
    MainWindow &window = session.mainWindow();
    PictureBox *box = window.pictureBox();
    QList<qint64> painted;
    PaintWatch watch;
    watch.onPaint = [&] {
        painted << box->picture().cacheKey();
        if (box->picture().cacheKey() == window.imageHolderPicture(1).cacheKey()) {
            session.engine.pauseCount = 0;
            atNextPump(session, [&] { pressEscape(session); });
        }
    };
    box->installEventFilter(&watch);
    QCOMPARE(session.run(), 0);
    const qint64 first = window.imageHolderPicture(0).cacheKey();
    const qint64 second = window.imageHolderPicture(1).cacheKey();
    QVERIFY(painted.contains(second));
    QCOMPARE(painted.first(painted.indexOf(second)), QList<qint64>({first}));
}

void SessionTest::escapeEndsWithStatusZeroAndNothingRunsAfter()
{
    Session session;
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.engine.pauseCount = 0;
        if (p.frames.size() == 3) {
            atNextPump(session, [&] {
                pressEscape(session);
                // Delivered in the same pump, after the end: must not run.
                QTest::keyClick(session.mainWindow().pictureBox(), Qt::Key_Minus);
            });
            atNextPump(session,
                       [&] { QTest::keyClick(session.mainWindow().pictureBox(), Qt::Key_Plus); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({0, 1, 2}));
    QCOMPARE(session.engine.runCode, RunCode::Running);
    QVERIFY(!session.mainWindow().isVisible());
}

void SessionTest::escapeDuringStartUpEndsBeforeTheLoop()
{
    Session session;
    // Frame 1 is painted before the first pump, which comes while the frame table is filled.
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        if (p.frames.last() == 0) {
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    // Start-up never reached its end: the run code and the pause count are still at zero.
    QCOMPARE(session.engine.runCode, RunCode::Stopped);
    QCOMPARE(session.engine.pauseCount, 0.0f);
    QCOMPARE(session.mainWindow().pictureBox()->picture().cacheKey(),
             session.mainWindow().imageHolderPicture(0).cacheKey());
}

void SessionTest::closingTheWindowEndsTheProgram()
{
    Session session;
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.engine.pauseCount = 0;
        if (p.frames.size() == 2) {
            atNextPump(session, [&] { session.mainWindow().close(); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({0, 1}));
}

void SessionTest::inputOutsideAPumpWaitsForThePump()
{
    Session session;
    PictureBox *box = session.mainWindow().pictureBox();
    // Outside any pump, the handler is not run: the key waits for the first pump of start-up,
    // whose run code start-up then overwrites, so the run goes on as if it never came.
    QTest::keyClick(box, Qt::Key_Slash);
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.engine.pauseCount = 0;
        if (p.frames.size() == 4) {
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({0, 1, 2, 3}));
}

void SessionTest::windowsNameTheMenuEntryFromTheStart()
{
    FirstSurface surface;
    FrameDecoder decoder(CarriedFrames::resources());
    QCOMPARE(runSession(decoder), 0);
    QVERIFY(surface.made);
    QVERIFY(!surface.desktopFileName.isEmpty());
    const QString entry = surface.desktopFileName + QStringLiteral(".desktop");
    QVERIFY2(QDir(QStringLiteral(RADIALVIEW_DESKTOP_ENTRIES)).exists(entry), qPrintable(entry));
}

// Input that comes while the window is being shown, before the engine starts, waits for the first
// pump of start-up like any other: a click into crank mode there stays in effect.
void SessionTest::clickWhileTheWindowIsShownActsAtTheFirstPump()
{
    Session session;
    PictureBox *box = session.mainWindow().pictureBox();
    bool beforeTheEngine = false;
    QTimer::singleShot(0, box, [&] {
        // The engine's start-up gives the image holders after the first their pictures.
        beforeTheEngine = session.mainWindow().imageHolderPicture(1).isNull();
        const QPoint inside(100, 100);
        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, inside);
        QTest::mouseMove(box, inside);
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, inside);
    });
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.engine.pauseCount = 0;
        if (p.frames.size() == 2) {
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    QVERIFY(beforeTheEngine);
    QVERIFY(session.engine.crankMode);
}

void SessionTest::anEndDuringALongPauseEndsAtOnce_data()
{
    QTest::addColumn<std::function<void(Session &)>>("end");
    QTest::newRow("window closed")
        << std::function<void(Session &)>([](Session &session) { session.mainWindow().close(); });
    QTest::newRow("Esc") << std::function<void(Session &)>(pressEscape);
    QTest::newRow("double-click") << std::function<void(Session &)>([](Session &session) {
        QTest::mouseDClick(session.mainWindow().pictureBox(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(100, 100));
    });
}

// The pause gives way to an end at once, however long it is, whether the window system closes
// the window or the user's input ends the program; other input still waits for the pump.
void SessionTest::anEndDuringALongPauseEndsAtOnce()
{
    QFETCH(std::function<void(Session &)>, end);
    Session session;
    PictureBox *box = session.mainWindow().pictureBox();
    // Counts the turns of the event loop after the end: a pause that went on would turn it
    // for as long as the pause lasts.
    QTimer everyTurn;
    int turnsAfterEnd = 0;
    QObject::connect(&everyTurn, &QTimer::timeout, [&] { ++turnsAfterEnd; });
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.engine.pauseCount = p.frames.size() == 2 ? longPause : 0;
        if (p.frames.size() == 2) {
            duringThePause(session, [&] {
                // It waits for a pump, which must not come after the end.
                QTest::keyClick(box, Qt::Key_Asterisk);
                end(session);
                everyTurn.start(0);
            });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({0, 1}));
    QCOMPARE(session.engine.runCode, RunCode::Running);
    QVERIFY(!session.engine.crankMode);
    QVERIFY2(turnsAfterEnd <= 1, qPrintable(QString::number(turnsAfterEnd)));
}

void SessionTest::inputDuringALongPauseWaitsForThePumpInItsOrder()
{
    Session session;
    PictureBox *box = session.mainWindow().pictureBox();
    Viewer &viewer = session.engine;
    const QPoint inside(100, 100);
    // Speed mode's pause count at that point, which the move sets.
    const float movedPauseCount =
        float((inside.x() - 2) * 15 / 14.8828125) * 50.0f * float((inside.y() - 2) * 15 / 29.84375);
    struct State
    {
        RunCode runCode, savedRunCode;
        bool crankMode;
        float pauseCount;
    };
    State inThePause{};
    State atTheNextTick{};
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        if (p.frames.size() == 2) {
            viewer.pauseCount = longPause;
            duringThePause(session, [&] {
                QTest::keyClick(box, Qt::Key_Asterisk);
                QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, inside);
                QTest::mouseMove(box, inside);
                QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, inside);
                inThePause = {viewer.runCode, viewer.runBeforeCrank.runCode, viewer.crankMode,
                              viewer.pauseCount};
            });
        } else if (p.frames.size() == 3) {
            atTheNextTick = {viewer.runCode, viewer.runBeforeCrank.runCode, viewer.crankMode,
                             viewer.pauseCount};
            viewer.pauseCount = 0;
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    // Nothing ran before the pump ...
    QCOMPARE(inThePause.runCode, RunCode::Running);
    QVERIFY(!inThePause.crankMode);
    QCOMPARE(inThePause.pauseCount, longPause);
    // ... where all of it ran, in order: the stop, then the move, then the click into crank mode
    // saved the stop's run code. The tick then applied the stop.
    QCOMPARE(atTheNextTick.savedRunCode, RunCode::StopForward);
    QVERIFY(atTheNextTick.crankMode);
    QCOMPARE(atTheNextTick.runCode, RunCode::Stopped);
    QVERIFY2(qAbs(atTheNextTick.pauseCount - movedPauseCount) < 1,
             qPrintable(QString::number(atTheNextTick.pauseCount)));
    QCOMPARE(painted.frames, QList<int>({0, 1, 2}));
}

void SessionTest::windowShownAgainDuringALongPauseIsPaintedAtOnce()
{
    Session session;
    MainWindow &window = session.mainWindow();
    PictureBox *box = window.pictureBox();
    Viewer &viewer = session.engine;
    bool shownAgain = false;
    QList<qint64> repainted;
    RunCode runCodeAtRepaint = RunCode::Stopped; // not what a repaint should see
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        viewer.pauseCount = p.frames.size() == 2 ? longPause : 0;
        if (p.frames.size() == 2) {
            duringThePause(session, [&] {
                // Waits for the pump: tells whether the repaint came before it.
                QTest::keyClick(box, Qt::Key_Asterisk);
                window.hide();
                window.show();
                shownAgain = true;
            });
        }
    });
    PaintWatch watch;
    watch.onPaint = [&] {
        if (shownAgain && repainted.isEmpty()) {
            repainted << box->picture().cacheKey();
            runCodeAtRepaint = viewer.runCode;
            QTimer::singleShot(0, &window, [&] { window.close(); });
        }
    };
    box->installEventFilter(&watch);
    QCOMPARE(session.run(), 0);
    QCOMPARE(repainted, QList<qint64>({window.imageHolderPicture(1).cacheKey()}));
    QCOMPARE(runCodeAtRepaint, RunCode::Running);
}

// More input than the run time keeps room for: an odd number of clicks must leave crank mode on.
void SessionTest::aStormOfInputDuringALongPauseLosesNothing()
{
    Session session;
    PictureBox *box = session.mainWindow().pictureBox();
    Viewer &viewer = session.engine;
    constexpr int clicks = int(WaitingInput::reservedCalls) + 1;
    static_assert(clicks % 2 == 1);
    // Each the opposite of what it should be, until seen.
    bool crankModeInThePause = true;
    bool crankModeAtTheNextTick = false;
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        if (p.frames.size() == 2) {
            viewer.pauseCount = longPause;
            duringThePause(session, [&] {
                // Each click a move and a click: twice the room, at two points too far apart for
                // a double-click.
                for (int i = 0; i < clicks; ++i) {
                    const QPoint at(i % 2 ? 100 : 200, 100);
                    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, at);
                    QTest::mouseMove(box, at);
                    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, at);
                }
                crankModeInThePause = viewer.crankMode;
            });
        } else if (p.frames.size() == 3) {
            crankModeAtTheNextTick = viewer.crankMode;
            viewer.pauseCount = 0;
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    QVERIFY(!crankModeInThePause);
    QVERIFY(crankModeAtTheNextTick);
}

void SessionTest::slowDecodingHoldsTheLoopBackButShowsOnlyDecodedPictures_data()
{
    QTest::addColumn<float>("pauseCount");
    QTest::newRow("start pace") << 1000000.0f;
    QTest::newRow("fastest pace") << 0.0f;
}

// The pictures after the first may still be decoding when the frame table takes them: taking one
// waits for it, so the loop begins later, but only ever with every picture decoded.
void SessionTest::slowDecodingHoldsTheLoopBackButShowsOnlyDecodedPictures()
{
    QFETCH(float, pauseCount);
    constexpr auto decodeTime = std::chrono::milliseconds(30);
    FrameDecoder decoder(CarriedFrames::resources(),
                         [&](const QString &resource, QImage &&reserved) {
                             std::this_thread::sleep_for(decodeTime);
                             return JpegPicture::decodeResource(resource, std::move(reserved));
                         });
    constexpr int shows = 15;
    RecordingRunTime *recording = nullptr;
    Session session(decoder, [&](RunTime &runTime) {
        auto layer = std::make_unique<RecordingRunTime>(runTime, pauseCount, shows);
        recording = layer.get();
        return layer;
    });
    recording->attach(session.engine);
    QCOMPARE(session.run(), 0);

    QStringList startUp = {QStringLiteral("take 0"), QStringLiteral("show 0")};
    for (int picture = 1; picture < 12; ++picture) {
        startUp << QStringLiteral("take %1").arg(picture) << QStringLiteral("pump");
    }
    QCOMPARE(recording->calls.first(startUp.size()), startUp);
    QCOMPARE(recording->shown.size(), shows);
    for (int i = 0; i < shows; ++i) {
        QCOMPARE(recording->shown[i], carriedPicture(i % 12));
    }
}

QTEST_MAIN(SessionTest)
#include "session_test.moc"
