#pragma once

#include "window/wayland/waylandowned.h"

#include <cstddef>
#include <functional>

// A pool of memory of its own that the compositor maps, `bytes` long and zero but for what
// `fill` writes into its file (given the file's descriptor; false if it could not). Nullptr where
// the system gives no such memory or the filling failed.
WaylandOwned<wl_shm_pool> makeSharedMemoryPool(wl_shm *shm, const char *name, std::size_t bytes,
                                               const std::function<bool(int file)> &fill = {});
