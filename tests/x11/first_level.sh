#!/bin/bash
# A first level from nothing in a real X window: --new makes my.wad with
# an empty MAP01 beside freedoom2.wad; D and clicks draw two rooms and a
# corridor between them; Shift+clicks choose both rooms, whose menu takes
# their floor and ceiling heights, light and flats at once; I makes the
# choice their sidedefs, which take a wall texture; Insert puts the player
# 1 start in the left room; Ctrl+C and Ctrl+V paste the right room above
# it, and a rubber band and Delete take the copy away again; Alt+S saves.
# The dumps then hold exactly that, the map checks find no error, and
# chocolate-doom (when it is installed) plays it with -file my.wad -warp 1,
# the start room in view.
# $1: the kesto program, $2: the tests' build directory (the engine's
# picture goes to its snapshots/first-level-engine.png).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
build=$(realpath "${2:?build directory}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert
start_xvfb

open_new_map "$wad"

shift_clicks() { # map points X Y ..., each clicked with Shift held: all chosen
    xdotool keydown --window "$wid" Shift_L
    sleep 0.3
    while (($# >= 2)); do
        at "$1" "$2"
        xdotool mousedown --window "$wid" 1
        sleep 0.3
        xdotool mouseup --window "$wid" 1
        sleep 0.3
        shift 2
    done
    xdotool keyup --window "$wid" Shift_L
    sleep 0.3
}
menu_row() { # a click on the menu panel's text row $1
    move 520 $((22 + 12 * $1))
    xdotool click --window "$wid" 1
    sleep 0.4
}
typed() { # the text $1, then Enter
    xdotool type --window "$wid" --delay 150 "$1"
    sleep 0.3
    key Return
}
field() { # menu row $1 given the hexadecimal number $2
    menu_row "$1"
    key Home
    typed "$2"
}

room -512 -128 -128 128                 # sector 0
room 128 -128 512 128                   # sector 1
room -128 -64 128 64                    # the corridor, sector 2
key c
shift_clicks -320 0 320 0
key space
field 3 10                              # Enter Floor Ht: 16
field 2 90                              # Enter Ceil  Ht: 144
field 10 d0                             # Enter Light: 208
menu_row 6                              # New Floor Style
typed FLOOR4_8
menu_row 5                              # New Ceil  Style
typed CEIL3_5
key space
key i                                   # the rooms' sidedefs
key space
menu_row 3                              # Change Full Side
typed BROWN1
key space
key Escape                              # lets the sidedefs go
key i                                   # sidedef mode off
at -320 0
key Insert                              # the player 1 start
key c
shift_clicks 320 0
key ctrl+c
at 320 384
key ctrl+v
# The copy's top wall, chosen (white) once pasted; black once deleted.
read -r wall_x wall_y < <(view_pixel 352 512) # between grid points
await_colour pasted.png $((wall_x * zoom)) $((wall_y * zoom)) FFFFFF
key Escape                              # the pasted room let go
# A rubber band around the copy, from empty map space, then Delete.
at 64 192
xdotool mousedown --window "$wid" 1
sleep 0.3
at 576 560
xdotool mouseup --window "$wid" 1
sleep 0.4
key Delete
await_colour deleted.png $((wall_x * zoom)) $((wall_y * zoom)) 000000
key alt+s
sleep 2
key Escape                              # saved: no question
await_colour back.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

dump() { "$kesto" -w my.wad -i freedoom2.wad -d "$1" "$1.pat" || fail "cannot dump the $1"; }
dump sects
dump sides
dump things
# The records' lines, without the header and the closing %.
records() { grep -v '^%' "$1" | tail -n +2; }
[[ $(records sects.pat | wc -l) == 3 ]] || fail "not three sectors: $(cat sects.pat)"
for s in 000 001; do
    read -r _ floor ceil fflat cflat light _ < <(grep -m1 "^$s " sects.pat)
    [[ "$floor $ceil $light" == "0010 0090 00d0" ]] ||
        fail "sector $s has floor $floor, ceiling $ceil, light $light"
    # A dump fills out short names with @.
    [[ "${fflat%%@*} ${cflat%%@*}" == "FLOOR4_8 CEIL3_5" ]] ||
        fail "sector $s has the flats $fflat and $cflat"
done
# Every side of the two rooms (sector 0 and 1, the last field) has the
# wall texture as its middle one.
room_sides=$(records sides.pat | awk '$7 + 0 <= 1' | wc -l)
((room_sides >= 8)) || fail "only $room_sides sides face the rooms: $(cat sides.pat)"
records sides.pat | awk '$7 + 0 <= 1 && $6 != "BROWN1@@"' | grep -q . &&
    fail "sides of the rooms without the wall texture: $(cat sides.pat)"
records things.pat | awk '$5 == "0001"' | grep -q . || fail "no player start: $(cat things.pat)"
"$kesto" -w my.wad -i freedoom2.wad --check >check.txt || true
grep -q '0 errors' check.txt || fail "the map checks find errors: $(cat check.txt)"
echo "the map checks: $(tail -1 check.txt)"

doom=/usr/games/chocolate-doom
if [[ -x $doom ]]; then
    HOME=$PWD SDL_AUDIODRIVER=dummy "$doom" -iwad freedoom2.wad -file my.wad -warp 1 \
        -nosound -nomusic -nomouse -window -geometry 640x480 >doom.txt 2>&1 &
    dpid=$!
    dwid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$dpid" | head -1) ||
        fail "no chocolate-doom window: $(tail -5 doom.txt)"
    sleep 3
    import -window "$dwid" engine.png
    kill -0 "$dpid" 2>/dev/null || fail "chocolate-doom ended: $(tail -5 doom.txt)"
    kill "$dpid" 2>/dev/null || true
    wait "$dpid" 2>/dev/null || true
    grep -qi 'error' doom.txt && fail "chocolate-doom said: $(grep -i error doom.txt)"
    # The start room in view: the walls and flats of the upper half give
    # many colours, where a screen without a level gives a few.
    colours=$(convert engine.png -crop 100%x50%+0+0 +repage -format %k info:)
    ((colours >= 32)) || fail "the engine shows no room: $colours colours in the view"
    echo "the engine shows the start room: $colours colours in its view"
    mkdir -p "$build/snapshots"
    cp engine.png "$build/snapshots/first-level-engine.png"
fi
echo "ok: a first level drawn, edited in groups, pasted and cut back, saved and played"
