#!/bin/bash
# Copy and paste between two programs through the desktop's clipboard, in
# real X windows: the first, on a copy of freedoom2.wad's MAP01, copies the
# start room (C, a click in it, Ctrl+C); the second, on another copy,
# pastes it in the empty space beside the map (Ctrl+V) and saves.  That
# map then holds one sector more, and the map checks find no problem they
# did not find before.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert
start_xvfb

work_on_copies "$wad"
mkdir from to
cp "$wad" from/freedoom2.wad
cp "$wad" to/freedoom2.wad
"$kesto" -w from/freedoom2.wad -m 1 -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w from/freedoom2.wad -m 1 -d things things.pat || fail "cannot dump the things"
"$kesto" -w to/freedoom2.wad -m 1 -d sects before.pat || fail "cannot dump the sectors"
full_view_of verts.pat
# The player 1 start, in the start room.
read -r start_x start_y < <(awk '$5 == "0001" { print $2, $3; exit }' things.pat)
start_x=$(signed "$start_x") start_y=$(signed "$start_y")

open_view() { # the folder to work in
    cd "$1"
    start_program "$kesto" -w freedoom2.wad
    find_zoomed_window "$pid"
    await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
    key v
    await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA
    cd ..
}

key_pause=0.4
open_view from
from_pid=$pid from_wid=$wid
trap 'kill "$from_pid" "$pid" 2>/dev/null || true; stop_xvfb' EXIT
key c
read -r px py < <(view_pixel "$start_x" "$start_y")
move "$px" "$py"
xdotool click --window "$wid" 1
sleep 0.4
key ctrl+c

open_view to
trap 'kill "$from_pid" "$pid" 2>/dev/null || true; stop_xvfb' EXIT
key c
move 80 95                              # the empty top left of the full view
key ctrl+v
key alt+s
sleep 2
key Escape                              # the pasted room let go
key Escape                              # saved: no question
cd to
await_colour back.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program
cd ..

pid=$from_pid wid=$from_wid
key Escape
cd from
await_colour back.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program
cd ..

"$kesto" -w to/freedoom2.wad -m 1 -d sects after.pat || fail "cannot dump the sectors"
[[ $(($(wc -l <after.pat) - $(wc -l <before.pat))) == 1 ]] || fail "no room was pasted"
"$kesto" -w to/freedoom2.wad -m 1 --check >check.txt || true
"$kesto" -w "$wad" -m 1 --check >original.txt || true
# The room's walls to the rooms left behind are walls with textures: the
# checks find nothing they did not find before.
[[ $(tail -1 check.txt) == "$(tail -1 original.txt)" ]] ||
    fail "the paste adds problems: $(tail -1 check.txt), was $(tail -1 original.txt)"
cmp -s "$wad" from/freedoom2.wad || fail "the copy's WAD changed"
echo "ok: a room copied in one window and pasted in another"
