#!/bin/bash
# House rules the compiler cannot check: only the emulated PC, the DOS
# platform and the toolkit keep state in globals that headers declare
# (the hardware and the DOS library's own state); every other layer keeps
# its state in objects.  Prints each offending line and fails.
set -u
cd "$(dirname "$0")/../../src" || exit 2
status=0
for header in $(find . -name '*.h' | sort); do
    case "$header" in ./pc/* | ./dos/* | ./toolkit/*) continue ;; esac
    # An extern declaration of a variable: "extern" not followed by a
    # linkage string ("C") or a function declaration.
    if grep -nE '^\s*extern\s' "$header" | grep -vE 'extern\s+"C"|\(' ; then
        echo "  in ${header#./}: state belongs in an object, not a global"
        status=1
    fi
done
for file in $(find . -name '*.cpp' -o -name '*.h' | grep -v '^./driver/' | sort); do
    if grep -nE '#include\s+"driver/' "$file"; then
        echo "  in ${file#./}: only the program's driver includes driver headers"
        status=1
    fi
done
exit $status
