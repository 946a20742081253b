#pragma once

#include "window/windowsystem/windowsystem.h"

#include <memory>

class QWidget;
class WaylandServerFrames;
struct wl_display;

// The viewer's window on a Wayland compositor: the frames the compositor holds, and the flush.
// Qt sends the requests it has queued, a committed picture among them, only when its pump finds
// no events of the compositor waiting; but the compositor's answers to the last picture (buffer
// released, frame done) are waiting at the next pump, so two pictures would go out together and
// the compositor show only the later. Where Qt connects anew after the compositor's went, the
// frames follow it there.
class WaylandWindowSystem final : public WindowSystem
{
public:
    // The application's display for the given top-level window, or nullptr when Qt does not run
    // on Wayland. Where the compositor cannot hold the frames, says so once on stderr, and the
    // pictures are repainted into the window.
    static std::unique_ptr<WaylandWindowSystem> create(QWidget &window);
    ~WaylandWindowSystem() override;

    void keep(const QPixmap &picture) override;
    // On the pictures' subsurface where it can, paced there, else a repaint that Qt commits with
    // the window.
    void present(PictureBox &box) override;
    // Sends the picture held back while the compositor was not ready, if it is ready now, and
    // every queued request; after Qt connected anew, first makes the frames anew there.
    void idle() override;
    // Drops the frames' part on the old connection; the window repaints the pictures until
    // idle() makes it anew on Qt's new one.
    void leaveBrokenConnection() override;
    bool holdsEnlargedWindowsToTheirSize(const QWindow &window) const override;
    const char *showingWaitsFor() const override
    {
        return "the compositor to configure the window";
    }

private:
    WaylandWindowSystem(wl_display *display, std::unique_ptr<WaylandServerFrames> frames);
    void rejoin();

    wl_display *display; // Qt's, nullptr from a broken connection to its successor
    std::unique_ptr<WaylandServerFrames> frames;
    bool reconnected = false; // Qt has made its new connection; the frames are not there yet
};
