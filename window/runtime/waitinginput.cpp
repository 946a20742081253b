#include "window/runtime/waitinginput.h"

#include "engine/form1.h"

HandlerCall HandlerCall::keyPress(std::int16_t keyAscii)
{
    HandlerCall call;
    call.handler = Handler::KeyPress;
    call.keyAscii = keyAscii;
    return call;
}

HandlerCall HandlerCall::mouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    HandlerCall call;
    call.handler = Handler::MouseMove;
    call.button = button;
    call.shift = shift;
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

HandlerCall HandlerCall::dblClick()
{
    HandlerCall call;
    call.handler = Handler::DblClick;
    return call;
}

void HandlerCall::runOn(Form1 &form) const
{
    switch (handler) {
    case Handler::KeyPress:
        form.Picture1_KeyPress(keyAscii);
        break;
    case Handler::MouseMove:
        form.Picture1_MouseMove(button, shift, x, y);
        break;
    case Handler::Click:
        form.Picture1_Click();
        break;
    case Handler::DblClick:
        form.Picture1_DblClick();
        break;
    }
}

WaitingInput::WaitingInput()
{
    calls.reserve(reservedCalls);
}

void WaitingInput::push(const HandlerCall &call)
{
    calls.push_back(call);
}
