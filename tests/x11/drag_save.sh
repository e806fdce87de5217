#!/bin/bash
# A thing dragged in a real X window and saved: V opens the map view of a
# copy of freedoom1.wad, thing 0 of E1M1 is dragged with the mouse, Alt+S
# saves, Esc leaves without a question, Q quits.  Afterwards the file holds
# the thing at the map point where it was dropped, and no byte outside the
# THINGS lump of E1M1 has changed.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom1.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert od cmp
start_xvfb

work_on_copies "$wad" orig.wad edit.wad

# ---- where thing 0 is drawn: the full view spans the vertexes plus 80
"$kesto" -w orig.wad -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w orig.wad -d things before.pat || fail "cannot dump the things"
full_view_of verts.pat
read -r _ tx ty tang titem tflags < <(grep -m1 '^000 ' before.pat)
tx=$(signed "$tx") ty=$(signed "$ty")
read -r px py < <(view_pixel "$tx" "$ty")
drop_x=400 drop_y=100
read -r want_x want_y < <(awk -v px="$drop_x" -v py="$drop_y" -v sx="$sx" -v bx="$bx" -v sy="$sy" -v by="$by" \
    'function trunc(v) { return v < 0 ? -int(-v) : int(v) }
     BEGIN { print trunc(sx + px / 479 * (bx - sx)), trunc(by - (py - 15) / 464 * (by - sy)) }')

# ---- the session
start_program "$kesto" -w edit.wad
find_zoomed_window "$pid"

await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA   # the main menu
key v
await_colour view.png $((20 * zoom)) $((6 * zoom)) AA5500      # the title strip
# The info panel's background, cyan, once the view is drawn.
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA

move "$px" "$py"
xdotool mousedown --window "$wid" 1
sleep 0.3
move 300 200
move "$drop_x" "$drop_y"
xdotool mouseup --window "$wid" 1
sleep 0.3
shot dropped.png
key alt+s
key Escape
await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA   # back at the menu: no question
quit_program

# ---- the file
"$kesto" -w edit.wad -d things after.pat || fail "cannot dump the things afterwards"
read -r _ nx ny nang nitem nflags < <(grep -m1 '^000 ' after.pat)
nx=$(signed "$nx") ny=$(signed "$ny")
near() { local d=$(($1 - $2)); ((d >= -1 && d <= 1)); }
near "$nx" "$want_x" && near "$ny" "$want_y" ||
    fail "thing 0 is at ($nx, $ny), not at the drop point ($want_x, $want_y); it was at ($tx, $ty)"
[[ "$nang $nitem $nflags" == "$tang $titem $tflags" ]] || fail "thing 0 changed more than its place"
diff <(tail -n +3 before.pat) <(tail -n +3 after.pat) >/dev/null || fail "other things changed"

# Every changed byte lies in E1M1's THINGS lump (directory entries: offset,
# size, then the name as two little-endian words).
dir=$(od -An -tu4 -j8 -N4 orig.wad | tr -d ' ')
count=$(od -An -tu4 -j4 -N4 orig.wad | tr -d ' ')
le32() { printf '%s' "$1" | od -An -tu4 -N4 | tr -d ' '; }
e1m1=$(le32 E1M1) thin=$(le32 THIN)
read -r lump_adr lump_cnt < <(od -An -v -tu4 -w16 -j"$dir" -N$((count * 16)) orig.wad |
    awk -v m="$e1m1" -v t="$thin" '$3 == m { in_map = 1; next } in_map && $3 == t { print $1, $2; exit }')
[[ -n "${lump_adr:-}" ]] || fail "no THINGS lump of E1M1 in the directory"
changed=$(cmp -l orig.wad edit.wad | awk -v a="$lump_adr" -v n="$lump_cnt" \
    '{ o = $1 - 1; if (o < a || o >= a + n) bad++; all++ } END { print all + 0, bad + 0 }') || true
read -r all bad <<<"$changed"
((all > 0)) || fail "nothing was saved"
((bad == 0)) || fail "$bad bytes changed outside the THINGS lump"
echo "ok: thing 0 moved from ($tx, $ty) to ($nx, $ny); $all bytes changed, all in THINGS"
