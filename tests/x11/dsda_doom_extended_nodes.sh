#!/bin/bash
# A map past vanilla's records, built with extended nodes, is played by an
# engine that reads them: a generated map of 64,000 linedefs rebuilt with
# --build-nodes (which says the nodes are extended and the blockmap cut
# short), then started in dsda-doom with -warp for five seconds, which must
# not end it with an error.  Skipped without dsda-doom.
# $1: the kesto program, $2: the tests' build directory.
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=${1:?kesto program}
doom=/usr/games/dsda-doom
[[ -x $doom ]] || { echo "skipped: dsda-doom is not installed"; exit "$SKIP"; }
[[ -f /usr/share/games/doom/freedoom2.wad ]] || { echo "skipped: no freedoom2.wad"; exit "$SKIP"; }
start_xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT
export HOME=$work SDL_AUDIODRIVER=dummy
python3 "$(dirname "$0")/../../bench/tools/large_map.py" 64000 "$work/large.wad"
"$kesto" -w "$work/large.wad" -m 1 --build-nodes 2>"$work/rebuilt.txt" ||
    { cat "$work/rebuilt.txt"; echo "FAIL: --build-nodes"; exit 1; }
grep -qx "MAP01: extended nodes: vanilla engines cannot load this map" "$work/rebuilt.txt" ||
    { cat "$work/rebuilt.txt"; echo "FAIL: the extended nodes are not said"; exit 1; }

# Still running when the time is up (124; 137 when its own handler of the
# end signal does not end it in time), as an engine that cannot use the
# map's lumps is not: it stops at once with an error.
status=0
timeout -k 3 10 "$doom" -iwad /usr/share/games/doom/freedoom2.wad -file "$work/large.wad" \
    -warp 1 -nosound -nomusic >"$work/doom.txt" 2>&1 || status=$?
if [[ $status != 124 && $status != 137 ]] || grep -qi "error" "$work/doom.txt"; then
    tail -8 "$work/doom.txt"
    echo "FAIL: dsda-doom ended with status $status"
    exit 1
fi
echo "ok: the 64,000-linedef map with extended nodes played"
