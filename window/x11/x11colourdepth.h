#pragma once

#include <cstdint>

struct xcb_connection_t;

// The bits per pixel of the window in the X server, 0 if the server does not say.
int x11WindowDepth(xcb_connection_t *connection, std::uint32_t window);

// Qt paints X11 windows only in true colour of 15 bits a pixel or more; on a display with a
// colour palette (8 bits) it paints nothing and warns at every repaint.
constexpr int leastPaintableDepth = 15;
