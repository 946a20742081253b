/*
 * Plays the viewer's main loop against a scripted run time and checks what it logs: the pictures
 * looked up and shown, the waits, the pumps and the end. Each test sets the pump at which the run
 * ends, queues handlers that act on the viewer at chosen pumps or after chosen ticks, and then
 * calls play(). Handlers must be queued before play(), and the log is read after it.
 */
#include "tests/support/runcodeprinting.h"
#include "tests/support/scriptedrun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Call = ScriptedRunTime::Call;
using Record = ScriptedRunTime::Record;

TEST(StartUp, ShowsTheFirstPictureAtOnceThenPumpsAfterEachFurtherSlot)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(1));
    run.play();

    // Slot 0 is looked up and shown before any pump. Slots 1 to 11 are each looked up and then
    // pumped, with no Show, so start-up takes 11 pumps and the first tick ends at pump 12.
    std::vector<Record> expected = {{Call::PictureOf, 0}, {Call::Show, 0}};
    for (int picture = 1; picture < 12; ++picture) {
        expected.push_back({Call::PictureOf, RunTime::Counts(picture)});
        expected.push_back({Call::Pump, RunTime::Counts(picture)});
    }
    expected.push_back({Call::Show, 1});
    expected.push_back({Call::Wait, 1000001});
    expected.push_back({Call::Pump, 12});
    EXPECT_EQ(run.runTime.log(), expected);
}

TEST(StartUp, OverwritesRunCodeAndPauseCountButKeepsCrankMode)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(2));
    // Pumps 4, 6 and 11 all fall within start-up, before the first tick.
    run.atPump(4, [](Viewer &v) { v.onKeyPress('/'); });
    run.atPump(6, [](Viewer &v) { v.onMouseMove(10, 10); });
    run.atPump(11, [](Viewer &v) { v.onClick(); });
    run.play();

    // The stop command was lost: the start-up run still moves forward, at the start pace.
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run.runTime.waits(), (std::vector<RunTime::Counts>{1000001, 1000001}));
    EXPECT_TRUE(run.viewer.crankMode);
}

TEST(MainLoop, PlaysFramesInOrderAndWrapsAround)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(13));
    run.play();
    EXPECT_EQ(run.runTime.framesShown(),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
}

TEST(MainLoop, ReverseCommandAtTheFirstPictureRunsBackFromTheEleventh)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(15));
    // Tick 12 shows picture 0 (slot 0); the command arrives in the pause after it.
    run.afterTick(12, [](Viewer &v) { v.onKeyPress('-'); });
    run.play();
    const std::vector<int> shown = run.runTime.framesShown();
    // Ticks 13 to 15 show 10, 9 and 8: picture 11 is skipped on the way back from 0.
    EXPECT_EQ(std::vector<int>(shown.end() - 4, shown.end()), (std::vector<int>{0, 10, 9, 8}));
}

struct PauseCase
{
    float pauseCount;
    RunTime::Counts counts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in PauseCase's namespace;
// without it a failure would print the raw bytes.
void PrintTo(const PauseCase &c, std::ostream *out)
{
    *out << "pauseCount=" << c.pauseCount;
}

class Pause : public testing::TestWithParam<PauseCase>
{};

TEST_P(Pause, CountsFromZeroToThePauseCount)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(2));
    const float pauseCount = GetParam().pauseCount;
    // Tick 1 has already waited at the start pace, so the new value shows only in the second wait.
    run.afterTick(1, [pauseCount](Viewer &v) { v.pauseCount = pauseCount; });
    run.play();
    EXPECT_EQ(run.runTime.waits(), (std::vector<RunTime::Counts>{1000001, GetParam().counts}));
}

// The count includes zero: 2.5 gives 0, 1, 2, hence 3, while anything below zero gives none. 1e30
// exceeds what Counts can hold and is expected as its largest value.
INSTANTIATE_TEST_SUITE_P(Counts, Pause,
                         testing::Values(PauseCase{0, 1}, PauseCase{2.5f, 3}, PauseCase{-1, 0},
                                         PauseCase{-0.5f, 0}, PauseCase{0.999f, 1},
                                         PauseCase{50000, 50001}, PauseCase{4915200, 4915201},
                                         PauseCase{1e30f, ~RunTime::Counts(0)}));

TEST(Ending, StopsEverythingAfterItInThePump)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(5));
    // All three keys are queued after the same tick, so their order matters: 27 ends the run
    // before '-' can reverse it.
    run.afterTick(2, [](Viewer &v) { v.onKeyPress('+'); });
    run.afterTick(2, [](Viewer &v) { v.onKeyPress(27); });
    run.afterTick(2, [](Viewer &v) { v.onKeyPress('-'); });
    EXPECT_TRUE(run.play());

    EXPECT_EQ(run.viewer.runCode, RunCode::Forward) << "a handler ran after the end";
    const std::vector<Record> &log = run.runTime.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (Record{Call::End, RunTime::Counts(ScriptedRunTime::pumpEndingTick(2))}));
    EXPECT_EQ(run.runTime.framesShown().size(), 3u) << "a tick ran after the end";
}

TEST(Ending, ShownSlotOutsideTheTableRaisesAnError)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.afterTick(1, [](Viewer &v) {
        v.runCode = RunCode::Stopped;
        v.shownSlot = 13;
    });
    // The error must come before the bad slot is shown, so the frames stop at picture 1.
    EXPECT_THROW(run.play(), RunTimeError);
    EXPECT_EQ(run.runTime.log().back().call, Call::Error);
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1}));
}

} // namespace
