#include "window/x11windowhints.h"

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
constexpr std::string_view hintsName = "_MOTIF_WM_HINTS";
constexpr std::uint8_t hintsFormat = 32;
} // namespace

void offerNoResize(xcb_connection_t *connection, std::uint32_t window)
{
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, std::uint16_t(hintsName.size()), hintsName.data()), nullptr);
    if (!atom) {
        return;
    }
    const std::array<std::uint32_t, 5> hints = {
        functionsGiven | decorationsGiven,
        moveFunction | minimizeFunction | closeFunction,
        borderDecoration | titleDecoration | menuDecoration | minimizeDecoration,
        0, // input mode: modeless
        0, // status
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, atom->atom,
                        hintsFormat, std::uint32_t(hints.size()), hints.data());
    std::free(atom);
}
