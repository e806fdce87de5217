#!/bin/bash
# The chosen records turned and mirrored in a real X window, on a copy of
# freedoom1.wad: in sector mode Ctrl+A chooses every sector, Ctrl+R turns
# them (the picture changes) and three more Ctrl+R, then Alt+F twice, give
# them back; Alt+S saves, Esc lets them go and leaves.  Afterwards the
# vertexes and things are as they were.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom1.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert compare
start_xvfb

work_on_copies "$wad" edit.wad
"$kesto" -w edit.wad -d vertexes verts-before.pat || fail "cannot dump the vertexes"
"$kesto" -w edit.wad -d things things-before.pat || fail "cannot dump the things"

start_program "$kesto" -w edit.wad
find_zoomed_window "$pid"
map_area() { convert "$1" -crop $((479 * zoom))x$((464 * zoom))+0+$((15 * zoom)) +repage "$2"; }

await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
key v
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA
move 470 470
key c
key ctrl+a
shot chosen.png
key ctrl+r
sleep 0.5
shot turned.png
map_area chosen.png chosen-area.png
map_area turned.png turned-area.png
differ=$(compare -metric AE chosen-area.png turned-area.png null: 2>&1 || true)
[[ "$differ" != "0" ]] || fail "Ctrl+R did not turn the map"
key ctrl+r
key ctrl+r
key ctrl+r
key alt+f
key alt+f
key alt+s
sleep 0.5
key Escape # lets the sectors go
key Escape # leaves: saved, so no question
await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

"$kesto" -w edit.wad -d vertexes verts-after.pat || fail "cannot dump the vertexes afterwards"
"$kesto" -w edit.wad -d things things-after.pat || fail "cannot dump the things afterwards"
diff <(tail -n +3 verts-before.pat) <(tail -n +3 verts-after.pat) >/dev/null ||
    fail "four quarter turns and two mirrors moved vertexes"
diff <(tail -n +3 things-before.pat) <(tail -n +3 things-after.pat) >/dev/null ||
    fail "four quarter turns and two mirrors changed things"
echo "ok: Ctrl+R turned every sector, four of them and two Alt+F gave the map back"
