#pragma once

#include "engine/runtime.h"
#include "window/handlerqueue.h"
#include "window/pausetimer.h"
#include "window/waylandconnection.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class Form1;
class MainWindow;
class X11PictureCache;
struct xcb_connection_t;

// The run-time services on Qt. Input reaches the engine's handlers only through deliver(), and
// runs only while rtcDoEvents is dispatching: Qt runs no event loop of its own here. The pause
// still serves the window system (repaints, pings, focus, a close), but the input it brings
// waits for the pump.
class QtRunTime final : public RunTime
{
public:
    explicit QtRunTime(MainWindow &window);
    ~QtRunTime() override;

    const Picture *pictureOf(int imageHolder) override;
    void show(const Picture *picture) override;
    void wait(Counts counts) override;
    void rtcDoEvents() override;
    [[noreturn]] void vbaEnd() override;
    [[noreturn]] void raiseError(std::string_view message) override;

    // The form whose handlers deliver() calls; set before any input is delivered.
    void handInputTo(Form1 &form);

    // Runs an input handler at once while a pump is dispatching; at any other time the call
    // waits, with its arguments, for the next pump, which runs the waiting calls first, in
    // order. An end or error a handler raises is kept and rethrown when the pump returns, so
    // that no exception crosses Qt's own frames, and no handler runs after it.
    void deliver(const HandlerCall &call);

    // Sends an image holder's picture to the display ahead of its first use, where the display
    // keeps pictures of its own.
    void sendAhead(int imageHolder);

    // The window system closed the window: the program ends at once, a pause cut short.
    void endFromWindowSystem();

    // Rethrows the end or error that a handler or the window system raised, if any.
    void throwIfEnded() const;

private:
    void run(const HandlerCall &call);
    void putOnDisplay(bool pictureDrawn);

    MainWindow &window;
    WaylandConnection wayland;
    xcb_connection_t *x11Connection = nullptr;
    std::unique_ptr<X11PictureCache> serverPictures;
    // The round trip sent after the last picture, whose answer says the server has drawn it.
    std::optional<unsigned int> pictureDrawnSequence;
    std::optional<std::chrono::steady_clock::time_point> pauseEnd;
    PauseTimer pauseTimer;
    Form1 *handlers = nullptr;
    HandlerQueue waitingInput;
    bool dispatching = false;
    std::exception_ptr ending;
};
