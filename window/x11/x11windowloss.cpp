#include "window/x11/x11windowloss.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {
// The high bit of an event's type says only that another client sent it.
constexpr std::uint8_t sentEventBit = 0x80;
} // namespace

X11WindowLoss::X11WindowLoss(QWidget &window) : window(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowLoss::~X11WindowLoss()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Qt asks for its windows' structure events, their destruction among them. A window Qt makes
// anew has a new id by the time the old one's destruction is read, so only a window destroyed
// while still the widget's own is one Qt did not destroy.
bool X11WindowLoss::nativeEventFilter(const QByteArray &eventType, void *message,
                                      [[maybe_unused]] qintptr *result)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~sentEventBit) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    if (destroyed->window != window.internalWinId()) {
        return false;
    }
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    return false;
}
