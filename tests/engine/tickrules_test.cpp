#include "engine/form1.h"
#include "tests/support/scriptedruntime.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct State
{
    int l, n, m, mm;
    friend bool operator==(const State &, const State &) = default;
    friend std::ostream &operator<<(std::ostream &out, const State &s)
    {
        return out << "{l=" << s.l << " n=" << s.n << " m=" << s.m << " mm=" << s.mm << "}";
    }
};

struct TickCase
{
    const char *name;
    State before;
    State after;
};

void PrintTo(const TickCase &c, std::ostream *out)
{
    *out << c.name;
}

class TickRules : public testing::TestWithParam<TickCase>
{};

TEST_P(TickRules, OneTick)
{
    ScriptedRunTime runTime(0);
    Form1 form(runTime);
    const auto &[name, before, after] = GetParam();
    form.l = before.l;
    form.n = before.n;
    form.m = before.m;
    form.mm = before.mm;
    form.applyTickRules();
    EXPECT_EQ((State{form.l, form.n, form.m, form.mm}), after);
}

// Run states between ticks: start-up run {n1 m0 mm0}, forward {n1 m0 mm1}, backward {n1 m1 mm0},
// stopped {n0 m0 mm0}. A command replaces n and keeps m, mm.
const TickCase everyStateAndCode[] = {
    {"startupRun", {5, 1, 0, 0}, {6, 1, 0, 0}},
    {"startupRunReverse", {5, -1, 0, 0}, {3, 1, 1, 0}},
    {"startupRunForward", {5, 3, 0, 0}, {7, 1, 0, 1}},
    {"startupRunStopBackStepsBack", {5, -2, 0, 0}, {4, 0, 0, 0}},
    {"startupRunStopForwardStepsOn", {5, 2, 0, 0}, {6, 0, 0, 0}},
    {"forwardRun", {5, 1, 0, 1}, {6, 1, 0, 1}},
    {"forwardRunReverse", {5, -1, 0, 1}, {3, 1, 1, 0}},
    {"forwardRunForward", {5, 3, 0, 1}, {7, 1, 0, 1}},
    {"forwardRunStopBackHolds", {5, -2, 0, 1}, {5, 0, 0, 0}},
    {"forwardRunStopForwardHolds", {5, 2, 0, 1}, {5, 0, 0, 0}},
    {"backwardRun", {5, 1, 1, 0}, {4, 1, 1, 0}},
    {"backwardRunReverse", {5, -1, 1, 0}, {3, 1, 1, 0}},
    {"backwardRunForward", {5, 3, 1, 0}, {7, 1, 0, 1}},
    {"backwardRunStopBackHolds", {5, -2, 1, 0}, {5, 0, 0, 0}},
    {"backwardRunStopForwardHolds", {5, 2, 1, 0}, {5, 0, 0, 0}},
    {"stopped", {5, 0, 0, 0}, {5, 0, 0, 0}},
    {"stoppedReverse", {5, -1, 0, 0}, {3, 1, 1, 0}},
    {"stoppedForward", {5, 3, 0, 0}, {7, 1, 0, 1}},
    {"stoppedStopBackSteps", {5, -2, 0, 0}, {4, 0, 0, 0}},
    {"stoppedStopForwardSteps", {5, 2, 0, 0}, {6, 0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(EveryStateAndCode, TickRules, testing::ValuesIn(everyStateAndCode),
                         [](const auto &info) { return std::string(info.param.name); });

const TickCase wrapArounds[] = {
    {"firstTickFromEmptyState", {0, 1, 0, 0}, {1, 1, 0, 0}},
    {"forwardRunPastLast", {11, 1, 0, 1}, {0, 1, 0, 1}},
    {"backwardRunPastFirst", {0, 1, 1, 0}, {11, 1, 1, 0}},
    {"reverseAtFirst", {0, -1, 0, 0}, {10, 1, 1, 0}},
    {"reverseAtSecond", {1, -1, 0, 1}, {11, 1, 1, 0}},
    {"forwardAtTenth", {10, 3, 0, 0}, {0, 1, 0, 1}},
    {"forwardAtLast", {11, 3, 1, 0}, {1, 1, 0, 1}},
    {"stopForwardWhileStoppedAtLast", {11, 2, 0, 0}, {0, 0, 0, 0}},
    {"stopBackWhileStoppedAtFirst", {0, -2, 0, 0}, {11, 0, 0, 0}},
    {"stopBackDuringForwardRunAtLast", {11, -2, 0, 1}, {11, 0, 0, 0}},
    {"stopForwardDuringBackwardRunAtFirst", {0, 2, 1, 0}, {0, 0, 0, 0}},
};
INSTANTIATE_TEST_SUITE_P(WrapArounds, TickRules, testing::ValuesIn(wrapArounds),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
