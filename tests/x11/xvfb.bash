# Sourced by the x11 test scripts: a private X server for one test.
#   start_xvfb            -> exports DISPLAY, or exits 77 when no server can be had
#   need_tool NAME...     -> exits 77 when a tool is missing
# The server is ended when the script exits, however it exits.
# Then, for a program in its window:
#   work_on_copies WAD NAME...  -> copies WAD under each NAME into the
#                                  server's folder and works there
#   fail MESSAGE          -> says why, shows out.txt and err.txt, exits 1
#   start_program CMD...  -> runs CMD with out.txt and err.txt, sets pid;
#                            it is ended when the script exits
#   find_window PID       -> sets wid to the window of that process
#   find_zoomed_window PID -> find_window, and zoom: its PC pixel's size
#   move X Y, key KEY     -> the pointer to a PC pixel, a key (then a pause
#                            of key_pause seconds, 0.3 unless set)
#   quit_program          -> Q; the program must end with status 0
#   shot FILE             -> a PNG of the window
#   pixel FILE X Y        -> RRGGBB of a pixel of such a PNG
#   await_colour FILE X Y RRGGBB -> waits until the window shows that colour
# And for the map view of a dump:
#   signed HEX            -> a dump line's 16-bit field as a signed number
#   full_view_of VERTS    -> sets sx bx sy by, the map square the full view
#                            shows: the vertexes of that dump plus 80
#   view_pixel X Y        -> "PX PY", where the full view draws map point X Y
# And for a map made from nothing:
#   open_new_map WAD      -> kesto ($kesto) --new my.wad beside a copy of WAD
#                            named freedoom2.wad, in the map view
#   at X Y, click_at X Y [shift] -> the pointer at a map point, a click there
#   room L B R T          -> D and the five clicks that draw that rectangle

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
    # The program's settings file is the test's own, not the user's.
    export XDG_CONFIG_HOME="$XVFB_DIR/config"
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

work_on_copies() {
    local wad=$1 name
    shift
    for name in "$@"; do
        cp "$wad" "$XVFB_DIR/$name" # never touch the installed file
    done
    cd "$XVFB_DIR"
}

fail() {
    echo "FAIL: $*"
    [[ -f out.txt ]] && { echo "--- stdout"; cat out.txt; }
    [[ -f err.txt ]] && { echo "--- stderr"; cat err.txt; }
    exit 1
}

start_program() {
    "$@" >out.txt 2>err.txt </dev/null &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; stop_xvfb' EXIT
}

find_window() {
    # By process: other programs on the machine may show windows named KESTO.
    wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -1) || fail "no window"
}

find_zoomed_window() {
    find_window "$1"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    zoom=$((WIDTH / 640)) # the window shows each PC pixel as zoom x zoom
    ((zoom >= 1)) || fail "window is ${WIDTH}x$HEIGHT"
}

move() { xdotool mousemove --window "$wid" $(($1 * zoom)) $(($2 * zoom)); sleep 0.3; }

key() { xdotool key --window "$wid" "$1"; sleep "${key_pause:-0.3}"; }

quit_program() {
    local i status=0
    # The window may be gone before the key is released: no error then.
    xdotool key --window "$wid" q 2>/dev/null || true
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not quit"
    wait "$pid" || status=$?
    ((status == 0)) || fail "exit status $status"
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

signed() { local v=$((16#$1)); ((v > 32767)) && v=$((v - 65536)); echo "$v"; }

full_view_of() {
    local index hx hy x y
    sx=5000 bx=-5000 sy=5000 by=-5000
    while read -r index hx hy; do
        [[ "$index" =~ ^[0-9]+$ ]] || continue
        x=$(signed "$hx") y=$(signed "$hy")
        ((x >= bx)) && bx=$x
        ((y >= by)) && by=$y
        ((x <= sx)) && sx=$x
        ((y <= sy)) && sy=$y
    done < <(tail -n +2 "$1")
    sx=$((sx - 80)) bx=$((bx + 80)) sy=$((sy - 80)) by=$((by + 80))
}

# The map area is 479 x 464 pixels from screen row 15.
view_pixel() {
    awk -v x="$1" -v y="$2" -v sx="$sx" -v bx="$bx" -v sy="$sy" -v by="$by" \
        'BEGIN { printf "%d %d\n", (x - sx) / (bx - sx) * 479 + 0.5, (by - y) / (by - sy) * 464 + 15 + 0.5 }'
}

# The view of an empty map shows -1024 to 1024 on both axes.
open_new_map() {
    work_on_copies "$1" freedoom2.wad
    sx=-1024 bx=1024 sy=-1024 by=1024
    start_program "$kesto" --new my.wad --map MAP01 -i freedoom2.wad
    find_zoomed_window "$pid"
    key_pause=0.4
    await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
    key v
    await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA
}

at() {
    local px py
    read -r px py < <(view_pixel "$1" "$2")
    move "$px" "$py"
}

click_at() {
    at "$1" "$2"
    if [[ ${3:-} == shift ]]; then
        # Shift held on the server itself, so that the click carries it.
        xdotool keydown shift
        sleep 0.3
        xdotool click 1
        sleep 0.3
        xdotool keyup shift
    else
        xdotool click --window "$wid" 1
    fi
    sleep 0.4
}

room() {
    key d
    click_at "$1" "$2"
    click_at "$1" "$4"
    click_at "$3" "$4"
    click_at "$3" "$2"
    click_at "$1" "$2"
}
