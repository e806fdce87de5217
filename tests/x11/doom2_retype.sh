#!/bin/bash
# A Doom II map in a real X window: a copy of freedoom2.wad opens on MAP01,
# M steps through MAP32 back to MAP01 and on to MAP12, V shows it, a Former
# Commando under the pointer is retyped to a Revenant from the ENEMY list,
# Alt+S saves, Esc leaves, Q quits.  Afterwards the file holds the new type
# and no other byte has changed.
# $1: the kesto program, $2: the tests' build directory (unused).
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=$(realpath "${1:?kesto program}")
wad=/usr/share/games/doom/freedoom2.wad
[[ -r "$wad" ]] || { echo "skipped: $wad is missing"; exit "$SKIP"; }
need_tool xdotool import convert cmp
start_xvfb

work_on_copies "$wad" orig.wad edit.wad

# ---- a Former Commando (type 0x41) of MAP12 with no other thing near it,
# and where the full view draws it (the vertexes plus 80 on every side)
"$kesto" -w orig.wad -m 12 -d vertexes verts.pat || fail "cannot dump the vertexes"
"$kesto" -w orig.wad -m 12 -d things before.pat || fail "cannot dump the things"
read -r index px py < <(awk '
    function s16(h,   v, i) {
        v = 0
        for (i = 1; i <= length(h); i++) v = v * 16 + index("0123456789abcdef", substr(h, i, 1)) - 1
        return v > 32767 ? v - 65536 : v
    }
    FNR == 1 { next }
    $1 == "%" { next }
    FILENAME == "verts.pat" {
        x = s16($2); y = s16($3)
        if (!nv++ || x < sx) sx = x; if (nv == 1 || x > bx) bx = x
        if (nv == 1 || y < sy) sy = y; if (nv == 1 || y > by) by = y
        next
    }
    { n++; tx[n] = s16($2); ty[n] = s16($3); tt[n] = $5; ti[n] = $1 }
    END {
        sx -= 80; bx += 80; sy -= 80; by += 80
        for (i = 1; i <= n; i++) {
            if (tt[i] != "0041") continue
            near = 0
            for (j = 1; j <= n; j++)
                if (j != i && (tx[i] - tx[j]) ^ 2 + (ty[i] - ty[j]) ^ 2 < 40 ^ 2) near = 1
            if (near) continue
            printf "%s %d %d\n", ti[i], (tx[i] - sx) / (bx - sx) * 479 + 0.5,
                   (by - ty[i]) / (by - sy) * 464 + 15 + 0.5
            exit
        }
    }' verts.pat before.pat)
[[ -n "${index:-}" ]] || fail "no Former Commando stands alone in MAP12"

# ---- the session
start_program "$kesto" -w edit.wad
find_zoomed_window "$pid"

key_pause=0.1
click() { move "$1" "$2"; xdotool click --window "$wid" 1; sleep 0.3; }
menu_row() { echo $((22 + 12 * $1)); } # the menu panel's text rows

await_colour menu.png $((600 * zoom)) $((200 * zoom)) 0000AA # the main menu
for i in $(seq 32); do key m; done                             # MAP32, then MAP01 again
for i in $(seq 11); do key m; done                             # MAP12
sleep 0.3
key v
await_colour view.png $((20 * zoom)) $((6 * zoom)) AA5500   # the title strip
await_colour view.png $((560 * zoom)) $((300 * zoom)) 00AAAA # the info panel
move "$px" "$py"
key space
sleep 0.3
click 520 "$(menu_row 1)"  # ENEMY
click 520 "$(menu_row 12)" # Doom's ten, Arch-Vile, Former Commando, Revenant
shot retyped.png
key alt+s
sleep 0.3
key Escape
await_colour left.png $((600 * zoom)) $((200 * zoom)) 0000AA
quit_program

# ---- the file
"$kesto" -w edit.wad -m 12 -d things after.pat || fail "cannot dump the things afterwards"
read -r _ _ _ _ item _ < <(grep -m1 "^$index " after.pat)
[[ "$item" == "0042" ]] || fail "thing $index of MAP12 has type $item, not 0042 (Revenant)"
changed=$(cmp -l orig.wad edit.wad | wc -l) || true
((changed == 1)) || fail "$changed bytes changed, not the one type byte"
echo "ok: thing $index of MAP12 retyped from Former Commando to Revenant and saved"
