#include "window/wayland/framepacer.h"

#include <QTest>

#include <vector>

namespace {
using Step = FramePacer::Step;

// What happens to the pacer, at a moment in milliseconds from the start.
enum class Event
{
    Offer,     // a picture to show; then `expected` is the pacer's answer, acted on at once
    FrameDone, // the compositor called back for the last commit
    CatchUp,   // no new picture; then `expected` says whether the held one goes (Commit) or not
};

// Whether the compositor shows the window at that moment: a hidden or minimized window gets no
// callbacks.
enum class Window
{
    Visible,
    Hidden,
};

struct Moment
{
    Event event;
    int ms;
    Step expected = Step::Commit;
    Window window = Window::Visible;
};
using Script = std::vector<Moment>;
} // namespace

Q_DECLARE_METATYPE(Script)

// The pacer's decisions over a run, as the Wayland frames act on them: a Commit is sent, a Hold
// kept, a Wait read out until the callback or the deadline and the picture offered again. A
// visible window's pictures are never held; a hidden window's wait for the callback or for the
// window to be visible again.
class FramePacerTest : public QObject
{
    Q_OBJECT

private slots:
    void decisions_data();
    void decisions();
};

void FramePacerTest::decisions_data()
{
    QTest::addColumn<Script>("script");
    using enum Event;
    QTest::newRow("the first picture goes at once") << Script{{Offer, 0, Step::Commit}};
    QTest::newRow("ten a second: each callback comes before the next picture")
        << Script{{Offer, 0, Step::Commit},
                  {FrameDone, 16},
                  {Offer, 100, Step::Commit},
                  {FrameDone, 116},
                  {Offer, 200, Step::Commit}};
    QTest::newRow("fastest pace: a picture waits for the callback of the one before")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 1, Step::Wait},
                  {Offer, 10, Step::Wait},
                  {FrameDone, 16},
                  {Offer, 16, Step::Commit}};
    QTest::newRow("hidden, no callback within the patience: held, not sent")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 99, Step::Wait, Window::Hidden},
                  {Offer, 100, Step::Hold, Window::Hidden},
                  {CatchUp, 150, Step::Hold, Window::Hidden}};
    QTest::newRow("visible, no callback within the patience: the next picture goes all the same")
        << Script{{Offer, 0, Step::Commit}, {Offer, 99, Step::Wait}, {Offer, 100, Step::Commit},
                  {Offer, 150, Step::Wait}, {FrameDone, 160},        {Offer, 160, Step::Commit}};
    QTest::newRow("a held picture goes once the callback has come")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 100, Step::Hold, Window::Hidden},
                  {FrameDone, 400},
                  {CatchUp, 400, Step::Commit, Window::Hidden},
                  {CatchUp, 401, Step::Hold, Window::Hidden}};
    QTest::newRow("a held picture goes once the window is visible again, callback or not")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 100, Step::Hold, Window::Hidden},
                  {CatchUp, 300, Step::Hold, Window::Hidden},
                  {CatchUp, 310, Step::Commit},
                  {CatchUp, 311, Step::Hold}};
    QTest::newRow("a newer picture replaces the held one and goes first once ready")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 120, Step::Hold, Window::Hidden},
                  {Offer, 220, Step::Hold, Window::Hidden},
                  {FrameDone, 300},
                  {Offer, 320, Step::Commit, Window::Hidden},
                  {CatchUp, 321, Step::Hold, Window::Hidden}};
    QTest::newRow("the patience counts from the last commit, not from the offer")
        << Script{{Offer, 0, Step::Commit},
                  {FrameDone, 5},
                  {Offer, 50, Step::Commit},
                  {Offer, 120, Step::Wait},
                  {Offer, 150, Step::Commit}};
    QTest::newRow("nothing held: catching up sends nothing")
        << Script{{Offer, 0, Step::Commit}, {FrameDone, 16}, {CatchUp, 20, Step::Hold}};
}

void FramePacerTest::decisions()
{
    QFETCH(Script, script);
    FramePacer pacer;
    const FramePacer::Clock::time_point start{};
    for (const Moment &moment : script) {
        const auto now = start + std::chrono::milliseconds(moment.ms);
        const QByteArray where = QByteArray::number(moment.ms) + " ms";
        switch (moment.event) {
        case Event::Offer: {
            const Step step = pacer.offer(now, moment.window == Window::Visible);
            QVERIFY2(step == moment.expected, where.constData());
            if (step == Step::Commit) {
                pacer.committed(now);
            }
            QCOMPARE(pacer.holdingPicture(), step == Step::Hold);
            break;
        }
        case Event::FrameDone:
            pacer.frameDone();
            break;
        case Event::CatchUp: {
            const bool sends = pacer.heldPictureMayGo(now, moment.window == Window::Visible);
            QVERIFY2(sends == (moment.expected == Step::Commit), where.constData());
            if (sends) {
                pacer.committed(now);
            }
            break;
        }
        }
    }
}

QTEST_APPLESS_MAIN(FramePacerTest)
#include "framepacer_test.moc"
