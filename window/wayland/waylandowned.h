#pragma once

#include <memory>

struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_region;
struct wl_registry;
struct wl_shm;
struct wl_shm_pool;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

// The destroy request of each kind of Wayland object the program makes, for the owner that
// holds it: an object goes with its owner, in the reverse order of its making.
struct WaylandDestroy
{
    void operator()(wl_buffer *buffer) const;
    void operator()(wl_callback *callback) const;
    void operator()(wl_compositor *compositor) const;
    // The program holds a display only as a wrapper of Qt's, whose requests make their objects
    // on a queue of the program's own: the wrapper goes, Qt's display stays.
    void operator()(wl_display *wrapper) const;
    void operator()(wl_region *region) const;
    void operator()(wl_registry *registry) const;
    void operator()(wl_shm *shm) const;
    void operator()(wl_shm_pool *pool) const;
    void operator()(wl_subcompositor *subcompositor) const;
    void operator()(wl_subsurface *subsurface) const;
    void operator()(wl_surface *surface) const;
};

template <typename Object> using WaylandOwned = std::unique_ptr<Object, WaylandDestroy>;
