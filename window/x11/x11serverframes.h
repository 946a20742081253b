#pragma once

#include <QRect>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

class QPixmap;
class QWidget;
struct xcb_connection_t;

// The frame pictures kept in the X server as pixmaps. Showing one is then a copy between two
// drawables of the server. It matters most on a scaled screen, where a repaint sends four times
// the pixels each tick: a server busy with other clients then takes two pictures together, and
// the first of them is on screen for a few milliseconds or not at all.
class X11ServerFrames final
{
public:
    // Frames for the given top-level window of the given depth (x11WindowDepth), or nullptr
    // where pictures cannot be shown this way (a pixel format other than 32-bit true colour).
    static std::unique_ptr<X11ServerFrames> create(xcb_connection_t *connection, QWidget &window,
                                                   int windowDepth);
    ~X11ServerFrames();
    X11ServerFrames(const X11ServerFrames &) = delete;
    X11ServerFrames &operator=(const X11ServerFrames &) = delete;

    // Sends the picture to the server once, in its own pixels.
    void add(const QPixmap &picture);
    // The picture is in the server, and its pixels are the window's: a copy needs no scaling.
    bool canCopy(const QPixmap &picture) const;
    // Copies the top-left of a picture that canCopy onto the window; the target is in the
    // window's logical pixels, as its widgets measure.
    void copy(const QPixmap &picture, QRect target);

private:
    struct ServerPixmap
    {
        qint64 cacheKey; // of the QPixmap it holds
        std::uint32_t id;
    };

    X11ServerFrames(xcb_connection_t *connection, const QWidget &topLevel, std::uint8_t depth);
    const ServerPixmap *find(const QPixmap &picture) const;

    xcb_connection_t *connection;
    const QWidget &topLevel;
    std::uint32_t window;
    std::uint8_t depth;
    std::uint32_t gc;
    std::vector<ServerPixmap> pixmaps; // a dozen: looked through, not hashed
};
