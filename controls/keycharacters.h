#pragma once

// The character of the Esc key (ASCII ESC), which ends the program.
inline constexpr char16_t escapeCharacter = 27;
