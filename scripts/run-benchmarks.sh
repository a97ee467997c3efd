#!/usr/bin/env bash
# Runs every benchmark program of build/ and ends with one table: each figure next to its reference
# and goal. Each part below adds its rows with `row`; the table is printed last.
# Usage: scripts/run-benchmarks.sh   (after `cmake --build --preset default --target benchmarks`)
# QR_BENCH_PAIRS: interleaved reference/race pairs per level (default 3).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
pairs="${QR_BENCH_PAIRS:-3}"
# Two levels of each race kind (the same kinds are named in the summary below).
race_levels=(1 4 3 5 7 11 9 17)

rows="$(mktemp)"
trap 'rm -f "$rows"' EXIT
# row FIGURE MEASURED [REFERENCE] [GOAL]
row() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "${3:-}" "${4:-}" >>"$rows"; }
# Everything a program prints goes to standard output as it is; figures are read from a copy.
run_logged() { local out; out="$("$@")"; printf '%s\n' "$out"; REPLY="$out"; }
# As run_logged, with a last line of the processor seconds the whole process took (all threads).
run_timed() {
    run_logged python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True)
u = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"processor seconds {u.ru_utime + u.ru_stime:.4f}")' "$@"
}

for bench in "$build"/*_bench; do
    [ -x "$bench" ] || continue
    [ "$(basename "$bench")" = race_bench ] && continue
    [ "$(basename "$bench")" = window_bench ] && continue  # needs a display: below
    echo "== $(basename "$bench")"
    run_logged "$bench" --benchmark_min_time=0.2
    if [ "$(basename "$bench")" = render_bench ]; then
        for scene in Race Menu; do
            line="$(grep "^BM_HeapCallsPerDrawn${scene}Frame" <<<"$REPLY" || true)"
            game="$(sed -n 's/.*game_heap_calls_per_frame=\([0-9.]*\).*/\1/p' <<<"$line")"
            libs="$(sed -n 's/.*library_heap_calls_per_frame=\([0-9.]*\).*/\1/p' <<<"$line")"
            [ -n "$game" ] && row "heap calls per drawn ${scene,,} frame, the game's (libraries')" "$game ($libs)" "" "0 from the game"
        done
    fi
done

# --- Headless races against the bare physics of five bikes (bench/ref_physics.cpp) -------------
if [ -x "$build/race_bench" ] && [ -x "$build/ref_physics" ]; then
    echo "== headless races and the bare-physics reference, interleaved ($pairs pairs a level)"
    pair_log="$(mktemp)"
    for level in "${race_levels[@]}"; do
        for ((p = 0; p < pairs; p++)); do
            # Alternate which runs first, so that a machine getting busier weighs on both alike.
            if ((p % 2 == 0)); then
                run_timed "$build/ref_physics"; ref="$REPLY"
                run_timed "$build/race_bench" --race "$level" --autoplay; race="$REPLY"
            else
                run_timed "$build/race_bench" --race "$level" --autoplay; race="$REPLY"
                run_timed "$build/ref_physics"; ref="$REPLY"
            fi
            printf '%s\t%s\n' "${ref//$'\n'/ }" "${race//$'\n'/ }" >>"$pair_log"
        done
    done
    while IFS=';' read -r name value reference goal; do row "$name" "$value" "$reference" "$goal"; done < <(python3 - "$pair_log" <<'EOF'
import re, statistics, sys
ratios, by_kind, cpu_ratios, cpu_by_kind, heap, worst, race_factor, ref_factor = [], {}, [], {}, [], 0, [], []
level_kind = {"1": "Classic", "4": "Classic", "3": "One vs One", "5": "One vs One", "7": "Elimination",
              "11": "Elimination", "9": "Time Trial", "17": "Time Trial"}
# Processor time is each whole process's, start-up included, by the operating system's count; the
# reference races 90 game seconds.
REF_GAME_SECONDS = 90.0
for line in open(sys.argv[1]):
    ref, race = line.rstrip("\n").split("\t")
    f_ref = float(re.search(r"real-time factor ([0-9.]+)", ref).group(1))
    cpu_ref = REF_GAME_SECONDS / float(re.search(r"processor seconds ([0-9.]+)", ref).group(1))
    m = re.search(r"level (\d+) real-time factor ([0-9.]+) .* heap calls per frame ([0-9.]+) worst frame (\d+)", race)
    level, f_race = m.group(1), float(m.group(2))
    game_seconds = float(re.search(r"game seconds ([0-9.]+)", race).group(1))
    cpu_race = game_seconds / float(re.search(r"processor seconds ([0-9.]+)", race).group(1))
    kind = level_kind.get(level, "level " + level)
    ratios.append(f_race / f_ref)
    by_kind.setdefault(kind, []).append(f_race / f_ref)
    cpu_ratios.append(cpu_race / cpu_ref)
    cpu_by_kind.setdefault(kind, []).append(cpu_race / cpu_ref)
    race_factor.append(f_race); ref_factor.append(f_ref)
    heap.append(float(m.group(3))); worst = max(worst, int(m.group(4)))
def spread(v): return f"{statistics.median(v):.2f} ({min(v):.2f} to {max(v):.2f}, {len(v)} pairs)"
print(f"headless race / bare physics, by processor time, median;{spread(cpu_ratios)};1.0;>= 1.4")
for kind, v in cpu_by_kind.items():
    print(f"  {kind};{spread(v)};1.0;>= 1.2")
print(f"headless five-racer race, real-time factor / reference's (wall time);{spread(ratios)};1.0;>= 1.0")
for kind, v in by_kind.items():
    print(f"  {kind};{spread(v)};1.0;>= 1.0")
print(f"headless race real-time factor (reference's);{statistics.median(race_factor):.0f};{statistics.median(ref_factor):.0f};")
print(f"heap calls per simulated frame, game and physics library;{max(heap):.4f} a frame, worst frame {worst};;0")
EOF
)
    rm -f "$pair_log"
