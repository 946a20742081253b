/*
 * Writes an input event as one readable piece of text, with its pump, the tick that pump follows
 * and the details of its kind; pump 14, for example, is shown as after tick 3.
 */
#include "tests/model/inputevent.h"

#include <iomanip>

namespace {
// Start-up pumps once for each of frame-table slots 1 to 11; tick t ends with pump 11 + t.
constexpr int startupPumps = 11;

void printKey(std::ostream &out, std::int16_t code)
{
    const int value = code;
    if (value > 32 && value < 127) {
        out << "key '" << char(value) << "' (" << value << ")";
    } else if (value >= 0 && value < 128) {
        out << "key " << value;
    } else {
        // The mask drops the sign extension, so -2 prints as 0xfffe and not with eight digits.
        // Base and fill stay set on a stream, hence the reset.
        out << "key 0x" << std::hex << std::setw(4) << std::setfill('0')
            << (static_cast<unsigned>(value) & 0xFFFFu) << std::dec << std::setfill(' ');
    }
}
} // namespace

std::ostream &operator<<(std::ostream &out, const InputEvent &event)
{
    out << "pump " << event.pump;
    if (event.pump > startupPumps) {
        out << " (after tick " << event.pump - startupPumps << ")";
    } else {
        out << " (start-up)";
    }
    out << ": ";
    switch (event.kind) {
    case InputEvent::Kind::Key:
        printKey(out, event.code);
        break;
    case InputEvent::Kind::Move:
        // Nine significant digits are enough to tell any two floats apart.
        out << std::setprecision(9) << "move x=" << event.x << " y=" << event.y
            << std::setprecision(6);
        break;
    case InputEvent::Kind::Click:
        out << "click";
        break;
    case InputEvent::Kind::DoubleClick:
        out << "double-click";
        break;
    }
    return out;
}
