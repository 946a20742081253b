#pragma once

#include "engine/runtime.h"
#include "engine/viewer.h"
#include "window/runtime/pausetimer.h"
#include "window/runtime/pixmappicture.h"
#include "window/runtime/waitinginput.h"
#include "window/widgets/mainwindow.h"

#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

class FrameSource;
class WindowSystem;

// The run-time services on Qt. Input reaches the engine's handlers only through deliver(), and
// runs only while pumpEvents is dispatching: Qt runs no event loop of its own here. The pause
// still serves the window system (repaints, pings, focus, a close), but the input it brings
// waits for the pump, except input that ends the program.
class QtRunTime final : public RunTime
{
public:
    // The image holders get their pictures from the source as the frame table takes them, and
    // the window system gets them too, where it keeps pictures of its own.
    QtRunTime(MainWindow &window, WindowSystem &windowSystem, FrameSource &pictures);

    const Picture *pictureOf(int picture) override;
    void show(const Picture *picture) override;
    void wait(Counts counts) override;
    void pumpEvents() override;
    [[noreturn]] void endProgram() override;
    [[noreturn]] void raiseError(std::string_view message) override;

    // The viewer whose handlers deliver() calls; set before any input is delivered.
    void handInputTo(Viewer &viewer);

    // Runs an input handler at once while a pump is dispatching; at any other time the call
    // waits, with its arguments, for the next pump, which runs the waiting calls first, in
    // order, unless it ends the program: then it does so at once, a pause cut short. An end or
    // error a handler raises is kept and rethrown when the next pump returns, so that no
    // exception crosses Qt's own frames, and no handler runs after it.
    void deliver(const HandlerCall &call);

    // Gives the image holder of a picture its pixmap, if it has none yet, and sends that to the
    // window system ahead of its first use, where the window system keeps pictures of its own.
    void sendAhead(int picture);

    // Gives the picture box the first picture, before the window is first shown.
    void showFirstPicture();

    // The window system closed the window: the program ends at once, a pause cut short.
    void endFromWindowSystem();

    // Rethrows the end or error that a handler or the window system raised, if any.
    void throwIfEnded() const;

private:
    void run(const HandlerCall &call);
    bool endsTheProgram(const HandlerCall &call);
    // Has the window system put a picture the window does not show yet on it, then tells it the
    // program is idle.
    void presentAndIdle();
    const PixmapPicture &holderPicture(int picture);

    MainWindow &window;
    WindowSystem &windowSystem;
    FrameSource &pictures;
    // The image holders' pictures as the engine holds them, taken as the frame table takes them.
    std::array<std::unique_ptr<const PixmapPicture>, MainWindow::imageHolderCount> holderPictures;
    std::optional<std::chrono::steady_clock::time_point> pauseEnd;
    PauseTimer pauseTimer;
    Viewer *engine = nullptr;
    WaitingInput waitingInput;
    // The viewer as the next pump will find it once the waiting input has run, while any waits.
    std::optional<Viewer> afterWaitingInput;
    bool dispatching = false;
    std::exception_ptr ending;
};
