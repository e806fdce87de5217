#!/bin/bash
# The chosen records turned and mirrored in a real X window, on a copy of
# freedoom1.wad: in sector mode Ctrl+A chooses every sector, Ctrl+R turns
# them (the picture changes) and three more Ctrl+R, then Alt+F twice, give
# them back; Alt+S saves, Esc lets them go and leaves.  Afterwards the
# vertexes and things are as they were.  Then the sector under thing 0 is
# dragged, which takes its things along, and saved; then, on the map as it
# was, dragged with Alt held, which leaves its things.  (The press is at
# thing 0's place; the sector there may be a neighbour of thing 0's.)
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom1.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert compare
start_xvfb

work_on_copies "$wad" edit.wad orig.wad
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
# The window went at the press of Q: its release is sent now, or the next
# program's window would get the key still held down.
release_q() { xdotool keyup q 2>/dev/null || true; }
release_q

"$kesto" -w edit.wad -d vertexes verts-after.pat || fail "cannot dump the vertexes afterwards"
"$kesto" -w edit.wad -d things things-after.pat || fail "cannot dump the things afterwards"
diff <(tail -n +2 verts-before.pat) <(tail -n +2 verts-after.pat) >/dev/null ||
    fail "four quarter turns and two mirrors moved vertexes"
diff <(tail -n +2 things-before.pat) <(tail -n +2 things-after.pat) >/dev/null ||
    fail "four quarter turns and two mirrors changed things"

# ---- a sector dragged, then with Alt held
full_view_of verts-before.pat
read -r _ tx ty _ < <(grep -m1 '^000 ' things-before.pat)
tx=$(signed "$tx") ty=$(signed "$ty")
read -r px py < <(view_pixel "$tx" "$ty")
drag_sector() { # $1: the modifier held, or ""; on the map as it was
    cp orig.wad edit.wad
    start_program "$kesto" -w edit.wad
    find_zoomed_window "$pid"
    await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
    key v
    await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA
    key c
    move "$px" "$py"
    [[ -n "$1" ]] && { xdotool keydown --window "$wid" "$1"; sleep 0.3; }
    xdotool mousedown --window "$wid" 1
    sleep 0.3
    move $((px + 10)) $((py + 5))
    move $((px + 20)) $((py + 10))
    xdotool mouseup --window "$wid" 1
    sleep 0.3
    [[ -n "$1" ]] && xdotool keyup --window "$wid" "$1"
    key alt+s
    sleep 0.5
    key Escape
    await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA
    quit_program
    release_q
    rm -f things-after.pat verts-after.pat # a dump adds to its file
    "$kesto" -w edit.wad -d things things-after.pat || fail "cannot dump the things"
    "$kesto" -w edit.wad -d vertexes verts-after.pat || fail "cannot dump the vertexes"
}
drag_sector ""
! diff -q verts-before.pat verts-after.pat >/dev/null || fail "the sector was not dragged"
! diff -q things-before.pat things-after.pat >/dev/null || fail "no thing went along with the sector"
moved=$(diff <(tail -n +2 things-before.pat) <(tail -n +2 things-after.pat) | grep -c '^>' || true)
drag_sector alt
! diff -q verts-before.pat verts-after.pat >/dev/null || fail "the sector was not dragged with Alt"
diff -q things-before.pat things-after.pat >/dev/null || fail "with Alt held things moved"
echo "ok: Ctrl+R turned every sector, four of them and two Alt+F gave the map back;" \
    "a dragged sector took its $moved things along, and left them with Alt held"
