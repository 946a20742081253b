#include "tests/support/scriptedrun.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

struct PaceCase
{
    float x, y, k;
};

void PrintTo(const PaceCase &c, std::ostream *out)
{
    *out << "X=" << c.x << " Y=" << c.y;
}

class SpeedMode : public testing::TestWithParam<PaceCase>
{};

TEST_P(SpeedMode, PaceIsTheProductOfThePosition)
{
    ScriptedRunTime runTime(0);
    Form1 form(runTime);
    form.k = 1000000;
    form.Picture1_MouseMove(0, 0, GetParam().x, GetParam().y);
    EXPECT_EQ(form.k, GetParam().k);
    EXPECT_EQ(form.n, 0) << "speed mode leaves the run alone";
}

INSTANTIATE_TEST_SUITE_P(Positions, SpeedMode,
                         testing::Values(PaceCase{0, 0, 0},             // top-left: fastest
                                         PaceCase{256, 95.5f, 1222400}, // centre of the window
                                         PaceCase{512, 192, 4915200}, // visible bottom-right corner
                                         PaceCase{-8, 100, -40000}, // dragged beyond the left edge
                                         PaceCase{100, -3, -15000}, // dragged above the top edge
                                         PaceCase{-8, -3, 1200},    // beyond both: positive again
                                         PaceCase{0.25f, 0.5f, 6.25f})); // fractions are kept

TEST(SpeedMode, NonFiniteProductLeavesThePaceAlone)
{
    const float huge = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float positions[][2] = {{huge, 2}, {2, huge}, {-huge, huge}, {nan, 1}, {1, nan}};
    for (const auto &position : positions) {
        ScriptedRunTime runTime(0);
        Form1 form(runTime);
        form.k = 1000000;
        form.Picture1_MouseMove(0, 0, position[0], position[1]);
        EXPECT_EQ(form.k, 1000000) << position[0] << ", " << position[1];
    }
}

struct CrankCase
{
    const char *name;
    int n, m, mm;          // the run state when crank mode is entered
    std::vector<float> ys; // one movement in each pause
    std::vector<int> l;    // the frame index after each following tick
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
    Form1 form(runTime);
    form.l = 5;
    form.n = c.n;
    form.m = c.m;
    form.mm = c.mm;
    form.k = 1000000;
    form.Picture1_Click();
    ASSERT_EQ(form.nm, 1);
    for (std::size_t i = 0; i < c.ys.size(); ++i) {
        form.Picture1_MouseMove(0, 0, 100, c.ys[i]);
        EXPECT_EQ(form.k, 50000);
        form.applyTickRules();
        EXPECT_EQ(form.l, c.l[i]) << "after movement " << i;
        EXPECT_EQ(form.n, 0);
        EXPECT_EQ(form.m + form.mm, 0);
    }
}

// Downward and level movements step forward, upward ones back. The first movement compares with
// yyy = 0, so it counts as downward.
INSTANTIATE_TEST_SUITE_P(
    FromEveryRunState, CrankMode,
    testing::Values(
        CrankCase{"startupRun", 1, 0, 0, {10, 20, 20, 15}, {6, 7, 8, 7}},
        CrankCase{"forwardRunFirstMoveHolds", 1, 0, 1, {10, 20, 5}, {5, 6, 5}},
        CrankCase{"backwardRunFirstMoveHolds", 1, 1, 0, {10, 5, 1}, {5, 4, 3}},
        CrankCase{"stopped", 0, 0, 0, {10, 5, 2}, {6, 5, 4}},
        CrankCase{"wrapsBothWays", 0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 0}, {6, 7, 8, 9, 10, 11, 0, 11}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CrankMode, FirstMovementEverAboveTheTopCountsAsUpward)
{
    ScriptedRunTime runTime(0);
    Form1 form(runTime);
    form.Picture1_Click();
    form.Picture1_MouseMove(1, 0, 10, -0.5f);
    EXPECT_EQ(form.n, -2);
    EXPECT_EQ(form.yyy, -0.5f);
}

TEST(CrankMode, LastYIsKeptAcrossModeChanges)
{
    ScriptedRunTime runTime(0);
    Form1 form(runTime);
    form.Picture1_Click();
    form.Picture1_MouseMove(0, 0, 10, 100);
    form.Picture1_Click();
    form.Picture1_MouseMove(0, 0, 10, 150); // speed mode: only the pace
    EXPECT_EQ(form.k, 75000);
    form.Picture1_Click();
    form.Picture1_MouseMove(0, 0, 10, 50);
    EXPECT_EQ(form.n, -2) << "50 is above the last crank position, 100";
}

TEST(Click, TwoClicksInOnePauseLeaveTheRunAsItWas)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(4));
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress('+'); });
    run.afterTick(2, [](Form1 &f) { f.Picture1_KeyPress('-'); });
    run.afterTick(2, [](Form1 &f) { f.Picture1_Click(); });
    run.afterTick(2, [](Form1 &f) { f.Picture1_Click(); });
    run.play();
    // The pending reverse command was saved and restored with the run state.
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 4, 2, 1}));
    EXPECT_EQ(run.form.nm, 0);
    EXPECT_EQ(run.form.m, 1);
}

TEST(Click, LeavingCrankModeResumesTheSavedRunFromTheCrankedFrame)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(6));
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress('-'); }); // tick 2: l 1 -> 11
    run.afterTick(2, [](Form1 &f) { f.Picture1_Click(); });       // tick 3: still backward: 10
    run.afterTick(3, [](Form1 &f) { f.Picture1_MouseMove(0, 0, 100, 10); }); // tick 4: holds
    run.afterTick(4, [](Form1 &f) { f.Picture1_MouseMove(0, 0, 100, 20); }); // tick 5: 11
    run.afterTick(5, [](Form1 &f) { f.Picture1_Click(); }); // tick 6: backward again: 10
    run.play();
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 12, 11, 11, 12, 11}));
    EXPECT_EQ(run.runTime.waits(),
              (std::vector<RunTime::Counts>{1000001, 1000001, 1000001, 50001, 50001, 50001}))
        << "the crank pace holds until the mouse moves in speed mode";
    EXPECT_EQ((std::vector<int>{run.form.n, run.form.m, run.form.mm, run.form.nm}),
              (std::vector<int>{1, 1, 0, 0}));
}

TEST(Click, DuringStartUpTheLoopStartsInCrankMode)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.atPump(7, [](Form1 &f) { f.Picture1_Click(); });
    run.afterTick(1, [](Form1 &f) { f.Picture1_MouseMove(0, 0, 300, 40); });
    run.play();
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(run.runTime.waits(), (std::vector<RunTime::Counts>{1000001, 50001, 50001}));
}

TEST(DoubleClick, TogglesTheModeThenEnds)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(4));
    run.afterTick(1, [](Form1 &f) { f.Picture1_Click(); });
    run.afterTick(1, [](Form1 &f) { f.Picture1_DblClick(); });
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress('+'); });
    EXPECT_TRUE(run.play());
    EXPECT_EQ(run.form.nm, 1);
    EXPECT_EQ(run.form.n, 1);
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2}));
}

} // namespace
