#pragma once

class QIcon;

// The program's icon as the package installs it, carried at the sizes X11 window managers show
// in title bars and task switchers. Wayland compositors find the icon by the app id instead.
QIcon carriedWindowIcon();
