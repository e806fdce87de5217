#!/usr/bin/env bash
# The benchmark figures in one run: builds with -DKESTO_BENCH=ON, runs the
# Google Benchmark program, then the whole-process figures on the largest map
# of freedoom1.wad (a copy; the installed file is never written):
#
#   dump    kesto -d all   against  xxd -p and cat of the same lump bytes
#   apply   kesto -p of that dump   against  the dump
#   start   kesto -p of an empty file (open the WAD, end) and, on the
#           headless host, the interactive start-up to the main menu
#   growth  entering the view of generated maps of 1k to 32k linedefs
#
# and prints the ratios.  Usage: bench/run_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build-bench}
runs=${2:-20}
source_wad=/usr/share/games/doom/freedoom1.wad
for tool in xxd bc python3; do
  command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }
done

cmake -S "$here/.." -B "$build" -DKESTO_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target kesto kesto_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== kesto_bench"
"$build/bench/kesto_bench" --benchmark_out="$work/bench.json" --benchmark_out_format=json 2>/dev/null |
  grep -E '^(BM_|---|Benchmark)' || true

echo
echo "== whole process"
bench/patch_figures.sh "$build/kesto" "$runs" | tee "$work/patch.txt"

# cat of the same lump bytes as xxd -p gets: the eight record lumps of the
# map patch_figures.sh chose, in order.
read -r ep map < <(sed -n 's/^map E\([0-9]\)M\([0-9]\):.*/\1 \2/p' "$work/patch.txt")
python3 - "$source_wad" "E${ep}M${map}" "$work/lumps.bin" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count, at = struct.unpack_from('<II', data, 4)
dirs = [struct.unpack_from('<II8s', data, at + 16 * i) for i in range(count)]
m = next(i for i, d in enumerate(dirs) if d[2].rstrip(b'\0').decode() == sys.argv[2])
with open(sys.argv[3], 'wb') as out:
    for adr, cnt, _ in dirs[m + 1:m + 9]:
        out.write(data[adr:adr + cnt])
PY
start=$(date +%s.%N)
for ((i = 0; i < runs; i++)); do cat "$work/lumps.bin" >"$work/out.bin"; done
end=$(date +%s.%N)
t_cat=$(echo "($end - $start) * 1000 / $runs" | bc -l)
printf 'cat            %.2f ms a run\n' "$t_cat"

# The per-run times patch_figures.sh printed, in ms.
ms_of() { sed -n "s/^$1 *\([0-9.]*\) ms.*/\1/p" "$work/patch.txt"; }
t_dump=$(ms_of 'kesto -d all')
t_xxd=$(ms_of 'xxd -p')
t_apply=$(ms_of 'kesto -p')
t_start=$(ms_of 'start-up alone')

# Google Benchmark real times (ns -> ms where it helps).
bench_ms() {
  python3 - "$work/bench.json" "$1" <<'PY'
import json, sys
scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}
for b in json.load(open(sys.argv[1]))['benchmarks']:
    if b['name'] == sys.argv[2]:
        print('%.4f' % (b['real_time'] * scale[b['time_unit']]))
PY
}
t_menu=$(bench_ms BM_StartupToMainMenu)
g1=$(bench_ms BM_EnterGeneratedMap/1000)
g32=$(bench_ms BM_EnterGeneratedMap/32000)

ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
echo
echo "== ratios"
echo "dump / xxd -p                        $(ratio "$t_dump" "$t_xxd")"
echo "dump / cat                           $(ratio "$t_dump" "$t_cat")"
echo "xxd -p / cat                         $(ratio "$t_xxd" "$t_cat")"
echo "apply / dump                         $(ratio "$t_apply" "$t_dump")"
echo "process start-up (-p empty), ms      $t_start"
echo "start-up to the main menu, ms        $t_menu   (in-process, headless host)"
echo "enter view 32k / 1k linedefs         $(ratio "$g32" "$g1")   (at most 32: linear)"
