#!/bin/bash
# Whole-process figures for the patch files, on the largest map of
# freedoom1.wad (a copy; the installed file is never written):
#   dump   kesto -d all        against  xxd -p of the same eight lumps' bytes
#   apply  kesto -p of that dump (unchanged)  against  the dump
# Usage: bench/patch_figures.sh path/to/kesto [runs]
set -euo pipefail

KESTO=${1:?usage: $0 path/to/kesto [runs]}
RUNS=${2:-20}
SOURCE=/usr/share/games/doom/freedoom1.wad
command -v xxd >/dev/null || { echo "xxd is needed (Debian package xxd)"; exit 1; }
[ -r "$SOURCE" ] || { echo "$SOURCE is needed (Debian package freedoom)"; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$SOURCE" "$WORK/freedoom1.wad"
WAD=$WORK/freedoom1.wad

# The map whose eight record lumps are largest, and those lumps' bytes.
read -r EP MAP LUMPS < <(python3 - "$WAD" "$WORK/lumps.bin" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count, diroff = struct.unpack_from('<II', data, 4)
dirs = [struct.unpack_from('<II8s', data, diroff + 16 * i) for i in range(count)]
names = [d[2].rstrip(b'\0').decode('latin-1') for d in dirs]
best = None
for i, n in enumerate(names):
    if len(n) == 4 and n[0] == 'E' and n[2] == 'M':
        size = sum(dirs[i + c][1] for c in range(1, 9))
        if best is None or size > best[0]:
            best = (size, int(n[1]), int(n[3]), i)
size, ep, mp, at = best
with open(sys.argv[2], 'wb') as out:
    for c in range(1, 9):
        adr, cnt, _ = dirs[at + c]
        out.write(data[adr:adr + cnt])
print(ep, mp, size)
PY
)

# Seconds for RUNS runs of a command (its output discarded).
time_runs() {
    local start end
    start=$(date +%s.%N)
    for ((i = 0; i < RUNS; i++)); do "$@" >/dev/null 2>&1; done
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

dump_once() { rm -f "$WORK/out.pat"; "$KESTO" -w "$WAD" -e "$EP" -m "$MAP" -d all "$WORK/out.pat"; }
xxd_once() { xxd -p "$WORK/lumps.bin" > "$WORK/out.hex"; }
apply_once() { "$KESTO" -w "$WAD" -p "$WORK/out.pat"; }
# Start-up alone: the WAD opened, an empty patch applied.
start_once() { "$KESTO" -w "$WAD" -p "$WORK/empty.pat"; }
: > "$WORK/empty.pat"

dump_once >/dev/null 2>&1
cmp -s "$SOURCE" "$WAD" || { echo "dumping changed the WAD"; exit 1; }
apply_once >/dev/null 2>&1
cmp -s "$SOURCE" "$WAD" || { echo "applying the unchanged dump changed the WAD"; exit 1; }
xxd_once

T_DUMP=$(time_runs dump_once)
T_XXD=$(time_runs xxd_once)
T_APPLY=$(time_runs apply_once)
T_START=$(time_runs start_once)
cmp -s "$SOURCE" "$WAD" || { echo "applying the unchanged dump changed the WAD"; exit 1; }

ms() { printf '%.2f' "$(echo "$1 * 1000 / $RUNS" | bc -l)"; }
echo "map E${EP}M${MAP}: ${LUMPS} lump bytes, dump $(stat -c %s "$WORK/out.pat") bytes, xxd -p $(stat -c %s "$WORK/out.hex") bytes"
echo "kesto -d all   $(ms "$T_DUMP") ms a run"
echo "xxd -p         $(ms "$T_XXD") ms a run   (dump / xxd: $(printf '%.2f' "$(echo "$T_DUMP / $T_XXD" | bc -l)"))"
echo "kesto -p       $(ms "$T_APPLY") ms a run   (apply / dump: $(printf '%.2f' "$(echo "$T_APPLY / $T_DUMP" | bc -l)"))"
echo "start-up alone $(ms "$T_START") ms a run   (kesto -p of an empty file)"
