#!/bin/bash
# Inside each library, too, every source file uses only the files below it:
# the calls (and uses of data) from one object file of a library's archive
# into another may form no cycle.  The archives are read, not the sources,
# so that what counts is what a file really calls, whichever header
# declared it.  Prints each cycle with the calls that make it and fails.
#
#   check_file_calls.sh libkesto_wad.a libkesto_mapview.a ...
set -u

# Files that still call each other, named by library: their calls among
# themselves are not counted (any other cycle through them still is).
# The WAD's lump writing and its relayout of a resized lump are both
# members of one class, each falling back on the other; the driver's
# menu and its batch and dump modes share their prompts.
known_cycle() {
    case "$1" in
    kesto_wad) echo "lumps relayout" ;;
    kesto_driver) echo "dump_patch main_menu script_modes" ;;
    esac
}

# "caller callee symbol" for each call from one member of archive $1 into
# another: a symbol a member needs that another one defines (strong
# definitions only; inline functions and templates live in every user).
calls_between_members() {
    nm -A -P "$1" | awk '
        { member = $1; sub(/^.*\[/, "", member); sub(/\.(cpp|c)\.o\]:$/, "", member)
          name = $2; type = $3 }
        type ~ /^[TDBRGS]$/ { defined_in[name] = member; next }
        type == "U" { n++; user[n] = member; needed[n] = name }
        END {
            for (i = 1; i <= n; i++)
                if ((needed[i] in defined_in) && defined_in[needed[i]] != user[i])
                    print user[i], defined_in[needed[i]], needed[i]
        }'
}

status=0
for archive in "$@"; do
    if [ ! -f "$archive" ]; then
        echo "no archive $archive"
        status=2
        continue
    fi
    library=$(basename "$archive" .a)
    library=${library#lib}
    exempt=" $(known_cycle "$library") "
    calls=$(calls_between_members "$archive" | while read -r from to symbol; do
        case "$exempt" in *" $from "*) case "$exempt" in *" $to "*) continue ;; esac ;; esac
        echo "$from $to $symbol"
    done)
    [ -n "$calls" ] || continue
    # tsort names the files of each loop it finds on standard error.
    looping=$(echo "$calls" | cut -d' ' -f1,2 | sort -u | tsort 2>&1 >/dev/null |
              grep -v 'input contains a loop' | sed 's/^tsort: //' | sort -u)
    [ -n "$looping" ] || continue
    status=1
    echo "$library: these files call each other in a cycle:" $looping
    echo "$calls" | while read -r from to symbol; do
        if grep -qx "$from" <<<"$looping" && grep -qx "$to" <<<"$looping"; then
            echo "  $from -> $to: $(c++filt "$symbol")"
        fi
    done | sort -u
done
exit $status
