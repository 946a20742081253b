#include "window/wayland/waylandserverframes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>

#include <wayland-client.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace {
// Version 4 brings damage in buffer pixels; 1 is all that is asked of the others.
constexpr std::uint32_t compositorVersion = 4;
constexpr std::uint32_t baseVersion = 1;
} // namespace

std::unique_ptr<WaylandServerFrames> WaylandServerFrames::create(wl_display *display,
                                                                 QWidget &window, std::string &why)
{
    std::unique_ptr<WaylandServerFrames> frames(new WaylandServerFrames(display, window));
    if (!frames->bindGlobals()) {
        why = "the compositor offers no subsurfaces or shared memory";
        return nullptr;
    }
    // The window's QWindow, whose exposures the picture box and the surface follow.
    window.winId();
    window.windowHandle()->installEventFilter(frames.get());
    return frames;
}

WaylandServerFrames::WaylandServerFrames(wl_display *display, QWidget &window)
    : topLevel(window), display(display)
{}

WaylandServerFrames::~WaylandServerFrames()
{
    for (wl_callback *callback : {pendingFrame, placing}) {
        if (callback) {
            wl_callback_destroy(callback);
        }
    }
    for (Frame &frame : frames) {
        if (frame.subsurface) {
            wl_subsurface_destroy(frame.subsurface);
            wl_surface_destroy(frame.surface);
        }
        for (wl_buffer *buffer : frame.crops) {
            wl_buffer_destroy(buffer);
        }
        wl_shm_pool_destroy(frame.pool);
    }
    if (subsurface) {
        wl_subsurface_destroy(subsurface);
    }
    if (surface) {
        wl_surface_destroy(surface);
    }
    if (pixel) {
        wl_buffer_destroy(pixel);
        wl_shm_pool_destroy(pixelPool);
    }
    if (shm) {
        wl_shm_destroy(shm);
    }
    if (subcompositor) {
        wl_subcompositor_destroy(subcompositor);
    }
    if (compositor) {
        wl_compositor_destroy(compositor);
    }
    if (registry) {
        wl_registry_destroy(registry);
    }
    if (displayOnQueue) {
        wl_proxy_wrapper_destroy(displayOnQueue);
    }
    if (queue) {
        wl_display_flush(display);
        wl_event_queue_destroy(queue);
    }
}

void WaylandServerFrames::onGlobal(void *data, wl_registry *registry, std::uint32_t name,
                                   const char *interface, std::uint32_t version)
{
    auto *self = static_cast<WaylandServerFrames *>(data);
    const std::string_view offered(interface);
    if (offered == wl_compositor_interface.name && version >= compositorVersion) {
        self->compositor = static_cast<wl_compositor *>(
            wl_registry_bind(registry, name, &wl_compositor_interface, compositorVersion));
    } else if (offered == wl_subcompositor_interface.name) {
        self->subcompositor = static_cast<wl_subcompositor *>(
            wl_registry_bind(registry, name, &wl_subcompositor_interface, baseVersion));
    } else if (offered == wl_shm_interface.name) {
        self->shm =
            static_cast<wl_shm *>(wl_registry_bind(registry, name, &wl_shm_interface, baseVersion));
    }
}

void WaylandServerFrames::onGlobalRemove(void *, wl_registry *, std::uint32_t)
{}

// The registry is asked on this class's own queue: Qt's event thread, which reads the
// connection, only sorts these events into it, and Qt's queue is left as it is.
bool WaylandServerFrames::bindGlobals()
{
    static const wl_registry_listener listener = {onGlobal, onGlobalRemove};
    queue = wl_display_create_queue(display);
    displayOnQueue = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(displayOnQueue), queue);
    registry = wl_display_get_registry(displayOnQueue);
    wl_registry_add_listener(registry, &listener, this);
    if (wl_display_roundtrip_queue(display, queue) < 0 || !compositor || !subcompositor || !shm) {
        return false;
    }
    surface = makeSurface();
    // A surface shows its subsurfaces only while it has a buffer itself: the stack's is one
    // pixel, under the pictures.
    const int fd = memfd_create("radialview-stack", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, sizeof(std::uint32_t)) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return false;
    }
    pixelPool = wl_shm_create_pool(shm, fd, sizeof(std::uint32_t));
    close(fd);
    pixel = wl_shm_pool_create_buffer(pixelPool, 0, 1, 1, sizeof(std::uint32_t),
                                      WL_SHM_FORMAT_XRGB8888);
    return true;
}

