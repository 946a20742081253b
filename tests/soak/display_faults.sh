#!/usr/bin/env bash
# The program facing a display that fails: it must end promptly with one line on stderr and a
# plain non-zero status, never hang, abort or dump core.
#   display_faults.sh PROGRAM lost KILL|TERM [fast]
#                                              the X server dies while the viewer runs (at its
#                                              fastest pace, busy drawing, with "fast")
#   display_faults.sh PROGRAM none unset|:N    there is no display to connect to
#   display_faults.sh PROGRAM none wayland     there is no Wayland compositor to connect to
#   display_faults.sh PROGRAM none runtime-dir Wayland asked for with no XDG_RUNTIME_DIR (a root
#                                              shell, su, cron): libwayland's own complaint too
#                                              must come in the program's one line
#   display_faults.sh PROGRAM none wayland-plugin
#                                              Wayland asked for without Qt's Wayland plugin
#                                              (qt6-wayland not installed): the line says what
#                                              to install
#   display_faults.sh PROGRAM compositor-lost KILL|TERM
#                                              the Wayland compositor ends while the viewer runs
#   display_faults.sh PROGRAM depth 8          an X display with a colour palette (8 bits a
#                                              pixel), on which the pictures cannot be shown
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xsession.sh
source "$here/xsession.sh"

program=$1
fault=$2
variant=$3
pace=${4:-start-up}

# A generous bound: the viewer notices within one tick, but CI machines are shared.
end_bound_s=5

# Checks how a program ended: status (as wait gives it) $1, wanted status $2 (or "nonzero"),
# stderr in file $3, and if given, a pattern that the line must match, $4.
check_ending() {
    local status=$1 wanted=$2 err=$3 pattern=${4:-} lines
    lines=$(wc -l <"$err")
    echo "status $status; stderr ($lines lines):"
    sed 's/^/  | /' "$err"
    if ((status > 128)); then
        fail "ended by signal $((status - 128)) ($(kill -l $((status - 128))))"
    fi
    if [[ $wanted == nonzero ]]; then
        ((status != 0)) || fail "ended with status 0"
    else
        ((status == wanted)) || fail "ended with status $status, not $wanted"
    fi
    # A last line without its newline still counts as a line.
    if [[ -s $err && $(tail -c 1 "$err" | od -An -c | tr -d ' ') != '\n' ]]; then
        lines=$((lines + 1))
    fi
    ((lines == 1)) || fail "wrote $lines lines to stderr, not one"
    grep -q '^radialview: ' "$err" || fail "the line does not start with 'radialview: '"
    if [[ -n $pattern ]]; then
        grep -qE "$pattern" "$err" || fail "the line does not say '$pattern'"
    fi
}

# Runs the program to its end with no further input, with stderr in $work/program.err: it must
# end within the bound with status 1 and one line matching $1. The rest of the arguments go to
# env before the program.
expect_refusal() {
    local pattern=$1 status=0
    shift
    env "$@" "$program" 2>"$work/program.err" &
    program_pid=$!
    remember "$program_pid"
    ended_within "$program_pid" "$end_bound_s" ||
        fail "still running ${end_bound_s} s after start: $(cat "$work/program.err")"
    wait "$program_pid" || status=$?
    forget "$program_pid"
    check_ending "$status" 1 "$work/program.err" "$pattern"
}

# Once the display's server (named $1) was made to end at $lost_at, in microseconds: the program
# must end within the bound with status $2 ("nonzero" for any but 0) and one line, matching $3 if
# given.
expect_end_after_loss() {
    local server=$1 wanted=$2 pattern=${3:-} took_ms status=0
    ended_within "$program_pid" "$end_bound_s" ||
        fail "still running ${end_bound_s} s after the $server went away"
    took_ms=$((($(now_us) - lost_at) / 1000))
    wait "$program_pid" || status=$?
    forget "$program_pid"
    echo "ended ${took_ms} ms after the $server got SIG$variant"
    check_ending "$status" "$wanted" "$work/program.err" "$pattern"
}

