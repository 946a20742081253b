#include "window/wayland/waylandpicturesheet.h"

#include "window/wayland/sharedmemorypool.h"

#include <QImage>

#include <wayland-client.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr int bytesPerPixel = 4; // XRGB8888

// Places in rows as long as the sheet is high, or nearly: twelve pictures of 1024 x 768 make a
// sheet of 4096 x 2304, within the largest texture of every graphics driver a compositor may put
// it in, where a column of them would be 9216 high.
int columnsFor(std::size_t places)
{
    return int(std::ceil(std::sqrt(double(places))));
}
} // namespace

void WaylandPictureSheet::add(const QPixmap &picture)
{
    if (picture.isNull() || find(picture) || cacheKeys.size() == places ||
        (!cacheKeys.empty() && picture.size() != pictureSize)) {
        return;
    }
    pictureSize = picture.size();
    cacheKeys.push_back(picture.cacheKey());
    waiting.push_back(picture);
    if (cacheKeys.size() == places) {
        write();
        waiting.clear();
    }
}

std::optional<std::size_t> WaylandPictureSheet::find(const QPixmap &picture) const
{
    const auto found = std::find(cacheKeys.cbegin(), cacheKeys.cend(), picture.cacheKey());
    if (found == cacheKeys.cend()) {
        return std::nullopt;
    }
    return std::size_t(found - cacheKeys.cbegin());
}

QRect WaylandPictureSheet::placeOf(std::size_t index, QSize pixels) const
{
    const int columns = columnsFor(places);
    const QPoint corner(int(index) % columns * pictureSize.width(),
                        int(index) / columns * pictureSize.height());
    return QRect(corner, pixels.boundedTo(pictureSize));
}

// Row by row into the file, with no mapping of the program's own: a mapping would count the
// sheet in the program's memory while it is written.
void WaylandPictureSheet::write()
{
    const int columns = columnsFor(places);
    const int rows = int((places + std::size_t(columns) - 1) / std::size_t(columns));
    const QSize sheetSize(columns * pictureSize.width(), rows * pictureSize.height());
    const int stride = sheetSize.width() * bytesPerPixel;
    const std::size_t bytes = std::size_t(stride) * std::size_t(sheetSize.height());
    pool = makeSharedMemoryPool(shm, "radialview-frames", bytes, [&](int file) {
        for (std::size_t index = 0; index < waiting.size(); ++index) {
            const QImage image = waiting[index].toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint corner = placeOf(index, pictureSize).topLeft();
            const auto rowBytes = std::size_t(image.width()) * bytesPerPixel;
            for (int y = 0; y < image.height(); ++y) {
                const auto at = off_t(corner.y() + y) * stride + off_t(corner.x()) * bytesPerPixel;
                if (pwrite(file, image.constScanLine(y), rowBytes, at) != ssize_t(rowBytes)) {
                    return false;
                }
            }
        }
        return true;
    });
    if (pool) {
        sheet.reset(wl_shm_pool_create_buffer(pool.get(), 0, sheetSize.width(), sheetSize.height(),
                                              stride, WL_SHM_FORMAT_XRGB8888));
    }
}
