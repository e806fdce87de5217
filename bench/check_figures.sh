#!/usr/bin/env bash
# The whole-process figure of the map checks: kesto --all-maps --check of
# freedoom2.wad against kesto --all-maps -d all - of the same file (reading
# every map and writing its dump), both outputs to /dev/null (the measuring
# program gives every run /dev/null as its standard output), a paired ratio
# (A B A B, bench/paired.py) with median, min and max and each run's peak
# memory.  Target: at most 1.2.
# Usage: bench/check_figures.sh path/to/kesto [runs]
# (the measuring program is looked for as bench/kesto_measure beside kesto).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
KESTO=$(realpath "${1:?usage: $0 path/to/kesto [runs]}")
RUNS=${2:-21}
MEASURE=$(dirname "$KESTO")/bench/kesto_measure
SOURCE=/usr/share/games/doom/freedoom2.wad
[ -r "$SOURCE" ] || { echo "$SOURCE is needed (Debian package freedoom)"; exit 1; }
[ -x "$MEASURE" ] || { echo "$MEASURE is needed: build with -DKESTO_BENCH=ON"; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$SOURCE" "$WORK/freedoom2.wad"
WAD=$WORK/freedoom2.wad

# --check ends with status 1 when a map has an error (freedoom2.wad's MAP26
# has two door jambs with a door special on one-sided linedefs), 2 or more
# when it cannot run.
status=0
"$KESTO" -w "$WAD" --all-maps --check >/dev/null || status=$?
[ "$status" -le 1 ] || { echo "kesto --check failed (status $status)"; exit 1; }

python3 "$here/paired.py" "$MEASURE" --runs "$RUNS" --allow-status 1 \
    --label "all-maps check / all-maps dump, both to /dev/null" \
    -- "$KESTO" -w "$WAD" --all-maps --check \
    -- "$KESTO" -w "$WAD" --all-maps -d all -
