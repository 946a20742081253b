/*
 * Gives the program an event queue of its own on a connection it shares, and routes events there
 * through proxy wrappers assigned to that queue. A read goes prepare, flush, poll, read, dispatch.
 * A successful prepare must be matched by a read or a cancel, or other threads reading the
 * connection would block.
 */
#include "window/wayland/waylandeventqueue.h"

#include <wayland-client.h>

#include <poll.h>

namespace {
template <typename Object> Object *onQueue(Object *object, wl_event_queue *queue)
{
    // New objects inherit the queue of the proxy they are requested through; set on a wrapper, it
    // leaves the original proxy's events where they were.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(object), queue);
    return object;
}
} // namespace

void WaylandEventQueue::QueueDestroy::operator()(wl_event_queue *queue) const
{
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
}

WaylandEventQueue::WaylandEventQueue(wl_display *display)
    : connection(display), queue(wl_display_create_queue(display), QueueDestroy{display}),
      wrapper(onQueue(static_cast<wl_display *>(wl_proxy_create_wrapper(display)), queue.get()))
{}

WaylandEventQueue::~WaylandEventQueue() = default;

bool WaylandEventQueue::roundTrip()
{
    return wl_display_roundtrip_queue(connection, queue.get()) >= 0;
}

bool WaylandEventQueue::dispatchPending()
{
    return wl_display_dispatch_queue_pending(connection, queue.get()) >= 0;
}

// A failed connection dispatches nothing more: the events left in the queue would keep it from
// being prepared for ever, and its socket would end every wait at once.
void WaylandEventQueue::readWhile(const std::function<bool()> &waiting, Clock::time_point deadline)
{
    if (!dispatchPending()) {
        return;
    }
    while (waiting()) {
        // Rounded up: 0.4 ms left polls for 1 ms, where rounding down would return before the
        // deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return;
        }
        while (wl_display_prepare_read_queue(connection, queue.get()) != 0) {
            if (!dispatchPending()) {
                return;
            }
        }
        // Handling the queued events, which preparing requires, may have ended the wait.
        if (!waiting()) {
            wl_display_cancel_read(connection);
            return;
        }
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

WaylandOwned<wl_callback> WaylandEventQueue::frameOnQueue(wl_surface *surface)
{
    // Moved to the queue only after its creation, the callback could have its event sorted into
    // Qt's queue first.
    auto *surfaceOnQueue =
        onQueue(static_cast<wl_surface *>(wl_proxy_create_wrapper(surface)), queue.get());
    WaylandOwned<wl_callback> callback(wl_surface_frame(surfaceOnQueue));
    wl_proxy_wrapper_destroy(surfaceOnQueue);
    return callback;
}
