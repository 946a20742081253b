#include "tests/support/runcodeprinting.h"
#include "tests/support/scriptedrun.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using enum RunCode;

struct PaceCase
{
    float x, y, pauseCount;
};

// Without this gtest would print a failing case as raw bytes.
void PrintTo(const PaceCase &c, std::ostream *out)
{
    *out << "x=" << c.x << " y=" << c.y;
}

class SpeedMode : public testing::TestWithParam<PaceCase>
{};

// The pause count is x times y times 50: 256 * 95.5 * 50 = 1222400. The starting value of 1000000
// is none of the expected results, so a handler that did nothing would fail.
TEST_P(SpeedMode, PaceIsTheProductOfThePosition)
{
    ScriptedRunTime runTime(0);
    Viewer viewer(runTime);
    viewer.pauseCount = 1000000;
    viewer.onMouseMove(GetParam().x, GetParam().y);
    EXPECT_EQ(viewer.pauseCount, GetParam().pauseCount);
    EXPECT_EQ(viewer.runCode, Stopped) << "speed mode leaves the run alone";
}

// Past the visible part (the pointer held to the box by a button) a position counts at the
// nearest point of that part.
INSTANTIATE_TEST_SUITE_P(
    Positions, SpeedMode,
    testing::Values(PaceCase{0, 0, 0},                   // top-left: fastest
                    PaceCase{256, 95.5f, 1222400},       // centre of the window
                    PaceCase{512, 192, 4915200},         // visible bottom-right corner
                    PaceCase{0.25f, 0.5f, 6.25f},        // fractions are kept
                    PaceCase{-8, 100, 0},                // beyond the left edge: the edge
                    PaceCase{100, -3, 0},                // above the top edge: the edge
                    PaceCase{-3500, -1300, 0},           // far past the top-left: fastest
                    PaceCase{600, 100, 2560000},         // beyond the right edge: the edge
                    PaceCase{100, 300, 960000},          // below the window: its bottom row
                    PaceCase{4000, 3000, 4915200},       // far past the bottom-right: slowest
                    PaceCase{-50, 3000, 0},              // past the bottom-left corner
                    PaceCase{3.0e38f, 3.0e38f, 4915200}, // no position is too far
                    PaceCase{-3.0e38f, 3.0e38f, 0}));

TEST(SpeedMode, NotANumberLeavesThePaceAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float positions[][2] = {{nan, 1}, {1, nan}, {nan, nan}};
    for (const auto &position : positions) {
        ScriptedRunTime runTime(0);
        Viewer viewer(runTime);
        viewer.pauseCount = 1000000;
        viewer.onMouseMove(position[0], position[1]);
        EXPECT_EQ(viewer.pauseCount, 1000000) << position[0] << ", " << position[1];
    }
}

// Crank mode goes by the vertical movement alone, wherever the pointer is held.
TEST(CrankMode, PositionsPastTheVisiblePartStepByTheirOwnRows)
{
    ScriptedRunTime runTime(0);
    Viewer viewer(runTime);
    viewer.onClick();
    viewer.onMouseMove(10, 500);
    viewer.onMouseMove(10, 400);
    EXPECT_EQ(viewer.runCode, StopBack) << "400 is above 500, though both are below the window";
    EXPECT_EQ(viewer.lastCrankY, 400);
    viewer.onMouseMove(-900, -20);
    viewer.onMouseMove(-900, -10);
    EXPECT_EQ(viewer.runCode, StopForward) << "-10 is below -20";
}

// The two lists run in parallel: slots[i] is the slot after movement ys[i], so they must be
// equally long.
struct CrankCase
{
    const char *name;
    RunCode runCode; // the run when crank mode is entered
    bool runningBackward, runningForward;
    std::vector<float> ys;  // one movement in each pause
    std::vector<int> slots; // the slot shown after each following tick
};

void PrintTo(const CrankCase &c, std::ostream *out)
{
    *out << c.name;
}

class CrankMode : public testing::TestWithParam<CrankCase>
{};

TEST_P(CrankMode, EachMovementStepsOnceAndStops)
{
    const CrankCase &c = GetParam();
    ScriptedRunTime runTime(0);
    Viewer viewer(runTime);
    // Five lies clear of both ends of the loop, so that only the case meant to wrap does so.
    viewer.shownSlot = 5;
    viewer.runCode = c.runCode;
    viewer.runningBackward = c.runningBackward;
    viewer.runningForward = c.runningForward;
    viewer.pauseCount = 1000000;
    // The click must come after the run state is set, since it is what saves that state and enters
    // crank mode.
    viewer.onClick();
    ASSERT_TRUE(viewer.crankMode);
    for (std::size_t i = 0; i < c.ys.size(); ++i) {
        viewer.onMouseMove(100, c.ys[i]);
        EXPECT_EQ(viewer.pauseCount, 50000);
        // Stands in for the next tick. With a direction flag set, the first stop command only
        // cancels the run: 5 + 1 - 1 = 5. After that both flags are clear, and a movement steps by
        // one, as in 5 + 1 = 6.
        viewer.applyTickRules();
        EXPECT_EQ(viewer.shownSlot, c.slots[i]) << "after movement " << i;
        EXPECT_EQ(viewer.runCode, Stopped);
        EXPECT_FALSE(viewer.runningBackward);
        EXPECT_FALSE(viewer.runningForward);
    }
}

