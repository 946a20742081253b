/*
 * Uploads pictures to the X server once as pixmaps, then shows one by asking the server to copy it
 * into the window. Creation comes first and yields nothing unless the window's pixel layout
 * matches QImage's RGB32, so uploads need no per-server conversion. Adding a picture records its
 * pixmap under the QPixmap's cache key, and the later check and copy look it up by that key. One
 * graphics context, made with the window's depth, serves both uploads and copies.
 */
#include "window/x11/x11serverframes.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr std::uint8_t trueColourDepth = 24;
constexpr std::uint8_t pixelBits = 32;
constexpr std::uint32_t redMask = 0xff0000;
constexpr std::uint32_t greenMask = 0x00ff00;
constexpr std::uint32_t blueMask = 0x0000ff;
// The fixed part of a PutImage request, in bytes.
constexpr std::size_t putImageHeader = 24;

// Walks every screen, depth and visual in the setup data. The result points into that data, which
// belongs to the connection, so it must not be freed; an unknown id gives null, which
// serverTakesRgb32 accepts as a no.
const xcb_visualtype_t *findVisual(const xcb_setup_t *setup, xcb_visualid_t id)
{
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id) {
                    return visuals.data;
                }
            }
        }
    }
    return nullptr;
}

// QImage's RGB32 is the server's ZPixmap layout when the server stores 24-bit true colour in
// 32-bit little-endian pixels.
bool serverTakesRgb32(const xcb_setup_t *setup, const xcb_visualtype_t *visual)
{
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || visual->red_mask != redMask ||
        visual->green_mask != greenMask || visual->blue_mask != blueMask ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return false;
    }
    // The entry for depth 24 decides alone. With 32-bit pixels and 32-bit row padding a row has no
    // filler: 508 pixels take exactly 2032 bytes, as in the QImage. A server that lists no such
    // depth is refused.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats)) {
        if (formats.data->depth == trueColourDepth) {
            return formats.data->bits_per_pixel == pixelBits &&
                   formats.data->scanline_pad == pixelBits;
        }
    }
    return false;
}
} // namespace

std::unique_ptr<X11ServerFrames> X11ServerFrames::create(xcb_connection_t *connection,
                                                         QWidget &window, int windowDepth)
{
    if (windowDepth != trueColourDepth) {
        return nullptr;
    }
    // Waits for the server's answer, so the cheap depth test comes first. A failed request gives
    // null, which counts as unusable.
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, std::uint32_t(window.winId())), nullptr);
    const bool usable =
        attributes && serverTakesRgb32(xcb_get_setup(connection),
                                       findVisual(xcb_get_setup(connection), attributes->visual));
    // xcb allocates replies with malloc and leaves them to the caller; the visual has been read by
    // now, and freeing null is harmless.
    std::free(attributes);
    if (!usable) {
        return nullptr;
    }
    return std::unique_ptr<X11ServerFrames>(
        new X11ServerFrames(connection, window, trueColourDepth));
}

X11ServerFrames::X11ServerFrames(xcb_connection_t *connection, const QWidget &topLevel,
                                 std::uint8_t depth)
    : connection(connection), topLevel(topLevel), window(std::uint32_t(topLevel.winId())),
      depth(depth), gc(xcb_generate_id(connection))
{
    // A copy from a pixmap has no obscured source to report; without this the server would send
    // a NoExpose event back for every frame.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

X11ServerFrames::~X11ServerFrames()
{
    for (const ServerPixmap &pixmap : pixmaps) {
        xcb_free_pixmap(connection, pixmap.id);
    }
    xcb_free_gc(connection, gc);
    // xcb only buffers requests, so the frees are pushed out here rather than left waiting for a
    // later flush.
    xcb_flush(connection);
}

void X11ServerFrames::add(const QPixmap &picture)
{
    if (picture.isNull() || find(picture)) {
        return;
    }
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const std::uint32_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, pixmap, window, std::uint16_t(image.width()),
                      std::uint16_t(image.height()));
    // A picture may be larger than one request can carry: send it in bands of rows.
    const std::size_t requestBytes = std::size_t(xcb_get_maximum_request_length(connection)) * 4;
    const auto stride = std::size_t(image.bytesPerLine());
    // With a limit of 262140 bytes and rows of 2032 bytes, (262140 - 24) / 2032 gives 128 rows, so
    // 764 rows go as five bands of 128 and one of 124. The minimum of 1 keeps the loop advancing.
    const int rowsPerRequest =
        int(std::max<std::size_t>(1, (requestBytes - putImageHeader) / stride));
    for (int top = 0; top < image.height(); top += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc,
                      std::uint16_t(image.width()), std::uint16_t(rows), 0, std::int16_t(top), 0,
                      depth, std::uint32_t(stride * std::size_t(rows)), image.constScanLine(top));
    }
    // Keyed by the caller's pixmap, not the converted image, because later lookups are made with
    // that pixmap.
    pixmaps.push_back({picture.cacheKey(), pixmap});
}

const X11ServerFrames::ServerPixmap *X11ServerFrames::find(const QPixmap &picture) const
{
    const auto found =
        std::find_if(pixmaps.cbegin(), pixmaps.cend(),
                     [key = picture.cacheKey()](auto pixmap) { return pixmap.cacheKey == key; });
    return found == pixmaps.cend() ? nullptr : &*found;
}

bool X11ServerFrames::canCopy(const QPixmap &picture) const
{
    // The server copies pixel for pixel, so a picture made for ratio 1 is refused on a window at
    // 1.5.
    return find(picture) && picture.devicePixelRatio() == topLevel.devicePixelRatioF();
}

void X11ServerFrames::copy(const QPixmap &picture, QRect target)
{
    const ServerPixmap *const pixmap = find(picture);
    if (!pixmap || target.isEmpty()) {
        return;
    }
    // Rounded as Qt rounds the window's own geometry on a scaled screen, so the copy meets the
    // border that Qt paints around it without a gap or an overlap.
    const qreal ratio = topLevel.devicePixelRatioF();
    // At a ratio of 1.5, a target at (2, 2) of 508 x 384 becomes (3, 3) and 762 x 576 device
    // pixels.
    const QPoint at = (QPointF(target.topLeft()) * ratio).toPoint();
    const QSize size = (QSizeF(target.size()) * ratio).toSize();
    // Reads from the pixmap's corner, so the target must start where the picture's top-left
    // belongs. The request is only queued here, without a flush.
    xcb_copy_area(connection, pixmap->id, window, gc, 0, 0, std::int16_t(at.x()),
                  std::int16_t(at.y()), std::uint16_t(size.width()), std::uint16_t(size.height()));
}
