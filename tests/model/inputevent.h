#pragma once

#include <cstdint>
#include <ostream>

// One piece of input, as the handlers receive it, delivered during the given pump.
struct InputEvent
{
    enum class Kind
    {
        Key,
        Move,
        Click,
        DoubleClick
    };

    int pump = 0;
    Kind kind = Kind::Key;
    std::int16_t code = 0; // Key: the character code
    float x = 0;           // Move: the position in the picture box's scale
    float y = 0;

    friend std::ostream &operator<<(std::ostream &out, const InputEvent &event);
};
