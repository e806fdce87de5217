#!/usr/bin/env bash
# The node builder's whole-process figures, every one a paired ratio
# (A B A B, bench/paired.py) with median, min and max and each run's peak
# memory:
#   each map  kesto --build-nodes of every map of freedoom1.wad and
#             freedoom2.wad, each alone in a PWAD (the build, its check and
#             the journaled save)  against  zdbsp on the same PWAD
#             (-q -R: every sidedef and sector kept, a REJECT of zeroes, as
#             KESTO writes it), and against glbsp's command line (-normal
#             -noprune, the settings KESTO once gave its library)
#   all maps  kesto --all-maps --build-nodes of freedoom2.wad  against
#             zdbsp of the whole WAD
#   reject    kesto --build-nodes --reject of MAP12 (the REJECT in full)
#             against  the same without --reject, and against zdbsp
#   large     generated maps of 16,000, 32,000 and 64,000 linedefs
#             (bench/tools/large_map.py)  against  zdbsp, and glbsp up to
#             32,000 (at 64,000 it fails)
# Target: at most 1.0 against zdbsp on every row.  zdbsp and glbsp are the
# Debian packages of those names; a row without its builder is said.
# Usage: bench/node_figures.sh path/to/kesto [runs]
# (the measuring program is looked for as bench/kesto_measure beside kesto).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
KESTO=$(realpath "${1:?usage: $0 path/to/kesto [runs]}")
RUNS=${2:-11}
MEASURE=$(dirname "$KESTO")/bench/kesto_measure
DOOM1=/usr/share/games/doom/freedoom1.wad
DOOM2=/usr/share/games/doom/freedoom2.wad
for f in "$DOOM1" "$DOOM2"; do
  [ -r "$f" ] || { echo "$f is needed (Debian package freedoom)"; exit 1; }
done
[ -x "$MEASURE" ] || { echo "$MEASURE is needed: build with -DKESTO_BENCH=ON"; exit 1; }
have() { command -v "$1" >/dev/null; }
have zdbsp || echo "zdbsp is not installed (Debian package zdbsp): its rows are skipped"
have glbsp || echo "glbsp is not installed (Debian package glbsp): its rows are skipped"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
paired() { python3 "$here/paired.py" "$MEASURE" --runs "$RUNS" "$@"; }
clean() { rm -f "$WORK"/out*; }

# Every map of a WAD alone in a PWAD of its own: WORK/NAME.wad.
python3 - "$WORK" "$DOOM1" "$DOOM2" <<'PY'
import re, struct, sys
work = sys.argv[1]
for path in sys.argv[2:]:
    data = open(path, 'rb').read()
    count, diroff = struct.unpack_from('<II', data, 4)
    dirs = [struct.unpack_from('<II8s', data, diroff + 16 * i) for i in range(count)]
    for at, (_, _, raw) in enumerate(dirs):
        name = raw.rstrip(b'\0').decode('latin-1')
        if not re.fullmatch(r'E\dM\d|MAP\d\d', name):
            continue
        out = bytearray(b'PWAD' + struct.pack('<II', 11, 0))
        entries = b''
        for adr, size, lump in dirs[at:at + 11]:
            entries += struct.pack('<II8s', len(out), size, lump)
            out += data[adr:adr + size]
        struct.pack_into('<I', out, 8, len(out))
        open('%s/%s.wad' % (work, name), 'wb').write(out + entries)
PY

row() { # label, map name, wad, [glbsp too]
  local label=$1 map=$2 wad=$3 glbsp=${4:-yes} select
  if [[ $map == MAP* ]]; then select=(-m "${map#MAP}"); else select=(-e "${map:1:1}" -m "${map:3:1}"); fi
  "$KESTO" -w "$wad" "${select[@]}" --build-nodes 2>/dev/null || { echo "$label: kesto fails"; return; }
  if have zdbsp; then
    paired --label "$label / zdbsp" -- "$KESTO" -w "$wad" "${select[@]}" --build-nodes \
        -- zdbsp -q -R -m "$map" "$wad" -o "$WORK/out{i}.wad"
    clean
  fi
  if have glbsp && [[ $glbsp == yes ]]; then
    paired --label "$label / glbsp" -- "$KESTO" -w "$wad" "${select[@]}" --build-nodes \
        -- glbsp -quiet -noprog -normal -noprune "$wad" -o "$WORK/out{i}.wad"
    clean
  fi
}

for e in 1 2 3 4; do for m in 1 2 3 4 5 6 7 8 9; do row "E${e}M${m}" "E${e}M${m}" "$WORK/E${e}M${m}.wad"; done; done
for m in $(seq -w 1 32); do row "MAP$m" "MAP$m" "$WORK/MAP$m.wad"; done

cp "$DOOM2" "$WORK/all.wad"
"$KESTO" -w "$WORK/all.wad" --all-maps --build-nodes 2>/dev/null
if have zdbsp; then
  paired --label "freedoom2 --all-maps / zdbsp" -- "$KESTO" -w "$WORK/all.wad" --all-maps \
      --build-nodes -- zdbsp -q -R "$WORK/all.wad" -o "$WORK/out{i}.wad"
  clean
fi

paired --label "MAP12 --reject / without" -- "$KESTO" -w "$WORK/MAP12.wad" -m 12 --build-nodes \
    --reject -- "$KESTO" -w "$WORK/MAP12.wad" -m 12 --build-nodes
if have zdbsp; then
  paired --label "MAP12 --reject / zdbsp" -- "$KESTO" -w "$WORK/MAP12.wad" -m 12 --build-nodes \
      --reject -- zdbsp -q -R -m MAP12 "$WORK/MAP12.wad" -o "$WORK/out{i}.wad"
  clean
fi

for n in 16000 32000 64000; do
  python3 "$here/tools/large_map.py" "$n" "$WORK/large$n.wad"
  row "generated ${n} linedefs" MAP01 "$WORK/large$n.wad" "$([[ $n == 64000 ]] && echo no || echo yes)"
done
