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

work=$XVFB_DIR
cp "$wad" "$work/orig.wad"
cp "$wad" "$work/edit.wad" # never touch the installed file
cd "$work"

fail() {
    echo "FAIL: $*"
    [[ -f out.txt ]] && { echo "--- stdout"; cat out.txt; }
    [[ -f err.txt ]] && { echo "--- stderr"; cat err.txt; }
    exit 1
}

# A record field of a dump line as a signed 16-bit number.
signed() { local v=$((16#$1)); ((v > 32767)) && v=$((v - 65536)); echo "$v"; }

# ---- where thing 0 is drawn: the full view spans the vertexes plus 80
"$kesto" -w orig.wad -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w orig.wad -d things before.pat || fail "cannot dump the things"
sx=5000 bx=-5000 sy=5000 by=-5000
while read -r index hx hy; do
    [[ "$index" =~ ^[0-9]+$ ]] || continue
    x=$(signed "$hx") y=$(signed "$hy")
    ((x >= bx)) && bx=$x
    ((y >= by)) && by=$y
    ((x <= sx)) && sx=$x
    ((y <= sy)) && sy=$y
done < <(tail -n +2 verts.pat)
sx=$((sx - 80)) bx=$((bx + 80)) sy=$((sy - 80)) by=$((by + 80))
read -r _ tx ty tang titem tflags < <(grep -m1 '^000 ' before.pat)
tx=$(signed "$tx") ty=$(signed "$ty")

# The map area is 479 x 464 pixels from screen row 15.
read -r px py < <(awk -v x="$tx" -v y="$ty" -v sx="$sx" -v bx="$bx" -v sy="$sy" -v by="$by" \
    'BEGIN { printf "%d %d\n", (x - sx) / (bx - sx) * 479 + 0.5, (by - y) / (by - sy) * 464 + 15 + 0.5 }')
drop_x=400 drop_y=100
read -r want_x want_y < <(awk -v px="$drop_x" -v py="$drop_y" -v sx="$sx" -v bx="$bx" -v sy="$sy" -v by="$by" \
    'function trunc(v) { return v < 0 ? -int(-v) : int(v) }
     BEGIN { print trunc(sx + px / 479 * (bx - sx)), trunc(by - (py - 15) / 464 * (by - sy)) }')

# ---- the session
"$kesto" -w edit.wad >out.txt 2>err.txt </dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; stop_xvfb' EXIT

find_window "$pid"
eval "$(xdotool getwindowgeometry --shell "$wid")"
zoom=$((WIDTH / 640)) # the window shows each PC pixel as zoom x zoom
((zoom >= 1)) || fail "window is ${WIDTH}x$HEIGHT"

move() { xdotool mousemove --window "$wid" $(($1 * zoom)) $(($2 * zoom)); sleep 0.3; }
key() { xdotool key --window "$wid" "$1"; sleep 0.3; }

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
# The window may be gone before the key is released: no error then.
xdotool key --window "$wid" q 2>/dev/null || true
for i in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the program did not quit"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "exit status $status"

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
