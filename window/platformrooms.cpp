/*
 * Tries each platform in turn for a window system, and gathers the platforms' message readers for
 * the failure report.
 */
#include "window/platformrooms.h"

#include "window/failurereport.h"
#include "window/wayland/waylandmessages.h"
#include "window/wayland/waylandwindowsystem.h"
#include "window/x11/x11messages.h"
#include "window/x11/x11windowsystem.h"

#include <vector>

std::unique_ptr<WindowSystem> chooseWindowSystem(QWidget &window)
{
    if (auto x11 = X11WindowSystem::create(window)) {
        return x11;
    }
    if (auto wayland = WaylandWindowSystem::create(window)) {
        return wayland;
    }
    // Both create() calls gave null: an object of the base class itself stands in, so the result
    // is never null.
    return std::make_unique<WindowSystem>();
}

void endOnPlatformFailure()
{
    std::vector<std::unique_ptr<const PlatformMessages>> platforms;
    platforms.push_back(std::make_unique<X11Messages>());
    platforms.push_back(std::make_unique<WaylandMessages>());
    endOnFailureAsRead(std::move(platforms));
}
