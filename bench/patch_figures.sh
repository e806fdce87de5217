#!/usr/bin/env bash
# Whole-process figures on the largest map of freedoom1.wad (a copy; the
# installed file is never written), every one a paired ratio (A B A B,
# bench/paired.py) with median, min and max, and each run's peak memory:
#   start   kesto -p of an empty file (open the WAD, end)  against  /bin/true
#   dump    kesto -d all          against  xxd -p of the same eight lumps' bytes
#   write   kesto -d all          against  cp of a file of the dump's size
#   apply   kesto -p of that dump (unchanged)  against  the dump
#   unhex   kesto -p of that dump  against  xxd -r -p of the lumps' hex
#   the same on tmpfs (/dev/shm), where a sync costs nothing: the program's
#           own work, without the disk's part of making every block durable
# Usage: bench/patch_figures.sh path/to/kesto [runs]
# (the measuring program is looked for as bench/kesto_measure beside kesto).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
KESTO=$(realpath "${1:?usage: $0 path/to/kesto [runs]}")
RUNS=${2:-21}
MEASURE=$(dirname "$KESTO")/bench/kesto_measure
SOURCE=/usr/share/games/doom/freedoom1.wad
command -v xxd >/dev/null || { echo "xxd is needed (Debian package xxd)"; exit 1; }
[ -r "$SOURCE" ] || { echo "$SOURCE is needed (Debian package freedoom)"; exit 1; }
[ -x "$MEASURE" ] || { echo "$MEASURE is needed: build with -DKESTO_BENCH=ON"; exit 1; }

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

: >"$WORK/empty.pat"
"$KESTO" -w "$WAD" -e "$EP" -m "$MAP" -d all "$WORK/dump.pat" >/dev/null 2>&1
cmp -s "$SOURCE" "$WAD" || { echo "dumping changed the WAD"; exit 1; }
"$KESTO" -w "$WAD" -p "$WORK/dump.pat" >/dev/null 2>&1
cmp -s "$SOURCE" "$WAD" || { echo "applying the unchanged dump changed the WAD"; exit 1; }
xxd -p "$WORK/lumps.bin" "$WORK/lumps.hex"
echo "map E${EP}M${MAP}: ${LUMPS} lump bytes, dump $(stat -c %s "$WORK/dump.pat") bytes," \
    "xxd -p $(stat -c %s "$WORK/lumps.hex") bytes; $RUNS pairs each"

paired() { python3 "$here/paired.py" "$MEASURE" --runs "$RUNS" "$@"; }
# Every dump run writes a file of its own ({i}); they go between figures.
clean() { rm -f "$WORK"/out*; }

paired --label "start-up / true" -- "$KESTO" -w "$WAD" -p "$WORK/empty.pat" -- /bin/true
paired --label "dump / xxd -p" -- "$KESTO" -w "$WAD" -e "$EP" -m "$MAP" -d all "$WORK/out{i}.pat" \
    -- xxd -p "$WORK/lumps.bin" "$WORK/out{i}.hex"
clean
paired --label "dump / cp of its size" -- "$KESTO" -w "$WAD" -e "$EP" -m "$MAP" -d all \
    "$WORK/out{i}.pat" -- cp "$WORK/dump.pat" "$WORK/out{i}.copy"
clean
paired --label "apply / dump" -- "$KESTO" -w "$WAD" -p "$WORK/dump.pat" \
    -- "$KESTO" -w "$WAD" -e "$EP" -m "$MAP" -d all "$WORK/out{i}.pat"
clean
paired --label "apply / xxd -r -p" -- "$KESTO" -w "$WAD" -p "$WORK/dump.pat" \
    -- xxd -r -p "$WORK/lumps.hex" "$WORK/out{i}.bin"
clean
cmp -s "$SOURCE" "$WAD" || { echo "applying the unchanged dump changed the WAD"; exit 1; }

if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  SHM=$(mktemp -d /dev/shm/kesto-figures.XXXXXX)
  trap 'rm -rf "$WORK" "$SHM"' EXIT
  cp "$SOURCE" "$WORK/dump.pat" "$WORK/lumps.hex" "$SHM/"
  paired --label "apply / xxd -r -p, on tmpfs" -- "$KESTO" -w "$SHM/freedoom1.wad" \
      -p "$SHM/dump.pat" -- xxd -r -p "$SHM/lumps.hex" "$SHM/out{i}.bin"
  cmp -s "$SOURCE" "$SHM/freedoom1.wad" || { echo "applying the unchanged dump changed the WAD"; exit 1; }
fi
