#!/bin/bash
# A map whose SEGS, SSECTORS and NODES are empty (as many PWADs ship them)
# is extracted with node lumps an engine can play: freedoom1.wad's E1M1 is
# extracted, its three node lumps emptied in the directory, and that map
# extracted again.  The engine crashes on the emptied map; the new extract
# passes the map checks with no error and plays in chocolate-doom for five
# seconds.
# $1: the kesto program, $2: the tests' build directory.
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=${1:?kesto program}
doom=/usr/games/chocolate-doom
[[ -x $doom ]] || { echo "skipped: chocolate-doom is not installed"; exit "$SKIP"; }
[[ -f /usr/share/games/doom/freedoom1.wad ]] || { echo "skipped: no freedoom1.wad"; exit "$SKIP"; }
need_tool od dd
start_xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT
cp /usr/share/games/doom/freedoom1.wad "$work/"
export HOME=$work SDL_AUDIODRIVER=dummy
cd "$work"

"$kesto" -w freedoom1.wad -e 1 -m 1 --extract built.wad

# The directory entries of SEGS, SSECTORS and NODES given a size of 0.
u32() { od -An -tu4 -j "$1" -N4 "$2" | tr -d ' '; }
empty_node_lumps() { # from, to
    cp "$1" "$2"
    local count dir entry name i
    count=$(u32 4 "$2")
    dir=$(u32 8 "$2")
    for ((i = 0; i < count; i++)); do
        entry=$((dir + 16 * i))
        name=$(dd if="$2" bs=1 skip=$((entry + 8)) count=8 2>/dev/null | tr -d '\0')
        case $name in
        SEGS | SSECTORS | NODES)
            printf '\0\0\0\0' | dd of="$2" bs=1 seek=$((entry + 4)) conv=notrunc 2>/dev/null ;;
        esac
    done
}
empty_node_lumps built.wad emptied.wad
"$kesto" -w emptied.wad --iwad freedoom1.wad --check >emptied.txt 2>&1 || true
grep -q nodes-missing emptied.txt || { cat emptied.txt; echo "FAIL: the node lumps were not emptied"; exit 1; }

"$kesto" -w emptied.wad -e 1 -m 1 --extract mended.wad 2>extract.txt ||
    { cat extract.txt; echo "FAIL: --extract of the emptied map"; exit 1; }
"$kesto" -w mended.wad --iwad freedoom1.wad --check >check.txt 2>&1 ||
    { grep -v ' note ' check.txt; echo "FAIL: the extract does not pass the checks"; exit 1; }
grep -q ' 0 errors' check.txt || { grep -v ' note ' check.txt; echo "FAIL: errors in the extract"; exit 1; }

play() { # pwad; the engine's status
    local status=0
    timeout 5 "$doom" -iwad freedoom1.wad -file "$1" -warp 1 1 -nosound -nomusic >doom.txt 2>&1 ||
        status=$?
    echo "$status"
}
# 124: still running after five seconds, as it should be.
crashed=$(play emptied.wad)
[[ $crashed != 124 ]] || { echo "FAIL: the engine played the emptied map, which proves nothing"; exit 1; }
status=$(play mended.wad)
if [[ $status != 124 ]]; then
    tail -5 doom.txt
    echo "FAIL: chocolate-doom on the extract ended with status $status"
    exit 1
fi
echo "ok: the extract of a map with empty node lumps plays (the emptied map ended with $crashed)"
