/*
 * Appends calls at the back, so that drain() runs them oldest first.
 */
#include "window/handlerqueue.h"

HandlerQueue::HandlerQueue()
{
    calls.reserve(reservedCalls);
}

void HandlerQueue::push(const HandlerCall &call)
{
    calls.push_back(call);
}