# Starts a headless weston with the socket $work/runtime/$1, and returns once clients can
# connect. Sets weston_pid.
start_weston() {
    weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 \
        --socket="$1" --log="$work/weston.log" &
    weston_pid=$!
    remember "$weston_pid"
    for _ in $(seq 200); do
        [[ -S $XDG_RUNTIME_DIR/$1 ]] && return
        kill -0 "$weston_pid" 2>/dev/null ||
            harness_failed "weston ended: $(cat "$work/weston.log")"
        sleep 0.05
    done
    harness_failed "weston did not start: $(cat "$work/weston.log")"
}

case $fault in
lost)
    start_xvfb
    "$program" 2>"$work/program.err" &
    program_pid=$!
    remember "$program_pid"
    window=$(wait_for_window "$program_pid")
    if [[ $pace == fast ]]; then
        # The top-left inner corner makes the pause count tiny: ticks follow each other without rest.
        xdotool mousemove --window "$window" 3 3
    fi
    # Let the main loop run a few ticks first, so the loss hits a running viewer.
    sleep 0.5
    kill "-$variant" "$xvfb_pid"
    lost_at=$(now_us)
    { wait "$xvfb_pid"; } 2>/dev/null || true
    forget "$xvfb_pid"
    # A server killed outright leaves its lock and socket behind. Two servers of other tests
    # starting at once could both take over the stale lock, and the later one's socket would
    # replace the earlier's: remove them while they are still the dead server's.
    number=${DISPLAY#:}
    if [[ $(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null) == "$xvfb_pid" ]]; then
        rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
    fi
    expect_end_after_loss "X server" nonzero
    ;;
none)
    if [[ $variant == wayland ]]; then
        expect_refusal 'display' -u DISPLAY WAYLAND_DISPLAY=absent QT_QPA_PLATFORM=wayland
    elif [[ $variant == runtime-dir ]]; then
        expect_refusal 'XDG_RUNTIME_DIR' -u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0 \
            QT_QPA_PLATFORM=wayland
    elif [[ $variant == wayland-plugin ]]; then
        # A copy of the program whose qt.conf points Qt at a plugin folder without platforms.
        mkdir -p "$work/bin" "$work/plugins/platforms"
        cp "$program" "$work/bin/radialview"
        printf '[Paths]\nPlugins=%s\n' "$work/plugins" >"$work/bin/qt.conf"
        program=$work/bin/radialview
        expect_refusal 'install qt6-wayland' -u DISPLAY WAYLAND_DISPLAY=absent \
            QT_QPA_PLATFORM=wayland
    elif [[ $variant == unset ]]; then
        expect_refusal '' -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY
    else
        number=${variant#:}
        if [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; then
            fail "display $variant exists on this machine; the test needs it absent"
        fi
        expect_refusal '' -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$variant"
    fi
    ;;
compositor-lost)
    start_weston viewer-test
    env -u DISPLAY WAYLAND_DISPLAY=viewer-test QT_QPA_PLATFORM=wayland "$program" \
        2>"$work/program.err" &
    program_pid=$!
    remember "$program_pid"
    # No window of its own to wait for: give it time to show its window and run a few ticks.
    sleep 1.5
    kill -0 "$program_pid" 2>/dev/null ||
        fail "the program ended before the compositor did: $(cat "$work/program.err")"
    kill "-$variant" "$weston_pid"
    lost_at=$(now_us)
    { wait "$weston_pid"; } 2>/dev/null || true
    forget "$weston_pid"
    expect_end_after_loss compositor 1 'lost the connection to the display'
    ;;
depth)
    start_xvfb "$variant"
    expect_refusal "${variant}-bit colour"
    ;;
*)
    fail "unknown fault $fault"
    ;;
esac
echo "PASS: $fault $variant${4:+ $4}"
