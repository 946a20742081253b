/*
 * Holds the newest message of the Wayland library in one fixed buffer under a lock, for a later
 * call to read out trimmed.
 */
#include "window/wayland/waylandcomplaints.h"

#include <QString>

#include <wayland-client-core.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
// The library writes from whichever thread reads the connection.
std::mutex complaintLock;
std::array<char, 1024> complaint{};

void keepComplaint(const char *format, va_list arguments)
{
    const std::lock_guard<std::mutex> hold(complaintLock);
    // A longer message is cut to 1023 bytes and a terminating zero.
    std::vsnprintf(complaint.data(), complaint.size(), format, arguments);
}
} // namespace

void keepWaylandComplaints()
{
    wl_log_set_handler_client(keepComplaint);
}

QString lastWaylandComplaint()
{
    const std::lock_guard<std::mutex> hold(complaintLock);
    return QString::fromLocal8Bit(complaint.data()).trimmed();
}
