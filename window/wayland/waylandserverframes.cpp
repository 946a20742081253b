#include "window/wayland/waylandserverframes.h"

#include "window/wayland/waylandeventqueue.h"
#include "window/wayland/waylandglobals.h"

#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>
#include <thread>

WaylandServerFrames::OnConnection::OnConnection(std::unique_ptr<WaylandEventQueue> ownQueue,
                                                std::unique_ptr<WaylandGlobals> bound)
    : queue(std::move(ownQueue)), globals(std::move(bound)), store(globals->shm()),
      subsurface(*queue, *globals, [this] { pacer.frameDone(); })
{}

WaylandServerFrames::OnConnection::~OnConnection() = default;

std::unique_ptr<WaylandServerFrames> WaylandServerFrames::create(wl_display *display,
                                                                 QWidget &window, std::string &why)
{
    std::unique_ptr<OnConnection> made = makeOn(display);
    if (!made) {
        why = "the compositor offers no subsurfaces or shared memory";
        return nullptr;
    }
    // The window's QWindow, whose exposures the picture box and the surface follow.
    window.winId();
    return std::unique_ptr<WaylandServerFrames>(new WaylandServerFrames(std::move(made), window));
}

std::unique_ptr<WaylandServerFrames::OnConnection> WaylandServerFrames::makeOn(wl_display *display)
{
    auto queue = std::make_unique<WaylandEventQueue>(display);
    std::unique_ptr<WaylandGlobals> globals = WaylandGlobals::bind(*queue);
    if (!globals) {
        return nullptr;
    }
    return std::make_unique<OnConnection>(std::move(queue), std::move(globals));
}

WaylandServerFrames::WaylandServerFrames(std::unique_ptr<OnConnection> made, QWidget &window)
    : topLevel(window), windowSurface(window, [this] { windowReshaped(); }),
      connection(std::move(made))
{}

WaylandServerFrames::~WaylandServerFrames() = default;

void WaylandServerFrames::add(const QPixmap &picture)
{
    const bool known =
        std::any_of(pictures.cbegin(), pictures.cend(), [&picture](const QPixmap &held) {
            return held.cacheKey() == picture.cacheKey();
        });
    if (picture.isNull() || known) {
        return;
    }
    pictures.push_back(picture);
    if (connection) {
        connection->store.add(picture);
    }
}

void WaylandServerFrames::connectionBroke()
{
    connection.reset();
    windowSurface.forget();
}

bool WaylandServerFrames::rejoin(wl_display *display)
{
    connection = makeOn(display);
    if (!connection) {
        return false;
    }
    for (const QPixmap &picture : pictures) {
        connection->store.add(picture);
    }
    windowSurface.refresh();
    return true;
}

// A surface's buffer scale is a whole number; Qt's own scale factor on top of it is not shown
// to the compositor, which sees larger surfaces instead.
bool WaylandServerFrames::canShow(const QPixmap &picture) const
{
    QWindow *handle = topLevel.windowHandle();
    if (!connection || !connection->store.find(picture) || !handle || !handle->handle() ||
        picture.devicePixelRatio() != handle->devicePixelRatio()) {
        return false;
    }
    const qreal bufferScale = handle->handle()->devicePixelRatio();
    if (bufferScale != std::round(bufferScale)) {
        return false;
    }
    // Grown beyond the form (maximized or full-screen for a moment, with the picture box in its
    // middle), the window is repainted: the subsurface would take its new place only with Qt's
    // next commit of the window, and keep it after the window is back at its own size.
    if (topLevel.size() != topLevel.minimumSize()) {
        return false;
    }
    return windowSurface.current() != nullptr;
}

bool WaylandServerFrames::followWindowSurface()
{
    wl_surface *current = windowSurface.current();
    if (current != connection->subsurface.parent()) {
        connection->subsurface.follow(current);
        connection->pacer.reset();
    }
    return current != nullptr;
}

