#pragma once

#include "engine/runtime.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

class MainWindow;
class X11PictureCache;
struct xcb_connection_t;

// The run-time services on Qt. Input reaches the engine's handlers only through deliver(), and
// only while rtcDoEvents is dispatching: Qt runs no event loop of its own here.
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

    // Runs an input handler if a pump is dispatching and the program has not ended. An end or
    // error it raises is kept and rethrown when the pump returns, so that no exception crosses
    // Qt's own frames, and no handler runs after it.
    template <typename Handler> void deliver(Handler &&handler)
    {
        if (!dispatching || ending) {
            return;
        }
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            ending = std::current_exception();
        }
    }

    // Sends an image holder's picture to the display ahead of its first use, where the display
    // keeps pictures of its own.
    void sendAhead(int imageHolder);

    // The window system closed the window: the program ends at the next pump.
    void endFromWindowSystem();

    // Rethrows the end or error that a handler or the window system raised, if any.
    void throwIfEnded() const;

private:
    void putOnDisplay(bool pictureDrawn);

    MainWindow &window;
    xcb_connection_t *x11Connection = nullptr;
    std::unique_ptr<X11PictureCache> serverPictures;
    // The round trip sent after the last picture, whose answer says the server has drawn it.
    std::optional<unsigned int> pictureDrawnSequence;
    std::optional<std::chrono::steady_clock::time_point> pauseEnd;
    bool dispatching = false;
    std::exception_ptr ending;
};
