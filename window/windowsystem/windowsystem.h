#pragma once

class PictureBox;
class QPixmap;
class QWindow;

// What the window system under Qt does for the viewer beyond what Qt does for every window.
// One is chosen at start for the platform Qt runs on; this one, for a platform that needs
// nothing more (offscreen), repaints each picture and does nothing else.
class WindowSystem
{
public:
    WindowSystem() = default;
    WindowSystem(const WindowSystem &) = delete;
    WindowSystem &operator=(const WindowSystem &) = delete;
    virtual ~WindowSystem() = default;

    // Sends a picture to the display ahead of its first use, where the display keeps pictures
    // of its own (X11, Wayland); elsewhere does nothing.
    virtual void keep([[maybe_unused]] const QPixmap &picture) {}

    // The one way a picture reaches the window: puts the box's picture where the window does not
    // show it yet (PictureBox::takeStaleArea), by a copy of a picture the display keeps or by a
    // repaint, and paces it (docs/design.md, "Pacing"). Does nothing where the window shows it.
    virtual void present(PictureBox &box);

    // The program has done what it had to for now, after a picture and after every turn of the
    // event loop: what Qt has queued for the display goes out now, since Qt's own loop, which
    // would send it when it went idle, never does here.
    virtual void idle() {}

    // Waits until the display has drawn the last picture presented, where it tells (X11);
    // elsewhere returns at once.
    virtual void awaitDrawn() {}

    // What the window's first showing waits for, as a start that never sees it names it: a
    // literal.
    virtual const char *showingWaitsFor() const { return "the window to be shown"; }

    // Qt said that its connection to the display broke, and makes a new one at once without
    // closing the old: what the window system made on the old one goes now, while it still
    // stands, to be made anew on the new one once the program runs again. Called on the main
    // thread, from the failure report (onPlatformReconnect).
    virtual void leaveBrokenConnection() {}

    // Asks the window system to leave the maximized and full-screen states that Qt's window
    // states cannot say; called before the window asks for its own size back.
    virtual void leaveStatesQtCannotSee() {}

    // Whether the window system may maximize the shown window or make it full-screen whatever
    // its size limits say, and then holds it to the size it gave: the window must take that size
    // and only then ask to leave the state.
    virtual bool holdsEnlargedWindowsToTheirSize([[maybe_unused]] const QWindow &window) const
    {
        return false;
    }
};
