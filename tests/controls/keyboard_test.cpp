#include "tests/support/scriptedrun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct CommandCase
{
    char16_t key;
    int runCode;
};

class KeyCommands : public testing::TestWithParam<CommandCase>
{};

TEST_P(KeyCommands, StoreTheirRunCodeFromEveryRunCode)
{
    for (const int before : {0, 1, -1, 3, -2, 2}) {
        ScriptedRunTime runTime(0);
        Form1 form(runTime);
        form.n = before;
        form.Picture1_KeyPress(std::int16_t(GetParam().key));
        EXPECT_EQ(form.n, GetParam().runCode) << "from n = " << before;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyCommands,
                         testing::Values(CommandCase{u'-', -1}, CommandCase{u'+', 3},
                                         CommandCase{u'/', -2}, CommandCase{u'*', 2}));

class OtherKeys : public testing::TestWithParam<char16_t>
{};

TEST_P(OtherKeys, ChangeNothing)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress(std::int16_t(GetParam())); });
    EXPECT_FALSE(run.play());
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(run.form.n, 1);
}

// Letters, digits, space, Enter, Tab, Backspace, '=' (the unshifted '+' key), '_' (the shifted
// '-' key), and look-alikes outside ASCII: the minus sign, the multiplication and division signs.
INSTANTIATE_TEST_SUITE_P(Characters, OtherKeys,
                         testing::Values(u'a', u'Z', u'0', u'9', u' ', u'\r', u'\t', u'\b', u'=',
                                         u'_', u'\x2212', u'\xd7', u'\xf7', u'\x1a', u'\x1c'));

TEST(KeyPress, OnlyTheLastCommandInAPauseReachesTheTick)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress('+'); });
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress('/'); });
    run.play();
    // The start-up run is a forward run without the forward flag: stop-back steps one back.
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 1, 1}));
}

TEST(KeyPress, ReverseDuringForwardRunStepsTwoBackAndRunsBackward)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(5));
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress('+'); });
    run.afterTick(2, [](Form1 &f) { f.Picture1_KeyPress('-'); });
    run.play();
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 4, 2, 1, 12}));
    EXPECT_EQ(run.form.m, 1);
    EXPECT_EQ(run.form.mm, 0);
}

TEST(KeyPress, StopCommandsStepWhenStopped)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(5));
    run.afterTick(1, [](Form1 &f) { f.Picture1_KeyPress('+'); });
    run.afterTick(2, [](Form1 &f) { f.Picture1_KeyPress('*'); }); // stops without moving
    run.afterTick(3, [](Form1 &f) { f.Picture1_KeyPress('*'); }); // one forward
    run.afterTick(4, [](Form1 &f) { f.Picture1_KeyPress('/'); }); // one back
    run.play();
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1, 2, 4, 4, 5, 4}));
    EXPECT_EQ(run.form.n, 0);
}

TEST(KeyPress, EscapeDuringStartUpEndsBeforeTheTableIsFilled)
{
    ScriptedRun run(ScriptedRunTime::pumpEndingTick(3));
    run.atPump(5, [](Form1 &f) { f.Picture1_KeyPress(27); });
    run.atPump(5, [](Form1 &f) { f.Picture1_KeyPress('+'); });
    EXPECT_TRUE(run.play());
    const auto &log = run.runTime.log();
    EXPECT_EQ(log.back().call, ScriptedRunTime::Call::End);
    EXPECT_EQ(log.back().value, 5u);
    EXPECT_EQ(run.runTime.framesShown(), (std::vector<int>{1}));
    EXPECT_TRUE(run.runTime.waits().empty());
    EXPECT_EQ(run.form.n, 0);
}

} // namespace
