/*
 * Copies bytes into an anonymous memory file and offers that to the compositor as a pool; by the
 * time the call returns, the program's own mapping and descriptor are gone.
 */
#include "window/wayland/sharedmemorypool.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

WaylandOwned<wl_shm_pool> makeSharedMemoryPool(wl_shm *shm, const char *name, const void *contents,
                                               std::size_t bytes)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    // A new file reads as zeros: only other contents are written.
    bool filled = ftruncate(fd, off_t(bytes)) == 0;
    if (filled && contents) {
        void *mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        filled = mapped != MAP_FAILED;
        if (filled) {
            std::memcpy(mapped, contents, bytes);
            munmap(mapped, bytes);
        }
    }
    WaylandOwned<wl_shm_pool> pool(filled ? wl_shm_create_pool(shm, fd, std::int32_t(bytes))
                                          : nullptr);
    // The library duplicates the descriptor when it queues the request, so this one can go before
    // anything is flushed.
    close(fd);
    return pool;
}
