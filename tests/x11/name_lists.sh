#!/bin/bash
# The texture and flat lists in a real X window, on a copy of freedoom2.wad's
# MAP01: sidedef 3's middle texture and sidedef 127's first name (the
# upper texture) picked from the wall list by typing, sector 0's
# floor from the floor list, Alt+S, Esc, Q.  Afterwards the file holds the
# three names and no other byte has changed.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert cmp
start_xvfb

work_on_copies "$wad" orig.wad edit.wad

start_program "$kesto" -w edit.wad
find_zoomed_window "$pid"

key_pause=0.1
click() { move "$1" "$2"; xdotool click --window "$wid" 1; sleep 0.3; }
menu_row() { echo $((22 + 12 * $1)); } # the menu panel's text rows
typed() { xdotool type --window "$wid" --delay 50 "$1"; sleep 0.3; }

await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA # the main menu
key v
await_colour view.png $((20 * zoom)) $((6 * zoom)) AA5500   # the title strip
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA # the info panel

key i # side mode, on sidedef 0
for n in 1 2 3; do key KP_Add; done
key space
sleep 0.3
click 520 "$(menu_row 3)" # Change Full Side
typed MARBFACE
shot wall-list.png
key Return
sleep 0.3
key space
for n in $(seq 7); do key shift+KP_Add; done # 3 + 7 * 16 + 12 = 127
for n in $(seq 12); do key KP_Add; done
key space
sleep 0.3
click 520 "$(menu_row 2)" # Change High Side: the upper texture, the first name
typed REDWALL
key Return
sleep 0.3
key space
key c # sector mode, on sector 0
key space
sleep 0.3
click 520 "$(menu_row 6)" # New Floor Style
typed NUKAGE1
shot floor-list.png
key Return
sleep 0.3
key alt+s
sleep 0.5
key space
key Escape
await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

# ---- the file
"$kesto" -w edit.wad -m 1 -d sides sides.pat || fail "cannot dump the sidedefs"
"$kesto" -w edit.wad -m 1 -d sectors sectors.pat || fail "cannot dump the sectors"
read -r _ _ _ _ _ full3 _ < <(grep -m1 "^003 " sides.pat)
read -r _ _ _ low127 _ < <(grep -m1 "^127 " sides.pat)
read -r _ _ _ floor0 _ < <(grep -m1 "^000 " sectors.pat)
[[ "$full3" == "MARBFACE" ]] || fail "sidedef 3's middle texture is $full3, not MARBFACE"
[[ "$low127" == "REDWALL@" ]] || fail "sidedef 127's first name is $low127, not REDWALL"
[[ "$floor0" == "NUKAGE1@" ]] || fail "sector 0's floor is $floor0, not NUKAGE1"
changed=$(cmp -l orig.wad edit.wad | wc -l) || true
((changed <= 24)) || fail "$changed bytes changed, more than the three names"
echo "ok: two textures and a flat picked from the lists and saved"
