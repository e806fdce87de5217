#!/usr/bin/env bash
# The map view's figures on the largest Freedoom map (freedoom2.wad's
# MAP12, 10884 linedefs) with its map checks, from kesto_bench: entering
# the view (to its first picture shown, which the view shows before its
# first checks) against a Home redraw, the time until the checks' count
# is known and shown, and the end of a vertex drag with the checks after
# it and the next frame.  The repetitions of the benchmarks
# are interleaved (Google Benchmark's random interleaving), and the ratio
# is taken repetition by repetition: median [min, max].  Targets: entering
# at most 3 times Home, the drag's end within 8 ms.
# Usage: bench/view_check_figures.sh path/to/kesto_bench [repetitions]
set -euo pipefail

BENCH=$(realpath "${1:?usage: $0 path/to/kesto_bench [repetitions]}")
REPS=${2:-11}
"$BENCH" --benchmark_filter='^BM_(DrawMapMAP12|EnterViewMAP12/[01]|DragEndMAP12)$' \
    --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=false --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, statistics, sys
runs = {}
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("run_type") == "iteration":
        runs.setdefault(b["run_name"], []).append(b["real_time"] / 1000.0)  # ms
def spread(v, unit="", digits=2):
    return "%.*f%s [%.*f, %.*f]" % (digits, statistics.median(v), unit, digits, min(v), digits, max(v))
home, enter, drag = runs["BM_DrawMapMAP12"], runs["BM_EnterViewMAP12/0"], runs["BM_DragEndMAP12"]
counted = runs["BM_EnterViewMAP12/1"]
ratios = [e / h for e, h in zip(enter, home)]
print("| entering the view on MAP12, to its first picture shown / Home on MAP12 (target: at most 3) | %s (%s / %s) |"
      % (spread(ratios), spread(enter, " ms"), spread(home, " ms")))
print("| entering the view on MAP12, to its checks done and their count shown | %s |"
      % spread(counted, " ms"))
print("| a vertex drag let go on MAP12: the move, its checks and the next frame (target: within 8 ms) | %s |"
      % spread(drag, " ms"))
'
