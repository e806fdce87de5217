#!/bin/bash
# Maps whose nodes KESTO rebuilt are played by a vanilla engine: a few
# Freedoom maps rebuilt with --build-nodes, then each started in
# chocolate-doom with -warp for five seconds, which must not end it with an
# error (an engine that cannot use the nodes stops at once).
# $1: the kesto program, $2: the tests' build directory.
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

kesto=${1:?kesto program}
doom=/usr/games/chocolate-doom
[[ -x $doom ]] || { echo "skipped: chocolate-doom is not installed"; exit "$SKIP"; }
for wad in freedoom1.wad freedoom2.wad; do
    [[ -f /usr/share/games/doom/$wad ]] || { echo "skipped: no $wad"; exit "$SKIP"; }
done
start_xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT
# The engine finds the IWAD by its name, and keeps its settings in HOME.
cp /usr/share/games/doom/freedoom1.wad /usr/share/games/doom/freedoom2.wad "$work/"
export HOME=$work SDL_AUDIODRIVER=dummy
cd "$work"

rebuild() { # wad, -e/-m options...
    local wad=$1
    shift
    "$kesto" -w "$wad" "$@" --build-nodes 2>>rebuilt.txt || { cat rebuilt.txt; echo "FAIL: --build-nodes $wad $*"; exit 1; }
}
rebuild freedoom1.wad -e 1 -m 1
rebuild freedoom1.wad -e 2 -m 9
rebuild freedoom2.wad -m 1
rebuild freedoom2.wad -m 12
[[ $(grep -c "nodes rebuilt" rebuilt.txt) == 4 ]] || { cat rebuilt.txt; echo "FAIL: not every map rebuilt"; exit 1; }

play() { # wad, warp...
    local wad=$1 status=0
    shift
    timeout 5 "$doom" -iwad "$wad" -warp "$@" -nosound -nomusic >doom.txt 2>&1 || status=$?
    # 124: still running after five seconds, as it should be.
    if [[ $status != 124 ]]; then
        tail -5 doom.txt
        echo "FAIL: chocolate-doom -iwad $wad -warp $* ended with status $status"
        exit 1
    fi
}
play freedoom1.wad 1 1
play freedoom1.wad 2 9
play freedoom2.wad 1
play freedoom2.wad 12
echo "ok: 4 rebuilt maps played"
