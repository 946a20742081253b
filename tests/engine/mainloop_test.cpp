#include "tests/support/scriptedrun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Call = ScriptedRunTime::Call;
using Record = ScriptedRunTime::Record;

TEST(StartUp, ShowsFrameOneAtOnceThenPumpsAfterEachFurtherSlot)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(1));
    run.play();

    std::vector<Record> expected = {{Call::PictureOf, 1}, {Call::Show, 1}};
    for (int holder = 2; holder <= 12; ++holder) {
        expected.push_back({Call::PictureOf, RunTime::Counts(holder)});
        expected.push_back({Call::Pump, RunTime::Counts(holder - 1)});
    }
    expected.push_back({Call::Show, 2});
    expected.push_back({Call::Wait, 1000001});
    expected.push_back({Call::Pump, 12});
    EXPECT_EQ(run.runTime.log(), expected);
}

TEST(StartUp, OverwritesRunCodeAndDelayButKeepsMouseMode)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(2));
    run.atPump(4, [](Form1 &f) { f.Picture1_KeyPress('/'); });
    run.atPump(6, [](Form1 &f) { f.Picture1_MouseMove(0, 0, 10, 10); });
    run.atPump(11, [](Form1 &f) { f.Picture1_Click(); });
    run.play();

    // The stop command was lost: the start-up run still moves forward, at the start pace.
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(run.runTime.waits(), (std::vector<RunTime::Counts>{1000001, 1000001}));
    EXPECT_EQ(run.form.nm, 1);
}

TEST(MainLoop, PlaysFramesInOrderAndWrapsAround)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(13));
    run.play();
    EXPECT_EQ(run.runTime.framesShown(),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}));
}

TEST(MainLoop, ReverseCommandAtFirstFrameRunsBackFromFrameEleven)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(15));
    // Tick 12 shows frame 1 (l = 0); the command arrives in the pause after it.
    run.afterTick(12, [](Form1 &f) { f.Picture1_KeyPress('-'); });
    run.play();
    const std::vector<int> shown = run.runTime.framesShown();
    EXPECT_EQ(std::vector<int>(shown.end() - 4, shown.end()), (std::vector<int>{1, 11, 10, 9}));
}

struct DelayCase
{
    float k;
    RunTime::Counts counts;
};

void PrintTo(const DelayCase &c, std::ostream *out)
{
    *out << "k=" << c.k;
}

class Delay : public testing::TestWithParam<DelayCase>
{};

TEST_P(Delay, CountsFromZeroToK)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(2));
    const float k = GetParam().k;
    run.afterTick(1, [k](Form1 &f) { f.k = k; });
    run.play();
    EXPECT_EQ(run.runTime.waits(), (std::vector<RunTime::Counts>{1000001, GetParam().counts}));
}

INSTANTIATE_TEST_SUITE_P(Counts, Delay,
                         testing::Values(DelayCase{0, 1}, DelayCase{2.5f, 3}, DelayCase{-1, 0},
                                         DelayCase{-0.5f, 0}, DelayCase{0.999f, 1},
                                         DelayCase{50000, 50001}, DelayCase{4915200, 4915201},
                                         DelayCase{1e30f, ~RunTime::Counts(0)}));

TEST(Ending, StopsEverythingAfterItInThePump)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(5));
    run.afterTick(2, [](Form1 &f) { f.Picture1_KeyPress('+'); });
    run.afterTick(2, [](Form1 &f) { f.Picture1_KeyPress(27); });
    run.afterTick(2, [](Form1 &f) { f.Picture1_KeyPress('-'); });
    EXPECT_TRUE(run.play());

    EXPECT_EQ(run.form.n, 3) << "a handler ran after the end";
    const std::vector<Record> &log = run.runTime.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (Record{Call::End, RunTime::Counts(ScriptedRunTime::pumpEndingTick(2))}));
    EXPECT_EQ(run.runTime.framesShown().size(), 3u) << "a tick ran after the end";
}

TEST(Ending, FrameIndexOutsideTheTableRaisesAnError)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.afterTick(1, [](Form1 &f) {
        f.n = 0;
        f.l = 13;
    });
    EXPECT_THROW(run.play(), RunTimeError);
    EXPECT_EQ(run.runTime.log().back().call, Call::Error);
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2}));
}

} // namespace
