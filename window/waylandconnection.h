#pragma once

#include <QString>

struct wl_display;

// Qt's connection to the Wayland compositor. Qt sends the requests it has queued, a committed
// picture among them, only when its pump finds no events of the compositor waiting; but the
// compositor's answers to the last picture (buffer released, frame done) are waiting at the
// next pump, so two pictures would go out together and the compositor show only the later.
class WaylandConnection
{
public:
    // The application's connection; one that does nothing on any other window system. From
    // then on the Wayland library's complaints are kept rather than written to stderr.
    static WaylandConnection ofApplication();

    // The Wayland library's last complaint, or an empty string: for an error of the protocol,
    // which request the compositor refused and why.
    static QString lastComplaint();

    // Sends every queued request now.
    void flush() const;

private:
    explicit WaylandConnection(wl_display *display) : display(display) {}

    wl_display *display;
};
