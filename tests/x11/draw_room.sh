#!/bin/bash
# Drawing in a real X window, on a copy of freedoom2.wad's MAP01: D, four
# clicks on the grid in the empty space beside the map and a click on the
# first point again make a room in the void; Alt+S saves it with the nodes
# rebuilt.  The map then holds one sector more, the map checks find no
# sector left open, and chocolate-doom (when it is installed) plays it.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert
start_xvfb

# The engine finds the IWAD by its name.
work_on_copies "$wad" freedoom2.wad
"$kesto" -w freedoom2.wad -m 1 -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w freedoom2.wad -m 1 -d sects before.pat || fail "cannot dump the sectors"
full_view_of verts.pat
# The grid point (64 units) nearest the map point under PC pixel X Y of the
# full view.
grid_point() {
    awk -v px="$1" -v py="$2" -v sx="$sx" -v bx="$bx" -v sy="$sy" -v by="$by" 'BEGIN {
        x = sx + px / 479 * (bx - sx); y = by - (py - 15) / 464 * (by - sy)
        printf "%d %d\n", (x < 0 ? -int(-x / 64 + 0.5) : int(x / 64 + 0.5)) * 64,
                          (y < 0 ? -int(-y / 64 + 0.5) : int(y / 64 + 0.5)) * 64 }'
}
# The top left of the full view is empty: no linedef within reach.
read -r x0 y0 < <(grid_point 50 60)
read -r x1 y1 < <(grid_point 110 130)

start_program "$kesto" -w freedoom2.wad
find_zoomed_window "$pid"
key_pause=0.4
await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
key v
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA

click_at() { # map point X Y
    local px py
    read -r px py < <(view_pixel "$1" "$2")
    move "$px" "$py"
    xdotool click --window "$wid" 1
    sleep 0.4
}

key g                                   # the grid shown: points land on it
key d
click_at "$x0" "$y0"
click_at "$x0" "$y1"
click_at "$x1" "$y1"
click_at "$x1" "$y0"
click_at "$x0" "$y0"                    # the first point again: closed
key alt+s
sleep 2
key Escape                              # saved: no question
await_colour back.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

"$kesto" -w freedoom2.wad -m 1 -d sects after.pat || fail "cannot dump the sectors"
[[ $(($(wc -l <after.pat) - $(wc -l <before.pat))) == 1 ]] || fail "the room is no new sector"
"$kesto" -w freedoom2.wad -m 1 --check >check.txt || true
grep -q unclosed-sector check.txt && fail "a sector is left open: $(grep unclosed-sector check.txt)"

doom=/usr/games/chocolate-doom
if [[ -x $doom ]]; then
    status=0
    HOME=$PWD SDL_AUDIODRIVER=dummy timeout 5 "$doom" -iwad freedoom2.wad -warp 1 -nosound -nomusic \
        >doom.txt 2>&1 || status=$?
    # 124: still running after five seconds, as it should be.
    [[ $status == 124 ]] || { tail -5 doom.txt; fail "chocolate-doom ended with status $status"; }
fi
echo "ok: a room drawn in the void, saved with its nodes and played"
