#pragma once

class QWindow;
class ServerFrames;

// What the window system under Qt does for the viewer beyond what Qt does for every window.
// One is chosen at start for the platform Qt runs on; this one, for a platform that needs
// nothing more (offscreen), does nothing.
class WindowSystem
{
public:
    WindowSystem() = default;
    WindowSystem(const WindowSystem &) = delete;
    WindowSystem &operator=(const WindowSystem &) = delete;
    virtual ~WindowSystem() = default;

    // Frame pictures kept on the display's side, or nullptr where pictures are repainted.
    virtual ServerFrames *serverFrames() { return nullptr; }

    // Called after every turn of the event loop and after every picture: sends what Qt has
    // queued for the display now, since Qt's own loop, which would, never goes idle here. After
    // a picture it may wait until the display has drawn the one before, so that a fast pace
    // never queues pictures faster than the display draws them.
    virtual void afterDrawing([[maybe_unused]] bool pictureDrawn) {}

    // Waits until the window system has drawn the last picture, where it says so.
    virtual void awaitDrawn() {}

    // Asks the window system to leave the maximized and full-screen states that Qt's window
    // states cannot say; called before the window asks for its own size back.
    virtual void leaveEnlargedStates() {}

    // Whether the shown window must answer a maximized or full-screen state at the size the
    // window system gives it there, and only then ask to leave the state: a title bar that asks
    // for those states whatever the window's size limits say, under a window system that holds
    // the window to the size it gave.
    virtual bool answersEnlargedStatesAtTheirSize([[maybe_unused]] const QWindow &window) const
    {
        return false;
    }
};
