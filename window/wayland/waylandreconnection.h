#pragma once

// Qt's Wayland plugin makes a new connection when the compositor's goes, where it is asked to
// (QT_WAYLAND_RECONNECT, from Qt 6.6 on): a desktop that restarts its compositor behind a socket
// it keeps (KDE Plasma's) sets that for its programs. Qt says "The Wayland connection broke" on
// the main thread and then, at once, connects anew, without closing the old connection: from
// then on nothing made on the old one may be touched (WaylandWindowSystem::leaveBrokenConnection).
// Where no compositor answers, Qt ends the program with no word of its own.
namespace WaylandReconnection {
// Whether Qt makes a new connection once it has said that the connection broke: it is asked
// to, and a compositor answers on the display's socket now.
bool qtReconnects();
} // namespace WaylandReconnection
