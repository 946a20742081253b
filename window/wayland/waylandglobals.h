#pragma once

#include "window/wayland/waylandowned.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

// The compositor's globals that the frames need (compositor, subcompositor, shared memory),
// bound on an event queue of the program's own on Qt's display: Qt's event thread, which reads
// the connection, only sorts this queue's events into it, and Qt's queue never sees them. Every
// object made through these comes to this queue too. All of it goes with this object, the queue
// last.
class WaylandGlobals
{
public:
    using Clock = std::chrono::steady_clock;

    // The globals on Qt's display, or nullptr where the compositor does not offer them all.
    static std::unique_ptr<WaylandGlobals> bind(wl_display *display);
    ~WaylandGlobals();

    WaylandGlobals(const WaylandGlobals &) = delete;
    WaylandGlobals &operator=(const WaylandGlobals &) = delete;

    wl_display *display() const { return connection; }
    wl_compositor *compositor() const { return boundCompositor.get(); }
    wl_subcompositor *subcompositor() const { return boundSubcompositor.get(); }
    wl_shm *shm() const { return boundShm.get(); }

    // Handles the events of this queue that have been read already; false once the connection
    // has failed.
    bool dispatchPending();
    // Reads the connection for this queue's events while `waiting` says so, until the deadline
    // at most, or until the connection fails. Qt's event thread may be reading at the same time:
    // the library lets both take part, and sorts each event into its own queue.
    void readWhile(const std::function<bool()> &waiting, Clock::time_point deadline);
    // A callback for the next commit of one of Qt's surfaces, whose event comes to this queue.
    WaylandOwned<wl_callback> frameOnQueue(wl_surface *surface);

private:
    // Sends what is queued, the destroy requests of the objects on the queue among it, first.
    struct QueueDestroy
    {
        wl_display *display;
        void operator()(wl_event_queue *queue) const;
    };

    explicit WaylandGlobals(wl_display *display);

    static void onGlobal(void *data, wl_registry *registry, std::uint32_t name,
                         const char *interface, std::uint32_t version);
    static void onGlobalRemove(void *data, wl_registry *registry, std::uint32_t name);

    wl_display *connection; // Qt's
    std::unique_ptr<wl_event_queue, QueueDestroy> queue;
    WaylandOwned<wl_display> displayOnQueue; // a wrapper whose requests make objects on `queue`
    WaylandOwned<wl_registry> registry;
    WaylandOwned<wl_compositor> boundCompositor;
    WaylandOwned<wl_subcompositor> boundSubcompositor;
    WaylandOwned<wl_shm> boundShm;
};
