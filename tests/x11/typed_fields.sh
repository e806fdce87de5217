#!/bin/bash
# The typed fields in a real X window on a copy of freedoom1.wad's E1M1:
# sector 0's menu, Enter Tag, T (the next unused tag) and Enter; then
# vertex mode's menu, Enter X and a new x for vertex 0; Alt+S saves, Esc
# leaves, Q quits.  Afterwards the file holds the tag and the x.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom1.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert
start_xvfb

work_on_copies "$wad" orig.wad edit.wad

# ---- the next unused tag of E1M1: the lowest above 0 that no sector (its
# 8th field) and no linedef (its 6th) has
"$kesto" -w orig.wad -d sectors sectors.pat || fail "cannot dump the sectors"
"$kesto" -w orig.wad -d linedefs lines.pat || fail "cannot dump the linedefs"
next_tag=$(awk '
    function hex(h,   v, i) {
        v = 0
        for (i = 1; i <= length(h); i++) v = v * 16 + index("0123456789abcdef", substr(h, i, 1)) - 1
        return v
    }
    FNR == 1 || $1 == "%" { next }
    FILENAME == "sectors.pat" { used[hex($8)] = 1; next }
    { used[hex($6)] = 1 }
    END { for (t = 1; t in used; t++); print t }' sectors.pat lines.pat)

# ---- the session
start_program "$kesto" -w edit.wad
find_zoomed_window "$pid"

click() { move "$1" "$2"; xdotool click --window "$wid" 1; sleep 0.3; }
menu_row() { echo $((22 + 12 * $1)); } # the menu panel's text rows

await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA # the main menu
key v
await_colour view.png $((20 * zoom)) $((6 * zoom)) AA5500 # the title strip
key c                                                     # sector 0
key space
click 520 "$(menu_row 11)" # Enter Tag
key Home
key t
key Return
key space
key v                     # vertex 0
key space
click 520 "$(menu_row 2)" # Enter X
key Home
for c in a 7 1; do key "$c"; done
key Return
shot typed.png
key alt+s
sleep 1
key Escape
key Escape
await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

# ---- the file
"$kesto" -w edit.wad -d sectors after-sectors.pat || fail "cannot dump the sectors afterwards"
"$kesto" -w edit.wad -d vertexes after-verts.pat || fail "cannot dump the vertexes afterwards"
read -r _ _ _ _ _ _ _ tag < <(grep -m1 "^000 " after-sectors.pat)
(($(signed "$tag") == next_tag)) || fail "sector 0 has tag $tag, not the next unused $next_tag"
read -r _ x _ < <(grep -m1 "^000 " after-verts.pat)
[[ "$x" == "0a71" ]] || fail "vertex 0 has x $x, not 0a71"
echo "ok: sector 0 took the next unused tag $next_tag, vertex 0 moved to x 0a71, saved"
