/*
 * Finds the compositor's globals by listening to the registry during one round trip, and hands
 * them out only if all three were bound. The registry is requested through the queue's display
 * wrapper, so it and what is bound from it inherit that queue.
 */
#include "window/wayland/waylandglobals.h"

#include "window/wayland/waylandeventqueue.h"

#include <wayland-client.h>

#include <string_view>

namespace {
// Version 4 brings damage in buffer pixels; 1 is all that is asked of the others.
constexpr std::uint32_t compositorVersion = 4;
constexpr std::uint32_t baseVersion = 1;
} // namespace

WaylandGlobals::~WaylandGlobals() = default;

std::unique_ptr<WaylandGlobals> WaylandGlobals::bind(WaylandEventQueue &queue)
{
    static const wl_registry_listener listener = {onGlobal, onGlobalRemove};
    std::unique_ptr<WaylandGlobals> globals(new WaylandGlobals());
    globals->registry.reset(wl_display_get_registry(queue.displayOnQueue()));
    wl_registry_add_listener(globals->registry.get(), &listener, globals.get());
    // Globals are announced before the round trip is answered, so onGlobal has run for them by the
    // time these are tested.
    if (!queue.roundTrip() || !globals->compositor() || !globals->subcompositor() ||
        !globals->shm()) {
        return nullptr;
    }
    return globals;
}

void WaylandGlobals::onGlobal(void *data, wl_registry *registry, std::uint32_t name,
                              const char *interface, std::uint32_t version)
{
    auto *self = static_cast<WaylandGlobals *>(data);
    const std::string_view offered(interface);
    // An offer of version 6 is bound at 4; one of 3 is passed over, and bind() then returns
    // nullptr.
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

// libwayland aborts on an event whose listener entry is null, so this stands even with nothing to
// do.
void WaylandGlobals::onGlobalRemove(void *, wl_registry *, std::uint32_t)
{}
