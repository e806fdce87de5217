# The set-up the crash-at-every-write runs share, sourced by each with the
# program and the WAD it works on a copy of:
#   source "$(dirname "$0")/crash_setup.sh" "${1:-}" /path/to/source.wad
# Ends the run with status 77 (skipped) when the WAD or strace is missing
# or tracing does not work here; else sets kesto, source_wad, start (the
# run's first second) and work (a private folder, removed at exit).
set -uo pipefail
# LeakSanitizer cannot run under ptrace: in a sanitizer build, the runs
# traced here check memory errors but not leaks (the other tests do).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

SKIP=77
kesto=$(realpath "${1:?usage: $0 path/to/kesto}")
source_wad=${2:?the WAD to work on}
[[ -r $source_wad ]] || { echo "skipped: $source_wad is missing"; exit $SKIP; }
command -v strace >/dev/null || { echo "skipped: strace is missing"; exit $SKIP; }
strace -qq -o /dev/null true 2>/dev/null || { echo "skipped: strace cannot trace here"; exit $SKIP; }

start=$SECONDS
work=$(mktemp -d "${TMPDIR:-/tmp}/kesto-crash.XXXXXX")
trap 'rm -rf "$work"' EXIT
