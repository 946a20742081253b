#pragma once

#include "window/wayland/waylandowned.h"

#include <cstddef>

// A pool of memory of its own that the compositor maps, filled with `contents` (or zeros, for
// nullptr) and unmapped again from the program, so that it is not counted twice. Nullptr where
// the system gives no such memory.
WaylandOwned<wl_shm_pool> makeSharedMemoryPool(wl_shm *shm, const char *name, const void *contents,
                                               std::size_t bytes);
