#pragma once

#include "window/windowsystem/serverframes.h"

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
class X11ServerFrames final : public ServerFrames
{
public:
    // Frames for the given top-level window of the given depth (x11WindowDepth), or nullptr
    // where pictures cannot be shown this way (a pixel format other than 32-bit true colour).
    static std::unique_ptr<X11ServerFrames> create(xcb_connection_t *connection, QWidget &window,
                                                   int windowDepth);
    ~X11ServerFrames() override;

    void add(const QPixmap &picture) override;
    bool canDraw(const QPixmap &picture) const override;
    bool draw(const QPixmap &picture, QRect target) override;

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
