#pragma once

#include <memory>

class QWidget;
class WindowSystem;

// The platform rooms the program knows, X11 and Wayland, in the order they are tried.

// The window system of the platform that Qt runs on, once the window exists; on another
// platform (offscreen), one that does nothing.
std::unique_ptr<WindowSystem> chooseWindowSystem(QWidget &window);

// The failure report, with each room's reading of Qt's messages (see endOnFailureAsRead); called
// before the application object, so that a platform that does not start is reported too.
void endOnPlatformFailure();