// Downward and level movements step forward, upward ones back. The first movement compares with
// the last crank row's start value, 0, so it counts as downward.
INSTANTIATE_TEST_SUITE_P(
    FromEveryRunState, CrankMode,
    testing::Values(
        CrankCase{"startupRun", Running, 0, 0, {10, 20, 20, 15}, {6, 7, 8, 7}},
        CrankCase{"forwardRunFirstMoveHolds", Running, 0, 1, {10, 20, 5}, {5, 6, 5}},
        CrankCase{"backwardRunFirstMoveHolds", Running, 1, 0, {10, 5, 1}, {5, 4, 3}},
        CrankCase{"stopped", Stopped, 0, 0, {10, 5, 2}, {6, 5, 4}},
        CrankCase{
            "wrapsBothWays", Stopped, 0, 0, {1, 2, 3, 4, 5, 6, 7, 0}, {6, 7, 8, 9, 10, 11, 0, 11}}),
    [](const auto &info) { return std::string(info.param.name); });

// The row to compare with starts at 0, so -0.5 is already above it and asks for a step back. The
// movement then becomes the new row to compare with.
TEST(CrankMode, FirstMovementEverAboveTheTopCountsAsUpward)
{
    ScriptedRunTime runTime(0);
    Viewer viewer(runTime);
    viewer.onClick();
    viewer.onMouseMove(10, -0.5f);
    EXPECT_EQ(viewer.runCode, StopBack);
    EXPECT_EQ(viewer.lastCrankY, -0.5f);
}

// Were the row reset to 0 by a mode change, 50 would count as downward and step forward. The
// movement in between sets the pace to 10 * 150 * 50 = 75000.
TEST(CrankMode, LastYIsKeptAcrossModeChanges)
{
    ScriptedRunTime runTime(0);
    Viewer viewer(runTime);
    viewer.onClick();
    viewer.onMouseMove(10, 100);
    viewer.onClick();
    viewer.onMouseMove(10, 150); // speed mode: only the pace
    EXPECT_EQ(viewer.pauseCount, 75000);
    viewer.onClick();
    viewer.onMouseMove(10, 50);
    EXPECT_EQ(viewer.runCode, StopBack) << "50 is above the last crank position, 100";
}

TEST(Click, TwoClicksInOnePauseLeaveTheRunAsItWas)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(4));
    run.afterTick(1, [](Viewer &v) { v.onKeyPress('+'); });
    run.afterTick(2, [](Viewer &v) { v.onKeyPress('-'); });
    run.afterTick(2, [](Viewer &v) { v.onClick(); });
    run.afterTick(2, [](Viewer &v) { v.onClick(); });
    run.play();
    // The pending reverse command was saved and restored with the run state.
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 3, 1, 0}));
    EXPECT_FALSE(run.viewer.crankMode);
    EXPECT_TRUE(run.viewer.runningBackward);
}

TEST(Click, LeavingCrankModeResumesTheSavedRunFromTheCrankedFrame)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(6));
    run.afterTick(1, [](Viewer &v) { v.onKeyPress('-'); });      // tick 2: slot 1 -> 11
    run.afterTick(2, [](Viewer &v) { v.onClick(); });            // tick 3: still backward: 10
    run.afterTick(3, [](Viewer &v) { v.onMouseMove(100, 10); }); // tick 4: holds
    run.afterTick(4, [](Viewer &v) { v.onMouseMove(100, 20); }); // tick 5: 11
    run.afterTick(5, [](Viewer &v) { v.onClick(); });            // tick 6: backward again: 10
    run.play();
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 11, 10, 10, 11, 10}));
    EXPECT_EQ(run.runTime.waits(),
              (std::vector<RunTime::Counts>{1000001, 1000001, 1000001, 50001, 50001, 50001}))
        << "the crank pace holds until the mouse moves in speed mode";
    EXPECT_EQ(run.viewer.runCode, Running);
    EXPECT_TRUE(run.viewer.runningBackward);
    EXPECT_FALSE(run.viewer.runningForward);
    EXPECT_FALSE(run.viewer.crankMode);
}

TEST(Click, DuringStartUpTheLoopStartsInCrankMode)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.atPump(7, [](Viewer &v) { v.onClick(); });
    run.afterTick(1, [](Viewer &v) { v.onMouseMove(300, 40); });
    run.play();
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(run.runTime.waits(), (std::vector<RunTime::Counts>{1000001, 50001, 50001}));
}

TEST(DoubleClick, TogglesTheModeThenEnds)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(4));
    run.afterTick(1, [](Viewer &v) { v.onClick(); });
    run.afterTick(1, [](Viewer &v) { v.onDoubleClick(); });
    run.afterTick(1, [](Viewer &v) { v.onKeyPress('+'); });
    EXPECT_TRUE(run.play());
    EXPECT_TRUE(run.viewer.crankMode);
    EXPECT_EQ(run.viewer.runCode, Running);
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1}));
}

} // namespace
