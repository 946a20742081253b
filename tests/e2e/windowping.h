#pragma once

#include <QString>

// Asks the client of a window whether it still responds, as a window manager does: a
// _NET_WM_PING message to the window, whose client sends it back to the root window.
namespace WindowPing {
// Milliseconds until the answer came, or -1 when none came within timeoutMs. Throws when the
// display cannot be reached.
qint64 roundTripMs(const QString &windowId, int timeoutMs);
} // namespace WindowPing
