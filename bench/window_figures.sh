#!/usr/bin/env bash
# The window's figures under Xvfb: Home (a full redraw) on E1M5 of
# freedoom1.wad in the map view, PRESSES times, each after an Up that moved
# the view away (a Home on the full view already shown draws the same
# picture, which is neither uploaded nor presented again).  The present
# probe (preloaded) notes when the program takes each key from SDL's queue
# and when it presents; KESTO_STATS=1 adds the window's own counters.
# Prints the time from Home to its frame and the presents per key, each as
# median [min, max], and the counters line.
# Usage: bench/window_figures.sh BUILD_DIR [PRESSES]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [PRESSES]}" && pwd)
presses=${2:-40}
probe=$build/bench/kesto_present_probe.so
source "$here/../tests/x11/xvfb.bash"
need_tool xdotool import convert
[[ -r "$probe" ]] || { echo "no $probe: build with -DKESTO_BENCH=ON"; exit 1; }

fail() {
    echo "FAIL: $*"
    exit 1
}

start_xvfb >/dev/null
work=$XVFB_DIR
cp /usr/share/games/doom/freedoom1.wad "$work/freedoom1.wad"
cd "$work"
KESTO_STATS=1 KESTO_PROBE_LOG="$work/probe.log" LD_PRELOAD="$probe" \
    "$build/kesto" -w freedoom1.wad -e 1 -m 5 >out.txt 2>err.txt </dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; stop_xvfb' EXIT

find_window "$pid"
await_colour menu.png 1200 400 0000AA
xdotool key --window "$wid" v
await_colour map.png 40 12 AA5500
xdotool mousemove --window "$wid" 700 468
sleep 0.5
for ((i = 0; i < presses; i++)); do
    xdotool key --window "$wid" Up
    sleep 0.1
    xdotool key --window "$wid" Home
    sleep 0.1
done
sleep 0.3
xdotool key --window "$wid" Escape
await_colour menu.png 1200 400 0000AA
xdotool key --window "$wid" q 2>/dev/null || true
wait "$pid" || fail "the program ended with status $?"

python3 - "$work/probe.log" "$presses" <<'PY'
import statistics, sys
HOME, UP = 0x4000004A, 0x40000052  # SDLK_HOME, SDLK_UP
keys = []  # [sym, time, presents]
for kind, sym, t in (line.split() for line in open(sys.argv[1])):
    if kind == 'key':
        keys.append([int(sym), int(t), 0, None])
    elif keys:
        if keys[-1][2] == 0:
            keys[-1][3] = (int(t) - keys[-1][1]) / 1000.0
        keys[-1][2] += 1
homes = [k for k in keys if k[0] == HOME]
if len(homes) != int(sys.argv[2]):
    sys.exit('%d Home keys reached the program, not %s' % (len(homes), sys.argv[2]))
def spread(v, unit, digits):
    return '%.*f%s [%.*f, %.*f]' % (digits, statistics.median(v), unit, digits, min(v), digits, max(v))
late = [k[3] for k in homes if k[3] is not None]
print('Home on E1M5, key to present  %s   (%d presses, %d without a frame)'
      % (spread(late, ' ms', 2), len(homes), len(homes) - len(late)))
ups = [k for k in keys if k[0] == UP]
print('presents per Home             %s' % spread([k[2] for k in homes], '', 0))
print('presents per Up               %s' % spread([k[2] for k in ups], '', 0))
PY
grep '^frames: ' err.txt
