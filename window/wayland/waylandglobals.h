#pragma once

#include "window/wayland/waylandowned.h"

#include <cstdint>
#include <memory>

class WaylandEventQueue;

// The compositor's globals that the frames need (compositor, subcompositor, shared memory),
// bound on the program's own event queue, so that every object made through them comes to that
// queue too. They go before the queue.
class WaylandGlobals
{
public:
    // The globals, or nullptr where the compositor does not offer them all.
    static std::unique_ptr<WaylandGlobals> bind(WaylandEventQueue &queue);
    ~WaylandGlobals();

    WaylandGlobals(const WaylandGlobals &) = delete;
    WaylandGlobals &operator=(const WaylandGlobals &) = delete;

    wl_compositor *compositor() const { return boundCompositor.get(); }
    wl_subcompositor *subcompositor() const { return boundSubcompositor.get(); }
    wl_shm *shm() const { return boundShm.get(); }

private:
    WaylandGlobals() = default;

    static void onGlobal(void *data, wl_registry *registry, std::uint32_t name,
                         const char *interface, std::uint32_t version);
    static void onGlobalRemove(void *data, wl_registry *registry, std::uint32_t name);

    WaylandOwned<wl_registry> registry;
    WaylandOwned<wl_compositor> boundCompositor;
    WaylandOwned<wl_subcompositor> boundSubcompositor;
    WaylandOwned<wl_shm> boundShm;
};
