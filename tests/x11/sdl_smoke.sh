#!/bin/bash
# The window host's tests in a real X window instead of SDL's offscreen
# driver: the picture read back from the window, pointer, keys, waiting.
# $1: the kesto program (unused), $2: the tests' build directory.
set -euo pipefail
source "$(dirname "$0")/xvfb.bash"

tests_dir=${2:?tests build directory}
[[ -x "$tests_dir/test_sdl" ]] || { echo "skipped: no test_sdl in $tests_dir"; exit "$SKIP"; }

start_xvfb
SDL_VIDEODRIVER=x11 timeout 90 "$tests_dir/test_sdl" --gtest_filter='SdlWindow.*' --gtest_brief=1
