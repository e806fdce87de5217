#!/bin/bash
# F9 in a real X window plays the map in chocolate-doom: on a copy of
# freedoom2.wad a monster of MAP01 is dragged in front of the player start,
# F9 and Enter start the engine (found in /usr/games, PATH or not) on the
# map with the edit not yet saved; the PWAD it was given holds the monster
# at its new place; quitting the engine (F10, Y) brings the view back, its
# edit still unsaved, and the temporary PWAD is gone.  With KESTO_SHOTS set,
# a picture of the screen while the engine plays is kept in that folder.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
doom=/usr/games/chocolate-doom
[[ -x $doom ]] || { echo "skipped: chocolate-doom is not installed"; exit "$SKIP"; }
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert cmp
start_xvfb
work_on_copies "$wad" orig.wad edit.wad

# The engine keeps its settings in HOME: no sound, no ENDOOM screen after
# quitting.  Its temporary PWAD goes to a folder of this test.
export HOME=$PWD SDL_AUDIODRIVER=dummy TMPDIR=$PWD/tmp
mkdir -p tmp .local/share/chocolate-doom
printf 'show_endoom 0\n' >.local/share/chocolate-doom/chocolate-doom.cfg
unset KESTO_ENGINE
export PATH=/usr/bin:/bin # the engine is found in /usr/games all the same

# ---- which monster goes where: one that skill 3 places (flag 2, not
# multiplayer only), moved 160 units in front of player 1's start
"$kesto" -w orig.wad -m 1 -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w orig.wad -m 1 -d things before.pat || fail "cannot dump the things"
full_view_of verts.pat
read -r _ hx hy _ <<<"$(grep -m1 -E '^[0-9]+ [0-9a-f]+ [0-9a-f]+ [0-9a-f]+ 0001 ' before.pat)"
player_x=$(signed "$hx") player_y=$(signed "$hy")
monster=
while read -r index mx my _ type flags; do
    [[ "$index" =~ ^[0-9]+$ ]] || continue
    t=$((16#$type)) f=$((16#$flags))
    case $t in 9 | 3001 | 3002 | 3004) ;; *) continue ;; esac
    ((f & 2)) && ! ((f & 16)) || continue
    monster=$index monster_x=$(signed "$mx") monster_y=$(signed "$my")
    break
done < <(tail -n +2 before.pat)
[[ -n "$monster" ]] || fail "no monster on skill 3 in MAP01"
# The player starts facing east (angle 0) in MAP01.
target_x=$((player_x + 160)) target_y=$player_y
read -r px py < <(view_pixel "$monster_x" "$monster_y")
read -r tx ty < <(view_pixel "$target_x" "$target_y")

# ---- the session
start_program "$kesto" -w edit.wad
find_zoomed_window "$pid"
await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
key v
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA
move "$px" "$py"
xdotool mousedown --window "$wid" 1
sleep 0.3
move "$tx" "$ty"
xdotool mouseup --window "$wid" 1
sleep 0.3
shot before-play.png
key F9
[[ -n "${KESTO_SHOTS:-}" ]] && mkdir -p "$KESTO_SHOTS" && shot "$KESTO_SHOTS/f9-pop-up.png"
key Return

# The engine: a child of KESTO, with its own window.
engine=
for i in $(seq 100); do
    engine=$(pgrep -P "$pid" -f chocolate-doom || true)
    [[ -n "$engine" ]] && break
    sleep 0.1
done
[[ -n "$engine" ]] || fail "chocolate-doom was not started"
mapfile -d '' -t args <"/proc/$engine/cmdline"
[[ "${args[0]}" == "$doom" ]] || fail "the engine is ${args[0]}"
[[ "${args[*]:1}" == "-iwad edit.wad -file ${args[4]} -warp 01 -skill 3" ]] ||
    fail "the engine got: ${args[*]}"
pwad=${args[4]}
cp "$pwad" given.wad || fail "no temporary PWAD $pwad"
doom_wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$engine" | head -1) ||
    fail "no window of chocolate-doom"
sleep 4 # the level loads and the monster is in sight
[[ -n "${KESTO_SHOTS:-}" ]] && mkdir -p "$KESTO_SHOTS" &&
    import -window root "$KESTO_SHOTS/f9-chocolate-doom-map01.png"
import -window root playing.png
[[ "$(xdotool getwindowname "$wid")" == *waiting* ]] || fail "the KESTO window does not say it waits"

# The PWAD the engine plays holds the monster where it was dropped.
"$kesto" -w given.wad -m 1 -d things given.pat || fail "cannot dump the given PWAD"
read -r _ gx gy _ <<<"$(grep -m1 "^$monster " given.pat)"
gx=$(signed "$gx") gy=$(signed "$gy")
near() { local d=$(($1 - $2)); ((d >= -16 && d <= 16)); }
near "$gx" "$target_x" && near "$gy" "$target_y" ||
    fail "monster $monster is at ($gx, $gy) in the PWAD, not near ($target_x, $target_y)"
(( $(diff <(tail -n +2 before.pat) <(tail -n +2 given.pat) | grep -c '^>') == 1 )) ||
    fail "more than the monster changed"

# ---- quitting the engine brings the view back, the edit still unsaved
# The engine may make its window anew as it starts: each try finds it again.
for try in $(seq 5); do
    doom_wid=$(xdotool search --onlyvisible --pid "$engine" | tail -1) || break
    xdotool key --window "$doom_wid" F10 2>/dev/null || true
    sleep 1
    xdotool key --window "$doom_wid" y 2>/dev/null || true
    for i in $(seq 30); do
        kill -0 "$engine" 2>/dev/null || break 2
        sleep 0.1
    done
done
kill -0 "$engine" 2>/dev/null && fail "chocolate-doom did not quit"
sleep 0.5
[[ ! -e "$pwad" ]] || fail "the temporary PWAD is still there"
title=$(xdotool getwindowname "$wid")
[[ "$title" == "KESTO - edit.wad - MAP01 *" ]] || fail "the title is \"$title\""
# The engine took the pointer (it grabs it); back where the drop left it,
# the map area is as it was (the info panel's free memory may have changed
# while the engine ran); the window may take a moment to show itself again.
move "$tx" "$ty"
map_area() { convert "$1" -crop "$((480 * zoom))x$((465 * zoom))+0+$((15 * zoom))" rgb:-; }
same=
for i in $(seq 25); do
    shot after-play.png
    if cmp -s <(map_area before-play.png) <(map_area after-play.png); then
        same=1
        break
    fi
    sleep 0.2
done
[[ -n "${KESTO_SHOTS:-}" ]] && cp after-play.png "$KESTO_SHOTS/f9-back-in-the-view.png"
if [[ -z "$same" ]]; then
    [[ -n "${KESTO_SHOTS:-}" ]] && cp before-play.png "$KESTO_SHOTS/f9-before.png"
    fail "the map area is not as it was before F9"
fi
key Escape
key y
await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program
cmp -s orig.wad edit.wad || fail "the WAD was written"
echo "ok: monster $monster moved to ($gx, $gy) and played in chocolate-doom; back in the view"
