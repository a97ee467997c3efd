#!/usr/bin/env bash
# Runs every benchmark program of build/ and, in the same run, the bare-physics reference built with
# the game's own compiler flags, then prints the race's real-time factor against the reference's.
# Usage: scripts/run-benchmarks.sh   (after `cmake --build --preset default --target benchmarks`)
# QR_REF_PHYSICS may name the reference source; by default it is ../shared/bench/ref_physics.cpp
# beside the main checkout.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
# Outside a git checkout, or without git, the reference is looked for beside this one.
main_checkout="$(git -C "$root" worktree list --porcelain 2>/dev/null | awk '/^worktree /{print $2; exit}' || true)"
ref_src="${QR_REF_PHYSICS:-${main_checkout:-$root}/../shared/bench/ref_physics.cpp}"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
build_type="$(cache_value CMAKE_BUILD_TYPE)"
cxx="$(cache_value CMAKE_CXX_COMPILER)"
flags="$(cache_value CMAKE_CXX_FLAGS) $(cache_value "CMAKE_CXX_FLAGS_${build_type^^}") -std=c++20"

for bench in "$build"/*_bench; do
    [ -x "$bench" ] || continue
    [ "$(basename "$bench")" = race_bench ] && continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done

ref_before=""
if [ -f "$ref_src" ]; then
    echo "== reference physics ($ref_src, $cxx $flags)"
    # shellcheck disable=SC2086
    "$cxx" $flags "$ref_src" -o "$build/ref_physics" $(pkg-config --cflags --libs bullet)
    ref_run() { "$build/ref_physics" | tee /dev/stderr | sed -n 's/.*real-time factor \([0-9.]*\).*/\1/p'; }
    ref_before="$(ref_run)"
else
    echo "== reference physics not found at $ref_src; set QR_REF_PHYSICS"
fi

if [ -x "$build/race_bench" ]; then
    echo "== race_bench"
    race_json="$build/race_bench.json"
    "$build/race_bench" --benchmark_out="$race_json" --benchmark_out_format=json
    race_factor="$(python3 -c 'import json,sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if "real_time_factor" in b: print(b["real_time_factor"]); break' "$race_json")"
    # The reference runs on both sides of the race, so that a busy machine weighs on both alike.
    ref_factor=""
    if [ -n "$ref_before" ]; then
        ref_after="$(ref_run)"
        ref_factor="$(python3 -c 'import sys; print((float(sys.argv[1]) + float(sys.argv[2])) / 2)' "$ref_before" "$ref_after")"
    fi
    if [ -n "$ref_factor" ] && [ -n "$race_factor" ]; then
        python3 -c 'import sys; r, f = float(sys.argv[1]), float(sys.argv[2])
print(f"race real-time factor {r:.0f}, reference {f:.0f} (mean of the runs before and after): {100 * r / f:.0f}% of the bare physics")' \
            "$race_factor" "$ref_factor"
    fi
fi
