#pragma once

#include "window/wayland/waylandowned.h"

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

// The frame pictures side by side on one sheet in shared memory that the compositor maps, with
// one buffer over all of it: a picture is shown by choosing its place on the sheet (the pictures'
// surface's viewport), not by attaching a buffer of its own. The buffer stays attached from one
// picture to the next, so the compositor releases none (a message that would wake the program
// each time), and a compositor that keeps the buffer in a texture of its own uploads the sheet
// once. Its memory is written once, before the compositor first sees the buffer, and never
// again: the compositor may read it at any time after.
class WaylandPictureSheet
{
public:
    // A sheet with `places` places, the number of pictures it waits for.
    WaylandPictureSheet(wl_shm *shm, std::size_t places) : shm(shm), places(places) {}

    // Takes the picture for the next place; when every place has its picture, the sheet is
    // written into memory that the compositor maps, which the program does not map itself, so
    // the pictures are not counted twice in its memory. A picture held already, a null one, one
    // of another size than the first, or one beyond the places is left.
    void add(const QPixmap &picture);
    // The place of the picture on the sheet, if it has one.
    std::optional<std::size_t> find(const QPixmap &picture) const;
    // The buffer of the whole sheet once it is written; nullptr before, or where the system gave
    // no shared memory for it.
    wl_buffer *buffer() const { return sheet.get(); }
    // The part of the sheet that shows the top-left `pixels` of the picture at `index` (all of it
    // where it is smaller), in the sheet's pixels.
    QRect placeOf(std::size_t index, QSize pixels) const;

private:
    void write();

    wl_shm *shm;
    std::size_t places;
    std::vector<qint64> cacheKeys; // of the QPixmaps taken, in the order of their places
    std::vector<QPixmap> waiting;  // the pictures taken, until the sheet is written
    QSize pictureSize;
    WaylandOwned<wl_shm_pool> pool;
    WaylandOwned<wl_buffer> sheet;
};
