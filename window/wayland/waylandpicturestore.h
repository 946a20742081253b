#pragma once

#include "window/wayland/waylandowned.h"

#include <QSize>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

class QPixmap;

// The frame pictures in shared memory that the compositor maps, each in memory of its own, and
// the buffers that show them. Pictures are never written once handed over, so a buffer may be
// attached again while the compositor still holds it.
class WaylandPictureStore
{
public:
    explicit WaylandPictureStore(wl_shm *shm) : shm(shm) {}

    // Copies the picture once into memory that the compositor maps; the copy is unmapped again,
    // so the pictures are not counted twice in the program's memory. A picture held already, or
    // a null one, is left.
    void add(const QPixmap &picture);
    // Where the store holds the picture, if it does.
    std::optional<std::size_t> find(const QPixmap &picture) const;
    // A buffer that shows the top-left `pixels` of the picture at `index` (all of it where it is
    // smaller): its own pixels, cut by a smaller width and height over the same stride. Made
    // when a size is first asked for, and kept.
    wl_buffer *bufferFor(std::size_t index, QSize pixels);

private:
    struct Crop
    {
        QSize pixels;
        WaylandOwned<wl_buffer> buffer;
    };
    struct Picture
    {
        qint64 cacheKey; // of the QPixmap it holds
        QSize pixels;
        int stride;
        WaylandOwned<wl_shm_pool> pool; // the picture's own memory, mapped once by the compositor
        std::vector<Crop> crops;        // one per visible size asked for
    };

    wl_shm *shm;
    std::vector<Picture> pictures; // a dozen: looked through, not hashed
};
