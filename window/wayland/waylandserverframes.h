#pragma once

#include "window/wayland/framepacer.h"
#include "window/wayland/picturesubsurface.h"
#include "window/wayland/waylandpicturestore.h"
#include "window/wayland/windowsurfacewatch.h"

#include <QPixmap>
#include <QRect>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class WaylandEventQueue;
class WaylandGlobals;
struct wl_display;

// The frame pictures in shared-memory buffers that the compositor holds, shown on a surface of
// their own, a subsurface of the window's placed over the picture box's inner area: a tick
// attaches the buffer of its picture and commits that surface alone, with no copy and no repaint
// of the window through Qt. Here the pictures are paced, by the compositor's callbacks for them
// (docs/design.md, "Pacing"). When Qt makes a new connection after the compositor's went, all of it
// is made anew there; until then the window repaints the pictures.
class WaylandServerFrames final
{
public:
    // Frames for the window on Qt's display, or nullptr, with the reason in `why`, where the
    // compositor offers no subsurfaces or shared memory.
    static std::unique_ptr<WaylandServerFrames> create(wl_display *display, QWidget &window,
                                                       std::string &why);
    ~WaylandServerFrames();
    WaylandServerFrames(const WaylandServerFrames &) = delete;
    WaylandServerFrames &operator=(const WaylandServerFrames &) = delete;

    // Hands the picture to the compositor once, in its own pixels.
    void add(const QPixmap &picture);
    // Shows the top-left of the picture on the subsurface over the target, in the window's
    // logical pixels, paced: may wait up to the pacer's patience, or, for a window Qt does not
    // see exposed, hold the picture back for catchUp(). False where it cannot go this way now
    // (no connection or surface, a picture not added or at another scale, a fractional buffer
    // scale, a window grown beyond the form, a subsurface not yet placed): the window repaints
    // it then.
    bool show(const QPixmap &picture, QRect target);
    // Takes the picture surface off the window, which it lies above, before the window repaints
    // a picture itself.
    void yieldToRepaint();

    // Sends the picture held back while the compositor was not ready, once it is.
    void catchUp();

    // Qt's connection broke and Qt makes a new one: what was made on the old one goes now,
    // while it still stands.
    void connectionBroke();
    // Makes it all anew on Qt's new connection, the pictures held before among it; false where
    // that compositor cannot hold them.
    bool rejoin(wl_display *display);

private:
    // Everything the frames made on the connection, which goes as a whole, the queue last.
    struct OnConnection
    {
        OnConnection(std::unique_ptr<WaylandEventQueue> ownQueue,
                     std::unique_ptr<WaylandGlobals> bound);
        ~OnConnection();

        std::unique_ptr<WaylandEventQueue> queue;
        std::unique_ptr<WaylandGlobals> globals;
        WaylandPictureStore store;
        PictureSubsurface subsurface;
        FramePacer pacer;
        std::size_t held = 0; // the picture held back, while the pacer holds one
        QRect heldTarget;
    };

    WaylandServerFrames(std::unique_ptr<OnConnection> made, QWidget &window);
    // What the frames make on Qt's display, or nullptr where the compositor cannot hold them.
    static std::unique_ptr<OnConnection> makeOn(wl_display *display);
    bool canShow(const QPixmap &picture) const;
    bool followWindowSurface();
    bool placedAt(QRect target);
    void commit(std::size_t index, QRect target, bool askCallback);
    void giveUpFrame();
    void windowReshaped();

    QWidget &topLevel;
    WindowSurfaceWatch windowSurface;
    std::unique_ptr<OnConnection> connection; // none from a broken connection to its successor
    std::vector<QPixmap> pictures;            // all that were added, shared with their owners
};
