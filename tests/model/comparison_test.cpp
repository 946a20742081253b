/*
 * Checks the real viewer engine against a model of it by playing the same random input on both and
 * reporting the first place where they part. A generator yields a sequence of input events. The
 * model plays it directly, while the engine plays it through a scripted run that records its
 * run-time calls and snapshots its state around each tick. The comparison yields a text, and an
 * empty text means agreement. The first sequence that yields anything else is cut down to a
 * smaller one that still fails, and the test ends there with both reports.
 */
#include "tests/model/eventgenerator.h"
#include "tests/model/viewermodel.h"
#include "tests/support/scriptedrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using State = ViewerModel::State;
using Step = ViewerModel::Step;

// An unset variable and an empty one both give nullopt, so the caller's default applies. Base 0
// lets the text choose its own notation: 16, 0x10 and 020 all mean sixteen. Text that does not
// start with a number makes stoul throw, which fails the test.
std::optional<unsigned long> fromEnvironment(const char *name)
{
    const char *text = std::getenv(name);
    if (!text || !*text) {
        return std::nullopt;
    }
    return std::stoul(text, nullptr, 0);
}

// Gathers the engine's state into the model's own type, so one comparison and one printer serve
// both sides. An engine field that is not copied here is not compared directly.
State stateOf(const Viewer &v)
{
    return {.pace = v.pauseCount,
            .frame = v.shownSlot,
            .backward = v.runningBackward,
            .forward = v.runningForward,
            .runCode = static_cast<int>(v.runCode),
            .savedRunCode = static_cast<int>(v.runBeforeCrank.runCode),
            .savedBackward = v.runBeforeCrank.runningBackward,
            .savedForward = v.runBeforeCrank.runningForward,
            .crankMode = v.crankMode,
            .crankY = v.lastCrankY};
}

// Floats compare by their bits: the engine and the model must compute the very same value, and a
// NaN crank Y is a value like any other.
bool same(const State &a, const State &b)
{
    return std::bit_cast<std::uint32_t>(a.pace) == std::bit_cast<std::uint32_t>(b.pace) &&
           a.frame == b.frame && a.backward == b.backward && a.forward == b.forward &&
           a.runCode == b.runCode && a.savedRunCode == b.savedRunCode &&
           a.savedBackward == b.savedBackward && a.savedForward == b.savedForward &&
           a.crankMode == b.crankMode &&
           std::bit_cast<std::uint32_t>(a.crankY) == std::bit_cast<std::uint32_t>(b.crankY);
}

