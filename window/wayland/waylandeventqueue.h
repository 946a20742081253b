#pragma once

#include "window/wayland/waylandowned.h"

#include <chrono>
#include <functional>
#include <memory>

// An event queue of the program's own on Qt's display, and its reading. Qt's event thread, which
// reads the connection, only sorts this queue's events into it, and Qt's queue never sees them.
// Every object made through displayOnQueue(), and every callback asked by frameOnQueue(), comes
// to this queue; they must all go before it does.
class WaylandEventQueue
{
public:
    using Clock = std::chrono::steady_clock;

    explicit WaylandEventQueue(wl_display *display);
    ~WaylandEventQueue();

    WaylandEventQueue(const WaylandEventQueue &) = delete;
    WaylandEventQueue &operator=(const WaylandEventQueue &) = delete;

    // Qt's display.
    wl_display *display() const { return connection; }
    // A wrapper of Qt's display whose requests make their objects on this queue.
    wl_display *displayOnQueue() const { return wrapper.get(); }

    // Sends what is queued and handles this queue's events until the compositor has answered
    // it; false once the connection has failed.
    bool roundTrip();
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

    wl_display *connection; // Qt's
    std::unique_ptr<wl_event_queue, QueueDestroy> queue;
    WaylandOwned<wl_display> wrapper;
};
