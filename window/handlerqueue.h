#pragma once

#include "window/handlercall.h"

#include <cstddef>
#include <vector>

// The handler calls of input that arrived while no pump was dispatching, in arrival order.
class HandlerQueue
{
public:
    // Room for more input than a long pause normally brings, so that queueing allocates nothing.
    // A storm beyond it (a fast mouse moved for many seconds of pause) grows the room instead of
    // losing input, and the room it grew to stays for later pauses.
    static constexpr std::size_t reservedCalls = 4096;

    HandlerQueue();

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
