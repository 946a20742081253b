#include "window/picturebox.h"
#include "window/session.h"

#include <QDir>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Watches Picture1's paints and tells which image holder's picture each one showed.
class PaintedFrames : public QObject
{
public:
    PaintedFrames(Session &session, std::function<void(PaintedFrames &)> onNewFrame)
        : session(session), onNewFrame(std::move(onNewFrame))
    {
        session.mainWindow().picture1()->installEventFilter(this);
    }

    QList<int> frames;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const int frame = frameOf(session.mainWindow().picture1()->picture().cacheKey());
            // Before start-up shows its first frame, the box has no picture to paint.
            if (frame != 0 && (frames.isEmpty() || frames.last() != frame)) {
                frames << frame;
                onNewFrame(*this);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int frameOf(qint64 key) const
    {
        for (int holder = 1; holder <= MainWindow::imageHolderCount; ++holder) {
            if (session.mainWindow().imageHolderPicture(holder).pixmap.cacheKey() == key) {
                return holder;
            }
        }
        return 0;
    }

    Session &session;
    std::function<void(PaintedFrames &)> onNewFrame;
};

void pressEscape(Session &session)
{
    QTest::keyClick(session.mainWindow().picture1(), Qt::Key_Escape);
}

// Runs an action in the next pump: a frame is painted when the tick shows it, outside any pump,
// where input would not reach the handlers.
template <typename Action> void atNextPump(Session &session, Action action)
{
    QTimer::singleShot(0, session.mainWindow().picture1(), action);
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

} // namespace

// The Qt run time driving the engine: what reaches the screen, and how the program ends.
class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void framesAreShownInSlotOrder();
    void escapeEndsWithStatusZeroAndNothingRunsAfter();
    void escapeDuringStartUpEndsBeforeTheLoop();
    void closingTheWindowEndsTheProgram();
    void inputOutsideAPumpWaitsForThePump();
    void windowsNameTheMenuEntryFromTheStart();
};

void SessionTest::framesAreShownInSlotOrder()
{
    Session session;
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.form().k = 0; // no need to wait a tenth of a second per frame here
        if (p.frames.size() == 15) {
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}));
}

void SessionTest::escapeEndsWithStatusZeroAndNothingRunsAfter()
{
    Session session;
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.form().k = 0;
        if (p.frames.size() == 3) {
            atNextPump(session, [&] {
                pressEscape(session);
                // Delivered in the same pump, after the end: must not run.
                QTest::keyClick(session.mainWindow().picture1(), Qt::Key_Minus);
            });
            atNextPump(session,
                       [&] { QTest::keyClick(session.mainWindow().picture1(), Qt::Key_Plus); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({1, 2, 3}));
    QCOMPARE(session.form().n, 1);
    QVERIFY(!session.mainWindow().isVisible());
}

void SessionTest::escapeDuringStartUpEndsBeforeTheLoop()
{
    Session session;
    // Frame 1 is painted before the first pump, which comes while the frame table is filled.
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        if (p.frames.last() == 1) {
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    // Start-up never reached its end: n and k are still empty.
    QCOMPARE(session.form().n, 0);
    QCOMPARE(session.form().k, 0.0f);
    QCOMPARE(session.mainWindow().picture1()->picture().cacheKey(),
             session.mainWindow().imageHolderPicture(1).pixmap.cacheKey());
}

void SessionTest::closingTheWindowEndsTheProgram()
{
    Session session;
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.form().k = 0;
        if (p.frames.size() == 2) {
            atNextPump(session, [&] { session.mainWindow().close(); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({1, 2}));
}

void SessionTest::inputOutsideAPumpWaitsForThePump()
{
    Session session;
    PictureBox *box = session.mainWindow().picture1();
    // Outside any pump, the handler is not run: this key never reaches Form1.
    QTest::keyClick(box, Qt::Key_Slash);
    PaintedFrames painted(session, [&](PaintedFrames &p) {
        session.form().k = 0;
        if (p.frames.size() == 4) {
            atNextPump(session, [&] { pressEscape(session); });
        }
    });
    QCOMPARE(session.run(), 0);
    QCOMPARE(painted.frames, QList<int>({1, 2, 3, 4}));
}

void SessionTest::windowsNameTheMenuEntryFromTheStart()
{
    FirstSurface surface;
    QCOMPARE(runSession(), 0);
    QVERIFY(surface.made);
    QVERIFY(!surface.desktopFileName.isEmpty());
    const QString entry = surface.desktopFileName + QStringLiteral(".desktop");
    QVERIFY2(QDir(QStringLiteral(RADIALVIEW_DESKTOP_ENTRIES)).exists(entry), qPrintable(entry));
}

QTEST_MAIN(SessionTest)
#include "session_test.moc"
