#!/bin/bash
# Crash and I/O errors at every write of --compact, of a WAD reached
# through a symbolic link and (as root) of a WAD owned by another user.
#
# A copy of freedoom2.wad (whose lumps are padded, so --compact rewrites
# it) is compacted under strace, once for every call the clean run makes
# that writes a file or changes a folder (the new file's creation, bytes,
# sync, permissions, owner, name and rename, the folder's sync), and:
#   - killed (SIGKILL) on entering the call;
#   - the call failing with EIO (and, for a call that writes bytes, with
#     ENOSPC);
#   - the call failing with EIO and the program killed at one of the three
#     such calls after it.
# After each run one more open of the WAD for writing (an empty patch)
# must find the file the link leads to holding the original or the
# compacted bytes, never anything else; the link still a link to it; the
# file's owner, group and permission bits as they were; and nothing else
# in either folder (a new file left by a kill goes at that open).  A failed
# call must end the run with status 1 and a message giving the reason, but
# for the folder's sync after the rename: status 0 and "saved, but ...".
#
# Usage: crash_at_every_compact_write.sh KESTO
# Exit status 77 when strace (or tracing itself) or the WAD is missing.
source "$(dirname "$0")/crash_setup.sh" "${1:-}" /usr/share/games/doom/freedoom2.wad
ref=$work/ref
mkdir "$ref"
# The folder of the run: the link in it, the real file in real/ below it.
run=$work/run
real=$run/real/doom.wad
link=$run/link.wad

write_calls=(write writev pwrite64 pwritev pwritev2 fsync fdatasync ftruncate fchmod fchown
    linkat unlink unlinkat rename renameat renameat2)
folder_calls=(openat close)
traced=$(IFS=,; echo "${write_calls[*]},${folder_calls[*]}")

# ---- the two states the file may be in
cp "$source_wad" "$ref/original.wad"
cp "$source_wad" "$ref/compact.wad"
"$kesto" -w "$ref/compact.wad" --compact >/dev/null 2>&1 || { echo "FAIL: cannot compact"; exit 1; }
original=$(sha1sum <"$ref/original.wad" | cut -d' ' -f1)
compacted=$(sha1sum <"$ref/compact.wad" | cut -d' ' -f1)
[[ $original != "$compacted" ]] || { echo "FAIL: $source_wad is compact already"; exit 1; }

# The scenarios: how the WAD is laid out and named, and who owns it.
owner_of_scenario() { # $1: the scenario; the owner "uid:gid mode" the file keeps
    case $1 in
        link) echo "$(id -u):$(id -g) 644" ;;
        owned) echo "$(id -u nobody):$(id -g nobody) 600" ;;
    esac
}
fresh() { # $1: the scenario
    rm -rf "$run"
    mkdir -p "$run/real"
    cp "$ref/original.wad" "$real"
    chmod 644 "$real"
    ln -s real/doom.wad "$link"
    if [[ $1 == owned ]]; then
        chown nobody:"$(id -gn nobody)" "$real"
        chmod 600 "$real"
    fi
}
name_of_scenario() { # $1: the scenario; the name the WAD is compacted by
    [[ $1 == link ]] && echo "$link" || echo "$real"
}