wl_surface *WaylandServerFrames::makeSurface() const
{
    wl_surface *made = wl_compositor_create_surface(compositor);
    // Input goes through to the window below, whose surface Qt knows; Qt would drop pointer
    // events on a surface it did not make.
    wl_region *noInput = wl_compositor_create_region(compositor);
    wl_surface_set_input_region(made, noInput);
    wl_region_destroy(noInput);
    // Every pixel of a picture is opaque: the compositor need not draw what lies below it.
    wl_region *opaque = wl_compositor_create_region(compositor);
    wl_region_add(opaque, 0, 0, std::numeric_limits<std::int16_t>::max(),
                  std::numeric_limits<std::int16_t>::max());
    wl_surface_set_opaque_region(made, opaque);
    wl_region_destroy(opaque);
    return made;
}

bool WaylandServerFrames::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose || event->type() == QEvent::PlatformSurface) {
        surfaceKnown = false;
    }
    return QObject::eventFilter(watched, event);
}

// Qt makes the surface when it shows the window, before the window is exposed.
wl_surface *WaylandServerFrames::windowSurface() const
{
    if (!surfaceKnown) {
        static const QByteArray resource = QByteArrayLiteral("surface");
        QWindow *handle = topLevel.windowHandle();
        knownSurface =
            handle ? static_cast<wl_surface *>(
                         QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
                             resource, handle))
                   : nullptr;
        surfaceKnown = true;
    }
    return knownSurface;
}

// Qt makes the window's surface anew each time it shows the window: the subsurface follows.
bool WaylandServerFrames::followWindowSurface()
{
    wl_surface *current = windowSurface();
    if (current == parent) {
        return parent != nullptr;
    }
    if (subsurface) {
        wl_subsurface_destroy(subsurface);
        subsurface = nullptr;
    }
    giveUpFrame();
    if (placing) {
        wl_callback_destroy(placing);
        placing = nullptr;
    }
    parent = current;
    position = QPoint(-1, -1);
    showing = false;
    if (!parent) {
        return false;
    }
    subsurface = wl_subcompositor_get_subsurface(subcompositor, surface, parent);
    // Its pictures go to the screen when committed, not with Qt's next commit of the window.
    wl_subsurface_set_desync(subsurface);
    return true;
}

// Copied once into memory of its own that the compositor maps; the copy is unmapped again, so
// the twelve pictures are not counted twice in the program's memory.
void WaylandServerFrames::add(const QPixmap &picture)
{
    if (picture.isNull() || find(picture)) {
        return;
    }
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const auto bytes = std::size_t(image.sizeInBytes());
    const int fd = memfd_create("radialview-frame", MFD_CLOEXEC);
    if (fd < 0) {
        return;
    }
    void *mapped = ftruncate(fd, off_t(bytes)) == 0
                       ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (mapped == MAP_FAILED) {
        close(fd);
        return;
    }
    std::memcpy(mapped, image.constBits(), bytes);
    munmap(mapped, bytes);
    wl_shm_pool *pool = wl_shm_create_pool(shm, fd, std::int32_t(bytes));
    close(fd);
    frames.push_back({picture.cacheKey(),
                      image.size(),
                      int(image.bytesPerLine()),
                      pool,
                      {},
                      {},
                      nullptr,
                      nullptr,
                      QSize()});
}

std::optional<std::size_t> WaylandServerFrames::find(const QPixmap &picture) const
{
    const auto found = std::find_if(
        frames.cbegin(), frames.cend(),
        [key = picture.cacheKey()](const Frame &frame) { return frame.cacheKey == key; });
    if (found == frames.cend()) {
        return std::nullopt;
    }
    return std::size_t(found - frames.cbegin());
}

