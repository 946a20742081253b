/*
 * Pins down, as two tables, the sentence that describes a viewer and the rule for which changes
 * are worth reporting. In the first, each row sets the viewer's state by hand and compares the
 * whole sentence; in the second, each row hands over an earlier and a later view and expects a yes
 * or no. No tick or pump runs, so a row can hold a command that has not been carried out yet.
 */
#include "engine/viewer.h"
#include "tests/support/scriptedruntime.h"
#include "window/accessibility/viewerdescription.h"

#include <gtest/gtest.h>

namespace {

// One viewer state and the sentence expected for it. The name becomes the end of the test's name,
// so it has to be unique within the table and made of letters, digits and underscores.
struct DescriptionCase
{
    const char *name;
    RunCode runCode;
    bool runningBackward;
    bool runningForward;
    bool crankMode;
    // Counts from 0, while the sentence counts from 1: slot 11 is "picture 12 of 12".
    int shownSlot;
    const char *description;
};

class ViewerDescription : public testing::TestWithParam<DescriptionCase>
{};

TEST_P(ViewerDescription, SaysTheRunStateAndThePictureShown)
{
    const DescriptionCase &row = GetParam();
    // The viewer is only read here; it never calls its run time.
    ScriptedRunTime runTime{0};
    Viewer viewer(runTime);
    // These fields overlap, and the rows fix which one wins: crank mode over the run code, and a
    // pending command over the direction flags. Forward with runningBackward set still reads
    // "running forward". For Running the flags decide, and neither set reads as forward.
    viewer.runCode = row.runCode;
    viewer.runningBackward = row.runningBackward;
    viewer.runningForward = row.runningForward;
    viewer.crankMode = row.crankMode;
    viewer.shownSlot = row.shownSlot;
    EXPECT_EQ(describeViewer(viewer), row.description);
}

// The run states as the tick rules leave them, and the commands a handler leaves for the next
// tick, which count as the run they lead to.
INSTANTIATE_TEST_SUITE_P(
    States, ViewerDescription,
    testing::Values(DescriptionCase{"start_up_run", RunCode::Running, false, false, false, 0,
                                    "running forward, picture 1 of 12"},
                    DescriptionCase{"forward_run", RunCode::Running, false, true, false, 11,
                                    "running forward, picture 12 of 12"},
                    DescriptionCase{"backward_run", RunCode::Running, true, false, false, 4,
                                    "running backward, picture 5 of 12"},
                    DescriptionCase{"stopped", RunCode::Stopped, false, false, false, 2,
                                    "stopped, picture 3 of 12"},
                    DescriptionCase{"forward_command", RunCode::Forward, true, false, false, 6,
                                    "running forward, picture 7 of 12"},
                    DescriptionCase{"reverse_command", RunCode::Reverse, false, true, false, 6,
                                    "running backward, picture 7 of 12"},
                    DescriptionCase{"stop_forward_during_a_run", RunCode::StopForward, false, true,
                                    false, 8, "stopped, picture 9 of 12"},
                    DescriptionCase{"stop_back_during_a_backward_run", RunCode::StopBack, true,
                                    false, false, 9, "stopped, picture 10 of 12"},
                    DescriptionCase{"crank_mode_entered_while_running", RunCode::Running, false,
                                    true, true, 3, "crank mode, picture 4 of 12"},
                    DescriptionCase{"crank_mode_step", RunCode::StopBack, false, false, true, 0,
                                    "crank mode, picture 1 of 12"}),
    [](const testing::TestParamInfo<DescriptionCase> &info) { return info.param.name; });

struct ReportCase
{
    const char *name;
    ReportedView told;
    ReportedView now;
    bool reported;
};

class Reports : public testing::TestWithParam<ReportCase>
{};

TEST_P(Reports, TellOfRunStatesAndOfStepsButNotOfARunsPictures)
{
    const ReportCase &row = GetParam();
    // A new run state counts even on the same picture. With the state unchanged, a new picture
    // counts when stopped or in crank mode, where it is a single step, but not during a run, whose
    // pictures change all the time.
    EXPECT_EQ(worthReporting(row.told, row.now), row.reported);
}

constexpr auto forward = RunState::RunningForward;
constexpr auto backward = RunState::RunningBackward;
constexpr auto stopped = RunState::Stopped;
constexpr auto crank = RunState::CrankMode;

// The same move from 3 to 4 is silent in a forward run and reported when stopped, so the picture
// alone does not settle the answer.
INSTANTIATE_TEST_SUITE_P(
    Changes, Reports,
    testing::Values(ReportCase{"nothing", {stopped, 3}, {stopped, 3}, false},
                    ReportCase{"a_forward_run_s_picture", {forward, 3}, {forward, 4}, false},
                    ReportCase{"a_backward_run_s_picture", {backward, 3}, {backward, 2}, false},
                    ReportCase{"a_stop", {forward, 3}, {stopped, 4}, true},
                    ReportCase{"a_stop_on_the_same_picture", {forward, 3}, {stopped, 3}, true},
                    ReportCase{"a_start", {stopped, 3}, {forward, 4}, true},
                    ReportCase{"a_reversal", {forward, 3}, {backward, 1}, true},
                    ReportCase{"a_step_while_stopped", {stopped, 3}, {stopped, 4}, true},
                    ReportCase{"crank_mode_on", {forward, 3}, {crank, 3}, true},
                    ReportCase{"a_crank_step", {crank, 3}, {crank, 2}, true},
                    ReportCase{"crank_mode_off", {crank, 3}, {forward, 3}, true}),
    [](const testing::TestParamInfo<ReportCase> &info) { return info.param.name; });
} // namespace
