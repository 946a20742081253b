#include "window/x11/x11windowhints.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {
// The Motif window manager hints, which window managers still read: which of the fields follow,
// what the window manager may do to the window and what it draws around it.
constexpr std::uint32_t functionsGiven = 1 << 0;
constexpr std::uint32_t decorationsGiven = 1 << 1;
constexpr std::uint32_t moveFunction = 1 << 2;
constexpr std::uint32_t minimizeFunction = 1 << 3;
constexpr std::uint32_t closeFunction = 1 << 5;
constexpr std::uint32_t borderDecoration = 1 << 1;
constexpr std::uint32_t titleDecoration = 1 << 3;
constexpr std::uint32_t menuDecoration = 1 << 4;
constexpr std::uint32_t minimizeDecoration = 1 << 5;
constexpr std::uint8_t propertyFormat = 32;
// A _NET_WM_STATE request: remove the states named, asked by an ordinary application.
constexpr std::uint32_t removeState = 0;
constexpr std::uint32_t fromApplication = 1;

// The atoms of the names, asked for together so that start-up waits for one round trip, not one
// per name.
template <std::size_t count>
std::array<std::uint32_t, count> atoms(xcb_connection_t *connection,
                                       const std::array<std::string_view, count> &names)
{
    std::array<xcb_intern_atom_cookie_t, count> asked{};
    for (std::size_t i = 0; i < count; ++i) {
        asked[i] = xcb_intern_atom(connection, 0, std::uint16_t(names[i].size()), names[i].data());
    }
    std::array<std::uint32_t, count> found{};
    for (std::size_t i = 0; i < count; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, asked[i], nullptr);
        found[i] = reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    return found;
}
} // namespace

X11WindowHints::X11WindowHints(xcb_connection_t *connection, std::uint32_t window)
    : connection(connection), window(window),
      root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
{
    const auto found =
        atoms(connection, std::to_array<std::string_view>(
                              {"_MOTIF_WM_HINTS", "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ",
                               "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_FULLSCREEN"}));
    motifHints = found[0];
    state = found[1];
    maximizedAcross = found[2];
    maximizedDown = found[3];
    fullScreen = found[4];
}

void X11WindowHints::offerNoResize()
{
    const std::array<std::uint32_t, 5> hints = {
        functionsGiven | decorationsGiven,
        moveFunction | minimizeFunction | closeFunction,
        borderDecoration | titleDecoration | menuDecoration | minimizeDecoration,
        0, // input mode: modeless
        0, // status
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motifHints, motifHints,
                        propertyFormat, std::uint32_t(hints.size()), hints.data());
}

void X11WindowHints::leaveMaximizedAndFullScreen()
{
    // One request names at most two states.
    for (const auto &[first, second] : {std::array{maximizedAcross, maximizedDown},
                                        std::array{fullScreen, std::uint32_t(XCB_ATOM_NONE)}}) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = propertyFormat;
        request.window = window;
        request.type = state;
        request.data.data32[0] = removeState;
        request.data.data32[1] = first;
        request.data.data32[2] = second;
        request.data.data32[3] = fromApplication;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
    }
}
