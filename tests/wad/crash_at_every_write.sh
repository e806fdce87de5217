#!/bin/bash
# Crash and I/O errors at every write of a batch patch.
#
# On a copy of freedoom1.wad, a patch changing records in every lump of E1M1
# (8 blocks, made with the program's own -d and edited here) is applied
# with -p under strace, once for every write-family system call the clean
# run makes and every N up to that call's count:
#   - killed (SIGKILL) on entering the N-th call;
#   - the N-th call failing with EIO (and, for a call that writes bytes or
#     sets a length, with ENOSPC);
#   - a double fault: the N-th call failing with EIO, and the program killed
#     at one of the three write-family calls that follow it in that run
#     (strace injects one thing per system call, so a later call of the
#     same one as the failed call is passed over).
# After each run one more program open of the WAD (an empty patch) must leave the WAD
# byte for byte the original with some first blocks of the patch applied
# (none, some or all; never a part of a block), and no journal or other file
# beside it.  A failed call that touches the WAD's folder must also end the
# run with status 1 and a message saying what failed, but for one after the
# journal's removal (the commit point): status 0 and "saved, but ...".
#
# Usage: crash_at_every_write.sh KESTO [unused]
# Exit status 77 when strace (or tracing itself) or the WAD is missing.
source "$(dirname "$0")/crash_setup.sh" "${1:-}" /usr/share/games/doom/freedoom1.wad
run=$work/run # the folder of the WAD under test: nothing else lives there
ref=$work/ref
log=$work/log
mkdir "$run" "$ref" "$log"
wad=$run/doom.wad
patch=$run/edits.pat
journal=$wad.kesto-journal

# Calls that write to a file or change a folder.  openat and close count
# where they touch the WAD's folder (the journal is created and closed, the
# folder opened to be synced).
write_calls=(write writev pwrite64 pwritev pwritev2 fsync fdatasync sync_file_range
    ftruncate unlink unlinkat rename renameat renameat2)
folder_calls=(openat close)
traced=$(IFS=,; echo "${write_calls[*]},${folder_calls[*]}")

# ---- the patch: every 25th record of every lump of two maps, one field's
# lowest bit flipped (a field that only moves or flags something)
cp "$source_wad" "$ref/original.wad"
for m in 1; do
    "$kesto" -w "$ref/original.wad" -e 1 -m $m -d all "$ref/map$m.pat" >/dev/null ||
        { echo "FAIL: cannot dump E1M$m"; exit 1; }
done
cat "$ref/map1.pat" | awk '
    function flip(v,    digits, last, i) {
        digits = "0123456789abcdef"
        last = tolower(substr(v, length(v), 1))
        i = index(digits, last) - 1
        i = i % 2 ? i - 1 : i + 1
        return substr(v, 1, length(v) - 1) substr(digits, i + 1, 1)
    }
    BEGIN { header = 1
            # THINGS x, LINEDEFS flags, SIDEDEFS x offset, VERTEXES x,
            # SEGS angle, SSECTORS first seg, NODES x, SECTORS floor
            split("2 4 2 2 4 3 2 2", field, " ") }
    /^%/ { print; header = 1; next }
    header && NF == 4 { type = $3; print; header = 0; next }
    NF == 0 { next }
    ($1 + 0) % 25 == 0 { $(field[type]) = flip($(field[type])); print }
' >"$patch"
blocks=$(grep -c '^%' "$patch")
((blocks == 8)) || { echo "FAIL: the patch has $blocks blocks, not 8"; exit 1; }

# ---- the states the WAD may be in: the original with blocks 1..k applied
declare -A state_of # hash -> k
cp "$ref/original.wad" "$ref/state.wad"
state_of[$(sha1sum <"$ref/state.wad" | cut -d' ' -f1)]=0
awk -v dir="$ref" '{ print > (dir "/block" n ".pat") } /^%/ { n++ }' n=1 "$patch"
for ((k = 1; k <= blocks; k++)); do
    "$kesto" -w "$ref/state.wad" -p "$ref/block$k.pat" >/dev/null 2>&1 ||
        { echo "FAIL: block $k does not apply"; exit 1; }
    h=$(sha1sum <"$ref/state.wad" | cut -d' ' -f1)
    [[ -z ${state_of[$h]:-} ]] || { echo "FAIL: block $k changes nothing"; exit 1; }
    state_of[$h]=$k
