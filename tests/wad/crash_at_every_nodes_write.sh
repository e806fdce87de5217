#!/bin/bash
# Crash and I/O errors at every write of --build-nodes.
#
# A copy of E1M1 of freedoom1.wad, alone in a PWAD, has its nodes rebuilt
# with --build-nodes under strace, once for every write-family system call
# the clean run makes: killed (SIGKILL) on entering the call, and the call
# failing with EIO.  After each run one more open of the WAD for writing
# (an empty patch, which plays back a journal a kill left) must find the
# WAD holding either its old bytes or those of the clean run, nothing else
# beside it, and nothing at all in the run's private $TMPDIR: the build
# writes no file.
#
# Usage: crash_at_every_nodes_write.sh KESTO
# Exit status 77 when strace (or tracing itself) or the WAD is missing.
source "$(dirname "$0")/crash_setup.sh" "${1:-}" /usr/share/games/doom/freedoom1.wad
run=$work/run tmp=$work/tmp ref=$work/ref
mkdir "$run" "$tmp" "$ref"
wad=$run/e1m1.wad
export TMPDIR=$tmp

python3 - "$source_wad" "$ref/original.wad" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
count, diroff = struct.unpack_from('<II', data, 4)
dirs = [struct.unpack_from('<II8s', data, diroff + 16 * i) for i in range(count)]
at = next(i for i, d in enumerate(dirs) if d[2].rstrip(b'\0') == b'E1M1')
out = bytearray(b'PWAD' + struct.pack('<II', 11, 0))
entries = b''
for adr, size, name in dirs[at:at + 11]:
    entries += struct.pack('<II8s', len(out), size, name)
    out += data[adr:adr + size]
struct.pack_into('<I', out, 8, len(out))
open(sys.argv[2], 'wb').write(out + entries)
PY

write_calls=(write writev pwrite64 pwritev pwritev2 fsync fdatasync sync_file_range
    ftruncate unlink unlinkat rename renameat renameat2 openat)
traced=$(IFS=,; echo "${write_calls[*]}")

cp "$ref/original.wad" "$wad"
strace -f -y -qq -o "$work/clean.trace" -e trace="$traced" \
    "$kesto" -w "$wad" -e 1 -m 1 --build-nodes 2>"$work/err" ||
    { echo "FAIL: the clean run fails: $(cat "$work/err")"; exit 1; }
cp "$wad" "$ref/built.wad"
original=$(sha1sum <"$ref/original.wad" | cut -d' ' -f1)
built=$(sha1sum <"$ref/built.wad" | cut -d' ' -f1)
[[ $original != "$built" ]] || { echo "FAIL: the clean run changed nothing"; exit 1; }

# "call N" for every traced call of the clean run that writes or creates
# something; standard error's lines and read-only opens are no writes.
awk -v calls="$traced" '
    BEGIN { n = split(calls, c, ","); for (i = 1; i <= n; i++) want[c[i]] = 1 }
    {
        if (!match($0, /^[0-9]+ +[a-z0-9_]+\(/)) next
        call = $2; sub(/\(.*/, "", call)
        if (!(call in want)) next
        seen[call]++
        if (call == "openat" && $0 !~ /O_WRONLY|O_RDWR|O_CREAT|O_TMPFILE/) next
        if (call == "write" && $0 ~ /^[0-9]+ +write\(2</) next
        print call, seen[call]
    }' "$work/clean.trace" >"$work/points"

fails=0 points=0
fail() { ((fails++ < 20)) && echo "FAIL: $*"; }
while read -r call n; do
    for fault in signal=SIGKILL error=EIO; do
        cp "$ref/original.wad" "$wad"
        ( strace -f -qq -o /dev/null -e trace="$call" -e inject="$call:$fault:when=$n" \
            "$kesto" -w "$wad" -e 1 -m 1 --build-nodes >/dev/null 2>&1; true ) 2>/dev/null
        : >"$work/empty.pat"
        "$kesto" -w "$wad" -p "$work/empty.pat" >/dev/null 2>&1 ||
            fail "$fault at $call #$n: the next open fails"
        h=$(sha1sum <"$wad" | cut -d' ' -f1)
        [[ $h == "$original" || $h == "$built" ]] || fail "$fault at $call #$n: the WAD is neither old nor new"
        left=$(cd "$run" && find . -mindepth 1 | grep -vx './e1m1.wad')
        [[ -z $left ]] || fail "$fault at $call #$n: left beside the WAD: $left"
        inside=$(cd "$tmp" && find . -mindepth 1)
        [[ -z $inside ]] || fail "$fault at $call #$n: left in TMPDIR: $inside"
        points=$((points + 1))
    done
done <"$work/points"

echo "fault points: $points, $fails failed; $((SECONDS - start)) s"
((fails == 0))
