#pragma once

#include "window/windowsystem/windowsystem.h"

#include <memory>

struct wl_display;

// The viewer's window on a Wayland compositor. Qt sends the requests it has queued, a committed
// picture among them, only when its pump finds no events of the compositor waiting; but the
// compositor's answers to the last picture (buffer released, frame done) are waiting at the
// next pump, so two pictures would go out together and the compositor show only the later.
class WaylandWindowSystem final : public WindowSystem
{
public:
    // The application's display, or nullptr when Qt does not run on Wayland.
    static std::unique_ptr<WaylandWindowSystem> create();

    // Sends every queued request now.
    void afterDrawing(bool pictureDrawn) override;
    bool answersEnlargedStatesAtTheirSize(const QWindow &window) const override;

private:
    explicit WaylandWindowSystem(wl_display *display) : display(display) {}

    wl_display *display;
};
