#include "window/wayland/sharedmemorypool.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

WaylandOwned<wl_shm_pool> makeSharedMemoryPool(wl_shm *shm, const char *name, std::size_t bytes,
                                               const std::function<bool(int file)> &fill)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    // A new file reads as zeros.
    const bool filled = ftruncate(fd, off_t(bytes)) == 0 && (!fill || fill(fd));
    WaylandOwned<wl_shm_pool> pool(filled ? wl_shm_create_pool(shm, fd, std::int32_t(bytes))
                                          : nullptr);
    close(fd);
    return pool;
}
