#include "window/wayland/framepacer.h"

#include <QTest>

#include <vector>

namespace {
using Step = FramePacer::Step;

// What happens to the pacer, at a moment in milliseconds from the start.
enum class Event
{
    Offer,     // a picture to show; then `expected` is the pacer's answer, acted on at once
    Again,     // the same picture offered again after a Wait
    FrameDone, // the compositor called back for the last commit
    CatchUp,   // no new picture; then `expected` says whether the held one goes (Commit) or not
    Reset,     // the surface was emptied: nothing on its way, nothing held
};

// Whether a commit asks the compositor to call back.
enum class Callback
{
    Asked,
    NotAsked,
};

struct Moment
{
    Event event;
    int ms;
    Step expected = Step::Commit;
    Callback callback = Callback::Asked;
};
using Script = std::vector<Moment>;
} // namespace

Q_DECLARE_METATYPE(Script)

// The pacer's decisions over a run, as the Wayland frames act on them: a Commit is sent, asking
// for a callback or not, a Hold kept, a Wait read out until the callback or the deadline and the
// picture offered again.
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
    constexpr Callback notAsked = Callback::NotAsked;
    QTest::newRow("the first picture goes at once") << Script{{Offer, 0, Step::Commit}};
    QTest::newRow("ten a second: a callback once a second says the window is still painted")
        << Script{{Offer, 0, Step::Commit},
                  {FrameDone, 16},
                  {Offer, 100, Step::Commit, notAsked},
                  {Offer, 200, Step::Commit, notAsked},
                  {Offer, 1000, Step::Commit, notAsked},
                  {Offer, 1100, Step::Commit},
                  {FrameDone, 1116},
                  {Offer, 1200, Step::Commit, notAsked}};
    QTest::newRow("fast after slow: the picture waits until the one before counts as taken")
        << Script{{Offer, 0, Step::Commit},
                  {FrameDone, 10},
                  {Offer, 100, Step::Commit, notAsked},
                  {Offer, 101, Step::Wait},
                  {Again, 149, Step::Wait},
                  {Again, 150, Step::Commit},
                  {Offer, 151, Step::Wait},
                  {FrameDone, 160},
                  {Offer, 160, Step::Commit}};
    QTest::newRow("hidden at a slow pace: held from the next callback asked for on")
        << Script{{Offer, 0, Step::Commit},
                  {FrameDone, 16},
                  {Offer, 900, Step::Commit, notAsked},
                  {Offer, 1100, Step::Commit},
                  {Offer, 1200, Step::Hold},
                  {Offer, 1300, Step::Hold},
                  {FrameDone, 1500},
                  {CatchUp, 1500, Step::Commit, notAsked},
                  {CatchUp, 1501, Step::Hold}};
    QTest::newRow("an emptied surface asks for a callback with its next picture")
        << Script{{Offer, 0, Step::Commit},
                  {FrameDone, 16},
                  {Offer, 100, Step::Commit, notAsked},
                  {Reset, 120},
                  {Offer, 130, Step::Commit},
                  {Offer, 200, Step::Wait}};
    QTest::newRow("fastest pace: a picture waits for the callback of the one before")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 1, Step::Wait},
                  {Offer, 10, Step::Wait},
                  {FrameDone, 16},
                  {Offer, 16, Step::Commit}};
    QTest::newRow("no callback within the patience: held, not sent")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 99, Step::Wait},
                  {Offer, 100, Step::Hold},
                  {CatchUp, 150, Step::Hold}};
    QTest::newRow("a held picture goes once the callback has come")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 100, Step::Hold},
                  {FrameDone, 400},
                  {CatchUp, 400, Step::Commit, notAsked},
                  {CatchUp, 401, Step::Hold}};
    QTest::newRow("a newer picture replaces the held one and goes first once ready")
        << Script{{Offer, 0, Step::Commit},
                  {Offer, 120, Step::Hold},
                  {Offer, 220, Step::Hold},
                  {FrameDone, 300},
                  {Offer, 320, Step::Commit, notAsked},
                  {CatchUp, 321, Step::Hold}};
    QTest::newRow("the patience counts from the last commit, not from the offer")
        << Script{{Offer, 0, Step::Commit},
                  {FrameDone, 5},
                  {Offer, 40, Step::Commit},
                  {Offer, 120, Step::Wait},
                  {Offer, 140, Step::Hold}};
    QTest::newRow("nothing held: catching up sends nothing")
        << Script{{Offer, 0, Step::Commit}, {FrameDone, 16}, {CatchUp, 20, Step::Hold}};
}

void FramePacerTest::decisions()
{
    QFETCH(Script, script);
    FramePacer pacer;
    const FramePacer::Clock::time_point start{};
    FramePacer::Clock::time_point offered;
    for (const Moment &moment : script) {
        const auto now = start + std::chrono::milliseconds(moment.ms);
        const QByteArray where = QByteArray::number(moment.ms) + " ms";
        const auto commit = [&](FramePacer::Clock::time_point since) {
            const bool asks = pacer.asksForCallback(since);
            QVERIFY2(asks == (moment.callback == Callback::Asked), where.constData());
            pacer.committed(now, asks);
        };
        switch (moment.event) {
        case Event::Offer:
        case Event::Again: {
            if (moment.event == Event::Offer) {
                offered = now;
            }
            const Step step = pacer.offer(now);
            QVERIFY2(step == moment.expected, where.constData());
            if (step == Step::Commit) {
                commit(offered);
            }
            QCOMPARE(pacer.holdingPicture(), step == Step::Hold);
            break;
        }
        case Event::FrameDone:
            pacer.frameDone(now);
            break;
        case Event::CatchUp: {
            const bool sends = pacer.heldPictureMayGo();
            QVERIFY2(sends == (moment.expected == Step::Commit), where.constData());
            if (sends) {
                commit(now);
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
