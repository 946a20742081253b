/*
 * Tests key presses at two levels. KeyCommands calls onKeyPress on a bare viewer and looks only at
 * the stored run code. The other tests play a scripted run, press keys after given ticks or at a
 * given pump, and compare the list of frames shown, which begins with frame 0 before the first
 * tick. A key only leaves a run code behind; the next tick acts on it.
 */
#include "tests/support/runcodeprinting.h"
#include "tests/support/scriptedrun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using enum RunCode;

struct CommandCase
{
    char16_t key;
    RunCode runCode;
};

void PrintTo(const CommandCase &c, std::ostream *out)
{
    *out << c.runCode;
}

class KeyCommands : public testing::TestWithParam<CommandCase>
{};

TEST_P(KeyCommands, StoreTheirRunCodeFromEveryRunCode)
{
    for (const RunCode before : {Stopped, Running, Reverse, Forward, StopBack, StopForward}) {
        // A new viewer for each starting code, so that nothing carries over. No tick runs, so the
        // code read back is the one the key stored.
        ScriptedRunTime runTime(0);
        Viewer viewer(runTime);
        viewer.runCode = before;
        viewer.onKeyPress(GetParam().key);
        EXPECT_EQ(viewer.runCode, GetParam().runCode) << "from " << before;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyCommands,
                         testing::Values(CommandCase{u'-', Reverse}, CommandCase{u'+', Forward},
                                         CommandCase{u'/', StopBack},
                                         CommandCase{u'*', StopForward}),
                         [](const testing::TestParamInfo<CommandCase> &info) {
                             // The test name comes from PrintTo above, so a run code has to print
                             // as a valid identifier.
                             return testing::PrintToString(info.param);
                         });

class OtherKeys : public testing::TestWithParam<char16_t>
{};

TEST_P(OtherKeys, ChangeNothing)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    // GetParam is static, so the lambda needs no capture.
    run.afterTick(1, [](Viewer &v) { v.onKeyPress(GetParam()); });
    EXPECT_FALSE(run.play());
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(run.viewer.runCode, Running);
}

// Letters, digits, space, Enter, Tab, Backspace, '=' (the unshifted '+' key), '_' (the shifted
// '-' key), and look-alikes outside ASCII: the minus sign, the multiplication and division signs.
INSTANTIATE_TEST_SUITE_P(Characters, OtherKeys,
                         testing::Values(u'a', u'Z', u'0', u'9', u' ', u'\r', u'\t', u'\b', u'=',
                                         u'_', u'\x2212', u'\xd7', u'\xf7', u'\x1a', u'\x1c'));

TEST(KeyPress, OnlyTheLastCommandInAPauseReachesTheTick)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    // Both keys fall in the same pause after tick 1, so '/' overwrites '+' before a tick can see
    // it.
    run.afterTick(1, [](Viewer &v) { v.onKeyPress('+'); });
    run.afterTick(1, [](Viewer &v) { v.onKeyPress('/'); });
    run.play();
    // The start-up run is a forward run without the forward flag: stop-back steps one back.
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 0, 0}));
}

TEST(KeyPress, ReverseDuringForwardRunStepsTwoBackAndRunsBackward)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(5));
    run.afterTick(1, [](Viewer &v) { v.onKeyPress('+'); });
    run.afterTick(2, [](Viewer &v) { v.onKeyPress('-'); });
    run.play();
    // '+' moves from 1 to 3, '-' goes back to 1, and the run continues through 0 and wraps round
    // to 11.
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 3, 1, 0, 11}));
    EXPECT_TRUE(run.viewer.runningBackward);
    EXPECT_FALSE(run.viewer.runningForward);
}

TEST(KeyPress, StopCommandsStepWhenStopped)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(5));
    run.afterTick(1, [](Viewer &v) { v.onKeyPress('+'); });
    run.afterTick(2, [](Viewer &v) { v.onKeyPress('*'); }); // stops without moving
    run.afterTick(3, [](Viewer &v) { v.onKeyPress('*'); }); // one forward
    run.afterTick(4, [](Viewer &v) { v.onKeyPress('/'); }); // one back
    run.play();
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0, 1, 3, 3, 4, 3}));
    // The tick that carries out a step sets the code back to Stopped, so one key press moves one
    // frame.
    EXPECT_EQ(run.viewer.runCode, Stopped);
}

TEST(KeyPress, EscapeDuringStartUpEndsBeforeTheTableIsFilled)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.atPump(5, [](Viewer &v) { v.onKeyPress(27); });
    // Comes in the same pump as Escape but after it, and must not start the run again: the code
    // stays Stopped, not Forward.
    run.atPump(5, [](Viewer &v) { v.onKeyPress('+'); });
    EXPECT_TRUE(run.play());
    const auto &log = run.runTime.log();
    EXPECT_EQ(log.back().call, ScriptedRunTime::Call::End);
    EXPECT_EQ(log.back().value, 5u);
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{0}));
    EXPECT_TRUE(run.runTime.waits().empty());
    EXPECT_EQ(run.viewer.runCode, Stopped);
}

} // namespace
