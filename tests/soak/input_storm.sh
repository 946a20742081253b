#!/usr/bin/env bash
# Soak: the viewer at its fastest pace for a minute under a storm of pointer moves, keys and
# clicks. It must keep running, its resident memory must stay level once start-up is over, and
# Esc must still end it with status 0.
#   input_storm.sh PROGRAM [SECONDS [level|unbounded]]
# "unbounded" is for a program built with AddressSanitizer, whose allocator holds freed memory back
# in quarantine and so grows by design: the figures are printed but not held to the bound.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xsession.sh
source "$here/xsession.sh"

program=$1
duration_s=${2:-60}
memory=${3:-level}
[[ $memory == level || $memory == unbounded ]] || fail "unknown memory check $memory"
settle_s=5
# Memory may wobble a little after start-up (caches, X buffers); steady growth may not.
slack_kb=2048
slack_percent=5
# A double-click ends the program. Qt makes one of two presses closer than 400 ms unless the
# pointer went more than 5 pixels from the first press in between. Clicks are spaced wider than
# that, and alternate between two points 11 pixels apart in case a loaded server bunches them.
click_spacing_us=700000
click_points=("3 3" "14 14")

# The four command keys, on both keyboards, and keys that must do nothing. Never Esc, and
# nothing with Control (Control+[ is Esc too), nor Tab, which could move the focus.
keys=(minus plus slash asterisk KP_Subtract KP_Add KP_Divide KP_Multiply
    a Z 7 space Return BackSpace comma Shift_L Left F2)

start_xvfb
"$program" 2>"$work/program.err" &
program_pid=$!
remember "$program_pid"
window=$(wait_for_window "$program_pid")
# There is no window manager: give the window the keyboard ourselves.
xdotool windowfocus "$window" mousemove --window "$window" 3 3
[[ $(xdotool getwindowfocus) == "$window" ]] || fail "the window did not get the keyboard focus"
# Moves go in screen coordinates: relative to the window, xdotool asks the server where the window
# is before each one, and the server is busy.
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"

moves=0 clicks=0 calls=0
last_click=0

# Pixels 2..7 are the top-left inner corner: the pause count stays below a thousand (0.1 ms a tick),
# and pixel (3,3), where every batch ends, gives a pause count of about 25.
send_batch() {
    local args=() i
    for _ in 1 2 3 4; do
        for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
            args+=(mousemove $((X + 2 + RANDOM % 6)) $((Y + 2 + RANDOM % 6)))
        done
        moves=$((moves + 15))
    done
    # A click toggles crank mode; moved between press and release, released inside the picture.
    if (($(now_us) - last_click >= click_spacing_us)); then
        local x y
        read -r x y <<<"${click_points[clicks % 2]}"
        args+=(mousemove $((X + x)) $((Y + y)) mousedown 1)
        args+=(mousemove $((X + x + 1)) $((Y + y + 1)) mouseup 1)
        last_click=$(now_us)
        clicks=$((clicks + 1))
    fi
    args+=(mousemove $((X + 3)) $((Y + 3)))
    moves=$((moves + 1))
    xdotool "${args[@]}" &
    local sender=$!
    remember "$sender"
    if ! wait "$sender"; then
        rss_kb >/dev/null || program_gone "the program ended while input was being sent"
        fail_if_xvfb_ended
        harness_failed "xdotool could not deliver a batch of pointer input to a running program"
    fi
    forget "$sender"
    calls=$((calls + 1))
}

# Keys go from a sender of their own, in the background: xdotool waits on the X server for each
# key, which is slow while the viewer keeps the server busy drawing, and would hold the pointer
# moves back. It counts what it sent in $work/keys_sent. A batch that xdotool could not send
# (it gives up when the server is slow to answer under heavy load) is counted, not fatal: the
# soak is about the viewer.
send_keys() {
    local args i sent=0 failed=0
    key_sender_child=
    trap 'kill "$key_sender_child" 2>/dev/null; exit 0' TERM
    while :; do
        args=(key --delay 0)
        for i in 1 2 3 4 5 6 7 8 9 10; do
            args+=("${keys[RANDOM % ${#keys[@]}]}")
        done
        xdotool "${args[@]}" &
        key_sender_child=$!
        if wait "$key_sender_child"; then
            sent=$((sent + 10))
        else
            failed=$((failed + 1))
        fi
        echo "$sent $failed" >"$work/keys_sent"
        sleep 0.01
    done
}

# Fails naming how the program ended: its status and what it wrote to stderr.
program_gone() {
    fail_if_xvfb_ended
    local status=0
    wait "$program_pid" || status=$?
    forget "$program_pid"
    fail "$1: status $status, stderr: $(tr '\n' ' ' <"$work/program.err")"
}

rss_kb() {
    local rss
    still_running "$program_pid" || return 1
    rss=$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$program_pid/status")
    echo "$rss"
}

echo "0 0" >"$work/keys_sent"
send_keys &
key_sender=$!
remember "$key_sender"

samples=()
start=$(now_us)
for ((second = 1; second <= duration_s; second++)); do
    mark=$((start + second * 1000000))
    # Leave room for one more batch before the mark.
    while (($(now_us) < mark - 50000)); do
        send_batch
        sleep 0.01
    done
    while (($(now_us) < mark)); do sleep 0.005; done
    rss=$(rss_kb) || program_gone "the program ended after ${second} s"
    samples+=("$rss")
done

kill -TERM "$key_sender"
wait "$key_sender" || true
forget "$key_sender"
read -r key_events key_batches_failed <"$work/keys_sent"
((key_events > 0)) || fail "no key reached the server"
((key_batches_failed == 0)) || echo "$key_batches_failed batches of keys could not be sent"

first=${samples[0]}
at_settle=${samples[settle_s - 1]}
max_after=$at_settle
max_all=0
for ((i = 0; i < ${#samples[@]}; i++)); do
    ((samples[i] > max_all)) && max_all=${samples[i]}
    ((i >= settle_s && samples[i] > max_after)) && max_after=${samples[i]}
done
final=${samples[-1]}
slack=$((at_settle * slack_percent / 100))
((slack < slack_kb)) && slack=$slack_kb
bound=$((at_settle + slack))

echo "ran ${duration_s} s; sent $((moves + key_events + clicks * 4)) events in $calls xdotool calls:" \
    "$moves pointer moves, $key_events keys, $clicks clicks"
echo "VmRSS kB: first $first, at ${settle_s} s $at_settle, max $max_all" \
    "(after ${settle_s} s: $max_after), final $final; bound $bound"
echo "VmRSS kB each second: ${samples[*]}"
# At the fastest pace the viewer is busy nearly all the time; in crank mode it rests 5 ms a tick.
read -r -a stat <"/proc/$program_pid/stat"
echo "program CPU time: $(((stat[13] + stat[14]) * 1000 / $(getconf CLK_TCK))) ms"
if [[ $memory == level ]]; then
    ((max_after <= bound)) || fail "resident memory grew from $at_settle kB to $max_after kB"
else
    echo "memory bound not applied: the sanitizer's allocator keeps freed memory"
fi

xdotool key Escape
ended_within "$program_pid" 10 || fail "Esc did not end the program"
status=0
wait "$program_pid" || status=$?
forget "$program_pid"
if [[ -s $work/program.err ]]; then
    echo "stderr:"
    sed 's/^/  | /' "$work/program.err"
fi
((status == 0)) || fail "ended with status $status on Esc"
echo "PASS: soak"
