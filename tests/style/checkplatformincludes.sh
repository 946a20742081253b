#!/usr/bin/env bash
# Fails, naming the places, when the program speaks X11 or Wayland outside the rooms for them:
# xcb only in window/x11/, libwayland only in window/wayland/; and when a room's headers are
# included outside it and the one list of the rooms (window/platformrooms.cpp): what is below
# them, the failure report among it, reaches them only through the window system's interfaces.
set -uo pipefail
status=0
check() { # $1 the header prefix, $2 the one room allowed to include it
    local found
    found=$(grep -rnE "#include <$1" engine controls window --include='*.cpp' --include='*.h' |
        grep -v "^$2/")
    if [[ -n $found ]]; then
        echo "<$1...> included outside $2/:" >&2
        echo "$found" >&2
        status=1
    fi
}
check 'xcb/' window/x11
check 'wayland-' window/wayland
rooms=$(grep -rnE '#include "window/(x11|wayland)/' engine controls window --include='*.cpp' \
    --include='*.h' | grep -vE '^window/(x11|wayland)/|^window/platformrooms\.cpp:')
if [[ -n $rooms ]]; then
    echo "a platform room's header included outside it and window/platformrooms.cpp:" >&2
    echo "$rooms" >&2
    status=1
fi
exit $status
