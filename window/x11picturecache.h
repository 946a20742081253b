#pragma once

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QPixmap;
class QWidget;
struct xcb_connection_t;

// The frame pictures kept in the X server. Showing one is then a copy between two drawables of
// the server: no pixel is converted, painted or sent per frame, which is most of what a repaint
// through Qt's backing store costs. It matters most on a scaled screen, where a repaint sends
// four times the pixels each tick: a server busy with other clients then takes two pictures
// together, and the first of them is on screen for a few milliseconds or not at all.
class X11PictureCache
{
public:
    // A cache for the given top-level window, or nullptr where pictures cannot be shown this way
    // (not X11, or a pixel format other than 32-bit true colour).
    static std::unique_ptr<X11PictureCache> create(xcb_connection_t *connection, QWidget &window);
    ~X11PictureCache();

    X11PictureCache(const X11PictureCache &) = delete;
    X11PictureCache &operator=(const X11PictureCache &) = delete;

    // Sends the picture to the server once, in its own pixels.
    void add(const QPixmap &picture);
    bool contains(const QPixmap &picture) const;
    // The picture is in the server, and its pixels are the window's: a copy needs no scaling.
    bool canDraw(const QPixmap &picture) const;
    // Copies the top-left of the picture onto the window; target is in the window's logical
    // pixels, as its widgets measure.
    void draw(const QPixmap &picture, QRect target) const;

private:
    struct ServerPixmap
    {
        qint64 cacheKey; // of the QPixmap it holds
        std::uint32_t id;
    };

    X11PictureCache(xcb_connection_t *connection, const QWidget &topLevel, std::uint8_t depth);
    const ServerPixmap *find(const QPixmap &picture) const;

    xcb_connection_t *connection;
    const QWidget &topLevel;
    std::uint32_t window;
    std::uint8_t depth;
    std::uint32_t gc;
    std::vector<ServerPixmap> pixmaps; // a dozen: looked through, not hashed
};
