#!/bin/bash
# The tree is formatted by its own .clang-format: every C++ file git knows
# of, as clang-format would leave it.  `make format` formats it.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (make test-deps)"; exit 1; }
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "every file is formatted"
