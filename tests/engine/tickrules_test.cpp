/*
 * Puts a viewer into a given state, applies the rules of one tick and compares the state after it,
 * without playing the loop. One parameterised test does this for the cases of two tables. The
 * first starts from slot 5, clear of both ends, so that it shows the steps alone; the second
 * starts at or near the ends of the twelve-slot ring.
 */
#include "engine/viewer.h"
#include "tests/support/runcodeprinting.h"
#include "tests/support/scriptedruntime.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using enum RunCode;

// Copied into the viewer before the tick and read back after it, so a wrong flag or run code fails
// a case even when the slot is right.
struct State
{
    int shownSlot;
    RunCode runCode;
    bool runningBackward, runningForward;
    friend bool operator==(const State &, const State &) = default;
    friend std::ostream &operator<<(std::ostream &out, const State &s)
    {
        return out << "{slot " << s.shownSlot << ", " << s.runCode << ", backward "
                   << s.runningBackward << ", forward " << s.runningForward << "}";
    }
};

struct TickCase
{
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char *name;
    State before;
    State after;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes.
void PrintTo(const TickCase &c, std::ostream *out)
{
    *out << c.name;
}

class TickRules : public testing::TestWithParam<TickCase>
{};

TEST_P(TickRules, OneTick)
{
    ScriptedRunTime runTime(0);
    Viewer viewer(runTime);
    const auto &[name, before, after] = GetParam();
    viewer.shownSlot = before.shownSlot;
    viewer.runCode = before.runCode;
    viewer.runningBackward = before.runningBackward;
    viewer.runningForward = before.runningForward;
    viewer.applyTickRules();
    // The outer parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(
        (State{viewer.shownSlot, viewer.runCode, viewer.runningBackward, viewer.runningForward}),
        after);
}

// Each state: {shown slot, run code, backward flag, forward flag}. Run states between ticks:
// start-up run {Running 0 0}, forward {Running 0 1}, backward {Running 1 0}, stopped {Stopped 0 0}.
// A command replaces the run code and keeps the flags.
const TickCase everyStateAndCode[] = {
    {"startupRun", {5, Running, 0, 0}, {6, Running, 0, 0}},
    {"startupRunReverse", {5, Reverse, 0, 0}, {3, Running, 1, 0}},
    {"startupRunForward", {5, Forward, 0, 0}, {7, Running, 0, 1}},
    {"startupRunStopBackStepsBack", {5, StopBack, 0, 0}, {4, Stopped, 0, 0}},
    {"startupRunStopForwardStepsOn", {5, StopForward, 0, 0}, {6, Stopped, 0, 0}},
    {"forwardRun", {5, Running, 0, 1}, {6, Running, 0, 1}},
    {"forwardRunReverse", {5, Reverse, 0, 1}, {3, Running, 1, 0}},
    {"forwardRunForward", {5, Forward, 0, 1}, {7, Running, 0, 1}},
    {"forwardRunStopBackHolds", {5, StopBack, 0, 1}, {5, Stopped, 0, 0}},
    {"forwardRunStopForwardHolds", {5, StopForward, 0, 1}, {5, Stopped, 0, 0}},
    {"backwardRun", {5, Running, 1, 0}, {4, Running, 1, 0}},
    {"backwardRunReverse", {5, Reverse, 1, 0}, {3, Running, 1, 0}},
    {"backwardRunForward", {5, Forward, 1, 0}, {7, Running, 0, 1}},
    {"backwardRunStopBackHolds", {5, StopBack, 1, 0}, {5, Stopped, 0, 0}},
    {"backwardRunStopForwardHolds", {5, StopForward, 1, 0}, {5, Stopped, 0, 0}},
    {"stopped", {5, Stopped, 0, 0}, {5, Stopped, 0, 0}},
    {"stoppedReverse", {5, Reverse, 0, 0}, {3, Running, 1, 0}},
    {"stoppedForward", {5, Forward, 0, 0}, {7, Running, 0, 1}},
    {"stoppedStopBackSteps", {5, StopBack, 0, 0}, {4, Stopped, 0, 0}},
    {"stoppedStopForwardSteps", {5, StopForward, 0, 0}, {6, Stopped, 0, 0}},
};
// Reverse and Forward move two slots whatever the flags say: 5 to 3 and 5 to 7. The stop codes
// depend on the flags: with one set the slot holds at 5, with none it steps once, to 4 or 6. The
// start-up run has no flag set, so a stop code steps it like a stopped viewer.
INSTANTIATE_TEST_SUITE_P(EveryStateAndCode, TickRules, testing::ValuesIn(everyStateAndCode),
                         [](const auto &info) { return std::string(info.param.name); });

// Slots count modulo 12: one step on from 11 gives 0 and two give 1, while two back from 0 give
// 10. A stop during a run must hold at 0 or 11 too, without wrapping.
const TickCase wrapArounds[] = {
    {"firstTickFromEmptyState", {0, Running, 0, 0}, {1, Running, 0, 0}},
    {"forwardRunPastLast", {11, Running, 0, 1}, {0, Running, 0, 1}},
    {"backwardRunPastFirst", {0, Running, 1, 0}, {11, Running, 1, 0}},
    {"reverseAtFirst", {0, Reverse, 0, 0}, {10, Running, 1, 0}},
    {"reverseAtSecond", {1, Reverse, 0, 1}, {11, Running, 1, 0}},
    {"forwardAtTenth", {10, Forward, 0, 0}, {0, Running, 0, 1}},
    {"forwardAtLast", {11, Forward, 1, 0}, {1, Running, 0, 1}},
    {"stopForwardWhileStoppedAtLast", {11, StopForward, 0, 0}, {0, Stopped, 0, 0}},
    {"stopBackWhileStoppedAtFirst", {0, StopBack, 0, 0}, {11, Stopped, 0, 0}},
    {"stopBackDuringForwardRunAtLast", {11, StopBack, 0, 1}, {11, Stopped, 0, 0}},
    {"stopForwardDuringBackwardRunAtFirst", {0, StopForward, 1, 0}, {0, Stopped, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(WrapArounds, TickRules, testing::ValuesIn(wrapArounds),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
