#!/bin/bash
# A door and a lift made with the construction keys in a real X window,
# then worked in chocolate-doom.  --new makes my.wad with an empty MAP01
# beside freedoom2.wad; D draws room A, the door sector against it and room
# B against the door, and a square in room B; Insert puts the player 1
# start in room A facing east.  In sector mode Ctrl+D makes the door;
# Shift+clicks on room B and the square, Ctrl+T with a step of 48 raise the
# square, and Ctrl+L makes it a lift; Alt+S saves.  The map checks then
# find no error, the linedefs have the specials, and (when chocolate-doom
# is installed) the engine plays three starts, the player start moved by a
# patch (-p) before each: in room A facing the door, in room B facing the
# door, in room B facing the lift.  Each walks forward (Up held) until it
# stands at the line, takes a screenshot, waits, takes another (the two
# must match: nothing moves by itself), presses the use key (Space) and
# after a second takes a third, which must differ in the top half of the
# window (the 3D view above the weapon): the door rose or the lift went
# down.  The last door screenshot is written to <build>/snapshots.
# $1: the kesto program, $2: the tests' build directory.
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
build=$(realpath "${2:?build directory}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert compare
start_xvfb

open_new_map "$wad"


room -512 -128 -64 128                  # room A
room -64 -64 0 64                       # the door, against room A
room 0 -128 512 128                     # room B, against the door
room 192 -64 320 64                     # the lift, inside room B
at -320 0
key Insert                              # the player 1 start, facing east
key c
at -32 0
key ctrl+d                              # the door
click_at 64 100 shift                   # room B, then the lift: the stairs' order
click_at 256 0 shift
key ctrl+t
key Home
for k in numbersign 4 8 Return; do key "$k"; done
key Escape                              # the chosen sectors let go
at 256 0
key ctrl+l                              # the lift
key c
key alt+s
sleep 2
key Escape                              # saved: no question
await_colour back.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

"$kesto" -w my.wad -i freedoom2.wad --check >check.txt || true
grep -q '0 errors' check.txt || fail "the map checks find errors: $(cat check.txt)"
grep -q 'door-facing' check.txt && fail "a door faces the wrong way: $(cat check.txt)"
"$kesto" -w my.wad -i freedoom2.wad -d lines lines.pat || fail "cannot dump the linedefs"
"$kesto" -w my.wad -i freedoom2.wad -d sects sects.pat || fail "cannot dump the sectors"
# A linedef's line: index, from, to, flags, special, tag, sides (hex).
[[ $(awk '$5 == "0001"' lines.pat | wc -l) == 2 ]] || fail "not two door lines: $(cat lines.pat)"
[[ $(awk '$5 == "003e"' lines.pat | wc -l) == 4 ]] || fail "not four lift lines: $(cat lines.pat)"

doom=/usr/games/chocolate-doom
[[ -x $doom ]] || { echo "ok: door and lift made (chocolate-doom is not installed)"; exit 0; }

# A patch block's first line names the map, the lump (1: THINGS) and the
# version: that of the LINEDEFS block with the lump's number changed.
things_header=$(head -1 lines.pat | awk '{print $1, $2, 1, $4}')
start_at() { # x y angle: the player 1 start (thing 0) moved there
    printf '%s\n000 %04x %04x %03d 0001 07\n%%\n' "$things_header" \
        $(($1 & 0xFFFF)) $(($2 & 0xFFFF)) "$3" >start.pat
    "$kesto" -w my.wad -p start.pat >patch.txt 2>&1 || fail "cannot move the start: $(cat patch.txt)"
}
top_half() { convert "$1" -crop 100%x50%+0+0 +repage "$2"; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Plays the map from the start, walks to the line ahead, uses it; NAME.png
# is the view after the use.
play_and_use() { # name
    local name=$1 dpid dwid
    HOME=$PWD SDL_AUDIODRIVER=dummy "$doom" -iwad freedoom2.wad -file my.wad -warp 1 -skill 3 \
        -nosound -nomusic -nomouse -window -geometry 640x480 >"doom-$name.txt" 2>&1 &
    dpid=$!
    dwid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$dpid" | head -1) ||
        fail "no chocolate-doom window"
    sleep 3
    xdotool keydown --window "$dwid" Up
    sleep 1.5
    xdotool keyup --window "$dwid" Up
    sleep 1.5
    import -window "$dwid" "$name-before.png"
    sleep 1
    import -window "$dwid" "$name-still.png"
    # Held for some tics: a press and release within one tic is never seen.
    xdotool keydown --window "$dwid" space
    sleep 0.3
    xdotool keyup --window "$dwid" space
    sleep 1
    import -window "$dwid" "$name.png"
    kill "$dpid" 2>/dev/null || true
    wait "$dpid" 2>/dev/null || true
    top_half "$name-before.png" a.png
    top_half "$name-still.png" b.png
    top_half "$name.png" c.png
    local still moved
    still=$(differing a.png b.png)
    moved=$(differing b.png c.png)
    echo "$name: $still pixels changed standing still, $moved after the use key"
    ((still < 200)) || fail "$name: the view changed with nothing done"
    ((moved > 5000)) || fail "$name: the use key changed nothing ahead"
}

start_at -320 0 0
play_and_use door-from-room-a
start_at 128 0 180
play_and_use door-from-room-b
start_at 32 0 0
play_and_use lift
mkdir -p "$build/snapshots"
cp door-from-room-a.png "$build/snapshots/engine-made-door.png"
echo "ok: a door made with Ctrl+D opens from both sides in chocolate-doom, and a lift made with Ctrl+L lowers"
