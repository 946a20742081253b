#pragma once

#include "tests/model/inputevent.h"

#include <ostream>
#include <vector>

// A whole run's input: the events in delivery order (by pump, then as queued), and the pump after
// which the run stops unless the program ends first.
struct InputSequence
{
    int lastPump = 0;
    std::vector<InputEvent> events;

    friend std::ostream &operator<<(std::ostream &out, const InputSequence &sequence);
};
