#!/bin/bash
# A map made for MBF21 plays in dsda-doom through --play, and the level
# name typed on the properties page is the one dsda-doom's automap shows:
# on a copy of freedoom2.wad's MAP01 with a line that blocks players, T at
# the main menu keeps the target mbf21 in the PWAD's COMPLVL lump and U
# names the map in its UMAPINFO lump, in a real window; --play then starts
# dsda-doom (chosen by the target) with -complevel 21, and the automap's
# title differs from the one the same map shows without UMAPINFO.  With
# KESTO_SHOTS set, the engine's window with the automap is kept in that
# folder as engine-umapinfo-title.png.  Skipped without dsda-doom.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
doom=/usr/games/dsda-doom
[[ -x $doom ]] || { echo "skipped: dsda-doom is not installed"; exit "$SKIP"; }
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert cmp
start_xvfb
work_on_copies "$wad" doom2.wad
export HOME=$PWD SDL_AUDIODRIVER=dummy TMPDIR=$PWD/tmp
mkdir -p tmp
unset KESTO_ENGINE
export PATH=/usr/bin:/bin # the engine is found in /usr/games all the same

# ---- the PWAD: MAP01 with its first line blocking players (0x2000)
"$kesto" -w doom2.wad -m 1 --extract plain.wad 2>/dev/null || fail "cannot extract MAP01"
"$kesto" -w plain.wad -m 1 -d linedefs lines.pat || fail "cannot dump the linedefs"
sed -i -E '2s/^(000 [0-9a-f]{4} [0-9a-f]{4}) ([0-9a-f]{4})/\1 2001/' lines.pat
"$kesto" -w plain.wad -p lines.pat >/dev/null || fail "cannot patch the linedefs"
cp plain.wad my.wad

# ---- the session: T three times (boom, mbf, mbf21; only the last one
# written), then U and a level name
start_program "$kesto" -w my.wad -i doom2.wad
find_zoomed_window "$pid"
await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA
key_pause=0.4
key t
key n
key t
key n
key t
key y
sleep 2.5 # "COMPLVL written: mbf21" stands for two seconds
key u
key 1 # the line is read from here on: what was typed before is dropped
xdotool type --window "$wid" --delay 50 "Hall of Mirrors"
sleep 0.3
key Return
key Escape
key y
sleep 2.5 # "UMAPINFO written: MAP01"
quit_program
grep -qa 'levelname = "Hall of Mirrors"' my.wad || fail "no level name in the WAD's UMAPINFO"
lines=$("$kesto" -w my.wad --lines) || fail "--lines"
[[ "$(head -1 <<<"$lines")" == "0 special 0 no special; flags 0x2001 impassable, blocks players" ]] ||
    fail "line 0 is listed as: $(head -1 <<<"$lines")"

# ---- --play on WAD $1 (more options after $2): dsda-doom with -complevel
# 21, on the level; Tab shows the automap, kept in PNG $2; F10 and Y quit.
play() {
    local wad=$1 shotfile=$2 engine= i
    "$kesto" -w "$wad" -i doom2.wad "${@:3}" --play >play.txt 2>&1 &
    local player=$!
    for i in $(seq 100); do
        engine=$(pgrep -P "$player" -f dsda-doom || true)
        [[ -n "$engine" ]] && break
        sleep 0.1
    done
    [[ -n "$engine" ]] || { cat play.txt; fail "dsda-doom was not started for $wad"; }
    mapfile -d '' -t args <"/proc/$engine/cmdline"
    [[ "${args[0]}" == "$doom" ]] || fail "the engine is ${args[0]}"
    [[ "${args[*]:1}" == "-iwad doom2.wad -file ${args[4]} -warp 01 -skill 3 -complevel 21" ]] ||
        fail "the engine got: ${args[*]}"
    local doom_wid
    doom_wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$engine" | head -1) ||
        fail "no window of dsda-doom"
    sleep 4 # the level loads
    xdotool windowfocus --sync "$doom_wid"
    xdotool key Tab
    sleep 1
    import -window "$doom_wid" "$shotfile"
    xdotool key F10
    sleep 1
    xdotool key y
    local status=0
    wait "$player" || status=$?
    ((status == 0)) || { cat play.txt; fail "--play ended with status $status"; }
    ! grep -qi "error" play.txt || { cat play.txt; fail "dsda-doom said an error"; }
}

# The title stands above the status bar, at the left: its rows as pixels.
title_row() {
    local h
    h=$(convert "$1" -format %h info:)
    convert "$1" -crop "$(($(convert "$1" -format %w info:) / 2))x$((h / 12))+0+$((h * 10 / 12 - h / 12))" \
        -threshold 20% rgb:-
}

play my.wad named.png
[[ -n "${KESTO_SHOTS:-}" ]] && mkdir -p "$KESTO_SHOTS" && cp named.png "$KESTO_SHOTS/engine-umapinfo-title.png"
# The same map without UMAPINFO, for the same target from the option.
play plain.wad unnamed.png --target mbf21
title_row named.png >named.rgb
title_row unnamed.png >unnamed.rgb
[[ $(tr -d '\0' <named.rgb | wc -c) -gt 0 ]] || fail "the automap has no title"
cmp -s named.rgb unnamed.rgb && fail "the automap's title is the same without UMAPINFO"
echo "ok: MAP01 for mbf21 played in dsda-doom with -complevel 21; its automap shows the UMAPINFO name"
