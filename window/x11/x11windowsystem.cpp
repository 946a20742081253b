#include "window/x11/x11windowsystem.h"

#include "engine/runtime.h"
#include "window/widgets/picturebox.h"
#include "window/x11/x11colourdepth.h"
#include "window/x11/x11serverframes.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

std::unique_ptr<X11WindowSystem> X11WindowSystem::create(QWidget &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform has the interface too, without a connection.
    if (!x11 || !x11->connection()) {
        return nullptr;
    }
    return std::unique_ptr<X11WindowSystem>(new X11WindowSystem(x11->connection(), window));
}

X11WindowSystem::X11WindowSystem(xcb_connection_t *connection, QWidget &window)
    : connection(connection), hints(connection, std::uint32_t(window.winId())), loss(window)
{
    const int depth = x11WindowDepth(connection, std::uint32_t(window.winId()));
    if (depth < leastPaintableDepth) {
        throw RunTimeError("the display has " + std::to_string(depth) +
                           "-bit colour; the pictures need " + std::to_string(leastPaintableDepth) +
                           " bits a pixel or more");
    }
    hints.offerNoResize();
    frames = X11ServerFrames::create(connection, window, depth);
}

X11WindowSystem::~X11WindowSystem()
{
    if (pictureDrawnSequence) {
        xcb_discard_reply(connection, *pictureDrawnSequence);
    }
}

void X11WindowSystem::keep(const QPixmap &picture)
{
    if (frames) {
        frames->add(picture);
    }
}

// The pictures' pace: each is followed by a round trip, and once the next picture has gone out
// the program waits for its answer (docs/design.md, "Pacing"). A copy and a repaint alike are
// requests on Qt's one connection, which the server answers in order. The window's first picture
// is Qt's own paint of the exposed window: it has nothing to put on the window, only the round
// trip to send.
void X11WindowSystem::present(PictureBox &box)
{
    const QRect stale = box.takeStaleArea();
    const QPixmap &picture = box.picture();
    if (!stale.isEmpty()) {
        if (frames && box.coversPicture(stale) && frames->canCopy(picture)) {
            frames->copy(picture, box.inWindow(stale));
        } else {
            box.repaint(stale);
        }
    } else if (picture.cacheKey() == pacedPicture) {
        return;
    }
    awaitDrawn();
    pictureDrawnSequence = xcb_get_input_focus(connection).sequence;
    pacedPicture = picture.cacheKey();
}

// Qt's X11 backend sends its buffered requests when its own event loop goes idle, which never
// happens here: push them out now.
void X11WindowSystem::idle()
{
    xcb_flush(connection);
}

void X11WindowSystem::awaitDrawn()
{
    if (pictureDrawnSequence) {
        xcb_flush(connection);
        std::free(xcb_get_input_focus_reply(
            connection, xcb_get_input_focus_cookie_t{*pictureDrawnSequence}, nullptr));
        pictureDrawnSequence.reset();
    }
}

void X11WindowSystem::leaveStatesQtCannotSee()
{
    hints.leaveMaximizedAndFullScreen();
}
