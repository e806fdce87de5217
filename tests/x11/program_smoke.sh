#!/bin/bash
# The whole program as a user meets it, in a real X window: the main menu
# at twice the PC's size, V opens the map view, the crosshair sits under the
# pointer, SIGINT is a break that the program survives, Q quits with the
# farewell box and status 0, and KESTO_STATS=1 adds the window's counters.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=${1:?kesto program}
wad=/usr/share/games/doom/freedoom1.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert
start_xvfb

work_on_copies "$wad" freedoom1.wad

start_program env KESTO_STATS=1 "$kesto" -w freedoom1.wad
find_window "$pid"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == 1280 && "$HEIGHT" == 960 ]] || fail "window is ${WIDTH}x$HEIGHT, not twice 640x480"

# The main menu: blue text screen.
await_colour menu.png 1200 400 0000AA

# The map view: the brown title strip above the black map area.
xdotool key --window "$wid" v || fail "cannot type into the window"
await_colour map.png 40 12 AA5500

# The crosshair (hot spot in the middle of its lines) lands under the
# pointer: its pixels are the only ones that move with it.
xdotool mousemove --window "$wid" 300 300
sleep 0.5
shot before.png
xdotool mousemove --window "$wid" 700 468
sleep 0.5
shot after.png
for point in "700 468" "700 456" "712 468" "688 468"; do
    set -- $point
    [[ "$(pixel before.png "$1" "$2")" != "$(pixel after.png "$1" "$2")" ]] ||
        fail "no crosshair at ($1, $2)"
done
[[ "$(pixel before.png 760 520)" == "$(pixel after.png 760 520)" ]] || fail "crosshair is too large"

# Back to the menu; a SIGINT there is Ctrl+Break: the program goes on.
xdotool key --window "$wid" Escape
await_colour menu.png 1200 400 0000AA
kill -INT "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "SIGINT ended the program"

quit_program
grep -q "Thank you for using KESTO!" out.txt || fail "no farewell box"
# The window's counters: it was shown, and every picture sent was shown.
frames=$(grep '^frames: ' err.txt) || fail "no frames line"
[[ "$frames" =~ ^frames:\ ([0-9]+)\ presented,\ ([0-9]+)\ uploaded,\ ([0-9]+)\ inputs$ ]] ||
    fail "frames line: $frames"
((BASH_REMATCH[1] > 0 && BASH_REMATCH[3] > 0 && BASH_REMATCH[2] <= BASH_REMATCH[1])) ||
    fail "frames line: $frames"
echo "ok"
