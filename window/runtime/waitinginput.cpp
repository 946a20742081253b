/*
 * Records viewer input as plain data and replays it by a switch on the handler, so one call can
 * run on a copy of the viewer first and on the real one later.
 */
#include "window/runtime/waitinginput.h"

#include "engine/viewer.h"

HandlerCall HandlerCall::keyPress(char16_t character)
{
    HandlerCall call;
    call.handler = Handler::KeyPress;
    call.character = character;
    return call;
}

HandlerCall HandlerCall::mouseMove(float x, float y)
{
    HandlerCall call;
    call.handler = Handler::MouseMove;
    call.x = x;
    call.y = y;
    return call;
}

HandlerCall HandlerCall::click()
{
    HandlerCall call;
    call.handler = Handler::Click;
    return call;
}

HandlerCall HandlerCall::doubleClick()
{
    HandlerCall call;
    call.handler = Handler::DoubleClick;
    return call;
}

// Leaves the call unchanged and lets whatever the handler throws reach the caller.
void HandlerCall::runOn(Viewer &viewer) const
{
    switch (handler) {
    case Handler::KeyPress:
        viewer.onKeyPress(character);
        break;
    case Handler::MouseMove:
        viewer.onMouseMove(x, y);
        break;
    case Handler::Click:
        viewer.onClick();
        break;
    case Handler::DoubleClick:
        viewer.onDoubleClick();
        break;
    }
}

WaitingInput::WaitingInput()
{
    calls.reserve(reservedCalls);
}

void WaitingInput::push(const HandlerCall &call)
{
    // Must not run inside drain's loop, since growth would invalidate its iterators; deliver()
    // runs calls directly while dispatching.
    calls.push_back(call);
}
