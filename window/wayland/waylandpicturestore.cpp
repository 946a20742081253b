#include "window/wayland/waylandpicturestore.h"

#include <QImage>
#include <QPixmap>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

void WaylandPictureStore::add(const QPixmap &picture)
{
    if (picture.isNull() || find(picture)) {
        return;
    }
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const auto bytes = std::size_t(image.sizeInBytes());
    const int fd = memfd_create("radialview-frame", MFD_CLOEXEC);
    if (fd < 0) {
        return;
    }
    void *mapped = ftruncate(fd, off_t(bytes)) == 0
                       ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (mapped == MAP_FAILED) {
        close(fd);
        return;
    }
    std::memcpy(mapped, image.constBits(), bytes);
    munmap(mapped, bytes);
    WaylandOwned<wl_shm_pool> pool(wl_shm_create_pool(shm, fd, std::int32_t(bytes)));
    close(fd);
    pictures.push_back(
        {picture.cacheKey(), image.size(), int(image.bytesPerLine()), std::move(pool), {}});
}

std::optional<std::size_t> WaylandPictureStore::find(const QPixmap &picture) const
{
    const auto found = std::find_if(
        pictures.cbegin(), pictures.cend(),
        [key = picture.cacheKey()](const Picture &held) { return held.cacheKey == key; });
    if (found == pictures.cend()) {
        return std::nullopt;
    }
    return std::size_t(found - pictures.cbegin());
}

wl_buffer *WaylandPictureStore::bufferFor(std::size_t index, QSize pixels)
{
    Picture &picture = pictures[index];
    pixels = pixels.boundedTo(picture.pixels);
    const auto known = std::find_if(picture.crops.cbegin(), picture.crops.cend(),
                                    [pixels](const Crop &crop) { return crop.pixels == pixels; });
    if (known != picture.crops.cend()) {
        return known->buffer.get();
    }
    picture.crops.push_back({pixels, WaylandOwned<wl_buffer>(wl_shm_pool_create_buffer(
                                         picture.pool.get(), 0, pixels.width(), pixels.height(),
                                         picture.stride, WL_SHM_FORMAT_XRGB8888))});
    return picture.crops.back().buffer.get();
}
