#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

// A client of the X server of its own, next to the program under test: finds the program's
// window, takes screenshots of it, and sends input through the XTEST extension as a user's
// devices would.
class ScreenProbe
{
public:
    struct Window
    {
        std::uint32_t id;
        QPoint origin; // of the client area, in root coordinates
    };

    ScreenProbe();
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe &) = delete;
    ScreenProbe &operator=(const ScreenProbe &) = delete;

    // The viewable top-level window with a client area of width x height, if one is mapped.
    std::optional<Window> findWindow(int width, int height) const;
    // What the screen shows of an area in root coordinates, whatever window drew it; a null image
    // when the server does not give it. With rows given (counted from the area's top), only those
    // are read and the rest stay black: far cheaper for a grab loop.
    QImage grab(QRect area, const std::vector<int> &rows = {}) const;

    void focus(const Window &window) const;
    struct Key
    {
        std::uint8_t code;
        bool shifted; // the keysym is on the key's Shift level
    };
    // The key that carries keysym, without a modifier where the keyboard has one such.
    Key keyOf(std::uint32_t keysym) const;
    // Presses and releases a key, with Shift held around it for a shifted one; returns once the
    // server has taken every stroke.
    void typeKey(Key key) const;
    void movePointer(QPoint root) const;
    void clickLeft() const;

private:
    void fakeInput(std::uint8_t type, std::uint8_t detail, QPoint root = {}) const;
    void sync() const;

    xcb_connection_t *connection;
    std::uint32_t root = 0;
};
