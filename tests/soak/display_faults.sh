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
#   display_faults.sh PROGRAM limit x11|wayland 'ULIMIT WORDS' PATTERN
#                                              started under a limit it cannot run under (too
#                                              few descriptors, too little address space, a file
#                                              size below its shared memory): one line saying
#                                              PATTERN
#   display_faults.sh PROGRAM soft-limit 'ULIMIT WORDS'
#                                              a soft limit below the need that the hard limit
#                                              allows to raise: the program raises it and runs
#   display_faults.sh PROGRAM silent-compositor answers
#                                              a Wayland socket that takes connections and never
#                                              answers: the start's watch ends the program
#   display_faults.sh PROGRAM environment x11|wayland NAME=VALUE PATTERN
#                                              a setting of Qt's that leaves no window to show
#                                              (an unknown shell, a scale it cannot draw at)
#   display_faults.sh PROGRAM taken-away windowclose
#                                              another X client destroys the window: the program
#                                              ends as for a close, status 0 and nothing on
#                                              stderr
#   display_faults.sh PROGRAM drag past-top-left BOUND
#                                              in speed mode, on a large screen, a drag from
#                                              inside the window to far past its top-left
#                                              corner, then Esc: it ends within BOUND seconds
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
# stderr in file $3, and if given, a pattern that the line must match, $4. An ordinary end,
# status 0, writes nothing; any other writes one line.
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
    if [[ $wanted == 0 ]]; then
        ((lines == 0)) || fail "wrote $lines lines to stderr at an ordinary end"
        return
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
    local pattern=$1 status=0 started_at reader
    shift
    # Through a pipe, so that a limit on file sizes leaves the program's stderr alone.
    mkfifo "$work/program.fifo"
    cat "$work/program.fifo" >"$work/program.err" &
    reader=$!
    started_at=$(now_us)
    # shellcheck disable=SC2086 # $limits is the words of ulimit
    (if [[ -n ${limits:-} ]]; then ulimit $limits || exit 99; fi && exec env "$@" "$program") \
        2>"$work/program.fifo" &
    program_pid=$!
    remember "$program_pid"
    ended_within "$program_pid" "$end_bound_s" ||
        fail "still running ${end_bound_s} s after start: $(cat "$work/program.err")"
    echo "ended $((($(now_us) - started_at) / 1000)) ms after start"
    wait "$program_pid" || status=$?
    forget "$program_pid"
    wait "$reader"
    rm "$work/program.fifo"
    check_ending "$status" 1 "$work/program.err" "$pattern"
}

# Once $1 happened at $acted_at, in microseconds: the program must end within $2 seconds with
# status $3 ("nonzero" for any but 0), and one line, matching $4 if given, unless the status is 0.
expect_end_after() {
    local act=$1 bound_s=$2 wanted=$3 pattern=${4:-} took_ms status=0
    ended_within "$program_pid" "$bound_s" || fail "still running ${bound_s} s after $act"
    took_ms=$((($(now_us) - acted_at) / 1000))
    wait "$program_pid" || status=$?
    forget "$program_pid"
    echo "ended ${took_ms} ms after $act"
    check_ending "$status" "$wanted" "$work/program.err" "$pattern"
}

# Starts the program on the test's X server and waits for its window: sets program_pid and
# window.
start_program_window() {
    "$program" 2>"$work/program.err" &
    program_pid=$!
    remember "$program_pid"
    window=$(wait_for_window "$program_pid")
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
    start_program_window
    if [[ $pace == fast ]]; then
        # The top-left inner corner makes the pause count tiny: ticks follow each other without rest.
        xdotool mousemove --window "$window" 3 3
    fi
    # Let the main loop run a few ticks first, so the loss hits a running viewer.
    sleep 0.5
    kill "-$variant" "$xvfb_pid"
    acted_at=$(now_us)
    { wait "$xvfb_pid"; } 2>/dev/null || true
    forget "$xvfb_pid"
    # A server killed outright leaves its lock and socket behind. Two servers of other tests
    # starting at once could both take over the stale lock, and the later one's socket would
    # replace the earlier's: remove them while they are still the dead server's.
    number=${DISPLAY#:}
    if [[ $(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null) == "$xvfb_pid" ]]; then
        rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
    fi
    expect_end_after "the X server got SIG$variant" "$end_bound_s" nonzero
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
    acted_at=$(now_us)
    { wait "$weston_pid"; } 2>/dev/null || true
    forget "$weston_pid"
    expect_end_after "the compositor got SIG$variant" "$end_bound_s" 1 \
        'lost the connection to the display'
    ;;
limit)
    limits=$4
    if [[ $variant == wayland ]]; then
        start_weston viewer-test
        expect_refusal "$5" -u DISPLAY WAYLAND_DISPLAY=viewer-test QT_QPA_PLATFORM=wayland
    else
        start_xvfb
        expect_refusal "$5" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
    fi
    ;;
environment)
    if [[ $variant == wayland ]]; then
        start_weston viewer-test
        expect_refusal "$5" -u DISPLAY WAYLAND_DISPLAY=viewer-test QT_QPA_PLATFORM=wayland "$4"
    else
        start_xvfb
        expect_refusal "$5" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$4"
    fi
    ;;
silent-compositor)
    python3 - "$XDG_RUNTIME_DIR/silent" <<'PYTHON' &
import socket
import sys

listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen(8)
held = []
while True:
    held.append(listener.accept()[0])
PYTHON
    remember $!
    for _ in $(seq 100); do
        [[ -S $XDG_RUNTIME_DIR/silent ]] && break
        sleep 0.05
    done
    [[ -S $XDG_RUNTIME_DIR/silent ]] || harness_failed "the silent socket was not made"
    # The watch's bound, and room for a loaded machine.
    end_bound_s=45
    expect_refusal 'nothing shown within 30 s: waited for the display to answer' \
        -u DISPLAY WAYLAND_DISPLAY=silent QT_QPA_PLATFORM=wayland
    ;;
soft-limit)
    start_xvfb
    # shellcheck disable=SC2086 # $variant is the words of ulimit
    (ulimit $variant && exec "$program") 2>"$work/program.err" &
    program_pid=$!
    remember "$program_pid"
    window=$(wait_for_window "$program_pid")
    grep -E '^Max open files +64 ' "/proc/$program_pid/limits" ||
        fail "the soft limit was not raised to 64: $(grep 'open files' "/proc/$program_pid/limits")"
    acted_at=$(now_us)
    xdotool windowfocus "$window" key Escape
    expect_end_after Esc "$end_bound_s" 0
    ;;
taken-away)
    start_xvfb
    start_program_window
    sleep 0.5
    acted_at=$(now_us)
    xdotool "$variant" "$window"
    expect_end_after "xdotool $variant" "$end_bound_s" 0
    ;;
drag)
    # The window far from the screen's corner, so that the drag's end is far past the window's.
    start_xvfb 24 4096x3072
    start_program_window
    xdotool windowmove "$window" 3500 2600 windowfocus "$window" \
        mousemove --window "$window" 100 100 mousedown 1 mousemove 0 0 mouseup 1
    # Long enough for a pause set by the drag to have begun.
    sleep 0.5
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended at the drag"
    acted_at=$(now_us)
    xdotool key Escape
    expect_end_after Esc "$4" 0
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
