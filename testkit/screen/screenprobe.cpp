/*
 * Talks to the X server over one XCB connection that lives as long as the object: the constructor
 * opens it and checks for XTEST, and the destructor closes it. Queries wait for their replies and
 * own them through a freeing pointer. Input goes out as unchecked requests through fakeInput, and
 * the public input methods end with sync, so the server has handled the strokes before the caller
 * goes on.
 */
#include "testkit/screen/screenprobe.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {
constexpr std::uint8_t trueColourDepth = 24;

// XCB hands out replies allocated with malloc, and the caller has to release them with free, not
// delete.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> own(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}
} // namespace

ScreenProbe::ScreenProbe() : connection(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns an object even on failure, and it must still be disconnected. The
    // destructor does not run when the constructor throws, so both failure paths disconnect by
    // hand.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        throw std::runtime_error("cannot connect to the X server");
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto version = own(
        xcb_test_get_version_reply(connection, xcb_test_get_version(connection, 2, 2), nullptr));
    if (!version) {
        xcb_disconnect(connection);
        throw std::runtime_error("the X server has no XTEST extension");
    }
}

ScreenProbe::~ScreenProbe()
{
    xcb_disconnect(connection);
}

std::optional<ScreenProbe::Window> ScreenProbe::findWindow(int width, int height) const
{
    auto tree = own(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree) {
        return std::nullopt;
    }
    // The array lies inside the reply, so tree must outlive it. The server lists children from the
    // bottom of the stack to the top, hence the loop from the end.
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Topmost first: the window the user would see.
    for (int i = count - 1; i >= 0; --i) {
        auto attributes = own(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        // A window can vanish between the listing and this request; its reply is then null and the
        // window is passed over.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        auto geometry = own(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr));
        if (!geometry || geometry->width != width || geometry->height != height) {
            continue;
        }
        // X reports the outer corner of the border, while width and height leave the border out.
        // With x 100 and a border of 2 the client area starts at 102.
        return Window{children[i], QPoint(geometry->x + geometry->border_width,
                                          geometry->y + geometry->border_width)};
    }
    return std::nullopt;
}

QImage ScreenProbe::grab(QRect area, const std::vector<int> &rows) const
{
    // Contiguous rows make one strip, read with one request; no rows means the whole area.
    struct Strip
    {
        int top, height;
    };
    std::vector<Strip> strips;
    for (const int row : rows) {
        if (row < 0 || row >= area.height()) {
            continue;
        }
        // Rows join only when they come in ascending order: 3, 4, 5, 9 become the strips {3, 3}
        // and {9, 1}. If rows are given but all lie outside the area, no strip is made and the
        // result is wholly black.
        if (!strips.empty() && strips.back().top + strips.back().height == row) {
            ++strips.back().height;
        } else {
            strips.push_back({row, 1});
        }
    }
    if (rows.empty()) {
        strips.push_back({0, area.height()});
    }
    // All requests first, then all replies: one round trip for the lot. From the root window: what
    // is on the screen, whatever the program's window drew.
    std::vector<xcb_get_image_cookie_t> cookies;
    for (const Strip &strip : strips) {
        cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                        std::int16_t(area.x()), std::int16_t(area.y() + strip.top),
                                        std::uint16_t(area.width()), std::uint16_t(strip.height),
                                        ~0u));
    }
    QImage result(area.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    bool complete = true;
    const auto rowBytes = std::size_t(area.width()) * 4;
    for (std::size_t i = 0; i < strips.size(); ++i) {
        auto image = own(xcb_get_image_reply(connection, cookies[i], nullptr));
        if (!image || image->depth != trueColourDepth ||
            std::size_t(xcb_get_image_data_length(image.get())) <
                rowBytes * std::size_t(strips[i].height)) {
            // The loop goes on after a failure so that the reply to every remaining cookie is
            // still collected. One bad strip makes the whole result a null image.
            complete = false;
            continue;
        }
        // A 24-bit screen stores pixels as 32-bit little-endian 0xXXRRGGBB, as Format_RGB32 does.
        const std::uint8_t *data = xcb_get_image_data(image.get());
        for (int line = 0; line < strips[i].height; ++line) {
            std::memcpy(result.scanLine(strips[i].top + line), data + std::size_t(line) * rowBytes,
                        rowBytes);
        }
    }
    return complete ? result : QImage();
}

void ScreenProbe::focus(const Window &window) const
{
    // If the window later stops being viewable, the focus reverts to whatever window is under the
    // pointer.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window.id, XCB_CURRENT_TIME);
    sync();
}

ScreenProbe::Key ScreenProbe::keyOf(std::uint32_t keysym) const
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const std::uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    auto mapping = own(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, std::uint8_t(count)), nullptr));
    if (!mapping) {
        throw std::runtime_error("cannot read the keyboard mapping");
    }
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    // The first two levels of the core mapping are the plain and the shifted one.
    for (int level = 0; level < std::min(perKeycode, 2); ++level) {
        // The table is flat, perKeycode entries for each keycode: with 4 per keycode, entry 5 is
        // the shifted level of the second one. The level is the outer loop so that an unshifted
        // key wins over a shifted one with a lower keycode.
        for (int code = 0; code < count; ++code) {
            if (keysyms[code * perKeycode + level] == keysym) {
                return {std::uint8_t(first + code), level == 1};
            }
        }
    }
    throw std::runtime_error("no key carries keysym " + std::to_string(keysym));
}

void ScreenProbe::fakeInput(std::uint8_t type, std::uint8_t detail, QPoint at) const
{
    // XTEST reads the time field as a delay, and XCB_CURRENT_TIME is 0, so the event happens at
    // once. The position matters only for motion events.
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root, std::int16_t(at.x()),
                        std::int16_t(at.y()), 0);
}

// A round trip: every request sent before it has been carried out when it returns.
void ScreenProbe::sync() const
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void ScreenProbe::typeKey(Key key) const
{
    // Looked up before the first stroke, so that an exception from keyOf leaves no key held down.
    const std::uint8_t shift = key.shifted ? keyOf(XK_Shift_L).code : 0;
    if (key.shifted) {
        fakeInput(XCB_KEY_PRESS, shift);
    }
    fakeInput(XCB_KEY_PRESS, key.code);
    fakeInput(XCB_KEY_RELEASE, key.code);
    if (key.shifted) {
        fakeInput(XCB_KEY_RELEASE, shift);
    }
    sync();
}

void ScreenProbe::movePointer(QPoint at) const
{
    // A detail of 0 makes the position absolute in root coordinates; 1 would make it relative.
    fakeInput(XCB_MOTION_NOTIFY, 0, at);
    sync();
}

void ScreenProbe::clickLeft() const
{
    // The click lands wherever the pointer is, so movePointer has to come first.
    fakeInput(XCB_BUTTON_PRESS, 1);
    fakeInput(XCB_BUTTON_RELEASE, 1);
    sync();
}
