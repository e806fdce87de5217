#!/usr/bin/env bash
# `make test` ends with the count of every test of all its stages: the
# summaries of the stages' logs summed, CTest's and fuzz/run.sh's, and
# nothing else that looks like them.  Usage: make_test_count.sh SOURCE_DIR
set -euo pipefail
src=${1:?usage: make_test_count.sh SOURCE_DIR}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

cat >"$logs/unit.log" <<'LOG'
Test project /somewhere/build
      Start 1: One
1/3 Test #1: One ....   Passed    0.01 sec
    output of a test: 100% tests passed, 0 tests failed out of 9
99% tests passed, 2 tests failed out of 520
LOG
printf '== patch_apply: fuzzing for 60s\nfuzzing: 3 passed, 0 failed\n' >"$logs/fuzz.log"
printf '100%% tests passed, 0 tests failed out of 7\n' >"$logs/asan-x11.log"
printf '99%% tests passed, 1 test failed out of 515\n' >"$logs/asan.log"

got=$(make -s --no-print-directory -C "$src" test-count TEST_LOGS="$logs")
want="1042 passed, 3 failed"
if [[ "$got" != "$want" ]]; then
    echo "FAIL: the count is '$got', not '$want'"
    exit 1
fi

# No logs (a stage that failed before it ran anything): nothing counted.
got=$(make -s --no-print-directory -C "$src" test-count TEST_LOGS="$logs/none")
[[ "$got" == "0 passed, 0 failed" ]] || { echo "FAIL: without logs: '$got'"; exit 1; }
echo "ok"
