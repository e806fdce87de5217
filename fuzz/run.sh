#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (60 unless given), after replaying
# the committed regression inputs.  Usage:
#
#   fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]
#
# BUILD_DIR is a build configured with -DKESTO_FUZZ=ON (see fuzz/CMakeLists.txt);
# the targets are built there if they are not yet.  The growing corpora are
# kept in BUILD_DIR/fuzz-corpus/<target>, seeded from the fixtures; findings
# are written to BUILD_DIR/fuzz-findings/<target>/.  Exits non-zero on the first
# finding.  Set FUZZ_JOBS to run that many processes per target in parallel.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(wad_open patch_apply map_view umapinfo)
jobs=${FUZZ_JOBS:-1}

cmake --build "$build" --target kesto_fuzz -j"$(nproc)" >/dev/null

seeds=$build/fuzz-seeds
rm -rf "$seeds"
"$build/fuzz/fuzz_make_seeds" "$seeds" >/dev/null

for t in "${targets[@]}"; do
  exe=$build/fuzz/fuzz_$t
  corpus=$build/fuzz-corpus/$t
  findings=$build/fuzz-findings/$t
  mkdir -p "$corpus" "$findings"

  # Every input that once failed must pass now.
  if compgen -G "$here/regressions/$t/*" >/dev/null; then
    echo "== $t: replaying $(ls "$here/regressions/$t" | wc -l) regression inputs"
    if ! "$exe" -close_fd_mask=1 "$here"/regressions/"$t"/* >"$findings/regressions.log" 2>&1; then
      grep -E 'ERROR|PROPERTY FAILED|SUMMARY|Running:' "$findings/regressions.log" | tail -n 5
      echo "fuzzing: 0 passed, 1 failed"
      exit 1
    fi
  fi

  echo "== $t: fuzzing for ${seconds}s ($jobs job(s))"
  log=$findings/fuzz.log
  # -timeout: an input that takes a second is a hang for a program that
  # reads a few hundred kilobytes; -rss_limit_mb keeps a runaway allocation
  # a finding instead of a dead machine.
  set +e
  if [ "$jobs" -gt 1 ]; then
    "$exe" -close_fd_mask=3 -timeout=5 -rss_limit_mb=2048 -max_total_time="$seconds" \
      -fork="$jobs" -ignore_crashes=0 -artifact_prefix="$findings/" "$corpus" "$seeds/$t" >"$log" 2>&1
  else
    "$exe" -close_fd_mask=3 -timeout=5 -rss_limit_mb=2048 -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds/$t" >"$log" 2>&1
  fi
  status=$?
  set -e
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|#[0-9]+.*DONE)' "$log" || tail -n 2 "$log"
  if [ $status -ne 0 ]; then
    echo "!! $t: finding (status $status); see $log and $findings/"
    grep -E 'ERROR|PROPERTY FAILED|SUMMARY' "$log" | head -n 5
    echo "fuzzing: 0 passed, 1 failed"
    exit 1
  fi
done
echo "fuzzing: ${#targets[@]} passed, 0 failed"
