#pragma once

class QWindow;
class ServerFrames;

// What the window system under Qt does for the viewer beyond what Qt does for every window.
// One is chosen at start for the platform Qt runs on; this one, for a platform that needs
// nothing more (offscreen), does nothing.
//
// A fast pace must never queue pictures faster than the display draws them, or the display
// holds up its other clients and shows two pictures at once. Each platform paces in one place.
// On X11 that is X11WindowSystem::pictureShown: a copy and a repaint alike are requests on Qt's
// one connection, which the server answers in order, so the answer to a round trip sent after a
// picture says it is drawn, and the program waits for it once the next picture has gone out. On
// Wayland it is WaylandServerFrames::draw, by the compositor's callbacks for the pictures' own
// surface (FramePacer): only there does the program commit a picture itself; a picture repainted
// into the window goes with Qt's own commit of the window.
class WindowSystem
{
public:
    WindowSystem() = default;
    WindowSystem(const WindowSystem &) = delete;
    WindowSystem &operator=(const WindowSystem &) = delete;
    virtual ~WindowSystem() = default;

    // Frame pictures kept on the display's side, or nullptr where pictures are repainted.
    virtual ServerFrames *serverFrames() { return nullptr; }

    // A new picture is on the window, copied or repainted.
    virtual void pictureShown() {}

    // The program has done what it had to for now, after a picture and after every turn of the
    // event loop: what Qt has queued for the display goes out now, since Qt's own loop, which
    // would send it when it went idle, never does here.
    virtual void idle() {}

    // Waits until the display has drawn the last picture shown, where it tells (X11); elsewhere
    // returns at once.
    virtual void awaitDrawn() {}

    // What the window's first showing waits for, as a start that never sees it names it: a
    // literal.
    virtual const char *showingWaitsFor() const { return "the window to be shown"; }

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
