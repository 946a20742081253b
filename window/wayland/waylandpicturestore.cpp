/*
 * Keeps one pool of pixels per picture and cuts buffers from it by size on demand. Pictures are
 * only appended, so an index from find stays good for bufferFor.
 */
#include "window/wayland/waylandpicturestore.h"

#include "window/wayland/sharedmemorypool.h"

#include <QImage>
#include <QPixmap>

#include <wayland-client.h>

#include <algorithm>

void WaylandPictureStore::add(const QPixmap &picture)
{
    if (picture.isNull() || find(picture)) {
        return;
    }
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    WaylandOwned<wl_shm_pool> pool = makeSharedMemoryPool(
        shm, "radialview-frame", image.constBits(), std::size_t(image.sizeInBytes()));
    // Nothing is recorded, so find misses the picture and a later add tries again.
    if (!pool) {
        return;
    }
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
    // Limited before the look-up, so that 900 x 700 and 800 x 600 of an 800 x 600 picture share
    // one buffer.
    pixels = pixels.boundedTo(picture.pixels);
    const auto known = std::find_if(picture.crops.cbegin(), picture.crops.cend(),
                                    [pixels](const Crop &crop) { return crop.pixels == pixels; });
    if (known != picture.crops.cend()) {
        return known->buffer.get();
    }
    // For 500 x 400 of a picture 800 wide, the stride stays 3200 bytes: each row shows its first
    // 2000 and skips the other 1200.
    picture.crops.push_back({pixels, WaylandOwned<wl_buffer>(wl_shm_pool_create_buffer(
                                         picture.pool.get(), 0, pixels.width(), pixels.height(),
                                         picture.stride, WL_SHM_FORMAT_XRGB8888))});
    return picture.crops.back().buffer.get();
}
