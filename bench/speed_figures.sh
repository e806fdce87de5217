#!/usr/bin/env bash
# The whole-process figures of the paths that were furthest from their
# floors, and the node builder's, every one a paired ratio (A B A B,
# bench/paired.py) with median, min and max and each run's peak memory:
#   textconv  kesto --textconv freedoom2.wad  against  cat of its output
#             (target: at most 3, peak memory at most 8 MiB)
#   svg       kesto --svg - of E1M5 at 4096  against  cat of a file of its size
#             (target: at most 3)
#   patch     kesto -p of a 256-block patch changing every block of
#             freedoom2.wad  against  xxd -r -p of those lumps' hex
#             (target: at most 1.5; the WAD goes back and forth between the
#             two patches, so that every run changes every block)
#   nodes     kesto --build-nodes of a reshaped MAP12 of freedoom2.wad (the
#             node build and its journaled save)  against  glbsp's command
#             line with the same settings on the same map (target: at most
#             1.2; said when glbsp is not installed)
# Every output goes to /dev/null or a file of the run's own.
# Usage: bench/speed_figures.sh path/to/kesto [runs]
# (the measuring program is looked for as bench/kesto_measure beside kesto).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
KESTO=$(realpath "${1:?usage: $0 path/to/kesto [runs]}")
RUNS=${2:-21}
MEASURE=$(dirname "$KESTO")/bench/kesto_measure
DOOM1=/usr/share/games/doom/freedoom1.wad
DOOM2=/usr/share/games/doom/freedoom2.wad
command -v xxd >/dev/null || { echo "xxd is needed (Debian package xxd)"; exit 1; }
for f in "$DOOM1" "$DOOM2"; do
  [ -r "$f" ] || { echo "$f is needed (Debian package freedoom)"; exit 1; }
done
[ -x "$MEASURE" ] || { echo "$MEASURE is needed: build with -DKESTO_BENCH=ON"; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$DOOM1" "$WORK/freedoom1.wad"
cp "$DOOM2" "$WORK/freedoom2.wad"

paired() { python3 "$here/paired.py" "$MEASURE" --runs "$RUNS" "$@"; }
clean() { rm -f "$WORK"/out*; }

# ---- the whole-WAD text
"$KESTO" --textconv "$WORK/freedoom2.wad" >"$WORK/textconv.txt"
echo "textconv of freedoom2.wad: $(stat -c %s "$WORK/textconv.txt") bytes"
paired --label "textconv / cat of its output" -- "$KESTO" --textconv "$WORK/freedoom2.wad" \
    -- cat "$WORK/textconv.txt"

# ---- the SVG
"$KESTO" -w "$WORK/freedoom1.wad" -m 5 --size 4096 --svg - >"$WORK/e1m5.svg"
echo "svg of E1M5: $(stat -c %s "$WORK/e1m5.svg") bytes"
paired --label "svg E1M5 / cat of its size" -- "$KESTO" -w "$WORK/freedoom1.wad" -m 5 \
    --size 4096 --svg - -- cat "$WORK/e1m5.svg"

# ---- the 256-block patch: the first record of every block with its
# second field's lowest bit flipped, and the unchanged dump to go back.
"$KESTO" -w "$WORK/freedoom2.wad" --all-maps -d all "$WORK/back.pat" >/dev/null
awk 'BEGIN { header = 1 }
     /^%/ { print; header = 1; next }
     header && NF == 4 { print; header = 0; first = 1; next }
     first { v = $2; d = substr(v, length(v), 1); $2 = substr(v, 1, length(v) - 1) (d == "0" ? "1" : "0"); first = 0 }
     { print }' "$WORK/back.pat" >"$WORK/every.pat"
blocks=$(grep -c '^%' "$WORK/every.pat")
python3 - "$WORK/freedoom2.wad" "$WORK/lumps.bin" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count, diroff = struct.unpack_from('<II', data, 4)
dirs = [struct.unpack_from('<II8s', data, diroff + 16 * i) for i in range(count)]
with open(sys.argv[2], 'wb') as out:
    for i, (_, _, name) in enumerate(dirs):
        n = name.rstrip(b'\0').decode('latin-1')
        if len(n) == 5 and n.startswith('MAP'):
            for c in range(1, 9):
                adr, size, _ = dirs[i + c]
                out.write(data[adr:adr + size])
PY
xxd -p "$WORK/lumps.bin" "$WORK/lumps.hex"
# Run i applies every.pat when i is even, back.pat when odd: links, so
# that no run costs a copy of the WAD.
for ((i = 0; i < RUNS + 3; i++)); do
  if ((i % 2 == 0)); then ln -s every.pat "$WORK/p$i.pat"; else ln -s back.pat "$WORK/p$i.pat"; fi
done
echo "patch: $blocks blocks, $(stat -c %s "$WORK/every.pat") bytes; xxd -p of the lumps" \
    "$(stat -c %s "$WORK/lumps.hex") bytes"
paired --label "-p $blocks blocks / xxd -r -p" -- "$KESTO" -w "$WORK/freedoom2.wad" -p "$WORK/p{i}.pat" \
    -- xxd -r -p "$WORK/lumps.hex" "$WORK/out{i}.bin"
clean
if (((RUNS + 3) % 2 == 1)); then "$KESTO" -w "$WORK/freedoom2.wad" -p "$WORK/back.pat" 2>/dev/null; fi
cmp -s "$DOOM2" "$WORK/freedoom2.wad" || echo "note: the patches did not give freedoom2.wad back"

# ---- the node build of a reshaped MAP12, alone in a PWAD
python3 - "$DOOM2" "$WORK/map12.wad" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count, diroff = struct.unpack_from('<II', data, 4)
dirs = [struct.unpack_from('<II8s', data, diroff + 16 * i) for i in range(count)]
at = next(i for i, d in enumerate(dirs) if d[2].rstrip(b'\0') == b'MAP12')
lumps = []
for adr, size, name in dirs[at:at + 11]:
    body = bytearray(data[adr:adr + size])
    if name.rstrip(b'\0') == b'VERTEXES':  # reshaped: vertex 0 moved 8 units
        x, = struct.unpack_from('<h', body, 0)
        struct.pack_into('<h', body, 0, x + 8)
    lumps.append((name, bytes(body)))
out = bytearray(b'PWAD' + struct.pack('<II', len(lumps), 0))
entries = []
for name, body in lumps:
    entries.append(struct.pack('<II8s', len(out), len(body), name))
    out += body
struct.pack_into('<I', out, 8, len(out))
out += b''.join(entries)
open(sys.argv[2], 'wb').write(out)
PY
if command -v glbsp >/dev/null; then
  "$KESTO" -w "$WORK/map12.wad" -m 12 --build-nodes 2>/dev/null
  paired --label "node build MAP12 / glbsp" -- "$KESTO" -w "$WORK/map12.wad" -m 12 --build-nodes \
      -- glbsp -quiet -noprog -normal -noprune "$WORK/map12.wad" -o "$WORK/out{i}.wad"
  clean
else
  echo "node build MAP12 / glbsp: skipped, glbsp is not installed (Debian package glbsp)"
  [ -z "${FIGURES_TABLE:-}" ] ||
    echo "| node build MAP12 / glbsp | glbsp is not installed | - | - | - | - |" >>"$FIGURES_TABLE"
fi
