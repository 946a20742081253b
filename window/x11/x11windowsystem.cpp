#include "window/x11/x11windowsystem.h"

#include "engine/runtime.h"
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

ServerFrames *X11WindowSystem::serverFrames()
{
    return frames.get();
}

// The pictures' pace: each is followed by a round trip, and once the next picture has gone out
// the program waits for its answer, so it goes on past a picture only once the server has drawn
// the one before. A fast pace then cannot queue frames faster than the server draws them, which
// would hold up every other client of the display; at an ordinary pace the answer is long there,
// and nothing waits.
void X11WindowSystem::pictureShown()
{
    awaitDrawn();
    pictureDrawnSequence = xcb_get_input_focus(connection).sequence;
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
