/*
 * Times how long a window's client takes to answer a ping, over a display connection of its own
 * that closes on return and on a throw. It selects events on the root window, sends the ping, then
 * reads events until isAnswer accepts one or the time is up. The atoms, the stamp and the window
 * id that build the message also identify its answer.
 */
#include "windowping.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <poll.h>

namespace {
// Events that another client sent carry this bit in their type.
constexpr std::uint8_t sentEventBit = 0x80;
// Tells this ping's answer from any other: the time stamp field is the client's to echo.
constexpr std::uint32_t pingStamp = 0x52564950;

struct Disconnect
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// The 0 for only_if_exists makes the server create a name it does not know yet, so only a null
// reply is a failure.
xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data());
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) {
        throw std::runtime_error("cannot look up the atom " + std::string(name));
    }
    const xcb_atom_t found = reply->atom;
    std::free(reply);
    return found;
}

// The answer comes through SendEvent with the top bit set, so that bit is masked off first: 0xA1
// becomes 0x21, a client message. The cast must wait for this check, as errors (type 0) and other
// events share the queue.
bool isAnswer(const xcb_generic_event_t *event, xcb_window_t window, xcb_atom_t protocols,
              xcb_atom_t ping)
{
    if ((event->response_type & ~sentEventBit) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
    return message->type == protocols && message->data.data32[0] == ping &&
           message->data.data32[1] == pingStamp && message->data.data32[2] == window;
}
} // namespace

qint64 WindowPing::roundTripMs(const QString &windowId, int timeoutMs)
{
    int screenNumber = 0;
    const Connection connection(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get())) {
        throw std::runtime_error("cannot connect to the display to ping a window");
    }
    xcb_connection_t *c = connection.get();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    const auto window = xcb_window_t(windowId.toULong(nullptr, 0));
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");

    // The answer is sent to the root window, for the window manager. The desktop conventions
    // name the substructure event masks for it, but Qt sends it to structure listeners: listen as
    // either.
    const std::uint32_t rootEvents =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Selected before the ping goes out, or a quick answer could pass unseen.
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = pingStamp;
    message.data.data32[2] = window;
    // An empty event mask delivers the message to the client that created the window, whatever
    // events it selected.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    // Polling the descriptor does not send buffered requests; without the flush the ping would
    // stay here.
    xcb_flush(c);

    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Empties xcb's own queue before sleeping: events already read from the socket no longer
        // make it readable.
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            const bool answered = isAnswer(event, window, protocols, ping);
            std::free(event);
            if (answered) {
                return waited.elapsed();
            }
        }
        // Other events do not extend the deadline: of 500 ms, 120 already spent leave 380. A
        // broken connection also gives -1.
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || xcb_connection_has_error(c)) {
            return -1;
        }
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&readable, 1, int(left));
    }
}
