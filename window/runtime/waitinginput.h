#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Viewer;

// One call of an input handler of the Viewer with its arguments, as plain data, so that input
// that arrives outside a pump can wait for the pump.
struct HandlerCall
{
    enum class Handler : std::uint8_t
    {
        KeyPress,
        MouseMove,
        Click,
        DoubleClick
    };

    static HandlerCall keyPress(char16_t character);
    static HandlerCall mouseMove(float x, float y);
    static HandlerCall click();
    static HandlerCall doubleClick();

    void runOn(Viewer &viewer) const;

    Handler handler = Handler::Click;
    char16_t character = 0;
    float x = 0;
    float y = 0;
};

// The handler calls of input that arrived while no pump was dispatching, in arrival order.
class WaitingInput
{
public:
    // Room for more input than a long pause normally brings, so that waiting allocates nothing.
    // A storm beyond it (a fast mouse moved for many seconds of pause) grows the room instead of
    // losing input, and the room it grew to stays for later pauses.
    static constexpr std::size_t reservedCalls = 4096;

    WaitingInput();

    void push(const HandlerCall &call);

    // Hands each call, oldest first, to run, then forgets them all.
    template <typename Run> void drain(Run &&run)
    {
        for (const HandlerCall &call : calls) {
            run(call);
        }
        calls.clear();
    }

private:
    std::vector<HandlerCall> calls;
};
