#!/usr/bin/env bash
# Fails, naming the places, when the program speaks X11 or Wayland, or reaches into Qt's own
# platform and private headers, outside the rooms for them: xcb only in window/x11/, libwayland
# only in window/wayland/, and Qt's platform (qpa/) and private headers, which change with every
# Qt release, only where Qt's Wayland window must be reached beneath its public API. And when a
# room's own headers are included outside it and the one list of the rooms
# (window/platformrooms.cpp): what is below them, the failure report among it, reaches them only
# through the window system's interfaces.
set -uo pipefail
status=0
check() { # $1 what is included, $2 an extended regex of the included name, $3 the one room allowed
    local found
    found=$(grep -rnE "#include *[<\"]($2)" engine controls window --include='*.cpp' --include='*.h' |
        grep -v "^$3/")
    if [[ -n $found ]]; then
        echo "$1 included outside $3/:" >&2
        echo "$found" >&2
        status=1
    fi
}
check '<xcb/...>' 'xcb/' window/x11
check '<wayland-...>' 'wayland-' window/wayland
check "Qt's platform or private headers" 'qpa/|([^>"]*/)?private/|[^>"]*_p\.h[>"]' window/wayland
rooms=$(grep -rnE '#include "window/(x11|wayland)/' engine controls window --include='*.cpp' \
    --include='*.h' | grep -vE '^window/(x11|wayland)/|^window/platformrooms\.cpp:')
if [[ -n $rooms ]]; then
    echo "a platform room's header included outside it and window/platformrooms.cpp:" >&2
    echo "$rooms" >&2
    status=1
fi
exit $status
