/*
 * Waits for one server round trip to read the window's depth from its geometry; a failed request
 * gives 0.
 */
#include "window/x11/x11colourdepth.h"

#include <xcb/xcb.h>

#include <cstdlib>

int x11WindowDepth(xcb_connection_t *connection, std::uint32_t window)
{
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const int depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    return depth;
}
