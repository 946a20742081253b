#pragma once

#include <cstdint>

struct xcb_connection_t;

// Offers the window manager a window that it may move, minimize and close, but neither resize
// nor maximize. Qt's own hints always offer both for a window with a title bar, and some window
// managers go by them rather than by the window's fixed size.
void offerNoResize(xcb_connection_t *connection, std::uint32_t window);
