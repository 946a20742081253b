#pragma once

#include <cstdint>

struct xcb_connection_t;

// What the program tells the window manager about its fixed window, beyond the size hints that
// Qt sets: some window managers go by other hints, or enlarge a window in spite of them.
class X11WindowHints
{
public:
    X11WindowHints(xcb_connection_t *connection, std::uint32_t window);

    // Offers a window that may be moved, minimized and closed, but neither resized nor
    // maximized. Qt's own hints always offer both for a window with a title bar.
    void offerNoResize();

    // Asks for the window to leave any maximized or full-screen state; Qt does not see a window
    // maximized in one direction only, and a window manager keeps such a window at its size.
    void leaveMaximizedAndFullScreen();

private:
    xcb_connection_t *connection;
    std::uint32_t window;
    std::uint32_t root;
    std::uint32_t motifHints;
    std::uint32_t state;
    std::uint32_t maximizedAcross;
    std::uint32_t maximizedDown;
    std::uint32_t fullScreen;
};
