#pragma once

#include "window/wayland/waylandowned.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>

class WaylandEventQueue;
class WaylandGlobals;

// The pictures' own surface, a subsurface of Qt's surface of the window: it follows that surface
// when Qt makes it anew, takes its place over the picture box, shows one buffer at a time by a
// commit of its own, with no repaint of the window through Qt, and steps aside for a repaint by
// showing a clear pixel instead.
// Input goes through it to the window below, and the compositor need not draw what it covers.
class PictureSubsurface
{
public:
    enum class Placement
    {
        Placed, // the pictures stand where asked
        Asked,  // a new place is asked for: it applies with Qt's next commit of the window
        Pending // asked before: the compositor has not yet called back for that commit
    };

    // frameDone is called when the compositor calls back for the last picture shown.
    PictureSubsurface(WaylandEventQueue &queue, WaylandGlobals &globals,
                      std::function<void()> frameDone);
    ~PictureSubsurface();

    PictureSubsurface(const PictureSubsurface &) = delete;
    PictureSubsurface &operator=(const PictureSubsurface &) = delete;

    // Qt's surface of the window that the pictures lie on, or nullptr.
    wl_surface *parent() const { return windowSurface; }
    // Lies on another surface of Qt's (or none): made anew there, unplaced and empty, and the
    // callback for the last picture given up.
    void follow(wl_surface *windowSurface);
    // Places the pictures at `at` on the parent, in its surface units.
    Placement placeAt(QPoint at);
    // Shows the buffer, `pixels` large at the given buffer scale; asks, if told to, for a
    // callback once the compositor has drawn it.
    void show(wl_buffer *buffer, int bufferScale, QSize pixels, bool askCallback);
    // An emptied surface, or one that lost its parent, may never call back for its last picture:
    // that callback is given up, or the pictures after it would wait for it for ever.
    void giveUpFrame();
    // Takes the picture off the window, for a repaint of the window that it would hide: with Qt's
    // next commit of the window, which brings that repaint, not before it.
    void stepAside();
    // Steps aside at once and forgets its place, for a window that takes another size: the
    // pictures come back only once placed anew by the window's commit at that size.
    void leavePlace();

private:
    void showClearPixel();
    static void onFrameDone(void *data, wl_callback *callback, std::uint32_t time);
    static void onPlaced(void *data, wl_callback *callback, std::uint32_t time);

    WaylandEventQueue &queue;
    WaylandGlobals &globals;
    std::function<void()> frameDone;
    WaylandOwned<wl_surface> surface;
    WaylandOwned<wl_region> opaque; // all of a picture
    WaylandOwned<wl_shm_pool> clearPool;
    WaylandOwned<wl_buffer> clearPixel;  // what the surface shows when it shows no picture
    wl_surface *windowSurface = nullptr; // Qt's, which Qt makes anew on each show
    WaylandOwned<wl_subsurface> subsurface;
    QPoint position{-1, -1};           // on `windowSurface`, in its surface units
    WaylandOwned<wl_callback> placing; // for the commit of the window that places `surface`
    WaylandOwned<wl_callback> pendingFrame;
    bool showing = false;        // a picture is attached to `surface`, not the clear pixel
    bool waitsForWindow = false; // synchronized: its commits apply with Qt's commits of the window
};
