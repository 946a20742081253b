/*
 * Prints a sequence as its last pump and event count, then one indented line per event.
 */
#include "tests/model/inputsequence.h"

std::ostream &operator<<(std::ostream &out, const InputSequence &sequence)
{
    out << "run to pump " << sequence.lastPump << ", " << sequence.events.size() << " event(s)";
    for (const InputEvent &event : sequence.events) {
        out << "\n  " << event;
    }
    return out;
}
