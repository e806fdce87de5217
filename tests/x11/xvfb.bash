# Sourced by the x11 test scripts: a private X server for one test.
#   start_xvfb            -> exports DISPLAY, or exits 77 when no server can be had
#   need_tool NAME...     -> exits 77 when a tool is missing
# The server is ended when the script exits, however it exits.
# Then, for a program's window (the script defines fail MESSAGE):
#   find_window PID       -> sets wid to the window of that process
#   shot FILE             -> a PNG of the window
#   pixel FILE X Y        -> RRGGBB of a pixel of such a PNG
#   await_colour FILE X Y RRGGBB -> waits until the window shows that colour

SKIP=77

need_tool() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit "$SKIP"
        fi
    done
}

XVFB_PID=
XVFB_DIR=

stop_xvfb() {
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
    [[ -n "$XVFB_DIR" ]] && rm -rf "$XVFB_DIR"
    return 0
}

start_xvfb() {
    need_tool Xvfb
    # In a sanitizer build: the display libraries that SDL loads for a real
    # window (Xlib, D-Bus, Mesa) keep memory to the end, and once SDL has
    # unloaded them their leaks cannot be told from ours; so programs shown
    # on this server are not checked for leaks.  Our own code's leaks are
    # checked by the tests that run without a display, which load none.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    XVFB_DIR=$(mktemp -d)
    trap stop_xvfb EXIT
    # -displayfd: the server picks a free display and writes its number
    # once it accepts clients.  -noreset: without it the server resets when
    # its last client leaves and refuses the next one meanwhile.
    # Servers that start at the same moment can take each other's socket, so
    # one starts at a time (the lock is released when the server runs).
    exec 4>>"${TMPDIR:-/tmp}/kesto-xvfb.lock"
    flock -w 30 4 || true
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$XVFB_DIR/display" \
        >"$XVFB_DIR/log" 2>&1 4>&- &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        if [[ -s "$XVFB_DIR/display" ]]; then
            export DISPLAY=":$(tr -d '[:space:]' <"$XVFB_DIR/display")"
            exec 4>&-
            echo "X server on $DISPLAY"
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    exec 4>&-
    echo "skipped: Xvfb did not start"
    cat "$XVFB_DIR/log"
    exit "$SKIP"
}

find_window() {
    # By process: other programs on the machine may show windows named KESTO.
    wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -1) || fail "no window"
}

shot() { import -window "$wid" "$1"; }

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

await_colour() {
    local file=$1 x=$2 y=$3 want=$4 got= i
    for i in $(seq 50); do
        shot "$file"
        got=$(pixel "$file" "$x" "$y")
        [[ "$got" == "$want" ]] && return 0
        sleep 0.2
    done
    fail "pixel ($x, $y) of $file is $got, not $want"
}
