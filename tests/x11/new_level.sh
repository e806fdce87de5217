#!/bin/bash
# A level from nothing in a real X window: --new makes my.wad with an empty
# MAP01 beside freedoom2.wad, the view opens on -1024 to 1024 with the grid
# on, D and five clicks draw a room, Insert puts the player 1 start in it,
# a rubber band and Delete take a second room away again, and Alt+S saves
# it with its nodes built.  The map checks then find no error, and
# chocolate-doom (when it is installed) plays it with -file my.wad -warp 1.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert
start_xvfb

open_new_map "$wad"


room -256 -256 256 256
room 512 -256 768 0
at 0 0
key Insert                              # the player 1 start
key l
# A rubber band around the second room, from empty map space, then Delete.
at 448 -320
xdotool mousedown --window "$wid" 1
sleep 0.3
at 832 64
xdotool mouseup --window "$wid" 1
sleep 0.4
key Delete
key l
key alt+s
sleep 2
key Escape                              # saved: no question
await_colour back.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

"$kesto" -w my.wad -i freedoom2.wad --list >things.txt || fail "cannot list the things"
grep -q "Player 1 Start" things.txt || fail "no player start: $(cat things.txt)"
"$kesto" -w my.wad -i freedoom2.wad -d sects sects.pat || fail "cannot dump the sectors"
"$kesto" -w my.wad -i freedoom2.wad -d lines lines.pat || fail "cannot dump the linedefs"
# The records' lines, without the header and the closing %.
[[ $(($(wc -l <sects.pat) - 2)) == 1 ]] || fail "not one sector left: $(cat sects.pat)"
[[ $(($(wc -l <lines.pat) - 2)) == 4 ]] || fail "not four linedefs left: $(cat lines.pat)"
"$kesto" -w my.wad -i freedoom2.wad --check >check.txt || true
grep -q '0 errors' check.txt || fail "the map checks find errors: $(cat check.txt)"

doom=/usr/games/chocolate-doom
if [[ -x $doom ]]; then
    status=0
    HOME=$PWD SDL_AUDIODRIVER=dummy timeout 5 "$doom" -iwad freedoom2.wad -file my.wad -warp 1 \
        -nosound -nomusic >doom.txt 2>&1 || status=$?
    # 124: still running after five seconds, as it should be.
    [[ $status == 124 ]] || { tail -5 doom.txt; fail "chocolate-doom ended with status $status"; }
    grep -qi 'error' doom.txt && fail "chocolate-doom said: $(grep -i error doom.txt)"
fi
echo "ok: a level from nothing, drawn, cut back with a rubber band, saved and played"
