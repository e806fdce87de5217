#!/bin/bash
# The map view's editing additions in a real X window, on a copy of
# freedoom1.wad: the title names the file and the map and marks unsaved
# changes; the window has an icon; a wheel notch zooms around the pointer
# and leaves it where it was; Ctrl+Z after a drag puts the thing back;
# Alt+S clears the mark and says when it saved.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom1.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool xprop import convert compare od
start_xvfb

work_on_copies "$wad" edit.wad

# ---- where thing 0 is drawn in the full view (vertex extents plus 80)
"$kesto" -w edit.wad -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w edit.wad -d things before.pat || fail "cannot dump the things"
full_view_of verts.pat
read -r _ tx ty _ < <(grep -m1 '^000 ' before.pat)
tx=$(signed "$tx") ty=$(signed "$ty")
read -r px py < <(view_pixel "$tx" "$ty")

start_program "$kesto" -w edit.wad
find_zoomed_window "$pid"

key_pause=0.4
title() { xdotool getwindowname "$wid"; }
expect_title() {
    local got i
    for i in $(seq 75); do # up to 15 s: a loaded machine syncs slowly
        got=$(title)
        [[ "$got" == "$1" ]] && return 0
        sleep 0.2
    done
    fail "the title is '$got', not '$1' ($2)"
}
# The same for a title that holds the time of day: $1 is a regular expression.
expect_title_matching() {
    local got i
    for i in $(seq 75); do
        got=$(title)
        [[ "$got" =~ $1 ]] && return 0
        sleep 0.2
    done
    fail "the title is '$got', not like '$1' ($2)"
}
# Yellow (thing) pixels in the 9 x 9 PC pixels around a point of a shot.
yellow_near() {
    convert "$1" -crop $((9 * zoom))x$((9 * zoom))+$((($2 - 4) * zoom))+$((($3 - 4) * zoom)) txt:- |
        grep -ci 'FFFF55' || true
}
# The map area of a shot (the pointer is part of the picture).
map_area() { convert "$1" -crop $((479 * zoom))x$((464 * zoom))+0+$((15 * zoom)) +repage "$2"; }

await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
expect_title "KESTO - edit.wad - F1 for the keys" "the main menu"
icon=$(xprop -id "$wid" _NET_WM_ICON | head -n 2)
[[ "$icon" == *"Icon (32 x 32)"* ]] || fail "no 32 x 32 icon: $icon"

key v
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA
expect_title "KESTO - edit.wad - E1M1" "the view"

# ---- the wheel zooms around the pointer, which stays put; PgDn centres
wx=240 wy=200
move "$wx" "$wy"
pointer() { xdotool getmouselocation --shell | grep -E '^[XY]=' | cut -d= -f2 | tr '\n' ' '; }
read -r bx by <<<"$(pointer)"
xdotool click --window "$wid" 4 # a notch away from the user
sleep 0.6
shot wheel.png
read -r ax ay <<<"$(pointer)"
# Within one PC pixel: the host may put the pointer in the pixel's middle.
((ax - bx <= zoom && bx - ax <= zoom && ay - by <= zoom && by - ay <= zoom)) ||
    fail "the wheel moved the pointer: ($bx, $by) -> ($ax, $ay)"
key Home
move "$wx" "$wy"
key Next
sleep 0.3
shot pgdn.png
map_area wheel.png wheel-area.png
map_area pgdn.png pgdn-area.png
map_area view.png full-area.png
same=$(compare -metric AE full-area.png wheel-area.png null: 2>&1 || true)
[[ "$same" != "0" ]] || fail "the wheel did not zoom"
differ=$(compare -metric AE wheel-area.png pgdn-area.png null: 2>&1 || true)
[[ "$differ" != "0" ]] || fail "the wheel zoomed as PgDn does, around the centre"
key Home
move 470 470 # out of the way of the thing

# ---- Ctrl+Z after a drag puts the thing back
shot home.png
n=$(yellow_near home.png "$px" "$py")
((n > 0)) || fail "thing 0 is not drawn at ($px, $py)"
drag_to() {
    move "$px" "$py"
    xdotool mousedown --window "$wid" 1
    sleep 0.3
    move 300 200
    move "$1" "$2"
    xdotool mouseup --window "$wid" 1
    sleep 0.4
}
drag_to 400 100
expect_title "KESTO - edit.wad - E1M1 *" "after a drag"
move 470 470
shot dragged.png
# Other things may stand close by: fewer yellow pixels, not none.
(($(yellow_near dragged.png "$px" "$py") < n)) || fail "thing 0 is still drawn where it was"
key ctrl+z
expect_title "KESTO - edit.wad - E1M1" "after Ctrl+Z"
shot undone.png
(($(yellow_near undone.png "$px" "$py") == n)) || fail "Ctrl+Z did not put thing 0 back"
(($(yellow_near undone.png 400 100) == 0)) || fail "thing 0 is still drawn at the drop point"

# ---- Alt+S clears the mark
drag_to 400 100
expect_title "KESTO - edit.wad - E1M1 *" "after the second drag"
key alt+s
expect_title_matching '^KESTO - edit\.wad - E1M1 - saved [0-2][0-9]:[0-5][0-9]$' "after Alt+S"
key Escape
await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA # no question: saved
expect_title "KESTO - edit.wad - F1 for the keys" "back at the menu"
quit_program

"$kesto" -w edit.wad -d things after.pat || fail "cannot dump the things afterwards"
read -r _ nx ny _ < <(grep -m1 '^000 ' after.pat)
nx=$(signed "$nx") ny=$(signed "$ny")
((nx != tx || ny != ty)) || fail "the saved drag did not move thing 0"
echo "ok: title, icon, wheel at the pointer, Ctrl+Z undid the drag; thing 0 saved at ($nx, $ny)"
