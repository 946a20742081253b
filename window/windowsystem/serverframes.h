#pragma once

#include <QRect>

class QPixmap;

// Frame pictures that the display keeps on its side, so that showing one is a copy there rather
// than a repaint through Qt's backing store: nothing is converted, painted or sent per frame.
class ServerFrames
{
public:
    virtual ~ServerFrames() = default;

    // Sends the picture to the display once, in its own pixels.
    virtual void add(const QPixmap &picture) = 0;
    // The picture is on the display's side, and its pixels are the window's: a copy needs no
    // scaling.
    virtual bool canDraw(const QPixmap &picture) const = 0;
    // Copies the top-left of the picture onto the window; target is in the window's logical
    // pixels, as its widgets measure. Not const: a display may pace what it is sent here. Says
    // whether the picture is shown this way; if not, the window repaints it itself.
    virtual bool draw(const QPixmap &picture, QRect target) = 0;
    // Called before the window repaints a picture itself: where the frames are shown above the
    // window rather than copied into it (Wayland), they must not hide that repaint. Where a
    // copy goes into the window itself (X11), the repaint covers it and nothing is needed.
    virtual void yieldToRepaint() {}

protected:
    ServerFrames() = default;
    ServerFrames(const ServerFrames &) = delete;
    ServerFrames &operator=(const ServerFrames &) = delete;
};
