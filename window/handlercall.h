#pragma once

#include <cstdint>

class Form1;

// One call of an input handler of Form1 with its arguments, as plain data: input that arrives
// outside a pump waits as one of these until the pump runs it.
struct HandlerCall
{
    enum class Handler : std::uint8_t
    {
        KeyPress,
        MouseMove,
        Click,
        DblClick
    };

    static HandlerCall keyPress(std::int16_t keyAscii);
    static HandlerCall mouseMove(std::int16_t button, std::int16_t shift, float x, float y);
    static HandlerCall click();
    static HandlerCall dblClick();

    void runOn(Form1 &form) const;

    Handler handler = Handler::Click;
    std::int16_t keyAscii = 0;
    std::int16_t button = 0;
    std::int16_t shift = 0;
    float x = 0;
    float y = 0;
};
