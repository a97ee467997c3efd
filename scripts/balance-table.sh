#!/usr/bin/env bash
# Races every level headless with the autopilot on each of the five quad bikes and prints the
# balance table of the README: the player's place on each bike and the time gap to the nearest
# rival (+ ahead of the runner-up when first, - behind the winner otherwise), with a summary.
# Usage: scripts/balance-table.sh [FIRST_LEVEL LAST_LEVEL]   (after a build; JOBS=N runs N at once)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/build/quadrace"
first="${1:-1}"
last="${2:-50}"
jobs="${JOBS:-3}"
[ -x "$game" ] || { echo "balance-table: build the game first ($game is missing)" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for level in $(seq "$first" "$last"); do
    for bike in 0 1 2 3 4; do echo "$level $bike"; done
done | xargs -P "$jobs" -n 2 sh -c \
    '"$0" --headless --level "$2" --vehicle "$3" --autoplay --report "$1/$2-$3.json" >/dev/null 2>&1 || true' \
    "$game" "$out"

python3 - "$out" "$first" "$last" <<'PY'
import json, os, sys
out, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
names = ["Rookie", "Scout", "Ranger", "Raptor", "Titan"]
wins = [0] * 5
widest = [0.0] * 5
print("| level | kind | " + " | ".join(names) + " |")
print("|---|---|" + "---|" * 5)
for level in range(first, last + 1):
    cells, kind = [], ""
    for bike in range(5):
        path = os.path.join(out, f"{level}-{bike}.json")
        try:
            r = json.load(open(path))
        except (OSError, ValueError):
            cells.append("no report")
            continue
        kind = r["kind"]
        stats = r["racer_stats"]
        place = r["keys"]["PlayerPosition"]
        rivals = [s for s in stats if s["tag"] != "Player" and s["gap_seconds"] is not None]
        won = r["outcome"] == "win"
        suffix = {1: "st", 2: "nd", 3: "rd"}.get(place, "th")
        if place == 1 and rivals:
            gap = min(s["gap_seconds"] for s in rivals)  # the runner-up's time behind
        elif rivals:
            leader = [s for s in rivals if s["place"] == 1]
            gap = leader[0]["gap_seconds"] if leader else 0.0  # the winner's time ahead, negative
        else:
            gap = 0.0
        text = f"{place}{suffix} {gap:+.1f}"
        if won:
            wins[bike] += 1
            widest[bike] = max(widest[bike], gap)
            text = f"**{text}**"
        if r["ended_by"] == "none":
            text += " (did not end)"
        cells.append(text)
    print(f"| {level} | {kind} | " + " | ".join(cells) + " |")
print(f"| wins | | " + " | ".join(str(w) for w in wins) + " |")
print(f"| widest win (s) | | " + " | ".join(f"{w:.1f}" for w in widest) + " |")
PY