// A surface's buffer scale is a whole number; Qt's own scale factor on top of it is not shown
// to the compositor, which sees larger surfaces instead.
bool WaylandServerFrames::canDraw(const QPixmap &picture) const
{
    QWindow *handle = topLevel.windowHandle();
    if (!find(picture) || !handle || !handle->handle() ||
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
    if (!windowSurface()) {
        if (handle->isExposed() && !saidNoSurface) {
            std::fputs("radialview: Qt gives no Wayland surface for the window; each picture is "
                       "drawn into the window\n",
                       stderr);
            saidNoSurface = true;
        }
        return false;
    }
    return true;
}

// A buffer that shows only the visible part of the picture: the picture's own pixels, cut by a
// smaller width and height over the same stride.
wl_buffer *WaylandServerFrames::bufferFor(Frame &frame, QSize pixels)
{
    pixels = pixels.boundedTo(frame.pixels);
    for (std::size_t i = 0; i < frame.cropSizes.size(); ++i) {
        if (frame.cropSizes[i] == pixels) {
            return frame.crops[i];
        }
    }
    wl_buffer *buffer = wl_shm_pool_create_buffer(frame.pool, 0, pixels.width(), pixels.height(),
                                                  frame.stride, WL_SHM_FORMAT_XRGB8888);
    frame.crops.push_back(buffer);
    frame.cropSizes.push_back(pixels);
    return buffer;
}

void WaylandServerFrames::onFrameDone(void *data, wl_callback *callback, std::uint32_t)
{
    auto *self = static_cast<WaylandServerFrames *>(data);
    wl_callback_destroy(callback);
    self->pendingFrame = nullptr;
    self->pacer.frameDone(FramePacer::Clock::now());
}

// Puts the picture's surface at the top of the stack, with the visible part of the picture
// attached. The pictures' surfaces are synchronized with the stack's: what is asked here takes
// effect with the stack's next commit. A picture of another crop or scale than the stack's
// takes the others off, or their larger crops would show around it; they get theirs again when
// next raised.
void WaylandServerFrames::raise(Frame &frame, QSize pixels, int bufferScale)
{
    if (!frame.surface) {
        frame.surface = makeSurface();
        frame.subsurface = wl_subcompositor_get_subsurface(subcompositor, frame.surface, surface);
    }
    if (pixels != stackPixels || bufferScale != stackScale) {
        for (Frame &other : frames) {
            if (other.attachedPixels.isValid()) {
                wl_surface_attach(other.surface, nullptr, 0, 0);
                wl_surface_commit(other.surface);
                other.attachedPixels = QSize();
            }
        }
        stackPixels = pixels;
        stackScale = bufferScale;
    }
    if (frame.attachedPixels != pixels) {
        wl_surface_attach(frame.surface, bufferFor(frame, pixels), 0, 0);
        wl_surface_set_buffer_scale(frame.surface, bufferScale);
        wl_surface_damage_buffer(frame.surface, 0, 0, pixels.width(), pixels.height());
        wl_surface_commit(frame.surface);
        frame.attachedPixels = pixels;
    }
    const auto index = std::size_t(&frame - frames.data());
    if (onTop != index) {
        wl_subsurface_place_above(frame.subsurface, onTop ? frames[*onTop].surface : surface);
        onTop = index;
    }
}

// The target is where the picture box's inner area lies in the window, wherever the box is. The
// window's surface has Qt's title bar and border around it, and its units are Qt's own scale
// factor times the window's logical pixels; the buffer scale is the rest.
void WaylandServerFrames::commit(std::size_t index, QRect target,
                                 FramePacer::Clock::time_point offered)
{
    static const wl_callback_listener frameListener = {onFrameDone};
    QWindow *handle = topLevel.windowHandle();
    const QPlatformWindow *platform = handle->handle();
    const int bufferScale = int(std::lround(platform->devicePixelRatio()));
    const QSize pixels = (QSizeF(target.size()) * handle->devicePixelRatio())
                             .toSize()
                             .boundedTo(frames[index].pixels);
    Frame &frame = frames[index];
    raise(frame, pixels, bufferScale);
    const bool askForCallback = pacer.asksForCallback(offered);
    if (askForCallback) {
        pendingFrame = wl_surface_frame(frame.surface);
        wl_callback_add_listener(pendingFrame, &frameListener, this);
        wl_surface_commit(frame.surface);
    }
    if (!showing) {
        wl_surface_attach(surface, pixel, 0, 0);
        wl_surface_damage_buffer(surface, 0, 0, 1, 1);
    }
    wl_surface_commit(surface);
    wl_display_flush(display);
    pacer.committed(FramePacer::Clock::now(), askForCallback);
    showing = true;
}

// Reads the connection for this queue's events until the frame callback comes or the deadline
// passes. Qt's event thread may be reading at the same time: the library lets both take part,
// and sorts each event into its own queue.
void WaylandServerFrames::readEventsUntil(FramePacer::Clock::time_point deadline)
{
    wl_display_dispatch_queue_pending(display, queue);
    // With no callback asked for, the picture before counts as taken at the deadline.
    const bool forCallback = pacer.awaitingFrame();
    while (!forCallback || pacer.awaitingFrame()) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - FramePacer::Clock::now());
        if (left.count() <= 0) {
            return;
        }
        while (wl_display_prepare_read_queue(display, queue) != 0) {
            wl_display_dispatch_queue_pending(display, queue);
        }
        if (forCallback && !pacer.awaitingFrame()) {
            wl_display_cancel_read(display);
            return;
        }
        wl_display_flush(display);
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&fd, 1, int(left.count())) > 0) {
            wl_display_read_events(display);
        } else {
            wl_display_cancel_read(display);
        }
        wl_display_dispatch_queue_pending(display, queue);
    }
}

