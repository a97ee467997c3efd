#!/usr/bin/env bash
# Runs the fuzzing harnesses of build-fuzz/ (built by `make fuzz`), each for SECONDS (default 30),
# starting from seed inputs of the project's own files, and prints how many inputs each ran.
# Stops with status 1 at the first finding, whose input is kept in build-fuzz/findings/.
# Usage: scripts/run-fuzz.sh [SECONDS [HARNESS...]]
#   FUZZ_FORK=N  runs each harness in N worker processes (a long run on a machine with spare cores)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-30}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(options_fuzz script_lines_fuzz script_run_fuzz config_fuzz store_fuzz ghost_fuzz)

"$build/make_store_seeds" "$build/seeds/store"
declare -A seeds=(
    [options_fuzz]="$root/fuzz/seeds/options"
    [script_lines_fuzz]="$root/tests/scenarios"
    [script_run_fuzz]="$root/tests/scenarios"
    [config_fuzz]="$root/config"
    [store_fuzz]="$build/seeds/store"
    [ghost_fuzz]="$root/fuzz/seeds/ghost"
)
# Longest input: a script the size of the longest scenario (a few lines for the runner, whose
# scene loads take a while each), a settings file of a few pages.
declare -A max_len=([options_fuzz]=512 [script_lines_fuzz]=4096 [script_run_fuzz]=256 [config_fuzz]=4096 [store_fuzz]=65536 [ghost_fuzz]=8192)

mkdir -p "$build/findings"
for h in "${harnesses[@]}"; do
    corpus="$build/corpus/$h"
    log="$build/findings/$h.log"
    mkdir -p "$corpus"
    fork=()
    [ -n "${FUZZ_FORK:-}" ] && fork=(-fork="$FUZZ_FORK" -ignore_crashes=0)
    if ! "$build/$h" -max_total_time="$seconds" -max_len="${max_len[$h]}" -timeout=60 -rss_limit_mb=2560 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$h-" "${fork[@]}" "$corpus" "${seeds[$h]}" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$h: FINDING after $seconds s; the input is in $build/findings/ and the whole log in $log" >&2
        exit 1
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    # Fork mode reports its progress lines only: the last one counts every worker's runs.
    [ -n "$runs" ] || runs="$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')"
    echo "$h: ${runs:-?} runs in $seconds s, no finding (corpus $(find "$corpus" -type f | wc -l) inputs)"
done
