/*
 * Gives each kind of Wayland object the library call that ends it, as overloads that the owning
 * pointer picks by type.
 */
#include "window/wayland/waylandowned.h"

#include <wayland-client.h>

void WaylandDestroy::operator()(wl_buffer *buffer) const
{
    wl_buffer_destroy(buffer);
}

// The protocol has no request to cancel a callback: only the client's proxy goes, and an event
// that still arrives for it is dropped.
void WaylandDestroy::operator()(wl_callback *callback) const
{
    wl_callback_destroy(callback);
}

void WaylandDestroy::operator()(wl_compositor *compositor) const
{
    wl_compositor_destroy(compositor);
}

void WaylandDestroy::operator()(wl_display *wrapper) const
{
    wl_proxy_wrapper_destroy(wrapper);
}

void WaylandDestroy::operator()(wl_region *region) const
{
    wl_region_destroy(region);
}

void WaylandDestroy::operator()(wl_registry *registry) const
{
    wl_registry_destroy(registry);
}

void WaylandDestroy::operator()(wl_shm *shm) const
{
    wl_shm_destroy(shm);
}

// The compositor keeps the memory while buffers made from the pool live, so either may go first.
void WaylandDestroy::operator()(wl_shm_pool *pool) const
{
    wl_shm_pool_destroy(pool);
}

void WaylandDestroy::operator()(wl_subcompositor *subcompositor) const
{
    wl_subcompositor_destroy(subcompositor);
}

void WaylandDestroy::operator()(wl_subsurface *subsurface) const
{
    wl_subsurface_destroy(subsurface);
}

void WaylandDestroy::operator()(wl_surface *surface) const
{
    wl_surface_destroy(surface);
}
