#pragma once

#include <functional>

// Qt's Wayland plugin makes a new connection when the compositor's goes, where it is asked to
// (QT_WAYLAND_RECONNECT, from Qt 6.6 on): a desktop that restarts its compositor behind a socket
// it keeps (KDE Plasma's) sets that for its programs. Qt says "The Wayland connection broke" on
// the main thread and then, at once, connects anew, without closing the old connection: from
// then on nothing made on the old one may be touched. Where no compositor answers, Qt ends the
// program with no word of its own.
class WaylandReconnection
{
public:
    // While it lives, `broke` is called on the main thread when Qt is about to make its new
    // connection, while the old one still stands: what was made on it goes now.
    explicit WaylandReconnection(std::function<void()> broke);
    ~WaylandReconnection();

    WaylandReconnection(const WaylandReconnection &) = delete;
    WaylandReconnection &operator=(const WaylandReconnection &) = delete;

    // Whether Qt makes a new connection once it has said that the connection broke: it is asked
    // to, and a compositor answers on the display's socket now.
    static bool qtReconnects();
    // Qt has said that the connection broke and will reconnect: tells the one that lives.
    static void connectionBroke();

private:
    std::function<void()> broke;
};