bool WaylandServerFrames::draw(const QPixmap &picture, QRect target)
{
    const std::optional<std::size_t> index = find(picture);
    if (!index || !followWindowSurface()) {
        return false;
    }
    if (target.isEmpty()) {
        return true;
    }
    wl_display_dispatch_queue_pending(display, queue);
    if (!placedAt(target)) {
        return false;
    }
    const FramePacer::Clock::time_point offered = FramePacer::Clock::now();
    for (;;) {
        switch (pacer.offer(FramePacer::Clock::now())) {
        case FramePacer::Step::Commit:
            commit(*index, target, offered);
            return true;
        case FramePacer::Step::Hold:
            held = *index;
            heldTarget = target;
            return true;
        case FramePacer::Step::Wait:
            readEventsUntil(pacer.waitUntil());
            break;
        }
    }
}

// A subsurface takes a new place only with its parent's next commit, which Qt makes when it
// next repaints the window: shown before, a picture would stand where the subsurface was (at
// first, over Qt's title bar). So the pictures are repainted by the window until the compositor
// has called back for that commit of the window.
bool WaylandServerFrames::placedAt(QRect target)
{
    static const wl_callback_listener placedListener = {onPlaced};
    QWindow *handle = topLevel.windowHandle();
    const QMargins margins = handle->handle()->frameMargins();
    // Qt's own scale factor: the window's device pixel ratio over the buffer scale its platform
    // window gives the compositor.
    const qreal qtScale = handle->devicePixelRatio() / handle->handle()->devicePixelRatio();
    const QPoint at =
        QPoint(margins.left(), margins.top()) + (QPointF(target.topLeft()) * qtScale).toPoint();
    if (at == position) {
        return !placing;
    }
    wl_subsurface_set_position(subsurface, at.x(), at.y());
    position = at;
    if (placing) {
        wl_callback_destroy(placing);
    }
    auto *parentOnQueue = static_cast<wl_surface *>(wl_proxy_create_wrapper(parent));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(parentOnQueue), queue);
    placing = wl_surface_frame(parentOnQueue);
    wl_proxy_wrapper_destroy(parentOnQueue);
    wl_callback_add_listener(placing, &placedListener, this);
    topLevel.update();
    return false;
}

void WaylandServerFrames::onPlaced(void *data, wl_callback *callback, std::uint32_t)
{
    auto *self = static_cast<WaylandServerFrames *>(data);
    wl_callback_destroy(callback);
    self->placing = nullptr;
}

// An emptied surface, or one that lost its parent, may never call back for its last picture:
// that callback is given up, or the pictures after it would wait for it for ever.
void WaylandServerFrames::giveUpFrame()
{
    if (pendingFrame) {
        wl_callback_destroy(pendingFrame);
        pendingFrame = nullptr;
    }
    pacer.reset();
}

void WaylandServerFrames::yieldToRepaint()
{
    giveUpFrame();
    if (showing && subsurface) {
        wl_surface_attach(surface, nullptr, 0, 0);
        wl_surface_commit(surface);
        wl_display_flush(display);
        showing = false;
    }
}

void WaylandServerFrames::catchUp()
{
    if (!pacer.holdingPicture()) {
        return;
    }
    wl_display_dispatch_queue_pending(display, queue);
    if (pacer.catchUp() && followWindowSurface() && placedAt(heldTarget)) {
        commit(held, heldTarget, FramePacer::Clock::now());
    }
}