done
all_applied=$h

# Each worker has a folder of its own holding doom.wad and edits.pat.
fresh_wad() { # $1: the folder
    rm -f "$1"/doom.wad*
    cp "$ref/original.wad" "$1/doom.wad"
}
cp "$patch" "$ref/edits.pat"

# ---- the clean run, traced: which calls it makes, and on what
fresh_wad "$run"
strace -f -y -qq -o "$log/clean.trace" -e trace="$traced" \
    "$kesto" -w "$wad" -p "$patch" >"$log/out" 2>"$log/err"
status=$?
((status == 0)) || { echo "FAIL: the clean run ends with status $status"; cat "$log/err"; exit 1; }
[[ $(sha1sum <"$wad" | cut -d' ' -f1) == "$all_applied" ]] ||
    { echo "FAIL: the clean run does not apply the whole patch"; exit 1; }

# points: "call N strict" lines.  strict: the call touches the WAD's folder
# and is no close, so its failure must be reported.
# With a third argument: only the calls after the injected one, at most
# that many.
points_of() { # $1: a trace, $2: the folder of its WAD, [$3: how many after the injected call]
    awk -v run="$2" -v calls="$traced" -v after="${3:-0}" '
        BEGIN { n = split(calls, c, ","); for (i = 1; i <= n; i++) want[c[i]] = 1
                folder["openat"] = folder["close"] = 1; started = after == 0 }
        {
            if (!match($0, /^[0-9]+ +[a-z0-9_]+\(/)) next
            call = $2; sub(/\(.*/, "", call)
            if (!(call in want)) next
            seen[call]++
            if (!started) { if ($0 ~ /\(INJECTED\)/) started = 1; next }
            mine = index($0, run) > 0
            # An open counts when it may write (the WAD, the journal) or opens
            # the folder to sync it; reading the patch is no write, nor is
            # reading the folder (O_NONBLOCK) for leftovers to remove.
            if ((call in folder) && !mine) next
            if (call == "openat" && $0 !~ /O_WRONLY|O_RDWR|O_CREAT|O_DIRECTORY/) next
            if (call == "openat" && $0 ~ /O_NONBLOCK/ && $0 ~ /O_DIRECTORY/) next
            print call, seen[call], (mine && call != "close") ? "strict" : "loose"
            if (after && --after == 0) exit
        }' "$1"
}
points=$work/points
points_of "$log/clean.trace" "$run" >"$points"
echo "clean run: $(awk '{ print $1 }' "$points" | sort | uniq -c | awk '{ printf "%s %s  ", $2, $1 }')"

# ---- one worker: its points one after another in its own folder
worker() { # $1: the worker's number, $2: its points
    local dir=$work/w$1 out=$work/w$1.log fails=0 kills=0 errors=0
    mkdir "$dir"
    cp "$ref/edits.pat" "$dir/edits.pat"
    fail() {
        ((fails++ < 10)) && echo "FAIL: $*" >>"$out"
    }
    # Runs the program in the folder under strace's injection; its status.
    # A subshell, so that a kill is not announced on the terminal.
    # With a trace file, every call counted is traced into it.
    injected() { # $1: the injection, [$2: another one, or ""], [$3: a trace file]
        local trace=${3:-/dev/null} set=${1%%:*} args=(-e inject="$1")
        [[ -n ${2:-} ]] && { set+=,${2%%:*}; args+=(-e inject="$2"); }
        [[ -n ${3:-} ]] && set=$traced
        ( strace -f -qq -o "$trace" -e trace="$set" "${args[@]}" \
            "$kesto" -w "$dir/doom.wad" -p "$dir/edits.pat" >"$dir.out" 2>"$dir.err"
          echo $? >"$dir.status" ) 2>/dev/null
        cat "$dir.status"
    }
    check_after() { # $1: what was done, $2: status, $3: strict (status 1 and a message wanted)
        local what=$1 status=$2 strict=$3 reason=${4:-} h left
        if [[ $strict == strict ]] && grep -q "saved, but the folder could not be synced: $reason" \
            "$dir.out" "$dir.err"; then
            # After the commit point: whole and new, said, status 0.
            ((status == 0)) || fail "$what: committed, but status $status"
        elif [[ $strict == strict ]]; then
            ((status == 1)) || fail "$what: status $status, not 1"
            grep -qE "$reason|Error opening file" "$dir.out" "$dir.err" ||
                fail "$what: no message says \"$reason\": $(cat "$dir.out" "$dir.err")"
        fi
        # An open that may write (an empty patch): a dump only reads and
        # would leave a journal waiting.
        : >"$dir.check"
        "$kesto" -w "$dir/doom.wad" -p "$dir.check" >"$dir.check.out" 2>&1 ||
            fail "$what: the next open fails: $(cat "$dir.check.out")"
        rm -f "$dir.check"
        h=$(sha1sum <"$dir/doom.wad" | cut -d' ' -f1)
        [[ -n ${state_of[$h]:-} ]] ||
            fail "$what: the WAD is in no state between the original and the whole patch"
        left=$(cd "$dir" && ls -A | grep -vxE 'doom\.wad|edits\.pat')
        [[ -z $left ]] || fail "$what: left beside the WAD: $left"
    }
    local call n strict error reason status later m ignored doubles=0
    while read -r call n strict; do
        fresh_wad "$dir"
        status=$(injected "$call:signal=SIGKILL:when=$n")
        check_after "killed at $call #$n" "$status" loose
        kills=$((kills + 1))
        # No space is the answer of a call that adds bytes; other calls
        # fail with it as they do with an I/O error.
        local failures=(EIO)
        [[ $call == *write* || $call == ftruncate ]] && failures+=(ENOSPC)
        for error in "${failures[@]}"; do
            if [[ $error == EIO ]]; then reason="Input/output error"; else reason="No space left on device"; fi
            fresh_wad "$dir"
            if [[ $error == EIO ]]; then
                status=$(injected "$call:error=$error:when=$n" "" "$dir.trace")
            else
                status=$(injected "$call:error=$error:when=$n")
            fi
            check_after "$error at $call #$n" "$status" "$strict" "$reason"
            errors=$((errors + 1))
        done
        # The error's run again, killed a little after the error: while it
        # puts the old bytes back, say.
        points_of "$dir.trace" "$dir" 3 >"$dir.later"
        while read -r later m ignored; do
            [[ $later == "$call" ]] && continue
            fresh_wad "$dir"
            status=$(injected "$call:error=EIO:when=$n" "$later:signal=SIGKILL:when=$m")
            check_after "EIO at $call #$n, killed at $later #$m" "$status" loose
            doubles=$((doubles + 1))
        done <"$dir.later"
    done <"$2"
    echo "$kills $errors $doubles $fails" >"$work/w$1.counts"
}

jobs=$(( $(nproc) > 12 ? 12 : $(nproc) ))
split -n "r/$jobs" -d "$points" "$work/points."
j=0
for chunk in "$work"/points.*; do
    worker $j "$chunk" &
    j=$((j + 1))
done
wait

kills=0 errors=0 doubles=0 failed=0
for ((i = 0; i < j; i++)); do
    read -r k e d f <"$work/w$i.counts"
    kills=$((kills + k)) errors=$((errors + e)) doubles=$((doubles + d)) failed=$((failed + f))
    [[ -f $work/w$i.log ]] && cat "$work/w$i.log"
done
echo "kill points: $kills, error points: $errors, double faults: $doubles, $failed failed;" \
    "$((SECONDS - start)) s"
((failed == 0))
