#!/bin/bash
# The shape edits in a real X window, on a copy of freedoom2.wad's MAP01:
# a linedef picked by clicking it, a vertex dragged with the grid shown, a
# linedef split and the new vertex deleted again, the wall picked first
# deleted, the next linedef flipped; saved (the file then differs), then
# all five steps undone and saved again: every lump as it was.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert
start_xvfb

work_on_copies "$wad" shape.wad
cp shape.wad original.wad
# (While the view has the file open, a dump says it could not save it.)
dump() { "$kesto" -w "$1" -m 1 -d all "$2" >/dev/null 2>&1 || fail "cannot dump $1"; }

"$kesto" -w shape.wad -m 1 -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w shape.wad -m 1 -d lines lines.pat || fail "cannot dump the linedefs"
full_view_of verts.pat
vertex() { awk -v n="$(printf '%03d' "$1")" '$1 == n { print $2, $3 }' verts.pat; }
middle() { # the screen pixel of the middle of linedef $1
    local f t fx fy tx ty
    read -r f t < <(awk -v n="$(printf '%03d' "$1")" '$1 == n { print $2, $3 }' lines.pat)
    read -r fx fy < <(vertex $((16#$f)))
    read -r tx ty < <(vertex $((16#$t)))
    view_pixel $((($(signed "$fx") + $(signed "$tx")) / 2)) $((($(signed "$fy") + $(signed "$ty")) / 2))
}
# The first two-sided linedef: a wall between two rooms.
wall=$((10#$(awk 'NR > 1 && $8 != "ffff" { print $1; exit }' lines.pat)))
read -r wx wy < <(middle "$wall")
read -r sx0 sy0 < <(middle 10)
read -r vx vy < <(vertex 0)
read -r px py < <(view_pixel "$(signed "$vx")" "$(signed "$vy")")

start_program "$kesto" -w shape.wad
find_zoomed_window "$pid"
key_pause=0.4
await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
key v
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA

click() { move "$1" "$2"; xdotool click --window "$wid" 1; sleep 0.4; }

key l
click "$wx" "$wy"                       # the wall, picked
key v
key g                                   # vertex mode, the grid shown
move "$px" "$py"
xdotool mousedown --window "$wid" 1
sleep 0.3
move $((px + 12)) $((py + 10))
move $((px + 25)) $((py + 20))
xdotool mouseup --window "$wid" 1
sleep 0.4
move "$sx0" "$sy0"
key Insert                              # linedef 10 split there
key Delete                              # and its new vertex deleted
key l                                   # back to the wall
key Delete                              # gone, its rooms one
key f                                   # the next linedef flipped
key alt+s
sleep 0.5
dump original.wad before.pat
dump shape.wad edited.pat
cmp -s <(tail -n +2 before.pat) <(tail -n +2 edited.pat) && fail "the edits changed nothing"
for i in 1 2 3 4 5; do key ctrl+z; done
key alt+s
sleep 0.5
key Escape                              # saved: no question
await_colour back.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

dump shape.wad after.pat
# The records as loaded; the saves rebuilt the nodes (and the node
# builder's vertexes at the end of VERTEXES), which are not compared.
records() { for l in things lines sides sects; do "$kesto" -w "$1" -m 1 -d $l "$2" >/dev/null 2>&1; done; }
records original.wad before-records.pat
records shape.wad after-records.pat
diff <(grep -v '0.11$' before-records.pat) <(grep -v '0.11$' after-records.pat) >/dev/null ||
    fail "after undoing everything the map differs from the original"
echo "ok: five shape edits saved, undone and saved back to the original records"
