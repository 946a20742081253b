# shellcheck shell=bash
# Sourced by the soak and fault scripts: a private Xvfb, the program's window, and clean-up of
# every process started here by its process id, whichever way the script ends.

caption_start='^Halvorquindemastrel Ombretuvaskilenora'

work=$(mktemp -d)
# Qt warns on stderr without a runtime directory; the fault tests count stderr lines exactly.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

started=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Fails in one line that says the harness lost it, not the program.
harness_failed() {
    echo "harness: $*" >&2
    exit 1
}

# Ends whatever is still running: politely first, so that timeout-style wrappers pass it on,
# then by force. A process that was already waited for has been forgotten and is not touched.
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

remember() { started+=("$1"); }

# After a wait the pid may be given to someone else: never signal it again.
forget() {
    local kept=() pid
    for pid in "${started[@]}"; do
        [[ $pid == "$1" ]] || kept+=("$pid")
    done
    started=("${kept[@]}")
}

# The one way every script here starts its X server (the end-to-end tests run the same script).
private_xvfb=$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/private-xvfb

# Starts a private Xvfb and sets DISPLAY once the server accepts connections. $1 is the colour
# depth (24 unless given), $2 the screen size (1024x768 unless given). Sets xvfb_pid, the
# server's own process id; its messages go to $work/xvfb.log.
start_xvfb() {
    local number
    mkfifo "$work/displayfd"
    "$private_xvfb" "${2:-1024x768}" "${1:-24}" >"$work/displayfd" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    remember "$xvfb_pid"
    read -r -t 20 number <"$work/displayfd" ||
        harness_failed "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=:$number
}

# Waits until the program's window is mapped and prints its id. $1 is the program's pid; its
# stderr goes to $work/program.err.
wait_for_window() {
    local id
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null ||
            fail "the program ended before its window was shown: $(cat "$work/program.err")"
        id=$(xdotool search --onlyvisible --name "$caption_start" 2>/dev/null | head -n 1 || true)
        if [[ -n $id ]]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "the program's window was never mapped"
}

# Waits up to $2 seconds for process $1 to end; succeeds once it has (it is then a zombie or gone,
# so its status is still there for wait).
ended_within() {
    local deadline=$((${EPOCHREALTIME/./} + $2 * 1000000))
    while ((${EPOCHREALTIME/./} < deadline)); do
        local state
        state=$(sed -n 's/^State:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null || true)
        [[ -z $state || $state == Z* ]] && return 0
        sleep 0.05
    done
    return 1
}

now_us() { echo "${EPOCHREALTIME/./}"; }

# Whether process $1 still runs: neither gone nor a zombie waiting for wait.
still_running() {
    local state
    state=$(sed -n 's/^State:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null || true)
    [[ -n $state && $state != Z* ]]
}

# Fails as the harness's loss when the test's own Xvfb has ended.
fail_if_xvfb_ended() {
    still_running "$xvfb_pid" ||
        harness_failed "the test's Xvfb ended: $(tr '\n' ' ' <"$work/xvfb.log")"
}