# points: "call N strict" lines of a trace (see crash_at_every_write.sh);
# with a second argument, only the calls after the injected one.
points_of() { # $1: a trace, [$2: how many after the injected call]
    awk -v run="$run" -v calls="$traced" -v after="${2:-0}" '
        BEGIN { n = split(calls, c, ","); for (i = 1; i <= n; i++) want[c[i]] = 1
                folder["openat"] = folder["close"] = 1; started = after == 0 }
        {
            if (!match($0, /^[0-9]+ +[a-z0-9_]+\(/)) next
            call = $2; sub(/\(.*/, "", call)
            if (!(call in want)) next
            seen[call]++
            if (!started) { if ($0 ~ /\(INJECTED\)/) started = 1; next }
            mine = index($0, run) > 0
            if ((call in folder) && !mine) next
            if (call == "openat" && $0 !~ /O_WRONLY|O_RDWR|O_CREAT|O_DIRECTORY|O_TMPFILE/) next
            if (call == "openat" && $0 ~ /O_NONBLOCK/ && $0 ~ /O_DIRECTORY/) next
            # The message on standard error is no write of a file.
            if (call == "write" && !mine) next
            print call, seen[call], (mine && call != "close") ? "strict" : "loose"
            if (after && --after == 0) exit
        }' "$1"
}

fails=0 kills=0 errors=0 doubles=0
fail() {
    ((fails++ < 20)) && echo "FAIL: $*"
}

scenario_run() { # $1: the scenario, $2: an injection, [$3: another], [$4: a trace file]
    local trace=${4:-/dev/null} set=${2%%:*} args=(-e inject="$2")
    [[ -n ${3:-} ]] && { set+=,${3%%:*}; args+=(-e inject="$3"); }
    [[ -n ${4:-} ]] && set=$traced
    ( strace -f -y -qq -o "$trace" -e trace="$set" "${args[@]}" \
        "$kesto" -w "$(name_of_scenario "$1")" --compact >"$work/out" 2>"$work/err"
      echo $? >"$work/status" ) 2>/dev/null
    cat "$work/status"
}

check_after() { # $1: the scenario, $2: what was done, $3: status, $4: strict, [$5: reason]
    local scenario=$1 what="$1: $2" status=$3 strict=$4 reason=${5:-} h left
    if [[ $strict == strict ]] && grep -q "saved, but the folder could not be synced: $reason" \
        "$work/out" "$work/err"; then
        ((status == 0)) || fail "$what: committed, but status $status"
    elif [[ $strict == strict ]]; then
        ((status == 1)) || fail "$what: status $status, not 1"
        grep -qE "$reason|Error opening file" "$work/out" "$work/err" ||
            fail "$what: no message says \"$reason\": $(cat "$work/out" "$work/err")"
    fi
    : >"$work/empty.pat"
    "$kesto" -w "$(name_of_scenario "$scenario")" -p "$work/empty.pat" >"$work/check.out" 2>&1 ||
        fail "$what: the next open fails: $(cat "$work/check.out")"
    h=$(sha1sum <"$real" | cut -d' ' -f1)
    [[ $h == "$original" || $h == "$compacted" ]] || fail "$what: the WAD is neither old nor new"
    [[ -L $link && $(readlink "$link") == real/doom.wad ]] || fail "$what: the link is gone"
    [[ $(stat -c '%u:%g %a' "$real") == "$(owner_of_scenario "$scenario")" ]] ||
        fail "$what: owner and bits now $(stat -c '%u:%g %a' "$real")"
    left=$(cd "$run" && find . -mindepth 1 | grep -vxE '\./(link\.wad|real|real/doom\.wad)')
    [[ -z $left ]] || fail "$what: left behind: $left"
}

scenarios=(link)
if (($(id -u) == 0)) && id nobody >/dev/null 2>&1; then
    scenarios+=(owned)
else
    echo "another user's file: skipped (needs root and a user nobody)"
fi

for scenario in "${scenarios[@]}"; do
    # The clean run, traced: which calls it makes.
    fresh "$scenario"
    strace -f -y -qq -o "$work/clean.trace" -e trace="$traced" \
        "$kesto" -w "$(name_of_scenario "$scenario")" --compact >"$work/out" 2>"$work/err" ||
        { echo "FAIL: $scenario: the clean run fails: $(cat "$work/err")"; exit 1; }
    check_after "$scenario" "the clean run" 0 loose
    [[ $(sha1sum <"$real" | cut -d' ' -f1) == "$compacted" ]] ||
        { echo "FAIL: $scenario: the clean run does not compact"; exit 1; }
    points_of "$work/clean.trace" >"$work/points"
    grep -q '^linkat \|^rename ' "$work/points" || { echo "FAIL: no rename traced"; exit 1; }
    echo "$scenario: $(awk '{ print $1 }' "$work/points" | sort | uniq -c |
        awk '{ printf "%s %s  ", $2, $1 }')"

    while read -r call n strict; do
        fresh "$scenario"
        status=$(scenario_run "$scenario" "$call:signal=SIGKILL:when=$n")
        check_after "$scenario" "killed at $call #$n" "$status" loose
        kills=$((kills + 1))
        failures=(EIO)
        [[ $call == *write* ]] && failures+=(ENOSPC)
        for error in "${failures[@]}"; do
            if [[ $error == EIO ]]; then reason="Input/output error"; else reason="No space left on device"; fi
            fresh "$scenario"
            status=$(scenario_run "$scenario" "$call:error=$error:when=$n" "" "$work/error.trace")
            check_after "$scenario" "$error at $call #$n" "$status" "$strict" "$reason"
            errors=$((errors + 1))
        done
        points_of "$work/error.trace" 3 >"$work/later"
        while read -r later m ignored; do
            [[ $later == "$call" ]] && continue
            fresh "$scenario"
            status=$(scenario_run "$scenario" "$call:error=EIO:when=$n" "$later:signal=SIGKILL:when=$m")
            check_after "$scenario" "EIO at $call #$n, killed at $later #$m" "$status" loose
            doubles=$((doubles + 1))
        done <"$work/later"
    done <"$work/points"
done

echo "kill points: $kills, error points: $errors, double faults: $doubles, $fails failed;" \
    "$((SECONDS - start)) s"
((fails == 0))