else
    echo "== race_bench or ref_physics not built: cmake --build --preset default --target benchmarks"
fi

# --- Peak memory of a headless race process, and of one racing 17 levels in turn --------------
if [ -x "$build/quadrace" ]; then
    peak_kb="$(python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$build/quadrace" --headless --level 1 --autoplay --report /dev/null)"
    peak_row="$(awk -v kb="$peak_kb" 'BEGIN { printf "%.1f MB", kb / 1024 }')"
    if [ -x "$build/race_bench" ]; then
        run_logged "$build/race_bench" --levels 17
        first_kb="$(sed -n 's/.*after the first race \([0-9]*\) kB.*/\1/p' <<<"$REPLY")"
        last_kb="$(sed -n 's/.*after the last \([0-9]*\) kB.*/\1/p' <<<"$REPLY")"
        peak_row="$(awk -v kb="$peak_kb" -v a="$first_kb" -v b="$last_kb" 'BEGIN {
            printf "%.1f MB; +%.1f MB (%.1f to %.1f MB)", kb / 1024, (b - a) / 1024, a / 1024, b / 1024 }')"
    fi
    row "peak memory, headless race (whole process); one process racing levels 1 to 17, above after the first" \
        "$peak_row" "" "<= 15 MB; <= +1.5 MB"
fi

