#!/bin/bash
# Maps whose nodes KESTO rebuilt are played by a vanilla engine: every
# Freedoom map rebuilt with --all-maps --build-nodes (Freedoom 2's with
# --reject, the REJECT in full), then each started in
# chocolate-doom with -warp for five seconds, six at a time, which must not
# end it with an error (an engine that cannot use the nodes stops at once)
# and must get as far as the status bar.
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

rebuild() { # wad, options
    "$kesto" -w "$@" --all-maps --build-nodes 2>>rebuilt.txt || { cat rebuilt.txt; echo "FAIL: --build-nodes $1"; exit 1; }
}
rebuild freedoom1.wad
rebuild freedoom2.wad --reject
[[ $(grep -c "nodes rebuilt" rebuilt.txt) == 68 ]] || { cat rebuilt.txt; echo "FAIL: not every map rebuilt"; exit 1; }

play() { # wad, warp...: in its own folder, for its settings
    local wad=$1 status=0 log
    shift
    log=$work/doom-${wad%.wad}-${*// /-}
    mkdir -p "$log.home"
    HOME=$log.home timeout 5 stdbuf -oL -eL "$doom" -iwad "$work/$wad" -warp "$@" -nosound -nomusic >"$log.txt" 2>&1 || status=$?
    # 124: still running after five seconds, as it should be.
    if [[ $status != 124 ]] || ! grep -q "ST_Init" "$log.txt" || grep -qi "error" "$log.txt"; then
        tail -5 "$log.txt"
        echo "FAIL: chocolate-doom -iwad $wad -warp $* ended with status $status"
        return 1
    fi
}
warps=()
for e in 1 2 3 4; do for m in 1 2 3 4 5 6 7 8 9; do warps+=("freedoom1.wad $e $m"); done; done
for m in $(seq 1 32); do warps+=("freedoom2.wad $m"); done
failed=0
for ((i = 0; i < ${#warps[@]}; i += 6)); do
    pids=()
    for w in "${warps[@]:i:6}"; do
        # shellcheck disable=SC2086
        play $w &
        pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p" || failed=1; done
done
[[ $failed == 0 ]] || exit 1
echo "ok: ${#warps[@]} rebuilt maps played"
