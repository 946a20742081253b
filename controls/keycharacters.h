#pragma once

#include <cstdint>

// The character of the Esc key (ASCII ESC), which ends the program.
inline constexpr std::int16_t escapeCharacter = 27;
