#include "window/wayland/framepacer.h"

#include <QTest>

#include <vector>

namespace {
using Step = FramePacer::Step;

// What happens to the pacer, at a moment in milliseconds from the start.
enum class Event
{
    Offer,     // a picture to show; then `expected` is the pacer's answer, acted on at once
    FrameDone, // the compositor called back for the last commit that asked
    CatchUp,   // no new picture; then `expected` says whether the held one goes (SendAndAsk)
    Reset,     // the surface was emptied for a repaint of the window
};

// Whether Qt sees the window shown at that moment: a hidden or minimized window gets no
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
    Step expected = Step::SendAndAsk;
    Window window = Window::Visible;
};
using Script = std::vector<Moment>;
} // namespace

Q_DECLARE_METATYPE(Script)

// The pacer's decisions over a run, as the Wayland frames act on them: a Send or SendAndAsk is
// committed, a Hold kept, a Wait read out until the callback or the deadline and the picture
// offered again. A visible window's pictures are never held; a hidden window's wait for the
// callback or for the window to be visible again. A callback is asked for when the pictures come
// fast, while the window is hidden, and once a second.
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
    const Step send = Step::Send;
    const Step ask = Step::SendAndAsk;
    const Step wait = Step::Wait;
    const Step hold = Step::Hold;
    const Window hidden = Window::Hidden;
    QTest::newRow("the first picture goes at once, asking") << Script{{Offer, 0, ask}};
    QTest::newRow("ten a second: one callback a second, the pictures between go without")
        << Script{{Offer, 0, ask},    {FrameDone, 16},    {Offer, 100, send}, {Offer, 200, send},
                  {Offer, 900, send}, {Offer, 1000, ask}, {FrameDone, 1010},  {Offer, 1100, send}};
    QTest::newRow("fastest pace: each picture asks, and waits for the callback of the one before")
        << Script{{Offer, 0, ask},  {Offer, 1, wait},  {Offer, 10, wait}, {FrameDone, 16},
                  {Offer, 16, ask}, {Offer, 20, wait}, {FrameDone, 32},   {Offer, 33, ask}};
    QTest::newRow("the pace quickens after a picture sent without a callback: it counts as taken "
                  "50 ms after, and the next asks")
        << Script{{Offer, 0, ask},    {FrameDone, 10},    {Offer, 100, send},
                  {Offer, 120, wait}, {Offer, 149, wait}, {Offer, 150, ask},
                  {Offer, 151, wait}, {FrameDone, 160},   {Offer, 161, ask}};
    QTest::newRow("hidden: each picture asks, and with no callback within the patience is held")
        << Script{{Offer, 0, ask},
                  {FrameDone, 10},
                  {Offer, 100, ask, hidden},
                  {Offer, 199, wait, hidden},
                  {Offer, 200, hold, hidden},
                  {CatchUp, 250, hold, hidden}};
    QTest::newRow("visible, no callback within the patience: the next picture goes all the same")
        << Script{{Offer, 0, ask},    {Offer, 99, wait}, {Offer, 100, ask},
                  {Offer, 150, wait}, {FrameDone, 160},  {Offer, 160, send}};
    QTest::newRow("the patience counts from the last commit, not from the offer") << Script{
        {Offer, 0, ask}, {FrameDone, 5}, {Offer, 40, ask}, {Offer, 120, wait}, {Offer, 140, ask}};
    QTest::newRow("a held picture goes once the callback has come")
        << Script{{Offer, 0, ask},
                  {Offer, 100, hold, hidden},
                  {FrameDone, 400},
                  {CatchUp, 400, ask, hidden},
                  {CatchUp, 401, hold, hidden}};
    QTest::newRow("a held picture goes once the window is visible again, callback or not")
        << Script{{Offer, 0, ask},
                  {Offer, 100, hold, hidden},
                  {CatchUp, 300, hold, hidden},
                  {CatchUp, 310, ask},
                  {CatchUp, 311, hold}};
    QTest::newRow("a newer picture replaces the held one and goes first once ready")
        << Script{{Offer, 0, ask},  {Offer, 120, hold, hidden}, {Offer, 220, hold, hidden},
                  {FrameDone, 300}, {Offer, 320, ask, hidden},  {CatchUp, 321, hold, hidden}};
    QTest::newRow("nothing held: catching up sends nothing")
        << Script{{Offer, 0, ask}, {FrameDone, 16}, {CatchUp, 20, hold}};
    QTest::newRow("after the surface was emptied the next picture goes at once, asking")
        << Script{{Offer, 0, ask},    {Reset, 10},  {Offer, 20, ask}, {FrameDone, 30},
                  {Offer, 120, send}, {Reset, 130}, {Offer, 140, ask}};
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
            if (step == Step::Send || step == Step::SendAndAsk) {
                pacer.committed(now, step == Step::SendAndAsk);
            }
            QCOMPARE(pacer.holdingPicture(), step == Step::Hold);
            break;
        }
        case Event::FrameDone:
            pacer.frameDone();
            break;
        case Event::CatchUp: {
            const bool sends = pacer.heldPictureMayGo(now, moment.window == Window::Visible);
            QVERIFY2(sends == (moment.expected == Step::SendAndAsk), where.constData());
            if (sends) {
                pacer.committed(now, true);
            }
            break;
        }
        case Event::Reset:
            pacer.reset();
            break;
        }
    }
}

QTEST_APPLESS_MAIN(FramePacerTest)
#include "framepacer_test.moc"
