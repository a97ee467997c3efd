#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format; `--check` only reports files that
# are not formatted and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
# The bare-physics reference is kept byte for byte as it was written.
files=$(git ls-files '*.cpp' '*.h' | grep -v '^bench/ref_physics.cpp$')
if [ "${1:-}" = --check ]; then
    exec clang-format --dry-run --Werror $files
fi
clang-format -i $files
