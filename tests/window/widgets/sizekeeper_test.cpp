#include "window/widgets/sizekeeper.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

// A window of fixed size that the window system enlarges, or shrinks, all the same: it is asked
// back to its size and out of the state at the next turn of the event loop, and the hook for
// what Qt's states cannot say is run on the way.
class SizeKeeperTest : public QObject
{
    Q_OBJECT

private slots:
    void putsTheWindowBack_data();
    void putsTheWindowBack();
    void leavesAWindowAtItsSizeAlone();
};

namespace {
constexpr QSize fixed(512, 384);
// Long enough for a change that should not come to have come.
constexpr int settleMs = 100;
} // namespace

void SizeKeeperTest::putsTheWindowBack_data()
{
    // Forced on the window from the window system's side, past the widget's own bounds, as a
    // window manager would: a size, or a state that brings the screen's size.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("state"); // a Qt::WindowState
    QTest::addColumn<bool>("kept"); // false: a window without the keeper, which stays changed

    QTest::newRow("larger") << QSize(700, 520) << int(Qt::WindowNoState) << true;
    QTest::newRow("smaller") << QSize(300, 200) << int(Qt::WindowNoState) << true;
    QTest::newRow("maximized") << fixed << int(Qt::WindowMaximized) << true;
    QTest::newRow("full screen") << fixed << int(Qt::WindowFullScreen) << true;
    QTest::newRow("larger, not kept") << QSize(700, 520) << int(Qt::WindowNoState) << false;
    QTest::newRow("maximized, not kept") << fixed << int(Qt::WindowMaximized) << false;
}

void SizeKeeperTest::putsTheWindowBack()
{
    QFETCH(QSize, size);
    QFETCH(int, state);
    QFETCH(bool, kept);

    QWidget window;
    window.setFixedSize(fixed);
    int hookCalls = 0;
    if (kept) {
        new SizeKeeper(window, [&] { ++hookCalls; });
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QWindow *handle = window.windowHandle();
    if (state != Qt::WindowNoState) {
        handle->setWindowStates(Qt::WindowState(state));
    } else {
        handle->resize(size);
    }
    if (kept) {
        // The hook runs once the change has arrived and the keeper acts on it.
        QTRY_VERIFY(hookCalls > 0);
        QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
        QTRY_COMPARE(window.size(), fixed);
    } else {
        QTRY_VERIFY(window.windowState() != Qt::WindowNoState || window.size() != fixed);
    }
}

void SizeKeeperTest::leavesAWindowAtItsSizeAlone()
{
    QWidget window;
    window.setFixedSize(fixed);
    int hookCalls = 0;
    new SizeKeeper(window, [&] { ++hookCalls; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.move(40, 30);
    QTest::qWait(settleMs);
    QCOMPARE(window.size(), fixed);
    QCOMPARE(hookCalls, 0);
}

QTEST_MAIN(SizeKeeperTest)
#include "sizekeeper_test.moc"