// The target is where the picture box's inner area lies in the window, wherever the box is. The
// window's surface has Qt's title bar and border around it, and its units are Qt's own scale
// factor times the window's logical pixels. Until the subsurface stands there, the window
// repaints the pictures.
bool WaylandServerFrames::placedAt(QRect target)
{
    QWindow *handle = topLevel.windowHandle();
    const QMargins margins = handle->handle()->frameMargins();
    // Qt's own scale factor: the window's device pixel ratio over the buffer scale its platform
    // window gives the compositor.
    const qreal qtScale = handle->devicePixelRatio() / handle->handle()->devicePixelRatio();
    const QPoint at =
        QPoint(margins.left(), margins.top()) + (QPointF(target.topLeft()) * qtScale).toPoint();
    switch (connection->subsurface.placeAt(at)) {
    case PictureSubsurface::Placement::Placed:
        return true;
    case PictureSubsurface::Placement::Asked:
        topLevel.update();
        return false;
    case PictureSubsurface::Placement::Pending:
        return false;
    }
    return false;
}

// The buffer scale is the part of the window's device pixel ratio that the platform window
// gives the compositor.
void WaylandServerFrames::commit(std::size_t index, QRect target, bool askCallback)
{
    QWindow *handle = topLevel.windowHandle();
    const int bufferScale = int(std::lround(handle->handle()->devicePixelRatio()));
    const QSize pixels = (QSizeF(target.size()) * handle->devicePixelRatio()).toSize();
    connection->subsurface.show(connection->store.bufferFor(index, pixels), bufferScale, pixels,
                                askCallback);
    connection->pacer.committed(FramePacer::Clock::now(), askCallback);
}

bool WaylandServerFrames::show(const QPixmap &picture, QRect target)
{
    if (!canShow(picture)) {
        return false;
    }
    const std::optional<std::size_t> index = connection->store.find(picture);
    if (!index || !followWindowSurface()) {
        return false;
    }
    if (target.isEmpty()) {
        return true;
    }
    connection->queue->dispatchPending();
    if (!placedAt(target)) {
        return false;
    }
    FramePacer &pacer = connection->pacer;
    const bool visible = topLevel.windowHandle()->isExposed();
    for (;;) {
        switch (pacer.offer(FramePacer::Clock::now(), visible)) {
        case FramePacer::Step::Send:
            commit(*index, target, false);
            return true;
        case FramePacer::Step::SendAndAsk:
            commit(*index, target, true);
            return true;
        case FramePacer::Step::Hold:
            connection->held = *index;
            connection->heldTarget = target;
            return true;
        case FramePacer::Step::Wait:
            if (pacer.awaitingFrame()) {
                connection->queue->readWhile([&pacer] { return pacer.awaitingFrame(); },
                                             pacer.waitUntil());
            } else {
                std::this_thread::sleep_until(pacer.waitUntil());
            }
            break;
        }
    }
}

void WaylandServerFrames::giveUpFrame()
{
    connection->subsurface.giveUpFrame();
    connection->pacer.reset();
}

// Qt commits the window at its new size or state with its next repaint, before the next picture
// may come: the subsurface must not be seen where it stood for the old one, over the form's grey
// of a grown window or beside the box of one grown back. It steps aside now, in a commit sent
// before Qt's, and is placed anew by Qt's commit at the new size.
void WaylandServerFrames::windowReshaped()
{
    if (!connection) {
        return;
    }
    connection->subsurface.leavePlace();
    connection->pacer.reset();
}

void WaylandServerFrames::yieldToRepaint()
{
    if (!connection) {
        return;
    }
    giveUpFrame();
    connection->subsurface.stepAside();
}

void WaylandServerFrames::catchUp()
{
    if (!connection || !connection->pacer.holdingPicture()) {
        return;
    }
    connection->queue->dispatchPending();
    if (connection->pacer.heldPictureMayGo(FramePacer::Clock::now(),
                                           topLevel.windowHandle()->isExposed()) &&
        followWindowSurface() && placedAt(connection->heldTarget)) {
        commit(connection->held, connection->heldTarget, true);
    }
}
