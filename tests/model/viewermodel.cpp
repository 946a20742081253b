#include "tests/model/viewermodel.h"

#include <cmath>
#include <limits>

namespace {
struct OutOfInput
{};

// Frame arithmetic on the twelve frames, as a true modulus so that a negative sum shows up as a
// difference from the engine rather than being hidden by it.
int wrap(int frame)
{
    return ((frame % 12) + 12) % 12;
}
} // namespace

ViewerModel::Outcome ViewerModel::play(const InputSequence &sequence)
{
    ViewerModel model(sequence);
    try {
        model.startUp();
        model.runForever();
    } catch (const Ended &) {
        model.outcome.ended = true;
    } catch (const OutOfInput &) {
        model.outcome.ended = false;
    }
    return std::move(model.outcome);
}

void ViewerModel::startUp()
{
    using What = Step::What;
    // The first picture is on screen before anything else is loaded.
    outcome.steps.push_back({What::TakePicture, 0});
    outcome.steps.push_back({What::Show, 0});
    for (int picture = 1; picture < 12; ++picture) {
        outcome.steps.push_back({What::TakePicture, std::uint64_t(picture)});
        pump();
    }
    // Whatever the input did to these two during start-up is lost; the rest stays.
    s.runCode = 1;
    s.pace = 1000000;
}

void ViewerModel::runForever()
{
    for (;;) {
        tick();
        outcome.afterRules.push_back(s);
        outcome.steps.push_back({Step::What::Show, std::uint64_t(s.frame)});
        outcome.steps.push_back({Step::What::Wait, countsFor(s.pace)});
        pump();
    }
}

void ViewerModel::tick()
{
    // Rule 1: the reverse command steps back one frame and runs backward.
    if (s.runCode == -1) {
        ++outcome.ruleFired[0];
        s.frame = wrap(s.frame + 11);
        s.forward = 0;
        s.backward = 1;
        s.runCode = 1;
    }
    // Rule 2: the forward command steps on one frame and runs forward.
    if (s.runCode == 3) {
        ++outcome.ruleFired[1];
        s.frame = wrap(s.frame + 1);
        s.backward = 0;
        s.forward = 1;
        s.runCode = 1;
    }
    // Rule 3: stop-back.
    if (s.runCode == -2) {
        ++outcome.ruleFired[2];
        s.frame = wrap(s.frame + 11 + s.backward + s.forward);
        s.forward = 0;
        s.backward = 0;
        s.runCode = 0;
    }
    // Rule 4: stop-forward.
    if (s.runCode == 2) {
        ++outcome.ruleFired[3];
        s.frame = wrap(s.frame + 1 - s.backward - s.forward);
        s.forward = 0;
        s.backward = 0;
        s.runCode = 0;
    }
    // Rule 5: any other non-zero code moves on by itself unless running backward.
    if (s.runCode != 0 && s.backward == 0) {
        ++outcome.ruleFired[4];
        s.frame = wrap(s.frame + s.runCode);
    }
    // Rule 6: running backward.
    if (s.backward == 1) {
        ++outcome.ruleFired[5];
        s.frame = wrap(s.frame + 11);
    }
}

void ViewerModel::pump()
{
    ++pumpsBegun;
    outcome.steps.push_back({Step::What::Pump, std::uint64_t(pumpsBegun)});
    while (nextEvent < input.events.size() && input.events[nextEvent].pump <= pumpsBegun) {
        // Events queued for a pump that has gone by cannot happen; the generator makes none.
        deliver(input.events[nextEvent++]);
    }
    outcome.afterPump.push_back(s);
    if (pumpsBegun >= input.lastPump) {
        throw OutOfInput{};
    }
}

void ViewerModel::deliver(const InputEvent &event)
{
    switch (event.kind) {
    case InputEvent::Kind::Key:
        key(event.code);
        break;
    case InputEvent::Kind::Move:
        move(event.x, event.y);
        break;
    case InputEvent::Kind::Click:
        click();
        break;
    case InputEvent::Kind::DoubleClick:
        end();
        break;
    }
}

void ViewerModel::key(std::int16_t code)
{
    struct Command
    {
        int character;
        int runCode;
    };
    static constexpr Command commands[] = {{'-', -1}, {'+', 3}, {'/', -2}, {'*', 2}};
    if (code == 27) {
        end();
    }
    for (const Command &command : commands) {
        if (code == command.character) {
            s.runCode = command.runCode;
        }
    }
}

void ViewerModel::move(float x, float y)
{
    if (s.crankMode == 0) {
        // Past the visible part of the box, 512 x 192 units, a position counts at its edge.
        const float column = x < 0 ? 0 : x > 512 ? 512 : x;
        const float row = y < 0 ? 0 : y > 192 ? 192 : y;
        const float product = (column * 50.0f) * row;
        if (std::isfinite(product)) {
            s.pace = product;
        }
        return;
    }
    s.pace = 50000;
    s.runCode = y >= s.crankY ? 2 : -2;
    s.crankY = y;
}

void ViewerModel::click()
{
    const bool leavingSpeedMode = s.crankMode == 0;
    if (leavingSpeedMode) {
        s.savedRunCode = s.runCode;
        s.savedForward = s.forward;
        s.savedBackward = s.backward;
        s.crankMode = 1;
    } else {
        s.crankMode = 0;
        s.runCode = s.savedRunCode;
        s.forward = s.savedForward;
        s.backward = s.savedBackward;
    }
}

void ViewerModel::end()
{
    outcome.steps.push_back({Step::What::End, std::uint64_t(pumpsBegun)});
    throw Ended{};
}

// The counter runs 0, 1, ... while it does not exceed the pace: floor(pace) + 1 counts, none for
// a negative pace. A count beyond what the run time's 64-bit count can carry is carried as the
// largest one.
std::uint64_t ViewerModel::countsFor(float pace)
{
    if (!(pace >= 0)) {
        return 0;
    }
    const long double counts = std::floor(static_cast<long double>(pace)) + 1;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    if (counts >= static_cast<long double>(most)) {
        return most;
    }
    return static_cast<std::uint64_t>(counts);
}