// The shrinker uses this to see whether rounding changed an event. Comparing bits matters for NaN:
// with == a NaN position would look changed after every rounding, and the shrinking would never
// come to rest.
bool same(const InputEvent &a, const InputEvent &b)
{
    return a.pump == b.pump && a.kind == b.kind && a.code == b.code &&
           std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

std::string describe(const State &s)
{
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so values that differ only in
    // their last bit do not print alike.
    out.precision(9);
    out << "{slot=" << s.frame << " runCode=" << s.runCode << " backward=" << s.backward
        << " forward=" << s.forward << " pauseCount=" << s.pace
        << " saved runCode=" << s.savedRunCode << " backward=" << s.savedBackward
        << " forward=" << s.savedForward << " crankMode=" << s.crankMode
        << " lastCrankY=" << s.crankY << "}";
    return out.str();
}

std::string describe(const Step &step)
{
    // Indexed by the enumerator's value, so the names must stay in the order in which Step::What
    // declares its kinds.
    static const char *const names[] = {"PictureOf", "Show", "Wait", "Pump", "End"};
    return std::string(names[int(step.what)]) + "(" + std::to_string(step.value) + ")";
}

// Turns one generated event into the handler call it stands for. Only a move uses the position and
// only a key press uses the code, where a negative code wraps round: -2 would arrive as 0xFFFE.
void deliver(Viewer &v, const InputEvent &event)
{
    switch (event.kind) {
    case InputEvent::Kind::Key:
        v.onKeyPress(char16_t(event.code));
        break;
    case InputEvent::Kind::Move:
        v.onMouseMove(event.x, event.y);
        break;
    case InputEvent::Kind::Click:
        v.onClick();
        break;
    case InputEvent::Kind::DoubleClick:
        v.onDoubleClick();
        break;
    }
}

struct EngineOutcome
{
    std::vector<Step> steps;
    // Entry p belongs to pump p + 1, start-up pumps included.
    std::vector<State> afterPump;
    // Entry t belongs to tick t + 1, whose pump is startupPumps + t + 1, because start-up pumps
    // record nothing here.
    std::vector<State> afterRules;
    bool ended = false;
    std::string error; // set when the engine raised an error, which the model never does
};

// Maps a logged call to the model's kind of step. An error has no counterpart there, so it gives
// nullopt and stays out of the step list; its text travels in EngineOutcome::error instead.
std::optional<Step::What> stepKind(ScriptedRunTime::Call call)
{
    using Call = ScriptedRunTime::Call;
    switch (call) {
    case Call::PictureOf:
        return Step::What::TakePicture;
    case Call::Show:
        return Step::What::Show;
    case Call::Wait:
        return Step::What::Wait;
    case Call::Pump:
        return Step::What::Pump;
    case Call::End:
        return Step::What::End;
    case Call::Error:
        return std::nullopt;
    }
    return std::nullopt;
}

// Plays the sequence on the real Viewer. The state is taken at the start of each tick's pump
// (what the rules left: showing and waiting change nothing) and once the pump's input is in.
EngineOutcome playEngine(const InputSequence &sequence)
{
    EngineOutcome outcome;
    ScriptedRun run(sequence.lastPump);
    // One iterator walks the events across all pumps, so they must be sorted by pump. An event
    // earlier than the pump being queued would stop the iterator, and neither it nor those after
    // it would be delivered.
    auto events = sequence.events.begin();
    for (int pump = 1; pump <= sequence.lastPump; ++pump) {
        // The order of queueing matters within a pump: the state the rules left, then the input,
        // then the state after the input. Queued the other way round, the first snapshot would
        // already contain the input's effects.
        if (pump > ScriptedRunTime::startupPumps) {
            run.atPump(pump, [&outcome](Viewer &v) { outcome.afterRules.push_back(stateOf(v)); });
        }
        for (; events != sequence.events.end() && events->pump == pump; ++events) {
            // The event is copied into the callback, since the iterator has moved on by the time
            // the run plays.
            run.atPump(pump, [event = *events](Viewer &v) { deliver(v, event); });
        }
        run.atPump(pump, [&outcome](Viewer &v) { outcome.afterPump.push_back(stateOf(v)); });
    }
    // Catching the error keeps the calls and states recorded up to that point, so they can still
    // be compared and reported.
    try {
        outcome.ended = run.play();
    } catch (const RunTimeError &error) {
        outcome.error = error.what();
    }
    for (const ScriptedRunTime::Record &record : run.runTime.log()) {
        if (const auto what = stepKind(record.call)) {
            outcome.steps.push_back({*what, record.value});
        }
    }
    return outcome;
}

// Names the first rule the state breaks, or returns an empty string. The run code is held to 0 or
// 1 only after the rules, because input handled in a pump may leave another value for the next
// tick's rules to settle.
std::string invariantBroken(const State &s, bool afterRules)
{
    if (s.frame < 0 || s.frame > 11) {
        return "the shown slot outside 0 to 11";
    }
    if (s.backward == 1 && s.forward == 1) {
        return "running backward and forward at once";
    }
    if (afterRules && s.runCode != 0 && s.runCode != 1) {
        return "the run code neither stopped nor running after the rules";
    }
    return {};
}

// The first way in which the engine differs from the model on this input, or an empty string.
std::string firstDifference(const InputSequence &sequence, const ViewerModel::Outcome &model)
{
    const EngineOutcome engine = playEngine(sequence);
    std::ostringstream out;
    // There is no return here, so the report goes on to say where the engine had left the model's
    // path.
    if (!engine.error.empty()) {
        out << "the engine raised an error: " << engine.error << "\n";
    }
    // The invariants are checked on the engine alone and before any comparison, so a state that
    // breaks one is reported even if the model reaches the same state.
    for (std::size_t t = 0; t < engine.afterRules.size(); ++t) {
        const std::string broken = invariantBroken(engine.afterRules[t], true);
        if (!broken.empty()) {
            out << "after tick " << t + 1 << "'s rules: " << broken << ": "
                << describe(engine.afterRules[t]) << "\n";
            return out.str();
        }
    }
    for (std::size_t p = 0; p < engine.afterPump.size(); ++p) {
        const std::string broken = invariantBroken(engine.afterPump[p], false);
        if (!broken.empty()) {
            out << "after pump " << p + 1 << ": " << broken << ": " << describe(engine.afterPump[p])
                << "\n";
            return out.str();
        }
    }
    // Running to the longer list makes a missing or surplus call a difference too. With 10 model
    // steps and 12 equal-so-far engine steps, index 10 is reported with "-" for the model.
    for (std::size_t i = 0; i < std::max(engine.steps.size(), model.steps.size()); ++i) {
        const bool inEngine = i < engine.steps.size();
        const bool inModel = i < model.steps.size();
        if (inEngine && inModel && engine.steps[i] == model.steps[i]) {
            continue;
        }
        // Counts the model's pumps ahead of call i to place the difference in time. The min keeps
        // the range inside the model's list when the engine made more calls.
        const auto pumpsBefore =
            std::count_if(model.steps.begin(),
                          model.steps.begin() + std::ptrdiff_t(std::min(i, model.steps.size())),
                          [](const Step &step) { return step.what == Step::What::Pump; });
        out << "run-time call " << i << " (after pump " << pumpsBefore << "): engine "
            << (inEngine ? describe(engine.steps[i]) : "-") << ", model "
            << (inModel ? describe(model.steps[i]) : "-") << "\n";
        return out.str();
    }
    for (std::size_t t = 0; t < std::max(engine.afterRules.size(), model.afterRules.size()); ++t) {
        // The size checks come first, so neither list is indexed past its end when one side
        // recorded fewer ticks.
        if (t >= engine.afterRules.size() || t >= model.afterRules.size() ||
            !same(engine.afterRules[t], model.afterRules[t])) {
            out << "after tick " << t + 1 << "'s rules: engine "
                << (t < engine.afterRules.size() ? describe(engine.afterRules[t]) : "-")
                << ", model " << (t < model.afterRules.size() ? describe(model.afterRules[t]) : "-")
                << "\n";
            return out.str();
        }
    }
    for (std::size_t p = 0; p < std::max(engine.afterPump.size(), model.afterPump.size()); ++p) {
        if (p >= engine.afterPump.size() || p >= model.afterPump.size() ||
            !same(engine.afterPump[p], model.afterPump[p])) {
            out << "after pump " << p + 1 << "'s input: engine "
                << (p < engine.afterPump.size() ? describe(engine.afterPump[p]) : "-") << ", model "
                << (p < model.afterPump.size() ? describe(model.afterPump[p]) : "-") << "\n";
            return out.str();
        }
    }
    if (engine.ended != model.ended) {
        out << "engine " << (engine.ended ? "ended" : "ran on") << ", model "
            << (model.ended ? "ended" : "ran on") << "\n";
    }
    return out.str();
}

std::string firstDifference(const InputSequence &sequence)
{
    return firstDifference(sequence, ViewerModel::play(sequence));
}

bool fails(const InputSequence &sequence)
{
    return !firstDifference(sequence).empty();
}

// Cuts a failing sequence down while it still fails: the run's length, single events, pairs of
// events, events moved to earlier pumps, positions rounded; until none of these helps.
InputSequence shrink(InputSequence failing)
{
    bool progress = true;
    const auto keepIfFails = [&](InputSequence candidate) {
        if (fails(candidate)) {
            failing = std::move(candidate);
            progress = true;
            return true;
        }
        return false;
    };
    while (progress) {
        progress = false;
        // Tries the shortest run first, so the first length that fails is the best one and the
        // search can stop. Events after the new last pump are dropped with it.
        for (int lastPump = 1; lastPump < failing.lastPump; ++lastPump) {
            InputSequence shorter{lastPump, {}};
            for (const InputEvent &event : failing.events) {
                if (event.pump <= lastPump) {
                    shorter.events.push_back(event);
                }
            }
            if (keepIfFails(std::move(shorter))) {
                break;
            }
        }
        // The index advances only when the removal is rejected. After an accepted one the next
        // event has slid into place i and must be tried itself.
        for (std::size_t i = 0; i < failing.events.size();) {
            InputSequence fewer = failing;
            fewer.events.erase(fewer.events.begin() + std::ptrdiff_t(i));
            if (!keepIfFails(std::move(fewer))) {
                ++i;
            }
        }
        // Some events only matter in pairs, such as the two clicks into and out of crank mode.
        for (std::size_t i = 0; i < failing.events.size(); ++i) {
            for (std::size_t j = i + 1; j < failing.events.size(); ++j) {
                InputSequence fewer = failing;
                // The later event goes first; erasing i first would shift the other one down to j
                // - 1.
                fewer.events.erase(fewer.events.begin() + std::ptrdiff_t(j));
                fewer.events.erase(fewer.events.begin() + std::ptrdiff_t(i));
                if (keepIfFails(std::move(fewer))) {
                    // Both places now hold other events, so the inner loop starts over at i + 1
                    // for the new event at i.
                    j = i;
                }
            }
        }
        // Earlier, but not before the event ahead of it, so that the order stays.
        for (std::size_t i = 0; i < failing.events.size(); ++i) {
            // With the event ahead at pump 3 and this one at pump 7, pumps 3, 4, 5 and 6 are tried
            // in turn and the first that still fails is kept.
            const int earliest = i == 0 ? 1 : failing.events[i - 1].pump;
            for (int pump = earliest; pump < failing.events[i].pump; ++pump) {
                InputSequence earlier = failing;
                earlier.events[i].pump = pump;
                if (keepIfFails(std::move(earlier))) {
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < failing.events.size(); ++i) {
            // This refers into the failing sequence itself, so it must not be used once a
            // candidate has been accepted and has replaced that sequence.
            const InputEvent &event = failing.events[i];
            if (event.kind != InputEvent::Kind::Move) {
                continue;
            }
            InputSequence rounded = failing;
            rounded.events[i].x = std::round(event.x);
            rounded.events[i].y = std::round(event.y);
            if (!same(rounded.events[i], event)) {
                keepIfFails(std::move(rounded));
            }
        }
    }
    return failing;
}

TEST(ModelComparison, RandomInputPlaysAsTheModelSays)
{
    // A fixed seed keeps every run of the suite the same; set the variable to explore others.
    constexpr std::uint32_t suiteSeed = 20261218;
    const auto seed = std::uint32_t(fromEnvironment("RADIALVIEW_MODEL_SEED").value_or(suiteSeed));
    const auto sequences = fromEnvironment("RADIALVIEW_MODEL_SEQUENCES").value_or(5000);
    // Printed and flushed before the first sequence, so the seed is known even if the run dies
    // midway.
    std::cout << "RADIALVIEW_MODEL_SEED=" << seed << " (" << sequences << " sequences)"
              << std::endl;

    EventGenerator generator(seed);
    const auto started = std::chrono::steady_clock::now();
    long events = 0;
    long ticks = 0;
    long ended = 0;
    std::array<long, 6> ruleFired{};
    long crankTicks = 0;
    long noWaits = 0;
    long longestWaits = 0;
    for (unsigned long i = 0; i < sequences; ++i) {
        const InputSequence sequence = generator.next();
        // Played once here and used twice, for the comparison and for the tallies below.
        const ViewerModel::Outcome model = ViewerModel::play(sequence);
        const std::string difference = firstDifference(sequence, model);
        if (!difference.empty()) {
            const InputSequence shrunk = shrink(sequence);
            FAIL() << "RADIALVIEW_MODEL_SEED=" << seed << ", sequence " << i << ":\n"
                   << difference << "shrunk to " << shrunk << "\nwhere " << firstDifference(shrunk);
        }
        for (const Step &step : model.steps) {
            if (step.what == Step::What::Wait) {
                noWaits += step.value == 0 ? 1 : 0;
                // The largest 64-bit value is counted apart as the longest wait, just as zero is
                // counted as no wait.
                longestWaits += step.value == std::numeric_limits<std::uint64_t>::max() ? 1 : 0;
            }
        }
        for (const State &state : model.afterRules) {
            crankTicks += state.crankMode;
        }
        events += long(sequence.events.size());
        ticks += long(model.afterRules.size());
        ended += model.ended ? 1 : 0;
        for (std::size_t r = 0; r < ruleFired.size(); ++r) {
            ruleFired[r] += model.ruleFired[r];
        }
    }
    // The tallies are printed, not asserted. They show how far the random input reached: a rule
    // with a count of 0 was never exercised by this seed, so agreement says nothing about it.
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    std::cout << sequences << " sequences, " << events << " events, " << ticks << " ticks, "
              << ended << " ended by Esc or double-click, in " << took.count() << " s\n"
              << crankTicks << " ticks in crank mode, " << noWaits << " with no wait, "
              << longestWaits << " with the longest wait; rules fired:";
    for (const long count : ruleFired) {
        std::cout << " " << count;
    }
    std::cout << std::endl;
}

} // namespace
