#!/usr/bin/env bash
# The benchmark figures in one run, from any directory: builds with
# -DKESTO_BENCH=ON (Release), runs the Google Benchmark program, the
# whole-process figures (bench/patch_figures.sh: start-up, peak memory,
# dump, apply; bench/speed_figures.sh: the whole-WAD text, the SVG, a
# 256-block patch, the node build against glbsp; bench/check_figures.sh:
# the map checks against a dump, all paired A B A B;
# bench/view_check_figures.sh: the view with its checks on MAP12) and, when Xvfb and
# xdotool are there, the window's (bench/window_figures.sh: key to present
# of Home on E1M5, presents per key).  Ends with the Markdown tables for
# README.md, with the machine it was measured on, its core count and its
# load.
# Usage: bench/run_figures.sh [BUILD_DIR] [RUNS]   (BUILD_DIR: build-bench
# in the source tree)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build=$(realpath -m "${1:-$source_dir/build-bench}")
runs=${2:-21}
for tool in xxd python3; do
  command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }
done

cmake -S "$source_dir" -B "$build" -DKESTO_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FIGURES_TABLE=$work/table.md

echo "== kesto_bench"
"$build/bench/kesto_bench" --benchmark_out="$work/bench.json" --benchmark_out_format=json 2>/dev/null |
  grep -E '^(BM_|---|Benchmark)' || true

echo
echo "== whole process"
"$here/patch_figures.sh" "$build/kesto" "$runs"

"$here/speed_figures.sh" "$build/kesto" "$runs"
"$here/check_figures.sh" "$build/kesto" "$runs"
"$here/view_check_figures.sh" "$build/bench/kesto_bench" "$runs" | tee "$work/view_checks.txt"

echo
echo "== window"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  "$here/window_figures.sh" "$build" 40 | tee "$work/window.txt"
else
  echo "skipped: Xvfb and xdotool are needed" | tee "$work/window.txt"
fi

# A counter of a Google Benchmark run, as it was reported.
bench_counter() {
  python3 - "$work/bench.json" "$1" "$2" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))['benchmarks']:
    if b['name'] == sys.argv[2]:
        print('%.1f' % b[sys.argv[3]])
PY
}

# Google Benchmark real times in ms.
bench_ms() {
  python3 - "$work/bench.json" "$1" <<'PY'
import json, sys
scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0, 's': 1e3}
for b in json.load(open(sys.argv[1]))['benchmarks']:
    if b['name'] == sys.argv[2]:
        print('%.3f' % (b['real_time'] * scale[b['time_unit']]))
PY
}
window_line() { sed -n "s/^$1 *//p" "$work/window.txt"; }

echo
echo "== table"
ratio() { python3 -c "import sys; print('%.2f' % (float(sys.argv[1]) / float(sys.argv[2])))" "$@"; }
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)," \
  "$(uname -sr), load average $(cut -d" " -f1-3 /proc/loadavg) at the end; Release build;" \
  "$runs pairs each, median [min, max]."
echo
echo "| Whole process (A / B) | ratio | A | B | A peak | B peak |"
echo "|---|---|---|---|---|---|"
cat "$FIGURES_TABLE"
echo
echo "| In the program | figure |"
echo "|---|---|"
echo "| Home on E1M5 under Xvfb, key to present | $(window_line 'Home on E1M5, key to present') |"
echo "| presents per Home / per Up | $(window_line 'presents per Home') / $(window_line 'presents per Up') |"
echo "| the window's counters (KESTO_STATS=1) | $(grep '^frames: ' "$work/window.txt" || echo -) |"
echo "| draw_map and the conversion to the window's pixels (E1M5) | $(bench_ms BM_DrawMap) ms |"
echo "| entering the view on E1M5 (load, check, cross references, first draw, shown) | $(bench_ms BM_EnterView) ms |"
echo "| dump in-process / its hex floor, both to a memory file | $(bench_ms BM_DumpAll) ms / $(bench_ms BM_HexOfSameBytes) ms |"
echo "| write(2) of the dump's size, to a memory file | $(bench_ms BM_WriteDumpSizedFile) ms |"
echo "| start-up to the main menu (in-process, headless) | $(bench_ms BM_StartupToMainMenu) ms |"
g1=$(bench_ms BM_EnterGeneratedMap/1000)
g32=$(bench_ms BM_EnterGeneratedMap/32000)
echo "| enter view, 32k / 1k linedefs (32: linear) | $(python3 -c "print('%.1f' % ($g32 / $g1))") |"
alone=$("$build/bench/kesto_bench" --benchmark_filter='^BM_ThingInsertsHistoryMemory' \
  --benchmark_format=json 2>/dev/null | python3 -c "import json, sys
print('%.1f' % json.load(sys.stdin)['benchmarks'][0]['peak_rss_mb'])")
echo "| peak memory after 8,000 Inserts on E1M1, each an undo step (headless) | $alone MiB alone ($(bench_counter BM_ThingInsertsHistoryMemory/iterations:1 peak_rss_mb) MiB after the benchmarks before it in one process) |"
png_new=$(bench_ms BM_PngWriter)
png_old=$(bench_ms BM_PngLibpngDefaults)
echo "| PNG of E1M5 at 4096 into memory / libpng's defaults (time; size) | $(ratio "$png_new" "$png_old") ($png_new ms / $png_old ms); $(ratio "$(bench_counter BM_PngWriter bytes)" "$(bench_counter BM_PngLibpngDefaults bytes)") ($(bench_counter BM_PngWriter bytes) / $(bench_counter BM_PngLibpngDefaults bytes) bytes) |"
undo=$(bench_ms BM_UndoInsertIn40kThings/real_time)
insert=$(bench_ms BM_InsertIn40kThings/real_time)
echo "| Ctrl+Z of an Insert / the Insert, 40k things on E1M1 (headless) | $(ratio "$undo" "$insert") ($undo ms / $insert ms) |"
drag=$(bench_ms BM_DragVertex)
home_grid=$(bench_ms BM_DrawMapVertexGrid)
echo "| a vertex drag step on E1M5 / a Home redraw in the drag's state (vertex mode, grid shown), input to present (headless) | $(ratio "$drag" "$home_grid") ($drag ms / $home_grid ms); against Home in the classic view $(ratio "$drag" "$(bench_ms BM_DrawMap)") |"
check1=$(bench_ms BM_CheckRooms/1000)
check32=$(bench_ms BM_CheckRooms/32000)
echo "| map checks, 32k / 1k linedefs (32: linear) | $(python3 -c "print('%.1f' % ($check32 / $check1))") |"
echo "| the view's checks after an edit of MAP12 of freedoom2.wad (10884 linedefs): a thing moved / a vertex moved (target: within a 16 ms frame) | $(bench_ms BM_ViewChecksAfterEditMAP12/0) ms / $(bench_ms BM_ViewChecksAfterEditMAP12/1) ms |"
cat "$work/view_checks.txt"
