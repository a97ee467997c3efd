#!/usr/bin/env bash
# The fingerprint of every race: 300 headless reports (every level idle, and with the autopilot on
# each of the five bikes), wall_seconds removed, one JSON file each in OUTDIR. Two builds race the
# same when `diff -r` of their folders is empty.   Usage: scripts/headless-reports.sh BINARY OUTDIR [JOBS]
set -euo pipefail
bin=$(readlink -f "$1"); out=$2; jobs=${3:-6}
mkdir -p "$out"
for l in $(seq 1 50); do echo "$l idle"; for b in 0 1 2 3 4; do echo "$l $b"; done; done |
xargs -P "$jobs" -n 2 sh -c '
  d=$(mktemp -d); f="$2/$3-$4.json"
  if [ "$4" = idle ]; then "$1" --data-dir "$d" --headless --level "$3" --report "$f.raw" >/dev/null 2>&1
  else "$1" --data-dir "$d" --headless --level "$3" --vehicle "$4" --autoplay --report "$f.raw" >/dev/null 2>&1; fi
  python3 -c "import json,sys; r=json.load(open(sys.argv[1])); r.pop(\"wall_seconds\",None); json.dump(r,open(sys.argv[2],\"w\"),indent=1,sort_keys=True)" "$f.raw" "$f" && rm -f "$f.raw"
  rm -rf "$d"' sh "$bin" "$out"
ls "$out" | wc -l
