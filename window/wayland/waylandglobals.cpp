/*
 * Binds the compositor's globals on a private event queue and waits for that queue's events. A
 * display wrapper set to the queue makes the registry, and what is bound through the registry
 * inherits the queue. Afterwards events are handled either by dispatchPending, which takes only
 * what has been read already, or by readWhile, which also reads the socket; both run the listeners
 * on the calling thread.
 */
#include "window/wayland/waylandglobals.h"

#include <wayland-client.h>

#include <poll.h>

#include <string_view>

namespace {
// Version 4 brings damage in buffer pixels; 1 is all that is asked of the others.
constexpr std::uint32_t compositorVersion = 4;
constexpr std::uint32_t baseVersion = 1;

template <typename Object> Object *onQueue(Object *object, wl_event_queue *queue)
{
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(object), queue);
    return object;
}
} // namespace

void WaylandGlobals::QueueDestroy::operator()(wl_event_queue *queue) const
{
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
}

WaylandGlobals::WaylandGlobals(wl_display *display)
    : connection(display), queue(wl_display_create_queue(display), QueueDestroy{display}),
      displayOnQueue(
          onQueue(static_cast<wl_display *>(wl_proxy_create_wrapper(display)), queue.get()))
{}

WaylandGlobals::~WaylandGlobals() = default;

std::unique_ptr<WaylandGlobals> WaylandGlobals::bind(wl_display *display)
{
    // Static, since the library keeps the pointer and not a copy.
    static const wl_registry_listener listener = {onGlobal, onGlobalRemove};
    std::unique_ptr<WaylandGlobals> globals(new WaylandGlobals(display));
    globals->registry.reset(wl_display_get_registry(globals->displayOnQueue.get()));
    wl_registry_add_listener(globals->registry.get(), &listener, globals.get());
    // The compositor announces its globals before it answers this roundtrip, so a pointer still
    // null afterwards means that the global was not offered, or not in a sufficient version.
    if (wl_display_roundtrip_queue(display, globals->queue.get()) < 0 || !globals->compositor() ||
        !globals->subcompositor() || !globals->shm()) {
        return nullptr;
    }
    return globals;
}

void WaylandGlobals::onGlobal(void *data, wl_registry *registry, std::uint32_t name,
                              const char *interface, std::uint32_t version)
{
    auto *self = static_cast<WaylandGlobals *>(data);
    const std::string_view offered(interface);
    // An offer of version 6 is bound as 4; one of 3 is passed over, and bind then returns nullptr.
    if (offered == wl_compositor_interface.name && version >= compositorVersion) {
        self->boundCompositor.reset(static_cast<wl_compositor *>(
            wl_registry_bind(registry, name, &wl_compositor_interface, compositorVersion)));
    } else if (offered == wl_subcompositor_interface.name) {
        self->boundSubcompositor.reset(static_cast<wl_subcompositor *>(
            wl_registry_bind(registry, name, &wl_subcompositor_interface, baseVersion)));
    } else if (offered == wl_shm_interface.name) {
        self->boundShm.reset(static_cast<wl_shm *>(
            wl_registry_bind(registry, name, &wl_shm_interface, baseVersion)));
    }
}

void WaylandGlobals::onGlobalRemove(void *, wl_registry *, std::uint32_t)
{}

bool WaylandGlobals::dispatchPending()
{
    return wl_display_dispatch_queue_pending(connection, queue.get()) >= 0;
}

// A failed connection dispatches nothing more: the events left in the queue would keep it from
// being prepared for ever, and its socket would end every wait at once.
void WaylandGlobals::readWhile(const std::function<bool()> &waiting, Clock::time_point deadline)
{
    if (!dispatchPending()) {
        return;
    }
    while (waiting()) {
        // Rounded up: 0.4 ms left becomes a poll of 1 ms, where rounding down would give 0 and end
        // the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return;
        }
        // Preparing fails while the queue holds unhandled events, so they are handled first and it
        // is tried again.
        while (wl_display_prepare_read_queue(connection, queue.get()) != 0) {
            if (!dispatchPending()) {
                return;
            }
        }
        // The events just handled may have ended the wait. A prepared read has to be cancelled or
        // carried out, or other threads reading this connection would be held up.
        if (!waiting()) {
            wl_display_cancel_read(connection);
            return;
        }
        // Requests still buffered go out before the sleep, or the compositor could not answer
        // them.
        wl_display_flush(connection);
        pollfd fd{wl_display_get_fd(connection), POLLIN, 0};
        if (poll(&fd, 1, int(left.count())) <= 0) {
            wl_display_cancel_read(connection);
        } else if (wl_display_read_events(connection) < 0) {
            return;
        }
        if (!dispatchPending()) {
            return;
        }
    }
}

WaylandOwned<wl_callback> WaylandGlobals::frameOnQueue(wl_surface *surface)
{
    // Setting the queue on the callback after the request would leave a gap in which its event
    // could reach Qt's queue; setting it on the surface itself would move Qt's own events.
    auto *surfaceOnQueue =
        onQueue(static_cast<wl_surface *>(wl_proxy_create_wrapper(surface)), queue.get());
    WaylandOwned<wl_callback> callback(wl_surface_frame(surfaceOnQueue));
    wl_proxy_wrapper_destroy(surfaceOnQueue);
    return callback;
}
