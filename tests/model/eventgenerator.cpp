/*
 * Draws random input for one viewer run at a time. The length of the run is picked first, then
 * events are added pump by pump in ascending order, so the list comes out sorted by pump, as a
 * player that walks it once needs. All draws come from one seeded engine, which makes their order
 * part of the result: adding, dropping or swapping a draw changes what later draws give for the
 * same seed.
 */
#include "tests/model/eventgenerator.h"

#include <array>
#include <limits>

namespace {
constexpr int startupPumps = 11;
// Most runs go well past start-up; a few stop inside it.
constexpr int mostTicks = 60;
} // namespace

InputSequence EventGenerator::next()
{
    InputSequence sequence;
    // About one run in twenty ends at pump 1 to 11, inside start-up; the others end at pump 12 to
    // 71, which is 1 to 60 ticks after it.
    sequence.lastPump =
        chance(0.05) ? uniform(1, startupPumps) : startupPumps + uniform(1, mostTicks);
    for (int pump = 1; pump <= sequence.lastPump; ++pump) {
        addEventsForPump(pump, sequence);
    }
    return sequence;
}

void EventGenerator::addEventsForPump(int pump, InputSequence &sequence)
{
    // Most pauses see nothing, some one event, some a burst that overwrite each other.
    const int roll = uniform(0, 99);
    // Of 100 rolls, 55 give no event, 30 give one and 15 give two to six. A double-click can add
    // two events for one count.
    const int count = roll < 55 ? 0 : roll < 85 ? 1 : uniform(2, 6);
    for (int i = 0; i < count; ++i) {
        // Out of 1000: 450 keys, 400 moves, 148 clicks and 2 double-clicks.
        const int kind = uniform(0, 999);
        if (kind < 450) {
            sequence.events.push_back(key(pump));
        } else if (kind < 850) {
            sequence.events.push_back(move(pump));
        } else if (kind < 998) {
            sequence.events.push_back({.pump = pump, .kind = InputEvent::Kind::Click});
        } else {
            // A double-click: its first click is delivered as a click, sometimes a pause earlier.
            if (chance(0.8)) {
                sequence.events.push_back({.pump = pump, .kind = InputEvent::Kind::Click});
            }
            sequence.events.push_back({.pump = pump, .kind = InputEvent::Kind::DoubleClick});
        }
    }
}

InputEvent EventGenerator::key(int pump)
{
    return {.pump = pump, .kind = InputEvent::Kind::Key, .code = keyCode()};
}

std::int16_t EventGenerator::keyCode()
{
    static constexpr std::array<char16_t, 4> commands = {u'-', u'+', u'/', u'*'};
    const int roll = uniform(0, 999);
    // Esc can end a run, so it comes up for only 5 keys in 1000; a larger share would cut more
    // runs short.
    if (roll < 5) {
        return 27;
    }
    if (roll < 500) {
        return std::int16_t(commands[std::size_t(uniform(0, 3))]);
    }
    if (roll < 650) {
        static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // The array also holds the closing null, at index 52, so the draw stops at 51.
        return std::int16_t(letters[uniform(0, 51)]);
    }
    if (roll < 720) {
        return std::int16_t('0' + uniform(0, 9));
    }
    if (roll < 760) {
        return std::int16_t(chance(0.5) ? ' ' : '\r');
    }
    if (roll < 850) {
        // Any other character of the first 128, except Esc.
        int code = uniform(0, 127);
        return std::int16_t(code == 27 ? 28 : code);
    }
    if (roll < 930) {
        // Codes whose low byte is a command or Esc: only the whole code may count.
        static constexpr std::array<int, 5> lowBytes = {'-', '+', '/', '*', 27};
        // The high byte is never 0, so the code always differs from the plain character: 1 above
        // '-' (0x2D) gives 0x012D.
        const int high = uniform(1, 255) << 8;
        return static_cast<std::int16_t>(
            static_cast<std::uint16_t>(high | lowBytes[std::size_t(uniform(0, 4))]));
    }
    int code = uniform(128, 0xFFFF);
    // Codes from 0x8000 up turn negative here, such as 0xFFFE into -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(code));
}

InputEvent EventGenerator::move(int pump)
{
    InputEvent event{.pump = pump, .kind = InputEvent::Kind::Move};
    event.x = coordinate(512, 15.0f / 14.8828125f);
    event.y = coordinate(192, 15.0f / 29.84375f);
    return event;
}

float EventGenerator::coordinate(float visibleExtent, float unitsPerPixel)
{
    const int roll = uniform(0, 999);
    if (roll < 550) {
        // A whole client pixel inside the window, as the pointer reports it.
        const int pixels = int(visibleExtent / unitsPerPixel);
        // The pixel count is cut to a whole number, so the last pixel stays within the extent: 512
        // units make about 508 pixels.
        return float(uniform(0, pixels)) * unitsPerPixel;
    }
    if (roll < 800) {
        return std::uniform_real_distribution<float>(0, visibleExtent)(random);
    }
    if (roll < 970) {
        // Dragged beyond an edge, negative too.
        return std::uniform_real_distribution<float>(-2 * visibleExtent, 3 * visibleExtent)(random);
    }
    using limits = std::numeric_limits<float>;
    static constexpr std::array<float, 12> odd = {0.0f,
                                                  -0.0f,
                                                  1e-40f,
                                                  -1e20f,
                                                  1e20f,
                                                  3e38f,
                                                  limits::max(),
                                                  -limits::max(),
                                                  limits::infinity(),
                                                  -limits::infinity(),
                                                  limits::quiet_NaN(),
                                                  1e10f};
    return odd[std::size_t(uniform(0, int(odd.size()) - 1))];
}