# --- The game in its window: frames, start-up, memory (bench/window_bench.cpp) ------------------
# References: another open racing game on the same virtual display at its lowest settings,
# measured once beside this game, not by this script.
if [ -x "$build/window_bench" ]; then
    echo "== window_bench (1280x720 window, software OpenGL)"
    window_json="$(mktemp)"
    window_run=("$build/window_bench" --benchmark_out="$window_json" --benchmark_out_format=json)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        window_run=(xvfb-run -a -s "-screen 0 1280x720x24" "${window_run[@]}")
    fi
    if command -v "${window_run[0]}" >/dev/null 2>&1 && "${window_run[@]}"; then
        while IFS=';' read -r name value reference goal; do row "$name" "$value" "$reference" "$goal"; done < <(python3 - "$window_json" <<'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"}
def get(prefix):
    return next((b for n, b in runs.items() if n.startswith(prefix)), None)
def ms(b):
    return b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
menu, q2, q0 = get("BM_MenuFrame"), get("BM_RaceFrame/quality:2"), get("BM_RaceFrame/quality:0")
floor_frame = get("BM_FloorFrame")
launch, first = get("BM_LaunchToFirstMenuFrame/cached"), get("BM_LaunchToFirstMenuFrame/first")
bare, floor = get("BM_BareWindow/triangle"), get("BM_BareWindow/floor")
races = get("BM_TwentyRaces")
menu_heap, race_heap = get("BM_GameHeap/menu"), get("BM_GameHeap/race")
ref = " (SuperTuxKart 1.4, lowest settings)"
def cpu(b): return b["all_threads_cpu_ms"]
# The figures against the floor of the machine: a window that only clears and swaps.
if floor_frame:
    for name, b, goal in (("race frame, quality 2 / floor frame", q2, "<= 3x"), ("menu frame / floor frame", menu, "<= 2x")):
        if b: print(f"{name};{ms(b) / ms(floor_frame):.1f}x ({ms(b):.1f} ms, CPU over all threads {cpu(b) / cpu(floor_frame):.1f}x);"
                    f"{ms(floor_frame):.2f} ms ({cpu(floor_frame):.1f} ms CPU) the game's window cleared and swapped;{goal}")
if q0 and q2: print(f"race frame, quality 0 / quality 2;{ms(q0) / ms(q2):.2f} ({ms(q0):.1f} ms / {ms(q2):.1f} ms, CPU over all threads {cpu(q0) / cpu(q2):.2f});;<= 0.6")
if floor:
    floor_peak = f"{floor['peak_rss_MB']:.0f} MB the floor window (bench/bare_window.cpp --clear)"
    if bare: floor_peak += f", {bare['peak_rss_MB']:.0f} MB one drawing a triangle"
    if q0: print(f"peak memory, race in the window, above the floor window;+{max(q2['peak_rss_MB'] if q2 else 0, q0['peak_rss_MB']) - floor['peak_rss_MB']:.0f} MB;{floor_peak};<= +25 MB")
    if menu: print(f"peak memory, menu, above the floor window;+{menu['peak_rss_MB'] - floor['peak_rss_MB']:.0f} MB;{floor_peak};<= +20 MB")
if races: print(f"memory after 20 races in one window session, above after the first;peak +{races['last_peak_MB'] - races['first_peak_MB']:.1f} MB "
                f"({races['first_peak_MB']:.0f} to {races['last_peak_MB']:.0f} MB), resident +{races['last_rss_MB'] - races['first_rss_MB']:.1f} MB;;<= +5 MB")
if first and floor:
    tri = f", {ms(first) / ms(bare):.1f}x one drawing a triangle ({ms(bare):.0f} ms)" if bare else ""
    print(f"first launch with no shader cache / the floor window's;{ms(first) / ms(floor):.1f}x ({ms(first):.0f} ms{tri});"
          f"{ms(floor):.0f} ms the floor window's launch to its first frame;<= 1.6x")
# The absolute figures, beside another open racing game on the same display.
if q2: print(f"race frame at 1280x720, quality 2, llvmpipe (whole frame, swap included);{ms(q2):.1f} ms ({cpu(q2):.0f} ms CPU over all threads);25 ms{ref};")
if q0: print(f"race frame, quality 0;{ms(q0):.1f} ms ({cpu(q0):.0f} ms CPU over all threads);;")
if menu: print(f"menu frame;{ms(menu):.1f} ms ({cpu(menu):.0f} ms CPU over all threads);9 ms{ref};")
if launch: print(f"launch to the first drawn menu frame, shader cache warm;{ms(launch):.0f} ms (mean of 5);2,177 ms to a usable menu{ref};")
# Resident memory by kind: the game's own heap (a windowless session of the same scene), the rest of
# the heap (the driver's), other anonymous memory (pictures among it), and code.
def kinds(b, heap):
    game = heap["game_heap_MB"] if heap else 0
    return (f"anonymous {b['anonymous_MB']:.0f} MB: the game's heap {game:.0f} MB, the driver's heap {b['heap_in_use_MB'] - game:.0f} MB, "
            f"other {b['anonymous_MB'] - b['heap_in_use_MB']:.0f} MB (pictures, in both, {b['pictures_MB']:.0f} MB), "
            f"code: the driver's {b['driver_code_MB']:.0f} MB, the game's and other libraries' {b['other_code_MB']:.0f} MB")
if menu:
    print(f"peak memory, menu in the window;{menu['peak_rss_MB']:.0f} MB;;")
    print(f"  menu memory by kind (resident);{kinds(menu, menu_heap)};;")
if q0:
    print(f"peak memory, race in the window;{max(q2['peak_rss_MB'] if q2 else 0, q0['peak_rss_MB']):.0f} MB;521 MB{ref};")
    print(f"  race memory by kind (resident, quality 0);{kinds(q0, race_heap)};;")
if menu and q2:
    print(f"heap calls per drawn frame, game / driver;menu {menu['heap_calls_game_per_frame']:.0f} / {menu['heap_calls_driver_per_frame']:.0f}, "
          f"race {q2['heap_calls_game_per_frame']:.0f} / {q2['heap_calls_driver_per_frame']:.0f};;0 from the game")
PY
)
    else
        echo "== window_bench could not run (no display and no xvfb-run?)"
    fi
    rm -f "$window_json"
fi

echo
echo "| figure | measured | reference | goal |"
echo "|---|---|---|---|"
cat "$rows"
